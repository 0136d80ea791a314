/*
 * Builds the modal window that offers what to do with a finished print and keeps its list of saved
 * documents in step with the folder. The constructor only lays out the widgets and connects their
 * signals; the texts that depend on the document are filled in by showEvent, so SalvaComeDOC must
 * have run on the shared OpzioniStampe before the window is shown. The commands are passed on to
 * that object, which does the file work and talks to the user. The list is refreshed through
 * aggiornaElenco alone, called on showing, by the timer and after the actions that can change the
 * folder.
 */
#include "printing/finestre/dialogoopzionistampe.h"

#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Design units: 15 twips a pixel.
constexpr int twips(int t) {
    // Integer division, so a remainder would be dropped; the measures used here are multiples of
    // 15, such as 2985, which gives 199.
    return t / 15;
}

void colora(QWidget* w, const char* colore) {
    w->setStyleSheet(QStringLiteral("background-color: %1;").arg(QLatin1String(colore)));
}

// The dialog's own font with every property marked as set: a child given it
// keeps it instead of inheriting the notes frame's 12-point bold.
QFont carattereNormale(const QWidget* w) {
    QFont carattere = w->font();
    carattere.setBold(false);
    carattere.setPointSizeF(carattere.pointSizeF());
    carattere.setFamilies(carattere.families());
    return carattere;
}
} // namespace

DialogoOpzioniStampe::DialogoOpzioniStampe(OpzioniStampe& opzioniStampe, QWidget* genitore)
    : QDialog(genitore), opzioni(opzioniStampe) {
    setWindowTitle(TITOLO_OPZIONI_STAMPE);
    // With CustomizeWindowHint only the hints named here apply: the window has a title but no
    // close button, which leaves "E S C E " and the Esc key as the ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    const QFont normale = carattereNormale(this);

    // Laid out, not placed: the design's places cut the texts off with other
    // fonts and scalings. The list on the left; the notes with the commands,
    // the file manager command and its explanation on the right.
    auto* righe = new QHBoxLayout(this);
    auto* sinistra = new QVBoxLayout;
    auto* destra = new QVBoxLayout;
    // The two widths serve as stretch factors, not as fixed sizes: the columns share the window as
    // 199 to 433 and keep that ratio when it grows.
    righe->addLayout(sinistra, twips(2985));
    righe->addLayout(destra, twips(6495));

    auto* label2 = new QLabel(OpzioniStampe::testoElenco(), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setFrameShape(QFrame::Box);
    label2->setWordWrap(true);
    label2->setAlignment(Qt::AlignCenter);
    label2->setMargin(2);
    sinistra->addWidget(label2);

    file1 = new QListWidget(this);
    file1->setObjectName(QStringLiteral("File1"));
    file1->setAccessibleName(QStringLiteral("Documenti in AttiDefinitivi"));
    sinistra->addWidget(file1, 1);
    connect(file1, &QListWidget::itemDoubleClicked, this, &DialogoOpzioniStampe::doppioClick);

    cmdAnnulla = new QPushButton(QStringLiteral("E S C E "), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    cmdAnnulla->setMinimumWidth(twips(1485));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
    // one. It is switched off on all five, so Enter cannot start a save by accident.
    cmdAnnulla->setAutoDefault(false);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject); // also the Esc key
    destra->addWidget(cmdAnnulla, 0, Qt::AlignRight);

    auto* cornice = new QGroupBox(QStringLiteral("N  O  T  E"), this);
    QFont grassetto = cornice->font();
    grassetto.setPointSize(12);
    grassetto.setBold(true);
    cornice->setFont(grassetto);
    auto* note = new QVBoxLayout(cornice);
    destra->addWidget(cornice, 1);

    lbNote = new QPlainTextEdit(cornice);
    lbNote->setObjectName(QStringLiteral("lbNote"));
    lbNote->setAccessibleName(QStringLiteral("Note"));
    lbNote->setReadOnly(true);
    lbNote->setFont(normale);
    lbNote->setMinimumHeight(twips(1500));
    colora(lbNote, "#ffff80");
    note->addWidget(lbNote, 1);

    // The notes leave room for the third command, "Salva come PDF".
    for (int i = 0; i < 3; ++i) {
        comandi[i] = new QPushButton(cornice);
        comandi[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        comandi[i]->setFont(normale);
        comandi[i]->setAutoDefault(false);
        colora(comandi[i], "#80ff80");
        note->addWidget(comandi[i]);
    }
    comandi[1]->setText(QStringLiteral("Crea Documento di Stampa come File Temporaneo"));
    // The caption of this button depends on the document and is set in showEvent. The list is
    // refreshed at once instead of waiting for the next tick of the timer.
    connect(comandi[0], &QPushButton::clicked, this, [this] {
        this->opzioni.salvaDefinitivo();
        aggiornaElenco();
    });
    connect(comandi[1], &QPushButton::clicked, this, [this] { this->opzioni.apreTemporaneo(); });
    comandi[2]->setText(TESTO_SALVA_PDF);
    connect(comandi[2], &QPushButton::clicked, this, [this] {
        // salvaPdf returns only when the conversion has ended or failed, so the wait cursor covers
        // the whole call. Qt stacks override cursors: each set needs its own restore.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        this->opzioni.salvaPdf();
        QApplication::restoreOverrideCursor();
        aggiornaElenco();
    });

    cmdCartellaWin = new QPushButton(QStringLiteral("EXPLORER di WINDOWS"), this);
    cmdCartellaWin->setObjectName(QStringLiteral("cmdCartellaWin"));
    cmdCartellaWin->setAutoDefault(false);
    colora(cmdCartellaWin, "#80ffff");
    connect(cmdCartellaWin, &QPushButton::clicked, this, [this] {
        this->opzioni.apreCartella();
        aggiornaElenco();
    });
    destra->addWidget(cmdCartellaWin);

    auto* label3 = new QLabel(OpzioniStampe::testoCartella(), this);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setWordWrap(true);
    label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    destra->addWidget(label3);

    // Started by showEvent and not here, so the folder is not polled before the window is shown.
    timer1 = new QTimer(this);
    timer1->setInterval(1000);
    connect(timer1, &QTimer::timeout, this, &DialogoOpzioniStampe::aggiornaElenco);

    // The design's size, or more when the texts need it.
    resize(sizeHint().expandedTo(QSize(twips(9495), twips(6150))));
}

void DialogoOpzioniStampe::showEvent(QShowEvent* evento) {
    // Prepared by SalvaComeDOC before each showing.
    QString didascalia = opzioni.didascaliaSalva();
    // The caption separates its two lines with a CR, while a button breaks its text at LF.
    didascalia.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    comandi[0]->setText(didascalia);
    lbNote->setPlainText(opzioni.note());
    aggiornaElenco();
    timer1->start();
    QDialog::showEvent(evento);
}

void DialogoOpzioniStampe::aggiornaElenco() {
    const QStringList nomi = opzioni.elencoFile();
    QStringList attuali;
    for (int i = 0; i < file1->count(); ++i) attuali << file1->item(i)->text();
    // Nothing is touched when names and order are the same; otherwise the refresh would reset the
    // selection and the scrolling every second.
    if (nomi == attuali) return;
    const int selezionato = file1->currentRow();
    file1->clear();
    file1->addItems(nomi);
    // The row is kept, not the name. With row 4 selected and only three files left, row 2 is
    // taken; with no selection (-1) none is made.
    if (selezionato >= 0 && file1->count() > 0)
        file1->setCurrentRow(std::min(selezionato, file1->count() - 1));
}

// The file may have gone since the last refresh: apreElencato checks and tells the user, and the
// refresh then drops the name. That refresh may clear the list and delete its items, so voce must
// not be used after it.
void DialogoOpzioniStampe::doppioClick(QListWidgetItem* voce) {
    if (voce) opzioni.apreElencato(voce->text());
    aggiornaElenco();
}
