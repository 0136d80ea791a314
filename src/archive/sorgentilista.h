#pragma once

#include "archive/grigliadocumenti.h"
#include "grid/riepilogo.h"
#include "grid/sorgentegriglia.h"

#include <QStringList>

// The document list's grids as the grid framework shows them: the three
// document grids (and the chooser's grid), the overall totals strip and the
// period summary. Read-only: the list is changed by its commands, never by
// typing in a cell.

// The colours of the document list.
namespace ColoriLista {
// The fixed columns (number and date) and the headings of each grid.
inline constexpr ColoreCella Fatture = ColoriGriglia::Grigio;
inline constexpr ColoreCella Note = ColoriGriglia::AzzurroChiaro;
inline constexpr ColoreCella Proforma = ColoriGriglia::VerdeChiaro;
// The provisional row of a new document.
inline constexpr ColoreCella Nuovo = ColoriGriglia::Giallo;
// The selected row.
inline constexpr ColoreCella Selezione = ColoriGriglia::Selezione;
// A document that could not be read whole (its reason in the row's tooltip).
inline constexpr ColoreCella Danneggiato = ColoriGriglia::RosaChiaro;
// The heading label of the current grid.
inline constexpr ColoreCella EtichettaCorrente = ColoriGriglia::Giallo;
} // namespace ColoriLista

// A document grid: row 0 the headings, row 1 the totals, documents from row
// 2; columns 0 and 1 (number and date) fixed, in the grid's colour; the sort
// key (column 2) is there for the windows to hide.
class SorgenteGrigliaLista : public SorgenteGriglia {
public:
    SorgenteGrigliaLista(const GrigliaLista& griglia, TipoGriglia tipo);

    int righe() const override { return int(g.righe.size()); }
    int colonne() const override { return COLONNE_LISTA; }
    int colonneFisse() const override { return 2; }
    QString cella(int riga, int colonna) const override;
    bool modificabile(int, int) const override { return false; }
    void modificaCella(int, int, const QString&) override {}
    bool rigaNascosta(int riga) const override;
    ColoreCella sfondo(int riga, int colonna) const override;
    ColoreCella coloreTesto(int riga, int colonna) const override;
    AllineamentoCella allineamento(int riga, int colonna) const override;
    // A damaged document's row says why.
    QString suggerimento(int riga, int colonna) const override;

    // The selected row is drawn in the selection's colours.
    bool evidenziaSelezione = true;

private:
    const GrigliaLista& g;
    TipoGriglia tipo;
};

// The fixed colour of a document grid (0 invoices, 1 credit notes, 2 pro-forma).
ColoreCella coloreGrigliaLista(int griglia);

// Grid 3: the overall totals strip, one row, its cells 0 to 3 one text.
class SorgenteStriscia : public SorgenteGriglia {
public:
    explicit SorgenteStriscia(const QStringList& striscia) : celle(striscia) {}

    int righe() const override { return 1; }
    int righeFisse() const override { return 0; }
    int colonne() const override { return COLONNE_LISTA; }
    QString cella(int riga, int colonna) const override;
    bool modificabile(int, int) const override { return false; }
    void modificaCella(int, int, const QString&) override {}
    bool grassetto(int, int) const override { return true; }
    AllineamentoCella allineamento(int riga, int colonna) const override;

private:
    const QStringList& celle;
};

