#include "printing/finestre/dialogoopzionistampe.h"

#include <QApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {
// Design units: 15 twips a pixel.
QRect twips(int sinistra, int alto, int larghezza, int altezza) {
    return {sinistra / 15, alto / 15, larghezza / 15, altezza / 15};
}

void colora(QWidget* w, const char* colore) {
    w->setStyleSheet(QStringLiteral("background-color: %1;").arg(QLatin1String(colore)));
}
} // namespace

DialogoOpzioniStampe::DialogoOpzioniStampe(OpzioniStampe& opzioniStampe, QWidget* genitore)
    : QDialog(genitore), opzioni(opzioniStampe) {
    setWindowTitle(TITOLO_OPZIONI_STAMPE);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(9495 / 15, 6150 / 15);
    setModal(true);

    auto* label2 = new QLabel(OpzioniStampe::testoElenco(), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setFrameShape(QFrame::Box);
    label2->setWordWrap(true);
    label2->setAlignment(Qt::AlignCenter);
    label2->setGeometry(twips(0, 30, 2955, 915));

    file1 = new QListWidget(this);
    file1->setObjectName(QStringLiteral("File1"));
    file1->setGeometry(twips(0, 960, 2985, 5160));
    connect(file1, &QListWidget::itemDoubleClicked, this, &DialogoOpzioniStampe::doppioClick);

    cmdAnnulla = new QPushButton(QStringLiteral("E S C E "), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    cmdAnnulla->setGeometry(twips(7980, 0, 1485, 345));
    cmdAnnulla->setAutoDefault(false);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject); // also the Esc key

    auto* cornice = new QGroupBox(QStringLiteral("N  O  T  E"), this);
    QFont grassetto = cornice->font();
    grassetto.setPointSize(12);
    grassetto.setBold(true);
    cornice->setFont(grassetto);
    cornice->setGeometry(twips(2970, 840, 6495, 4125));

    lbNote = new QPlainTextEdit(cornice);
    lbNote->setObjectName(QStringLiteral("lbNote"));
    lbNote->setReadOnly(true);
    lbNote->setFont(font());
    colora(lbNote, "#ffff80");
    lbNote->setGeometry(twips(96, 300, 6345, 2330));

    // The notes leave room for the third command, "Salva come PDF".
    const QRect posti[3] = {twips(60, 2690, 6375, 615), twips(60, 3320, 6375, 345),
                            twips(60, 3690, 6375, 345)};
    for (int i = 0; i < 3; ++i) {
        comandi[i] = new QPushButton(cornice);
        comandi[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        comandi[i]->setFont(font());
        comandi[i]->setGeometry(posti[i]);
        comandi[i]->setAutoDefault(false);
        colora(comandi[i], "#80ff80");
    }
    comandi[1]->setText(QStringLiteral("Crea Documento di Stampa come File Temporaneo"));
    connect(comandi[0], &QPushButton::clicked, this, [this] {
        this->opzioni.salvaDefinitivo();
        aggiornaElenco();
    });
    connect(comandi[1], &QPushButton::clicked, this, [this] { this->opzioni.apreTemporaneo(); });
    comandi[2]->setText(TESTO_SALVA_PDF);
    connect(comandi[2], &QPushButton::clicked, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        this->opzioni.salvaPdf();
        QApplication::restoreOverrideCursor();
        aggiornaElenco();
    });

    cmdCartellaWin = new QPushButton(QStringLiteral("EXPLORER di WINDOWS"), this);
    cmdCartellaWin->setObjectName(QStringLiteral("cmdCartellaWin"));
    cmdCartellaWin->setGeometry(twips(3000, 5010, 6420, 360));
    cmdCartellaWin->setAutoDefault(false);
    colora(cmdCartellaWin, "#80ffff");
    connect(cmdCartellaWin, &QPushButton::clicked, this, [this] {
        this->opzioni.apreCartella();
        aggiornaElenco();
    });

    auto* label3 = new QLabel(OpzioniStampe::testoCartella(), this);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setWordWrap(true);
    label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label3->setGeometry(twips(3090, 5520, 6255, 705));

    timer1 = new QTimer(this);
    timer1->setInterval(1000);
    connect(timer1, &QTimer::timeout, this, &DialogoOpzioniStampe::aggiornaElenco);
}

void DialogoOpzioniStampe::showEvent(QShowEvent* evento) {
    // Prepared by SalvaComeDOC before each showing.
    QString didascalia = opzioni.didascaliaSalva();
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
    if (nomi == attuali) return;
    const int selezionato = file1->currentRow();
    file1->clear();
    file1->addItems(nomi);
    if (selezionato >= 0 && file1->count() > 0)
        file1->setCurrentRow(std::min(selezionato, file1->count() - 1));
}

void DialogoOpzioniStampe::doppioClick(QListWidgetItem* voce) {
    if (voce) opzioni.apreElencato(voce->text());
    aggiornaElenco();
}
