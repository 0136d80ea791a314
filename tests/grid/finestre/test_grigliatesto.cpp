#include "grid/finestre/grigliatesto.h"
#include "grid/finestre/modellogriglia.h"
#include "grid/finestre/spezzarighe.h"
#include "supporto/finestre/comandi_finestre.h"
#include "supporto/qt_gtest.h"
#include "util/finestre/adattatorecampo.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A grid of 40 data rows under one heading row, three columns, each cell
// named after its place ("r3c1"); the rows are 20 pixels high and the grid
// shows about ten of them.
class GrigliaDiProva : public ::testing::Test {
protected:
    TabellaTesti tabella{41, 3};
    GrigliaTesto* griglia = nullptr;
    QWidget finestra;

    void SetUp() override {
        for (int c = 0; c < 3; ++c) tabella.modificaCella(0, c, QString("Titolo %1").arg(c));
        for (int r = 1; r < 41; ++r)
            for (int c = 0; c < 3; ++c) tabella.modificaCella(r, c, QString("r%1c%2").arg(r).arg(c));
        griglia = new GrigliaTesto(tabella, &finestra);
        griglia->setObjectName("FGrid1");
        griglia->impostaAltezzaRighe(20);
        griglia->impostaLarghezzeColonne({120, 120, 120});
        finestra.resize(400, 20 * 11 + 8);
        griglia->setGeometry(0, 0, 400, 20 * 11 + 8);
        finestra.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
        griglia->vaiACella(1, 0);
    }
};

} // namespace

TEST_F(GrigliaDiProva, OgniTastoVaNellaCellaMaNonIlCaricamentoDellEditor) {
    QSignalSpy modifiche(griglia, &GrigliaTesto::cellaModificata);
    // Moving the editor loads it without touching the cells.
    cliccaCella(*griglia, 2, 1);
    EXPECT_EQ(testoEditor(*griglia), QString("r2c1"));
    EXPECT_EQ(modifiche.count(), 0);
    EXPECT_FALSE(griglia->EditorInPosizionamento());

    QTest::keyClick(griglia->editorAttivo(), Qt::Key_End);
    QTest::keyClicks(griglia->editorAttivo(), "xy");
    EXPECT_EQ(modifiche.count(), 2);
    EXPECT_EQ(cella(*griglia, 2, 1), QString("r2c1xy"));
    EXPECT_EQ(griglia->model()->data(griglia->modello()->indice(2, 1)).toString(),
              QString("r2c1xy"));
    EXPECT_EQ(modifiche.last().at(0).toInt(), 2);
    EXPECT_EQ(modifiche.last().at(1).toInt(), 1);

    scriveInCella(*griglia, 5, 2, "nuovo");
    EXPECT_EQ(cella(*griglia, 5, 2), QString("nuovo"));
    // The editor lies over the current cell.
    EXPECT_EQ(griglia->editorAttivo()->geometry(),
              griglia->visualRect(griglia->modello()->indice(5, 2)));
    EXPECT_TRUE(griglia->editorAttivo()->hasFocus());
}

TEST_F(GrigliaDiProva, TastiDiNavigazioneNellEditor) {
    // Right moves the caret inside the text, and leaves the cell at its end.
    premi(*griglia, Qt::Key_Right);
    EXPECT_EQ(griglia->colonna(), 0);
    premi(*griglia, Qt::Key_End);
    premi(*griglia, Qt::Key_Right);
    EXPECT_EQ(griglia->colonna(), 1);
    EXPECT_EQ(testoEditor(*griglia), QString("r1c1"));
    // Left with the caret at the start of the text leaves it.
    premi(*griglia, Qt::Key_Left);
    EXPECT_EQ(griglia->colonna(), 0);
    // Tab and Shift+Tab wrap between rows.
    cliccaCella(*griglia, 3, 2);
    premi(*griglia, Qt::Key_Tab);
    EXPECT_EQ(griglia->riga(), 4);
    EXPECT_EQ(griglia->colonna(), 0);
    premi(*griglia, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(griglia->riga(), 3);
    EXPECT_EQ(griglia->colonna(), 2);
    EXPECT_TRUE(griglia->editorAttivo()->hasFocus());
    // Down and Up; Up on the first row does nothing.
    premi(*griglia, Qt::Key_Down);
    EXPECT_EQ(griglia->riga(), 4);
    cliccaCella(*griglia, 1, 1);
    premi(*griglia, Qt::Key_Up);
    EXPECT_EQ(griglia->riga(), 1);
    // Ctrl+Page Down to the last row; Down there does nothing.
    QSignalSpy oltre(griglia, &GrigliaTesto::tastoOltre);
    premi(*griglia, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(griglia->riga(), 40);
    EXPECT_FALSE(griglia->editorParcheggiato());
    EXPECT_EQ(testoEditor(*griglia), QString("r40c1"));
    premi(*griglia, Qt::Key_Down);
    EXPECT_EQ(griglia->riga(), 40);
    // Right at the end of the last cell of the last row runs past the end.
    cliccaCella(*griglia, 40, 2);
    premi(*griglia, Qt::Key_End);
    premi(*griglia, Qt::Key_Right);
    EXPECT_EQ(griglia->riga(), 40);
    EXPECT_EQ(griglia->colonna(), 2);
    EXPECT_EQ(oltre.count(), 1);
    // Page Up goes back a page at a time and reaches the first row.
    for (int i = 0; i < 6; ++i) premi(*griglia, Qt::Key_PageUp);
    EXPECT_EQ(griglia->riga(), 1);
}

TEST_F(GrigliaDiProva, RigaNascostaSaltataEEditorParcheggiato) {
    tabella.nascondeRiga(3, true);
    griglia->aggiorna();
    cliccaCella(*griglia, 2, 0);
    premi(*griglia, Qt::Key_Down);
    EXPECT_EQ(griglia->riga(), 4);
    premi(*griglia, Qt::Key_Up);
    EXPECT_EQ(griglia->riga(), 2);
    // A hidden current row parks the editor out of sight.
    griglia->vaiACella(3, 0);
    EXPECT_TRUE(griglia->editorParcheggiato());
    EXPECT_LT(griglia->editorAttivo()->x(), -1000);
}

TEST_F(GrigliaDiProva, LoScorrimentoParcheggiaERipristinaLEditor) {
    cliccaCella(*griglia, 2, 1);
    const int sinistra = griglia->editorAttivo()->x();
    // The wheel scrolls one row a notch.
    const QPoint centro = griglia->viewport()->rect().center();
    QWheelEvent giu(centro, griglia->viewport()->mapToGlobal(centro), {}, {0, -120},
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(griglia->viewport(), &giu);
    EXPECT_EQ(griglia->rigaInCima(), 2);
    EXPECT_EQ(griglia->editorAttivo()->geometry(),
              griglia->visualRect(griglia->modello()->indice(2, 1)));
    QCoreApplication::sendEvent(griglia->viewport(), &giu);
    EXPECT_EQ(griglia->rigaInCima(), 3);
    EXPECT_TRUE(griglia->editorParcheggiato());
    EXPECT_EQ(griglia->riga(), 2); // scrolling does not move the current cell
    QWheelEvent su(centro, griglia->viewport()->mapToGlobal(centro), {}, {0, 240}, Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(griglia->viewport(), &su);
    EXPECT_EQ(griglia->rigaInCima(), 1);
    EXPECT_FALSE(griglia->editorParcheggiato());
    EXPECT_EQ(griglia->editorAttivo()->x(), sinistra);
}

TEST_F(GrigliaDiProva, RegoleDiSolaLetturaEColonneEscluse) {
    griglia->impostaRegole(RegoleColonne::soloConsultazione());
    QSignalSpy oltre(griglia, &GrigliaTesto::tastoOltre);
    QSignalSpy doppio(griglia, &GrigliaTesto::doppioClic);
    cliccaCella(*griglia, 2, 0);
    // A double click on the editor over the cell is the cell's.
    QTest::mouseDClick(griglia->editorAttivo(), Qt::LeftButton);
    ASSERT_EQ(doppio.count(), 1);
    EXPECT_EQ(doppio.last().at(0).toInt(), 2);
    EXPECT_EQ(doppio.last().at(1).toInt(), 0);
    auto* editor = qobject_cast<QLineEdit*>(griglia->editorAttivo());
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isReadOnly());
    QTest::keyClicks(editor, "zz");
    EXPECT_EQ(cella(*griglia, 2, 0), QString("r2c0"));
    // A read-only editor leaves the cell at once; End is reported.
    premi(*griglia, Qt::Key_Right);
    EXPECT_EQ(griglia->colonna(), 1);
    premi(*griglia, Qt::Key_End);
    EXPECT_EQ(oltre.count(), 1);

    RegoleColonne regole;
    regole.escluse = ",1,";
    griglia->impostaRegole(regole);
    cliccaCella(*griglia, 2, 0);
    premi(*griglia, Qt::Key_End);
    premi(*griglia, Qt::Key_Right);
    EXPECT_EQ(griglia->colonna(), 2);
    EXPECT_FALSE(qobject_cast<QLineEdit*>(griglia->editorAttivo())->isReadOnly());
}

TEST_F(GrigliaDiProva, EditorPerColonnaERigaCorrentePiuAlta) {
    auto* descrizione = new QPlainTextEdit;
    descrizione->setObjectName("txtEd_0");
    griglia->impostaEditor(0, descrizione);
    griglia->impostaSelezionaTutto(1, true);
    griglia->impostaAltezzaRigaCorrente(60);
    cliccaCella(*griglia, 3, 0);
    EXPECT_EQ(griglia->editorAttivo(), descrizione);
    EXPECT_EQ(griglia->rowHeight(griglia->modello()->rigaQt(3)), 60);
    // Enter in a multi-line editor is a line break, kept in the cell as CR LF.
    QTest::keyClick(descrizione, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(descrizione, Qt::Key_Return);
    QTest::keyClicks(descrizione, "due");
    EXPECT_EQ(cella(*griglia, 3, 0), QString("r3c0\r\ndue"));
    // The amount-like column selects its whole text; the tall row goes back.
    premi(*griglia, Qt::Key_Right);
    EXPECT_EQ(griglia->colonna(), 1);
    auto* comune = qobject_cast<QLineEdit*>(griglia->editorAttivo());
    ASSERT_NE(comune, nullptr);
    EXPECT_EQ(comune->selectedText(), QString("r3c1"));
    EXPECT_FALSE(descrizione->isVisible());
    premi(*griglia, Qt::Key_Down);
    EXPECT_EQ(griglia->rowHeight(griglia->modello()->rigaQt(3)), 20);
    EXPECT_EQ(griglia->rowHeight(griglia->modello()->rigaQt(4)), 60);
}

TEST_F(GrigliaDiProva, ColoraLeggeMostraEScambiaRighe) {
    griglia->ColoraRiga(4, ColoriGriglia::Giallo, ColoriGriglia::Nero, 1, -1, true);
    const QModelIndex dipinta = griglia->modello()->indice(4, 2);
    EXPECT_EQ(dipinta.data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_TRUE(dipinta.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(griglia->modello()->indice(4, 0).data(Qt::BackgroundRole).isValid());
    // The paint stays with the place, not with the text.
    griglia->vaiACella(4, 0);
    EXPECT_TRUE(griglia->ScambiaRighe(SCAMBIA_GIU));
    EXPECT_EQ(griglia->riga(), 5);
    EXPECT_EQ(griglia->LeggeRiga(5), QString("r4c0\tr4c1\tr4c2"));
    EXPECT_EQ(griglia->LeggeRiga(4, 1), QString("r5c1\tr5c2"));
    EXPECT_EQ(dipinta.data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_EQ(testoEditor(*griglia), QString("r4c0"));
    griglia->vaiACella(1, 0);
    EXPECT_FALSE(griglia->ScambiaRighe(SCAMBIA_SU));

    int riga = 30;
    griglia->MostraRiga(riga, -1);
    EXPECT_EQ(griglia->riga(), 30);
    EXPECT_GE(griglia->rigaInCima(), 20);
    EXPECT_LE(griglia->rigaInCima(), 21);
    EXPECT_FALSE(griglia->editorParcheggiato());
}

TEST_F(GrigliaDiProva, IntestazioniLetteComeTabella) {
    EXPECT_EQ(griglia->model()->headerData(1, Qt::Horizontal).toString(), QString("Titolo 1"));
    EXPECT_EQ(griglia->horizontalHeader()->height(), 20);
    // Two fixed rows: both headings are read.
    TabellaTesti dueRighe(4, 2, 2);
    dueRighe.modificaCella(0, 0, "Importi");
    dueRighe.modificaCella(0, 1, "Importi");
    dueRighe.modificaCella(1, 0, "Netto");
    dueRighe.modificaCella(1, 1, "Lordo");
    GrigliaTesto due(dueRighe);
    due.impostaAltezzaRighe(18);
    EXPECT_EQ(due.model()->rowCount(), 2);
    EXPECT_EQ(due.model()->headerData(0, Qt::Horizontal).toString(), QString("Importi - Netto"));
    EXPECT_EQ(due.horizontalHeader()->sizeHint().height(), 36);
    // No fixed row: no header.
    TabellaTesti totali(1, 2, 0);
    GrigliaTesto rigaTotali(totali);
    rigaTotali.senzaEditor();
    EXPECT_TRUE(rigaTotali.horizontalHeader()->isHidden());
    EXPECT_EQ(rigaTotali.model()->rowCount(), 1);
}

TEST(SpezzaRighe_, RigheComeLeMostraLaCasella) {
    QFont font;
    font.setPixelSize(12);
    const QFontMetrics metrica(font);
    const int larghezza = metrica.horizontalAdvance("parola parola") + 2;
    const QString testo = "parola parola parola  \r\nseconda\r\n\r\nfine";
    const QStringList righe = SpezzaRighe(testo, font, larghezza);
    ASSERT_EQ(righe.size(), 5);
    EXPECT_EQ(righe[0], QString("parola parola "));
    EXPECT_EQ(righe[1], QString("parola"));
    EXPECT_EQ(righe[2], QString("\r\nseconda"));
    EXPECT_EQ(righe[3], QString("\r\n"));
    EXPECT_EQ(righe[4], QString("\r\nfine"));
    // A word longer than the line is cut.
    const QStringList lunga = SpezzaRighe(QString(200, 'x'), font, larghezza);
    EXPECT_GT(lunga.size(), 1);
    EXPECT_EQ(lunga.join(QString()), QString(200, 'x'));
    EXPECT_EQ(SpezzaRighe("", font, larghezza), QStringList{""});
}
