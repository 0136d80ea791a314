/*
 * Tests Calendario, the date picker's logic, without any window: calls stand for button clicks and
 * DataScelta gives the resulting text. Day, month and year changes keep the date valid, and the
 * calendar closes by confirming, cancelling, choosing today or choosing no date. While the days
 * calculator is asking for a date, the same closing calls fill one of its boxes and return to it,
 * and a locked year is free for that time.
 */
#include "supporto/interazione_scriptata.h"
#include "supporto/qt_gtest.h"
#include "util/calendario.h"

#include <gtest/gtest.h>

namespace {
const QDate Oggi(2026, 12, 16);

// Gives the hidden day buttons as a list such as "30 31", so that one comparison covers all 31 of
// them; an empty string means that none is hidden.
QString giorniNascosti(const Calendario& c) {
    QString nascosti;
    for (int g = 1; g <= 31; ++g)
        if (!c.giornoVisibile(g)) nascosti += QString::number(g) + ' ';
    return nascosti.trimmed();
}
} // namespace

TEST(Calendario, DataInizialeOggiEAnno) {
    Calendario vuoto("", Oggi);
    EXPECT_EQ(vuoto.DataScelta(), QString("16/12/2026"));
    EXPECT_EQ(vuoto.testoAnno(), QString("2026"));
    EXPECT_TRUE(vuoto.annoModificabile());
    // An unreadable date (a purchase's "--/--/----") counts as none.
    EXPECT_EQ(Calendario("--/--/----", Oggi).DataScelta(), QString("16/12/2026"));
    // Single-digit day and month are accepted and come back with two digits.
    EXPECT_EQ(Calendario("5/3/2024", Oggi).DataScelta(), QString("05/03/2024"));
    // The locale is passed in, so the result does not depend on the machine's language.
    EXPECT_EQ(Calendario("05/03/2024", Oggi).dataEstesa(QLocale(QLocale::Italian)),
              QLocale(QLocale::Italian).toString(QDate(2024, 3, 5), QLocale::LongFormat));
}

TEST(Calendario, GiornoMeseEBottoni29_30_31) {
    Calendario c("15/01/2024", Oggi);
    EXPECT_EQ(giorniNascosti(c), QString());
    c.giorno(5);
    EXPECT_EQ(c.DataScelta(), QString("05/01/2024"));
    c.mese(2);
    EXPECT_EQ(c.DataScelta(), QString("05/02/2024"));
    EXPECT_EQ(giorniNascosti(c), QString("30 31"));
    c.scriveAnno("2023");
    EXPECT_EQ(c.DataScelta(), QString("05/02/2023"));
    // 2023 is not divisible by 4, so button 29 goes as well.
    EXPECT_EQ(giorniNascosti(c), QString("29 30 31"));
    c.giorno(29); // hidden: nothing happens
    EXPECT_EQ(c.DataScelta(), QString("05/02/2023"));
    // Moving to a longer month shows 29 and 30 again.
    c.mese(4);
    EXPECT_EQ(giorniNascosti(c), QString("31"));
    // Divisibility by 4 only: February 2100 keeps its 29.
    c.mese(2);
    c.scriveAnno("2100");
    EXPECT_EQ(giorniNascosti(c), QString("30 31"));
    c.mese(11);
    EXPECT_EQ(giorniNascosti(c), QString("31"));
}

TEST(Calendario, UnGiornoCheIlMeseNonHaDiventaLUltimo) {
    // The day is cut at each step as the month gets shorter: 31, then 30 in April, 29 in February
    // 2024 and 28 in February 2025.
    Calendario c("31/01/2024", Oggi);
    c.mese(4);
    EXPECT_EQ(c.DataScelta(), QString("30/04/2024"));
    c.giorno(31); // hidden
    EXPECT_EQ(c.DataScelta(), QString("30/04/2024"));
    c.mese(2);
    EXPECT_EQ(c.DataScelta(), QString("29/02/2024"));
    c.annoSuccessivo();
    EXPECT_EQ(c.DataScelta(), QString("28/02/2025"));
}

TEST(Calendario, CasellaDellAnnoEFrecce) {
    Calendario c("10/06/2024", Oggi);
    // The box text and the date are kept apart: a partial year stays in the box while the date
    // keeps the last complete one.
    c.scriveAnno("20");
    EXPECT_EQ(c.testoAnno(), QString("20"));
    EXPECT_EQ(c.DataScelta(), QString("10/06/2024")); // not yet four digits
    // Text with a letter or a fifth digit is refused whole, not trimmed: the box keeps "20" and
    // does not become "205".
    c.scriveAnno("20x5");
    EXPECT_EQ(c.testoAnno(), QString("20")); // digits only
    c.scriveAnno("20255");
    EXPECT_EQ(c.testoAnno(), QString("20")); // four at most
    c.scriveAnno("2025");
    EXPECT_EQ(c.DataScelta(), QString("10/06/2025"));
    c.annoPrecedente();
    c.annoPrecedente();
    EXPECT_EQ(c.DataScelta(), QString("10/06/2023"));
    c.annoSuccessivo();
    EXPECT_EQ(c.testoAnno(), QString("2024"));
    // A filter on character codes: a digit is returned unchanged, a refused character becomes 0.
    // Code 8 passes although it is not a digit.
    EXPECT_EQ(soloCifre('7'), '7');
    EXPECT_EQ(soloCifre(8), 8);
    EXPECT_EQ(soloCifre('-'), 0);
}

TEST(Calendario, AnnoBloccatoDalChiamante) {
    // The archive's year, not the start date's: an empty purchase date opens
    // on today's day and month in the register's year.
    Calendario c("", Oggi, true, 2024);
    EXPECT_EQ(c.DataScelta(), QString("16/12/2024"));
    EXPECT_FALSE(c.annoModificabile());
    // With the year locked, the arrow and the box are both ignored without any message.
    c.annoSuccessivo();
    c.scriveAnno("2030");
    EXPECT_EQ(c.DataScelta(), QString("16/12/2024"));
    // Today is in another year: "Data Odierna" would leave the year.
    EXPECT_FALSE(c.dataOdiernaAbilitata());
    // Calling it while disabled does nothing, so the calendar does not close.
    c.dataOdierna();
    EXPECT_FALSE(c.chiuso());

    // No year is given, so the lock takes the start date's, 2026. Today is in that year and can be
    // chosen.
    Calendario stessoAnno("03/02/2026", Oggi, true);
    EXPECT_EQ(stessoAnno.testoAnno(), QString("2026"));
    EXPECT_TRUE(stessoAnno.dataOdiernaAbilitata());
    // Locked to a leap day's year that has none.
    EXPECT_EQ(Calendario("29/02/2024", Oggi, true, 2023).DataScelta(), QString("28/02/2023"));
}

TEST(Calendario, ChiusureEValoriRestituiti) {
    Calendario ok("01/01/2024", Oggi);
    ok.giorno(7);
    ok.ok();
    EXPECT_TRUE(ok.chiuso());
    EXPECT_EQ(ok.DataScelta(), QString("07/01/2024"));

    Calendario nulla("01/01/2024", Oggi);
    nulla.dataNulla();
    EXPECT_TRUE(nulla.chiuso());
    // "/" stands for an explicitly empty date, while cancelling gives an empty string and drops
    // the day already clicked.
    EXPECT_EQ(nulla.DataScelta(), QString("/"));

    Calendario annulla("01/01/2024", Oggi);
    annulla.giorno(9);
    annulla.annulla();
    EXPECT_TRUE(annulla.chiuso());
    EXPECT_EQ(annulla.DataScelta(), QString());

    Calendario odierna("01/01/2024", Oggi);
    odierna.dataOdierna(); // without "O.K."
    EXPECT_TRUE(odierna.chiuso());
    EXPECT_EQ(odierna.DataScelta(), QString("16/12/2026"));
}

TEST(Calendario, CalcolatoreDiGiorniConLeDateDelCalendario) {
    InterazioneScriptata interazione;
    Calendario c("10/06/2024", Oggi, true);
    c.apreCalcolaGiorni();
    EXPECT_TRUE(c.calcolatore().visibile);

    // The initial date is picked with the picker, in any year.
    c.chiedeDataCalcolo(1);
    // The index tells which date is being picked: 1 the initial, 2 the final, 0 none.
    EXPECT_EQ(c.IndiceCalcGiorni(), 1);
    EXPECT_FALSE(c.calcolatore().visibile);
    EXPECT_FALSE(c.calcolaGiorniVisibile());
    EXPECT_TRUE(c.annoModificabile());
    c.giorno(1);
    c.mese(1);
    c.scriveAnno("2005");
    c.ok();
    // ok() does not close the calendar while the index is set: it writes the date into the
    // calculator's box and shows the calculator again.
    EXPECT_FALSE(c.chiuso());
    EXPECT_TRUE(c.calcolatore().visibile);
    EXPECT_EQ(c.calcolatore().dataIniziale, QString("01/01/2005"));

    c.chiedeDataCalcolo(2);
    EXPECT_EQ(c.DataScelta(), QString("01/01/2005")); // an empty box: the picker's date
    c.scriveAnno("2006");
    c.ok();
    EXPECT_EQ(c.calcolatore().dataFinale, QString("01/01/2006"));
    // 2005 is not a leap year and only one of the two end dates is counted, so the difference is
    // 365.
    ASSERT_TRUE(c.calcola(CalcoloGiorni::NumeroGiorni));
    EXPECT_EQ(c.calcolatore().numeroGiorni, QString("365"));

    // "Annulla" while picking goes back to the calculator, box unchanged.
    c.chiedeDataCalcolo(2);
    c.giorno(20);
    c.annulla();
    EXPECT_FALSE(c.chiuso());
    EXPECT_TRUE(c.calcolatore().visibile);
    EXPECT_EQ(c.calcolatore().dataFinale, QString("01/01/2006"));

    c.scriveGiorni("30");
    c.chiedeDataCalcolo(1);
    // Day 31 is accepted because the picker is on January, where the initial date was.
    c.giorno(31);
    c.scriveAnno("2005");
    c.ok();
    ASSERT_TRUE(c.calcola(CalcoloGiorni::DataFinale));
    // From 31/01/2005, 28 days reach 28/02 and the remaining two 02/03.
    EXPECT_EQ(c.calcolatore().dataFinale, QString("02/03/2005"));

    c.scriveGiorni("");
    c.chiedeDataCalcolo(1);
    // In this state it does not close the calendar either. With no initial date and no number of
    // days, the calculation below fails and gives a message.
    c.dataNulla(); // empties the box
    EXPECT_FALSE(c.calcola(CalcoloGiorni::DataFinale));
    EXPECT_EQ(interazione.ultimoMessaggio(), QString("Impossibile eseguire l'operazione richiesta"));

    // Closed: the picker's own year comes back.
    c.chiudeCalcolaGiorni();
    EXPECT_EQ(c.IndiceCalcGiorni(), 0);
    EXPECT_TRUE(c.calcolaGiorniVisibile());
    EXPECT_FALSE(c.annoModificabile());
    EXPECT_EQ(c.testoAnno(), QString("2024"));
    // With the index back at 0, ok() closes the calendar as usual.
    c.ok();
    EXPECT_TRUE(c.chiuso());
    EXPECT_EQ(c.DataScelta().right(4), QString("2024"));
}
