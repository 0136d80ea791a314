#pragma once

#include "grid/sorgentegriglia.h"
#include "invoice/totali.h"
#include "printing/opzionistampe.h"
#include "shell/documento.h"

#include <QString>
#include <QStringList>

#include <array>

class ComandiPrincipali;
class StatoShell;

// The invoice editor (frmFatture) without its window: the document open in
// the main window (ComandiPrincipali::documentoAperto) shown as two grids of
// priced lines and a totals row, the totals panel, the row commands, the
// grid switch, the header options, the texts area's print boxes and the
// commands "SALVA", "STAMPA Documento", "?" and "Explorer di WINDOWS".
// Grid rows are numbered as the grids number them: row 0 the heading,
// data rows from 1.
class EditorFattura {
public:
    explicit EditorFattura(ComandiPrincipali& comandi);
    EditorFattura(const EditorFattura&) = delete;
    EditorFattura& operator=(const EditorFattura&) = delete;

    Documento& documento();
    const Documento& documento() const;
    StatoShell& stato() const;
    ComandiPrincipali& principale() const { return comandi; }

    // --- opening ---
    // The document the main window has just read: the rates taken from the
    // rates dialog (AggiornaIva), then the activation.
    void carica();
    // Activation: the services grid shown (which computes the totals).
    void attiva();

    // --- the grids ---
    // FGrid1(0) services, FGrid1(1) expenses: heading row and data rows,
    // description and amount. Every change of an amount cell recomputes the
    // totals.
    SorgenteGriglia& griglia(int indice);
    // FGrid1(2): the totals row under the visible grid.
    SorgenteGriglia& rigaTotali();
    int grigliaAttiva() const { return grigliaVisibile; }
    // The current cell of the active grid.
    int riga() const { return rigaCorrente; }
    int colonna() const { return colonnaCorrente; }
    // The grid's current cell moved (the user, by key or mouse).
    void posizionaCella(int riga, int colonna);
    // The editor's text into a cell: descriptions as typed; amounts read
    // (CompattaLire) and written formatted, zero as an empty cell; then the
    // totals.
    void modificaCella(int griglia, int riga, int colonna, const QString& testo);
    // Option2_Click: the grid switch ("Prestazioni" 0, "Spese" 1).
    void Option2_Click(int indice);
    // Rows of data of a grid.
    int righeDati(int griglia) const;

    // --- row commands (cmdSuGiu: 0 up, 1 down, 2 "Aggiunge Rigo", 3 "Elimina Rigo") ---
    void cmdSuGiu_Click(int indice);
    bool eliminaAbilitato() const { return righeDati(grigliaVisibile) > 1; }

    // --- totals ---
    const Totali& totali() const { return risultati; }
    const Aliquote& aliquote() const { return aliquoteDocumento; }
    void AggiornaIva();
    void CalcolaFattura();
    // Check1, "in cifra tonda" (the round-up of the withholding).
    bool arrotondamento() const;
    void Check1_Click(bool spuntato);
    // The reverse calculation (a click on the invoice total).
    EsitoRitroso lbFat_Click();

    // --- customer block and header preview ---
    // The customer archive and the letterhead editor are windows of their
    // own: until they are there, a click says so.
    void clickCliente();
    void clickIntestazione();
    // The alignment frame is shown for letterhead mode 0 only.
    bool allineamentoVisibile() const;
    void alOption_Click(int allineamento);
    void chRiquadro_Click(bool spuntato);

    // --- texts area ---
    void chBanca_Click(bool spuntato);
    void chInformativa_Click(bool spuntato);
    // Label1(2) "Stampa tipo di Pagamento " and Label1(3) "Stampa
    // Informativa " invert their box.
    void Label1_Click(int indice);

    // --- commands ---
    // "SALVA": the document written into its own file; false (after the
    // message) when it could not be.
    bool salva();
    // "STAMPA Documento": the print written into the temporary print file
    // and the final-save dialog prepared (the window then shows it).
    EsitoStampa stampa();
    OpzioniStampe& opzioniStampe() { return opzioni; }
    // "?": the help notes.
    void aiuto() const;
    // "Explorer di WINDOWS": the year folder in the file manager.
    bool apreCartellaAnno() const;

    // The texts of the totals row and the headings of the two grids.
    static const QString DIDASCALIA_PRESTAZIONI; // "SOMMANO le PRESTAZIONI  "
    static const QString DIDASCALIA_ANTICIPAZIONI; // "SOMMANO le ANTICIPAZIONI  "
    static const std::array<QString, 2> INTESTAZIONI_DESCRIZIONE;
    static const QString INTESTAZIONE_IMPORTO; // "Importo"
    static const QString MODELLO_IMPORTO;      // "-000.000.000"
    static const QString TESTO_AIUTO;
    static const QString NON_DISPONIBILE_CLIENTI;
    static const QString NON_DISPONIBILE_INTESTAZIONE;

    // The caption of the totals row for the active grid.
    QString didascaliaTotali() const;

private:
    class GrigliaRighe : public SorgenteGriglia {
    public:
        GrigliaRighe(EditorFattura& proprietario, int numero) : editor(proprietario), indice(numero) {}
        int righe() const override;
        int colonne() const override { return 2; }
        QString cella(int riga, int colonna) const override;
        bool modificabile(int riga, int colonna) const override { return riga >= 1; }
        void modificaCella(int riga, int colonna, const QString& testo) override;
        bool grassetto(int riga, int colonna) const override { return riga == 0; }
        AllineamentoCella allineamento(int riga, int colonna) const override;
        void scambiaRighe(int prima, int seconda) override;

    private:
        EditorFattura& editor;
        int indice;
    };
    class GrigliaTotale : public SorgenteGriglia {
    public:
        explicit GrigliaTotale(EditorFattura& proprietario) : editor(proprietario) {}
        int righe() const override { return 1; }
        int colonne() const override { return 2; }
        int righeFisse() const override { return 0; }
        QString cella(int riga, int colonna) const override;
        bool modificabile(int, int) const override { return false; }
        void modificaCella(int, int, const QString&) override {}
        AllineamentoCella allineamento(int, int) const override {
            return AllineamentoCella::Destra;
        }

    private:
        EditorFattura& editor;
    };

    std::vector<QStringList>& righe(int griglia);
    const std::vector<QStringList>& righe(int griglia) const;
    void assicuraRighe();

    ComandiPrincipali& comandi;
    GrigliaRighe prestazioni{*this, GrigliaPrestazioni};
    GrigliaRighe spese{*this, GrigliaSpese};
    GrigliaTotale totale{*this};
    int grigliaVisibile = GrigliaPrestazioni;
    int rigaCorrente = 1;
    int colonnaCorrente = 0;
    Aliquote aliquoteDocumento;
    Totali risultati;
    OpzioniStampe opzioni;
};

// The description editor's Up and Down (the text wrapped as the editor shows
// it, SpezzaRighe): on the first displayed line Up takes the caret to the
// start of the text, and from the start to the row above; on the last line
// Down takes it to the end, and from the end to the row below; elsewhere the
// caret moves within the text.
enum class EsitoFreccia { NelTesto, AllInizio, AllaFine, RigaSopra, RigaSotto };
EsitoFreccia frecciaDescrizione(bool su, const QStringList& righeMostrate, const QString& testo,
                                int cursore);
// The displayed line (0 first) the caret of the text stands on.
int rigaDelCursore(const QStringList& righeMostrate, const QString& testo, int cursore);
