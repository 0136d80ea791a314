#pragma once

#include "archive/grigliadocumenti.h"
#include "grid/riepilogo.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// The list of a year's documents (frmListaDocumenti) as display texts: the
// invoices, credit notes and pro-forma invoices each in a grid with its
// totals row, the overall totals strip and the month / quarter / year
// summary. It is rebuilt from the files on disk: there is no index file.
class ListaDocumenti {
public:
    // The list of the documents in cartellaUtente, which the list reads
    // where it is (the shell's current user folder): it keeps no copy that
    // could stay behind when the folder changes.
    explicit ListaDocumenti(const QString& cartellaUtente);

    // --- what is listed ---
    const QString& cartellaUtente; // ends with "/"
    int anno = 0;
    QString valuta;           // the listed year's currency ("Euro" or "Lire")
    bool soloLettura = false; // nothing on disk is changed (the command-line tool)
    // Why the year folder could not be listed at the last ComponeLista (after
    // a message); empty when it was listed or is missing (an empty year).
    QString erroreLettura;

    // --- the grids ---
    std::array<GrigliaLista, 3> griglie; // FATTURE, NOTE di Credito, Fatture Proforma
    QStringList striscia;                // grid 3: the overall totals, eleven cells
    GrigliaRiepilogo riepilogo;          // the period summary beside the list

    // --- window state ---
    int GrigliaCorrente = GRIGLIA_FATTURE;
    int RigaNuova = 0; // the provisional new document's row, 0 when none
    // A new document is being created (its provisional row is in the
    // current grid): the grid choice, the show boxes and the period filter
    // are locked until the creation ends.
    bool inCreazione() const { return RigaNuova != 0; }
    bool InAggiornamento = false;
    int periodo = 0; // the active period button: 0 whole year, 1-12 months, 13-16 quarters
    // The two small check boxes that show the credit-note and pro-forma grids.
    bool mostraNote = true;
    bool mostraProforma = true;
    // The grid remembered by the main window (iGr): MostraTotali makes it current.
    std::function<int()> grigliaRicordata;
    // Called whenever the current grid or its selection changes: the
    // number proposals and the main window's document labels follow.
    std::function<void()> selezioneCambiata;

    // ComponeLista in mode 0: the documents of cartellaUtente + anno, in the
    // year's currency (also made the current one).
    void ComponeLista();
    // ComponeFile: the path of a row's document (-1: the grid's selected row).
    QString ComponeFile(int griglia, int riga = -1) const;
    // RicalcolaTotali over an array indexed from 0: no element or one
    // (upper bound 0) recomputes every total and refreshes headings, sorting
    // and the summary, keeping the selections; two (upper bound 1) only
    // recolour the selected row of the current grid; more write elements 4
    // to 10 into that row, recolour it, then recompute.
    void RicalcolaTotali(const QStringList& valori = {});
    // MostraTotali: totals rows, headings, sorting, the strip and the
    // summary; with selezionaUltime each grid selects its last row.
    void MostraTotali(bool selezionaUltime = true);
    // Counts the times MostraTotali selected the last rows: the window
    // scrolls them into view each time.
    int ultimeSelezionate = 0;
    // cmdParziale_Click: the period filter (0 whole year, 1-12 months, 13-16
    // quarters). Rows outside the period are hidden and every total covers
    // the period only. Nothing while a document is being created.
    void cmdParziale_Click(int indice);
    // A partial period disables every control but the period buttons, the
    // grids and "Visualizza".
    bool periodoParziale() const { return periodo != 0; }

    // --- the current grid ---
    // Entering a cell of a grid, or ticking its box among "FATTURE", "NOTE di
    // Credito", "Fatture Proforma", makes it current (not while a document
    // is being created: the new document stays of its grid's kind).
    void sceltaGriglia(int griglia);
    // Selects a row of a grid (and makes the grid current). While a
    // document is being created the selection stays on its provisional row.
    void selezionaRiga(int griglia, int riga);
    // The two "show" boxes: a hidden grid cannot be current. Locked while a
    // document is being created.
    void mostraGriglia(int griglia, bool mostra);
    bool grigliaVisibile(int griglia) const;
    GrigliaLista& corrente() { return griglie[size_t(GrigliaCorrente)]; }
    const GrigliaLista& corrente() const { return griglie[size_t(GrigliaCorrente)]; }
    // The selected document row of the current grid, or 0 when a heading row
    // is selected.
    int rigaDocumentoSelezionata() const;
    bool vuota() const; // no document in any grid

    // The grids' names and their heading labels.
    static QString nomeGriglia(int griglia);
    QString etichettaGriglia(int griglia) const;

private:
    void aggiornaEtichette();
    void aggiornaRiepilogo();
    std::array<std::array<double, 7>, 3> somme{};
};

// The heading label's document count: "5  Documenti registrati",
// "1 Documento registrato".
QString testoDocumentiRegistrati(int documenti);
