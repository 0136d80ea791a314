/*
 * Shows a text grid as a Qt table whose current cell is covered by a live editor, either a shared
 * line edit or one given to the column. A cell change leads to PosizionaEditor, which loads and
 * places that editor; typing returns through testoEditorCambiato to the SorgenteGriglia.
 * Navigation keys are worked out on a snapshot of the grid and then applied. The flags inModifica
 * and inPosizionamento keep these paths from setting each other off. Public row numbers count the
 * fixed heading rows, which the header paints, while Qt rows do not, so rigaGriglia and rigaQt
 * convert between them.
 */
#include "grid/finestre/grigliatesto.h"

#include "grid/finestre/modellogriglia.h"
#include "util/finestre/adattatorecampo.h"
#include "util/tasti.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
// Where a parked editor waits, out of sight (PosizionaEditor, SeguiScorrimento).
constexpr int SINISTRA_PARCHEGGIO = -100000;
// One notch of a mouse wheel.
constexpr int SCATTO_ROTELLA = 120;

// The navigation key of an event, 0 for any other key.
int tastoDi(const QKeyEvent* evento) {
    switch (evento->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return TastoTab;
    case Qt::Key_PageUp:
        return TastoPaginaSu;
    case Qt::Key_PageDown:
        return TastoPaginaGiu;
    case Qt::Key_End:
        return TastoFine;
    case Qt::Key_Left:
        return TastoSinistra;
    case Qt::Key_Up:
        return TastoSu;
    case Qt::Key_Right:
        return TastoDestra;
    case Qt::Key_Down:
        return TastoGiu;
    default:
        return 0;
    }
}

// Qt reports Shift+Tab as Key_Backtab, which tastoDi turns into plain TastoTab; the Shift is put
// back here, so the navigation sees TastoTab with StatoMaiuscolo.
int statoDi(const QKeyEvent* evento) {
    int stato = 0;
    if (evento->modifiers() & Qt::ShiftModifier || evento->key() == Qt::Key_Backtab)
        stato |= StatoMaiuscolo;
    if (evento->modifiers() & Qt::ControlModifier) stato |= StatoCtrl;
    return stato;
}
} // namespace

// --- construction and look ---------------------------------------------------------------------

GrigliaTesto::GrigliaTesto(SorgenteGriglia& sorgenteGriglia, QWidget* genitore)
    : QTableView(genitore) {
    modelloGriglia = new ModelloGriglia(sorgenteGriglia, this);
    modelloGriglia->impostaFont(font());
    // The horizontal header must stay an IntestazioneGriglia: impostaAltezzaRighe and
    // impostaAltezzaRigaFissa cast it without checking.
    setHorizontalHeader(new IntestazioneGriglia(*modelloGriglia, this));
    setModel(modelloGriglia);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    // Fixed sections cannot be dragged with the mouse, but resizeSection and setColumnWidth still
    // work on them, and that is how the heights and widths are set here.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    if (modelloGriglia->righeFisse() == 0) horizontalHeader()->hide();
    // With ScrollPerItem the vertical scroll bar counts rows, not pixels; wheelEvent relies on
    // this when it takes one step off the value for each notch.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    // Qt's own cell editing stays off because the editor lying over the current cell takes its
    // place.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab is the editor's (TastiGriglia): the view never moves on it by itself.
    setTabKeyNavigation(false);
    setWordWrap(true);
    // Both lists are indexed by column. A null editor means that the column uses the shared one.
    editori.resize(modelloGriglia->columnCount());
    selezionaTutto.resize(modelloGriglia->columnCount());

    // A child of the viewport shares the coordinates of visualRect, so an editor can be given a
    // cell's rectangle as it is.
    comune = new QLineEdit(viewport());
    comune->setObjectName(QStringLiteral("txtEd"));
    preparaEditor(comune);
    // Zero asks for the height that follows the font. The header has to be in place by now, since
    // the call passes the height on to it.
    impostaAltezzaRighe(0);

    // This covers double clicks on cells the editor does not cover; those on the editor itself
    // arrive through eventFilter. Both give the row in grid numbering.
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& indice) {
        Q_EMIT doppioClic(modelloGriglia->rigaGriglia(indice.row()), indice.column());
    });
    // A resized row or column shifts the cells after it, so the editor has to be placed again.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            &GrigliaTesto::SeguiScorrimento);
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            &GrigliaTesto::SeguiScorrimento);
}

SorgenteGriglia& GrigliaTesto::sorgente() const {
    return modelloGriglia->sorgente();
}

void GrigliaTesto::impostaLarghezzeColonne(const QVector<int>& larghezze) {
    for (int c = 0; c < larghezze.size(); ++c) impostaLarghezzaColonna(c, larghezze[c]);
}

// A width of zero or less hides the column, and a positive one shows it again. Widths 80, 0, 120
// passed to impostaLarghezzeColonne show columns 0 and 2 and hide column 1; columns beyond the
// list keep their state, and widths beyond the last column are ignored.
void GrigliaTesto::impostaLarghezzaColonna(int colonna, int larghezza) {
    if (colonna < 0 || colonna >= modelloGriglia->columnCount()) return;
    setColumnHidden(colonna, larghezza <= 0);
    if (larghezza > 0) setColumnWidth(colonna, larghezza);
}

void GrigliaTesto::impostaAltezzaRighe(int altezza) {
    // Without a positive height the row takes the font's height plus 6 pixels: a font 16 pixels
    // high gives rows of 22.
    altezzaRiga = altezza > 0 ? altezza : fontMetrics().height() + 6;
    verticalHeader()->setDefaultSectionSize(altezzaRiga);
    static_cast<IntestazioneGriglia*>(horizontalHeader())->impostaAltezzaRiga(altezzaRiga);
    aggiornaAltezze();
}

void GrigliaTesto::impostaAltezzaRigaFissa(int rigaFissa, int altezza) {
    static_cast<IntestazioneGriglia*>(horizontalHeader())->impostaAltezzaRigaFissa(rigaFissa,
                                                                                  altezza);
    // The header's size hint has changed, and the view gives it the new room only when it lays
    // itself out again.
    updateGeometries();
}

void GrigliaTesto::impostaAltezzaRigaCorrente(int altezza) {
    // Zero means that the current row is as high as the others; aggiornaAltezze then brings the
    // row that was taller back to altezzaRiga.
    altezzaCorrente = qMax(0, altezza);
    aggiornaAltezze();
}

void GrigliaTesto::senzaEditor() {
    // With conEditor off, PosizionaEditor and SeguiScorrimento return at once, so no later cell
    // change brings an editor back. The view also stops taking the focus.
    conEditor = false;
    for (QWidget* e : editori)
        if (e) e->hide();
    comune->hide();
    attivo = nullptr;
    setFocusPolicy(Qt::NoFocus);
}

void GrigliaTesto::aggiornaAltezze() {
    const int righe = modelloGriglia->rowCount();
    for (int q = 0; q < righe; ++q) {
        const bool nascosta = sorgente().rigaNascosta(modelloGriglia->rigaGriglia(q));
        // Only real differences are applied, because each change makes the header signal a new
        // size and the editor is then placed again.
        if (isRowHidden(q) != nascosta) setRowHidden(q, nascosta);
    }
    // The tall row is remembered by its grid number and may lie past the end once the source has
    // fewer rows, hence the check against the row count.
    if (rigaAlta >= 0 && modelloGriglia->rigaQt(rigaAlta) < righe) {
        const int q = modelloGriglia->rigaQt(rigaAlta);
        const int voluta = altezzaCorrente > 0 ? altezzaCorrente : altezzaRiga;
        if (rowHeight(q) != voluta) verticalHeader()->resizeSection(q, voluta);
    }
}

// --- editors -----------------------------------------------------------------------------------

void GrigliaTesto::preparaEditor(QWidget* editorCella) {
    editorCella->setParent(viewport());
    editorCella->hide();
    editorCella->setFocusPolicy(Qt::StrongFocus);
    // The filter sees the keys before the editor does, which lets the grid take the navigation
    // keys first.
    editorCella->installEventFilter(this);
    if (auto* riga = qobject_cast<QLineEdit*>(editorCella)) {
        connect(riga, &QLineEdit::textChanged, this,
                [this, editorCella] { testoEditorCambiato(editorCella); });
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(editorCella)) {
        area->setTabChangesFocus(false);
        connect(area, &QPlainTextEdit::textChanged, this,
                [this, editorCella] { testoEditorCambiato(editorCella); });
    }
    stileEditor(editorCella, false);
}

void GrigliaTesto::impostaEditor(int colonna, QWidget* editorCella) {
    if (colonna < 0) return;
    // Both lists grow together, so a column set before the model has it is valid in each. Passing
    // a null editor gives the column back to the shared one.
    if (colonna >= editori.size()) {
        editori.resize(colonna + 1);
        selezionaTutto.resize(colonna + 1);
    }
    editori[colonna] = editorCella;
    if (editorCella) preparaEditor(editorCella);
}

// Falls back to the shared editor for a column without its own and for one out of range, so after
// construction the callers need no null check.
QWidget* GrigliaTesto::editor(int colonna) const {
    if (colonna >= 0 && colonna < editori.size() && editori[colonna]) return editori[colonna];
    return comune;
}

void GrigliaTesto::impostaSelezionaTutto(int colonna, bool seleziona) {
    if (colonna < 0) return;
    if (colonna >= selezionaTutto.size()) selezionaTutto.resize(colonna + 1);
    selezionaTutto[colonna] = seleziona;
}

void GrigliaTesto::impostaFiltroTasti(std::function<bool(QKeyEvent*)> filtro) {
    // The filter is asked before the grid's own navigation; when it returns true the key goes no
    // further, neither to the grid nor to the editor.
    filtroTasti = std::move(filtro);
}

void GrigliaTesto::impostaRegole(const RegoleColonne& regole) {
    nav.regole = regole;
}

bool GrigliaTesto::editorSoloLettura(int rigaGriglia, int colonnaGriglia) const {
    // Either condition is enough: the rules can lock the whole grid, while the source decides cell
    // by cell.
    return nav.regole.soloLettura || !sorgente().modificabile(rigaGriglia, colonnaGriglia);
}

void GrigliaTesto::stileEditor(QWidget* editorCella, bool soloLettura) {
    // Editable: yellow with black text, a sunken frame, the text beam.
    // Read-only: the selection's colours, flat, the arrow.
    QPalette tavolozza = editorCella->palette();
    const QPalette& griglia = palette();
    tavolozza.setColor(QPalette::Base, soloLettura ? griglia.color(QPalette::Highlight)
                                                   : ModelloGriglia::colore(ColoriGriglia::Giallo));
    tavolozza.setColor(QPalette::Text, soloLettura ? griglia.color(QPalette::HighlightedText)
                                                   : ModelloGriglia::colore(ColoriGriglia::Nero));
    editorCella->setPalette(tavolozza);
    if (auto* riga = qobject_cast<QLineEdit*>(editorCella)) {
        riga->setReadOnly(soloLettura);
        riga->setFrame(!soloLettura);
        riga->setCursor(soloLettura ? Qt::ArrowCursor : Qt::IBeamCursor);
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(editorCella)) {
        area->setReadOnly(soloLettura);
        area->setFrameShape(soloLettura ? QFrame::NoFrame : QFrame::StyledPanel);
        area->viewport()->setCursor(soloLettura ? Qt::ArrowCursor : Qt::IBeamCursor);
    }
}

void GrigliaTesto::testoEditorCambiato(QWidget* editorCella) {
    // Loading a cell's text into the editor also fires textChanged. Without this check, merely
    // moving to a cell would write its text back to the source and announce it as modified.
    if (inPosizionamento || editorCella != attivo) return;
    const QModelIndex corrente = currentIndex();
    if (!corrente.isValid()) return;
    const int r = modelloGriglia->rigaGriglia(corrente.row());
    const int c = corrente.column();
    if (editorSoloLettura(r, c)) return;
    // The source is changed first, then the cell is refreshed and the signal sent, so whoever
    // receives cellaModificata already finds the new text.
    sorgente().modificaCella(r, c, testoCasella(editorCella));
    modelloGriglia->aggiornaCella(r, c);
    Q_EMIT cellaModificata(r, c);
}

bool GrigliaTesto::inFocoQui() const {
    // True for the view itself and for anything inside it, editors included. Callers use it to
    // give the editor the focus only when the grid already had it, so a move made by the program
    // does not pull the focus out of another field.
    const QWidget* fuoco = QApplication::focusWidget();
    return fuoco && (fuoco == this || isAncestorOf(fuoco));
}

// --- the current cell --------------------------------------------------------------------------

int GrigliaTesto::riga() const {
    const QModelIndex corrente = currentIndex();
    return corrente.isValid() ? modelloGriglia->rigaGriglia(corrente.row()) : -1;
}

int GrigliaTesto::colonna() const {
    const QModelIndex corrente = currentIndex();
    return corrente.isValid() ? corrente.column() : -1;
}

void GrigliaTesto::vaiACella(int rigaGriglia, int colonnaGriglia, bool fuoco) {
    const QModelIndex nuovo = modelloGriglia->indice(rigaGriglia, colonnaGriglia);
    if (!nuovo.isValid()) return;
    // While inModifica is set, currentChanged adjusts the row heights but neither places the
    // editor nor emits cellaCambiata. The editor is then placed once, after the scroll, and is
    // reloaded even if the cell was already the current one.
    inModifica = true;
    setCurrentIndex(nuovo);
    scrollTo(nuovo);
    inModifica = false;
    PosizionaEditor(colonnaGriglia < selezionaTutto.size() && selezionaTutto[colonnaGriglia],
                    fuoco);
}

int GrigliaTesto::rigaInCima() const {
    // rowAt gives -1 when no row lies at the top, as in an empty grid; the first data row is
    // answered then.
    const int q = rowAt(0);
    return q < 0 ? modelloGriglia->righeFisse() : modelloGriglia->rigaGriglia(q);
}

void GrigliaTesto::impostaRigaInCima(int rigaGriglia) {
    const QModelIndex i = modelloGriglia->indice(rigaGriglia, qMax(0, colonna()));
    if (i.isValid()) scrollTo(i, QAbstractItemView::PositionAtTop);
}

void GrigliaTesto::mostraCorrente() {
    // The scroll range follows the rows and the size only once the view has
    // laid itself out again.
    updateGeometries();
    if (currentIndex().isValid()) scrollTo(currentIndex());
}

GrigliaNavigabile GrigliaTesto::statoNavigazione() const {
    // The snapshot uses grid numbering, heading rows first: 2 heading rows and 5 data rows give 7
    // rows. Hidden rows have height 0, and the heading rows keep the plain row height. With no
    // current cell it starts from the first data row and column 0.
    GrigliaNavigabile g;
    const SorgenteGriglia& s = sorgente();
    g.righe = modelloGriglia->rowCount() + modelloGriglia->righeFisse();
    g.colonne = modelloGriglia->columnCount();
    g.righeFisse = modelloGriglia->righeFisse();
    g.colonneFisse = s.colonneFisse();
    g.altezze.assign(size_t(g.righe), altezzaRiga);
    for (int q = 0; q < modelloGriglia->rowCount(); ++q)
        g.altezze[size_t(modelloGriglia->rigaGriglia(q))] = isRowHidden(q) ? 0 : rowHeight(q);
    g.larghezze.assign(size_t(g.colonne), 0);
    // A shown column counts at least 1, so that a width of 0 means hidden and nothing else.
    for (int c = 0; c < g.colonne; ++c)
        g.larghezze[size_t(c)] = isColumnHidden(c) ? 0 : qMax(1, columnWidth(c));
    g.altezzaDati = qMax(1, viewport()->height());
    g.riga = riga() >= 0 ? riga() : g.righeFisse;
    g.colonna = colonna() >= 0 ? colonna() : 0;
    g.rigaInCima = rigaInCima();
    return g;
}

void GrigliaTesto::currentChanged(const QModelIndex& corrente, const QModelIndex& precedente) {
    QTableView::currentChanged(corrente, precedente);
    // Heights are settled before the editor is placed, since its rectangle is read from the cell.
    // The row left behind shrinks only if the row has really changed; a move along the same row
    // leaves it tall.
    if (altezzaCorrente > 0) {
        const int righe = modelloGriglia->rowCount();
        if (rigaAlta >= 0 && modelloGriglia->rigaQt(rigaAlta) < righe &&
            (!corrente.isValid() || modelloGriglia->rigaQt(rigaAlta) != corrente.row()))
            verticalHeader()->resizeSection(modelloGriglia->rigaQt(rigaAlta), altezzaRiga);
        rigaAlta = corrente.isValid() ? modelloGriglia->rigaGriglia(corrente.row()) : -1;
        if (corrente.isValid()) verticalHeader()->resizeSection(corrente.row(), altezzaCorrente);
    }
    // Set by the methods that place the editor themselves once they have finished scrolling.
    if (inModifica) return;
    const int c = corrente.isValid() ? corrente.column() : 0;
    PosizionaEditor(c < selezionaTutto.size() && selezionaTutto[c], inFocoQui());
    if (corrente.isValid()) Q_EMIT cellaCambiata(modelloGriglia->rigaGriglia(corrente.row()), c);
}

// --- PosizionaEditor and SeguiScorrimento ------------------------------------------------------

void GrigliaTesto::PosizionaEditor(bool tuttoSelezionato, bool fuoco, bool visibile) {
    if (!conEditor || inPosizionamento || !comune) return; // not while the grid is being built
    // Raised until the end, because loading the text, moving the focus and changing the geometry
    // can all call back into this class. Each way out from here on must lower it, or the editor
    // would stop following the grid and its edits would be ignored.
    inPosizionamento = true;
    const QModelIndex corrente = currentIndex();
    QWidget* nuovo = editor(corrente.isValid() ? corrente.column() : 0);
    QWidget* vecchio = attivo;
    attivo = nuovo;
    if (vecchio && vecchio != nuovo) {
        // The focus goes to the new editor before the old one is hidden:
        // hiding a focused child would hand the focus on by itself.
        if (vecchio->hasFocus() && corrente.isValid()) {
            nuovo->show();
            nuovo->setFocus(Qt::OtherFocusReason);
        }
        vecchio->hide();
    }
    // With no current cell the editor stays the active one but hidden, ready for the next
    // placement.
    if (!corrente.isValid()) {
        attivo->hide();
        inPosizionamento = false;
        return;
    }
    const int r = modelloGriglia->rigaGriglia(corrente.row());
    const int c = corrente.column();
    stileEditor(attivo, editorSoloLettura(r, c));

    // Loaded with the cell's text, the caret at its start or all selected.
    impostaTestoCasella(attivo, sorgente().cella(r, c));
    // The caret and selection are changed on a copy and written back in one go; selecting
    // everything comes after the caret is set, so it prevails.
    Campo campo = leggeCampo(attivo);
    campo.poneCursore(0);
    if (tuttoSelezionato) campo.selezionaTutto();
    scriveCampo(attivo, campo);

    const QRect cella = visualRect(corrente);
    // An editor whose cell is out of sight is moved far to the left rather than hidden, because a
    // hidden widget loses the focus and typing would no longer reach it.
    if (isRowHidden(corrente.row()) || !viewport()->rect().intersects(cella)) {
        posizioneEditor = cella.left();
        attivo->setGeometry(SINISTRA_PARCHEGGIO, cella.top(), qMax(1, cella.width()),
                            qMax(1, cella.height()));
        parcheggiato = true;
    } else {
        attivo->setGeometry(cella);
        parcheggiato = false;
    }
    attivo->setVisible(visibile);
    attivo->raise();
    // An editor that is loaded but not shown does not ask for the focus.
    if (fuoco && visibile) attivo->setFocus(Qt::OtherFocusReason);
    inPosizionamento = false;
}

void GrigliaTesto::SeguiScorrimento() {
    // Only the position is updated here; the text, caret and style stay as they are, so scrolling
    // does not disturb what is being typed.
    if (!attivo || !conEditor || inPosizionamento) return;
    const QModelIndex corrente = currentIndex();
    if (!corrente.isValid()) return;
    const QRect cella = visualRect(corrente);
    const bool inVista = !isRowHidden(corrente.row()) && !isColumnHidden(corrente.column()) &&
                         viewport()->rect().intersects(cella);
    if (!inVista) {
        // Stored only on the way out of sight: once the editor is parked, its x is the parking
        // position and would overwrite the useful one.
        if (!parcheggiato) posizioneEditor = attivo->x();
        parcheggiato = true;
        attivo->move(SINISTRA_PARCHEGGIO, cella.top());
        return;
    }
    parcheggiato = false;
    attivo->setGeometry(cella);
}

void GrigliaTesto::scrollContentsBy(int dx, int dy) {
    // The base class scrolls first, so that visualRect already gives the cell's new place when the
    // editor follows.
    QTableView::scrollContentsBy(dx, dy);
    SeguiScorrimento();
}

void GrigliaTesto::resizeEvent(QResizeEvent* evento) {
    QTableView::resizeEvent(evento);
    if (correnteSempreVisibile) mostraCorrente();
    SeguiScorrimento();
}

void GrigliaTesto::updateGeometries() {
    QTableView::updateGeometries();
    SeguiScorrimento();
}

// --- keys, wheel, focus ------------------------------------------------------------------------

int GrigliaTesto::TastiGriglia(int tasto, int shift) {
    // The key is tried on copies of the grid's state and of the editor's field, so nothing on
    // screen moves until the outcome is known. TASTO_ESEGUITO and TASTO_OLTRE apply the new state,
    // and the second also emits tastoOltre afterwards; any other outcome changes nothing and
    // leaves the caller to decide about the key.
    const GrigliaNavigabile prima = statoNavigazione();
    GrigliaNavigabile dopo = prima;
    Campo campo = attivo && conEditor ? leggeCampo(attivo) : Campo();
    campo.soloLettura = !attivo || !conEditor || editorSoloLettura(prima.riga, prima.colonna);
    const int esito = nav.TastiGriglia(tasto, shift, dopo, campo);
    if (esito == TASTO_ESEGUITO || esito == TASTO_OLTRE) applicaNavigazione(prima, dopo);
    if (esito == TASTO_OLTRE) Q_EMIT tastoOltre(tasto);
    return esito;
}

void GrigliaTesto::applicaNavigazione(const GrigliaNavigabile& prima,
                                      const GrigliaNavigabile& dopo) {
    const QModelIndex nuovo = modelloGriglia->indice(dopo.riga, dopo.colonna);
    if (!nuovo.isValid()) return;
    if (nuovo != currentIndex()) {
        setCurrentIndex(nuovo); // the editor follows (currentChanged)
    } else {
        // Setting the same index again would not call currentChanged, so the editor is reloaded by
        // hand.
        PosizionaEditor(dopo.colonna < selezionaTutto.size() && selezionaTutto[dopo.colonna],
                        inFocoQui());
    }
    // The requested top row is set first; the final scrollTo then moves the view only if the cell
    // is still not fully in sight.
    if (dopo.rigaInCima != prima.rigaInCima) impostaRigaInCima(dopo.rigaInCima);
    scrollTo(nuovo);
}

QModelIndex GrigliaTesto::moveCursor(CursorAction azione, Qt::KeyboardModifiers modificatori) {
    // Qt asks for this when a navigation key reaches the view rather than the editor. The same
    // rules as in TastiGriglia are used, but only the new index is returned: the base class makes
    // it current, and currentChanged places the editor.
    int tasto = 0;
    int shift = modificatori & Qt::ControlModifier ? StatoCtrl : 0;
    switch (azione) {
    case MoveUp:
        tasto = TastoSu;
        break;
    case MoveDown:
        tasto = TastoGiu;
        break;
    case MoveLeft:
        tasto = TastoSinistra;
        break;
    case MoveRight:
        tasto = TastoDestra;
        break;
    case MovePageUp:
        tasto = TastoPaginaSu;
        break;
    case MovePageDown:
        tasto = TastoPaginaGiu;
        break;
    case MoveNext:
        tasto = TastoTab;
        break;
    case MovePrevious:
        tasto = TastoTab;
        shift |= StatoMaiuscolo;
        break;
    case MoveEnd:
        tasto = TastoFine;
        break;
    default:
        // Actions with no matching key here, such as MoveHome, leave the current cell where it is.
        return currentIndex();
    }
    const GrigliaNavigabile prima = statoNavigazione();
    GrigliaNavigabile dopo = prima;
    Campo campo;
    campo.soloLettura = !conEditor || editorSoloLettura(prima.riga, prima.colonna);
    const int esito = nav.TastiGriglia(tasto, shift, dopo, campo);
    if (esito == TASTO_OLTRE) Q_EMIT tastoOltre(tasto);
    if (esito != TASTO_ESEGUITO && esito != TASTO_OLTRE) return currentIndex();
    if (dopo.rigaInCima != prima.rigaInCima) impostaRigaInCima(dopo.rigaInCima);
    return modelloGriglia->indice(dopo.riga, dopo.colonna);
}

void GrigliaTesto::keyPressEvent(QKeyEvent* evento) {
    // Typing on the grid itself goes to its editor.
    // (A key the editor ignores comes back here through its parents: it is
    // then the grid's.)
    const QString testo = evento->text();
    if (!inInoltro && attivo && conEditor && attivo->isVisible() && !testo.isEmpty() &&
        testo[0].isPrint() && !(evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // The focus moves first, so the following keys go straight to the editor. The event is
        // delivered before sendEvent returns, so inInoltro covers exactly the time in which an
        // ignored key could come back and be forwarded again without end.
        attivo->setFocus(Qt::OtherFocusReason);
        inInoltro = true;
        QCoreApplication::sendEvent(attivo, evento);
        inInoltro = false;
        return;
    }
    QTableView::keyPressEvent(evento);
}

void GrigliaTesto::wheelEvent(QWheelEvent* evento) {
    // Fine wheels and touchpads send less than a notch at a time, so the remainder is carried
    // over: three events of 50 add up to 150, which gives one row and leaves 30. Division
    // truncates towards zero, so -150 likewise gives -1 and leaves -30.
    rotella += evento->angleDelta().y();
    const int passi = rotella / SCATTO_ROTELLA;
    rotella -= passi * SCATTO_ROTELLA;
    if (passi != 0) verticalScrollBar()->setValue(verticalScrollBar()->value() - passi);
    evento->accept();
}

void GrigliaTesto::focusInEvent(QFocusEvent* evento) {
    QTableView::focusInEvent(evento);
    if (attivo && conEditor && attivo->isVisible()) attivo->setFocus(evento->reason());
}

bool GrigliaTesto::eventFilter(QObject* oggetto, QEvent* evento) {
    // The editor covers the current cell, so the view does not see a double click there and the
    // signal is sent from here. Returning false lets the editor handle the click as well.
    if (evento->type() == QEvent::MouseButtonDblClick && oggetto == attivo && riga() >= 0) {
        Q_EMIT doppioClic(riga(), colonna());
        return false;
    }
    if (evento->type() != QEvent::KeyPress || oggetto != attivo) return false;
    auto* tastoPremuto = static_cast<QKeyEvent*>(evento);
    if (filtroTasti && filtroTasti(tastoPremuto)) return true;
    const int tasto = tastoDi(tastoPremuto);
    if (tasto == 0) return false;
    const int esito = TastiGriglia(tasto, statoDi(tastoPremuto));
    if (esito == TASTO_ESEGUITO || esito == TASTO_OLTRE) return true;
    // Left to the editor: Left, Right and End move its caret; Tab and, in a
    // single-line editor, the vertical keys never leave the grid.
    if (tasto == TastoTab) return true;
    // A multi-line editor does receive the vertical keys that the navigation declined, to move its
    // caret between lines.
    if (qobject_cast<QLineEdit*>(attivo) &&
        (tasto == TastoSu || tasto == TastoGiu || tasto == TastoPaginaSu ||
         tasto == TastoPaginaGiu))
        return true;
    return false;
}

// --- the grid helpers on rows ------------------------------------------------------------------

void GrigliaTesto::ColoraRiga(int rigaGriglia, ColoreCella sfondo, ColoreCella testo,
                              int primaColonna, int ultimaColonna, bool grassetto) {
    // The last column is included, and a negative one means up to the end: with 5 columns, from 1
    // to -1 colours columns 1 to 4.
    const int ultima = ultimaColonna < 0 ? modelloGriglia->columnCount() - 1 : ultimaColonna;
    inModifica = true;
    for (int c = qMax(0, primaColonna); c <= ultima; ++c)
        modelloGriglia->coloraCella(rigaGriglia, c, sfondo, testo, grassetto);
    inModifica = false;
}

QString GrigliaTesto::LeggeRiga(int rigaGriglia, int primaColonna, int ultimaColonna) const {
    return ::LeggeRiga(sorgente(), rigaGriglia, primaColonna, ultimaColonna);
}

void GrigliaTesto::MostraRiga(int& rigaGriglia, int contesto) {
    GrigliaNavigabile g = statoNavigazione();
    const int primaInCima = g.rigaInCima;
    NavigazioneGriglia::MostraRiga(g, rigaGriglia, contesto);
    const QModelIndex nuovo = modelloGriglia->indice(g.riga, g.colonna);
    if (!nuovo.isValid()) return;
    // As in vaiACella, the row is shown without emitting cellaCambiata, and the editor is placed
    // once after the scroll, with nothing selected.
    inModifica = true;
    setCurrentIndex(nuovo);
    inModifica = false;
    if (g.rigaInCima != primaInCima) impostaRigaInCima(g.rigaInCima);
    PosizionaEditor(false, inFocoQui());
}

bool GrigliaTesto::ScambiaRighe(int direzione, int coda) {
    const int r = riga();
    const int partner = ::ScambiaRighe(sorgente(), r, direzione, coda);
    // A negative partner means that no rows were exchanged. Otherwise both rows are refreshed and
    // the current cell follows the moved row to its new place, in the same column.
    if (partner < 0) return false;
    modelloGriglia->aggiornaRiga(r);
    modelloGriglia->aggiornaRiga(partner);
    vaiACella(partner, qMax(0, colonna()), inFocoQui());
    return true;
}

void GrigliaTesto::aggiorna() {
    // The model comes first, because the hidden rows and heights are worked out from its row
    // count. The last call only moves the editor; it does not reload its text.
    modelloGriglia->aggiorna();
    aggiornaAltezze();
    horizontalHeader()->viewport()->update();
    SeguiScorrimento();
}

// --- the header ------------------------------------------------------------------------------

IntestazioneGriglia::IntestazioneGriglia(ModelloGriglia& modello, QWidget* genitore)
    : QHeaderView(Qt::Horizontal, genitore), modelloGriglia(modello) {}

void IntestazioneGriglia::impostaAltezzaRiga(int altezza) {
    altezzaRiga = qMax(1, altezza);
    updateGeometry();
    viewport()->update();
}

void IntestazioneGriglia::impostaAltezzaRigaFissa(int riga, int altezza) {
    if (riga < 0) return;
    // Rows skipped by the growth get 0, which altezzaRigaFissa reads as no height of their own:
    // setting only row 2 to 30 leaves rows 0 and 1 at the common height.
    if (riga >= altezzeFisse.size()) altezzeFisse.resize(riga + 1);
    altezzeFisse[riga] = qMax(0, altezza);
    updateGeometry();
    viewport()->update();
}

int IntestazioneGriglia::altezzaRigaFissa(int riga) const {
    const int propria = riga >= 0 && riga < altezzeFisse.size() ? altezzeFisse[riga] : 0;
    return propria > 0 ? propria : altezzaRiga;
}

QSize IntestazioneGriglia::sizeHint() const {
    QSize dimensione = QHeaderView::sizeHint();
    int altezza = 0;
    // The header is as high as its fixed rows together: one at the common 22 and one set to 30
    // make 52.
    for (int r = 0; r < modelloGriglia.righeFisse(); ++r) altezza += altezzaRigaFissa(r);
    dimensione.setHeight(altezza);
    return dimensione;
}

QVector<IntestazioneGriglia::Blocco> IntestazioneGriglia::blocchi() const {
    // Headings are joined in two passes, first along each row and then downwards. If the source
    // does not ask for joining, each visible cell is a block of its own; empty headings are not
    // joined in either case.
    const bool unisce = modelloGriglia.sorgente().unisceIntestazioni();
    // Row by row, equal neighbours side by side.
    QVector<QVector<Blocco>> perRiga(modelloGriglia.righeFisse());
    for (int r = 0; r < perRiga.size(); ++r) {
        for (int c = 0; c < count();) {
            if (isSectionHidden(c)) {
                ++c;
                continue;
            }
            const QString testo = modelloGriglia.testo(r, c);
            int fine = c;
            // Hidden columns are stepped over, so one lying between two equal headings does not
            // split them. Texts A, A, B over columns 0 to 2 give one block for 0 to 1 and another
            // for 2.
            while (unisce && !testo.isEmpty() && fine + 1 < count()) {
                int prossima = fine + 1;
                while (prossima < count() && isSectionHidden(prossima)) ++prossima;
                if (prossima >= count() || modelloGriglia.testo(r, prossima) != testo) break;
                fine = prossima;
            }
            perRiga[r].append(Blocco{testo, c, fine, r, r});
            c = fine + 1;
        }
    }
    // A heading repeated with the same span in the row below goes down over it.
    QVector<Blocco> risultato;
    for (int r = 0; r < perRiga.size(); ++r) {
        for (const Blocco& b : perRiga[r]) {
            if (b.primaRiga != r) continue; // already taken by the heading above
            Blocco unito = b;
            while (unisce && !b.testo.isEmpty() && unito.ultimaRiga + 1 < perRiga.size()) {
                bool trovato = false;
                // The block below must have the same text and exactly the same first and last
                // column. Equal headings over columns 2 to 3 in both rows become one block two
                // rows high; if the lower one covers only column 2, they stay apart.
                for (Blocco& sotto : perRiga[unito.ultimaRiga + 1])
                    if (sotto.primaColonna == b.primaColonna && sotto.ultimaColonna == b.ultimaColonna &&
                        sotto.testo == b.testo) {
                        sotto.primaRiga = -1; // drawn by this one
                        trovato = true;
                    }
                if (!trovato) break;
                ++unito.ultimaRiga;
            }
            risultato.append(unito);
        }
    }
    return risultato;
}

void IntestazioneGriglia::paintEvent(QPaintEvent*) {
    QPainter pittore(viewport());
    const QColor linea = palette().color(QPalette::Mid);
    // Holds the top of each fixed row plus the bottom of the last: heights 22 and 30 give 0, 22,
    // 52, so a block's height is a difference of two entries even when it spans several rows.
    QVector<int> alti(modelloGriglia.righeFisse() + 1, 0);
    for (int r = 0; r < modelloGriglia.righeFisse(); ++r) alti[r + 1] = alti[r] + altezzaRigaFissa(r);
    for (const Blocco& b : blocchi()) {
        const int r = b.primaRiga;
        const int c = b.primaColonna;
        const int sinistra = sectionViewportPosition(c);
        // The rectangle runs to the right edge of the last column joined; colours, font and
        // alignment come from the block's top left cell.
        const QRect cella(sinistra, alti[r],
                          sectionViewportPosition(b.ultimaColonna) + sectionSize(b.ultimaColonna) -
                              sinistra,
                          alti[b.ultimaRiga + 1] - alti[r]);
        pittore.fillRect(cella, modelloGriglia.coloreSfondo(r, c));
        pittore.setPen(linea);
        // The outline is drawn one pixel further right and down than the rectangle's size, so it
        // is shrunk to stay inside the block.
        pittore.drawRect(cella.adjusted(0, 0, -1, -1));
        QFont carattere = font();
        carattere.setBold(modelloGriglia.grassetto(r, c));
        pittore.setFont(carattere);
        const QColor colore = modelloGriglia.coloreTesto(r, c);
        // A cell without a text colour of its own gives an invalid one, and the palette's is used.
        pittore.setPen(colore.isValid() ? colore : palette().color(QPalette::WindowText));
        QString mostrato = b.testo;
        mostrato.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        pittore.drawText(cella.adjusted(3, 0, -3, 0),
                         int(modelloGriglia.allineamento(r, c)) | Qt::TextWordWrap, mostrato);
    }
}
