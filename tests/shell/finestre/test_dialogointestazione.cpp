/*
 * Drives the letterhead panel of the main window and the editor that a click or Enter on one of
 * its lines opens. A test opens the window with apre, acts inside the editor through nellEditor,
 * then compares three places that must agree: the panel, the editor and the user's defaults file
 * read afresh. The editor's changes reach the file when its closing button saves them, while the
 * panel's own boxes save at once. Controls are found by object name, and several names exist in
 * both panel and editor, so the widget to search in matters.
 */
#include "shell/finestre/mdifatture.h"
#include "shell/finestre/pannellointestazione.h"
#include "shell/predefiniti.h"
#include "supporto/figure_di_prova.h"
#include "supporto/finestre/comandi_finestre.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/sistema_di_prova.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The main window on a fresh machine (the user Id_Utente), its letterhead
// panel and the letterhead editor it opens, driven as the user drives them.
class PannelloEEditorIntestazione : public ::testing::Test {
protected:
    // Declared before the window, so it is destroyed after it: the window can still use its
    // folders and answers while it closes.
    SistemaDiProva sistemaProva;
    InterazioneScriptata interazione;
    std::unique_ptr<MdiFatture> finestra;

    QString cartellaUtente() const { return sistemaProva.cartellaProgramma() + "/Id_Utente/"; }

    // Called by each test rather than by the fixture's set-up, so a test can first put files in
    // the user's folder.
    MdiFatture& apre() {
        finestra = std::make_unique<MdiFatture>();
        finestra->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(finestra.get()));
        // The screen check's note at the first activation.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !interazione.eventi().empty(); }, 2000));
        // The note must have arrived before it is cleared; otherwise it would turn up later among
        // the messages a test expects to be its own.
        interazione.azzera();
        return *finestra;
    }
    QWidget& pannello() const { return *trova(*finestra, "frmIntestazione"); }
    QLabel* rigaPannello(int k) const {
        return trova<QLabel>(pannello(), QStringLiteral("txtUtente_%1").arg(k));
    }
    // What the user's defaults file holds now.
    Intestazione predefinitiSuDisco() const {
        Intestazione i;
        // Needed by the call, which reads both kinds of defaults; only the letterhead is returned.
        DatiDichiarazioni d;
        LeggeDefault(cartellaUtente() + "Default", i, d);
        return i;
    }
    // A click on the panel's line; the action runs in the editor it opens
    // and must close it. True when the editor was shown and closed.
    bool nellEditor(int riga, const std::function<void(QWidget&)>& azione) {
        bool aperto = false;
        // Set up before the click, because the click opens the editor and the action has to run
        // while it is open.
        quandoAppareDialogo([&](QWidget& dialogo) {
            // A different dialog leaves this false, so the caller can tell that the wrong window
            // came up.
            aperto = dialogo.objectName() == QString("frmGeneralità");
            dialogo.activateWindow(); // the keys go to it
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialogo));
            azione(dialogo);
            // An editor left open would hold up the rest of the test: the failure is recorded and
            // the editor hidden so that the run can go on.
            if (dialogo.isVisible()) {
                ADD_FAILURE() << "l'editor è rimasto aperto";
                dialogo.hide();
            }
        });
        QTest::mouseClick(rigaPannello(riga), Qt::LeftButton);
        return aperto;
    }
};

// The panel's labels have the same names as these boxes; searching from the dialog picks the
// editable ones.
QLineEdit* casella(QWidget& dialogo, int k) {
    return trova<QLineEdit>(dialogo, QStringLiteral("txtUtente_%1").arg(k));
}

// Selects the whole text of a line box and types the new one.
void scriveRiga(QWidget& dialogo, int k, const QString& testo) {
    QLineEdit* c = casella(dialogo, k);
    c->setFocus();
    // The keys typed next replace the selection; without it they would be added to the old text.
    c->selectAll();
    QTest::keyClicks(c, testo);
}

// Yellow marks the line being edited. It is read from the style sheet, and anything else counts as
// white.
QString sfondo(const QLineEdit* c) {
    return c->styleSheet().contains("#ffff00", Qt::CaseInsensitive) ? "giallo" : "bianco";
}

} // namespace

TEST_F(PannelloEEditorIntestazione, IlPannelloMostraLeRigheConIlLoroRuolo) {
    apre();
    // The accessible name tells a screen reader the role of a line, which its text alone does not.
    for (int k = 0; k < RIGHE_INTESTAZIONE; ++k)
        EXPECT_EQ(rigaPannello(k)->accessibleName(), ETICHETTE_RIGHE_INTESTAZIONE[size_t(k)]);
    // Enter on a line opens the editor, as a click does.
    bool aperto = false;
    // The handler must be in place before the key is pressed, as nellEditor does for the click.
    quandoAppareDialogo([&](QWidget& dialogo) {
        aperto = true;
        for (int k = 0; k < RIGHE_INTESTAZIONE; ++k)
            EXPECT_EQ(casella(dialogo, k)->accessibleName(),
                      ETICHETTE_RIGHE_INTESTAZIONE[size_t(k)]);
        clicca(dialogo, "cmdOK_0"); // "Chiude": nothing changed
    });
    rigaPannello(2)->setFocus();
    QTest::keyClick(rigaPannello(2), Qt::Key_Return);
    EXPECT_TRUE(aperto);
    EXPECT_TRUE(interazione.messaggi().isEmpty());
}

// Follows one line from the editor to the panel and the file: text, size, weight and alignment are
// changed and then saved by the closing button.
TEST_F(PannelloEEditorIntestazione, LeRigheScritteNellEditorDiventanoIPredefiniti) {
    apre();
    const bool aperto = nellEditor(1, [&](QWidget& dialogo) {
        // The button's caption tells whether there is something to save: "Chiude" now, "Salva e
        // Chiude" after the first change.
        EXPECT_EQ(trova<QAbstractButton>(dialogo, "cmdOK_0")->text(), QString("Chiude"));
        EXPECT_FALSE(trova(dialogo, "cmdDefault_0")->isVisible()); // no document open
        EXPECT_EQ(sfondo(casella(dialogo, 0)), QString("giallo"));
        // A TAB pasted into a line goes.
        QApplication::clipboard()->setText("STUDIO\tBIANCHI");
        // Pasting is tried because a TAB typed as a key would move the focus instead of reaching
        // the text.
        casella(dialogo, 0)->setFocus();
        casella(dialogo, 0)->selectAll();
        QTest::keyClick(casella(dialogo, 0), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(casella(dialogo, 0)->text(), QString("STUDIOBIANCHI"));
        EXPECT_EQ(trova<QAbstractButton>(dialogo, "cmdOK_0")->text(), QString("Salva e Chiude"));
        // Up from the first line goes round to the last.
        QTest::keyClick(casella(dialogo, 0), Qt::Key_Up);
        EXPECT_EQ(dialogo.focusWidget(), casella(dialogo, 6));
        // The focus event may come later under load.
        EXPECT_TRUE(QTest::qWaitFor([&] { return sfondo(casella(dialogo, 6)) == "giallo"; }, 2000));
        EXPECT_EQ(sfondo(casella(dialogo, 0)), QString("bianco"));
        QTest::keyClick(casella(dialogo, 6), Qt::Key_Down);
        EXPECT_EQ(dialogo.focusWidget(), casella(dialogo, 0));
        // The style of line 0: size 12, not bold, aligned left (all lines).
        clicca(dialogo, "optDimensione_5");
        // A click inverts the box, so the line starts bold and ends up not bold.
        clicca(dialogo, "chGrassetto");
        clicca(dialogo, "alOption_0");
        EXPECT_FALSE(trova<QCheckBox>(dialogo, "chGrassetto")->isChecked());
        EXPECT_EQ(casella(dialogo, 0)->font().pointSizeF(), 12.0);
        EXPECT_TRUE(casella(dialogo, 4)->alignment() & Qt::AlignLeft);
        clicca(dialogo, "cmdOK_0");
    });
    EXPECT_TRUE(aperto);
    EXPECT_TRUE(interazione.messaggi().isEmpty());
    EXPECT_EQ(rigaPannello(0)->text(), QString("STUDIOBIANCHI"));
    EXPECT_TRUE(rigaPannello(0)->alignment() & Qt::AlignLeft);
    const Intestazione disco = predefinitiSuDisco();
    EXPECT_EQ(disco.righe[0].testo, QString("STUDIOBIANCHI"));
    EXPECT_EQ(disco.righe[0].dimensione, 12.0f);
    EXPECT_FALSE(disco.righe[0].grassetto);
    // Unlike size and weight, alignment is stored on each line, so every one must have been
    // changed.
    for (const RigaIntestazione& r : disco.righe) EXPECT_EQ(r.allineamento, AllineaSinistra);
}

// Cancelling restores the saved letterhead inside the editor and leaves it open. Text and mode are
// both changed, to see that both come back.
TEST_F(PannelloEEditorIntestazione, AnnullaRiprendeIPredefinitiDellaFinestraPrincipale) {
    apre();
    const QString prima = rigaPannello(1)->text();
    nellEditor(1, [&](QWidget& dialogo) {
        scriveRiga(dialogo, 1, "Ing. Sbagliato");
        // With no letterhead the line boxes are hidden and a caption takes their place.
        clicca(dialogo, "Option1_3"); // "Nessuna intestazione"
        EXPECT_FALSE(casella(dialogo, 1)->isVisible());
        EXPECT_EQ(trova<QLabel>(dialogo, "txtCartaIntestata")->text(),
                  QString("NESSUNA INTESTAZIONE"));
        interazione.risponde(Risposta::No);
        clicca(dialogo, "cmdOK_1"); // "Annulla", then No: nothing changes
        // After the No the unsaved choice must still be there, ready for the second attempt.
        EXPECT_TRUE(trova<QRadioButton>(dialogo, "Option1_3")->isChecked());
        interazione.risponde(Risposta::Si);
        clicca(dialogo, "cmdOK_1");
        EXPECT_TRUE(trova<QRadioButton>(dialogo, "Option1_0")->isChecked());
        EXPECT_EQ(casella(dialogo, 1)->text(), prima);
        // The caption is back to "Chiude": after the cancel nothing is left to save.
        EXPECT_EQ(trova<QAbstractButton>(dialogo, "cmdOK_0")->text(), QString("Chiude"));
        clicca(dialogo, "cmdOK_0");
    });
    // One question for each click on "Annulla". Closing afterwards adds none, since there are no
    // changes left.
    EXPECT_EQ(interazione.messaggi(),
              (QStringList{"Sicuro di volere annullare le modifiche apportate alle intestazioni "
                           "non ancora salvate ??",
                           "Sicuro di volere annullare le modifiche apportate alle intestazioni "
                           "non ancora salvate ??"}));
    EXPECT_EQ(rigaPannello(1)->text(), prima);
    EXPECT_EQ(predefinitiSuDisco().modo(), ModoTestuale);
}

// The panel has no save button: after each click the defaults file must already hold the new
// value.
TEST_F(PannelloEEditorIntestazione, RiquadroEAllineamentoDelPannelloSalvanoSubito) {
    apre();
    clicca(pannello(), "alOption_1"); // "a Destra"
    Intestazione disco = predefinitiSuDisco();
    for (const RigaIntestazione& r : disco.righe) EXPECT_EQ(r.allineamento, AllineaDestra);
    EXPECT_TRUE(rigaPannello(3)->alignment() & Qt::AlignRight);
    // The starting value is read rather than assumed, so the test holds whichever way the defaults
    // have it.
    const bool riquadrata = disco.riquadrata();
    clicca(pannello(), "chRiquadro");
    EXPECT_EQ(predefinitiSuDisco().riquadrata(), !riquadrata);
    // The editor shows the same.
    nellEditor(0, [&](QWidget& dialogo) {
        EXPECT_TRUE(trova<QRadioButton>(dialogo, "alOption_1")->isChecked());
        EXPECT_EQ(trova<QCheckBox>(dialogo, "chRiquadro")->isChecked(), !riquadrata);
        clicca(dialogo, "cmdOK_0");
    });
    EXPECT_TRUE(interazione.messaggi().isEmpty());
}

TEST_F(PannelloEEditorIntestazione, IlLogoSceltoVaNelPannelloENeiPredefiniti) {
    // On a fresh machine the user's folder may not exist yet, and the two files must be there
    // before the window opens.
    QDir().mkpath(cartellaUtente());
    scriveBytes(cartellaUtente() + "logo.png", pngDiProva(60, 20));
    // The extension is that of a picture but the content is text, so only trying to load it can
    // tell.
    scriveBytes(cartellaUtente() + "nota.jpg", "non una figura");
    apre();
    nellEditor(0, [&](QWidget& dialogo) {
        // Choosing the logo mode brings up the list of the picture files.
        clicca(dialogo, "Option1_1");
        EXPECT_TRUE(trova(dialogo, "File1")->isVisible());
        EXPECT_EQ(trova<QAbstractButton>(dialogo, "cmdComando")->text(),
                  QString("Explorer di Windows"));
        auto* file1 = trova<QListWidget>(dialogo, "File1");
        // The list may be filled a little later. If it is not, the assertion leaves just this
        // action, and nellEditor then reports the open editor and hides it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return file1->count() == 2; }, 3000));
        EXPECT_EQ(file1->item(0)->text(), QString("logo.png"));
        // Not a picture: the message, and no logo.
        file1->setCurrentRow(1);
        EXPECT_EQ(interazione.messaggi().value(0),
                  cartellaUtente() + "nota.jpg\r\n\r\nIl file selezionato non è un'Immagine "
                                     "riconosciuta dal Programma.");
        auto* logo = trova<QLabel>(dialogo, "PicLogo");
        EXPECT_TRUE(logo->pixmap().isNull());
        file1->setCurrentRow(0);
        EXPECT_FALSE(logo->pixmap().isNull());
        clicca(dialogo, "cmdOK_0");
    });
    const Intestazione disco = predefinitiSuDisco();
    EXPECT_EQ(disco.modo(), ModoLogo);
    // The caption is stored in a form of its own, so it is brought back to a plain path before the
    // comparison.
    EXPECT_EQ(formaPulitaLogo(disco.didascaliaLogo), cartellaUtente() + "logo.png");
    auto* logoPannello = trova<QLabel>(pannello(), "PicLogo");
    EXPECT_TRUE(logoPannello->isVisible());
    EXPECT_FALSE(logoPannello->pixmap().isNull());
    // In logo mode the picture takes the place of the text lines.
    EXPECT_FALSE(rigaPannello(0)->isVisible());
    // The window's state must hold the picture itself, not just the path in the defaults.
    EXPECT_FALSE(finestra->stato().intestazioneUtente.figuraLogo.vuota());
}

// A screen reader's "Toggle" action (no click) on the panel's and the
// editor's option and style boxes is applied and saved as a click is.
TEST_F(PannelloEEditorIntestazione, LeCaselleRispondonoAlLettoreDiSchermo) {
    apre();
    attivaDaLettoreSchermo(pannello(), "alOption_0"); // "a Sinistra"
    for (const RigaIntestazione& r : predefinitiSuDisco().righe)
        EXPECT_EQ(r.allineamento, AllineaSinistra);
    EXPECT_TRUE(rigaPannello(3)->alignment() & Qt::AlignLeft);
    // Read before the box is toggled. The editor toggles the same box again later, so the final
    // value must equal this one.
    const bool riquadrata = predefinitiSuDisco().riquadrata();
    attivaDaLettoreSchermo(pannello(), "chRiquadro");
    EXPECT_EQ(predefinitiSuDisco().riquadrata(), !riquadrata);

    // Kept outside the action because the size is compared with the file after the editor has
    // closed.
    double punti = 0;
    nellEditor(0, [&](QWidget& dialogo) {
        const bool grassetto = trova<QCheckBox>(dialogo, "chGrassetto")->isChecked();
        const bool corsivo = trova<QCheckBox>(dialogo, "chCorsivo")->isChecked();
        // A size other than the line's own (the option ticked stays ticked).
        QString dimensione = "optDimensione_2";
        // Toggling an option already ticked changes nothing, so the next size is used when the
        // line already has this one.
        if (trova<QRadioButton>(dialogo, dimensione)->isChecked()) dimensione = "optDimensione_3";
        // The option's text is the size in points, so the expected value comes from the screen.
        punti = trova<QRadioButton>(dialogo, dimensione)->text().toDouble();
        for (const QString& nome : {dimensione, QString("chGrassetto"), QString("chCorsivo"),
                                    QString("alOption_1"), QString("chRiquadro")})
            attivaDaLettoreSchermo(dialogo, nome);
        EXPECT_EQ(casella(dialogo, 0)->font().pointSizeF(), punti);
        EXPECT_EQ(casella(dialogo, 0)->font().bold(), !grassetto);
        EXPECT_EQ(casella(dialogo, 0)->font().italic(), !corsivo);
        EXPECT_TRUE(casella(dialogo, 0)->alignment() & Qt::AlignRight);
        EXPECT_EQ(trova<QAbstractButton>(dialogo, "cmdOK_0")->text(), QString("Salva e Chiude"));
        // "Visualizza tutti i Fonts disponibili" lists more fonts, or as many.
        auto* fonts = trova<QListWidget>(dialogo, "lstFonts");
        const int prima = fonts->count();
        attivaDaLettoreSchermo(dialogo, "chTuttiFonts");
        EXPECT_TRUE(trova<QCheckBox>(dialogo, "chTuttiFonts")->isChecked());
        // Equality is accepted because on some machines the full list may add nothing.
        EXPECT_GE(fonts->count(), prima);
        // The mode options: "Nessuna intestazione" hides the lines.
        attivaDaLettoreSchermo(dialogo, "Option1_3");
        EXPECT_FALSE(casella(dialogo, 1)->isVisible());
        // Text mode is restored before closing, since the mode is saved too.
        attivaDaLettoreSchermo(dialogo, "Option1_0");
        EXPECT_TRUE(casella(dialogo, 1)->isVisible());
        clicca(dialogo, "cmdOK_0");
    });
    const Intestazione disco = predefinitiSuDisco();
    EXPECT_EQ(disco.righe[0].dimensione, float(punti));
    // The frame was toggled once in the panel and once in the editor, so it is back where it
    // started.
    EXPECT_EQ(disco.riquadrata(), riquadrata);
    // The panel had saved left alignment; finding right on each line shows that the editor's
    // choice replaced it.
    for (const RigaIntestazione& r : disco.righe) EXPECT_EQ(r.allineamento, AllineaDestra);
}
