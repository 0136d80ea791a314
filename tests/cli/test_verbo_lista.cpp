/*
 * Checks the verbs that list a year's documents and print that list as RTF. The fixture stores
 * four documents whose amounts are small enough to add up by hand, and the tests compare whole
 * rows of tab-separated text. Credit notes count as negative and pro-forma invoices have their own
 * grid but stay out of the totals. After each test the fixture checks that the document it made
 * read-only is still so.
 */
#include "archive/archivio_di_prova.h"
#include "supporto/qt_gtest.h"

#include "supporto/cli_di_prova.h"

#include <gtest/gtest.h>

namespace {
UscitaCli esegue(const QStringList& argomenti) {
    return eseguiCli(argomenti);
}
} // namespace

// A year with two invoices (March and May), a credit note and a pro-forma.
class VerboLista : public ::testing::Test {
protected:
    SistemaDiProva sistemaProva;
    ArchivioDiProva archivio{sistemaProva};
    void SetUp() override {
        // The VAT is given as text and listed as given, not worked out again. The row for this
        // document adds up as 1.000,00 + 40,00 + 41,60 + 228,80 + 50,00 = 1.360,40.
        archivio.documento(2024, "Verdi_010_1503", {1000, 50, "228,80"});
        archivio.documento(2024, "Bianchi_9_1505", {500, 0, "110,00"});
        archivio.documento(2024, "Verdi_001_2005_NC", {100, 0, "22,00"});
        archivio.documento(2024, "Neri_001_0101_PF", {300, 0, "66,00"});
        // Read-only on purpose: TearDown would notice a verb that makes the file writable again.
        QFile::setPermissions(archivio.file(2024, "Neri_001_0101_PF"), QFile::ReadOwner);
    }
    // Nothing is changed by the verbs.
    void TearDown() override {
        EXPECT_FALSE(QFile::permissions(archivio.file(2024, "Neri_001_0101_PF")) &
                     QFile::WriteOwner);
    }
};

TEST_F(VerboLista, StampaGriglieStrisciaERiepilogo) {
    const UscitaCli e = esegue({"lista", archivio.utente, "2024"});
    ASSERT_EQ(e.codice, 0) << e.err.toStdString();
    const QStringList righe = e.out.split('\n', Qt::SkipEmptyParts);
    // Seven grid rows are three headings with totals plus four documents; then one overall total
    // and seventeen summary rows. These are more than twelve months and the year, so the indexes
    // below do not follow the month number: March is at 10 but May at 13.
    ASSERT_EQ(righe.size(), 7 + 1 + 17);
    EXPECT_EQ(
        righe.mid(0, 7),
        (QStringList{
            "FATTURE\t\t\tTotali -----> \t1.500,00\t60,00\t62,40\t338,80\t50,00\t2.011,20\t312,00",
            "FATTURE\t10\t15/03/24\tVerdi\t1.000,00\t40,00\t41,60\t228,80\t50,00\t1.360,40\t208,00",
            "FATTURE\t9\t15/05/24\tBianchi\t500,00\t20,00\t20,80\t110,00\t\t650,80\t104,00",
            "NOTE di Credito\t\t\tTotali -----> \t-100,00\t-4,00\t-4,16\t-22,00\t\t-130,16\t-20,80",
            "NOTE di Credito\t1\t20/05/24\tVerdi\t-100,00\t-4,00\t-4,16\t-22,00\t\t-130,16\t-20,80",
            "Fatture Proforma\t\t\tTotali -----> \t300,00\t12,00\t12,48\t66,00\t\t390,48\t62,40",
            "Fatture Proforma\t1\t01/01/24\tNeri\t300,00\t12,00\t12,48\t66,00\t\t390,48\t62,40"}));
    // Invoices minus credit notes: 1.500,00 - 100,00 = 1.400,00, and 2.011,20 - 130,16 = 1.881,04.
    // The pro-forma's 300,00 is not in it.
    EXPECT_EQ(righe[7],
              QString("SOMMANO\t1.400,00\t56,00\t58,24\t316,80\t50,00\t1.881,04\t291,20"));
    // January has only the pro-forma, so its row is there with empty amounts.
    EXPECT_EQ(righe[8], QString("RIEPILOGO\tGen.\t\t\t"));
    EXPECT_EQ(righe[10], QString("RIEPILOGO\tMar.\t1.000,00\t228,80\t208,00"));
    // May holds an invoice and the credit note: 500,00 - 100,00 = 400,00, and 104,00 - 20,80 =
    // 83,20 of withholding.
    EXPECT_EQ(righe[13], QString("RIEPILOGO\tMag.\t400,00\t88,00\t83,20"));
    EXPECT_EQ(righe[24], QString("RIEPILOGO\tAnno\t1.400,00\t316,80\t291,20"));
}

TEST_F(VerboLista, IlPeriodoMostraSoloISuoiDocumenti) {
    const UscitaCli e = esegue({"lista", archivio.utente, "2024", "--periodo", "14"}); // "2°"
    ASSERT_EQ(e.codice, 0) << e.err.toStdString();
    const QStringList righe = e.out.split('\n', Qt::SkipEmptyParts);
    // The trailing tab closes the number column, so 9 cannot match a longer number. The May
    // invoice is inside the period; the March one and the January pro-forma are not.
    EXPECT_EQ(righe.filter("FATTURE\t9\t").size(), 1);
    EXPECT_EQ(righe.filter("FATTURE\t10\t").size(), 0);
    EXPECT_EQ(righe.filter("Fatture Proforma\t1\t").size(), 0);
    // The overall total does follow the period: 650,80 - 130,16 = 520,64, both from May.
    EXPECT_TRUE(righe.contains("SOMMANO\t400,00\t16,00\t16,64\t88,00\t\t520,64\t83,20"));
    // The summary is the year's whatever the period.
    EXPECT_TRUE(righe.contains("RIEPILOGO\tAnno\t1.400,00\t316,80\t291,20"));
}

TEST_F(VerboLista, ArgomentiSbagliati) {
    // A value the verb cannot accept or an option it requires gives 2; a user folder that does not
    // exist gives 1. In both cases there must be a message and no partial list.
    const struct {
        QStringList argomenti;
        int codice;
    } casi[] = {
        {{"lista", archivio.utente}, 2},
        {{"lista", archivio.utente, "24"}, 2},
        {{"lista", archivio.utente, "2024", "--periodo", "17"}, 2},
        {{"lista", archivio.utente, "2024", "--periodo", "x"}, 2},
        {{"lista", archivio.utente + "manca", "2024"}, 1},
        {{"stampa-lista", archivio.utente, "2024"}, 2},
    };
    for (const auto& c : casi) {
        const UscitaCli e = esegue(c.argomenti);
        EXPECT_EQ(e.codice, c.codice) << c.argomenti.join(' ').toStdString();
        EXPECT_FALSE(e.err.isEmpty());
        EXPECT_TRUE(e.out.isEmpty());
    }
    // A year folder that does not exist is an empty list.
    const UscitaCli vuoto = esegue({"lista", archivio.utente, "2020"});
    EXPECT_EQ(vuoto.codice, 0);
    // The headings are printed even with no documents, and zero totals appear as empty columns, so
    // the number of tabs does not change.
    EXPECT_TRUE(vuoto.out.startsWith("FATTURE\t\t\tTotali -----> \t\t\t\t\t\t\t\n"));
}

TEST_F(VerboLista, StampaLista) {
    const QString rtf = sistemaProva.radice() + "/Registro.rtf";
    const UscitaCli e = esegue({"stampa-lista", archivio.utente, "2024", "-o", rtf});
    ASSERT_EQ(e.codice, 0) << e.err.toStdString();
    const QByteArray testo = bytesDi(rtf);
    EXPECT_TRUE(testo.startsWith("{\\rtf1"));
    // The whole cell is matched, formatting included, so a change of font or size in the printed
    // table breaks this check.
    EXPECT_TRUE(testo.contains("{\\f1\\fs18\\cgrid0 Bianchi\\cell }"));
    EXPECT_TRUE(testo.contains("Sommano le NOTE di CREDITO"));
    EXPECT_TRUE(testo.contains("Totale complessivo"));
    EXPECT_TRUE(testo.contains("1.400,00"));
    EXPECT_FALSE(testo.contains("Neri")); // pro-forma invoices are not printed

    archivio.creaAnno(2023);
    const UscitaCli vuoto = esegue({"stampa-lista", archivio.utente, "2023", "-o", rtf + ".2023"});
    // An empty year is a valid list on screen but cannot be printed: the verb exits 1 and must not
    // leave an empty file behind.
    EXPECT_EQ(vuoto.codice, 1);
    EXPECT_EQ(vuoto.err.trimmed(),
              QString("L'anno in corso non contiene Fatture, nè Note di Credito, nè Fatture "
                      "ProForma."));
    EXPECT_FALSE(QFile::exists(rtf + ".2023"));
}
