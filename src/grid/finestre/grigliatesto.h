#pragma once

#include "grid/navigazione.h"
#include "grid/sorgentegriglia.h"

#include <QHeaderView>
#include <QTableView>
#include <QVector>

#include <functional>

class ModelloGriglia;
class QKeyEvent;

// The grid of every window of the program: the cells of a SorgenteGriglia
// (through ModelloGriglia), its fixed heading rows drawn above the data
// (equal neighbouring headings merged when the source asks), and the
// in-place editor.
//
// The in-place editor is one text box per column (by default one QLineEdit
// for all; a window may give its own, such as a multi-line QPlainTextEdit for
// descriptions). It is always there, laid over the current cell, and it
// receives the keys: the navigation keys (Tab, Shift+Tab, Left/Right at the
// edges of the text, Up, Down, Page Up/Down with and without Ctrl, End in a
// read-only editor) go to the navigation core (grid/navigazione.h) with the
// grid's RegoleColonne; every change of its text is copied into the cell at
// once (SorgenteGriglia::modificaCella) and announced by cellaModificata, so
// that totals follow the typing. When the current cell scrolls out of view
// the editor is parked out of sight and comes back when the cell does. The
// mouse wheel scrolls one row a notch.
//
// Rows are numbered as the source numbers them (fixed rows first). Cell
// changes made by the logic reach the grid through aggiorna(). A window
// typically:
//   griglia = new GrigliaTesto(sorgente, this);
//   griglia->impostaLarghezzeColonne({300, 100});
//   connect(griglia, &GrigliaTesto::cellaModificata, this, [this] { aggiorna(); });
//   griglia->vaiACella(1, 0);
class GrigliaTesto : public QTableView {
    Q_OBJECT
public:
    explicit GrigliaTesto(SorgenteGriglia& sorgente, QWidget* genitore = nullptr);

    ModelloGriglia* modello() const { return modelloGriglia; }
    SorgenteGriglia& sorgente() const;

    // --- look ---
    // Column widths in pixels; 0 hides a column.
    void impostaLarghezzeColonne(const QVector<int>& larghezze);
    void impostaLarghezzaColonna(int colonna, int larghezza);
    // The height of the rows (fixed rows included); 0 for the font's own.
    void impostaAltezzaRighe(int altezza);
    int altezzaRighe() const { return altezzaRiga; }
    // The height of one fixed heading row (a heading of several lines);
    // 0 gives it the rows' height back.
    void impostaAltezzaRigaFissa(int riga, int altezza);
    // The current row's height (the invoice editor shows several lines of a
    // description); 0 keeps it as the others.
    void impostaAltezzaRigaCorrente(int altezza);
    // A grid without editor only shows its cells (a totals row).
    void senzaEditor();

    // --- editing rules and editors ---
    void impostaRegole(const RegoleColonne& regole);
    NavigazioneGriglia& navigazione() { return nav; }
    // The editor of a column (a QLineEdit or a QPlainTextEdit, which the grid
    // takes as its own); null gives the column the common editor back.
    void impostaEditor(int colonna, QWidget* editor);
    QWidget* editor(int colonna) const;
    QWidget* editorAttivo() const { return attivo; }
    // Placing the editor on a cell of this column selects its whole text.
    void impostaSelezionaTutto(int colonna, bool seleziona);
    // Called first for every key pressed in an editor; true when the window
    // handled it.
    void impostaFiltroTasti(std::function<bool(QKeyEvent*)> filtro);

    // --- the current cell (grid numbering) ---
    int riga() const;
    int colonna() const;
    // Moves the current cell from code (GrigliaInModifica is set, no
    // cellaCambiata) and places the editor on it.
    void vaiACella(int riga, int colonna, bool fuoco = true);
    int rigaInCima() const;
    void impostaRigaInCima(int riga);
    // Scrolls the current cell into view.
    void mostraCorrente();
    // The current cell scrolled back into view whenever the grid changes
    // size (shown, laid out, a splitter dragged): a list whose selection
    // must be seen.
    void impostaCorrenteSempreVisibile(bool sempre) { correnteSempreVisibile = sempre; }
    // The grid as the navigation core sees it now.
    GrigliaNavigabile statoNavigazione() const;

    // --- the grid helpers ---
    // PosizionaEditor: the editor of the current column over the current
    // cell, loaded with the cell's text (caret at the start, or all
    // selected), read-only or editable as the rules and the source say.
    void PosizionaEditor(bool selezionaTutto, bool fuoco, bool visibile = true);
    // SeguiScorrimento: the editor follows its cell, or is parked out of
    // sight while the cell is scrolled away.
    void SeguiScorrimento();
    // TastiGriglia on the editor's text and caret; the result as the core's
    // (TASTO_ESEGUITO, TASTO_OLTRE or the key left to the editor). After a
    // move the editor is placed on the new cell.
    int TastiGriglia(int tasto, int shift);
    void ColoraRiga(int riga, ColoreCella sfondo, ColoreCella testo, int primaColonna = 0,
                    int ultimaColonna = -1, bool grassetto = false);
    QString LeggeRiga(int riga, int primaColonna = 0, int ultimaColonna = 0) const;
    void MostraRiga(int& riga, int contesto = 0);
    // The current row exchanged with its neighbour (SCAMBIA_SU or
    // SCAMBIA_GIU), which becomes current; false when nothing moved.
    bool ScambiaRighe(int direzione, int coda = 0);

    bool EditorInPosizionamento() const { return inPosizionamento; }
    bool GrigliaInModifica() const { return inModifica; }
    bool editorParcheggiato() const { return parcheggiato; }

    // The source changed: cells, rows, hidden rows and heights shown anew.
    // The editor keeps its text (the user may be typing in it).
    void aggiorna();

Q_SIGNALS:
    // The editor's text went into this cell.
    void cellaModificata(int riga, int colonna);
    // The user moved the current cell (by key or mouse).
    void cellaCambiata(int riga, int colonna);
    // A navigation key ran past the last row, or End in a read-only editor.
    void tastoOltre(int tasto);
    // A double click on a data cell (or on the editor over it).
    void doppioClic(int riga, int colonna);

protected:
    void currentChanged(const QModelIndex& corrente, const QModelIndex& precedente) override;
    QModelIndex moveCursor(CursorAction azione, Qt::KeyboardModifiers modificatori) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void wheelEvent(QWheelEvent* evento) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void updateGeometries() override;

private:
    void preparaEditor(QWidget* editor);
    void testoEditorCambiato(QWidget* editor);
    void applicaNavigazione(const GrigliaNavigabile& prima, const GrigliaNavigabile& dopo);
    void aggiornaAltezze();
    bool editorSoloLettura(int riga, int colonna) const;
    void stileEditor(QWidget* editor, bool soloLettura);
    bool inFocoQui() const;

    ModelloGriglia* modelloGriglia = nullptr;
    NavigazioneGriglia nav;
    QWidget* comune = nullptr;
    QVector<QWidget*> editori; // by column; null: the common editor
    QVector<bool> selezionaTutto;
    QWidget* attivo = nullptr;
    std::function<bool(QKeyEvent*)> filtroTasti;
    int altezzaRiga = 0;
    int altezzaCorrente = 0;
    int rigaAlta = -1; // the row given altezzaCorrente
    int rotella = 0;   // wheel angle not yet turned into rows
    bool conEditor = true;
    bool inPosizionamento = false; // EditorInPosizionamento
    bool inModifica = false;       // GrigliaInModifica
    bool parcheggiato = false;
    bool correnteSempreVisibile = false;
    bool inInoltro = false; // a key passed on to the editor
    int posizioneEditor = 0; // PosizioneEditor: the left while parked
};

// The header of a GrigliaTesto: draws the source's fixed rows (one or
// more), merging equal neighbouring headings when the source asks: equal
// cells side by side in a row become one heading, and a heading repeated
// with the same span in the row below becomes one heading over both rows.
class IntestazioneGriglia : public QHeaderView {
    Q_OBJECT
public:
    IntestazioneGriglia(ModelloGriglia& modello, QWidget* genitore);
    void impostaAltezzaRiga(int altezza);
    // A fixed row of its own height (0: the common one).
    void impostaAltezzaRigaFissa(int riga, int altezza);
    int altezzaRigaFissa(int riga) const;
    QSize sizeHint() const override;

    // A heading as drawn: its text, its first and last column and row.
    struct Blocco {
        QString testo;
        int primaColonna = 0;
        int ultimaColonna = 0;
        int primaRiga = 0;
        int ultimaRiga = 0;
    };
    // The headings of the fixed rows, merged as the source asks, hidden
    // columns left out.
    QVector<Blocco> blocchi() const;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    ModelloGriglia& modelloGriglia;
    int altezzaRiga = 20;
    QVector<int> altezzeFisse; // by fixed row; 0: altezzaRiga
};
