/*
 * Operates the declarations dialog as a user would, with keys, mouse clicks and a screen reader's
 * toggle, and checks both the widgets and the shared stato behind them. Edits reach stato while
 * the user types, before any saving. What closing does then depends on the context: without an
 * open document it writes the defaults file, with one it leaves the disk alone. Each test calls
 * avvia first and mostra afterwards, because the dialog is built on the stato that avvia prepares.
 */
#include "invoice/finestre/dialogodichiarazioni.h"
#include "shell/predefiniti.h"
#include "supporto/documento_aperto_di_prova.h"
#include "supporto/finestre/comandi_finestre.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {
class FinestraDichiarazioni : public ::testing::Test, public DocumentoApertoDiProva {
protected:
    std::unique_ptr<DialogoDichiarazioni> dialogo;

    void mostra() {
        dialogo = std::make_unique<DialogoDichiarazioni>(stato);
        dialogo->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogo.get()));
    }
    // The boxes are numbered from 1 while the aliquote array starts at 0, so box 2 is aliquote[1]
    // and box 4 is aliquote[3].
    QLineEdit* aliquota(int i) { return trova<QLineEdit>(*dialogo, QString("Text1_%1").arg(i)); }
    QPushButton* pulsante(const QString& nome) { return trova<QPushButton>(*dialogo, nome); }
    QCheckBox* casella(const QString& nome) { return trova<QCheckBox>(*dialogo, nome); }
    QPlainTextEdit* testo(const QString& nome) { return trova<QPlainTextEdit>(*dialogo, nome); }
    QString predefiniti() const { return stato.CartellaUtente + "Default"; }
};
} // namespace

TEST_F(FinestraDichiarazioni, TastiCaselleESalvaEChiudeSenzaDocumento) {
    avvia(2024);
    comandi->wlFile_Click(4);
    mostra();
    EXPECT_EQ(dialogo->windowTitle(), QString("IVA - CONTRIBUTI - RITENUTA D'ACCONTO"));
    EXPECT_FALSE(pulsante("cmdDefault_0")->isVisible());
    EXPECT_FALSE(pulsante("cmdDefault_1")->isVisible());
    EXPECT_FALSE(pulsante("cmdOK_2")->isVisible());
    EXPECT_EQ(pulsante("cmdOK_0")->text(), QString("Chiude"));
    EXPECT_FALSE(pulsante("cmdOK_1")->isEnabled());
    EXPECT_EQ(aliquota(1)->text(), QString("21"));
    EXPECT_EQ(aliquota(1)->accessibleName(), QString("Aliquota IVA"));

    // Rate boxes: digits and "." only, five characters at most.
    aliquota(2)->setFocus();
    // The comma is dropped, which leaves "25" and not 2.5. Of the ".1234" typed next only ".12"
    // fits, because "25.12" already has five characters.
    QTest::keyClicks(aliquota(2), "2,5");
    EXPECT_EQ(aliquota(2)->text(), QString("25"));
    QTest::keyClicks(aliquota(2), ".1234");
    EXPECT_EQ(aliquota(2)->text(), QString("25.12"));
    EXPECT_EQ(pulsante("cmdOK_0")->text(), QString("Salva e Chiude"));
    EXPECT_TRUE(pulsante("cmdOK_1")->isEnabled());
    EXPECT_EQ(stato.dichiarazioni.valori.aliquote[1], QString("25.12"));

    // Enter moves on, from the withholding to the personal data, and never breaks a line.
    aliquota(4)->setFocus();
    QTest::keyClick(aliquota(4), Qt::Key_Return);
    EXPECT_TRUE(testo("txtGeneralità")->hasFocus());
    const QString generalita = testo("txtGeneralità")->toPlainText();
    QTest::keyClick(testo("txtGeneralità"), Qt::Key_Return);
    EXPECT_TRUE(testo("txtBanca")->hasFocus());
    EXPECT_EQ(testo("txtGeneralità")->toPlainText(), generalita);
    QTest::keyClick(testo("txtBanca"), Qt::Key_Return);
    // From the last text box Enter wraps round to the first rate box, which closes the circle.
    QTest::keyClick(testo("txtInformativa"), Qt::Key_Return);
    EXPECT_TRUE(aliquota(1)->hasFocus());

    // The two exemption boxes exclude each other and hide the VAT rate.
    QTest::mouseClick(casella("chIVA"), Qt::LeftButton, {}, QPoint(6, casella("chIVA")->height() / 2));
    EXPECT_TRUE(casella("chIVA")->isChecked());
    EXPECT_FALSE(aliquota(1)->isVisible());
    // The click lands 6 pixels from the left edge, on the tick box itself: a check box does not
    // react over its whole width, so a click in the middle could miss. Ticking this box clears
    // chIVA, and the rate stays hidden because one exemption is still on.
    QTest::mouseClick(casella("chRegimeForfettario"), Qt::LeftButton, {},
                      QPoint(6, casella("chRegimeForfettario")->height() / 2));
    EXPECT_FALSE(casella("chIVA")->isChecked());
    EXPECT_TRUE(casella("chRegimeForfettario")->isChecked());
    EXPECT_FALSE(aliquota(1)->isVisible());
    QTest::mouseClick(casella("chRegimeForfettario"), Qt::LeftButton, {},
                      QPoint(6, casella("chRegimeForfettario")->height() / 2));
    EXPECT_TRUE(aliquota(1)->isVisible());
    // Hiding the rate does not clear it: the 21 is back as soon as neither exemption is ticked.
    EXPECT_EQ(aliquota(1)->text(), QString("21"));

    // "Annulla" answered No keeps the changes; "Salva e Chiude" saves the defaults.
    interazione.risponde(Risposta::No);
    // The answer is queued before the click because the question is asked during it.
    clicca(*dialogo, "cmdOK_1");
    EXPECT_EQ(aliquota(2)->text(), QString("25.12"));
    EXPECT_EQ(pulsante("cmdOK_0")->text(), QString("Salva e Chiude"));
    clicca(*dialogo, "cmdOK_0");
    EXPECT_FALSE(dialogo->isVisible());
    Intestazione intestazione;
    DatiDichiarazioni letti;
    // Reads the defaults back from the file, so the check covers what was really written and not
    // just what stato holds.
    LeggeDefault(predefiniti(), intestazione, letti);
    EXPECT_EQ(letti.aliquote[1], QString("25.12"));
    // Shown again: the values are still there, the bar clean.
    dialogo->show();
    EXPECT_EQ(aliquota(2)->text(), QString("25.12"));
    EXPECT_EQ(pulsante("cmdOK_0")->text(), QString("Chiude"));
}

TEST_F(FinestraDichiarazioni, ConDocumentoApertoNonSalvaNullaSuDisco) {
    Documento d = documentoVuotoDiProva();
    d.dichiarazioni.impostaCodiceRegime(2);
    // The document is written to disk first, so that apre has something to open when the dialog is
    // shown.
    scrive(2024, "Verdi_001_1003", d);
    avvia(2024);
    apre();
    mostra();
    EXPECT_FALSE(aliquota(1)->isVisible()); // stored with regime code 2
    EXPECT_TRUE(casella("chRegimeForfettario")->isChecked());
    EXPECT_TRUE(pulsante("cmdDefault_0")->isVisible());
    EXPECT_TRUE(pulsante("cmdDefault_1")->isVisible());
    aliquota(4)->selectAll();
    // With the old text selected, the typed 0 replaces it; otherwise it would be added to the 20.
    QTest::keyClicks(aliquota(4), "0");
    // "Annulla" answered Yes restores.
    interazione.risponde(Risposta::Si);
    clicca(*dialogo, "cmdOK_1");
    EXPECT_EQ(aliquota(4)->text(), QString("20"));
    EXPECT_FALSE(pulsante("cmdOK_1")->isEnabled());
    aliquota(4)->selectAll();
    QTest::keyClicks(aliquota(4), "0");
    clicca(*dialogo, "cmdOK_0");
    EXPECT_FALSE(dialogo->isVisible());
    // Closing with a document open keeps the new rate in stato only. The missing defaults file
    // shows that an edit made for one document does not become the default for others.
    EXPECT_FALSE(QFile::exists(predefiniti()));
    EXPECT_EQ(stato.dichiarazioni.valori.aliquote[3], QString("0"));
    // One answer was queued, for "Annulla"; a finished script confirms that the question was
    // really asked.
    EXPECT_TRUE(interazione.copioneFinito());
}

// A screen reader's "Toggle" action (no click) on the boxes acts as a
// click: the exemption boxes exclude each other, the print boxes are kept.
TEST_F(FinestraDichiarazioni, LeCaselleRispondonoAlLettoreDiSchermo) {
    avvia(2024);
    comandi->wlFile_Click(4);
    mostra();
    attivaDaLettoreSchermo(*dialogo, "chIVA");
    EXPECT_TRUE(stato.dichiarazioni.valori.esenteIva);
    attivaDaLettoreSchermo(*dialogo, "chRegimeForfettario");
    EXPECT_TRUE(stato.dichiarazioni.valori.regimeForfettario);
    // Checked in stato as well as on the widget: clearing the other box must also update the data,
    // or both exemptions would be on at once.
    EXPECT_FALSE(stato.dichiarazioni.valori.esenteIva);
    EXPECT_FALSE(casella("chIVA")->isChecked());
    // The starting values are remembered so that the test looks for a flip, whatever the defaults
    // for the two print boxes are.
    const bool banca = stato.dichiarazioni.valori.stampaBanca;
    const bool informativa = stato.dichiarazioni.valori.stampaInformativa;
    attivaDaLettoreSchermo(*dialogo, "chBanca");
    attivaDaLettoreSchermo(*dialogo, "chInformativa");
    EXPECT_EQ(stato.dichiarazioni.valori.stampaBanca, !banca);
    EXPECT_EQ(stato.dichiarazioni.valori.stampaInformativa, !informativa);
    EXPECT_EQ(pulsante("cmdOK_0")->text(), QString("Salva e Chiude"));
}
