/*
 * Tests the date picker dialog by clicking widgets found by object name and reading labels and
 * boxes back. The dialog works on a Calendario passed to it, so the final choice is read from
 * DataScelta after it closes. One test follows the days calculator, which takes turns on screen
 * with the picker while a date is being chosen. The last goes through InterazioneQt, whose
 * scegliData blocks, so the answer is queued on a timer beforehand.
 */
#include "platform/finestre/interazione_qt.h"
#include "supporto/finestre/comandi_finestre.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/sistema_di_prova.h"
#include "util/finestre/casellacampo.h"
#include "util/finestre/dialogocalendario.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// A fixed today keeps the expected dates independent of the clock; its year differs from the 2024
// dates used below, which matters for the locked year.
const QDate Oggi(2026, 12, 16);

QString testo(const QWidget& w, const QString& nome) {
    return trova<QLabel>(w, nome)->text();
}

bool visibile(const QWidget& w, const QString& nome) {
    // isVisible is also false while a parent is hidden, so the dialog has to be shown before this
    // says anything about a single button.
    return trova<QWidget>(w, nome)->isVisible();
}

// Answers the next modal picker with azione.
QString scegliCon(InterazioneQt& qt, const QString& data, bool bloccato, int anno,
                  std::function<void(QWidget&)> azione) {
    // Queued before scegliData blocks, so that it fires in the dialog's event loop. The lambda
    // holds its own copy of azione.
    QTimer::singleShot(0, [azione] {
        QWidget* attivo = QApplication::activeModalWidget();
        ASSERT_NE(attivo, nullptr);
        // The action has to close the dialog, or scegliData below does not return.
        azione(*attivo);
    });
    return qt.scegliData(data, bloccato, anno, true);
}

} // namespace

TEST(DialogoCalendario_, GiorniMesiEAnnoComponeLaData) {
    Calendario calendario("15/01/2024", Oggi);
    DialogoCalendario dialogo(calendario);
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
    EXPECT_EQ(dialogo.windowTitle(), QString("Gestione DATE"));
    EXPECT_EQ(testo(dialogo, "lbData"), QString("15/01/2024"));
    EXPECT_FALSE(testo(dialogo, "lbDataEstesa").isEmpty());
    EXPECT_TRUE(trova<QPushButton>(dialogo, "cmdGiorno_15")->isChecked());
    EXPECT_EQ(trova<QLineEdit>(dialogo, "txtAnno")->text(), QString("2024"));

    clicca(dialogo, "cmdGiorno_31");
    // February 2024 has no 31st, so the chosen day is cut to 29 and the buttons past it disappear.
    clicca(dialogo, "cmdMese_2");
    EXPECT_EQ(testo(dialogo, "lbData"), QString("29/02/2024"));
    EXPECT_TRUE(visibile(dialogo, "cmdGiorno_29"));
    EXPECT_FALSE(visibile(dialogo, "cmdGiorno_30"));
    EXPECT_FALSE(visibile(dialogo, "cmdGiorno_31"));
    EXPECT_TRUE(trova<QPushButton>(dialogo, "cmdMese_2")->isChecked());
    EXPECT_FALSE(trova<QPushButton>(dialogo, "cmdMese_1")->isChecked());

    clicca(dialogo, "cmdAnnoPiu");
    // One year on, February ends at 28, so the day is cut again.
    EXPECT_EQ(testo(dialogo, "lbData"), QString("28/02/2025"));
    EXPECT_FALSE(visibile(dialogo, "cmdGiorno_29"));

    // The year box takes digits only; four of them set the year.
    auto* anno = trova<CasellaCampo>(dialogo, "txtAnno");
    // Selected first, so that the typed digits replace the old year and do not add to its four
    // digits.
    anno->selectAll();
    QTest::keyClicks(anno, "2x1a00");
    EXPECT_EQ(anno->text(), QString("2100"));
    // The day stays 28: the 29 given up in 2025 does not come back when its button does.
    EXPECT_EQ(testo(dialogo, "lbData"), QString("28/02/2100"));
    EXPECT_TRUE(visibile(dialogo, "cmdGiorno_29")); // divisible by 4

    clicca(dialogo, "cmdGiorno_3");
    clicca(dialogo, "cmdOK");
    EXPECT_FALSE(dialogo.isVisible());
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    EXPECT_EQ(calendario.DataScelta(), QString("03/02/2100"));
}

TEST(DialogoCalendario_, AnnoBloccatoESenzaDataNulla) {
    // With no start date the day and month come from today and the year from the last argument:
    // 16/12 in 2024.
    Calendario calendario("", Oggi, true, 2024);
    // The false takes away the button for an empty date, checked below.
    DialogoCalendario dialogo(calendario, false);
    dialogo.show();
    EXPECT_EQ(testo(dialogo, "lbData"), QString("16/12/2024"));
    EXPECT_FALSE(trova<QWidget>(dialogo, "txtAnno")->isEnabled());
    EXPECT_FALSE(trova<QWidget>(dialogo, "cmdAnnoMeno")->isEnabled());
    EXPECT_FALSE(trova<QWidget>(dialogo, "cmdAnnoPiu")->isEnabled());
    // Today falls in 2026, outside the locked year 2024.
    EXPECT_FALSE(trova<QWidget>(dialogo, "cmdDataOdierna")->isEnabled());
    EXPECT_FALSE(visibile(dialogo, "cmdDataNulla"));
    QTest::keyClick(&dialogo, Qt::Key_Escape);
    EXPECT_FALSE(dialogo.isVisible());
    // Escape counts as cancelling: the choice is an empty string, not the date on show.
    EXPECT_EQ(calendario.DataScelta(), QString());
}

TEST(DialogoCalendario_, CalcolaGiorniConIlCalendario) {
    InterazioneScriptata interazione;
    // Locked without a year of its own, the calendar keeps the start date's, 2024.
    Calendario calendario("10/06/2024", Oggi, true);
    DialogoCalendario dialogo(calendario);
    dialogo.show();
    clicca(dialogo, "cmdCalcolaGiorni");
    DialogoCalcolaGiorni* calcolatore = dialogo.calcolaGiorni();
    ASSERT_NE(calcolatore, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(calcolatore));
    EXPECT_EQ(calcolatore->windowTitle(), QString("Calcola Giorni"));
    EXPECT_EQ(trova<QPushButton>(*calcolatore, "cmdCalcola_2")->text(),
              QString("Calcola Data &Finale --->"));

    // A click on the initial date hides the calculator; the picker picks it.
    QTest::mouseClick(trova<QWidget>(*calcolatore, "txtDataIniziale"), Qt::LeftButton);
    EXPECT_FALSE(calcolatore->isVisible());
    EXPECT_FALSE(visibile(dialogo, "cmdCalcolaGiorni"));
    EXPECT_TRUE(trova<QWidget>(dialogo, "txtAnno")->isEnabled()); // any year here
    // The month goes first: June hides button 31, so the day can only be clicked once January is
    // showing.
    clicca(dialogo, "cmdMese_1");
    clicca(dialogo, "cmdGiorno_31");
    auto* anno = trova<CasellaCampo>(dialogo, "txtAnno");
    anno->selectAll();
    QTest::keyClicks(anno, "2005");
    clicca(dialogo, "cmdOK");
    // While a date is being picked for the calculator, "cmdOK" hands it over and brings the
    // calculator back; the picker itself stays open.
    EXPECT_TRUE(dialogo.isVisible());
    ASSERT_TRUE(calcolatore->isVisible());
    EXPECT_EQ(trova<QLineEdit>(*calcolatore, "txtDataIniziale")->text(), QString("31/01/2005"));

    // The minus is refused, so the box ends up with 30.
    QTest::keyClicks(trova<QLineEdit>(*calcolatore, "txtNumeroGiorni"), "3-0");
    EXPECT_EQ(trova<QLineEdit>(*calcolatore, "txtNumeroGiorni")->text(), QString("30"));
    clicca(*calcolatore, "cmdCalcola_2");
    // 31/01/2005 plus 30 days: 28 of them reach 28/02, the other two 02/03.
    EXPECT_EQ(trova<QLineEdit>(*calcolatore, "txtDataFinale")->text(), QString("02/03/2005"));
    // The reverse calculation, from the two dates back to the number of days, has to give the same
    // 30.
    clicca(*calcolatore, "cmdCalcola_1");
    EXPECT_EQ(trova<QLineEdit>(*calcolatore, "txtNumeroGiorni")->text(), QString("30"));
    EXPECT_TRUE(interazione.messaggi().isEmpty());

    // The caption picks the final date too; "Annulla" goes back unchanged.
    QTest::mouseClick(trova<QWidget>(*calcolatore, "lbDataFinale"), Qt::LeftButton);
    EXPECT_FALSE(calcolatore->isVisible());
    clicca(dialogo, "cmdAnnulla");
    EXPECT_TRUE(dialogo.isVisible());
    EXPECT_TRUE(calcolatore->isVisible());
    EXPECT_EQ(trova<QLineEdit>(*calcolatore, "txtDataFinale")->text(), QString("02/03/2005"));

    // Escape here closes only the calculator. The picker then gets back its button, the locked
    // year box and the year 2024, although 2005 was used in between.
    QTest::keyClick(calcolatore, Qt::Key_Escape);
    EXPECT_FALSE(calcolatore->isVisible());
    EXPECT_TRUE(visibile(dialogo, "cmdCalcolaGiorni"));
    EXPECT_FALSE(trova<QWidget>(dialogo, "txtAnno")->isEnabled());
    EXPECT_EQ(testo(dialogo, "lbData").right(4), QString("2024"));
}

TEST(DialogoCalendario_, LInterazioneRestituisceIlTestoDellaScelta) {
    // Supplies today's date to InterazioneQt, which receives none from the caller;
    // "cmdDataOdierna" below relies on it.
    SistemaDiProva sistemaProva(Oggi);
    InterazioneQt qt;
    // An empty date comes back as "/", so the caller can tell it from cancelling, which returns an
    // empty string.
    EXPECT_EQ(scegliCon(qt, "01/03/2024", false, 0, [](QWidget& d) { clicca(d, "cmdDataNulla"); }),
              QString("/"));
    // The year is left unlocked here, since today is not in 2024 and a locked picker would disable
    // the button.
    EXPECT_EQ(scegliCon(qt, "01/03/2024", false, 0,
                        [](QWidget& d) { clicca(d, "cmdDataOdierna"); }),
              QString("16/12/2026"));
    EXPECT_EQ(scegliCon(qt, "01/03/2024", true, 0,
                        [](QWidget& d) { QTest::keyClick(&d, Qt::Key_Escape); }),
              QString());
    EXPECT_EQ(scegliCon(qt, "01/03/2024", true, 0,
                        [](QWidget& d) {
                            clicca(d, "cmdGiorno_9");
                            // Return confirms like "cmdOK"; the day changes to 9 while month and
                            // locked year stay.
                            QTest::keyClick(&d, Qt::Key_Return);
                        }),
              QString("09/03/2024"));
}
