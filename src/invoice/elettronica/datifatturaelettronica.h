#pragma once

#include "platform/filesistema.h"
#include "shell/documento.h"

#include <QDate>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

// "Dati per la Fattura Elettronica": what the professional's electronic
// invoices need that the documents lack. One file per user,
// "DatiFatturaElettronica.txt" in the user folder (the older program does
// not know it and reads nothing else differently), in TAB form, code page
// 1252, CR LF: one line per value ("PartitaIVA", TAB, the value), then the
// transmission numbers given to documents and the customers' names split
// into surname and first name. Lines of an unknown kind are kept as they are.

inline const QString FILE_DATI_FATTURA_ELETTRONICA = QStringLiteral("DatiFatturaElettronica.txt");
inline const QString TITOLO_DATI_FATTURA_ELETTRONICA =
    QStringLiteral("Dati per la Fattura Elettronica");

enum class CampoFatturaElettronica {
    PartitaIva,
    CodiceFiscale,
    Denominazione, // a company or an association
    Nome,          // or first name and surname of a person
    Cognome,
    Indirizzo,
    Cap,
    Comune,
    Provincia,
    Albo, // the professional register (optional): its name, province and number
    ProvinciaAlbo,
    NumeroAlbo,
    Iban,         // the payment account (optional)
    ProssimoInvio, // the next transmission number
    // How the customers pay when the document's payment text does not say
    // (a ModalitaPagamento code; empty: bank transfer, MP05, to the IBAN)
    ModalitaPagamento
};
inline constexpr int CAMPI_FATTURA_ELETTRONICA = 15;

// The document an electronic invoice was made of: its year, kind and number.
struct ChiaveInvio {
    int anno = 0;
    TipoDocumento tipo = TipoDocumento::Fattura;
    int numero = 0;
    auto operator<=>(const ChiaveInvio&) const = default;
};

// The invoice a credit note corrects: its number as printed and its date.
struct FatturaCollegata {
    QString numero;
    QDate data;
    // The invoice's customer (name and company, as the document file holds
    // them) when the invoice was named by its file; empty when only its
    // number and date are known. It checks the choice and is not part of
    // which invoice it is: the side file does not keep it.
    QString cliente;
    bool operator==(const FatturaCollegata& altra) const {
        return numero == altra.numero && data == altra.data;
    }
};

struct InvioRegistrato {
    QString progressivo; // five characters of 0-9 and A-Z
    FatturaCollegata collegata; // credit notes: the invoice corrected, when known
    bool operator==(const InvioRegistrato&) const = default;
};

// A customer's name split into surname and first name, as the user said.
struct NominativoDiviso {
    QString cognome;
    QString nome;
    bool operator==(const NominativoDiviso&) const = default;
};

class DatiFatturaElettronica {
public:
    DatiFatturaElettronica();

    QString valore(CampoFatturaElettronica campo) const;
    // Sets a value in its normal form (codes in upper case without blanks,
    // texts on one line) and returns what is wrong with it, empty when it is
    // good. A wrong value is stored all the same: the dialog shows it with
    // its reason while the user types; the command-line tool refuses it.
    QString imposta(CampoFatturaElettronica campo, const QString& testo,
                    const QString& codFile = {});
    // What is wrong with a value as stored (empty: good, or an empty
    // optional value).
    QString controlla(CampoFatturaElettronica campo, const QString& codFile = {}) const;
    // Every wrong value and every missing required value, one reason each.
    QStringList problemi(const QString& codFile = {}) const;

    // The professional is a person (first name and surname) rather than a
    // company (Denominazione).
    bool persona() const { return valori[int(CampoFatturaElettronica::Denominazione)].isEmpty(); }

    // The transmission number of a document: the one it had, or the next
    // free one (which is then taken).
    // A number for which occupato is true (its file is there already, of
    // another document) is passed over.
    QString progressivoDi(const ChiaveInvio& chiave,
                          const std::function<bool(const QString&)>& occupato = {});
    // A new number for a document whose file changed: the old number is
    // never given again.
    QString nuovoProgressivo(const ChiaveInvio& chiave,
                             const std::function<bool(const QString&)>& occupato = {});
    const InvioRegistrato* invio(const ChiaveInvio& chiave) const;
    void registraCollegata(const ChiaveInvio& chiave, const FatturaCollegata& collegata);
    int invii() const { return int(registro.size()); }

    const NominativoDiviso* nominativo(const QString& intestazione) const;
    void registraNominativo(const QString& intestazione, const NominativoDiviso& diviso);

    // The file's lines and back.
    QByteArray bytes() const;
    static DatiFatturaElettronica daBytes(const QByteArray& bytes);

    bool operator==(const DatiFatturaElettronica&) const = default;

private:
    QStringList valori = QStringList(CAMPI_FATTURA_ELETTRONICA);
    QMap<ChiaveInvio, InvioRegistrato> registro;
    QSet<QString> progressiviUsati;
    QMap<QString, NominativoDiviso> nominativi;
    QStringList altreRighe;
};

// The file of a user folder (given with or without its trailing "/").
QString fileDatiFatturaElettronica(const QString& cartellaUtente);
// A missing file gives the empty data (next transmission number "00001");
// so does a file that is there but cannot be read, and then errore (when
// given) gets why: such data must be neither shown nor saved as the user's.
DatiFatturaElettronica leggeDatiFatturaElettronica(const QString& cartellaUtente,
                                                   QString* errore = nullptr);
// Writes the file safely (a failure leaves the old one as it was); a file
// that is there but cannot be read is never replaced: what it holds (the
// numbers given) would be lost.
Esito salvaDatiFatturaElettronica(const QString& cartellaUtente,
                                  const DatiFatturaElettronica& dati);

// The municipality looked up in the municipalities file (letter case
// ignored): when found, its postal code and province replace the ones held.
// True when found.
bool completaComune(DatiFatturaElettronica& dati, const QString& codFile);

// The caption of a value in the dialog and in the messages ("Partita IVA").
QString nomeCampo(CampoFatturaElettronica campo);
// The key of a value in the file ("PartitaIVA").
QString chiaveCampo(CampoFatturaElettronica campo);

// The transmission number that follows: counting in 0-9 then A-Z on five
// characters ("00009" → "0000A", "0000Z" → "00010").
QString progressivoSeguente(const QString& progressivo);

// A text as one line: control characters (line ends, TAB) become blanks,
// runs of blanks one blank, blanks at the ends go.
QString testoSuUnaRiga(const QString& testo);
