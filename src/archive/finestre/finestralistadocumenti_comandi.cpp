/*
 * Carries out what the user does in the list window and redraws its controls from the state held
 * by principale. Commands change that state first, then go through dopoComando, which refreshes
 * the window and emits cambiata. The refresh moves cells and fills in controls itself, so
 * inAggiornamento is raised meanwhile and sceltaDellUtente and eventFilter ignore what it sets
 * off. Keys arrive in tastoGriglia, which runs a command, passes the selection to a neighbouring
 * grid or leaves the key to the grid.
 */
#include "archive/finestre/divisorelista.h"
#include "archive/finestre/finestralistadocumenti.h"
#include "grid/finestre/grigliatesto.h"
#include "grid/finestre/modellogriglia.h"
#include "invoice/finestre/dialogosceltadocumento.h"
#include "shell/comandiprincipali.h"
#include "util/finestre/adattatorecampo.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>

// What the list's controls do: each calls the logic, then the window copies
// the logic's state onto its controls (aggiorna) and tells the main window
// (cambiata), whose labels show the selected document.

namespace {
// The first and the last row shown of a document grid (the totals row when
// no document is shown).
int primaMostrata(const GrigliaLista& g) {
    // Rows hidden by the period filter are skipped: with documents in rows 2 to 6 and rows 2 and 3
    // hidden, the first shown is 4.
    for (int r = PRIMA_RIGA_DOCUMENTO; r <= g.ultimaRiga(); ++r)
        if (!g.righe[r].nascosta) return r;
    return RIGA_TOTALI;
}
int ultimaMostrata(const GrigliaLista& g) {
    for (int r = g.ultimaRiga(); r >= PRIMA_RIGA_DOCUMENTO; --r)
        if (!g.righe[r].nascosta) return r;
    return RIGA_TOTALI;
}

// Starts from the parent's palette each time, so a label that is no longer current loses its
// highlight without a separate reset.
void coloraEtichetta(QLabel* etichetta, bool corrente) {
    QPalette tavolozza = etichetta->parentWidget()->palette();
    if (corrente) {
        tavolozza.setColor(QPalette::Window, ModelloGriglia::colore(ColoriLista::EtichettaCorrente));
        tavolozza.setColor(QPalette::WindowText, Qt::black);
    }
    etichetta->setPalette(tavolozza);
}
} // namespace

// --- refreshing ----------------------------------------------------------------------------

void FinestraListaDocumenti::aggiorna() {
    inAggiornamento = true;
    if (principale.FinestraCorrente == Finestra::Lista) principale.EtichetteDocumento(true);
    aggiornaGriglie();
    aggiornaComandi();
    inAggiornamento = false;
}

// Saves the flag and puts it back at the end, so that when aggiorna calls this method the
// protection still covers aggiornaComandi.
void FinestraListaDocumenti::aggiornaGriglie() {
    const bool prima = inAggiornamento;
    inAggiornamento = true;
    const ListaDocumenti& lista = principale.lista;
    // A grid hidden by its show box takes its heading away with it.
    divisore->widget(GRIGLIA_NOTE)->setVisible(lista.mostraNote);
    divisore->widget(GRIGLIA_PROFORMA)->setVisible(lista.mostraProforma);
    divisore->handle(GRIGLIA_NOTE)->setVisible(lista.mostraNote);
    divisore->handle(GRIGLIA_PROFORMA)->setVisible(lista.mostraProforma);
    for (int i = 0; i < 3; ++i) {
        GrigliaTesto* g = FGrid1[size_t(i)];
        const GrigliaLista& dati = lista.griglie[size_t(i)];
        g->aggiorna();
        // The grid's current cell is the logic's selected row.
        if (g->riga() != dati.riga || g->colonna() < ColCliente) {
            // The column is kept when the row changes, except on the totals row or left of the
            // customer: from column 9, a move to row 7 stays in column 9, a move to row 1 goes to
            // column 3.
            const int colonna =
                dati.riga == RIGA_TOTALI || g->colonna() < ColCliente ? ColCliente : g->colonna();
            g->vaiACella(dati.riga, colonna, false);
        } else if (QWidget* editor = g->editorAttivo();
                   editor && testoCasella(editor) != g->sorgente().cella(g->riga(), g->colonna())) {
            // The read-only editor shows the cell as it is now.
            g->PosizionaEditor(false, editor->hasFocus());
        }
        lbLista[size_t(i)]->setText(dati.etichetta);
        coloraEtichetta(lbLista[size_t(i)], i == lista.GrigliaCorrente);
    }
    // A rebuilt list shows its last documents, selected.
    if (ultimeMostrate != lista.ultimeSelezionate) {
        // Remembered so that later refreshes with the same value do not call mostraCorrente again.
        ultimeMostrate = lista.ultimeSelezionate;
        for (int i = 0; i < 3; ++i) FGrid1[size_t(i)]->mostraCorrente();
    }
    FGrid1[3]->aggiorna();
    FGrid2->aggiorna();
    inAggiornamento = prima;
}

void FinestraListaDocumenti::aggiornaComandi() {
    const CicloDocumenti& ciclo = principale.ciclo;
    const ListaDocumenti& lista = principale.lista;
    const auto abilitato = [&](ComandoLista c) { return ciclo.comandoAbilitato(c); };

    for (int k = 0; k <= 16; ++k) {
        QPushButton* b = cmdParziale[size_t(k)];
        // The button of the period in force is disabled even when the command is allowed, as
        // pressing it would change nothing.
        b->setEnabled(abilitato(ComandoLista::Periodo) && k != lista.periodo);
        if (b->property("attivo").toBool() != (k == lista.periodo)) {
            b->setProperty("attivo", k == lista.periodo);
            // Qt does not reapply style sheet rules by itself when a dynamic property changes; the
            // button is polished again, and only when its state really flips.
            b->style()->unpolish(b);
            b->style()->polish(b);
        }
    }
    cmdVisualizza->setEnabled(abilitato(ComandoLista::Visualizza));
    cmdElenca->setEnabled(abilitato(ComandoLista::ElencaPerNome));
    cmdRinomina->setEnabled(abilitato(ComandoLista::Rinomina));
    cmdElimina->setEnabled(abilitato(ComandoLista::Elimina));
    cmdStampaLista->setEnabled(abilitato(ComandoLista::StampaLista));
    cmdFatturaElettronica->setEnabled(abilitato(ComandoLista::FatturaElettronica));
    cmdCreaAnno->setText(principale.didascaliaCreaAnno);
    cmdCreaAnno->setEnabled(abilitato(ComandoLista::CreaAnno));
    cmdAiutoAnno->setEnabled(abilitato(ComandoLista::CreaAnno));

    for (int i = 0; i < 3; ++i) {
        // setChecked would emit the box's signals as if the user had clicked it, so they are
        // blocked while the state is copied.
        const QSignalBlocker blocco(chTipo[size_t(i)]);
        chTipo[size_t(i)]->setChecked(i == lista.GrigliaCorrente);
        chTipo[size_t(i)]->setEnabled(abilitato(ComandoLista::SceltaGriglia) &&
                                      lista.grigliaVisibile(i));
        // The invoices have no show box, so slot 0 is null and is passed over.
        if (QCheckBox* mostra = chMostra[size_t(i)]) {
            const QSignalBlocker bloccoMostra(mostra);
            mostra->setChecked(lista.grigliaVisibile(i));
            mostra->setEnabled(abilitato(ComandoLista::MostraGriglie));
        }
    }
    cmdNuovo[0]->setText(ciclo.didascaliaGrande);
    cmdNuovo[1]->setText(ciclo.didascaliaSinistra);
    cmdNuovo[2]->setText(ciclo.didascaliaDestra);
    cmdNuovo[2]->setVisible(ciclo.destraVisibile);
    for (QPushButton* b : cmdNuovo) b->setEnabled(abilitato(ComandoLista::Nuovo));

    // While a document is being created only its grid takes clicks (they
    // lend the name panel a customer); the headings stay where they are.
    for (int i = 0; i < 3; ++i)
        FGrid1[size_t(i)]->setEnabled(!ciclo.inCreazione() || i == ciclo.grigliaNuova());
    divisore->blocca(!abilitato(ComandoLista::Divisori));

    // Creation comes first: with a document being created the name panel is shown even if the
    // by-customer panel is marked open.
    pannelli->setCurrentIndex(ciclo.inCreazione() ? 1 : ciclo.pannelloPerNomeAperto ? 2 : 0);
    {
        // Checking one radio button unchecks the other, so both have to be silenced.
        const QSignalBlocker blocco0(optNome[0]);
        const QSignalBlocker blocco1(optNome[1]);
        optNome[ciclo.opzioneNome == OpzioneNome::ClienteNuovo ? 0 : 1]->setChecked(true);
    }
    lbSuggerimento->setText(ciclo.suggerimentoNome());
    // setText moves the cursor to the end and clears the undo history; skipping it when the text
    // is equal leaves the user's typing undisturbed.
    if (txtNome->text() != ciclo.nomeNuovo) {
        const QSignalBlocker blocco(txtNome);
        txtNome->setText(ciclo.nomeNuovo);
    }
    lbClientePerNome->setText(ciclo.clientePerNome);
    lbClientePerNome->setAccessibleName(QStringLiteral("Cliente: ") + ciclo.clientePerNome);
    cmdOK[0]->setEnabled(!ciclo.clientePerNome.isEmpty());
    lbDocumento->setText(principale.etichettaLista);
}

// The signal goes out last, when this window's own controls already show the new state.
void FinestraListaDocumenti::dopoComando() {
    aggiorna();
    Q_EMIT cambiata();
}

void FinestraListaDocumenti::fuocoSullaGriglia() {
    GrigliaTesto* g = FGrid1[size_t(principale.lista.GrigliaCorrente)];
    // A hidden or disabled grid is left alone and the focus stays where it was.
    if (g->isVisible() && g->isEnabled()) g->setFocus(Qt::OtherFocusReason);
}

// --- the grids -----------------------------------------------------------------------------

void FinestraListaDocumenti::sceltaDellUtente(int griglia, int riga) {
    // vaiACella in aggiornaGriglie also moves the current cell; without this test a refresh could
    // come back here as a choice and start another refresh.
    if (inAggiornamento) return;
    principale.ciclo.sceltaRiga(griglia, riga);
    dopoComando();
}

bool FinestraListaDocumenti::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn && !inAggiornamento) {
        // Entering a grid (or its editor) makes it the current one.
        for (int i = 0; i < 3; ++i) {
            GrigliaTesto* g = FGrid1[size_t(i)];
            // The editor is a child of the grid's viewport, so focus on either the grid or its
            // editor counts.
            if (oggetto != g && oggetto->parent() != g->viewport()) continue;
            // The test on the current grid avoids a full refresh when the focus merely moves
            // between a grid and its editor.
            if (i != principale.lista.GrigliaCorrente) sceltaDellUtente(i, g->riga());
            break;
        }
    }
    return FinestraFiglia::eventFilter(oggetto, evento);
}

// verso must be -1 or 1. Hidden grids are stepped over: from grid 0 downwards with the credit
// notes hidden the answer is 2, and from grid 2 downwards it is -1.
int FinestraListaDocumenti::grigliaVicina(int griglia, int verso) const {
    for (int i = griglia + verso; i >= 0 && i <= 2; i += verso)
        if (principale.lista.grigliaVisibile(i)) return i;
    return -1;
}

void FinestraListaDocumenti::passaAllaGriglia(int griglia, bool ultimaRiga) {
    const GrigliaLista& g = principale.lista.griglie[size_t(griglia)];
    // Going up lands on the last row shown and going down on the first, so the movement reads as
    // one continuous list.
    principale.ciclo.sceltaRiga(griglia, ultimaRiga ? ultimaMostrata(g) : primaMostrata(g));
    dopoComando();
    fuocoSullaGriglia();
}

// Returns true when the key has been dealt with here, false to leave it to the grid.
bool FinestraListaDocumenti::tastoGriglia(int griglia, QKeyEvent* evento) {
    const GrigliaLista& g = principale.lista.griglie[size_t(griglia)];
    const GrigliaTesto* vista = FGrid1[size_t(griglia)];
    const int riga = vista->riga();
    const int colonna = vista->colonna();
    const bool maiuscolo = evento->modifiers() & Qt::ShiftModifier;
    // The totals row lies above the documents, so it counts as the top too. In a grid with no
    // document shown both limits are row 1, and the selection can leave it either way.
    const bool inCima = riga <= primaMostrata(g);
    const bool inFondo = riga >= ultimaMostrata(g);
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        apreDocumento();
        return true;
    case Qt::Key_Delete:
        principale.ciclo.elimina();
        dopoComando();
        fuocoSullaGriglia();
        return true;
    default:
        break;
    }
    // Only the grid of the new document is enabled during creation, so there is no neighbour to go
    // to.
    if (principale.ciclo.inCreazione()) return false;
    // Past the first or last row shown: the neighbouring grid.
    bool su = false, giu = false;
    switch (evento->key()) {
    case Qt::Key_Up:
        su = inCima;
        break;
    case Qt::Key_Down:
        giu = inFondo;
        break;
    case Qt::Key_Left:
        // The customer is the leftmost column the selection uses, so Left leaves the grid only
        // from there, as Right does only from the last column.
        su = inCima && colonna <= ColCliente;
        break;
    case Qt::Key_Right:
        giu = inFondo && colonna >= ColRitenuta;
        break;
    // Qt usually reports Shift+Tab as Key_Backtab; the Key_Tab case below also handles it when it
    // arrives as Tab with the modifier.
    case Qt::Key_Backtab:
        su = inCima && colonna <= ColCliente;
        break;
    case Qt::Key_Tab:
        if (maiuscolo)
            su = inCima && colonna <= ColCliente;
        else
            giu = inFondo && colonna >= ColRitenuta;
        break;
    default:
        return false;
    }
    // With neither su nor giu set the neighbour found here means nothing, and the next test
    // discards it.
    const int vicina = grigliaVicina(griglia, su ? -1 : 1);
    if ((!su && !giu) || vicina < 0) return false;
    passaAllaGriglia(vicina, su);
    return true;
}

// --- commands ------------------------------------------------------------------------------

void FinestraListaDocumenti::apreDocumento() {
    if (!principale.comandoAbilitato(int(ComandoFile::Gestione)) ||
        principale.FinestraCorrente != Finestra::Lista)
        return;
    // comandoPrincipale must have been set by then: calling an empty std::function throws.
    comandoPrincipale(int(ComandoFile::Gestione));
}

void FinestraListaDocumenti::nuovo(int bottone) {
    // bottone is cast straight to BottoneNuovo, so callers must pass one of its values.
    const bool avviato = principale.ciclo.avviaNuovo(BottoneNuovo(bottone));
    dopoComando();
    // The focus comes after the refresh, which has brought the name panel to the front.
    if (avviato) txtNome->setFocus();
}

void FinestraListaDocumenti::stampaLista() {
    // The options dialog is shown only when the outcome is Scritta; with a modal dialog, the
    // refresh and the focus wait until it is closed.
    if (comandiLista.stampaLista() == EsitoStampa::Scritta)
        mostraOpzioniStampe(comandiLista.opzioniStampe());
    dopoComando();
    fuocoSullaGriglia();
}

void FinestraListaDocumenti::apreScelta(const RichiestaScelta& richiesta) {
    if (!scelta) {
        // Created at the first request and then reused; the window is its Qt parent and deletes
        // it.
        scelta = new DialogoSceltaDocumento(principale.scelta, principale.stato, this);
        // The name field follows the chooser's row at once.
        connect(scelta, &DialogoSceltaDocumento::rigaCambiata, this, [this] {
            // Only the commands are copied, since the grids do not depend on the chooser's row,
            // and the flag returns to its earlier value.
            const bool prima = inAggiornamento;
            inAggiornamento = true;
            aggiornaComandi();
            inAggiornamento = prima;
        });
    }
    // The logic receives the request before the dialog is shown, so that it opens on the new
    // request.
    principale.scelta.apre(richiesta);
    scelta->mostra();
}

void FinestraListaDocumenti::chiusuraRifiutata() {
    // A document half created is not left behind.
    if (!principale.ciclo.inCreazione()) return;
    principale.ciclo.annullaNuovo();
    dopoComando();
}

void FinestraListaDocumenti::impostaComandoPrincipale(std::function<void(int)> comando) {
    comandoPrincipale = std::move(comando);
}

void FinestraListaDocumenti::impostaMostraOpzioniStampe(
    std::function<void(OpzioniStampe&)> mostra) {
    mostraOpzioniStampe = std::move(mostra);
}
