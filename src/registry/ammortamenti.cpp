/*
 * Keeps the list of depreciable assets, from the user's file to the yearly figures. Loading
 * replaces the list and sorts it; additions, removals, renumbering and end-of-use changes then act
 * on memory alone until SalvaBeniAmmortizzabili writes the file. CalcolaAmmortamenti rewrites the
 * two computed fields of each asset for one year, so it has to run again after a change of year or
 * of assets. A read error is remembered and blocks saving.
 */
#include "registry/ammortamenti.h"

#include "platform/filesistema.h"
#include "platform/interazione.h"
#include "registry/registro_campi.h"
#include "util/filedati.h"
#include "util/importi.h"

#include <QHash>

#include <algorithm>

namespace {

// Pads or cuts a record to exactly CAMPI_BENE fields, so that indexing it with any CampoBene value
// stays in range.
QStringList beneCompleto(QStringList campi) {
    while (campi.size() < CAMPI_BENE) campi << QString();
    while (campi.size() > CAMPI_BENE) campi.removeLast();
    return campi;
}

// The number formed by the last four characters of a date ("dd/mm/yyyy").
int annoDi(const QString& data) {
    return interoLimitato(numeroIniziale(toglieSpazi(data).right(4)), 0, 9999);
}

bool bisestile(int anno) {
    return anno % 4 == 0;
}

// Day of the year of a "dd/mm/yyyy" date, with February as long as in `anno`.
int giornoDellAnno(const QString& data, int anno) {
    static const int giorniMese[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const QString t = toglieSpazi(data);
    // The limits keep the month within the table of twelve lengths.
    const int mese = interoLimitato(numeroIniziale(t.mid(3, 2)), 1, 12);
    int giorno = interoLimitato(numeroIniziale(t.left(2)), 0, 31);
    // Adds the full months before the date's own; the leap day counts only from March on.
    // "15/03/2024" in 2024 gives 15 + 31 + 28 + 1 = 75.
    for (int m = 1; m < mese; ++m) giorno += giorniMese[m - 1] + (m == 2 && bisestile(anno));
    return giorno;
}

// An amount through its display form and back: rounded to the currency's
// decimals, halves away from zero.
double arrotondato(double valore) {
    return valoreImporto(Formatta(valore));
}

} // namespace

QString percorsoBeni(const QString& cartellaUtente) {
    // The folder is resolved first, then the file name inside the folder found.
    return trovaPercorso(trovaPercorso(cartellaUtente) + QLatin1Char('/') + FILE_BENI);
}

QStringList intestazioniBeni(const QString& acapo) {
    const char* const righe[] = {
        "Prot",
        "Num.",
        "Data di\nRegistrazione",
        "Importo\nBene",
        "Aliquota\ndeducibile\n(%)",
        "Importo\ndeducibile",
        "Aliquota\nAmm/to\n(%)",
        "Data\nFine Uso",
        "Motivazione per fine uso",
        "Accantonam.\nesercizio",
        "Residuo\nda\nammortizzare",
    };
    QStringList intestazioni;
    for (const char* testo : righe)
        intestazioni << QString::fromUtf8(testo).replace(QLatin1Char('\n'), acapo);
    return intestazioni;
}

QVector<QPair<QString, QString>> testiTotali(const TotaliAmmortamenti& totali) {
    return {
        {QStringLiteral("Accantonamento Totale dell' esercizio"), Formatta(totali.esercizio)},
        {QStringLiteral("Totale accantonato"), Formatta(totali.accantonato)},
        {QStringLiteral("Patrimonio Aziendale"), Formatta(totali.patrimonio)},
    };
}

ChiaveDocumento BeniAmmortizzabili::chiaveDi(const QStringList& bene) {
    return {bene.value(BeneProtocollo), bene.value(BeneNumero), bene.value(BeneDataRegistrazione)};
}

void BeniAmmortizzabili::carica(const QByteArray& bytes) {
    righe.clear();
    for (const QString& riga : righeDi(bytes)) {
        // A line starting with TAB has an empty protocol and is not taken as an asset.
        if (riga.isEmpty() || riga.startsWith(QLatin1Char('\t'))) continue;
        righe << beneCompleto(campiTab(riga));
    }
    ordina();
}

bool BeniAmmortizzabili::caricaDaCartella(const QString& cartellaUtente) {
    const QString percorso = percorsoBeni(cartellaUtente);
    const FileLetto letto = leggeFile(percorso, TipoFile::Beni);
    // A missing file is a normal start with no assets; any other failed read sets the message that
    // later stops saving.
    erroreLettura = letto.letto() || letto.mancante() ? QString() : letto.messaggio(percorso);
    carica(letto.bytes);
    return erroreLettura.isEmpty();
}

QByteArray BeniAmmortizzabili::bytes() const {
    QStringList linee;
    for (const QStringList& bene : righe) linee << rigaTab(beneCompleto(bene));
    return bytesDiRighe(linee);
}

bool BeniAmmortizzabili::SalvaBeniAmmortizzabili(const QString& cartellaUtente) const {
    const QString percorso = percorsoBeni(cartellaUtente);
    // A file that could not be read is never replaced: what it holds would be lost.
    if (!erroreLettura.isEmpty()) {
        MsgBox(erroreLettura + NON_SOVRASCRITTO);
        return false;
    }
    // An empty list deletes the file, which is why the read error has to be ruled out first.
    const Esito esito =
        righe.isEmpty() ? eliminaFile(percorso) : scriveFileDati(percorso, bytes(), TipoFile::Beni);
    if (!esito) {
        MsgBox(esito.errore);
        return false;
    }
    return true;
}

void BeniAmmortizzabili::aggiunge(const ChiaveDocumento& documento, const QString& importo,
                                  const QString& quotaDeducibile, const QString& aliquota) {
    // An empty share means 100 while "0" means 0: an amount of 1000 has a base of 1000 with an
    // empty share, 400 with "40" and 0 with "0".
    const double quota =
        toglieSpazi(quotaDeducibile).isEmpty() ? 100.0 : numeroIniziale(quotaDeducibile);
    QStringList bene(CAMPI_BENE);
    bene[BeneProtocollo] = documento.protocollo;
    bene[BeneNumero] = documento.numero;
    bene[BeneDataRegistrazione] = documento.dataRegistrazione;
    bene[BeneImporto] = importo;
    bene[BeneQuotaDeducibile] = quotaDeducibile;
    bene[BeneBase] = Formatta(valoreImporto(importo) * quota / 100);
    bene[BeneAliquota] = aliquota;
    bene[BeneChiave] = chiaveData(documento.dataRegistrazione);
    // Appended without sorting; the asset reaches its place by date when ordina runs.
    righe << bene;
}

int BeniAmmortizzabili::rimuove(const ChiaveDocumento& documento) {
    const auto prima = righe.size();
    righe.removeIf([&](const QStringList& bene) { return chiaveDi(bene) == documento; });
    return int(prima - righe.size());
}

void BeniAmmortizzabili::rinumera(const QVector<NuovoProtocollo>& cambi) {
    if (cambi.isEmpty()) return;
    // The three parts kept apart: "1" + "12" and "11" + "2" are different documents.
    const auto testo = [](const ChiaveDocumento& c) {
        return c.protocollo + QChar(0x1F) + c.numero + QChar(0x1F) + c.dataRegistrazione;
    };
    // The table is complete before any asset changes, and each asset is looked up once by its old
    // key. If an old key occurs twice in cambi, the later entry wins.
    QHash<QString, QString> nuovi;
    for (const NuovoProtocollo& cambio : cambi)
        nuovi.insert(testo(cambio.vecchia), cambio.protocollo);
    for (QStringList& bene : righe) {
        const auto trovato = nuovi.constFind(testo(chiaveDi(bene)));
        if (trovato != nuovi.cend()) bene[BeneProtocollo] = *trovato;
    }
}

void BeniAmmortizzabili::ordina() {
    // Keys are "yyyymmdd", so text order is date order; assets with an empty key come first.
    std::stable_sort(righe.begin(), righe.end(), [](const QStringList& a, const QStringList& b) {
        return a.value(BeneChiave).compare(b.value(BeneChiave), Qt::CaseInsensitive) < 0;
    });
}

TotaliAmmortamenti BeniAmmortizzabili::CalcolaAmmortamenti(int anno) {
    TotaliAmmortamenti totali;
    const int giorniAnno = bisestile(anno) ? 366 : 365;
    for (QStringList& bene : righe) {
        bene = beneCompleto(bene);
        const double base = valoreImporto(bene[BeneBase]);
        const double aliquota = numeroIniziale(bene[BeneAliquota]) / 100;
        // Rounded once here, so that the residual and the quotas of all years are built from the
        // same yearly amount.
        const double quotaAnnua = arrotondato(base * aliquota);
        const int annoRegistrazione = annoDi(bene[BeneDataRegistrazione]);
        const int annoFineUso =
            toglieSpazi(bene[BeneDataFineUso]).isEmpty() ? 0 : annoDi(bene[BeneDataFineUso]);
        const int anni = anno - annoRegistrazione;

        // The registration year counts as one full quota. A base of 1000 at 20 % registered in
        // 2020 leaves 1000 - 200 x 3 = 400 at the end of 2022.
        double residuo = base - quotaAnnua * (anni + 1);
        // No residual is shown from the year of end of use on, before the registration year, or
        // once the quotas exceed the base.
        if ((annoFineUso > 0 && anno >= annoFineUso) || anno < annoRegistrazione || residuo < 0)
            residuo = 0;
        if (residuo > 0) totali.accantonato += base - residuo;
        bene[BeneResiduo] = Formatta(residuo);

        double quota = 0;
        // The registration year itself gets no quota here, although the residual counts one:
        // calcolaRigoAcquisto already applies the depreciation rate to the purchase row's
        // deductible amount. The year of end of use still passes, to be reduced below.
        if (anno > annoRegistrazione && !(annoFineUso > 0 && annoFineUso < anno)) {
            // The last quota is only what remains: 1000 at 30 % gives 300 a year, then 1000 - 3 x
            // 300 = 100 in the third year after registration, and 0 from the fourth.
            quota = std::min(quotaAnnua, base - anni * quotaAnnua);
            if (quota < 0) quota = 0;
        }
        // In the year of end of use the quota covers the days up to that date, the date included:
        // a yearly 200 ended on 15/03/2024 gives 200 x 75 / 366.
        if (annoFineUso > 0 && quota > 0 && anno == annoFineUso)
            quota =
                arrotondato(quotaAnnua * giornoDellAnno(bene[BeneDataFineUso], anno) / giorniAnno);
        bene[BeneQuotaEsercizio] = Formatta(quota);

        // The whole base counts, not the residual, from the registration year to the year before
        // the end of use.
        if (anno >= annoRegistrazione && (annoFineUso == 0 || anno < annoFineUso))
            totali.patrimonio += base;
        totali.esercizio += quota;
    }
    return totali;
}

void BeniAmmortizzabili::impostaFineUso(int indice, const QString& data,
                                        const QString& motivazione) {
    if (indice < 0 || indice >= righe.size()) return;
    QStringList& bene = righe[indice];
    bene = beneCompleto(bene);
    // Without a set date both fields are emptied, so a reason never stands alone. The computed
    // fields keep their old values until CalcolaAmmortamenti runs.
    const bool conData = dataImpostata(data);
    bene[BeneDataFineUso] = conData ? toglieSpazi(data) : QString();
    // The reason is one field of a TAB-separated line.
    QString testo = motivazione;
    // A TAB or line break left in the text would shift the fields or split the asset in two on the
    // next load.
    for (QChar& c : testo)
        if (c.unicode() < 32) c = QLatin1Char(' ');
    bene[BeneMotivazione] = conData ? testo : QString();
}
