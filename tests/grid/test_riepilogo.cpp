/*
 * Checks the summary of three amounts by month, quarter and year, and the reading of its input
 * from a grid of texts. RiepilogoPeriodi works in two steps on the same GrigliaRiepilogo: a call
 * with "imposta" writes labels and headings, and a call with a list of dated amounts writes the
 * sums beside them. A quarter row follows every three months, and the year comes last in row 17.
 */
#include "grid/riepilogo.h"
#include "supporto/qt_gtest.h"
#include "supporto/valuta_di_prova.h"

#include <gtest/gtest.h>

TEST(RiepilogoPeriodi, EtichetteEIntestazioni) {
    GrigliaRiepilogo g;
    RiepilogoPeriodi(g, "imposta");
    EXPECT_EQ(g.cella(1, 0), QString("Gen."));
    EXPECT_EQ(g.cella(4, 0), QString("  1° Trim."));
    EXPECT_EQ(g.cella(13, 0), QString("Ott."));
    EXPECT_EQ(g.cella(16, 0), QString("  4° Trim."));
    EXPECT_EQ(g.cella(17, 0), QString("Anno"));
    EXPECT_EQ(g.cella(0, 1), QString("Imponibile"));
    EXPECT_EQ(g.cella(0, 2), QString("I.V.A."));
    EXPECT_EQ(g.cella(0, 3), QString());
}

TEST(RiepilogoPeriodi, MesiTrimestriEAnnoConNoteDiCredito) {
    ValutaDiProva euro;
    GrigliaRiepilogo g;
    // The labels must be laid down first, since the next call is expected to leave them alone.
    RiepilogoPeriodi(g, "imposta");
    RiepilogoPeriodi(g, "",
                     {
                         {"15/04/05", {"1.000,00", "220,00", "200,00"}},
                         {"10/03/05", {"500,00", "110,00", ""}},
                         {"20/03/05", {"-100,00", "-22,00", ""}}, // credit note
                         {"31/12/05", {"1.234,56", "", "0,01"}},
                         {"", {"5,00", "", ""}}, // no date: the year only
                     });
    // One quarter row comes before April, so month 4 is in row 5; three come before December, so
    // month 12 is in row 15.
    EXPECT_EQ(g.cella(5, 1), QString("1.000,00")); // Apr.
    EXPECT_EQ(g.cella(8, 1), QString("1.000,00")); // 2nd quarter
    // The credit note carries a minus sign and is simply added: 500,00 - 100,00 = 400,00, and for
    // the tax 110,00 - 22,00 = 88,00.
    EXPECT_EQ(g.cella(3, 1), QString("400,00"));   // Mar.
    EXPECT_EQ(g.cella(3, 2), QString("88,00"));
    EXPECT_EQ(g.cella(4, 1), QString("400,00"));    // 1st quarter
    EXPECT_EQ(g.cella(15, 3), QString("0,01"));     // Dic., third column
    // 1.000,00 + 500,00 - 100,00 + 1.234,56 + 5,00, where the 5,00 without a date appears in no
    // month or quarter. The year can thus exceed the sum of its quarters.
    EXPECT_EQ(g.cella(17, 1), QString("2.639,56")); // year
    EXPECT_EQ(g.cella(17, 2), QString("308,00"));
    EXPECT_EQ(g.cella(17, 3), QString("200,01"));
    EXPECT_EQ(g.cella(1, 1), QString());       // no documents in January
    EXPECT_EQ(g.cella(1, 0), QString("Gen.")); // labels stay
    EXPECT_EQ(g.sfondi[8], GrigliaRiepilogo::Sfondo::Grigio);
    EXPECT_EQ(g.sfondi[17], GrigliaRiepilogo::Sfondo::Giallo);
    EXPECT_EQ(g.sfondi[5], GrigliaRiepilogo::Sfondo::Normale);

    // A second call replaces the earlier sums instead of adding to them. Periods without documents
    // are left blank, not shown as zero.
    RiepilogoPeriodi(g, "", {}); // a year without documents: every sum empty
    for (int r = 1; r < GrigliaRiepilogo::RIGHE; ++r)
        for (int k = 1; k < 4; ++k) EXPECT_EQ(g.cella(r, k), QString()) << r << "," << k;
}

TEST(RiepilogoPeriodi, RigheDaUnaGriglia) {
    const QVector<QStringList> griglia = {
        {"n.", "data", "", "", "Imponibile"},
        {"", "", "", "", "TOTALI"},
        {"1", "02/05/05", "x", "y", "10,00", "", "", "2,20", "", "", "1,00"},
    };
    // Reading starts at row 2, which skips the heading and the totals row. Column 1 gives the
    // date, and columns 4, 7 and 10 give the three amounts in that order.
    const auto righe = righeDaGriglia(griglia, 2, 1, {4, 7, 10});
    // Stops the test here if no row was read, because the next checks index the first one.
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe[0].data, QString("02/05/05"));
    EXPECT_EQ(righe[0].importi[1], QString("2,20"));
    EXPECT_EQ(righe[0].importi[2], QString("1,00"));
}
