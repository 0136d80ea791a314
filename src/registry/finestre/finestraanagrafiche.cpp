/*
 * Builds the modal window over one customer or supplier archive and drives it from opening to
 * hand-over. Both exec and scegliFornitore go through apre, which creates the archive object,
 * lends it to the grid source and the panel, runs the dialog and then takes everything back. Most
 * commands pass through esegue, which runs the archive's operation, puts the grid on the archive's
 * current cell and refreshes the controls. The archive object holds the current row and column,
 * counted from 0, while the grid's entries start at row 1, so each crossing adds or subtracts one.
 * Outside apre the archive pointer is null, and the refreshing methods return at once.
 */
#include "registry/finestre/finestraanagrafiche.h"

#include "grid/finestre/grigliatesto.h"
#include "grid/finestre/modellogriglia.h"
#include "platform/sistema.h"
#include "registry/comuni.h"
#include "registry/finestre/pannelloaltridati.h"
#include "shell/comandiprincipali.h"
#include "shell/statoshell.h"
#include "system/finestre/gestionecomandi.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// Widths are divided by this as integers before any font scaling, so fractions are dropped: 2800
// twips give 186 pixels, not 186.67.
constexpr int TWIPS_PER_PIXEL = 15;
// The design widths of columns 0 to 4, in twips; column 5 takes the rest,
// columns 6 to 8 are hidden.
constexpr int LARGHEZZE[5] = {2800, 2750, 1400, 600, 600};
// The room left after column 5 (90 twips).
constexpr int MARGINE_COLONNA_5 = 90 / TWIPS_PER_PIXEL;
// The design sizes were drawn for a font about 5 pixels wide a character.
constexpr double CARATTERE_DI_PROGETTO = 5.0;

// Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one
// while the user is typing in a cell.
QPushButton* pulsante(const QString& testo, const QString& nome, QWidget* genitore) {
    auto* p = new QPushButton(testo, genitore);
    p->setObjectName(nome);
    p->setAutoDefault(false);
    return p;
}

// A null widget, which focusChanged sends when the focus leaves the application, counts as
// outside. The container is tested on its own because isAncestorOf is false for the widget itself.
bool dentro(const QWidget* contenitore, const QWidget* w) {
    return w && (w == contenitore || contenitore->isAncestorOf(w));
}
} // namespace

// Only builds and connects the controls. No archive exists until apre, so a resize or focus change
// arriving before then finds a null pointer and does nothing.
FinestraAnagrafiche::FinestraAnagrafiche(TipoArchivio tipo, StatoShell& stato,
                                         ComandiPrincipali* comandi, QWidget* genitore)
    : QDialog(genitore), tipoArchivio(tipo), statoShell(stato), comandiPrincipali(comandi) {
    setObjectName(QStringLiteral("frmCliente"));
    setWindowTitle(titoloArchivio(tipo));
    setModal(true);
    setSizeGripEnabled(true);
    resize(1000, 700);
    // The smallest width is the layout's (no caption is ever cut); the
    // height leaves the grid a few rows.
    setMinimumHeight(520);

    auto* colonna = new QVBoxLayout(this);
    colonna->setSpacing(4);
    colonna->addWidget(creaComandi());
    lbSolaLettura = new QLabel(this);
    lbSolaLettura->setObjectName(QStringLiteral("lbSolaLettura"));
    lbSolaLettura->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    lbSolaLettura->setText(QStringLiteral("Archivio aperto in sola lettura: è in uso da un altro "
                                          "programma. Nulla può essere modificato né salvato."));
    lbSolaLettura->hide();
    colonna->addWidget(lbSolaLettura);
    colonna->addWidget(creaGriglia(), 1);

    auto* esteso = new QHBoxLayout;
    auto* lbContenuto = new QLabel(QStringLiteral("Contenuto più esteso della Cella Corrente"), this);
    txtContenuto = new QLabel(this);
    txtContenuto->setObjectName(QStringLiteral("txtContenuto"));
    // A screen reader reads the content itself, after its caption.
    txtContenuto->setFrameShape(QFrame::StyledPanel);
    txtContenuto->setTextFormat(Qt::PlainText);
    txtContenuto->setWordWrap(true);
    txtContenuto->setTextInteractionFlags(Qt::TextSelectableByMouse);
    txtContenuto->setMinimumHeight(fontMetrics().height() + 6);
    esteso->addWidget(lbContenuto);
    esteso->addWidget(txtContenuto, 1);
    colonna->addLayout(esteso);

    pannello = new PannelloAltriDati(this);
    colonna->addWidget(pannello);
    connect(pannello, &PannelloAltriDati::cambiato, this, [this] { aggiorna(); });
    connect(pannello, &PannelloAltriDati::versoGriglia, this, [this] { mostraCella(); });
    connect(qApp, &QApplication::focusChanged, this, &FinestraAnagrafiche::fuocoCambiato);
}

FinestraAnagrafiche::~FinestraAnagrafiche() {
    // No focus change reaches a window being taken apart; the grid goes
    // before the source it shows.
    disconnect(qApp, nullptr, this, nullptr);
    // Members are destroyed before the QWidget base deletes its children. Without this explicit
    // delete the grid would outlive sorgente, the member it was built on.
    delete FGrid1;
}

QWidget* FinestraAnagrafiche::creaComandi() {
    auto* parte = new QWidget(this);
    // Three rows: the row commands and the save bar; the copy block; the
    // hand-over button with the general help, on the right (its caption is
    // long, and must never be cut).
    auto* colonna = new QVBoxLayout(parte);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(4);
    const int larghezzaAiuto = fontMetrics().horizontalAdvance(QStringLiteral("?")) + 24;

    // The row commands.
    auto* righe = new QHBoxLayout;
    cmdAnnullaRigo = pulsante(QStringLiteral("Annulla modifiche RIGO selezionato"),
                              QStringLiteral("cmdAnnullaRigo"), parte);
    cmdEliminaRigo = pulsante(QStringLiteral("Elimina Rigo Selezionato"),
                              QStringLiteral("cmdEliminaRigo"), parte);
    cmdAggiunge = pulsante(QStringLiteral("Aggiunge"), QStringLiteral("cmdAggiunge"), parte);
    righe->addWidget(cmdAnnullaRigo);
    righe->addWidget(cmdEliminaRigo);
    righe->addWidget(cmdAggiunge);
    righe->addStretch(1);
    colonna->addLayout(righe);
    // The inner lambdas use the archive without testing it because esegue has already checked that
    // it is open.
    connect(cmdAnnullaRigo, &QPushButton::clicked, this,
            [this] { esegue([this] { aperto->annullaModificheRigo(); }); });
    connect(cmdEliminaRigo, &QPushButton::clicked, this,
            [this] { esegue([this] { aperto->eliminaRigo(); }); });
    connect(cmdAggiunge, &QPushButton::clicked, this,
            [this] { esegue([this] { aperto->aggiunge(); }); });

    // The save bar, top right.
    barra = new GestioneComandi(parte);
    // Added after the stretch, so the bar is pushed to the right end of the row commands' line.
    righe->addWidget(barra);
    connect(barra, &GestioneComandi::comando, this, &FinestraAnagrafiche::comandoBarra);

    // The copy block: the copy button, its two directions and "?".
    auto* copia = new QHBoxLayout;
    cmdCopia = pulsante(testoCopiaArchivio(tipoArchivio), QStringLiteral("cmdCopia"), parte);
    auto* direzioni = new QVBoxLayout;
    direzioni->setSpacing(0);
    optCopia[0] = new QRadioButton(
        QStringLiteral("Dall' Archivio Principale nell'Archivio Corrente"), parte);
    optCopia[1] = new QRadioButton(
        QStringLiteral("Dall' Archivio Corrente nell'Archivio Principale"), parte);
    // The group makes the two directions exclusive, and apre also reaches it through group() to
    // clear both of them.
    auto* gruppo = new QButtonGroup(parte);
    for (int k = 0; k < 2; ++k) {
        optCopia[size_t(k)]->setObjectName(QStringLiteral("optCopia_%1").arg(k));
        direzioni->addWidget(optCopia[size_t(k)]);
        gruppo->addButton(optCopia[size_t(k)]);
    }
    cmdHelpCopia = pulsante(QStringLiteral("?"), QStringLiteral("cmdHelpCopia"), parte);
    cmdHelpCopia->setAccessibleName(QStringLiteral("Aiuto sulla copia dell'archivio"));
    cmdHelpCopia->setFixedWidth(larghezzaAiuto);
    copia->addWidget(cmdCopia);
    copia->addLayout(direzioni);
    copia->addWidget(cmdHelpCopia);
    copia->addStretch(1);
    colonna->addLayout(copia);
    // With neither direction checked, which is the state at each opening, Nessuna is still passed
    // on, and the archive decides what to do with it.
    connect(cmdCopia, &QPushButton::clicked, this, [this] {
        const DirezioneCopia direzione = optCopia[0]->isChecked()   ? DirezioneCopia::PrincipaleInCorrente
                                         : optCopia[1]->isChecked() ? DirezioneCopia::CorrenteInPrincipale
                                                                    : DirezioneCopia::Nessuna;
        esegue([this, direzione] { aperto->copiaArchivio(direzione); });
    });
    connect(cmdHelpCopia, &QPushButton::clicked, this, [this] { aperto->aiutoCopia(); });

    // The hand-over button and the general help.
    auto* carica = new QHBoxLayout;
    // The caption stays empty here because it depends on whether a document is being edited; apre
    // sets it at each opening.
    cmdCarica = pulsante(QString(), QStringLiteral("cmdCarica"), parte);
    cmdHelp = pulsante(QStringLiteral("?"), QStringLiteral("cmdHelp"), parte);
    cmdHelp->setAccessibleName(QStringLiteral("Aiuto"));
    cmdHelp->setFixedWidth(larghezzaAiuto);
    carica->addStretch(1);
    carica->addWidget(cmdCarica);
    carica->addWidget(cmdHelp);
    colonna->addLayout(carica);
    connect(cmdCarica, &QPushButton::clicked, this, &FinestraAnagrafiche::consegna);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { aperto->aiutoGenerale(); });
    return parte;
}

QWidget* FinestraAnagrafiche::creaGriglia() {
    FGrid1 = new GrigliaTesto(sorgente, this);
    FGrid1->setObjectName(QStringLiteral("FGrid1"));
    FGrid1->setAccessibleName(tipoArchivio == TipoArchivio::Clienti ? QStringLiteral("Clienti")
                                                                    : QStringLiteral("Fornitori"));
    FGrid1->impostaRegole(RegoleColonne::anagrafiche());
    // The province and the postal code are typed over whole.
    FGrid1->impostaSelezionaTutto(3, true);
    FGrid1->impostaSelezionaTutto(4, true);
    // Widths grow with the font but never shrink below the design. An average character of 7
    // pixels gives 7 / 5 = 1.4, so column 0 becomes 186 * 1.4, cut to 260 pixels; a 4-pixel font
    // keeps the factor at 1.
    const double scala =
        qMax(1.0, fontMetrics().averageCharWidth() / CARATTERE_DI_PROGETTO);
    for (int c = 0; c < 5; ++c)
        FGrid1->impostaLarghezzaColonna(c, int(LARGHEZZE[c] / TWIPS_PER_PIXEL * scala));
    // Columns from 6 on stay in the model but get zero width. Column 5 is left out of both loops
    // because disponeColonne gives it the remaining space.
    for (int c = 6; c < COLONNE_ANAGRAFICA; ++c) FGrid1->impostaLarghezzaColonna(c, 0);
    // The viewport can change width without the window being resized, for instance when a vertical
    // scroll bar appears, so its own resize events are watched.
    FGrid1->viewport()->installEventFilter(this);
    FGrid1->impostaFiltroTasti([this](QKeyEvent* tasto) {
        if (tasto->key() == Qt::Key_F2) {
            pannello->primoGruppo();
            return true;
        }
        // Enter stays in the cell (the window has no default button to press).
        return tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter;
    });
    // Grid row 1 is archive row 0. Only aggiorna follows, not mostraCella, because the grid is
    // already on the chosen cell and needs no repositioning.
    connect(FGrid1, &GrigliaTesto::cellaCambiata, this, [this](int r, int c) {
        if (!aperto) return;
        aperto->selezionaCella(r - 1, c);
        aggiorna();
    });
    connect(FGrid1, &GrigliaTesto::cellaModificata, this, [this] { aggiorna(); });
    // A press on the heading of column 0, 1 or 2 sorts the rows.
    connect(FGrid1->horizontalHeader(), &QHeaderView::sectionPressed, this, [this](int c) {
        if (!aperto || c > 2) return;
        esegue([this, c] { aperto->premeIntestazione(c); });
    });
    // The search button belongs to the window and does not scroll with the rows, so it has to be
    // placed again whenever the grid scrolls.
    connect(FGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { posizionaCerca(); });

    // A child of the window placed over the grid, not of the grid's viewport:
    // a table shows a screen reader its cells only, and the command must be
    // found and pressed there too.
    cmdCercaComune = pulsante(QStringLiteral("Cerca tra i Comuni d'Italia"),
                              QStringLiteral("cmdCercaComune"), this);
    // The cell editor keeps the focus.
    cmdCercaComune->setFocusPolicy(Qt::NoFocus);
    cmdCercaComune->hide();
    connect(cmdCercaComune, &QPushButton::clicked, this,
            [this] { esegue([this] { aperto->cercaComune(); }); });
    return FGrid1;
}

// --- opening and closing -----------------------------------------------------------------------

int FinestraAnagrafiche::exec() {
    // A document counts as being edited only when the window was given the main commands and the
    // shell names a current document. For suppliers the string stays empty even then, and nothing
    // is written into the open invoice.
    const bool inCorso = comandiPrincipali && !statoShell.DocumentoCorrente.isEmpty();
    const QString stringa = inCorso && tipoArchivio == TipoArchivio::Clienti
                                ? comandiPrincipali->documentoAperto.stringaCliente
                                : QString();
    const auto esito = apre(inCorso, stringa);
    // A hand-over without an open document still returns Accepted, but there is no invoice to
    // fill.
    if (esito && inCorso && tipoArchivio == TipoArchivio::Clienti)
        caricaClienteNelDocumento(*esito, comandiPrincipali->documentoAperto);
    return esito ? Accepted : Rejected;
}

std::optional<QString> FinestraAnagrafiche::scegliFornitore(StatoShell& stato,
                                                            const QString& stringaFornitore,
                                                            QWidget* genitore) {
    // Passes no main commands and calls apre directly rather than exec, so the supplier only comes
    // back as the returned string. The window lives on the stack and is gone when this returns.
    FinestraAnagrafiche finestra(TipoArchivio::Fornitori, stato, nullptr, genitore);
    const auto esito = finestra.apre(true, stringaFornitore);
    if (!esito) return std::nullopt;
    return esito->stringa;
}

std::optional<ConsegnaAnagrafica> FinestraAnagrafiche::apre(bool inCorso,
                                                           const QString& stringa) {
    const QString codFile = percorsoCodFile();
    aperto = std::make_unique<ArchivioAnagrafiche>(tipoArchivio, statoShell.CartellaArchivio,
                                                   sistema().cartellaProgramma(), codFile);
    // When the archive does not open, the window is never shown and the pointer goes back to null,
    // as before the call.
    if (!aperto->apre()) {
        aperto.reset();
        return std::nullopt;
    }
    aperto->carica();
    documentoInCorso = inCorso;
    stringaDocumento = stringa;
    // The same window can be opened again; without this, closing it the second time would return
    // the previous hand-over.
    consegnata.reset();

    const bool soloLettura = aperto->soloLettura();
    // The rules are rebuilt at each opening, so a read-only archive does not leave the grid locked
    // for the next one.
    RegoleColonne regole = RegoleColonne::anagrafiche();
    regole.soloLettura = soloLettura;
    FGrid1->impostaRegole(regole);
    sorgente.imposta(aperto.get());
    pannello->imposta(aperto.get(), statoShell.CartellaUtente, codFile);
    lbSolaLettura->setVisible(soloLettura);
    // Neither direction is chosen at opening.
    optCopia[0]->group()->setExclusive(false);
    for (QRadioButton* opzione : optCopia) opzione->setChecked(false);
    optCopia[0]->group()->setExclusive(true);
    cmdCarica->setText(testoConsegna(tipoArchivio, documentoInCorso));
    QFont carattere = cmdCarica->font();
    carattere.setBold(documentoInCorso);
    cmdCarica->setFont(carattere);
    FGrid1->aggiorna();
    // Selecting the entry waits for showEvent, because deciding whether its row is in view needs
    // the grid laid out.
    daAttivare = true;

    // The base version is named explicitly: a plain exec() would reach this class's override,
    // which calls apre again.
    QDialog::exec();

    // The dialog's result code is ignored; only consegnata tells a hand-over from any other
    // closing. It is copied before the source and the panel let go of the archive, which must
    // happen before the archive is destroyed because they hold a plain pointer to it.
    const std::optional<ConsegnaAnagrafica> esito = consegnata;
    sorgente.imposta(nullptr);
    pannello->imposta(nullptr, {}, {});
    FGrid1->aggiorna();
    aperto.reset(); // the lock goes with it
    return esito;
}

void FinestraAnagrafiche::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    disponeColonne();
    // Activated once an opening: returning from its own dialogs keeps the place.
    if (daAttivare) attiva();
}

void FinestraAnagrafiche::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    // Every layout of the window puts the archive back in name order ("Ad
    // ogni avvio di questa procedura la lista dei clienti viene sempre
    // disposta in ordine crescente."), the selected entry kept.
    if (!aperto) return;
    // Resizing therefore also undoes a sort chosen from the headings. The rows may have moved, so
    // the grid is refreshed before going to the archive's current row, and the editor receives the
    // focus only if it already had it.
    aperto->ordinaPerNome();
    FGrid1->aggiorna();
    QWidget* editor = FGrid1->editorAttivo();
    FGrid1->vaiACella(aperto->rigaCorrente() + 1, aperto->colonnaCorrente(),
                      editor && editor->hasFocus());
    aggiorna();
}

void FinestraAnagrafiche::attiva() {
    daAttivare = false;
    if (!aperto) return;
    // Starts from the first entry without taking the focus; only the last move below gives it to
    // the editor.
    FGrid1->vaiACella(1, 0, false);
    FGrid1->impostaRigaInCima(1);
    aperto->selezionaDocumento(stringaDocumento);
    // The archive's row is read after selezionaDocumento has set it. An entry at archive row 41 is
    // grid row 42.
    const int r = aperto->rigaCorrente() + 1;
    const QRect cella = FGrid1->visualRect(FGrid1->modello()->indice(r, 0));
    // The row is brought to the top only when its first cell is not wholly inside the viewport, so
    // an entry already in view does not make the grid jump.
    if (!FGrid1->viewport()->rect().contains(cella)) FGrid1->impostaRigaInCima(r);
    FGrid1->vaiACella(r, 0, true);
    aggiorna();
}

void FinestraAnagrafiche::consegna() {
    if (!aperto) return;
    // Runs before the archive is asked for the entry, just as it precedes closing and saving in
    // comandoBarra, so what it completes is there when the archive acts.
    pannello->completaTelefoni();
    const auto esito = aperto->consegna(documentoInCorso, stringaDocumento);
    // No result means the hand-over did not go through: the window stays open and the controls are
    // refreshed.
    if (!esito) {
        aggiorna();
        return;
    }
    // Must be set before done, since apre reads it as soon as the dialog's loop ends.
    consegnata = esito;
    done(Accepted);
}

// Case 0 closes only if the archive agrees, and leaves consegnata empty so that apre returns
// nothing. Cases 1 and 2 keep the window open, and indices outside 0 to 2 are ignored.
void FinestraAnagrafiche::comandoBarra(int indice) {
    if (!aperto) return;
    switch (indice) {
    case 0: // "Chiude" / "Salva e Chiude"
        pannello->completaTelefoni();
        if (aperto->chiude()) {
            done(Rejected);
            return;
        }
        aggiorna();
        break;
    case 1: // "Annulla"
        esegue([this] { aperto->annullaTutto(); });
        break;
    case 2: // "Salva"
        pannello->completaTelefoni();
        esegue([this] { aperto->salvaSeModificato(); });
        break;
    default:
        break;
    }
}

void FinestraAnagrafiche::keyPressEvent(QKeyEvent* evento) {
    // Esc is the hand-over button's.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        consegna();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// --- the logic and the controls ----------------------------------------------------------------

template <typename Comando>
void FinestraAnagrafiche::esegue(Comando comando) {
    // The order matters: the command may move the current cell, mostraCella then brings the editor
    // there, and aggiorna comes last because it places the search button from the editor's
    // position.
    if (!aperto) return;
    comando();
    mostraCella();
    aggiorna();
}

void FinestraAnagrafiche::mostraCella() {
    if (!aperto) return;
    // The command may have added, removed or reordered rows, so the grid is refreshed before a row
    // number is used on it.
    FGrid1->aggiorna();
    FGrid1->vaiACella(aperto->rigaCorrente() + 1, aperto->colonnaCorrente(), true);
}

// Refreshes the controls around the grid but neither redraws the grid nor moves its cell, so it
// can run while the user is typing. The read-only state overrides the rest: undoing a row needs
// both a writable archive and the archive's own consent.
void FinestraAnagrafiche::aggiorna() {
    if (!aperto) return;
    const bool modificabile = !aperto->soloLettura();
    if (aperto->modificato())
        barra->modificato(aperto->testoPrimoPulsante());
    else
        barra->pulito();
    cmdAnnullaRigo->setEnabled(modificabile && aperto->annullaRigoAbilitato());
    cmdEliminaRigo->setEnabled(modificabile);
    cmdAggiunge->setEnabled(modificabile);
    cmdCopia->setEnabled(modificabile);
    for (QRadioButton* opzione : optCopia) opzione->setEnabled(modificabile);
    txtContenuto->setText(aperto->contenutoEsteso());
    pannello->aggiorna();
    posizionaCerca();
}

void FinestraAnagrafiche::fuocoCambiato(QWidget* vecchio, QWidget* nuovo) {
    // The signal covers the whole application, so it also arrives while the window is hidden or
    // the archive is closed.
    if (!aperto || !isVisible()) return;
    QWidget* editor = FGrid1->editorAttivo();
    // Only entering the panel, or entering the grid from outside it, has an effect. Moves within
    // the grid, such as from table to editor, are excluded so that they do not refill the panel,
    // and focus going to a button leaves the editor as it is.
    if (dentro(pannello, nuovo)) {
        // The cell editor hides while the panel has the focus.
        if (editor && editor->isVisible()) editor->hide();
        posizionaCerca();
    } else if (dentro(FGrid1, nuovo) && !dentro(FGrid1, vecchio)) {
        // The grid takes the focus: the panel from its row, the editor back.
        aperto->riempiePannello();
        // Columns 3 and 4 are the ones creaGriglia marks with impostaSelezionaTutto, and the
        // editor is put back with the same distinction.
        const int c = aperto->colonnaCorrente();
        if (editor && !editor->isVisible()) FGrid1->PosizionaEditor(c == 3 || c == 4, true);
        aggiorna();
    }
}

void FinestraAnagrafiche::disponeColonne() {
    // At scale 1 the first five columns take 186 + 183 + 93 + 40 + 40 = 542 pixels, so a 950-pixel
    // viewport leaves 950 - 542 - 6 = 402 for column 5. The floor is twelve average characters:
    // with 5-pixel characters a 560-pixel viewport would leave 12, and the column gets 60 instead.
    int altre = 0;
    for (int c = 0; c < 5; ++c) altre += FGrid1->columnWidth(c);
    const int resto = FGrid1->viewport()->width() - altre - MARGINE_COLONNA_5;
    FGrid1->impostaLarghezzaColonna(5, qMax(resto, fontMetrics().averageCharWidth() * 12));
    posizionaCerca();
}

void FinestraAnagrafiche::posizionaCerca() {
    QWidget* editor = FGrid1->editorAttivo();
    // The button needs an open, writable archive, a current cell that calls for the search, and an
    // editor that is really on screen. A hidden or parked editor gives no valid position, so the
    // button is hidden too.
    const bool visibile = aperto && !aperto->soloLettura() && aperto->cercaComuneVisibile() &&
                          editor && editor->isVisible() && !FGrid1->editorParcheggiato();
    if (!visibile) {
        cmdCercaComune->hide();
        return;
    }
    // Beside the editor, at the right end of its row.
    const int destra = FGrid1->columnViewportPosition(5) + FGrid1->columnWidth(5);
    const int larghezza = cmdCercaComune->sizeHint().width();
    const QPoint angolo =
        FGrid1->viewport()->mapTo(this, QPoint(qMax(0, destra - larghezza - 2), editor->y()));
    cmdCercaComune->setGeometry(angolo.x(), angolo.y(), larghezza, editor->height());
    cmdCercaComune->show();
    // The grid and the button are both children of the window, so the button must be on top to be
    // seen and clicked.
    cmdCercaComune->raise();
}

bool FinestraAnagrafiche::eventFilter(QObject* oggetto, QEvent* evento) {
    // The viewport already has its new width when this event arrives. The event is only observed:
    // it goes on to the base class, so the grid still handles its own resize.
    if (oggetto == FGrid1->viewport() && evento->type() == QEvent::Resize) disponeColonne();
    return QDialog::eventFilter(oggetto, evento);
}
