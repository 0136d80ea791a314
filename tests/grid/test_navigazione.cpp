/*
 * Exercises keyboard movement between grid cells, the correction of a cell that may not be edited,
 * scrolling to a row, and the swapping and reading of table rows. Each test builds a
 * GrigliaNavigabile, lets NavigazioneGriglia or its static MostraRiga change it in place, then
 * compares the current row, column or top row with the expected ones. Column rules go in through
 * the navigator's constructor, while hidden rows and columns are read from the heights and widths
 * held by the grid itself. Row 0 is the heading throughout, so data rows run from 1 to righe - 1.
 * The last test works on TabellaTesti instead and needs no navigator.
 */
#include "grid/navigazione.h"
#include "grid/sorgentegriglia.h"
#include "supporto/qt_gtest.h"
#include "util/tasti.h"

#include <gtest/gtest.h>

namespace {

// A grid of `righe` rows (one fixed heading row) and `colonne` columns.
GrigliaNavigabile griglia(int righe, int colonne, int riga, int colonna) {
    // Heights and widths are not set here, so a test that needs hidden cells or pages must fill
    // them afterwards. With 4 rows the data rows are 1, 2 and 3.
    GrigliaNavigabile g;
    g.righe = righe;
    g.colonne = colonne;
    g.riga = riga;
    g.colonna = colonna;
    return g;
}

// The editor over the cell: its text with the caret at a position.
Campo editor(const QString& testo, int cursore, bool soloLettura = false) {
    // The text goes in before the caret because the position refers to it: 8 in "1.000,00" is the
    // end, 3 in "Progetto" is inside the word.
    Campo c;
    c.testo = testo;
    c.poneCursore(cursore);
    c.soloLettura = soloLettura;
    return c;
}

// One key press with the state before it and the state expected after it. The expected result is
// TASTO_ESEGUITO when the grid handled the key, TASTO_OLTRE when the move ran past the end, or a
// key code when the key is still to be handled. The table fills the fields by position, so a new
// field or another order means changing every row of it.
struct CasoTasto {
    const char* nome;
    RegoleColonne regole;
    GrigliaNavigabile prima;
    int tasto;
    int shift;
    Campo editor;
    int esito;
    int riga;
    int colonna;
};

} // namespace

// The cases of the grid helpers, one a line: where the key leads.
TEST(Navigazione, TastiGrigliaCasiDellaGriglia) {
    // The same key can lead elsewhere under different column rules, so every case carries its own
    // set.
    const RegoleColonne fattura = RegoleColonne::modificabili();
    const RegoleColonne acquisti = RegoleColonne::acquisti();
    RegoleColonne soloCinque;
    // Excluded columns are written as a list with a comma before and after each number, also when
    // there is just one.
    soloCinque.escluse = ",5,";
    // Left and Right leave the cell only when the caret is at that end of the text. From row 2,
    // column 1 of a two-column grid, Right with the caret at 8 in "1.000,00" wraps to row 3,
    // column 0; with the caret at 3 in "Progetto" the key comes back unchanged and the cell stays.
    // Tab ignores the caret, and a read-only editor does not hold Right back. One case returns a
    // key other than the one pressed: Left on the list's totals row gives TastoSu.
    const CasoTasto casi[] = {
        // The invoice editor: two columns, three data rows.
        {"destra alla fine dell'importo del rigo 2", fattura, griglia(4, 2, 2, 1), TastoDestra, 0,
         editor("1.000,00", 8), TASTO_ESEGUITO, 3, 0},
        {"sinistra all'inizio della descrizione del rigo 3", fattura, griglia(4, 2, 3, 0),
         TastoSinistra, 0, editor("Progetto", 0), TASTO_ESEGUITO, 2, 1},
        {"destra dentro il testo resta all'editor", fattura, griglia(4, 2, 2, 0), TastoDestra, 0,
         editor("Progetto", 3), TastoDestra, 2, 0},
        {"sinistra dentro il testo resta all'editor", fattura, griglia(4, 2, 2, 1), TastoSinistra,
         0, editor("12", 1), TastoSinistra, 2, 1},
        {"un editor con \"=\" lascia subito la cella", fattura, griglia(4, 2, 2, 0), TastoDestra, 0,
         editor("=", 0), TASTO_ESEGUITO, 2, 1},
        {"destra all'ultima cella dell'ultimo rigo", fattura, griglia(4, 2, 3, 1), TastoDestra, 0,
         editor("5,00", 4), TASTO_OLTRE, 3, 1},
        {"sinistra alla prima cella del primo rigo", fattura, griglia(4, 2, 1, 0), TastoSinistra, 0,
         editor("", 0), TASTO_ESEGUITO, 1, 0},
        {"tab va avanti anche dentro il testo", fattura, griglia(4, 2, 1, 0), TastoTab, 0,
         editor("abc", 1), TASTO_ESEGUITO, 1, 1},
        {"shift+tab torna indietro e risale", fattura, griglia(4, 2, 2, 0), TastoTab,
         StatoMaiuscolo, editor("abc", 1), TASTO_ESEGUITO, 1, 1},
        {"su sul primo rigo non fa nulla", fattura, griglia(4, 2, 1, 1), TastoSu, 0, editor("", 0),
         TastoSu, 1, 1},
        {"giù sull'ultimo rigo non fa nulla", fattura, griglia(4, 2, 3, 0), TastoGiu, 0,
         editor("", 0), TastoGiu, 3, 0},
        {"giù", fattura, griglia(4, 2, 1, 1), TastoGiu, 0, editor("", 0), TASTO_ESEGUITO, 2, 1},
        {"altri tasti restano all'editor", fattura, griglia(4, 2, 1, 1), 65, 0, editor("", 0), 65,
         1, 1},
        {"fine in un editor modificabile resta all'editor", fattura, griglia(4, 2, 1, 1), TastoFine,
         0, editor("", 0), TastoFine, 1, 1},
        // The purchase grid: ten columns, 5, 7, 8 and 9 excluded.
        {"acquisti: destra dalla colonna 4 arriva alla 6", acquisti, griglia(3, 10, 1, 4),
         TastoDestra, 0, editor("", 0), TASTO_ESEGUITO, 1, 6},
        {"acquisti: dalla 6 a destra va al rigo sotto", acquisti, griglia(3, 10, 1, 6), TastoDestra,
         0, editor("", 0), TASTO_ESEGUITO, 2, 0},
        {"acquisti: sinistra dal rigo sotto torna alla 6", acquisti, griglia(3, 10, 2, 0),
         TastoSinistra, 0, editor("", 0), TASTO_ESEGUITO, 1, 6},
        {"acquisti: su dalla colonna 8 porta alla 6", acquisti, griglia(3, 10, 2, 8), TastoSu, 0,
         editor("", 0), TASTO_ESEGUITO, 1, 6},
        {"esclusa la 5: giù dalla 5 porta alla 6 (a parità vince la destra)", soloCinque,
         griglia(3, 10, 1, 5), TastoGiu, 0, editor("", 0), TASTO_ESEGUITO, 2, 6},
        // The document list: read-only; on row 1 only column 3.
        {"lista: fine nell'editor di sola lettura", RegoleColonne::listaDocumenti(),
         griglia(5, 11, 2, 3), TastoFine, 0, editor("x", 0, true), TASTO_OLTRE, 2, 3},
        {"lista: destra sul rigo dei totali scende", RegoleColonne::listaDocumenti(),
         griglia(5, 11, 1, 3), TastoDestra, 0, editor("Totali", 0, true), TASTO_ESEGUITO, 2, 3},
        {"lista: sinistra sul rigo dei totali sale e resta sulla 3",
         RegoleColonne::listaDocumenti(), griglia(5, 11, 1, 3), TastoSinistra, 0,
         editor("Totali", 0, true), TastoSu, 1, 3},
        {"lista: a sinistra della 3 la destra arriva sulla 3", RegoleColonne::listaDocumenti(),
         griglia(5, 11, 1, 0), TastoDestra, 0, editor("", 0, true), TASTO_ESEGUITO, 1, 3},
        {"lista: la destra nell'editor di sola lettura lascia la cella",
         RegoleColonne::listaDocumenti(), griglia(5, 11, 2, 3), TastoDestra, 0,
         editor("Verdi", 0, true), TASTO_ESEGUITO, 2, 4},
        // The archive: columns up to 5.
        {"anagrafiche: destra dalla 5 va al rigo sotto", RegoleColonne::anagrafiche(),
         griglia(4, 12, 1, 5), TastoDestra, 0, editor("", 0), TASTO_ESEGUITO, 2, 0},
    };
    // A new navigator for each case keeps one case from influencing the next.
    for (const CasoTasto& caso : casi) {
        NavigazioneGriglia navigazione(caso.regole);
        // TastiGriglia moves the current cell inside the grid it receives, so it works on a copy
        // and the table stays constant.
        GrigliaNavigabile g = caso.prima;
        const int esito = navigazione.TastiGriglia(caso.tasto, caso.shift, g, caso.editor);
        // The position is checked along with the result, which also proves that a key handed back
        // to the editor has not moved the cell. The name printed on failure is what identifies the
        // row of the table.
        EXPECT_EQ(esito, caso.esito) << caso.nome;
        EXPECT_EQ(g.riga, caso.riga) << caso.nome;
        EXPECT_EQ(g.colonna, caso.colonna) << caso.nome;
    }
}

// LimitiModifica moves the current column to the nearest one that may be edited and prefers the
// right on a tie. With 5, 7, 8 and 9 excluded, column 8 goes to 6: 9 and 7 are one step away but
// excluded, so the search reaches 6 at distance two.
TEST(Navigazione, ColonnaEsclusaPortataSullaPiuVicina) {
    // The expected column equals the starting one when no correction is needed.
    struct Caso {
        QString escluse;
        int colonna;
        int attesa;
    };
    const Caso casi[] = {
        {",5,7,8,9,", 8, 6}, // nothing to its right is allowed
        {",5,7,8,9,", 5, 6}, // 4 and 6 equally near: the right one
        {",5,", 5, 6},       // equal distance: the right one
        {",5,7,8,9,", 9, 6},
        {",5,", 4, 4}, // not excluded: unchanged
    };
    for (const Caso& caso : casi) {
        RegoleColonne regole;
        regole.escluse = caso.escluse;
        NavigazioneGriglia navigazione(regole);
        GrigliaNavigabile g = griglia(3, 10, 1, caso.colonna);
        navigazione.LimitiModifica(g);
        EXPECT_EQ(g.colonna, caso.attesa) << caso.escluse.toStdString() << " " << caso.colonna;
    }
    // A column out of the range is brought inside it; a hidden column is never chosen.
    NavigazioneGriglia anagrafiche(RegoleColonne::anagrafiche());
    // Twelve columns exist, but these rules stop at 5, so column 9 comes back to 5 although the
    // grid itself has it.
    GrigliaNavigabile g = griglia(3, 12, 1, 9);
    anagrafiche.LimitiModifica(g);
    EXPECT_EQ(g.colonna, 5);
    RegoleColonne regole;
    regole.escluse = ",5,";
    NavigazioneGriglia navigazione(regole);
    g = griglia(3, 10, 1, 5);
    // Column 6 has width 0. Starting from the excluded 5, the tie between 4 and 6 would normally
    // go to 6; since that one is hidden, 4 wins.
    g.larghezze = {1, 1, 1, 1, 1, 1, 0, 1, 1, 1};
    navigazione.LimitiModifica(g);
    EXPECT_EQ(g.colonna, 4);
}

// A height or width of 0 hides a row or column, and arrow moves pass over it in both directions.
TEST(Navigazione, RigheNascosteSaltateEColonneNascosteSaltate) {
    NavigazioneGriglia navigazione;
    GrigliaNavigabile g = griglia(6, 4, 1, 0);
    // Entry 0 is the heading. Of the data rows only 1 and 4 are visible, so Down from 1 must skip
    // 2 and 3.
    g.altezze = {1, 1, 0, 0, 1, 0};
    EXPECT_EQ(navigazione.TastiGriglia(TastoGiu, 0, g, editor("", 0)), TASTO_ESEGUITO);
    EXPECT_EQ(g.riga, 4);
    // Below row 4 every row is hidden: the move runs past the last row.
    EXPECT_EQ(navigazione.TastiGriglia(TastoGiu, 0, g, editor("", 0)), TASTO_OLTRE);
    // The failed move leaves the row where it was. The result is TASTO_OLTRE here, whereas Down
    // pressed on the very last row hands back TastoGiu, so callers must be ready for both.
    EXPECT_EQ(g.riga, 4);
    EXPECT_EQ(navigazione.TastiGriglia(TastoSu, 0, g, editor("", 0)), TASTO_ESEGUITO);
    EXPECT_EQ(g.riga, 1);

    // Column 2 (the list's sort key) has width 0.
    g = griglia(3, 4, 1, 1);
    // With column 2 hidden, Right goes from 1 to 3 and Left returns from 3 to 1.
    g.larghezze = {1, 1, 0, 1};
    EXPECT_EQ(navigazione.TastiGriglia(TastoDestra, 0, g, editor("", 0)), TASTO_ESEGUITO);
    EXPECT_EQ(g.colonna, 3);
    EXPECT_EQ(navigazione.TastiGriglia(TastoSinistra, 0, g, editor("", 0)), TASTO_ESEGUITO);
    EXPECT_EQ(g.colonna, 1);
}

// Pages: 30 data rows of height 10 shown 10 at a time.
TEST(Navigazione, PaginaSuEGiu) {
    // Builds 31 rows, the heading included, each 10 high. A data height of 100 therefore shows ten
    // rows: with row 1 on top the page holds 1 to 10.
    const auto pagina = [](int riga, int inCima) {
        GrigliaNavigabile g = griglia(31, 2, riga, 0);
        g.altezze.assign(31, 10);
        g.altezzaDati = 100;
        g.rigaInCima = inCima;
        return g;
    };
    // Both the current row and the row on top are expected values, because a page key changes the
    // two separately.
    struct Caso {
        const char* nome;
        GrigliaNavigabile g;
        int tasto;
        int shift;
        int riga;
        int inCima;
    };
    // Ctrl goes straight to the last or first data row, while the plain keys stop there when less
    // than a page remains. Page Up from row 25 lands on 15, ten rows higher.
    const Caso casi[] = {
        {"pagina giù: l'ultimo rigo della pagina dopo", pagina(5, 1), TastoPaginaGiu, 0, 14, 15},
        {"pagina giù verso la fine raggiunge l'ultimo rigo", pagina(25, 21), TastoPaginaGiu, 0, 30,
         25},
        {"ctrl+pagina giù", pagina(5, 1), TastoPaginaGiu, StatoCtrl, 30, 30},
        {"pagina giù sull'ultimo rigo", pagina(30, 21), TastoPaginaGiu, 0, 30, 21},
        {"pagina su: una pagina sopra", pagina(25, 21), TastoPaginaSu, 0, 15, 14},
        {"pagina su verso l'inizio raggiunge il primo rigo", pagina(6, 1), TastoPaginaSu, 0, 1, 1},
        {"ctrl+pagina su", pagina(25, 21), TastoPaginaSu, StatoCtrl, 1, 1},
        {"pagina su sul primo rigo", pagina(1, 1), TastoPaginaSu, 0, 1, 1},
    };
    for (const Caso& caso : casi) {
        NavigazioneGriglia navigazione;
        GrigliaNavigabile g = caso.g;
        // Page keys count as handled even when the row cannot move, unlike Up and Down, which are
        // handed back at the edges.
        EXPECT_EQ(navigazione.TastiGriglia(caso.tasto, caso.shift, g, editor("", 0)),
                  TASTO_ESEGUITO)
            << caso.nome;
        EXPECT_EQ(g.riga, caso.riga) << caso.nome;
        EXPECT_EQ(g.rigaInCima, caso.inCima) << caso.nome;
    }
    // Pressed again and again, Page Down reaches the last row and Page Up the first.
    NavigazioneGriglia navigazione;
    GrigliaNavigabile g = pagina(1, 1);
    // Thirty data rows make three pages, so five presses leave some to spare and show that the
    // last row holds once reached.
    for (int i = 0; i < 5; ++i) navigazione.TastiGriglia(TastoPaginaGiu, 0, g, editor("", 0));
    EXPECT_EQ(g.riga, 30);
    for (int i = 0; i < 5; ++i) navigazione.TastiGriglia(TastoPaginaSu, 0, g, editor("", 0));
    EXPECT_EQ(g.riga, 1);
}

// MostraRiga makes a row current and scrolls only if needed. Its last argument is how many rows
// should stay visible above the target, with -1 standing for ten.
TEST(Navigazione, MostraRigaConESenzaContesto) {
    const auto lunga = [] {
        GrigliaNavigabile g = griglia(41, 3, 1, 0);
        g.altezze.assign(41, 10);
        g.altezzaDati = 100;
        return g;
    };
    GrigliaNavigabile g = lunga();
    // The row must be a variable because MostraRiga can write a corrected number back into it.
    int riga = 25;
    NavigazioneGriglia::MostraRiga(g, riga, 0);
    EXPECT_EQ(g.riga, 25);
    // Row 25 is outside the first page and no context is asked for, so it becomes the top row
    // itself. The page then holds 25 to 34, which is why 28 needs no scrolling.
    EXPECT_EQ(g.rigaInCima, 25);
    // Already shown: the top row stays.
    riga = 28;
    NavigazioneGriglia::MostraRiga(g, riga, 0);
    EXPECT_EQ(g.rigaInCima, 25);
    // Ten rows of context (-1), as far as the page allows.
    g = lunga();
    riga = 30;
    NavigazioneGriglia::MostraRiga(g, riga, -1);
    // Ten rows of context would put 20 on top, but 20 to 29 already fill the height of 100. The
    // context gives way by one row so that 30 can be seen.
    EXPECT_EQ(g.rigaInCima, 21); // 20 would leave row 30 just out of the page
    g = lunga();
    riga = 4;
    NavigazioneGriglia::MostraRiga(g, riga, -1);
    // Ten rows above row 4 would begin before the first data row, so the top stops at 1.
    EXPECT_EQ(g.rigaInCima, 1);
    // Clamped to the last row; row 0 and negative rows do nothing.
    g = lunga();
    riga = 99;
    NavigazioneGriglia::MostraRiga(g, riga, 3);
    // The caller's variable is corrected too: 99 becomes 40, the last of the 41 rows counted from
    // 0. Three rows of context then give 37 as the top row.
    EXPECT_EQ(riga, 40);
    EXPECT_EQ(g.riga, 40);
    EXPECT_EQ(g.rigaInCima, 37);
    riga = 0;
    NavigazioneGriglia::MostraRiga(g, riga, 0);
    EXPECT_EQ(g.riga, 40);
}

// ScambiaRighe exchanges a row with its neighbour and returns the row's new index, or -1 when the
// move is refused. LeggeRiga joins the cells of a row with tabs.
TEST(Navigazione, ScambiaRigheELeggeRiga) {
    // Each cell holds its own row and column digits, so row 2 starts as 20, 21, 22 and stays
    // recognisable after a move.
    TabellaTesti t(5, 3);
    for (int r = 1; r < 5; ++r)
        for (int c = 0; c < 3; ++c) t.modificaCella(r, c, QString("%1%2").arg(r).arg(c));
    EXPECT_EQ(ScambiaRighe(t, 2, SCAMBIA_SU), 1);
    EXPECT_EQ(LeggeRiga(t, 1), QString("20\t21\t22"));
    EXPECT_EQ(LeggeRiga(t, 2), QString("10\t11\t12"));
    EXPECT_EQ(ScambiaRighe(t, 1, SCAMBIA_SU), -1); // the first data row
    EXPECT_EQ(ScambiaRighe(t, 4, SCAMBIA_GIU), -1); // the last row
    // The trailing row (a totals row, say) is never touched.
    EXPECT_EQ(ScambiaRighe(t, 3, SCAMBIA_GIU, 1), -1);
    // The fourth argument is the number of locked rows at the bottom. With 1, row 4 can neither be
    // moved up nor be displaced by row 3 moving down.
    EXPECT_EQ(ScambiaRighe(t, 4, SCAMBIA_SU, 1), -1);
    EXPECT_EQ(ScambiaRighe(t, 2, SCAMBIA_GIU, 1), 3);
    EXPECT_EQ(LeggeRiga(t, 3), QString("10\t11\t12"));

    TabellaTesti abc(3, 3);
    abc.modificaCella(2, 0, "a");
    abc.modificaCella(2, 1, "b");
    abc.modificaCella(2, 2, "c");
    // The last column is included, so 0 to 2 reads three cells. Without it the reading goes on to
    // the end of the row, and an invalid row gives an empty string.
    EXPECT_EQ(LeggeRiga(abc, 2, 0, 2), QString("a\tb\tc"));
    EXPECT_EQ(LeggeRiga(abc, 2, 1), QString("b\tc"));
    EXPECT_EQ(LeggeRiga(abc, -1), QString());
}
