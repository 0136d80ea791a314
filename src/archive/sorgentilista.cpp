/*
 * Answers the grid framework's questions about the document list: the text, colours, alignment,
 * hiding and tooltip of a cell. Both sources keep a reference to data owned elsewhere, so that
 * data must outlive them, and a change in it shows at the next call. A cell outside the data gives
 * an empty text. Background and text colour are worked out by separate methods, which must agree
 * on what the selected row looks like.
 */
#include "archive/sorgentilista.h"

ColoreCella coloreGrigliaLista(int griglia) {
    switch (griglia) {
    case GRIGLIA_NOTE:
        return ColoriLista::Note;
    case GRIGLIA_PROFORMA:
        return ColoriLista::Proforma;
    default:
        return ColoriLista::Fatture;
    }
}

namespace {
// The chooser's grid has no index of its own and falls to the invoices' one.
int indiceDelTipo(TipoGriglia tipo) {
    switch (tipo) {
    case TipoGriglia::NoteDiCredito:
        return GRIGLIA_NOTE;
    case TipoGriglia::Proforma:
        return GRIGLIA_PROFORMA;
    default:
        return GRIGLIA_FATTURE;
    }
}
} // namespace

SorgenteGrigliaLista::SorgenteGrigliaLista(const GrigliaLista& griglia, TipoGriglia tipoGriglia)
    : g(griglia), tipo(tipoGriglia) {}

QString SorgenteGrigliaLista::cella(int riga, int colonna) const {
    if (riga < 0 || riga >= g.righe.size() || colonna < 0 || colonna >= COLONNE_LISTA) return {};
    return g.righe[riga].celle[colonna];
}

bool SorgenteGrigliaLista::rigaNascosta(int riga) const {
    return riga >= PRIMA_RIGA_DOCUMENTO && riga < g.righe.size() && g.righe[riga].nascosta;
}

// The first rule that matches wins: headings, totals, damage, the row's own colour, fixed columns,
// selection. A damaged row is pink from column 2 on, but as the highlighted selection it skips
// that step and can reach the selection's colour.
ColoreCella SorgenteGrigliaLista::sfondo(int riga, int colonna) const {
    if (riga < 0 || riga >= g.righe.size()) return NESSUN_COLORE;
    const ColoreCella fisso = coloreGrigliaLista(indiceDelTipo(tipo));
    if (riga == 0) return fisso;
    if (riga == RIGA_TOTALI) return ColoriGriglia::Bianco; // the body's colours
    if (riga >= PRIMA_RIGA_DOCUMENTO && colonna >= 2 && !g.righe[riga].danno.isEmpty() &&
        !(evidenziaSelezione && riga == g.riga))
        return ColoriLista::Danneggiato;
    switch (g.righe[riga].colore) {
    case ColoreRiga::Evidenziata:
        return ColoriLista::Nuovo;
    case ColoreRiga::NotaDiCredito:
        return ColoriLista::Note;
    case ColoreRiga::Proforma:
        return ColoriLista::Proforma;
    case ColoreRiga::Normale:
        break;
    }
    if (colonna < 2) return tipo == TipoGriglia::Scelta ? ColoriGriglia::Bianco : fisso;
    if (evidenziaSelezione && riga == g.riga) return ColoriLista::Selezione;
    return ColoriGriglia::Bianco;
}

// White text goes only where sfondo gives the selection's colour: a selected row with a colour of
// its own keeps that background, so its text stays black.
ColoreCella SorgenteGrigliaLista::coloreTesto(int riga, int colonna) const {
    if (evidenziaSelezione && riga == g.riga && riga >= PRIMA_RIGA_DOCUMENTO && colonna >= 2 &&
        riga < g.righe.size() && g.righe[riga].colore == ColoreRiga::Normale)
        return ColoriGriglia::Bianco;
    return ColoriGriglia::Nero;
}

QString SorgenteGrigliaLista::suggerimento(int riga, int) const {
    if (riga < PRIMA_RIGA_DOCUMENTO || riga >= g.righe.size() || g.righe[riga].danno.isEmpty())
        return {};
    return QStringLiteral("Documento danneggiato: ") + g.righe[riga].danno;
}

AllineamentoCella SorgenteGrigliaLista::allineamento(int riga, int colonna) const {
    if (riga == RIGA_TOTALI && colonna <= ColCliente) return AllineamentoCella::Destra;
    if (colonna == ColNumero || colonna == ColData) return AllineamentoCella::Centro;
    if (colonna >= ColImponibile) return AllineamentoCella::Destra;
    return AllineamentoCella::Sinistra;
}

QString SorgenteStriscia::cella(int riga, int colonna) const {
    if (riga != 0 || colonna < 0 || colonna >= celle.size()) return {};
    return celle[colonna];
}

AllineamentoCella SorgenteStriscia::allineamento(int, int colonna) const {
    return colonna <= ColCliente ? AllineamentoCella::Sinistra : AllineamentoCella::Destra;
}

