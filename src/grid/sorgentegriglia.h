#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

// What a logic class offers to be shown as a grid of text cells
// (GrigliaTesto in grid/finestre shows it through one model). Rows and
// columns are counted as the grid counts them: the fixed heading rows come
// first (rows 0 .. righeFisse() - 1) and the data rows follow; the fixed
// columns are the first colonneFisse() columns. Cells hold display texts
// (amounts already formatted, line breaks as CR LF), so that what is summed
// is what is shown.
//
// A grid that can be edited says which cells take the in-place editor's text
// (modificabile) and receives every change of it at once (modificaCella).
// Colours, weight and alignment have defaults; a source overrides what it
// needs. Nothing here is Qt's: the view asks again whenever the window
// refreshes it.

// A colour as 0xAARRGGBB; 0 (NESSUN_COLORE) leaves the grid's own.
using ColoreCella = quint32;
inline constexpr ColoreCella NESSUN_COLORE = 0;

// The colours the grids of the program use.
namespace ColoriGriglia {
inline constexpr ColoreCella Bianco = 0xFFFFFFFF;
inline constexpr ColoreCella Nero = 0xFF000000;
inline constexpr ColoreCella Giallo = 0xFFFFFF00; // the editor, a row to notice
inline constexpr ColoreCella GialloChiaro = 0xFFFFFFC0;
inline constexpr ColoreCella Grigio = 0xFFC0C0C0;      // fixed rows and columns
inline constexpr ColoreCella AzzurroChiaro = 0xFFC0FFFF; // credit notes in the chooser
inline constexpr ColoreCella VerdeChiaro = 0xFFC0FFC0;   // pro-forma invoices in the chooser
inline constexpr ColoreCella Selezione = 0xFF000080;     // read-only editor background
inline constexpr ColoreCella RosaChiaro = 0xFFFFC8C8;    // a row that could not be read whole
} // namespace ColoriGriglia

enum class AllineamentoCella { Sinistra, Destra, Centro };

class SorgenteGriglia {
public:
    virtual ~SorgenteGriglia() = default;

    // Rows as the grid counts them, fixed rows included.
    virtual int righe() const = 0;
    virtual int colonne() const = 0;
    virtual int righeFisse() const { return 1; }
    virtual int colonneFisse() const { return 0; }
    virtual QString cella(int riga, int colonna) const = 0;

    // The editor may change this cell (otherwise it is shown read-only).
    virtual bool modificabile(int riga, int colonna) const = 0;
    // The editor's text, at every change.
    virtual void modificaCella(int riga, int colonna, const QString& testo) = 0;

    // A hidden row (height 0): skipped by the navigation.
    virtual bool rigaNascosta(int riga) const { return false; }
    virtual ColoreCella sfondo(int riga, int colonna) const { return NESSUN_COLORE; }
    virtual ColoreCella coloreTesto(int riga, int colonna) const { return NESSUN_COLORE; }
    virtual bool grassetto(int riga, int colonna) const { return riga < righeFisse(); }
    virtual AllineamentoCella allineamento(int riga, int colonna) const {
        return AllineamentoCella::Sinistra;
    }
    // The cell's tooltip, which a screen reader also reads as its
    // description; empty for none.
    virtual QString suggerimento(int riga, int colonna) const { return {}; }
    // Equal neighbouring cells of a fixed row are drawn as one heading.
    virtual bool unisceIntestazioni() const { return false; }

    // Exchanges every cell of two data rows; by default through cella and
    // modificaCella.
    virtual void scambiaRighe(int prima, int seconda);
};

// ScambiaRighe: exchanges the current row with its neighbour above
// (direzione 0) or below (1). Rows from righe() - coda on are never touched.
// Up only when the row is below the first data row, down only when a
// neighbour below is left. Returns the new current row (the neighbour), or
// -1 when nothing moved.
inline constexpr int SCAMBIA_SU = 0;
inline constexpr int SCAMBIA_GIU = 1;
int ScambiaRighe(SorgenteGriglia& griglia, int riga, int direzione, int coda = 0);

// LeggeRiga: the cells of a row from the first to the last column (0 means
// the last) as one text, separated by Tab; empty for a negative row.
QString LeggeRiga(const SorgenteGriglia& griglia, int riga, int primaColonna = 0,
                  int ultimaColonna = 0);

// A grid held as plain texts: the simplest source, for small grids such as
// a totals row, and for tests.
class TabellaTesti : public SorgenteGriglia {
public:
    TabellaTesti(int righe, int colonne, int righeFisse = 1);

    int righe() const override { return int(celle.size()); }
    int colonne() const override { return numeroColonne; }
    int righeFisse() const override { return fisse; }
    QString cella(int riga, int colonna) const override;
    bool modificabile(int riga, int colonna) const override { return !soloLettura; }
    void modificaCella(int riga, int colonna, const QString& testo) override;
    bool rigaNascosta(int riga) const override;
    AllineamentoCella allineamento(int riga, int colonna) const override;

    // Rows added or removed at the end.
    void impostaRighe(int righe);
    void nascondeRiga(int riga, bool nascosta);
    void impostaAllineamento(int colonna, AllineamentoCella allineamento);

    bool soloLettura = false;

private:
    std::vector<std::vector<QString>> celle;
    std::vector<bool> nascoste;
    std::vector<AllineamentoCella> allineamenti;
    int numeroColonne;
    int fisse;
};
