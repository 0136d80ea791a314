#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The customer and supplier archives ("DatiClienti.txt", "DatiFornitori.txt"):
// one line per entry, nine fields separated by TAB, code page 1252, CR LF.
// Fields: 0 name, 1 company, 2 municipality, 3 province, 4 postal code,
// 5 address, 6 identifiers (VAT number "," fiscal code), 7 phones by type,
// 8 e-mail addresses joined by ";".

inline constexpr int COLONNE_ANAGRAFICA = 9;
inline constexpr int COLONNA_IDENTIFICATIVI = 6;
inline constexpr int COLONNA_TELEFONI = 7;
inline constexpr int COLONNA_EMAIL = 8;

// A row: always nine cells.
using RigaAnagrafica = QStringList;
RigaAnagrafica rigaVuota();
// The cells of a line (TAB-separated): missing trailing cells empty, cells
// beyond the ninth ignored.
RigaAnagrafica rigaDaTesto(const QString& testo);
// The nine cells joined by TAB.
QString testoRiga(const RigaAnagrafica& riga);

// The archive file's rows as read.
struct LetturaArchivio {
    QList<RigaAnagrafica> righe;
    bool righeVuote = false; // blank records were met: the file is to be rewritten
};
// Reads the file's lines: a line with nothing but TAB, code 1 and blanks is
// a blank record and is skipped; a line with code 1 is of the older layout
// (fields separated by code 1) and its phone field is converted.
LetturaArchivio leggeArchivio(const QByteArray& bytes);
// The file's bytes: every row (empty ones too) as its nine cells joined by
// TAB, without the runs of ten "/", each line ended by CR LF.
QByteArray bytesArchivio(const QList<RigaAnagrafica>& righe);

// The phone field of an older-layout line: blanks removed, "()" → "(F)",
// "," → ";", repeated ";" reduced, leading and trailing ";" removed, and a
// field with no label gets "(A)".
QString telefoniVecchi(QString telefoni);

// Column 6: VAT number and fiscal code. Without a comma the text is one
// identifier: the fiscal code when it holds letters, otherwise the VAT number.
struct Identificativi {
    QString partitaIva;
    QString codiceFiscale;
};
Identificativi separaIdentificativi(const QString& colonna);
QString colonnaIdentificativi(const QString& partitaIva, const QString& codiceFiscale);

// The identifiers text handed to an invoice: "P.IVA: " + VAT number and
// "C.F.: " + fiscal code, joined by CR LF; a lone one is followed by CR LF.
QString testoIdentificativi(const QString& partitaIva, const QString& codiceFiscale);

// The customer string of an invoice: code 1, the fields 0 to 5 each followed
// by code 1, the identifiers text, code 1.
QString stringaCliente(const RigaAnagrafica& riga, const QString& identificativi);
// The supplier string of a purchase document: the fields 0 to 5 joined by
// code 160, code 3, the VAT number, code 1, the fiscal code, code 1.
QString stringaFornitore(const RigaAnagrafica& riga, const QString& partitaIva,
                         const QString& codiceFiscale);
// The invoice's customer caption: "Spett/le " name ", " company ", con sede
// in " municipality " (" province "), " address (no postal code).
QString intestazioneCliente(const RigaAnagrafica& riga);

// Name and company of the customer string (without its first character,
// split at code 1) or of the supplier string (split at code 160), trimmed;
// empty when the string is empty.
QStringList nomeERagioneSociale(const QString& stringaDocumento, bool cliente);

// Phones: the four types in their order in column 7.
enum TipoTelefono { Ufficio = 0, Cellulare, Abitazione, Fax };
inline constexpr int TIPI_TELEFONO = 4;
// "U", "C", "A", "F".
QChar letteraTelefono(int tipo);
// The numbers of each type in column 7 (labels repeated are merged with ";").
QStringList telefoniDaColonna(const QString& colonna);
// A box's numbers cleaned: "," → ";", repeated ";" reduced, trailing ";" removed.
QString telefonoPulito(const QString& numeri);
// Column 7 from the four boxes (cleaned), a group only where not empty.
QString colonnaTelefoni(const QStringList& telefoni);
