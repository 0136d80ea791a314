/*
 * Keeps the rules for a document's rates and standard texts, and the snapshot that lets the dialog
 * undo its changes. Rates stay as typed and become numbers only when read, and either exemption
 * box brings the VAT rate in force to 0. The last combined text read is one variable for the whole
 * program, which ScomponeDatiAnagrafici uses when it is given the marker.
 */
#include "invoice/dichiarazioni.h"

#include "platform/interazione.h"
#include "util/filedati.h"

#include <QStringList>

int DatiDichiarazioni::codiceRegime() const {
    // The two fields are public and could both be set directly; the flat-rate one is tested first
    // and wins.
    if (regimeForfettario) return 2;
    if (esenteIva) return 1;
    return 0;
}

void DatiDichiarazioni::impostaCodiceRegime(int codice) {
    // Any code other than 1 or 2 clears both boxes.
    esenteIva = codice == 1;
    regimeForfettario = codice == 2;
}

void DatiDichiarazioni::spuntaEsenteIva(bool spuntato) {
    esenteIva = spuntato;
    if (spuntato) regimeForfettario = false;
}

void DatiDichiarazioni::spuntaRegimeForfettario(bool spuntato) {
    regimeForfettario = spuntato;
    if (spuntato) esenteIva = false;
}

double valoreAliquota(const QString& testo) {
    QString t = testo;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return numeroIniziale(t);
}

double DatiDichiarazioni::aliquotaIvaInVigore() const {
    if (!aliquotaIvaVisibile()) return 0;
    return valoreAliquota(aliquote[0]);
}

void Dichiarazioni::mostra() {
    fotografia = valori;
}

QString Dichiarazioni::didascaliaChiude() const {
    return cambiato ? QStringLiteral("Salva e Chiude") : QStringLiteral("Chiude");
}

bool Dichiarazioni::annulla() {
    if (MsgBox(QStringLiteral("Sicuro di volere annullare le modifiche apportate alle "
                              "intestazioni non ancora salvate ??"),
               Pulsanti::SiNo) != Risposta::Si)
        return false;
    valori = fotografia;
    azzeraComandi();
    return true;
}

namespace {
QString& combinatoLetto() {
    static QString testo;
    return testo;
}
} // namespace

const QString& testoCombinatoLetto() {
    return combinatoLetto();
}

void impostaTestoCombinatoLetto(const QString& testo) {
    combinatoLetto() = testo;
}

void ScomponeDatiAnagrafici(DatiDichiarazioni& dati, const QString& testo) {
    const QString combinato = testo == MARCATORE_TESTO_COMBINATO ? testoCombinatoLetto() : testo;
    // Up to five parts; the texts are kept as they are, the flags trimmed.
    QStringList parti = combinato.split(CODICE3);
    while (parti.size() < 5) parti << QString();
    // A text of A, B and 0 separated by code 3 gives three parts, padded to five: A and B replace
    // their texts, the bank flag is cleared, the privacy text is kept, and the privacy flag is
    // ticked because its part is empty.
    if (!parti[0].isEmpty()) dati.generalita = parti[0];
    if (!parti[1].isEmpty()) dati.banca = parti[1];
    if (!parti[3].isEmpty()) dati.informativa = parti[3];
    dati.stampaBanca = parti[2].trimmed() != QLatin1String("0");
    dati.stampaInformativa = parti[4].trimmed() != QLatin1String("0");
}
