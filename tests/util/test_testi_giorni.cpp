/*
 * Checks the trimming of line ends from a text and the date calculation, which works out one of
 * start date, number of days and end date from the other two. Both change their arguments in
 * place, so later steps of a test start from the values left by earlier ones.
 */
#include "supporto/interazione_scriptata.h"
#include "util/giorni.h"
#include "util/testi.h"

#include <gtest/gtest.h>

TEST(ToglieAcapo, InizioFineEntrambi) {
    const QString testo = "\r\na\r\n\r\n";
    // An empty selector trims the end only, "p" the start only, "pd" both; an unknown one such as
    // "x" also trims both.
    const struct {
        QString dove, atteso;
    } casi[] = {{"", "\r\na"}, {"p", "a\r\n\r\n"}, {"pd", "a"}, {"x", "a"}};
    for (const auto& c : casi) {
        QString t = testo;
        toglieAcapo(t, c.dove);
        EXPECT_EQ(t, c.atteso) << c.dove.toStdString();
    }
    // With the default arguments, blanks before and between the trailing line ends go too.
    QString conSpazi = "testo  \r\n \r\n";
    toglieAcapo(conSpazi);
    EXPECT_EQ(conSpazi, QString("testo"));
    QString altroSeparatore = "||a||";
    toglieAcapo(altroSeparatore, "pd", "||");
    EXPECT_EQ(altroSeparatore, QString("a"));
}

TEST(CalcolaGiorni, DateEGiorni) {
    InterazioneScriptata prova;
    // February 2005 has 28 days: 28 days lead to 28/02, and two more to 02/03.
    QString iniziale = "31/01/2005", giorni = "30", finale;
    ASSERT_TRUE(CalcolaGiorni(CalcoloGiorni::DataFinale, iniziale, giorni, finale));
    EXPECT_EQ(finale, QString("02/03/2005"));

    // One day back from 1 March lands on the 29th, as 2004 is a leap year.
    finale = "01/03/2004";
    giorni = "1";
    ASSERT_TRUE(CalcolaGiorni(CalcoloGiorni::DataIniziale, iniziale, giorni, finale));
    EXPECT_EQ(iniziale, QString("29/02/2004"));

    iniziale = "01/01/2005";
    finale = "01/01/2006";
    ASSERT_TRUE(CalcolaGiorni(CalcoloGiorni::NumeroGiorni, iniziale, giorni, finale));
    EXPECT_EQ(giorni, QString("365"));
    // With the end before the start the count turns negative instead of failing.
    std::swap(iniziale, finale);
    ASSERT_TRUE(CalcolaGiorni(CalcoloGiorni::NumeroGiorni, iniziale, giorni, finale));
    EXPECT_EQ(giorni, QString("-365"));

    giorni = ""; // an empty box counts as 0
    ASSERT_TRUE(CalcolaGiorni(CalcoloGiorni::DataFinale, iniziale, giorni, finale));
    EXPECT_EQ(finale, iniziale);
    EXPECT_TRUE(prova.messaggi().isEmpty());
}

TEST(CalcolaGiorni, DataMancanteOIllegibile) {
    InterazioneScriptata prova;
    QString iniziale = "", giorni = "3", finale = "10/10/2010";
    EXPECT_FALSE(CalcolaGiorni(CalcoloGiorni::DataFinale, iniziale, giorni, finale));
    EXPECT_EQ(finale, QString("10/10/2010"));
    // A day that does not exist is refused, not carried over into March, and the number of days
    // keeps its old value.
    iniziale = "31/02/2005";
    EXPECT_FALSE(CalcolaGiorni(CalcoloGiorni::NumeroGiorni, iniziale, giorni, finale));
    EXPECT_EQ(giorni, QString("3"));
    // Each of the two failures gives one message.
    EXPECT_EQ(prova.messaggi(), QStringList(2, "Impossibile eseguire l'operazione richiesta"));
}
