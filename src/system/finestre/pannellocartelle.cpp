/*
 * Shows a GestioneCartelle in three columns: the special folders, the folder tree or the drive
 * chooser in its place, and the files. Folder commands go through esegue, which runs them on the
 * shared object, redraws from it and emits cambiata for the owner. Selecting or activating a file
 * is passed on as a signal instead, without a redraw. A timer looks for changed files every
 * second, and redraws block the lists' signals so that they do not pass for choices of the user.
 */
#include "system/finestre/pannellocartelle.h"

#include "util/finestre/pulsanti.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The special folders that get a button, in the order shown. The enum value, not the position
// here, is the index in cmdSpeciale, so loops over the buttons go through this array.
constexpr CartellaSpeciale SPECIALI[] = {
    CartellaSpeciale::Utente,    CartellaSpeciale::Programma, CartellaSpeciale::Desktop,
    CartellaSpeciale::Documenti, CartellaSpeciale::Computer,  CartellaSpeciale::Rete};

} // namespace

PannelloCartelle::PannelloCartelle(GestioneCartelle& g, const QString& intestazioneFile,
                                   QWidget* genitore)
    : QWidget(genitore), gestione(g) {
    auto* centro = new QHBoxLayout(this);
    centro->setContentsMargins(0, 0, 0, 0);
    auto* speciali = new QGroupBox(QStringLiteral("Cartelle di Sistema"), this);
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

    pila = new QStackedWidget(this);
    dir1 = new QTreeWidget(pila);
    dir1->setObjectName(QStringLiteral("Dir1"));
    dir1->setAccessibleName(QStringLiteral("Cartelle"));
    dir1->setHeaderHidden(true);
    dir1->setRootIsDecorated(false);
    dir1->setIndentation(14);
    // A single click opens a folder; so do Enter and a double click.
    const auto apre = [this](QTreeWidgetItem* voce) {
        // The path is copied out of the item because esegue redraws the tree, and its clear()
        // deletes the item.
        const QString percorso = voce->data(0, Qt::UserRole).toString();
        esegue([this, percorso] { gestione.apre(percorso); });
    };
    connect(dir1, &QTreeWidget::itemClicked, this, apre);
    connect(dir1, &QTreeWidget::itemActivated, this, apre);
    pila->addWidget(dir1);

    auto* pannelloDischi = new QWidget(pila);
    auto* dischi = new QVBoxLayout(pannelloDischi);
    dischi->setContentsMargins(0, 0, 0, 0);
    lstDischi = new QListWidget(pannelloDischi);
    lstDischi->setObjectName(QStringLiteral("lstDischi"));
    lstDischi->setAccessibleName(QStringLiteral("Risorse del Computer"));
    dischi->addWidget(lstDischi);
    auto* rigaDischi = new QHBoxLayout;
    QPushButton* discoOK =
        pulsante(QStringLiteral("O.K."), QStringLiteral("cmdDiscoOK"), pannelloDischi);
    QPushButton* discoAnnulla =
        pulsante(QStringLiteral("Annulla"), QStringLiteral("cmdDiscoAnnulla"), pannelloDischi);
    rigaDischi->addStretch(1);
    rigaDischi->addWidget(discoOK);
    rigaDischi->addWidget(discoAnnulla);
    dischi->addLayout(rigaDischi);
    const auto sceglieDisco = [this] {
        // -1 when no row is current, and handed on as it is.
        const int riga = lstDischi->currentRow();
        esegue([this, riga] { gestione.sceglieDisco(riga); });
    };
    connect(discoOK, &QPushButton::clicked, this, sceglieDisco);
    connect(lstDischi, &QListWidget::itemActivated, this, sceglieDisco);
    connect(discoAnnulla, &QPushButton::clicked, this,
            [this] { esegue([this] { gestione.chiudeDischi(); }); });
    // The order of the two addWidget calls counts: the tree is page 0 and the chooser page 1, the
    // indexes aggiorna uses.
    pila->addWidget(pannelloDischi);
    centro->addWidget(pila, 1);

    auto* colonnaFile = new QVBoxLayout;
    auto* lbFile = new QLabel(intestazioneFile, this);
    lbFile->setObjectName(QStringLiteral("lbFile"));
    colonnaFile->addWidget(lbFile);
    file1 = new QListWidget(this);
    file1->setObjectName(QStringLiteral("File1"));
    // The heading without its final colon names the list for screen readers: "Lista esistenti:"
    // becomes "Lista esistenti".
    QString nome = intestazioneFile.trimmed();
    if (nome.endsWith(QLatin1Char(':'))) nome.chop(1);
    file1->setAccessibleName(nome);
    lbFile->setBuddy(file1);
    colonnaFile->addWidget(file1, 1);
    // gestione learns the row before the signal goes out, so a receiver already finds the new
    // selection there. The row is -1 when nothing is selected.
    connect(file1, &QListWidget::currentRowChanged, this, [this](int riga) {
        gestione.selezionaFile(riga);
        Q_EMIT fileSelezionato(riga);
    });
    connect(file1, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* voce) { Q_EMIT fileAttivato(file1->row(voce)); });
    centro->addLayout(colonnaFile, 1);

    timer1 = new QTimer(this);
    timer1->setObjectName(QStringLiteral("Timer1"));
    timer1->setInterval(1000);
    connect(timer1, &QTimer::timeout, this, &PannelloCartelle::aggiornaElenco);
    timer1->start();

    // Comes last because aggiorna works on the buttons, the stack and the lists created above.
    aggiorna();
}

// The order matters: receivers of cambiata find both gestione and the widgets up to date. The
// redraw and the signal follow even when the command changed nothing.
void PannelloCartelle::esegue(const std::function<void()>& comando) {
    comando();
    aggiorna();
    Q_EMIT cambiata();
}

void PannelloCartelle::aggiorna() {
    componeAlbero(); // also after a folder was created
    componeFile();
    for (CartellaSpeciale quale : SPECIALI)
        cmdSpeciale[int(quale)]->setEnabled(gestione.specialeAbilitata(quale));

    pila->setCurrentIndex(gestione.sceltaDischi() ? 1 : 0);
    if (gestione.sceltaDischi()) {
        const QSignalBlocker blocco(lstDischi);
        // The current row is kept across a refill, and with none yet the first drive is chosen. If
        // row 3 was current and two drives remain, the min below gives 1; an empty list gives -1,
        // no row.
        const int riga = std::max(0, lstDischi->currentRow());
        QStringList testi;
        for (const auto& d : gestione.dischi()) testi << d.testo;
        QStringList attuali;
        for (int i = 0; i < lstDischi->count(); ++i) attuali << lstDischi->item(i)->text();
        // Refilled only when the texts differ, so an unchanged list is not rebuilt under the user.
        if (testi != attuali) {
            lstDischi->clear();
            lstDischi->addItems(testi);
        }
        lstDischi->setCurrentRow(std::min(riga, lstDischi->count() - 1));
    }
}

void PannelloCartelle::componeAlbero() {
    // clear() and setCurrentItem would otherwise send the tree's signals during the rebuild.
    const QSignalBlocker blocco(dir1);
    dir1->clear();
    QTreeWidgetItem* genitore = nullptr;
    QTreeWidgetItem* corrente = nullptr;
    const QIcon aperta = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon chiusa = style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (const auto& voce : gestione.albero()) {
        // The flat list becomes a tree by its open flags: an open folder goes under the open one
        // before it, a closed one under the last open one, and without such a parent an entry is
        // at the top. Open "/", open "home", closed "a" and closed "b" give "/" with "home" in it,
        // and "a" and "b" side by side in "home".
        auto* elemento = genitore && voce.aperta    ? new QTreeWidgetItem(genitore)
                         : corrente && !voce.aperta ? new QTreeWidgetItem(corrente)
                                                    : new QTreeWidgetItem(dir1);
        elemento->setText(0, voce.nome);
        elemento->setData(0, Qt::UserRole, voce.percorso);
        elemento->setIcon(0, voce.aperta ? aperta : chiusa);
        if (voce.aperta) genitore = corrente = elemento;
    }
    dir1->expandAll();
    // The last open folder becomes the current item and is scrolled into view; with no open folder
    // nothing is selected.
    if (corrente) {
        dir1->setCurrentItem(corrente);
        dir1->scrollToItem(corrente);
    }
    // Remembers the folder the tree was drawn for, which aggiornaElenco compares with the folder
    // in use.
    alberoMostrato = gestione.cartella();
}

void PannelloCartelle::componeFile() {
    const QSignalBlocker blocco(file1);
    QStringList attuali;
    for (int i = 0; i < file1->count(); ++i) attuali << file1->item(i)->text();
    // This also runs from the timer: an unchanged list keeps its items and its scroll position.
    if (attuali != gestione.file()) {
        file1->clear();
        file1->addItems(gestione.file());
    }
    // The selection comes from gestione, since clear() loses the list's own. With the signals
    // blocked, fileSelezionato is not emitted for it.
    file1->setCurrentRow(gestione.fileSelezionato());
}

// The timer's step. When aggiornaFile reports no change, no widget is touched. If the folder in
// use is no longer the one drawn, the whole panel is redrawn and the owner told through cambiata;
// otherwise the file list alone is enough.
void PannelloCartelle::aggiornaElenco() {
    if (!gestione.aggiornaFile()) return;
    if (alberoMostrato != gestione.cartella()) {
        aggiorna();
        Q_EMIT cambiata();
        return;
    }
    componeFile();
}
