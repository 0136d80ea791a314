/*
 * Drives real Qt text boxes with simulated keys, pastes, menus and drops, and checks what
 * AdattatoreCampo leaves in them under its amount, text, number and allowed-character rules. A
 * test shows a Casella, attaches a rule with collega, sends events, then compares the text and in
 * places the caret or selection. Pastes go through the application-wide clipboard, which the
 * helpers fill just before the event. The last test attaches no adapter: it checks how leggeCampo
 * and scriveCampo carry text and selection between a multi-line box and a Campo.
 */
#include "supporto/qt_gtest.h"
#include "supporto/valuta_di_prova.h"
#include "util/finestre/adattatorecampo.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
const QString ConSegno = QStringLiteral("-000.000.000");

// A box shown in a window of its own, with the focus.
template <typename T>
struct Casella {
    QWidget finestra;
    // The window is the parent and deletes the box, so there is no delete here. It must stay
    // declared before the box, whose initializer takes its address.
    T* casella = new T(&finestra);
    Casella() {
        finestra.show();
        // EXPECT and not ASSERT: the fatal form returns from the function, which gtest does not
        // allow in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&finestra));
        casella->setFocus();
    }
};

void incollaCon(QWidget* casella, const QString& testo, Qt::Key tasto,
                Qt::KeyboardModifiers modificatori) {
    QApplication::clipboard()->setText(testo);
    QTest::keyClick(casella, tasto, modificatori);
}

// Opens the context menu of the box (or of its viewport) and chooses
// "Incolla" in it.
void incollaDalMenu(QWidget* bersaglio, const QString& testo) {
    QApplication::clipboard()->setText(testo);
    bool scelto = false;
    // Queued before the event is sent, because scelto is read as soon as sendEvent returns: the
    // lambda has to run inside the menu's own event loop. It also captures locals by reference, so
    // it must not run after this function ends.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        // Paste is recognised by its object name or by the shortcut at the end of its text, so the
        // check does not depend on the language of the label.
        for (QAction* azione : menu->actions())
            if (azione->objectName() == QLatin1String("edit-paste") ||
                azione->text().endsWith(
                    QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText))) {
                scelto = true;
                azione->trigger();
            }
        // trigger() runs the action but leaves the popup open; closing it lets the menu's loop
        // end.
        menu->close();
    });
    QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(5, 5),
                             bersaglio->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(bersaglio, &evento);
    EXPECT_TRUE(scelto);
}
} // namespace

TEST(AdattatoreCampo, ImportoDigitatoComeLeRegole) {
    ValutaDiProva euro;
    Casella<QLineEdit> c;
    AdattatoreCampo::collega(c.casella, RegolaCampo::importo(ConSegno));
    QTest::keyClicks(c.casella, "1234");
    EXPECT_EQ(c.casella->text(), QString("1.234,"));
    // "1.234" takes five characters, so the caret at 5 is where a further integer digit would go.
    EXPECT_EQ(c.casella->cursorPosition(), 5); // before the comma
    // The point acts as the decimal comma, which is already there, so the 5 lands after it; the x
    // is refused.
    QTest::keyClicks(c.casella, ".5x");
    EXPECT_EQ(c.casella->text(), QString("1.234,5"));
    // Backspace just after a group point moves the caret only.
    c.casella->setCursorPosition(2);
    // Position 2 in "1.234,5" is right after the point. Deleting the point alone would change
    // nothing, as the grouping would put it back.
    QTest::keyClick(c.casella, Qt::Key_Backspace);
    EXPECT_EQ(c.casella->text(), QString("1.234,5"));
    EXPECT_EQ(c.casella->cursorPosition(), 1);
    // Typing over the whole text.
    c.casella->selectAll();
    QTest::keyClicks(c.casella, "7");
    EXPECT_EQ(c.casella->text(), QString("7,"));
    // A minus only at the start.
    c.casella->setCursorPosition(0);
    QTest::keyClicks(c.casella, "-");
    EXPECT_EQ(c.casella->text(), QString("-7,"));
    // Shortcuts are the box's own.
    QTest::keyClick(c.casella, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(c.casella->selectedText(), QString("-7,"));
}

TEST(AdattatoreCampo, IncollaConTastieraMenuETrascinamento) {
    ValutaDiProva euro;
    Casella<QLineEdit> c;
    AdattatoreCampo::collega(c.casella, RegolaCampo::importo(ConSegno));
    // The symbol is dropped, the point groups thousands and the third decimal is rounded: 1234,567
    // gives 1.234,57.
    incollaCon(c.casella, "€ 1.234,567", Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(c.casella->text(), QString("1.234,57"));
    c.casella->clear();
    // Here the roles are swapped: the last separator counts as the decimal one, so "1,234.5" is
    // 1234 and a half, filled up to two decimals.
    incollaCon(c.casella, "1,234.5", Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(c.casella->text(), QString("1.234,50"));
    c.casella->clear();
    incollaDalMenu(c.casella, "-12 euro");
    EXPECT_EQ(c.casella->text(), QString("-12,00"));

    c.casella->clear();
    // The events only keep a pointer to this object, so it has to outlive both the enter and the
    // drop.
    QMimeData dati;
    dati.setText("totale 99,5");
    QDragEnterEvent entra(QPoint(2, 2), Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(c.casella, &entra);
    QDropEvent lascia(QPointF(2, 2), Qt::CopyAction, &dati, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(c.casella, &lascia);
    EXPECT_EQ(c.casella->text(), QString("99,50"));
}

TEST(AdattatoreCampo, TestoPulitoCarattereDopoCarattereEDopoIncolla) {
    Casella<QPlainTextEdit> c;
    AdattatoreCampo::collega(c.casella, RegolaCampo::testo());
    // A typed apostrophe stays as it is; only the paste further down turns e' into è.
    QTest::keyClicks(c.casella, "perche'");
    QTest::keyClicks(c.casella, QString::fromUtf8("¶"));
    QTest::keyClick(c.casella, Qt::Key_Return);
    QTest::keyClicks(c.casella, "a\\b");
    // The pilcrow is dropped, Return reads back as "\r\n" and the backslash has become a slash.
    EXPECT_EQ(testoCasella(c.casella), QString("perche'\r\na/b"));
    // Pasted, the whole text is cleaned and the caret stays where it was.
    c.casella->clear();
    incollaCon(c.casella, QString("perche'\tsi\x01") + "\nriga", Qt::Key_Insert,
               Qt::ShiftModifier);
    EXPECT_EQ(testoCasella(c.casella), QString::fromUtf8("perchèsi\r\nriga"));
    const Campo dopo = leggeCampo(c.casella);
    // The cleaned text is 6 + 2 + 2 + 4 = 14 characters long, with the line break counted as two,
    // so the caret is at its end.
    EXPECT_EQ(dopo.cursore(), 14); // where it was, within the shorter text
    c.casella->clear();
    // The menu event goes to the viewport, the child that receives mouse input in a scroll area.
    // Only the control character goes: the spaces on both sides of it stay, hence two in the
    // result.
    incollaDalMenu(c.casella->viewport(), "e' \x02 fatto");
    EXPECT_EQ(testoCasella(c.casella), QString::fromUtf8("è  fatto"));
}

TEST(AdattatoreCampo, NumeriCaratteriAmmessiESolaLettura) {
    Casella<QLineEdit> numero;
    AdattatoreCampo* adattatore =
        AdattatoreCampo::collega(numero.casella, RegolaCampo::numero("00000"));
    // The letter is refused and the five zeros of the format cap the length, so 6, 7 and 8 do not
    // get in.
    QTest::keyClicks(numero.casella, "12a345678");
    EXPECT_EQ(numero.casella->text(), QString("12345"));
    // Text set by code is not padded until formattaFinale is called, which fills "12" up to the
    // five digits of the format.
    numero.casella->setText("12");
    adattatore->formattaFinale();
    EXPECT_EQ(numero.casella->text(), QString("00012"));
    EXPECT_EQ(AdattatoreCampo::di(numero.casella), adattatore);

    Casella<QLineEdit> aliquota;
    aliquota.casella->setMaxLength(5);
    AdattatoreCampo::collega(aliquota.casella, RegolaCampo::soloCaratteri("0123456789."));
    QTest::keyClicks(aliquota.casella, "2,5");
    EXPECT_EQ(aliquota.casella->text(), QString("25"));
    // The box's own maximum length still holds under the adapter: "25" plus ".50" makes five
    // characters and the last two zeros are lost.
    QTest::keyClicks(aliquota.casella, ".5000");
    EXPECT_EQ(aliquota.casella->text(), QString("25.50"));
    // Backspace works although it is not among the allowed characters.
    QTest::keyClick(aliquota.casella, Qt::Key_Backspace);
    EXPECT_EQ(aliquota.casella->text(), QString("25.5"));

    Casella<QLineEdit> bloccata;
    bloccata.casella->setText("fisso");
    bloccata.casella->setReadOnly(true);
    // The rule admits x on purpose, so only the read-only state can be what keeps "fisso"
    // unchanged.
    AdattatoreCampo::collega(bloccata.casella, RegolaCampo::soloCaratteri("x"));
    QTest::keyClicks(bloccata.casella, "xx");
    EXPECT_EQ(bloccata.casella->text(), QString("fisso"));
}

TEST(AdattatoreCampo, CampoDiUnaCasellaSuPiuRighe) {
    Casella<QPlainTextEdit> c;
    c.casella->setPlainText("ab\ncd");
    QTextCursor cursore = c.casella->textCursor();
    cursore.setPosition(4); // before "d"
    c.casella->setTextCursor(cursore);
    Campo campo = leggeCampo(c.casella);
    EXPECT_EQ(campo.testo, QString("ab\r\ncd"));
    // The document counts a line break as one position, a Campo as two ("\r\n"): 4 in the box
    // becomes 5 here.
    EXPECT_EQ(campo.cursore(), 5);
    campo.inizioSelezione = 1;
    campo.lunghezzaSelezione = 4; // "b\r\nc"
    scriveCampo(c.casella, campo);
    // Qt returns a paragraph break inside a selection as U+2029. The four Campo characters cover
    // three positions in the document.
    EXPECT_EQ(c.casella->textCursor().selectedText(), QString("b") + QChar(0x2029) + "c");
}
