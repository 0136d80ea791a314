/*
 * Runs the verbs registro, ammortamenti and irpef and compares their tab-separated output with
 * figures that can be worked out by hand. The fixture writes a purchase register and an asset list
 * as raw bytes into a temporary user folder; each of its tests runs a verb on them, and TearDown
 * then checks that both files are unchanged. The irpef tests need no folder, since year and income
 * come from the command line.
 */
#include "supporto/qt_gtest.h"
#include "supporto/sistema_di_prova.h"

#include <QTemporaryDir>

#include "supporto/cli_di_prova.h"

#include <gtest/gtest.h>

namespace {

UscitaCli esegue(const QStringList& argomenti) {
    return eseguiCli(argomenti);
}

// Padding placed after the supplier's name in the register rows. The expected output shows the
// name without it and without the coded details that follow.
const QByteArray CENTO(100, ' ');

// A user folder as the older program left it: the register of 2024 with an
// invoice holding a depreciable row and an unpaid set of documented expenses,
// and two assets (one from 2015, retired on 31/03/2017).
struct CartellaUtente : ::testing::Test {
    QTemporaryDir radice;
    QString utente;
    // Kept as members so that TearDown can compare the files with the very bytes written.
    QByteArray registro, beni;

    void SetUp() override {
        utente = radice.path() + "/Id_Rossi";
        // The literals are split after \x02 wherever a hex digit follows, C of Caffè included, or
        // the escape would swallow it. Accented letters are single bytes (\xe8 is è), not UTF-8.
        // In the first row 20% of 1.000,00 is 200,00 and 22% is 220,00; they add up to 420,00, and
        // price plus tax is 1.220,00. The last column repeats the row's first date as year, month,
        // day.
        registro = "\r\n"
                   "1\t05/03/24\t10/03/24\tF/1\t01/03/24\tRossi, Roma (RM)" +
                   CENTO +
                   "Rossi\xa0\xa0Roma\xa0RM\xa0\xa0\x03\x01\x01|\xa0\x02PC\x02"
                   "1.000,00\x02"
                   "20\x04\x02\x02"
                   "200,00\x02"
                   "22\x02"
                   "220,00\x02"
                   "420,00\x02"
                   "1.220,00\t200,00\t220,00\t420,00\t1.220,00\t20240305\r\n"
                   "2\t06/03/24\t--/--/----\tspese docum.\t--/--/----\tBar" +
                   CENTO +
                   "Bar\xa0\xa0\xa0\xa0\xa0\x03\x01\x01|\xa0\x02"
                   "Caff\xe8\x02"
                   "10,00\x02\x02\x02"
                   "10,00\x02"
                   "10\x02"
                   "1,00\x02"
                   "11,00\x02"
                   "11,00\t10,00\t1,00\t11,00\t11,00\t20240306\r\n";
        // The newer asset is stored first, while the verb ammortamenti is expected to print the
        // 2015 one first.
        beni = "1\tF/1\t05/03/2024\t1.000,00\t\t1.000,00\t20\t\t\t\t\t20240305\r\n"
               "4\tA\t10/05/2015\t1.000,00\t\t1.000,00\t30\t31/03/2017\tvenduto\t\t\t20150510\r\n";
        scriveBytes(utente + "/2024/RegistroAcquisti.txt", registro);
        scriveBytes(utente + "/BeniAmmortizzabili.txt", beni);
    }
    // Nothing is ever written by the verbs.
    void TearDown() override {
        // GoogleTest calls TearDown even when an ASSERT has ended the test body early, so this
        // check covers failed runs too.
        EXPECT_EQ(bytesDi(utente + "/2024/RegistroAcquisti.txt"), registro);
        EXPECT_EQ(bytesDi(utente + "/BeniAmmortizzabili.txt"), beni);
    }
};

TEST_F(CartellaUtente, Registro) {
    const UscitaCli e = esegue({"registro", utente, "2024"});
    ASSERT_EQ(e.codice, 0) << e.err.toStdString();
    const QStringList righe = e.out.split('\n');
    // Guards the direct indexes below, the highest being 21; mid() needs no guard, as it returns a
    // shorter list when rows are missing.
    ASSERT_GE(righe.size(), 25);
    EXPECT_EQ(righe[1], QString("1\t05/03/24\t10/03/24\tF/1\t01/03/24\tRossi, Roma "
                                "(RM)\t200,00\t220,00\t420,00\t1.220,00\t20240305"));
    EXPECT_EQ(righe[2], QString("2\t06/03/24\t--/--/----\tspese docum.\t--/--/----\tBar\t10,00\t1,"
                                "00\t11,00\t11,00\t20240306"));
    EXPECT_EQ(righe[3], QString());
    EXPECT_EQ(righe[5], QString("Gen.\t\t\t"));
    // March holds only the paid invoice. The expenses of 06/03/24 have no payment date and are
    // left out here, yet the year's row counts them: 200,00 + 10,00 = 210,00, 220,00 + 1,00 =
    // 221,00 and 1.220,00 + 11,00 = 1.231,00.
    EXPECT_EQ(righe[7], QString("Mar.\t200,00\t220,00\t1.220,00"));
    EXPECT_EQ(righe[8], QString::fromUtf8("  1° Trim.\t200,00\t220,00\t1.220,00"));
    // Months start at row 5 and each quarter takes four rows, three months and a subtotal: 5 + 4 x
    // 4 = 21.
    EXPECT_EQ(righe[21], QString("Anno\t210,00\t221,00\t1.231,00")); // the unpaid one too
    // Both assets cost 1.000,00, but the one retired in 2017 no longer counts in the 2024 total.
    EXPECT_EQ(righe.mid(23, 3),
              (QStringList{"Accantonamento Totale dell' esercizio\t", "Totale accantonato\t200,00",
                           "Patrimonio Aziendale\t1.000,00"}));
}

TEST_F(CartellaUtente, Ammortamenti) {
    const UscitaCli e = esegue({"ammortamenti", utente, "2017"});
    ASSERT_EQ(e.codice, 0) << e.err.toStdString();
    const QStringList righe = e.out.split('\n');
    ASSERT_GE(righe.size(), 7);
    EXPECT_TRUE(righe[0].startsWith("Prot\tNum.\t"));
    // In the year of retirement the charge goes by days: 30% of 1.000,00 is 300,00, and 31/03/2017
    // is day 90 of 365, so 300 x 90 / 365 = 73,97.
    EXPECT_EQ(righe[1],
              QString("4\tA\t10/05/2015\t1.000,00\t\t1.000,00\t30\t31/03/2017\tvenduto\t73,97\t"));
    // Bought after 2017, so it is listed without a charge.
    EXPECT_EQ(righe[2], QString("1\tF/1\t05/03/2024\t1.000,00\t\t1.000,00\t20\t\t\t\t"));
    // Totals with nothing to add are left blank, not printed as 0,00.
    EXPECT_EQ(righe.mid(3, 4), (QStringList{"", "Accantonamento Totale dell' esercizio\t73,97",
                                            "Totale accantonato\t", "Patrimonio Aziendale\t"}));
}

// Code 2 stands for arguments that cannot be used, code 1 for a well-formed request whose folder
// does not exist. A two-digit year is refused, and so is an income written as 30.000,00, although
// the output uses that form.
TEST_F(CartellaUtente, ArgomentiSbagliati) {
    const struct {
        QStringList argomenti;
        int codice;
    } casi[] = {
        {{"registro", utente}, 2},
        {{"registro", utente, "24"}, 2},
        {{"ammortamenti", utente, "2024", "x"}, 2},
        {{"ammortamenti", "--anno", "2024"}, 2},
        {{"registro", radice.path() + "/Id_Nessuno", "2024"}, 1},
        {{"irpef", "2008"}, 2},
        {{"irpef", "2008", "30.000,00"}, 2},
        {{"irpef", "duemila", "30000"}, 2},
    };
    for (const auto& caso : casi) {
        const UscitaCli e = esegue(caso.argomenti);
        EXPECT_EQ(e.codice, caso.codice) << caso.argomenti.join(' ').toStdString();
        EXPECT_TRUE(e.out.isEmpty()) << caso.argomenti.join(' ').toStdString();
        EXPECT_FALSE(e.err.isEmpty());
    }
    // The folder's name is found whatever its letter case.
    EXPECT_EQ(esegue({"registro", radice.path() + "/id_rossi", "2024"}).codice, 0);
}

TEST(VerboIrpef, ScaglioniTotaliEdImposta) {
    const UscitaCli e = esegue({"irpef", "2008", "30000"});
    ASSERT_EQ(e.codice, 0) << e.err.toStdString();
    // Each bracket taxes only its own slice: 15.000 at 23% is 3.450, the next 13.000 at 27% is
    // 3.510 and the last 2.000 at 38% is 760. The sum is 7.720, and 7.720 / 30.000 gives the
    // average rate of 25,733%. Brackets not reached keep their limit and rate but have blank
    // amounts.
    EXPECT_EQ(e.out, QString("Scaglioni\tAliquote (%)\tImponibili\tImposte\n"
                             "15.000,00\t23\t15.000,00\t3.450,00\n"
                             "28.000,00\t27\t13.000,00\t3.510,00\n"
                             "55.000,00\t38\t2.000,00\t760,00\n"
                             "75.000,00\t41\t\t\n"
                             "Oltre\t43\t\t\n"
                             "Totali -->\t25,733\t30.000,00\t7.720,00\n"));
    EXPECT_EQ(esegue({"irpef", "1999", "-250.5"}).out,
              QString("Scaglioni\tAliquote (%)\tImponibili\tImposte\n"
                      "Totali -->\t\t-251\t\n")); // Lire, no brackets, halves away from zero
}

} // namespace
