#pragma once

#include "registry/anagrafiche.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Where a customer receives electronic invoices: the recipient code of the
// Sistema di Interscambio and the PEC address. They live beside the customer
// archive in "DatiClientiFatturaElettronica.txt" (the older program's
// "DatiClienti.txt" stays as it was), one line per customer in TAB form,
// code page 1252, CR LF: name, company, recipient code, PEC. A line belongs
// to the archive row with the same name and company (as the archive finds
// the document's customer); the k-th line of a name and company to the k-th
// such row.
//
// While the archive is open the two values travel inside the rows, as the
// hidden columns 9 and 10 after the nine of the file, so that sorting,
// inserting, deleting and renaming take them along.

inline const QString FILE_RECAPITI_CLIENTI = QStringLiteral("DatiClientiFatturaElettronica.txt");
inline constexpr int COLONNA_CODICE_DESTINATARIO = 9;
inline constexpr int COLONNA_PEC = 10;
inline const QString CODICE_DESTINATARIO_PREDEFINITO = QStringLiteral("0000000");

struct RecapitoFatturaElettronica {
    QString codiceDestinatario = CODICE_DESTINATARIO_PREDEFINITO;
    QString pec;

    bool predefinito() const {
        return codiceDestinatario == CODICE_DESTINATARIO_PREDEFINITO && pec.isEmpty();
    }
    bool operator==(const RecapitoFatturaElettronica&) const = default;
};

// The side file of an archive file ("…/DatiClienti.txt" gives
// "…/DatiClientiFatturaElettronica.txt").
QString fileRecapiti(const QString& fileArchivio);

// The values a row carries (the defaults when it carries none).
RecapitoFatturaElettronica recapitoDellaRiga(const RigaAnagrafica& riga);
void impostaRecapito(RigaAnagrafica& riga, const RecapitoFatturaElettronica& recapito);

// Puts the side file's values into the rows (in file order, before any sort).
void assegnaRecapiti(QList<RigaAnagrafica>& righe, const QByteArray& bytesRecapiti);
// The side file's bytes for the rows: a line for every row that carries a
// value, and for the rows that share its name and company. Empty when no
// row carries one.
QByteArray bytesRecapiti(const QList<RigaAnagrafica>& righe);

// The customer of a document as the archive finds it (first row with that
// name and company), with its values; nothing when the archive has no such
// row.
struct ClienteInArchivio {
    RigaAnagrafica riga;
    RecapitoFatturaElettronica recapito;
};
std::optional<ClienteInArchivio> trovaClienteInArchivio(const QList<RigaAnagrafica>& righe,
                                                        const QString& nome,
                                                        const QString& ragioneSociale);
// The rows of an archive file with their values (an empty list when missing).
QList<RigaAnagrafica> leggeArchivioConRecapiti(const QString& fileArchivio);
