#pragma once

#include "util/campo.h"

#include <QString>

#include <vector>

// Keyboard navigation of the program's grids, without any window: which
// cells may be reached (excluded columns, hidden rows and columns, fixed
// heading rows and columns), where a navigation key pressed in the in-place
// editor leads, and which row a Page Up or Page Down shows. The grid views
// copy their state into a GrigliaNavigabile, run the key and copy the
// resulting current cell and top row back.
//
// Rows and columns are counted as the grids count them: the fixed heading
// rows come first (row 0 ...), the data rows follow.

// Key codes of the navigation keys, as the older program's editors received
// them (shift states: StatoMaiuscolo 1, StatoCtrl 2 of util/tasti.h).
enum TastoGriglia : int {
    TastoTab = 9,
    TastoPaginaSu = 33,
    TastoPaginaGiu = 34,
    TastoFine = 35,
    TastoSinistra = 37,
    TastoSu = 38,
    TastoDestra = 39,
    TastoGiu = 40,
};

// What TastiGriglia makes of a key: the grid moved (0), the move ran past the
// last row or End was pressed in a read-only editor (-1); any other value is
// the key itself, left to the editor.
inline constexpr int TASTO_ESEGUITO = 0;
inline constexpr int TASTO_OLTRE = -1;

// Which columns of a grid may be edited and whether its editor is read-only
// (LimitiModifica's rules, one set for each kind of window).
struct RegoleColonne {
    bool soloLettura = false;
    // Excluded columns as a text list ",5,7,8,9,": a column is excluded when
    // its number with a comma on each side occurs in it.
    QString escluse;
    int ultimaColonna = -1;    // the last editable column; -1 the grid's last
    int rigaColonnaUnica = -1; // on this row only colonnaUnica may be reached
    int colonnaUnica = -1;

    bool esclusa(int colonna) const;

    // The invoice editor and any other grid: every column, editable.
    static RegoleColonne modificabili();
    // The year's document list: read-only; on row 1 (the totals) column 3 only.
    static RegoleColonne listaDocumenti();
    // The document chooser and the purchases register: read-only.
    static RegoleColonne soloConsultazione();
    // The purchase document: every column but 5, 7, 8 and 9, editable.
    static RegoleColonne acquisti();
    // The customer and supplier archive: columns up to 5, editable.
    static RegoleColonne anagrafiche();
};

// A grid as the navigation sees it. Heights and widths are in any one unit
// (the views pass pixels); a height of 0 hides a row, a width of 0 hides a
// column; a missing entry counts as 1.
struct GrigliaNavigabile {
    int righe = 0;
    int colonne = 0;
    int righeFisse = 1;
    int colonneFisse = 0;
    std::vector<int> altezze;
    std::vector<int> larghezze;
    // The height the data rows are shown in; 0 shows every row.
    int altezzaDati = 0;
    int riga = 1;
    int colonna = 0;
    int rigaInCima = 1; // TopRow: the first data row shown

    int altezza(int r) const;
    int larghezza(int c) const;
    // A row that the vertical moves count (its height is above 0).
    bool contata(int r) const { return altezza(r) > 0; }
    // A data row wholly shown from the top row down.
    bool visibile(int r) const;
    int primaRigaDati() const { return righeFisse; }
    int ultimaRiga() const { return righe - 1; }
};

class NavigazioneGriglia {
public:
    explicit NavigazioneGriglia(RegoleColonne regole = RegoleColonne::modificabili());

    RegoleColonne regole;
    // The editable column range of the last LimitiModifica.
    int PrimaColonna = 0;
    int UltimaColonna = 0;

    // LimitiModifica, first phase (before a move): the range of the rules
    // for the current row.
    void limitiPrima(const GrigliaNavigabile& griglia);
    // Second phase (after a move): the current column brought into the
    // range, an excluded column moved to the nearest allowed one.
    void limitiDopo(GrigliaNavigabile& griglia) const;
    void LimitiModifica(GrigliaNavigabile& griglia);

    // TastiGriglia: a navigation key pressed in the editor (its text, caret
    // and read-only state). Returns TASTO_ESEGUITO when the grid moved,
    // TASTO_OLTRE past the last row, or the key (possibly turned into
    // another, as Left into Up) when it is left to the editor.
    int TastiGriglia(int tasto, int shift, GrigliaNavigabile& griglia, const Campo& editor);

    // The nearest allowed column to c within the range: searched to the
    // right and to the left, the right one on equal distance; c itself when
    // none is allowed.
    int colonnaAmmessaVicina(const GrigliaNavigabile& griglia, int colonna) const;

    // MostraRiga: the row (clamped to the last row; a row of the heading or
    // negative does nothing) becomes current and is scrolled into view;
    // with context rows (-1 means 10) it is shown that many rows below the
    // top, as far as the grid allows.
    static void MostraRiga(GrigliaNavigabile& griglia, int& riga, int contesto);

private:
    bool ammessa(const GrigliaNavigabile& griglia, int colonna) const;
    int primaColonnaAmmessa(const GrigliaNavigabile& griglia) const;
    int ultimaColonnaAmmessa(const GrigliaNavigabile& griglia) const;
    int spostaColonna(bool destra, GrigliaNavigabile& griglia) const;
    static int spostaRiga(int tasto, bool ctrl, GrigliaNavigabile& griglia);
};
