/*
 * Tests the input dialog, which shows one box according to the mode in a RichiestaInput and checks
 * what is typed there. A test prepares the request, types into the box and closes the dialog, then
 * reads the outcome from the request, where an empty prompt means cancelled. Messages raised on
 * the way are collected by an InterazioneScriptata. The last test goes through InterazioneQt,
 * whose avviaInput blocks, so the user's actions are queued before the call.
 */
#include "platform/finestre/interazione_qt.h"
#include "supporto/finestre/comandi_finestre.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/valuta_di_prova.h"
#include "util/finestre/casellacampo.h"
#include "util/finestre/dialogoinput.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// An empty titolo leaves the choice to the request, which puts in a title for the mode, such as
// "Input Nome File" for mode 2.
RichiestaInput prepara(int modo, const QString& iniziale, const QString& prompt,
                       const QString& formato, const QString& titolo = {}) {
    RichiestaInput r;
    r.AvviaInput(DatiInput{modo, iniziale, prompt, titolo, formato});
    return r;
}

// Runs azione on the modal dialog once it is shown.
void conDialogoModale(std::function<void(QWidget&)> azione) {
    // Serves one dialog only and must be set up before the blocking call, so every avviaInput
    // needs its own. The action has to close the dialog, or the call does not return.
    QTimer::singleShot(0, [azione] {
        QWidget* attivo = QApplication::activeModalWidget();
        ASSERT_NE(attivo, nullptr);
        azione(*attivo);
    });
}

} // namespace

TEST(DialogoInput_, NumeroDigitatoConfermatoConInvio) {
    // Not handed to the dialog, yet it receives its messages, so it has to exist before the first
    // refused value.
    InterazioneScriptata interazione;
    // The initial text packs three values: 12 to start with, 100 as the maximum and 5 as the
    // minimum. Only the first reaches the box; the limits are added to the prompt.
    RichiestaInput r = prepara(0, "12/100/5", "DIGITARE IL NUMERO\r\n", "00000", "Edita Numero");
    DialogoInput dialogo(r);
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
    EXPECT_EQ(dialogo.windowTitle(), QString("Edita Numero"));
    auto* casella = trova<CasellaCampo>(dialogo, "txtInput_0");
    EXPECT_TRUE(casella->isVisible());
    EXPECT_FALSE(trova<CasellaCampo>(dialogo, "txtInput_1")->isVisible());
    EXPECT_EQ(casella->accessibleName(), QString("Numero"));
    EXPECT_EQ(casella->text(), QString("12"));
    // The whole text starts out selected, so the first key typed replaces the 12.
    EXPECT_EQ(casella->selectedText(), QString("12"));
    EXPECT_TRUE(casella->hasFocus());
    EXPECT_EQ(trova<QLabel>(dialogo, "lbPrompt")->text(),
              QString("DIGITARE IL NUMERO\n\n\nValori consentiti:\n"
                      "Non maggiore di 100, Non minore di 5"));

    QTest::keyClicks(casella, "1x5a0"); // letters are refused
    EXPECT_EQ(casella->text(), QString("150"));
    // 150 is above 100: the dialog stays open, gives the message and selects the text again, so
    // that the next digits overwrite it.
    QTest::keyClick(casella, Qt::Key_Return);
    EXPECT_TRUE(dialogo.isVisible());
    EXPECT_EQ(interazione.ultimoMessaggio(),
              QString("Il valore digitato non è valido perchè maggiore di quello consentito."));
    EXPECT_EQ(casella->selectedText(), QString("150"));
    QTest::keyClicks(casella, "12");
    QTest::keyClick(casella, Qt::Key_Return);
    EXPECT_FALSE(dialogo.isVisible());
    // Padding to the five digits of the format happens on confirming, not while typing.
    EXPECT_EQ(casella->text(), QString("00012"));
    DatiInput dati;
    r.risultato(dati);
    // The entered value comes back in formato, the same field that carried the format in.
    EXPECT_EQ(dati.formato, QString("00012"));
}

TEST(DialogoInput_, ImportoDigitatoTornaConIPuntiDelleMigliaia) {
    ValutaDiProva euro;
    InterazioneScriptata interazione;
    RichiestaInput r = prepara(1, "", "IMPORTO\r\n", "000.000.000", "Edita Importo");
    DialogoInput dialogo(r);
    dialogo.show();
    auto* casella = trova<CasellaCampo>(dialogo, "txtInput_1");
    // alignment() also holds the vertical flags, so the horizontal part is masked out before
    // comparing.
    EXPECT_EQ(casella->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    // The typed point becomes the decimal comma, while the point in the result is the thousands
    // separator.
    QTest::keyClicks(casella, "1234.50");
    EXPECT_EQ(casella->text(), QString("1.234,50"));
    clicca(dialogo, "cmdOK");
    DatiInput dati;
    r.risultato(dati);
    EXPECT_EQ(dati.formato, QString("1.234,50"));
}

TEST(DialogoInput_, NomeFileIncollatoERipulito) {
    InterazioneScriptata interazione;
    // In C++ the format reads as two spaces, a backslash and 40; the number after the backslash
    // becomes the maximum length of the box.
    RichiestaInput r = prepara(2, "", "Digitare il nome", "  \\40");
    DialogoInput dialogo(r);
    dialogo.show();
    EXPECT_EQ(dialogo.windowTitle(), QString("Input Nome File"));
    auto* casella = trova<CasellaCampo>(dialogo, "txtInput_2");
    EXPECT_EQ(casella->maxLength(), 40);
    // Comma and space are refused one key at a time, without waiting for a paste.
    QTest::keyClicks(casella, "Verdi, Mario");
    EXPECT_EQ(casella->text(), QString("VerdiMario"));
    // A paste with Ctrl+V is cleaned when the keys are released.
    QApplication::clipboard()->setText("  Bianchi  e' /Co");
    casella->selectAll();
    QTest::keyClick(casella, Qt::Key_V, Qt::ControlModifier);
    // Spaces and the slash are removed and e' is joined into è, which typing alone would not do in
    // the free-text mode below.
    EXPECT_EQ(casella->text(), QString("BianchièCo"));
    // Cleaned on the key press too: Ctrl let go before V.
    QApplication::clipboard()->setText(" Verdi/Mario");
    casella->selectAll();
    // Press and release are sent apart because keyClick would keep Ctrl down for both.
    QTest::keyPress(casella, Qt::Key_V, Qt::ControlModifier);
    QTest::keyRelease(casella, Qt::Key_V, Qt::NoModifier);
    EXPECT_EQ(casella->text(), QString("VerdiMario"));
    // Shift+Insert pastes the same way.
    QApplication::clipboard()->setText("a.b");
    casella->selectAll();
    QTest::keyClick(casella, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(casella->text(), QString("ab"));
    QTest::keyClick(casella, Qt::Key_Escape);
    EXPECT_FALSE(dialogo.isVisible());
    // After Escape the emptied prompt is the sign of cancelling.
    EXPECT_TRUE(r.prompt().isEmpty());
}

TEST(DialogoInput_, LInterazioneMostraIlDialogoEAnnullaConIlPulsante) {
    InterazioneQt qt;
    InterazioneScriptata scriptata; // records the messages of the dialog
    conDialogoModale([](QWidget& d) {
        auto* casella = trova<CasellaCampo>(d, "txtInput_3");
        QTest::keyClicks(casella, "testo");
        clicca(d, "cmdAnnulla");
    });
    DatiInput dati{3, "", "Cerca", "", ""};
    qt.avviaInput(dati);
    // Cancelling clears prompt and formato in the caller's structure, even though "Cerca" was
    // passed in and "testo" had been typed.
    EXPECT_TRUE(dati.prompt.isEmpty());
    EXPECT_TRUE(dati.formato.isEmpty());

    conDialogoModale([](QWidget& d) {
        QTest::keyClicks(trova<CasellaCampo>(d, "txtInput_3"), "file e'.txt");
        clicca(d, "cmdOK");
    });
    DatiInput conferma{3, "", "Cerca", "", ""};
    qt.avviaInput(conferma);
    // The prompt survives a confirmation, so a caller can tell a cancelled request from one
    // confirmed with an empty box.
    EXPECT_EQ(conferma.prompt, QString("Cerca"));
    // The empty title passed in comes back filled with the one for mode 3.
    EXPECT_EQ(conferma.titolo, QString("Input"));
    EXPECT_EQ(conferma.formato, QString("file e'.txt")); // typed, not pasted: kept
}
