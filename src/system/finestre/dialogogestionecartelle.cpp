/*
 * Shows the folder browser window: a title and the current path above a PannelloCartelle, with the
 * command buttons below. The folder and the choices live in the GestioneCartelle held by
 * reference, which the panel shares and which must outlive the window. After a command the panel
 * emits cambiata, and aggiorna then rereads the path and whether O.K. is allowed. Closing goes
 * through accept and reject, which consult that object first.
 */
#include "system/finestre/dialogogestionecartelle.h"

#include "system/finestre/gestionecomandi.h"
#include "system/finestre/pannellocartelle.h"
#include "system/posizioni.h"
#include "util/finestre/pulsanti.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

DialogoGestioneCartelle::DialogoGestioneCartelle(GestioneCartelle& g, QWidget* genitore)
    : QDialog(genitore, Qt::Dialog | Qt::FramelessWindowHint), gestione(g) {
    setObjectName(QStringLiteral("frmGestioneCartelle"));
    setWindowTitle(TITOLO_GESTIONE_CARTELLE); // for the accessibility tree and the taskbar
    // 760 by 480 pixels.
    resize(11400 / 15, 7200 / 15);
    auto* esterno = new QVBoxLayout(this);
    esterno->setContentsMargins(0, 0, 0, 0);
    auto* cornice = new QFrame(this);
    cornice->setFrameShape(QFrame::Box);
    cornice->setLineWidth(2);
    esterno->addWidget(cornice);
    auto* colonna = new QVBoxLayout(cornice);

    lbTitolo = new QLabel(TITOLO_GESTIONE_CARTELLE, cornice);
    lbTitolo->setObjectName(QStringLiteral("lbTitolo"));
    lbTitolo->setAlignment(Qt::AlignCenter);
    QFont grassetto = lbTitolo->font();
    grassetto.setBold(true);
    grassetto.setPointSizeF(grassetto.pointSizeF() * 1.3);
    lbTitolo->setFont(grassetto);
    lbTitolo->setAutoFillBackground(true);
    lbTitolo->setBackgroundRole(QPalette::Highlight);
    lbTitolo->setForegroundRole(QPalette::HighlightedText);
    lbTitolo->setCursor(Qt::SizeAllCursor);
    // The label's mouse events go to eventFilter first; without this the frameless window could
    // not be dragged by its title.
    lbTitolo->installEventFilter(this);
    colonna->addWidget(lbTitolo);

    lbCartella = new QLabel(cornice);
    lbCartella->setObjectName(QStringLiteral("lbCartella"));
    lbCartella->setFrameShape(QFrame::Panel);
    lbCartella->setFrameShadow(QFrame::Sunken);
    lbCartella->setTextInteractionFlags(Qt::NoTextInteraction);
    lbCartella->setCursor(Qt::SizeAllCursor);
    lbCartella->installEventFilter(this);
    colonna->addWidget(lbCartella);

    pannello = new PannelloCartelle(gestione, QStringLiteral("Lista esistenti:"), cornice);
    connect(pannello, &PannelloCartelle::cambiata, this, &DialogoGestioneCartelle::aggiorna);
    // apreFile does not go through esegue, so the panel is redrawn by hand and cambiata is not
    // emitted: the path label and O.K. stay as they were.
    connect(pannello, &PannelloCartelle::fileAttivato, this, [this](int riga) {
        // The list is not refreshed while the file is being opened.
        pannello->timer()->stop();
        gestione.apreFile(riga);
        pannello->aggiorna();
        pannello->timer()->start();
    });
    colonna->addWidget(pannello, 1);

    auto* basso = new QHBoxLayout;
    QPushButton* crea =
        pulsante(QStringLiteral("Crea Cartella"), QStringLiteral("cmdCreaCartella"), cornice);
    QPushButton* explorer =
        pulsante(QStringLiteral("Explorer di Windows"), QStringLiteral("cmdCartellaWin"), cornice);
    // Going through esegue redraws the tree and the files with the new folder and then brings
    // aggiorna; the file manager button below changes nothing shown here and calls directly.
    connect(crea, &QPushButton::clicked, this,
            [this] { pannello->esegue([this] { gestione.creaCartella(); }); });
    connect(explorer, &QPushButton::clicked, this, [this] { gestione.apreExplorer(); });
    basso->addWidget(crea);
    basso->addWidget(explorer);
    barra = new GestioneComandi(cornice);
    // The modified state is used for its enabled "Annulla", which the clean state would disable.
    // Button 2 has no action in the handler below, so it is hidden.
    barra->modificato(QStringLiteral("O.K."));
    barra->cmdOK(2)->hide();
    basso->addWidget(barra, 1);
    colonna->addLayout(basso);
    connect(barra, &GestioneComandi::comando, this, [this](int indice) {
        if (indice == 0)
            accept();
        else if (indice == 1)
            reject();
    });

    // The panel filled itself in its constructor without emitting cambiata, so the path and O.K.
    // need this first update. It must follow the creation of barra, which aggiorna uses.
    aggiorna();
}

void DialogoGestioneCartelle::aggiorna() {
    lbCartella->setText(gestione.cartella());
    barra->cmdOK(0)->setEnabled(gestione.okAbilitato());
}

void DialogoGestioneCartelle::aggiornaElenco() {
    pannello->aggiornaElenco();
}

// ok() may leave the choice open: the window closes only when chiuso() is true afterwards,
// otherwise it stays for another try.
void DialogoGestioneCartelle::accept() {
    gestione.ok();
    if (gestione.chiuso()) QDialog::accept();
}

// "Annulla" on the bar comes here as well as Esc. While the drive chooser is shown, a first call
// closes only the chooser; the next one tells gestione and closes the window.
void DialogoGestioneCartelle::reject() {
    // Esc closes the drive chooser first.
    if (gestione.sceltaDischi()) {
        pannello->esegue([this] { gestione.chiudeDischi(); });
        return;
    }
    gestione.annulla();
    QDialog::reject();
}

// The drag runs from a left press to the release, with trascina true in between. Events used for
// it return true and do not reach the label; the others go on to QDialog.
bool DialogoGestioneCartelle::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto != lbTitolo && oggetto != lbCartella) return QDialog::eventFilter(oggetto, evento);
    switch (evento->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(evento);
        if (mouse->button() != Qt::LeftButton) break;
        trascina = true;
        // The pointer's distance from the window's corner. With the window at (100, 50), a press
        // at (130, 60) stores (30, 10); moving the pointer to (200, 100) then puts the corner at
        // (170, 90).
        presa = mouse->globalPosition().toPoint() - frameGeometry().topLeft();
        return true;
    }
    case QEvent::MouseMove:
        if (!trascina) break;
        move(static_cast<QMouseEvent*>(evento)->globalPosition().toPoint() - presa);
        return true;
    case QEvent::MouseButtonRelease: {
        if (!trascina) break;
        trascina = false;
        // Pulled back so that enough of the window stays on the screen.
        const QScreen* schermo = screen();
        const QRect area = schermo ? schermo->geometry() : QRect(0, 0, 1024, 768);
        // The position is passed relative to the screen's own corner, which is added back in the
        // move below. On a screen that starts at x = 1920, a window at x = 2000 is passed as 80.
        const Punto p = tieneSulloSchermo(
            Punto{double(x() - area.left()), double(y() - area.top())}, width(), height(),
            area.width(), area.height());
        move(area.left() + int(p.sinistra), area.top() + int(p.alto));
        return true;
    }
    default:
        break;
    }
    return QDialog::eventFilter(oggetto, evento);
}
