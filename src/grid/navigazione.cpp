/*
 * Turns a navigation key into a new current cell and top row. TastiGriglia first gives back the
 * keys that belong to the editor, then fixes the column range for the current row, moves by row or
 * by column, and brings the column back into the range. PrimaColonna and UltimaColonna carry that
 * range between the steps, so limitiPrima has to run before any column search. MostraRiga stands
 * apart: it jumps to a given row and uses neither the rules nor the range.
 */
#include "grid/navigazione.h"

#include "util/tasti.h"

#include <algorithm>

// --- the rules ---------------------------------------------------------------------------

bool RegoleColonne::esclusa(int colonna) const {
    // The commas keep numbers whole: in ",5,7,8,9," column 8 is found as ",8,", while column 15
    // looks for ",15," and is not taken for 5.
    return !escluse.isEmpty() &&
           escluse.contains(QLatin1Char(',') + QString::number(colonna) + QLatin1Char(','));
}

RegoleColonne RegoleColonne::modificabili() {
    return {};
}

RegoleColonne RegoleColonne::listaDocumenti() {
    RegoleColonne r;
    r.soloLettura = true;
    r.rigaColonnaUnica = 1;
    r.colonnaUnica = 3;
    return r;
}

RegoleColonne RegoleColonne::soloConsultazione() {
    RegoleColonne r;
    r.soloLettura = true;
    return r;
}

RegoleColonne RegoleColonne::acquisti() {
    RegoleColonne r;
    r.escluse = QStringLiteral(",5,7,8,9,");
    return r;
}

RegoleColonne RegoleColonne::anagrafiche() {
    RegoleColonne r;
    r.ultimaColonna = 5;
    return r;
}

// --- the grid ----------------------------------------------------------------------------

int GrigliaNavigabile::altezza(int r) const {
    // A row outside the grid has height 0, so contata refuses it as it refuses a hidden row.
    if (r < 0 || r >= righe) return 0;
    return size_t(r) < altezze.size() ? altezze[size_t(r)] : 1;
}

int GrigliaNavigabile::larghezza(int c) const {
    if (c < 0 || c >= colonne) return 0;
    return size_t(c) < larghezze.size() ? larghezze[size_t(c)] : 1;
}

// Adds up the heights from the top row to r and asks whether the sum still fits. With rows of 20,
// a data area of 50 and row 1 on top, row 2 (40) is shown and row 3 (60) is not. Hidden rows add
// nothing to the sum.
bool GrigliaNavigabile::visibile(int r) const {
    if (r < righeFisse || r >= righe || r < rigaInCima) return false;
    if (altezzaDati <= 0) return true;
    int occupata = 0;
    for (int k = rigaInCima; k <= r; ++k) occupata += altezza(k);
    return occupata <= altezzaDati;
}

// --- LimitiModifica ----------------------------------------------------------------------

NavigazioneGriglia::NavigazioneGriglia(RegoleColonne regoleGriglia)
    : regole(std::move(regoleGriglia)) {}

// The range holds for the row that is current now, since the single-column rule depends on it.
// That rule comes last because it replaces both ends. The rules' last column can only narrow the
// grid: 5 in a grid of four columns still gives 3.
void NavigazioneGriglia::limitiPrima(const GrigliaNavigabile& g) {
    PrimaColonna = g.colonneFisse;
    UltimaColonna = g.colonne - 1;
    if (regole.ultimaColonna >= 0) UltimaColonna = std::min(UltimaColonna, regole.ultimaColonna);
    if (regole.rigaColonnaUnica >= 0 && g.riga == regole.rigaColonnaUnica)
        PrimaColonna = UltimaColonna = regole.colonnaUnica;
}

bool NavigazioneGriglia::ammessa(const GrigliaNavigabile& g, int c) const {
    return c >= PrimaColonna && c <= UltimaColonna && g.larghezza(c) > 0 && !regole.esclusa(c);
}

int NavigazioneGriglia::primaColonnaAmmessa(const GrigliaNavigabile& g) const {
    for (int c = PrimaColonna; c <= UltimaColonna; ++c)
        if (ammessa(g, c)) return c;
    // With no allowed column the end of the range is returned all the same, so a caller must not
    // take the result as allowed.
    return PrimaColonna;
}

int NavigazioneGriglia::ultimaColonnaAmmessa(const GrigliaNavigabile& g) const {
    for (int c = UltimaColonna; c >= PrimaColonna; --c)
        if (ammessa(g, c)) return c;
    return UltimaColonna;
}

// With 5, 7, 8 and 9 excluded and a range up to 12, column 8 finds 10 on the right and 6 on the
// left, both two away, and goes to 10. If the range ended at 9, it would go to 6.
int NavigazioneGriglia::colonnaAmmessaVicina(const GrigliaNavigabile& g, int colonna) const {
    int destra = -1, sinistra = -1;
    for (int c = colonna + 1; c <= UltimaColonna; ++c)
        if (ammessa(g, c)) {
            destra = c;
            break;
        }
    for (int c = colonna - 1; c >= PrimaColonna; --c)
        if (ammessa(g, c)) {
            sinistra = c;
            break;
        }
    if (destra < 0) return sinistra < 0 ? colonna : sinistra;
    if (sinistra < 0) return destra;
    return destra - colonna <= colonna - sinistra ? destra : sinistra;
}

void NavigazioneGriglia::limitiDopo(GrigliaNavigabile& g) const {
    // std::clamp needs its upper bound not below the lower one; a grid without columns has
    // UltimaColonna at -1, hence the max.
    g.colonna = std::clamp(g.colonna, PrimaColonna, std::max(PrimaColonna, UltimaColonna));
    if (regole.esclusa(g.colonna)) g.colonna = colonnaAmmessaVicina(g, g.colonna);
}

void NavigazioneGriglia::LimitiModifica(GrigliaNavigabile& g) {
    limitiPrima(g);
    limitiDopo(g);
}

// --- moves -------------------------------------------------------------------------------

int NavigazioneGriglia::spostaRiga(int tasto, bool ctrl, GrigliaNavigabile& g) {
    const int prima = g.primaRigaDati();
    const int ultima = g.ultimaRiga();
    switch (tasto) {
    case TastoSu:
        for (int r = g.riga - 1; r >= prima; --r)
            if (g.contata(r)) {
                g.riga = r;
                break;
            }
        // Up reports success even when no row above can be reached, so a caller that needs to know
        // compares g.riga before and after.
        return TASTO_ESEGUITO;
    case TastoGiu:
        for (int r = g.riga + 1; r <= ultima; ++r)
            if (g.contata(r)) {
                g.riga = r;
                return TASTO_ESEGUITO;
            }
        return TASTO_OLTRE;
    case TastoPaginaSu: {
        if (g.riga <= prima) return TASTO_ESEGUITO;
        if (ctrl) {
            for (int r = prima; r <= ultima; ++r)
                if (g.contata(r)) {
                    g.riga = g.rigaInCima = r;
                    break;
                }
            return TASTO_ESEGUITO;
        }
        // A page up: the top row goes up until the current row falls off the
        // bottom; the nearest row above it that is not shown starts the page.
        while (g.visibile(g.riga) && g.rigaInCima > prima) --g.rigaInCima;
        // Example with rows of height 1, five shown, row 10 on top and row 12 current: the loop
        // above stops with row 7 on top, where row 12 no longer fits. Row 6 is the nearest one not
        // shown and becomes the top, and the step down then makes row 7 current.
        for (int r = g.riga - 1; r >= prima; --r)
            if (g.contata(r) && !g.visibile(r)) {
                g.riga = g.rigaInCima = r;
                spostaRiga(TastoGiu, false, g);
                return TASTO_ESEGUITO;
            }
        // Every row above is shown: the first one becomes current (the older
        // program moved down again from it and never reached the first row).
        for (int r = prima; r < g.riga; ++r)
            if (g.contata(r)) {
                g.riga = g.rigaInCima = r;
                break;
            }
        return TASTO_ESEGUITO;
    }
    case TastoPaginaGiu: {
        if (g.riga >= ultima) return TASTO_ESEGUITO;
        // Starting from the current row keeps it current when all the rows below are hidden.
        int ultimaContata = g.riga;
        for (int r = ultima; r > g.riga; --r)
            if (g.contata(r)) {
                ultimaContata = r;
                break;
            }
        if (ctrl) {
            g.riga = g.rigaInCima = ultimaContata;
            return TASTO_ESEGUITO;
        }
        // A page down: the current row goes to the top; the nearest row below
        // that is not shown starts the next page, and the row above it
        // (the last of this page) becomes current.
        g.rigaInCima = g.riga;
        for (int r = g.riga + 1; r <= ultimaContata; ++r)
            if (g.contata(r) && !g.visibile(r)) {
                g.riga = g.rigaInCima = r;
                spostaRiga(TastoSu, false, g);
                return TASTO_ESEGUITO;
            }
        // The rest fits in the page: the last row becomes current (the older
        // program moved up again from it and never reached the last row).
        g.riga = ultimaContata;
        return TASTO_ESEGUITO;
    }
    default:
        return tasto;
    }
}

int NavigazioneGriglia::spostaColonna(bool destra, GrigliaNavigabile& g) const {
    if (destra) {
        for (int c = g.colonna + 1; c <= UltimaColonna; ++c)
            if (ammessa(g, c)) {
                g.colonna = c;
                return TASTO_ESEGUITO;
            }
        const int riga = g.riga;
        const int esito = spostaRiga(TastoGiu, false, g);
        // The column changes only if the row did. On the last reachable row Right keeps its column
        // and passes on TASTO_OLTRE.
        if (g.riga != riga) g.colonna = primaColonnaAmmessa(g);
        return esito;
    }
    for (int c = g.colonna - 1; c >= PrimaColonna; --c)
        if (ammessa(g, c)) {
            g.colonna = c;
            return TASTO_ESEGUITO;
        }
    // Going left past the first column ends on the last allowed column of the row above; on the
    // first reachable row nothing moves.
    const int riga = g.riga;
    spostaRiga(TastoSu, false, g);
    if (g.riga != riga) g.colonna = ultimaColonnaAmmessa(g);
    return TASTO_ESEGUITO;
}

// --- TastiGriglia ------------------------------------------------------------------------

int NavigazioneGriglia::TastiGriglia(int tasto, int shift, GrigliaNavigabile& g,
                                     const Campo& editor) {
    const bool maiuscolo = (shift & StatoMaiuscolo) != 0;
    const bool ctrl = (shift & StatoCtrl) != 0;

    // 1. End in a read-only editor.
    if (tasto == TastoFine && editor.soloLettura) return TASTO_OLTRE;

    // 2. Left and Right move the caret inside an editable text first.
    if (!editor.soloLettura && editor.testo != QLatin1String("=")) {
        // The key stays with the editor until the caret reaches the end it is heading for: in a
        // text of five characters Right leaves the cell only from position 5. A text of just "="
        // gives both keys to the grid at once.
        if (tasto == TastoSinistra && editor.cursore() > 0) return tasto;
        if (tasto == TastoDestra && editor.cursore() < editor.testo.size()) return tasto;
    }

    // 3. The range of the rules for the current row.
    limitiPrima(g);

    // 4. A read-only grid with a single reachable column in this row.
    const bool sinistra = tasto == TastoSinistra || (tasto == TastoTab && maiuscolo);
    const bool destra = tasto == TastoDestra || (tasto == TastoTab && !maiuscolo);
    // Read-only is taken from the editor here, not from regole.soloLettura.
    if (editor.soloLettura && PrimaColonna == UltimaColonna && regole.escluse.isEmpty()) {
        if (sinistra) {
            if (g.colonna > PrimaColonna) {
                // One column past the target, because the search in spostaColonna starts one step
                // further left: with column 3 only and column 6 current, this sets 4 and the move
                // finds 3.
                g.colonna = PrimaColonna + 1;
            } else {
                // Step 5 works on the changed key, so on the first data row the caller gets
                // TastoSu back for a Left or a Shift+Tab.
                tasto = TastoSu;
                g.colonna = g.colonne - 1;
            }
        } else if (destra) {
            if (g.colonna < PrimaColonna) {
                g.colonna = PrimaColonna - 1;
            } else {
                tasto = TastoGiu;
                g.colonna = g.colonneFisse;
            }
        }
    }

    // 5. The move.
    switch (tasto) {
    case TastoTab:
    case TastoPaginaSu:
    case TastoPaginaGiu:
    case TastoSinistra:
    case TastoSu:
    case TastoDestra:
    case TastoGiu:
        break;
    default:
        return tasto;
    }
    if (tasto == TastoSu && g.riga <= g.primaRigaDati()) {
        limitiDopo(g);
        return tasto;
    }
    // Down on the very last row goes back to the editor as a key. TASTO_OLTRE comes from Right or
    // Tab running off that row, or from Down when only hidden rows follow.
    if (tasto == TastoGiu && g.riga >= g.ultimaRiga()) {
        limitiDopo(g);
        return tasto;
    }
    int esito = TASTO_ESEGUITO;
    if (tasto == TastoTab || tasto == TastoSinistra || tasto == TastoDestra)
        esito = spostaColonna(tasto == TastoTab ? !maiuscolo : tasto == TastoDestra, g);
    else
        esito = spostaRiga(tasto, ctrl, g);
    // Row moves need this too: the current column may have been outside the range before the key.
    limitiDopo(g);
    return esito == TASTO_OLTRE ? TASTO_OLTRE : TASTO_ESEGUITO;
}

// --- MostraRiga --------------------------------------------------------------------------

void NavigazioneGriglia::MostraRiga(GrigliaNavigabile& g, int& riga, int contesto) {
    // The clamp also reaches the caller's variable: in a grid of 20 rows, 25 becomes 19. An empty
    // grid gives -1 and is left as it was.
    riga = std::min(riga, g.ultimaRiga());
    if (riga <= 0 || riga < g.primaRigaDati()) return;
    g.riga = riga;
    if (contesto == 0) {
        if (!g.visibile(riga)) g.rigaInCima = riga;
        return;
    }
    // The context shrinks rather than put the top above the first data row: row 4 with first row 1
    // gets 3 rows, not 10.
    int n = contesto < 0 ? 10 : contesto;
    while (n > 0 && riga - n < g.primaRigaDati()) --n;
    // If the row does not fit below its context, the top moves down until it does: row 20 with ten
    // context rows and room for five ends with row 16 on top. A row taller than the area becomes
    // the top itself.
    g.rigaInCima = riga - n;
    while (!g.visibile(riga) && g.rigaInCima < riga) ++g.rigaInCima;
}
