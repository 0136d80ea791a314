/*
 * Shows the notes of a NoteHelp in a read-only box and reports the user's answer back to it. The
 * constructor takes text, font, captions and size from the note; on showing, adattaAlTesto fits
 * the height to the wrapped text. The buttons record ok or no, while reject and closeEvent record
 * Esc or the close box only if the note is not closed yet. Printing goes through a replaceable
 * function.
 */
#include "system/finestre/dialogohelp.h"

#include "platform/finestre/interazione_qt.h"
#include "system/finestre/stampanote.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr int TWIPS_PER_PIXEL = 15;

// Without autoDefault a focused button does not take over Enter from the default button chosen in
// the constructor.
QPushButton* pulsante(const QString& testo, const QString& nome, QWidget* genitore) {
    auto* p = new QPushButton(testo, genitore);
    p->setObjectName(nome);
    p->setAutoDefault(false);
    return p;
}

// Lines the text takes at a width, wrapped at word boundaries as the box does.
int righeMostrate(const QString& testo, const QFont& carattere, qreal larghezza) {
    int righe = 0;
    for (const QString& paragrafo : testo.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragrafo, carattere);
        QTextOption opzioni;
        opzioni.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opzioni);
        layout.beginLayout();
        int n = 0;
        for (QTextLine linea = layout.createLine(); linea.isValid(); linea = layout.createLine()) {
            // The width must be set before the next createLine, because it decides where this line
            // ends and the following one starts.
            linea.setLineWidth(larghezza);
            ++n;
        }
        layout.endLayout();
        // An empty paragraph still takes a line in the box, so the text "a", an empty line and "b"
        // count 1 + 1 + 1 = 3.
        righe += std::max(n, 1);
    }
    return righe;
}
} // namespace

DialogoHelp::DialogoHelp(NoteHelp& noteHelp, QWidget* genitore)
    : QDialog(genitore), note(noteHelp), stampaRighe(stampaNoteSuPredefinita) {
    setObjectName(QStringLiteral("frmSoloHelp"));
    setWindowTitle(note.titolo());
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* colonna = new QVBoxLayout(this);

    text1 = new QPlainTextEdit(testoVisibile(note.testo()), this);
    text1->setObjectName(QStringLiteral("Text1"));
    text1->setAccessibleName(QStringLiteral("Note"));
    text1->setReadOnly(true);
    text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A bar that is always there keeps the viewport's width the same at every height, so the lines
    // counted in adattaAlTesto still hold after its resize.
    text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont carattere = text1->font();
    carattere.setBold(note.grassetto());
    // An inch has 1440 twips: 96 dots per inch give 15 twips per pixel, 120 give 12. Without a
    // primary screen 96 is assumed.
    const int twipsPerPixel =
        int(std::lround(1440 / (QGuiApplication::primaryScreen()
                                    ? QGuiApplication::primaryScreen()->logicalDotsPerInch()
                                    : 96.0)));
    carattere.setPointSize(note.dimensioneCarattere(twipsPerPixel));
    text1->setFont(carattere);
    colonna->addWidget(text1, 1);

    auto* riga = new QHBoxLayout;
    cmdStampaNote = pulsante(QStringLiteral("Stampa queste Note"), QStringLiteral("cmdStampaNote"), this);
    cmdOK[0] = pulsante(QStringLiteral("O.K."), QStringLiteral("cmdOK_0"), this);
    cmdOK[1] = pulsante(note.didascaliaSi(), QStringLiteral("cmdOK_1"), this);
    cmdOK[2] = pulsante(note.didascaliaNo(), QStringLiteral("cmdOK_2"), this);
    riga->addWidget(cmdStampaNote);
    riga->addStretch(1);
    riga->addWidget(cmdOK[0]);
    riga->addWidget(cmdOK[1]);
    riga->addWidget(cmdOK[2]);
    riga->addStretch(1);
    // Keeps O.K. centred when "Stampa queste Note" stands at the left.
    riga->addSpacing(note.mostraStampa() ? cmdStampaNote->sizeHint().width() : 0);
    colonna->addLayout(riga);

    cmdStampaNote->setVisible(note.mostraStampa());
    cmdOK[0]->setVisible(note.mostraOk());
    cmdOK[1]->setVisible(note.mostraSiNo());
    cmdOK[2]->setVisible(note.mostraSiNo());
    (note.mostraOk() ? cmdOK[0] : cmdOK[1])->setDefault(true);

    connect(cmdOK[0], &QPushButton::clicked, this, [this] {
        note.ok();
        accept();
    });
    connect(cmdOK[1], &QPushButton::clicked, this, [this] {
        note.ok();
        accept();
    });
    // Calls QDialog::reject directly, passing over this class's own reject, so that a "no" is not
    // also reported as Esc.
    connect(cmdOK[2], &QPushButton::clicked, this, [this] {
        note.no();
        QDialog::reject();
    });
    connect(cmdStampaNote, &QPushButton::clicked, this, [this] {
        // With an empty function the button does nothing; the result of the printing is not looked
        // at.
        if (stampaRighe) stampaRighe(note.righeStampa());
    });

    // The width set here stays; adattaAlTesto changes only the height.
    resize(note.larghezzaTwips() / TWIPS_PER_PIXEL, note.altezzaTwips() / TWIPS_PER_PIXEL);
}

// The fitting waits for the showing because the layout has not given the viewport its real width
// while the constructor runs.
void DialogoHelp::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    adattaAlTesto();
}

void DialogoHelp::adattaAlTesto() {
    const qreal margine = text1->document()->documentMargin();
    const qreal larghezza = text1->viewport()->width() - 2 * margine;
    const int righe = righeMostrate(text1->toPlainText(), text1->font(), larghezza);
    const int altezzaRiga = QFontMetrics(text1->font()).lineSpacing();
    // The height that is not text: buttons, frames and both document margins. A window 400 high
    // with a viewport of 330 and a margin of 4 gives 400 - 330 + 8 = 78.
    const int spazio = height() - text1->viewport()->height() + int(std::ceil(2 * margine));
    const int nuova = altezzaAdattata(height(), spazio, righe, altezzaRiga);
    if (nuova == height()) return;
    // resize keeps the top left corner, so the centre is taken before it and the window is moved
    // back around that point.
    const QPoint centro = geometry().center();
    resize(width(), nuova);
    QRect posto = geometry();
    posto.moveCenter(centro);
    move(posto.topLeft());
}

void DialogoHelp::reject() {
    // Esc (the close box comes through closeEvent).
    if (!note.chiuso()) note.esc();
    QDialog::reject();
}

void DialogoHelp::closeEvent(QCloseEvent* evento) {
    // Must come before the base call: QDialog::closeEvent calls reject on a visible dialog, which
    // would report Esc if the note were still open.
    if (!note.chiuso()) note.chiudeDaTitolo();
    QDialog::closeEvent(evento);
}
