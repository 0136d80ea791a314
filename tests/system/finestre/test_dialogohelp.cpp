/*
 * Checks the help window and its printing. The window tests cover size, captions and the text
 * handed back for each way of closing, either on a DialogoHelp built here or through
 * InterazioneQt's modal call. The printing tests write a real PDF with stampaNote and read its
 * text back with the external program pdftotext, which must be installed. Expected sizes are
 * worked out from the font and the page, so they follow the machine's fonts and printable area.
 */
#include "platform/finestre/interazione_qt.h"
#include "supporto/finestre/comandi_finestre.h"
#include "supporto/interazione_scriptata.h"
#include "system/finestre/dialogohelp.h"
#include "system/finestre/stampanote.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Shows the next modal help window to azione and returns ImpostaHelp's text.
QString rispondeCon(const QString& testo, int modo, std::function<void(QWidget&)> azione) {
    // Queued before the modal call, which does not return until the window closes; azione must
    // therefore close it.
    QTimer::singleShot(0, [azione] {
        QWidget* attivo = QApplication::activeModalWidget();
        ASSERT_NE(attivo, nullptr);
        azione(*attivo);
    });
    InterazioneQt qt;
    return qt.impostaHelp(testo, modo, 0, 0, {}, true, 0);
}

// The text of a PDF as pdftotext lays it out.
QStringList testoPdf(const QString& pdf) {
    const QString programma = QStandardPaths::findExecutable("pdftotext");
    EXPECT_FALSE(programma.isEmpty()) << "pdftotext (poppler-utils) manca";
    QProcess p;
    p.start(programma, {"-layout", pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    QStringList righe;
    // Trimming removes the indentation added by -layout and the form feed at a page break, so the
    // result depends only on the words and their order.
    for (const QString& r : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (!r.trimmed().isEmpty()) righe << r.trimmed();
    return righe;
}

} // namespace

TEST(DialogoHelp_, NoteBreviRestringonoLaFinestraEStampano) {
    NoteHelp note("prima riga\r\nseconda riga\r\nterza riga");
    DialogoHelp dialogo(note);
    QStringList stampate;
    // Takes the place of the printer: it keeps the lines it is given and reports success.
    dialogo.impostaStampa([&](const QStringList& righe) {
        stampate = righe;
        return true;
    });
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
    EXPECT_EQ(dialogo.windowTitle(), QString("H E L P"));
    EXPECT_TRUE(dialogo.windowFlags() & Qt::WindowStaysOnTopHint);
    auto* testo = trova<QPlainTextEdit>(dialogo, "Text1");
    EXPECT_TRUE(testo->isReadOnly());
    // The notes come in with \r\n, while the text widget gives back plain \n.
    EXPECT_EQ(testo->toPlainText(), QString("prima riga\nseconda riga\nterza riga"));
    EXPECT_TRUE(testo->font().bold());
    EXPECT_TRUE(trova<QPushButton>(dialogo, "cmdOK_0")->isVisible());
    EXPECT_TRUE(trova<QPushButton>(dialogo, "cmdStampaNote")->isVisible());
    EXPECT_FALSE(trova<QPushButton>(dialogo, "cmdOK_1")->isVisible());
    EXPECT_FALSE(trova<QPushButton>(dialogo, "cmdOK_2")->isVisible());
    // No taller than its three lines and the buttons.
    const int riga = QFontMetrics(testo->font()).lineSpacing();
    EXPECT_LT(dialogo.height(), 7800 / 15);
    // Room for three lines, with at most one spare line and the margins above and below. With
    // lines of 16 pixels and a margin of 4, the height must be from 48 to 72.
    EXPECT_LE(testo->viewport()->height(), 4 * riga + 2 * testo->document()->documentMargin());
    EXPECT_GE(testo->viewport()->height(), 3 * riga);

    clicca(dialogo, "cmdStampaNote");
    // What is printed starts with the window's title and an empty line, then one entry for each
    // line of the notes.
    EXPECT_EQ(stampate, (QStringList{"H E L P", "", "prima riga", "seconda riga", "terza riga"}));
    EXPECT_TRUE(dialogo.isVisible());
    clicca(dialogo, "cmdOK_0");
    EXPECT_FALSE(dialogo.isVisible());
    // A plain OK gives back the notes' own text.
    EXPECT_EQ(note.risultato(), note.testo());
}

TEST(DialogoHelp_, NoteLungheNonIngrandisconoLaFinestra) {
    QString lunghe;
    // Two hundred lines are far more than the window can show, so any growth with the text would
    // appear in the exact sizes below.
    for (int i = 0; i < 200; ++i) lunghe += QString("riga %1\r\n").arg(i);
    NoteHelp note(lunghe, 1, 0.8, 0.4, "Attenzione", false, 8);
    DialogoHelp dialogo(note);
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
    EXPECT_EQ(dialogo.windowTitle(), QString("Attenzione"));
    // Integer division: 13600 / 15 gives 906 and 5200 / 15 gives 346.
    EXPECT_EQ(dialogo.width(), 13600 / 15);
    EXPECT_EQ(dialogo.height(), 5200 / 15);
    EXPECT_FALSE(trova<QPushButton>(dialogo, "cmdStampaNote")->isVisible());
    EXPECT_FALSE(trova<QPlainTextEdit>(dialogo, "Text1")->font().bold());
    EXPECT_EQ(trova<QPlainTextEdit>(dialogo, "Text1")->font().pointSize(), 8);
}

TEST(DialogoHelp_, DomandeSiNoEChiusure) {
    // In mode 2 the first button returns the question's text, while the second button and closing
    // the window both return "annulla", the word a caller has to compare with.
    EXPECT_EQ(rispondeCon("Procedere ?", 2, [](QWidget& d) { clicca(d, "cmdOK_1"); }),
              QString("Procedere ?"));
    EXPECT_EQ(rispondeCon("Procedere ?", 2, [](QWidget& d) { clicca(d, "cmdOK_2"); }),
              QString("annulla"));
    EXPECT_EQ(rispondeCon("Procedere ?", 2, [](QWidget& d) { d.close(); }), QString("annulla"));
    // Mode 3 asks with O.K. and Annulla as captions, and Escape counts as Annulla.
    EXPECT_EQ(rispondeCon("Procedere ?", 3,
                          [](QWidget& d) {
                              EXPECT_EQ(trova<QPushButton>(d, "cmdOK_1")->text(), QString("O.K."));
                              EXPECT_EQ(trova<QPushButton>(d, "cmdOK_2")->text(),
                                        QString("Annulla"));
                              QTest::keyClick(&d, Qt::Key_Escape);
                          }),
              QString("annulla"));
    // With plain notes there is nothing to refuse: Escape in mode 0 and Return in mode 1 both give
    // the text back.
    EXPECT_EQ(rispondeCon("Note", 0, [](QWidget& d) { QTest::keyClick(&d, Qt::Key_Escape); }),
              QString("Note"));
    EXPECT_EQ(rispondeCon("Note", 1, [](QWidget& d) { QTest::keyClick(&d, Qt::Key_Return); }),
              QString("Note"));
}

TEST(StampaNote, StampaInPdfTitoloNoteERigheTagliate) {
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath("note.pdf");
    QPrinter stampante(QPrinter::HighResolution);
    stampante.setOutputFormat(QPrinter::PdfFormat);
    stampante.setOutputFileName(pdf);
    stampante.setPageSize(QPageSize(QPageSize::A4));

    // 95 letters, a space and 11 more make 107 characters. The rest of the line must go to the
    // next one, cut at a space and not inside a word.
    const QString parola = QString(95, 'a') + " parolalunga";
    NoteHelp note("Prima nota\r\n" + parola + " e il resto", 0, 0, 0, "Guida");
    ASSERT_TRUE(stampaNote(stampante, note.righeStampa()));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    // The empty line after the title is missing here because testoPdf drops blank lines.
    EXPECT_EQ(testoPdf(pdf), (QStringList{"Guida", "Prima nota", parola, "e il resto"}));
}

TEST(StampaNote, LeNoteLungheContinuanoSullaPaginaSeguente) {
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath("lunghe.pdf");
    QPrinter stampante(QPrinter::HighResolution);
    stampante.setOutputFormat(QPrinter::PdfFormat);
    stampante.setOutputFileName(pdf);
    stampante.setPageSize(QPageSize(QPageSize::A4));
    QStringList righe;
    // Each line carries its number, so one lost, repeated or out of place at the page break shows
    // up in the comparison.
    for (int i = 1; i <= 120; ++i) righe << QString("riga numero %1").arg(i);
    ASSERT_TRUE(stampaNote(stampante, righe));
    const QStringList testo = testoPdf(pdf);
    EXPECT_EQ(testo, righe); // every line, in order
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray contenuto = file.readAll();
    // Lines of 240 twips from line 5 (1200 twips) down to the printable end.
    const int perPagina = int((stampante.pageRect(QPrinter::Inch).height() * 1440 - 1200) / 240);
    // Rounds up, so a partly filled page counts. With a printable height of 11 inches, (15840 -
    // 1200) / 240 gives 61 lines a page, and (120 + 60) / 61 gives 2 pages.
    const int pagine = (120 + perPagina - 1) / perPagina;
    // Makes sure that the text really crosses a page break.
    EXPECT_GE(pagine, 2);
    // The line end after "/Page" keeps the "/Pages" node out of the count; both kinds of line end
    // are accepted.
    EXPECT_EQ(contenuto.count("/Type /Page\n") + contenuto.count("/Type /Page\r"), pagine);
}
