/*
 * Shows a date picker and, over it, a day calculator, both working on one Calendario that they
 * hold by reference and that must outlive them. Clicks and typed text go to the Calendario first;
 * the aggiorna methods then copy its state back into the widgets, so the dialogs keep no date of
 * their own. The calculator emits cambiato when it needs a date or closes, and the picker answers
 * by refreshing both windows and showing or hiding the calculator.
 */
#include "util/finestre/dialogocalendario.h"

#include "util/finestre/casellacampo.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QPushButton* pulsante(const QString& testo, const QString& nome, QWidget* genitore) {
    auto* p = new QPushButton(testo, genitore);
    p->setObjectName(nome);
    p->setAutoDefault(false);
    return p;
}

// A box of digits only: typed keys through soloCifre, a paste kept to its digits.
void casellaDiCifre(CasellaCampo* casella, int massimo) {
    casella->setMaxLength(massimo);
    casella->impostaRegole(
        [massimo](Campo& campo, int carattere) {
            campo.applicaTasto(::soloCifre(carattere), massimo);
        },
        [massimo](Campo& campo, int, int) {
            QString cifre;
            for (QChar c : campo.testo)
                if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) cifre += c;
            // This rule also runs after ordinary key and mouse releases, so a text already made of
            // digits must be left alone: going on would send the cursor to the end whenever an
            // arrow key is released.
            if (cifre == campo.testo) return;
            // Cut after the filtering, so that letters do not use up the room of digits. A pasted
            // 1a2b gives 12 with the cursor at 2.
            campo.testo = cifre.left(massimo);
            campo.poneCursore(int(campo.testo.size()));
        });
}

} // namespace

DialogoCalendario::DialogoCalendario(Calendario& c, bool dataNulla, QWidget* genitore)
    : QDialog(genitore), calendario(c) {
    setObjectName(QStringLiteral("frmCalendario"));
    setWindowTitle(TITOLO_CALENDARIO);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* colonna = new QVBoxLayout(this);

    auto* cornice = new QGroupBox(QStringLiteral("   GIORNO   "), this);
    auto* griglia = new QGridLayout(cornice);
    griglia->setSpacing(2);
    for (int g = 1; g <= 31; ++g) {
        QPushButton* p = pulsante(QString::number(g), QStringLiteral("cmdGiorno_%1").arg(g), cornice);
        p->setAccessibleName(QStringLiteral("Giorno %1").arg(g));
        // A click flips the tick of a checkable button by itself; the aggiorna in the handler sets
        // it again from the Calendario, so the tick marks the chosen day and not the last one
        // clicked.
        p->setCheckable(true);
        p->setMinimumWidth(36);
        // Seven to a row: day 8 lands at row 1, column 0, and day 31 at row 4, column 2.
        griglia->addWidget(p, (g - 1) / 7, (g - 1) % 7);
        connect(p, &QPushButton::clicked, this, [this, g] {
            calendario.giorno(g);
            aggiorna();
        });
        // Indexed by the day itself: slot 0 stays null, and loops over the array must start from
        // 1.
        cmdGiorno[g] = p;
    }
    colonna->addWidget(cornice);

    cornice = new QGroupBox(QStringLiteral("   MESE   "), this);
    griglia = new QGridLayout(cornice);
    griglia->setSpacing(2);
    for (int m = 1; m <= 12; ++m) {
        QPushButton* p = pulsante(QString::number(m), QStringLiteral("cmdMese_%1").arg(m), cornice);
        p->setAccessibleName(QStringLiteral("Mese %1").arg(m));
        p->setCheckable(true);
        p->setMinimumWidth(36);
        griglia->addWidget(p, (m - 1) / 6, (m - 1) % 6);
        connect(p, &QPushButton::clicked, this, [this, m] {
            calendario.mese(m);
            aggiorna();
        });
        cmdMese[m] = p;
    }
    colonna->addWidget(cornice);

    cornice = new QGroupBox(QStringLiteral("ANNO"), this);
    auto* anno = new QVBoxLayout(cornice);
    auto* riga = new QHBoxLayout;
    cmdAnnoMeno = pulsante(QStringLiteral("<--"), QStringLiteral("cmdAnnoMeno"), cornice);
    cmdAnnoMeno->setAccessibleName(QStringLiteral("Anno precedente"));
    txtAnno = new CasellaCampo(cornice);
    txtAnno->setObjectName(QStringLiteral("txtAnno"));
    txtAnno->setAccessibleName(QStringLiteral("Anno"));
    txtAnno->setAlignment(Qt::AlignCenter);
    txtAnno->setMaximumWidth(80);
    casellaDiCifre(txtAnno, 4);
    cmdAnnoPiu = pulsante(QStringLiteral("-->"), QStringLiteral("cmdAnnoPiu"), cornice);
    cmdAnnoPiu->setAccessibleName(QStringLiteral("Anno successivo"));
    riga->addStretch(1);
    riga->addWidget(cmdAnnoMeno);
    riga->addWidget(txtAnno);
    riga->addWidget(cmdAnnoPiu);
    riga->addStretch(1);
    anno->addLayout(riga);
    connect(cmdAnnoMeno, &QPushButton::clicked, this, [this] { esegue(&Calendario::annoPrecedente); });
    connect(cmdAnnoPiu, &QPushButton::clicked, this, [this] { esegue(&Calendario::annoSuccessivo); });
    // textChanged also fires when code sets the text; aggiorna blocks it while writing, or its own
    // refresh would come back here.
    connect(txtAnno, &QLineEdit::textChanged, this, [this](const QString& testo) {
        calendario.scriveAnno(testo);
        aggiorna();
    });

    auto* comandi = new QGridLayout;
    QPushButton* cmdOK = pulsante(QStringLiteral("O.K."), QStringLiteral("cmdOK"), cornice);
    cmdOK->setDefault(true);
    QPushButton* cmdAnnulla = pulsante(QStringLiteral("Annulla"), QStringLiteral("cmdAnnulla"), cornice);
    cmdDataOdierna = pulsante(QStringLiteral("Data Odierna"), QStringLiteral("cmdDataOdierna"), cornice);
    QPushButton* cmdDataNulla = pulsante(QStringLiteral("Data Nulla"), QStringLiteral("cmdDataNulla"), cornice);
    // Settled once here: aggiorna does not touch this button, so no member keeps it.
    cmdDataNulla->setVisible(dataNulla);
    cmdCalcolaGiorni = pulsante(QStringLiteral("CalcolaGiorni"), QStringLiteral("cmdCalcolaGiorni"), cornice);
    comandi->addWidget(cmdOK, 0, 0);
    comandi->addWidget(cmdAnnulla, 0, 1);
    comandi->addWidget(cmdDataOdierna, 1, 0);
    comandi->addWidget(cmdDataNulla, 1, 1);
    comandi->addWidget(cmdCalcolaGiorni, 2, 0, 1, 2);
    anno->addLayout(comandi);
    colonna->addWidget(cornice);
    connect(cmdOK, &QPushButton::clicked, this, [this] { esegue(&Calendario::ok); });
    connect(cmdAnnulla, &QPushButton::clicked, this, &DialogoCalendario::reject);
    connect(cmdDataOdierna, &QPushButton::clicked, this, [this] { esegue(&Calendario::dataOdierna); });
    connect(cmdDataNulla, &QPushButton::clicked, this, [this] { esegue(&Calendario::dataNulla); });
    connect(cmdCalcolaGiorni, &QPushButton::clicked, this, [this] {
        // Built on first use and owned by the picker as its child. It must exist before esegue
        // runs, because the aggiorna called there is what shows it, and a null pointer is skipped.
        // Building it once also keeps the cambiato connection single.
        if (!calcolatore) {
            calcolatore = new DialogoCalcolaGiorni(calendario, this);
            connect(calcolatore, &DialogoCalcolaGiorni::cambiato, this, &DialogoCalendario::aggiorna);
        }
        esegue(&Calendario::apreCalcolaGiorni);
    });

    cornice = new QGroupBox(QStringLiteral("   D A T A   "), this);
    auto* colonnaData = new QVBoxLayout(cornice);
    lbData = new QLabel(cornice);
    lbData->setObjectName(QStringLiteral("lbData"));
    lbData->setAlignment(Qt::AlignCenter);
    QFont grande = lbData->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.6);
    grande.setBold(true);
    lbData->setFont(grande);
    lbDataEstesa = new QLabel(cornice);
    lbDataEstesa->setObjectName(QStringLiteral("lbDataEstesa"));
    lbDataEstesa->setAlignment(Qt::AlignCenter);
    colonnaData->addWidget(lbData);
    colonnaData->addWidget(lbDataEstesa);
    colonna->addWidget(cornice);

    // Comes last because it dereferences the buttons, boxes and labels created above.
    aggiorna();
}

// Runs a command given as a member pointer, then lets the Calendario decide the outcome. A command
// that can close the picker must come through here, or the dialog would stay open after the
// Calendario has closed.
void DialogoCalendario::esegue(void (Calendario::*comando)()) {
    (calendario.*comando)();
    if (calendario.chiuso())
        accept();
    else
        aggiorna();
}

// The Calendario hears of the cancellation first and may not close on it; the dialog then stays
// open and shows the resulting state.
void DialogoCalendario::reject() {
    calendario.annulla();
    if (calendario.chiuso())
        QDialog::reject();
    else
        aggiorna();
}

// Refreshes together the widgets that depend on the Calendario, so a handler need not know what
// its command altered. Handlers must change the Calendario before calling this.
void DialogoCalendario::aggiorna() {
    const int giorno = calendario.giornoScelto();
    const int mese = calendario.meseScelto();
    for (int g = 1; g <= 31; ++g) {
        const QSignalBlocker blocco(cmdGiorno[g]);
        cmdGiorno[g]->setVisible(calendario.giornoVisibile(g));
        cmdGiorno[g]->setChecked(g == giorno);
    }
    for (int m = 1; m <= 12; ++m) {
        const QSignalBlocker blocco(cmdMese[m]);
        cmdMese[m]->setChecked(m == mese);
    }
    {
        const QSignalBlocker blocco(txtAnno);
        // setText moves the cursor to the end, so an equal text is not written again and the user
        // can go on typing in the middle of the year.
        if (txtAnno->text() != calendario.testoAnno()) txtAnno->setText(calendario.testoAnno());
    }
    const bool modificabile = calendario.annoModificabile();
    txtAnno->setEnabled(modificabile);
    cmdAnnoMeno->setEnabled(modificabile);
    cmdAnnoPiu->setEnabled(modificabile);
    cmdDataOdierna->setEnabled(calendario.dataOdiernaAbilitata());
    cmdCalcolaGiorni->setVisible(calendario.calcolaGiorniVisibile());
    lbData->setText(calendario.DataScelta());
    lbDataEstesa->setText(calendario.dataEstesa());
    // Null until the calculator is first asked for. Its texts are refreshed before it appears.
    if (calcolatore) {
        calcolatore->aggiorna();
        calcolatore->setVisible(calendario.calcolatore().visibile);
    }
}

DialogoCalcolaGiorni::DialogoCalcolaGiorni(Calendario& c, QWidget* genitore)
    : QDialog(genitore), calendario(c) {
    setObjectName(QStringLiteral("frmCalcolaGiorni"));
    setWindowTitle(TITOLO_CALCOLA_GIORNI);
    // Blocks the picker while the calculator is visible; once the calculator hides to have a date
    // chosen, the picker takes input again.
    setWindowModality(Qt::WindowModal);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* griglia = new QGridLayout(this);

    // The row order matters: the loop below takes row 1 as the number of days and the other two as
    // dates. The & marks the Alt shortcut letter.
    const struct {
        const char* comando;
        CalcoloGiorni calcolo;
        const char* didascalia;
        const char* nome;
    } righe[3] = {
        {"Calcola Data &Iniziale --->", CalcoloGiorni::DataIniziale, "<-- Data Iniziale",
         "Data Iniziale"},
        {"Calcola &Giorni --->", CalcoloGiorni::NumeroGiorni, "<-- Numero giorni", "Numero giorni"},
        {"Calcola Data &Finale --->", CalcoloGiorni::DataFinale, "<-- Data Finale", "Data Finale"},
    };
    for (int r = 0; r < 3; ++r) {
        QPushButton* p = pulsante(QString::fromUtf8(righe[r].comando),
                                  QStringLiteral("cmdCalcola_%1").arg(r), this);
        // Copied for the lambda, since the table is gone once the constructor returns.
        const CalcoloGiorni calcolo = righe[r].calcolo;
        connect(p, &QPushButton::clicked, this, [this, calcolo] {
            calendario.calcola(calcolo);
            aggiorna();
        });
        auto* casella = new CasellaCampo(this);
        casella->setAccessibleName(QString::fromUtf8(righe[r].nome));
        casella->setAlignment(Qt::AlignCenter);
        auto* etichetta = new QLabel(QString::fromUtf8(righe[r].didascalia), this);
        etichetta->setBuddy(casella);
        griglia->addWidget(p, r, 0);
        griglia->addWidget(casella, r, 1);
        griglia->addWidget(etichetta, r, 2);
        if (r == 1) {
            txtGiorni = casella;
            casella->setObjectName(QStringLiteral("txtNumeroGiorni"));
            casellaDiCifre(casella, 9);
            connect(casella, &QLineEdit::textChanged, this,
                    [this](const QString& testo) { calendario.scriveGiorni(testo); });
            continue;
        }
        // Rows 0 and 2 become indexes 0 and 1, the initial and the final date.
        const int i = r == 0 ? 0 : 1;
        casella->setObjectName(i == 0 ? QStringLiteral("txtDataIniziale")
                                      : QStringLiteral("txtDataFinale"));
        casella->setReadOnly(true);
        casella->setCursor(Qt::PointingHandCursor);
        etichetta->setCursor(Qt::PointingHandCursor);
        etichetta->setObjectName(i == 0 ? QStringLiteral("lbDataIniziale")
                                        : QStringLiteral("lbDataFinale"));
        casella->installEventFilter(this);
        etichetta->installEventFilter(this);
        txtData[i] = casella;
        lbData[i] = etichetta;
    }
    aggiorna();
}

void DialogoCalcolaGiorni::aggiorna() {
    const Calendario::Calcolatore& c = calendario.calcolatore();
    txtData[0]->setText(c.dataIniziale);
    txtData[1]->setText(c.dataFinale);
    // Keeps setText from reaching scriveGiorni; the date boxes have no textChanged handler to hold
    // back.
    const QSignalBlocker blocco(txtGiorni);
    if (txtGiorni->text() != c.numeroGiorni) txtGiorni->setText(c.numeroGiorni);
}

bool DialogoCalcolaGiorni::eventFilter(QObject* oggetto, QEvent* evento) {
    // A box and its caption count as one target. The index is 1 for the initial date and 2 for the
    // final one, one more than the array position, because 0 means an object left to QDialog.
    const int indice = oggetto == txtData[0] || oggetto == lbData[0]   ? 1
                       : oggetto == txtData[1] || oggetto == lbData[1] ? 2
                                                                       : 0;
    if (indice == 0) return QDialog::eventFilter(oggetto, evento);
    bool chiede = evento->type() == QEvent::MouseButtonRelease;
    if (evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        chiede = tasto == Qt::Key_Space || tasto == Qt::Key_Return || tasto == Qt::Key_Enter;
    }
    if (!chiede) return QDialog::eventFilter(oggetto, evento);
    chiedeData(indice);
    // Consumed here, so Enter does not travel on to the dialog.
    return true;
}

void DialogoCalcolaGiorni::chiedeData(int indice) {
    // Changed before the signal, because the picker's refresh reads from the Calendario whether
    // the calculator stays visible.
    calendario.chiedeDataCalcolo(indice);
    Q_EMIT cambiato();
}

void DialogoCalcolaGiorni::reject() {
    // Must precede the signal: if visibile were still true, the refresh run by cambiato would show
    // the window again.
    calendario.chiudeCalcolaGiorni();
    QDialog::reject();
    Q_EMIT cambiato();
}
