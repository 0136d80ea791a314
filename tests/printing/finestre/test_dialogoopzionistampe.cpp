/*
 * Drives the print options dialog with mouse clicks and checks what the buttons do to files, then
 * checks the text measurer that works on real fonts. Each dialog test creates the test system and
 * the scripted message boxes first, then an OpzioniStampe that is given the name of the final
 * copy, and last the dialog, which shows the caption and notes taken from it. The effects are read
 * back from sistemaProva.aperti, the paths opened so far, and from the dialog's own list of saved
 * files.
 */
#include "printing/finestre/dialogoopzionistampe.h"
#include "printing/finestre/misura_qt.h"
#include "supporto/finestre/comandi_finestre.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/sistema_di_prova.h"

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(DialogoOpzioniStampe_, SalvaComeDefinitivoEMostraIlFile) {
    SistemaDiProva sistemaProva;
    InterazioneScriptata interazioneProva;
    const QString anno = sistemaProva.radice() + "/Id_Rossi/2024";
    const QString temporaneo = sistemaProva.cartellaLavoro() + "FileTemp.Rtf.rtf";
    scriveBytes(temporaneo, "{\\rtf1 x}\r\n");
    OpzioniStampe opzioni(temporaneo, anno + "/Verdi_012_0503");
    opzioni.SalvaComeDOC("Verdi_012_0503.Rtf", 2, NOTA_SALTO_PAGINA);

    DialogoOpzioniStampe dialogo(opzioni);
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
    EXPECT_EQ(dialogo.windowTitle(), QString("Opzioni per la stampa definitiva del documento"));
    EXPECT_EQ(dialogo.comando(0)->text(),
              QString("Crea Documento di Stampa e Salva in \"AttiDefintivi\" come:\n"
                      "Verdi_012_0503.Rtf"));
    // The text widget returns plain line feeds, so they become CR LF again before the comparison
    // with the original notes.
    EXPECT_EQ(dialogo.note()->toPlainText().replace('\n', "\r\n"), opzioni.note());
    EXPECT_EQ(dialogo.elenco()->count(), 0);

    QTest::mouseClick(dialogo.comando(1), Qt::LeftButton);
    EXPECT_EQ(sistemaProva.aperti, std::vector<QString>{temporaneo});

    QTest::mouseClick(dialogo.comando(0), Qt::LeftButton);
    EXPECT_EQ(sistemaProva.aperti.back(), anno + "/AttiDefinitivi/Verdi_012_0503.Rtf");
    ASSERT_EQ(dialogo.elenco()->count(), 1);
    EXPECT_EQ(dialogo.elenco()->item(0)->text(), QString("Verdi_012_0503.Rtf"));

    // A file added behind the dialog's back shows up within a second.
    scriveBytes(anno + "/AttiDefinitivi/Altro.rtf", "x");
    // The wait keeps processing events, so the dialog can refresh its list meanwhile; 3000 ms is
    // the ceiling, and the wait ends as soon as the second file is listed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialogo.elenco()->count() == 2; }, 3000));

    QTest::mouseClick(dialogo.esce(), Qt::LeftButton);
    EXPECT_FALSE(dialogo.isVisible());
    EXPECT_TRUE(interazioneProva.messaggi().isEmpty());
}

TEST(DialogoOpzioniStampe_, SalvaComePdf) {
    SistemaDiProva sistemaProva;
    InterazioneScriptata interazioneProva;
    const QString anno = sistemaProva.radice() + "/Id_Rossi/2024";
    const QString temporaneo = sistemaProva.cartellaLavoro() + "FileTemp.Rtf.rtf";
    scriveBytes(temporaneo, "{\\rtf1 x}\r\n");
    OpzioniStampe opzioni(temporaneo, anno + "/Verdi_012_0503");
    opzioni.SalvaComeDOC("Verdi_012_0503.Rtf", 2, NOTA_SALTO_PAGINA);
    DialogoOpzioniStampe dialogo(opzioni);
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
    EXPECT_EQ(dialogo.comando(2)->text(), QString("Salva come PDF"));

    // Without LibreOffice: the message, nothing saved.
    QTest::mouseClick(dialogo.comando(2), Qt::LeftButton);
    EXPECT_EQ(interazioneProva.messaggi(), QStringList{MESSAGGIO_SENZA_LIBREOFFICE});
    EXPECT_EQ(dialogo.elenco()->count(), 0);

    sistemaProva.programmiInstallati << "soffice";
    // Plays the converter: the PDF goes into the folder named after --outdir. The name is appended
    // directly, so that argument has to end with a slash.
    sistemaProva.esecuzione = [](const QString&, const QStringList& argomenti) {
        scriveBytes(argomenti[argomenti.indexOf("--outdir") + 1] + "Verdi_012_0503.pdf", "%PDF");
        return 0;
    };
    QTest::mouseClick(dialogo.comando(2), Qt::LeftButton);
    EXPECT_EQ(sistemaProva.aperti, std::vector<QString>{anno + "/AttiDefinitivi/Verdi_012_0503.pdf"});
    ASSERT_EQ(dialogo.elenco()->count(), 1); // the RTF beside it
    EXPECT_EQ(dialogo.elenco()->item(0)->text(), QString("Verdi_012_0503.Rtf"));
    // Still the single message of the first click. That attempt left no final copy behind, so the
    // second one had nothing to ask about overwriting.
    EXPECT_EQ(interazioneProva.messaggi().size(), 1);
}

// At its starting size every text of the dialog is shown whole, the
// commands in the dialog's font (not the notes frame's 12-point bold).
TEST(DialogoOpzioniStampe_, ITestiSiVedonoInteri) {
    SistemaDiProva sistemaProva;
    InterazioneScriptata interazioneProva;
    OpzioniStampe opzioni(sistemaProva.cartellaLavoro() + "FileTemp.Rtf.rtf",
                          sistemaProva.radice() + "/Id_Rossi/2024/Verdi_012_0503");
    opzioni.SalvaComeDOC("Verdi_012_0503.Rtf", 2, NOTA_SALTO_PAGINA);
    DialogoOpzioniStampe dialogo(opzioni);
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
    // An empty list means no text is cut; on failure the comparison prints the texts that are.
    EXPECT_EQ(testiTagliati(dialogo), QStringList());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(dialogo.comando(i)->font().bold()) << i;
        EXPECT_EQ(dialogo.comando(i)->font().pointSizeF(), dialogo.font().pointSizeF()) << i;
    }
    // The divisions give 633 and 410, the smallest width and height accepted for the opening size.
    EXPECT_GE(dialogo.width(), 9495 / 15);
    EXPECT_GE(dialogo.height(), 6150 / 15);
}

TEST(MisuraQt_, LarghezzeERigheConIFont) {
    MisuraQt m;
    const double normale = m.larghezza("Ing. Mario Rossi", "Arial", 10, false, false);
    EXPECT_GT(normale, 0);
    // Twice the point size must give twice the width; the tolerance, 5% of the smaller width,
    // leaves room for the rounding of real font metrics.
    EXPECT_NEAR(m.larghezza("Ing. Mario Rossi", "Arial", 20, false, false), 2 * normale,
                normale * 0.05);
    EXPECT_GT(m.larghezza("Ing. Mario Rossi", "Arial", 10, true, false), normale);
    EXPECT_EQ(m.larghezza("", "Arial", 10, false, false), 0);
    // An empty text still takes one line, not zero.
    EXPECT_EQ(m.righeVisualizzate(""), 1);
    EXPECT_EQ(m.righeVisualizzate("Spett/le\r\nVerdi Mario\r\nRoma"), 3);
    // There is no line break in this text: the second line can only come from wrapping, so display
    // lines are counted and not just CR LF pairs.
    EXPECT_GE(m.righeVisualizzate(QString(30, 'x') + " " + QString(30, 'y')), 2);
}
