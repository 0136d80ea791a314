#pragma once

#include <QString>

#include <array>

// The rates and standard texts of a document ("IVA - CONTRIBUTI - RITENUTA
// D'ACCONTO"): the four rates as typed, the two exclusive exemption boxes,
// the three standard texts and their two print flags. The rates dialog keeps
// one such value for the whole run; every document keeps its own copy; the
// user's defaults file stores another.

// Design values of the three texts.
inline const QString GENERALITA_DI_PROGETTO =
    QStringLiteral("Nato a _____ il _____, residente  in ______ alla via ____ -  C.F.______\r\n");
inline const QString BANCA_DI_PROGETTO =
    QStringLiteral("Pagamento a mezzo Bonifico Bancario presso .....\r\n");
inline const QString INFORMATIVA_DI_PROGETTO =
    QStringLiteral("Informativa ai sensi della L.196 del 30/06/2003. I Vostri dati personali \r\n"
                   "saranno trattati dal sottoscritto nel pieno rispetto della L.196 del \r\n"
                   "30/06/2003, per tutta la durata dei rapporti contrattuali interessati, e \r\n"
                   "anche successivamente, per l'espletamento di tutti gli adempimenti di \r\n"
                   "legge, nonchè per conseguire un efficace gestione dei rapporti \r\n"
                   "commerciali.\r\n");

// Caption of the flat-rate box (the apostrophe is the typographic one, code
// 146 of code page 1252).
inline const QString DIDASCALIA_REGIME_FORFETTARIO =
    QStringLiteral("Operazioni esenti da IVA e Ritenute d\u2019acconto.\r\n"
                   "Regime Forfettario ex art. 1 commi da 65 a 89, Legge 190/2014 e s.m.i.");
inline const QString DIDASCALIA_ESENTE_IVA =
    QStringLiteral("Fattura esente IVA emessa ai sensi dell'art. 1, comma 100, Legge n.244/07");

// The marker that makes ScomponeDatiAnagrafici work on the last combined
// text read instead of its argument.
inline const QString MARCATORE_TESTO_COMBINATO = QStringLiteral("^*§°");

struct DatiDichiarazioni {
    // Text1(1..4): VAT, INPS contribution, L. 6/81 contribution, withholding;
    // texts of digits and "." as typed, empty standing for 0.
    std::array<QString, 4> aliquote{QStringLiteral("21"), QString(), QStringLiteral("4"),
                                    QStringLiteral("20")};
    bool esenteIva = false;                      // chIVA: art. 1, comma 100, L. 244/07
    bool regimeForfettario = false;              // chRegimeForfettario
    QString generalita = GENERALITA_DI_PROGETTO; // personal data and fiscal code
    QString banca = BANCA_DI_PROGETTO;           // payment terms
    bool stampaBanca = true;
    QString informativa = INFORMATIVA_DI_PROGETTO; // privacy notice
    bool stampaInformativa = true;

    bool operator==(const DatiDichiarazioni&) const = default;

    // The regime code stored in files: 2 flat-rate, else 1 VAT-exempt, else 0.
    int codiceRegime() const;
    // Both boxes unticked, then 1 ticks the VAT-exempt box and 2 the flat-rate box.
    void impostaCodiceRegime(int codice);
    // Ticking one box unticks the other.
    void spuntaEsenteIva(bool spuntato);
    void spuntaRegimeForfettario(bool spuntato);
    // The VAT rate box is shown only when neither box is ticked.
    bool aliquotaIvaVisibile() const { return !esenteIva && !regimeForfettario; }
    // The VAT rate in force: the number of the VAT rate text ("," read as
    // "."), or 0 when either box is ticked.
    double aliquotaIvaInVigore() const;
};

// The number of a rate text as the totals read it: "," counts as ".", an
// unreadable text is 0.
double valoreAliquota(const QString& testo);

// The dialog's state between uses: its values, the snapshot taken when it is
// shown (restored by "Annulla") and whether something changed.
class Dichiarazioni {
public:
    DatiDichiarazioni valori;

    // The dialog is shown: the snapshot is taken.
    void mostra();
    // A rate, a text or a box changed (the save bar turns to "modified").
    void segnaModifica() { cambiato = true; }
    bool modificato() const { return cambiato; }
    // "Chiude" while nothing changed, "Salva e Chiude" after a change.
    QString didascaliaChiude() const;
    // Resets the commands to the clean state.
    void azzeraComandi() { cambiato = false; }
    // "Annulla": asks for confirmation; on Yes restores the snapshot and
    // resets the commands. Returns true when it restored.
    bool annulla();
    const DatiDichiarazioni& istantanea() const { return fotografia; }

private:
    DatiDichiarazioni fotografia;
    bool cambiato = false;
};

// The last combined text read by the loaders of documents and defaults.
const QString& testoCombinatoLetto();
void impostaTestoCombinatoLetto(const QString& testo);

// Splits a legacy combined text (personal data, payment text, payment flag,
// privacy text, privacy flag, separated by code 3) into the values: a
// non-empty text part replaces its text; a flag ticks its box unless it is
// "0". With the marker "^*§°" the last combined text read is used.
void ScomponeDatiAnagrafici(DatiDichiarazioni& dati, const QString& testo);
