#include "system/finestre/dialogogestionecartelle.h"

#include "system/finestre/gestionecomandi.h"
#include "system/posizioni.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr CartellaSpeciale SPECIALI[] = {
    CartellaSpeciale::Utente,    CartellaSpeciale::Programma, CartellaSpeciale::Desktop,
    CartellaSpeciale::Documenti, CartellaSpeciale::Computer,  CartellaSpeciale::Rete};

QPushButton* pulsante(const QString& testo, const QString& nome, QWidget* genitore) {
    auto* p = new QPushButton(testo, genitore);
    p->setObjectName(nome);
    p->setAutoDefault(false);
    return p;
}
} // namespace

DialogoGestioneCartelle::DialogoGestioneCartelle(GestioneCartelle& g, QWidget* genitore)
    : QDialog(genitore, Qt::Dialog | Qt::FramelessWindowHint), gestione(g) {
    setObjectName(QStringLiteral("frmGestioneCartelle"));
    setWindowTitle(TITOLO_GESTIONE_CARTELLE); // for the accessibility tree and the taskbar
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

    auto* centro = new QHBoxLayout;
    auto* speciali = new QGroupBox(QStringLiteral("Cartelle di Sistema"), cornice);
    auto* elencoSpeciali = new QVBoxLayout(speciali);
    for (CartellaSpeciale quale : SPECIALI) {
        const int i = int(quale);
        cmdSpeciale[i] = pulsante(didascaliaSpeciale(quale),
                                  QStringLiteral("cmdSpeciale_%1").arg(i), speciali);
        elencoSpeciali->addWidget(cmdSpeciale[i]);
        connect(cmdSpeciale[i], &QPushButton::clicked, this,
                [this, quale] { esegue([this, quale] { gestione.cartellaSpeciale(quale); }); });
    }
    elencoSpeciali->addStretch(1);
    centro->addWidget(speciali);

    pila = new QStackedWidget(cornice);
    dir1 = new QTreeWidget(pila);
    dir1->setObjectName(QStringLiteral("Dir1"));
    dir1->setAccessibleName(QStringLiteral("Cartelle"));
    dir1->setHeaderHidden(true);
    dir1->setRootIsDecorated(false);
    dir1->setIndentation(14);
    // A single click opens a folder; so do Enter and a double click.
    connect(dir1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* voce) {
        const QString percorso = voce->data(0, Qt::UserRole).toString();
        esegue([this, percorso] { gestione.apre(percorso); });
    });
    connect(dir1, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* voce) {
        const QString percorso = voce->data(0, Qt::UserRole).toString();
        esegue([this, percorso] { gestione.apre(percorso); });
    });
    pila->addWidget(dir1);

    auto* pannelloDischi = new QWidget(pila);
    auto* dischi = new QVBoxLayout(pannelloDischi);
    dischi->setContentsMargins(0, 0, 0, 0);
    lstDischi = new QListWidget(pannelloDischi);
    lstDischi->setObjectName(QStringLiteral("lstDischi"));
    lstDischi->setAccessibleName(QStringLiteral("Risorse del Computer"));
    dischi->addWidget(lstDischi);
    auto* rigaDischi = new QHBoxLayout;
    QPushButton* discoOK = pulsante(QStringLiteral("O.K."), QStringLiteral("cmdDiscoOK"), pannelloDischi);
    QPushButton* discoAnnulla =
        pulsante(QStringLiteral("Annulla"), QStringLiteral("cmdDiscoAnnulla"), pannelloDischi);
    rigaDischi->addStretch(1);
    rigaDischi->addWidget(discoOK);
    rigaDischi->addWidget(discoAnnulla);
    dischi->addLayout(rigaDischi);
    const auto sceglieDisco = [this] {
        const int riga = lstDischi->currentRow();
        esegue([this, riga] { gestione.sceglieDisco(riga); });
    };
    connect(discoOK, &QPushButton::clicked, this, sceglieDisco);
    connect(lstDischi, &QListWidget::itemActivated, this, sceglieDisco);
    connect(discoAnnulla, &QPushButton::clicked, this,
            [this] { esegue([this] { gestione.chiudeDischi(); }); });
    pila->addWidget(pannelloDischi);
    centro->addWidget(pila, 1);

    auto* colonnaFile = new QVBoxLayout;
    auto* lbFile = new QLabel(QStringLiteral("Lista esistenti:"), cornice);
    lbFile->setObjectName(QStringLiteral("lbFile"));
    colonnaFile->addWidget(lbFile);
    file1 = new QListWidget(cornice);
    file1->setObjectName(QStringLiteral("File1"));
    file1->setAccessibleName(QStringLiteral("Lista esistenti"));
    lbFile->setBuddy(file1);
    colonnaFile->addWidget(file1, 1);
    connect(file1, &QListWidget::currentRowChanged, this,
            [this](int riga) { gestione.selezionaFile(riga); });
    connect(file1, &QListWidget::itemActivated, this, [this](QListWidgetItem* voce) {
        // The list is not refreshed while the file is being opened.
        timer1->stop();
        gestione.apreFile(file1->row(voce));
        componeFile();
        timer1->start();
    });
    centro->addLayout(colonnaFile, 1);
    colonna->addLayout(centro, 1);

    auto* basso = new QHBoxLayout;
    QPushButton* crea = pulsante(QStringLiteral("Crea Cartella"), QStringLiteral("cmdCreaCartella"), cornice);
    QPushButton* explorer =
        pulsante(QStringLiteral("Explorer di Windows"), QStringLiteral("cmdCartellaWin"), cornice);
    connect(crea, &QPushButton::clicked, this, [this] { esegue([this] { gestione.creaCartella(); }); });
    connect(explorer, &QPushButton::clicked, this, [this] { gestione.apreExplorer(); });
    basso->addWidget(crea);
    basso->addWidget(explorer);
    barra = new GestioneComandi(cornice);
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

    timer1 = new QTimer(this);
    timer1->setObjectName(QStringLiteral("Timer1"));
    timer1->setInterval(1000);
    connect(timer1, &QTimer::timeout, this, &DialogoGestioneCartelle::aggiornaElenco);
    timer1->start();

    aggiorna();
}

void DialogoGestioneCartelle::esegue(const std::function<void()>& comando) {
    comando();
    aggiorna();
}

void DialogoGestioneCartelle::aggiorna() {
    lbCartella->setText(gestione.cartella());
    componeAlbero(); // also after a folder was created
    componeFile();
    for (CartellaSpeciale quale : SPECIALI)
        cmdSpeciale[int(quale)]->setEnabled(gestione.specialeAbilitata(quale));
    barra->cmdOK(0)->setEnabled(gestione.okAbilitato());

    pila->setCurrentIndex(gestione.sceltaDischi() ? 1 : 0);
    if (gestione.sceltaDischi()) {
        const QSignalBlocker blocco(lstDischi);
        const int riga = std::max(0, lstDischi->currentRow());
        QStringList testi;
        for (const auto& d : gestione.dischi()) testi << d.testo;
        QStringList attuali;
        for (int i = 0; i < lstDischi->count(); ++i) attuali << lstDischi->item(i)->text();
        if (testi != attuali) {
            lstDischi->clear();
            lstDischi->addItems(testi);
        }
        lstDischi->setCurrentRow(std::min(riga, lstDischi->count() - 1));
    }
}

void DialogoGestioneCartelle::componeAlbero() {
    const QSignalBlocker blocco(dir1);
    dir1->clear();
    QTreeWidgetItem* genitore = nullptr;
    QTreeWidgetItem* corrente = nullptr;
    const QIcon aperta = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon chiusa = style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (const auto& voce : gestione.albero()) {
        auto* elemento = genitore && voce.aperta ? new QTreeWidgetItem(genitore)
                         : corrente && !voce.aperta ? new QTreeWidgetItem(corrente)
                                                    : new QTreeWidgetItem(dir1);
        elemento->setText(0, voce.nome);
        elemento->setData(0, Qt::UserRole, voce.percorso);
        elemento->setIcon(0, voce.aperta ? aperta : chiusa);
        if (voce.aperta) genitore = corrente = elemento;
    }
    dir1->expandAll();
    if (corrente) {
        dir1->setCurrentItem(corrente);
        dir1->scrollToItem(corrente);
    }
    alberoMostrato = gestione.cartella();
}

void DialogoGestioneCartelle::componeFile() {
    const QSignalBlocker blocco(file1);
    QStringList attuali;
    for (int i = 0; i < file1->count(); ++i) attuali << file1->item(i)->text();
    if (attuali != gestione.file()) {
        file1->clear();
        file1->addItems(gestione.file());
    }
    file1->setCurrentRow(gestione.fileSelezionato());
}

void DialogoGestioneCartelle::aggiornaElenco() {
    if (gestione.aggiornaFile()) {
        if (alberoMostrato != gestione.cartella()) aggiorna();
        componeFile();
    }
}

void DialogoGestioneCartelle::accept() {
    gestione.ok();
    if (gestione.chiuso()) QDialog::accept();
}

void DialogoGestioneCartelle::reject() {
    // Esc closes the drive chooser first.
    if (gestione.sceltaDischi()) {
        esegue([this] { gestione.chiudeDischi(); });
        return;
    }
    gestione.annulla();
    QDialog::reject();
}

bool DialogoGestioneCartelle::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto != lbTitolo && oggetto != lbCartella) return QDialog::eventFilter(oggetto, evento);
    switch (evento->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(evento);
        if (mouse->button() != Qt::LeftButton) break;
        trascina = true;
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
