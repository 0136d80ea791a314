/*
 * Checks the verb that formats one number for display, through tables of arguments and expected
 * output. It needs no archive, so the helper passes the arguments alone. Good input gives exit 0
 * and one line; bad input gives exit 2, nothing on standard output and the usage text on standard
 * error.
 */
#include "supporto/qt_gtest.h"

#include "supporto/cli_di_prova.h"

#include <gtest/gtest.h>

namespace {

UscitaCli esegue(const QStringList& argomenti) {
    return eseguiCli(argomenti);
}

TEST(VerboFormatta, StampaLaFormaDiVisualizzazione) {
    // Input has a decimal point, output a comma. Lire round to whole units, so 999.5 gives 1.000.
    // The "--" keeps -0.004 from being read as an option, and its sign survives rounding. 2.675
    // must give 2,68 although its nearest double is slightly below it. Zero prints an empty line.
    const struct {
        QStringList argomenti;
        const char* atteso;
    } casi[] = {
        {{"formatta", "1234567.891"}, "1.234.567,89\n"},
        {{"formatta", "--valuta", "Lire", "999.5"}, "1.000\n"},
        {{"formatta", "--", "-0.004"}, "-0,00\n"},
        {{"formatta", "--modo", "0", "12"}, "12,\n"},
        {{"formatta", "--valuta=Dollari", "--modo", "1", "2.675"}, "2,68\n"},
        {{"formatta", "0"}, "\n"},
    };
    for (const auto& caso : casi) {
        const UscitaCli e = esegue(caso.argomenti);
        EXPECT_EQ(e.codice, 0) << caso.argomenti.join(' ').toStdString() << ": "
                               << e.err.toStdString();
        EXPECT_EQ(e.out, QString::fromUtf8(caso.atteso)) << caso.argomenti.join(' ').toStdString();
    }
}

TEST(VerboFormatta, ArgomentiSbagliatiDannoUsoEdEsce2) {
    // Each row breaks one rule, among them a decimal comma, a mode other than 0 and 1, and an
    // option left without its value.
    const QList<QStringList> casi = {
        {"formatta"},
        {"formatta", "12", "13"},
        {"formatta", "--valuta", "Sterline", "12"},
        {"formatta", "--modo", "2", "12"},
        {"formatta", "1,5"},
        {"formatta", "abc"},
        {"formatta", "--modo"},
        {"formatta", "--colore", "rosso", "12"},
    };
    for (const QStringList& argomenti : casi) {
        const UscitaCli e = esegue(argomenti);
        EXPECT_EQ(e.codice, 2) << argomenti.join(' ').toStdString();
        EXPECT_TRUE(e.out.isEmpty()) << argomenti.join(' ').toStdString();
        EXPECT_TRUE(e.err.contains(QStringLiteral("Uso: fatture-cli"))) << e.err.toStdString();
        EXPECT_TRUE(e.err.contains(QStringLiteral("formatta VALORE"))) << e.err.toStdString();
    }
}

} // namespace
