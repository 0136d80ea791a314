/*
 * Checks the income tax computation and the table of brackets it depends on. One test flattens
 * each computed result to text and compares it row by row, so amounts, rates and their formatting
 * are verified together. The other compares the limits and rates for each year from 2005 to 2026,
 * and the years just outside that range.
 */
#include "supporto/qt_gtest.h"
#include "supporto/valuta_di_prova.h"
#include "tax/irpef.h"

#include <gtest/gtest.h>

namespace {

// One string per bracket, then the totals as the last row. An empty field leaves two bars side by
// side, as in "75.000,00|41||", so a blank amount differs from a zero one.
QStringList righe(const CalcoloIrpef& c) {
    QStringList testo;
    for (const RigoIrpef& r : c.scaglioni)
        testo << QStringList{r.scaglione, r.aliquota, r.imponibile, r.imposta}.join('|');
    const RigoIrpef& t = c.totali;
    testo << QStringList{t.scaglione, t.aliquota, t.imponibile, t.imposta}.join('|');
    return testo;
}

TEST(Irpef, EsempiDiCalcolo) {
    ValutaDiProva euro;
    const struct {
        int anno;
        double reddito;
        QStringList atteso;
    } casi[] = {
        {2008,
         30000,
         {"15.000,00|23|15.000,00|3.450,00", "28.000,00|27|13.000,00|3.510,00",
          "55.000,00|38|2.000,00|760,00", "75.000,00|41||", "Oltre|43||",
          "Totali -->|25,733|30.000,00|7.720,00"}},
        // Exactly the first limit: the second bracket shows an empty part.
        {2008,
         15000,
         {"15.000,00|23|15.000,00|3.450,00", "28.000,00|27||", "55.000,00|38||", "75.000,00|41||",
          "Oltre|43||", "Totali -->|23,000|15.000,00|3.450,00"}},
        // The law of 2005-2006: the open bracket takes 20.000,00 at 43 %.
        {2006,
         120000,
         {"26.000,00|23|26.000,00|5.980,00", "33.500,00|33|7.500,00|2.475,00",
          "100.000,00|39|66.500,00|25.935,00", "Oltre|43|20.000,00|8.600,00",
          "Totali -->|35,825|120.000,00|42.990,00"}},
        // A negative income: the first bracket shows it, no tax, no average.
        {2024,
         -1500,
         {"28.000,00|23|-1.500,00|", "50.000,00|35||", "Oltre|43||", "Totali -->||-1.500,00|"}},
        {2026,
         60000,
         {"28.000,00|23|28.000,00|6.440,00", "50.000,00|33|22.000,00|7.260,00",
          "Oltre|43|10.000,00|4.300,00", "Totali -->|30,000|60.000,00|18.000,00"}},
        // A year without brackets: only the totals, with the income.
        {2004, 30000, {"Totali -->||30.000,00|"}},
        {2027, 30000, {"Totali -->||30.000,00|"}},
    };
    for (const auto& caso : casi) {
        // For 30.000 in 2008 the third bracket taxes only 30.000 - 28.000 = 2.000, giving 760. The
        // total is 3.450 + 3.510 + 760 = 7.720, and the average rate 7.720 / 30.000 = 25,733 %.
        const CalcoloIrpef c = calcolaIrpef(caso.anno, caso.reddito);
        EXPECT_EQ(righe(c), caso.atteso) << caso.anno << " " << caso.reddito;
    }
    EXPECT_DOUBLE_EQ(calcolaIrpef(2008, 30000).imposta, 7720);
    // The numeric tax is 0 for a year without brackets, although its text in the totals row is
    // empty.
    EXPECT_DOUBLE_EQ(calcolaIrpef(2027, 30000).imposta, 0);
}

TEST(Irpef, ScaglioniDiLeggePerAnno) {
    // Limits (0 = "Oltre") and rates of each period of the law.
    const auto forma = [](int anno) {
        QStringList testo;
        for (const Scaglione& s : scaglioniIrpef(anno))
            testo << QString::number(s.limite) + '@' + QString::number(s.aliquota);
        return testo.join(' ');
    };
    const QString l2005 = "26000@23 33500@33 100000@39 0@43";
    const QString l2007 = "15000@23 28000@27 55000@38 75000@41 0@43";
    const QString l2022 = "15000@23 28000@25 50000@35 0@43";
    const QString l2024 = "28000@23 50000@35 0@43";
    for (int anno = 2005; anno <= 2026; ++anno) {
        // The conditions run in ascending order and the first that holds wins: 2021 still gets
        // l2007, 2022 already l2022. A new period has to be inserted in year order.
        const QString atteso = anno <= 2006   ? l2005
                               : anno <= 2021 ? l2007
                               : anno <= 2023 ? l2022
                               : anno <= 2025 ? l2024
                                              : QString("28000@23 50000@33 0@43");
        EXPECT_EQ(forma(anno), atteso) << anno;
    }
    // Empty lists on both sides of the range are what leave the totals row alone in the test
    // above.
    EXPECT_TRUE(scaglioniIrpef(2004).isEmpty());
    EXPECT_TRUE(scaglioniIrpef(2027).isEmpty());
}

} // namespace
