/*
 * Tests the list of depreciable assets: the yearly quota computed from cost, deductible share,
 * rate and registration date, and the upkeep of the list and its text file. CalcolaAmmortamenti
 * writes the residue and the quota of the requested year into each row and returns the totals, so
 * a row shows the last year calculated. Assets are tied to purchase documents by protocol, number
 * and registration date, which removal and renumbering use to find them.
 */
#include "registry/ammortamenti.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/qt_gtest.h"
#include "supporto/sistema_di_prova.h"
#include "supporto/valuta_di_prova.h"
#include "util/importi.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// One asset of 1.000,00 at 30 %, registered on 10/05/2015.
BeniAmmortizzabili beneDiEsempio(const QString& fineUso = {}) {
    BeniAmmortizzabili beni;
    // The blank share means fully deductible, so the base is the whole 1.000,00 and a full yearly
    // quota is 300,00.
    beni.aggiunge({"4", "F/12", "10/05/2015"}, "1.000,00", "", "30");
    if (!fineUso.isEmpty()) beni.impostaFineUso(0, fineUso, "venduto");
    return beni;
}

// Follows one asset through its life. Each quota is 300,00 until less than that remains: in 2018
// only 100,00 is left and that is the quota. The accumulated amount is the base minus the residue
// (1.000 - 400 = 600 in 2016) and drops to 0 once nothing is left to depreciate, while the asset
// still counts in the patrimony.
TEST(CalcolaAmmortamenti, TabellaDegliAnni) {
    ValutaDiProva euro;
    const struct {
        int anno;
        const char* residuo;
        const char* quota;
        double accantonato;
        double patrimonio;
    } casi[] = {
        {2014, "", "", 0, 0},
        {2015, "700,00", "", 300, 1000}, // the purchase document deducted the first quota
        {2016, "400,00", "300,00", 600, 1000},
        {2017, "100,00", "300,00", 900, 1000},
        {2018, "", "100,00", 0, 1000},
        {2019, "", "", 0, 1000},
    };
    BeniAmmortizzabili beni = beneDiEsempio();
    EXPECT_EQ(beni.righe[0][BeneBase], QString("1.000,00"));
    EXPECT_EQ(beni.righe[0][BeneChiave], QString("20150510"));
    // The same list is recalculated for every year, so each call must replace the figures of the
    // previous one. Values left over from the year before would fail here.
    for (const auto& caso : casi) {
        const TotaliAmmortamenti totali = beni.CalcolaAmmortamenti(caso.anno);
        EXPECT_EQ(beni.righe[0][BeneResiduo], QString(caso.residuo)) << caso.anno;
        EXPECT_EQ(beni.righe[0][BeneQuotaEsercizio], QString(caso.quota)) << caso.anno;
        EXPECT_DOUBLE_EQ(totali.esercizio, valoreImporto(caso.quota)) << caso.anno;
        EXPECT_DOUBLE_EQ(totali.accantonato, caso.accantonato) << caso.anno;
        EXPECT_DOUBLE_EQ(totali.patrimonio, caso.patrimonio) << caso.anno;
    }
}

// An asset that leaves use early takes a quota proportional to the days used in its last year. The
// rest of its value is not carried forward.
TEST(CalcolaAmmortamenti, FineUsoAnticipata) {
    ValutaDiProva euro;
    BeniAmmortizzabili beni = beneDiEsempio("31/03/2017");
    EXPECT_EQ(beni.righe[0][BeneMotivazione], QString("venduto"));
    // In a year before the end of use the date has no effect, and the full quota applies.
    TotaliAmmortamenti t = beni.CalcolaAmmortamenti(2016);
    EXPECT_EQ(beni.righe[0][BeneQuotaEsercizio], QString("300,00"));
    EXPECT_DOUBLE_EQ(t.patrimonio, 1000);

    // 31 March is day 90 of 2017 (31 + 28 + 31). The result, 73,9726, is rounded to cents, and the
    // total takes the rounded figure.
    t = beni.CalcolaAmmortamenti(2017); // 300 x 90 / 365
    EXPECT_EQ(beni.righe[0][BeneQuotaEsercizio], QString("73,97"));
    EXPECT_EQ(beni.righe[0][BeneResiduo], QString());
    EXPECT_DOUBLE_EQ(t.esercizio, 73.97);
    EXPECT_DOUBLE_EQ(t.patrimonio, 0);
    EXPECT_DOUBLE_EQ(t.accantonato, 0);

    t = beni.CalcolaAmmortamenti(2018);
    EXPECT_EQ(beni.righe[0][BeneQuotaEsercizio], QString());
    EXPECT_EQ(beni.righe[0][BeneResiduo], QString());
    EXPECT_DOUBLE_EQ(t.esercizio + t.patrimonio + t.accantonato, 0);

    // "Annulla Fine Uso" then "O.K.": date and reason both emptied.
    beni.impostaFineUso(0, QString(), "ignorata");
    EXPECT_EQ(beni.righe[0][BeneDataFineUso], QString());
    EXPECT_EQ(beni.righe[0][BeneMotivazione], QString());
    // Without an end date, 2017 goes back to the full 300,00: the shortened quota is worked out at
    // each calculation and does not stay in the asset.
    beni.CalcolaAmmortamenti(2017);
    EXPECT_EQ(beni.righe[0][BeneQuotaEsercizio], QString("300,00"));
}

TEST(CalcolaAmmortamenti, CasiAiMargini) {
    ValutaDiProva euro;
    // 29 February of a year multiple of 4: day 60 of 366.
    BeniAmmortizzabili bisestile = beneDiEsempio("29/02/2016");
    bisestile.CalcolaAmmortamenti(2016);
    EXPECT_EQ(bisestile.righe[0][BeneQuotaEsercizio], QString("49,18")); // 300 x 60 / 366

    // End of use in the registration year: nothing that year, nor later.
    BeniAmmortizzabili primoAnno = beneDiEsempio("30/06/2015");
    // The first quota belongs to the purchase document, so the asset list has no proportional
    // quota to give for the year of registration.
    TotaliAmmortamenti t = primoAnno.CalcolaAmmortamenti(2015);
    EXPECT_EQ(primoAnno.righe[0][BeneQuotaEsercizio], QString());
    EXPECT_EQ(primoAnno.righe[0][BeneResiduo], QString());
    EXPECT_DOUBLE_EQ(t.patrimonio, 0);

    // 100 %: fully deducted in the purchase document.
    BeniAmmortizzabili intero;
    intero.aggiunge({"1", "9", "02/02/2020"}, "500,00", "", "100");
    t = intero.CalcolaAmmortamenti(2020);
    EXPECT_EQ(intero.righe[0][BeneResiduo], QString());
    EXPECT_DOUBLE_EQ(t.accantonato, 0);
    t = intero.CalcolaAmmortamenti(2021);
    EXPECT_EQ(intero.righe[0][BeneQuotaEsercizio], QString());
    // An asset with no residue adds nothing to the accumulated amount, but its 500,00 stays in the
    // patrimony because no end of use is set.
    EXPECT_DOUBLE_EQ(t.patrimonio, 500); // still in use

    // The deductible share makes the base; 0 gives nothing to depreciate.
    BeniAmmortizzabili quote;
    // A share of 50 % halves the base to 500,00, and 25 % of that gives a quota of 125,00. A share
    // of 0 differs from a blank one: zero leaves an empty base, blank means the full amount.
    quote.aggiunge({"1", "9", "02/02/2020"}, "1.000,00", "50", "25");
    quote.aggiunge({"2", "9", "03/02/2020"}, "1.000,00", "0", "25");
    EXPECT_EQ(quote.righe[0][BeneBase], QString("500,00"));
    EXPECT_EQ(quote.righe[1][BeneBase], QString());
    t = quote.CalcolaAmmortamenti(2021);
    EXPECT_EQ(quote.righe[0][BeneQuotaEsercizio], QString("125,00"));
    // The total equals the first asset's quota, so the asset with an empty base adds nothing.
    EXPECT_DOUBLE_EQ(t.esercizio, 125);
}

// Takes the asset file through loading, adding, sorting, saving and removal, checking the bytes
// written and the disappearance of the file at the end.
TEST(BeniAmmortizzabili, FileOrdinamentoERimozione) {
    SistemaDiProva sistema;
    InterazioneScriptata interazione;
    const QString utente = sistema.radice() + "/Id_Rossi";
    QDir().mkpath(utente);
    // A line beginning with TAB and an empty line are not assets; short lines
    // get their missing fields.
    scriveBytes(utente + "/BeniAmmortizzabili.txt",
                "3\tF\xe0\t01/06/2020\t10,00\t\t10,00\t20\t\t\t\t\t20200601\r\n"
                "\tvuota\r\n"
                "\r\n"
                "1\tA\t15/01/2020\t5,00\t\t5,00\t10\r\n");
    BeniAmmortizzabili beni;
    // Loading also sorts: the file lists protocol 3 before protocol 1, yet A comes first because
    // its missing key is an empty string.
    beni.caricaDaCartella(utente);
    ASSERT_EQ(beni.righe.size(), 2);
    EXPECT_EQ(beni.righe[0][BeneNumero], QString("A")); // no sort key: it sorts first
    EXPECT_EQ(beni.righe[0].size(), CAMPI_BENE);
    EXPECT_EQ(beni.righe[1][BeneNumero], QString::fromUtf8("Fà"));

    // A new asset gets its key from the registration date, 20200320, and ordina then places it
    // between the blank key and 20200601.
    beni.aggiunge({"2", "B", "20/03/2020"}, "7,00", "", "50");
    beni.ordina();
    EXPECT_EQ(beni.righe[1][BeneNumero], QString("B"));
    // The short line is written back with all its fields, but its key stays blank: saving pads the
    // row without working out what was missing.
    EXPECT_TRUE(beni.SalvaBeniAmmortizzabili(utente));
    EXPECT_EQ(bytesDi(utente + "/BeniAmmortizzabili.txt"),
              QByteArray("1\tA\t15/01/2020\t5,00\t\t5,00\t10\t\t\t\t\t\r\n"
                         "2\tB\t20/03/2020\t7,00\t\t7,00\t50\t\t\t\t\t20200320\r\n"
                         "3\tF\xe0\t01/06/2020\t10,00\t\t10,00\t20\t\t\t\t\t20200601\r\n"));

    // The return value is the number of assets removed, so repeating the same removal gives 0.
    EXPECT_EQ(beni.rimuove({"2", "B", "20/03/2020"}), 1);
    EXPECT_EQ(beni.rimuove({"2", "B", "20/03/2020"}), 0);
    beni.rimuove({"1", "A", "15/01/2020"});
    beni.rimuove({"3", QString::fromUtf8("Fà"), "01/06/2020"});
    EXPECT_TRUE(beni.righe.isEmpty());
    // Saving an empty list deletes the file instead of leaving an empty one, and this still counts
    // as success.
    EXPECT_TRUE(beni.SalvaBeniAmmortizzabili(utente)); // the last one gone: no file
    EXPECT_FALSE(QFile::exists(utente + "/BeniAmmortizzabili.txt"));
    EXPECT_TRUE(interazione.messaggi().isEmpty());
}

// The new protocol of one asset is the old protocol of the next, as happens when an earlier
// document is inserted.
TEST(BeniAmmortizzabili, RinumerazioneACatena) {
    BeniAmmortizzabili beni;
    // Two sets of documented expenses registered on the same day: their keys
    // differ by the protocol alone.
    beni.aggiunge({"3", "spese docum.", "01/02/2024"}, "100,00", "", "20");
    beni.aggiunge({"4", "spese docum.", "01/02/2024"}, "200,00", "", "20");
    // Every pair must be matched against the keys held before the call. Applied one after the
    // other, the first pair would turn 3 into 4, and the second would then find two assets with
    // protocol 4 and move both to 5.
    beni.rinumera(
        {{{"3", "spese docum.", "01/02/2024"}, "4"}, {{"4", "spese docum.", "01/02/2024"}, "5"}});
    EXPECT_EQ(beni.righe[0][BeneProtocollo], QString("4"));
    EXPECT_EQ(beni.righe[1][BeneProtocollo], QString("5"));
}

} // namespace
