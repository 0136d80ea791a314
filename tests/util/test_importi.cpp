/*
 * Checks how amounts become text and how that text becomes a number again. Formatta and fValuta
 * write them with points between groups and a comma for decimals, the latter with a mask given by
 * the caller. CompattaLire turns such a text into the machine form that numeroIniziale reads, and
 * valoreImporto goes from the shown text to the value directly. The currency's name, symbol and
 * decimals are globals, so tests that change them first create a ValutaDiProva. The remaining
 * tests check that the user's locale has no effect and how formattaNumero pads and rounds.
 */
#include "supporto/qt_gtest.h"
#include "util/filedati.h"
#include "util/importi.h"
#include "supporto/valuta_di_prova.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <clocale>
#include <cmath>
#include <limits>

namespace {

struct CasoFormatta {
    double valore;
    const char* valuta;
    const char* atteso;
};

void PrintTo(const CasoFormatta& c, std::ostream* os) {
    *os << c.valore << " in " << c.valuta << " -> \"" << c.atteso << '"';
}

class FormaDiVisualizzazione : public ::testing::TestWithParam<CasoFormatta> {
protected:
    // A fixture member, so each row gets a new one, built before the test body and destroyed after
    // it.
    ValutaDiProva valuta;
};

TEST_P(FormaDiVisualizzazione, Formatta) {
    const CasoFormatta& c = GetParam();
    // The currency is named in the call, so the result does not depend on ValutaCorrente.
    EXPECT_EQ(Formatta(c.valore, QString::fromUtf8(c.valuta)), QString::fromUtf8(c.atteso));
}

// Rounding may carry through the groups: 999999.995 becomes "1.000.000,00" and 999.5 in lire
// "1.000". Only an exact zero is empty: 0.004 shows "0,00", and -0.004 even keeps its sign.
// 1234567890123.4549 is first taken to 15 digits, 1234567890123.45, so the final 49 cannot push
// the cents up.
INSTANTIATE_TEST_SUITE_P(
    Tabella, FormaDiVisualizzazione,
    ::testing::Values(
        // Grouping and the fixed decimals.
        CasoFormatta{1234.5, "Euro", "1.234,50"}, CasoFormatta{1234567.891, "Euro", "1.234.567,89"},
        CasoFormatta{-12, "Euro", "-12,00"}, CasoFormatta{100, "Euro", "100,00"},
        CasoFormatta{1000, "Euro", "1.000,00"}, CasoFormatta{-1234567, "Euro", "-1.234.567,00"},
        CasoFormatta{1e15, "Euro", "1.000.000.000.000.000,00"},
        // Zero is empty; below 1 a rounded zero still shows.
        CasoFormatta{0, "Euro", ""}, CasoFormatta{-0.0, "Euro", ""},
        CasoFormatta{0.25, "Euro", "0,25"}, CasoFormatta{0.004, "Euro", "0,00"},
        CasoFormatta{0.999, "Euro", "1,00"}, CasoFormatta{-0.5, "Euro", "-0,50"},
        CasoFormatta{-0.004, "Euro", "-0,00"}, CasoFormatta{0.005, "Euro", "0,01"},
        // Ties decided on the 15-digit text, halves away from zero: binary
        // arithmetic would give 2,67 and 1,00 here.
        CasoFormatta{2.675, "Euro", "2,68"}, CasoFormatta{1.005, "Euro", "1,01"},
        CasoFormatta{-2.675, "Euro", "-2,68"}, CasoFormatta{1.015, "Euro", "1,02"},
        CasoFormatta{0.125, "Euro", "0,13"}, CasoFormatta{1234.565, "Euro", "1.234,57"},
        CasoFormatta{999999.995, "Euro", "1.000.000,00"}, CasoFormatta{0.1 + 0.2, "Euro", "0,30"},
        CasoFormatta{123456789012.345, "Euro", "123.456.789.012,35"},
        // Beyond 15 significant digits the rest does not count.
        CasoFormatta{1234567890123.4549, "Euro", "1.234.567.890.123,45"},
        CasoFormatta{1.5, "Dollari", "1,50"},
        // Lire have no decimals.
        CasoFormatta{1234567, "Lire", "1.234.567"}, CasoFormatta{1234.5, "Lire", "1.235"},
        CasoFormatta{999.5, "Lire", "1.000"}, CasoFormatta{-2.5, "Lire", "-3"},
        CasoFormatta{0.4, "Lire", "0"}, CasoFormatta{0.5, "Lire", "1"}, CasoFormatta{0, "Lire", ""},
        // An unknown currency has an empty mask: no decimals.
        CasoFormatta{1234.5, "Sterline", "1.235"}));

TEST(Valuta, NomeVuotoVuolDireValutaCorrenteOppureEuro) {
    // Braces, because with round brackets this line would declare a function instead of a
    // variable. The empty name leaves no current currency, so the next check falls back to the
    // euro.
    ValutaDiProva valuta(QString{});
    EXPECT_EQ(Formatta(1234.5), "1.234,50");
    ValutaCorrente = QStringLiteral("Lire");
    EXPECT_EQ(Formatta(1234.5), "1.235");
    // A currency named in the call wins over the current one, here still lire.
    EXPECT_EQ(Formatta(1234.5, QStringLiteral("Euro")), "1.234,50");
}

TEST(Valuta, MaschereEDecimali) {
    ValutaDiProva valuta;
    EXPECT_EQ(fMoneta(QStringLiteral("Lire")), "##,##");
    EXPECT_EQ(fMoneta(QStringLiteral("Euro")), "##,##.00");
    EXPECT_EQ(fMoneta(QStringLiteral("Dollari")), "##,##.00");
    // Names are matched with their capitals. An unknown one gives an empty mask, and that means no
    // decimals.
    EXPECT_EQ(fMoneta(QStringLiteral("euro")), "");
    // Only the places after the point count; the comma in a mask marks the groups.
    EXPECT_EQ(decimaliMaschera(QStringLiteral("##,##.00")), 2);
    EXPECT_EQ(decimaliMaschera(QStringLiteral("##,##")), 0);
    EXPECT_EQ(decimaliMaschera(QString()), 0);

    // The global changes the euro mask itself, so Formatta follows it at once: 1.2345 becomes
    // "1,235".
    DecimaliValuta = 3;
    EXPECT_EQ(fMoneta(QStringLiteral("Euro")), "##,##.000");
    EXPECT_EQ(Formatta(1.2345), "1,235");
    DecimaliValuta = 0; // read as 2
    EXPECT_EQ(fMoneta(QStringLiteral("Euro")), "##,##.00");
    EXPECT_EQ(Formatta(1.2345), "1,23");
}

TEST(Valuta, DallAnno) {
    ValutaDiProva valuta(QString{});
    // 2001 is the last year in lire and 2002 the first in euro. The call sets the name and the
    // symbol together, and Formatta without a name follows it: 1500.4 loses its decimals in the
    // first case and shows them in the second.
    impostaValutaAnno(2001);
    EXPECT_EQ(ValutaCorrente, "Lire");
    EXPECT_EQ(SimboloValuta, QString::fromUtf8("£"));
    EXPECT_EQ(Formatta(1500.4), "1.500");
    impostaValutaAnno(2002);
    EXPECT_EQ(ValutaCorrente, "Euro");
    EXPECT_EQ(SimboloValuta, QString::fromUtf8("€"));
    EXPECT_EQ(Formatta(1500.4), "1.500,40");
    EXPECT_EQ(DecimaliValuta, 2);
}

TEST(Valuta, ValoriNonFinitiNonSiMostrano) {
    ValutaDiProva valuta;
    // An empty text, the same as for zero, so neither "nan" nor "inf" can end up in a field or a
    // printout.
    EXPECT_EQ(Formatta(std::numeric_limits<double>::quiet_NaN()), "");
    EXPECT_EQ(Formatta(std::numeric_limits<double>::infinity()), "");
}

// One row of the edit form. The decimals come from the mask, so no currency is involved.
struct CasoModifica {
    double valore;
    const char* maschera;
    const char* atteso;
};

void PrintTo(const CasoModifica& c, std::ostream* os) {
    *os << c.valore << " with " << c.maschera << " -> \"" << c.atteso << '"';
}

class FormaDiModifica : public ::testing::TestWithParam<CasoModifica> {};

TEST_P(FormaDiModifica, fValutaModo0) {
    const CasoModifica& c = GetParam();
    // The edit form has the shape the amount field produces while typing: no trailing zeros, but
    // the comma stays, so 12 gives "12," and the decimals can be added right after it.
    EXPECT_EQ(fValuta(ModoModifica, c.valore, QString::fromLatin1(c.maschera)),
              QString::fromUtf8(c.atteso));
}

INSTANTIATE_TEST_SUITE_P(
    Tabella, FormaDiModifica,
    ::testing::Values(
        CasoModifica{12, "##,##.00", "12,"}, CasoModifica{1234.5, "##,##.00", "1.234,5"},
        CasoModifica{1234.56, "##,##.00", "1.234,56"}, CasoModifica{0, "##,##.00", ""},
        CasoModifica{-12, "##,##.00", "-12,"}, CasoModifica{1234.567, "##,##.00", "1.234,57"},
        CasoModifica{1234.004, "##,##.00", "1.234,"}, CasoModifica{9.995, "##,##.00", "10,"},
        // Below 1: the number's own decimals, unrounded.
        CasoModifica{0.5, "##,##.00", ",5"}, CasoModifica{0.05, "##,##.00", ",05"},
        CasoModifica{-0.5, "##,##.00", "-,5"}, CasoModifica{0.123456, "##,##.00", ",123456"},
        CasoModifica{0.1 + 0.2, "##,##.00", ",3"}, CasoModifica{1234567, "##,##", "1.234.567"},
        CasoModifica{1234.5, "##,##", "1.235"}, CasoModifica{0, "##,##", ""}));

TEST(Formatta, fValutaModo1ELaMascheraDatadalChiamante) {
    // The mask alone fixes the decimals here, padded with zeros when the value has fewer.
    EXPECT_EQ(fValuta(ModoVisualizza, 1234.5, QStringLiteral("##,##.00")), "1.234,50");
    EXPECT_EQ(fValuta(ModoVisualizza, 1234.5, QStringLiteral("##,##.000")), "1.234,500");
    EXPECT_EQ(fValuta(ModoVisualizza, 1234.5, QStringLiteral("##,##")), "1.235");
}

struct CasoCompatta {
    const char* testo;
    // The text after CompattaLire: group points gone, the comma turned into a point, outer blanks
    // removed.
    const char* macchina;
    double valore;
};

void PrintTo(const CasoCompatta& c, std::ostream* os) {
    *os << '"' << c.testo << '"';
}

class FormaMacchina : public ::testing::TestWithParam<CasoCompatta> {};

TEST_P(FormaMacchina, CompattaLireELettura) {
    const CasoCompatta& c = GetParam();
    QString testo = QString::fromUtf8(c.testo);
    // Changes the string in place, which is why valoreImporto below starts again from the row's
    // own text. The two ways must agree.
    CompattaLire(testo);
    EXPECT_EQ(testo, QString::fromUtf8(c.macchina));
    EXPECT_DOUBLE_EQ(numeroIniziale(testo), c.valore);
    EXPECT_DOUBLE_EQ(valoreImporto(QString::fromUtf8(c.testo)), c.valore);
}

// A trailing comma leaves "1234.", which still reads as 1234. Text without digits passes through
// unchanged and reads as 0. The row with the no-break space is split into two literals because a
// hex escape takes all the hex digits that follow it, and would swallow "234".
INSTANTIATE_TEST_SUITE_P(
    Tabella, FormaMacchina,
    ::testing::Values(CasoCompatta{"1.234,50", "1234.50", 1234.5},
                      CasoCompatta{"  -1.234.567,89  ", "-1234567.89", -1234567.89},
                      // A point is always a group separator.
                      CasoCompatta{"1.234", "1234", 1234},
                      CasoCompatta{"1\xc2\xa0"
                                   "234,5",
                                   "1234.5", 1234.5},
                      CasoCompatta{"1.234,", "1234.", 1234}, CasoCompatta{",5", ".5", 0.5},
                      CasoCompatta{"", "", 0}, CasoCompatta{"abc", "abc", 0},
                      // Only blanks are trimmed; the reader skips the tab itself.
                      CasoCompatta{"\t1,5", "\t1.5", 1.5}));

struct CasoLettura {
    const char* testo;
    double valore;
};

void PrintTo(const CasoLettura& c, std::ostream* os) {
    *os << '"' << c.testo << '"';
}

class RegolaDelNumeroIniziale : public ::testing::TestWithParam<CasoLettura> {};

TEST_P(RegolaDelNumeroIniziale, numeroIniziale) {
    // Reads the text directly, without CompattaLire, so the rows show the bare rule: "1,5" stops
    // at the comma and gives 1, and a second sign as in "--5" leaves no number at all.
    EXPECT_DOUBLE_EQ(numeroIniziale(QString::fromUtf8(GetParam().testo)), GetParam().valore);
}

// The leading-number rule on the machine forms of amounts: a comma is no
// decimal separator for it, which is why amounts go through CompattaLire.
INSTANTIATE_TEST_SUITE_P(Tabella, RegolaDelNumeroIniziale,
                         ::testing::Values(CasoLettura{"1234.50", 1234.5},
                                           CasoLettura{"-.25", -0.25}, CasoLettura{"+7", 7},
                                           CasoLettura{"5.", 5}, CasoLettura{"1,5", 1},
                                           CasoLettura{"--5", 0}, CasoLettura{"12-3", 12},
                                           CasoLettura{"00012", 12},
                                           CasoLettura{"1 234.5", 1234.5}));

TEST(Formatta, OgniImportoSiRileggeUguale) {
    // Display form and back: the grouping and the decimals must survive for
    // every cent, including the negative ones and those near the groups.
    ValutaDiProva valuta;
    // Counts in whole cents so that no error builds up from step to step. A step of 7 shares no
    // factor with 100, so every ending from 00 to 99 comes up, and the range crosses the first
    // group point on both sides of zero.
    for (long long centesimi = -300000; centesimi <= 300000; centesimi += 7) {
        const double v = double(centesimi) / 100.0;
        const QString testo = Formatta(v);
        // Exact equality is right here: dividing whole cents by 100 gives the double nearest to
        // that decimal, the same one that reading the text must give.
        ASSERT_EQ(valoreImporto(testo), centesimi == 0 ? 0.0 : v) << testo.toStdString();
    }
    // Grows about threefold per step to reach many lengths quickly. Below 1e13 an amount with two
    // decimals fits in 15 significant digits, so the cents are still exact.
    for (double v = 0.01; v < 1e13; v = v * 3.1 + 0.07) {
        // These values have more than two decimals, so the text cannot give back v itself. The
        // comparison is with v rounded to cents.
        const double arrotondato = numeroIniziale(formattaNumero(v, 1, 2));
        ASSERT_EQ(valoreImporto(Formatta(v)), arrotondato) << v;
    }
}

// Under an Italian locale the C library writes and reads "1,5". Amounts and
// the numbers of the data files must not follow it: the program runs with
// the user's locale in force.
TEST(Formatta, NonDipendeDalLocaleDellUtente) {
    // Holds the compiled locale and is deleted with its contents when the test ends, so it must be
    // declared before anything that loads from it.
    QTemporaryDir cartella;
    const QByteArray locpathPrima = qgetenv("LOCPATH");
    // Copied into a string because a later setlocale call may overwrite the text its pointer
    // refers to.
    const std::string localePrima = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "it_IT.UTF-8")) {
        // Not installed: made in a temporary folder when the sources are there.
        if (!QFile::exists(QStringLiteral("/usr/share/i18n/locales/it_IT")) ||
            QProcess::execute(QStringLiteral("localedef"),
                              {QStringLiteral("-i"), QStringLiteral("it_IT"), QStringLiteral("-f"),
                               QStringLiteral("UTF-8"),
                               cartella.filePath(QStringLiteral("it_IT.UTF-8"))}) != 0)
            GTEST_SKIP() << "nessun locale italiano disponibile";
        // Makes the C library look for locales in the temporary folder, where localedef has just
        // written this one.
        qputenv("LOCPATH", QFile::encodeName(cartella.path()));
        if (!std::setlocale(LC_ALL, "it_IT.UTF-8")) {
            qputenv("LOCPATH", locpathPrima);
            GTEST_SKIP() << "locale italiano non caricabile";
        }
    }
    // From here to the restore the results are only stored, not checked. A failing ASSERT leaves
    // the function at once and would keep the Italian locale in force for the tests that follow.
    const std::string separatore = std::localeconv()->decimal_point;
    ValutaDiProva euro;
    const double letto = numeroIniziale(QStringLiteral("1234.5"));
    const QString scritto = testoNumero(1234.5);
    const QString mostrato = Formatta(1234.567);
    const double importo = valoreImporto(QStringLiteral("1.234,5"));
    std::setlocale(LC_ALL, localePrima.c_str());
    // An empty value is taken to mean that the variable was not set, so it is removed rather than
    // left behind empty.
    if (locpathPrima.isEmpty())
        qunsetenv("LOCPATH");
    else
        qputenv("LOCPATH", locpathPrima);

    // Proves that the Italian locale was really in force. With a point here the checks below would
    // pass without showing anything.
    ASSERT_EQ(separatore, ",");
    EXPECT_EQ(letto, 1234.5);
    EXPECT_EQ(scritto, "1234.5");
    EXPECT_EQ(mostrato, "1.234,57");
    EXPECT_EQ(importo, 1234.5);
}

TEST(FormattaNumero, CifreMinimeEDecimali) {
    // The second argument is the least number of integer digits, the third the exact number of
    // decimals.
    EXPECT_EQ(formattaNumero(12, 5, 0), "00012");
    EXPECT_EQ(formattaNumero(12.5, 1, 3), "12.500");
    EXPECT_EQ(formattaNumero(12.5, 5, 0), "00013");
    // With a minimum of 0 no zero is written before the point.
    EXPECT_EQ(formattaNumero(0.5, 0, 2), ".50");
    EXPECT_EQ(formattaNumero(0.5, 1, 2), "0.50");
    EXPECT_EQ(formattaNumero(-3.25, 1, 1), "-3.3");
    // A minimum and not a limit: the sixth digit is kept.
    EXPECT_EQ(formattaNumero(123456, 5, 0), "123456");
    // Rounding comes before padding: 99.999 becomes 100.00, which already has its three digits, so
    // no zero is added.
    EXPECT_EQ(formattaNumero(99.999, 3, 2), "100.00");
}

} // namespace
