/*
 * Answers the grids' questions about text, colour, weight and alignment for the accounting and
 * IRPEF tables. Both sources read the calculation object q at each call and store nothing, so
 * after a recomputation the views only have to ask again. The accounting table has a fixed number
 * of rows, while the IRPEF table grows with the tax brackets.
 */
#include "tax/grigliequadro.h"

#include "tax/quadro.h"
#include "util/filedati.h"

namespace {
inline constexpr ColoreCella Blu = 0xFF0000FF;
} // namespace

// --- the accounting grid ---------------------------------------------------------------------

int GrigliaQuadro::righe() const {
    return QuadroContabile::RIGHE;
}

int GrigliaQuadro::colonne() const {
    return QuadroContabile::COLONNE;
}

bool GrigliaQuadro::rigaTrimestre(int riga) {
    // Rows 2 to 17 are the months, a quarter after every third.
    return riga >= 2 && riga < QuadroContabile::RIGA_AMMORTAMENTI && (riga - 1) % 4 == 0;
}

QString GrigliaQuadro::cella(int riga, int colonna) const {
    if (riga < 0 || riga >= QuadroContabile::RIGHE || colonna < 0 ||
        colonna >= QuadroContabile::COLONNE)
        return {};
    return q.cella(riga, colonna);
}

ColoreCella GrigliaQuadro::sfondo(int riga, int colonna) const {
    // The column plays no part: the whole row is grey.
    if (rigaTrimestre(riga) || riga == QuadroContabile::RIGA_ANNO) return ColoriGriglia::Grigio;
    return NESSUN_COLORE;
}

bool GrigliaQuadro::grassetto(int riga, int colonna) const {
    // Rows 0 and 1 are headings and bold throughout; below them only labels in column 0 can be.
    if (riga < 2) return true;
    return colonna == 0 && (rigaTrimestre(riga) || riga >= QuadroContabile::RIGA_AMMORTAMENTI);
}

AllineamentoCella GrigliaQuadro::allineamento(int riga, int colonna) const {
    if (riga < 2) return AllineamentoCella::Centro;
    if (colonna > 0) return AllineamentoCella::Destra;
    return rigaTrimestre(riga) || riga >= QuadroContabile::RIGA_AMMORTAMENTI
               ? AllineamentoCella::Destra
               : AllineamentoCella::Sinistra;
}

// --- the IRPEF grid --------------------------------------------------------------------------

int GrigliaIrpef::rigaTotali() const {
    // Row 0 is the heading and the brackets follow, so five brackets put the totals in row 6. The
    // rows below move with it.
    return 1 + int(q.irpef.scaglioni.size());
}

int GrigliaIrpef::righe() const {
    return rigaRisultato() + 1;
}

QString GrigliaIrpef::cella(int riga, int colonna) const {
    const auto diRigo = [colonna](const RigoIrpef& rigo) {
        switch (colonna) {
        case 0:
            return rigo.scaglione;
        case 1:
            return rigo.aliquota;
        case 2:
            return rigo.imponibile;
        case 3:
            return rigo.imposta;
        default:
            return QString();
        }
    };
    if (riga == 0) {
        const char* const intestazioni[4] = {"Scaglioni", "Aliquote\n(%)", "Imponibili", "Imposte"};
        return colonna >= 0 && colonna < 4
                   ? QString::fromUtf8(intestazioni[colonna]).replace(QLatin1Char('\n'), ACAPO)
                   : QString();
    }
    // Row 0 has been dealt with above, so row 1 shows scaglioni[0] and the last row before the
    // totals shows the last bracket.
    if (riga < rigaTotali()) return diRigo(q.irpef.scaglioni[riga - 1]);
    if (riga == rigaTotali()) return diRigo(q.irpef.totali);
    // The summary rows fill only columns 0 and 3. The blank at the end of the label keeps it off
    // the cell's edge, as these labels are aligned right.
    if (riga == rigaVersati())
        return colonna == 0   ? QStringLiteral("Importi già versati ")
               : colonna == 3 ? q.importiVersati
                              : QString();
    if (riga == rigaDetrazioni())
        return colonna == 0 ? QStringLiteral("Detrazioni ") : colonna == 3 ? q.detrazioni : QString();
    if (riga == rigaRisultato())
        return colonna == 0 ? q.etichettaRisultato : colonna == 3 ? q.risultato : QString();
    return {};
}

ColoreCella GrigliaIrpef::sfondo(int riga, int colonna) const {
    return riga == rigaTotali() ? ColoriGriglia::Giallo : NESSUN_COLORE;
}

ColoreCella GrigliaIrpef::coloreTesto(int riga, int colonna) const {
    return riga == rigaTotali() ? Blu : NESSUN_COLORE;
}

bool GrigliaIrpef::grassetto(int riga, int colonna) const {
    return riga == 0 || (riga == rigaRisultato() && colonna == 3);
}

AllineamentoCella GrigliaIrpef::allineamento(int riga, int colonna) const {
    if (riga == 0) return AllineamentoCella::Centro;
    // Bracket and totals labels stand on the left, those of the summary rows on the right, next to
    // their amounts.
    if (colonna == 0) return riga > rigaTotali() ? AllineamentoCella::Destra
                                                 : AllineamentoCella::Sinistra;
    return colonna == 1 ? AllineamentoCella::Centro : AllineamentoCella::Destra;
}
