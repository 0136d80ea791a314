#pragma once

#include "archive/ciclodocumenti.h"
#include "archive/grigliadocumenti.h"

#include <QList>
#include <QString>

class StatoShell;
struct Documento;

// The document chooser (FrmVisualizza): the documents of a year (or of one
// customer in all years), a preview of the selected one, and the choice of
// what a new document copies: the whole document, the customer only, or the
// customer with another document's lines. It reads the chosen parts into
// the invoice editor's document and tells the document list how to finish
// (NuovoDocumento).
class SceltaDocumento {
public:
    SceltaDocumento(StatoShell& statoShell, CicloDocumenti& cicloDocumenti,
                    Documento& documentoEditor);

    enum class Modo {
        CopiaGeneralita, // cmdMove(1) and its three options
        CopiaContenuto,  // cmdMove(0): "Salva "name" con il Contenuto ..."
        Consultazione,   // "Visualizza" and the by-customer listing: "Chiude" only
        SceltaFattura,   // cmdMove(0): the invoice that a credit note corrects
    };
    // The three options of "COPIA il Cliente Selezionato ...".
    enum Opzione {
        Nessuna = -1,
        ConTuttoIlContenuto = 0, // "CON tutto il suo contenuto"
        ConIlContenutoDi = 1,    // "CON il contentuto di ....."
        Vuoto = 2,               // "V U O T O"
    };

    Modo modo = Modo::CopiaGeneralita;
    int opzione = Nessuna;
    int indiceAnno = -1;   // Combo1: an index of the main window's year list
    QString cliente;       // the by-customer listing's customer (all years)
    QString titoloFisso;   // the caption's fixed part
    QString nome;          // the new document's name
    GrigliaLista griglia;  // FGrid1
    bool visibile = false; // shown (modal) until a choice hides it

    // Shows the chooser as the document list asks. In copy-customer mode
    // the row it selects lends its customer to the list's name field at once.
    void apre(const RichiestaScelta& richiesta);
    // ComponeLista(key): the list anew, the row with that key selected.
    void ComponeLista(const QString& chiave = {});
    // A year chosen in Combo1.
    void sceltaAnno(int indice);
    // The current row changes (the name panel of the list follows it in
    // copy-customer mode).
    void selezionaRiga(int riga);

    // The caption: fixed part, code 160, "- " and the count, " nell'anno " + year.
    QString didascalia() const;
    // "Salva "name" con il Contenuto del Documento Selezionato".
    QString didascaliaCopiaContenuto() const;
    // cmdMove(0) in the invoice-choice mode.
    static const QString DIDASCALIA_SCELTA_FATTURA;
    QString didascaliaAnnulla() const; // "Annulla", or "Chiude" when only consulting

    struct Anteprima {
        QString documento; // txtFattura
        QString cliente;   // Text1
    };
    Anteprima anteprima() const;

    // "COPIA il Cliente Selezionato ..." and cmdMove(0). True when the window hides.
    bool copiaCliente();
    bool copiaContenuto();
    // "Annulla" / "Chiude".
    void annulla();
    // cmdMove(0) in the invoice-choice mode: the selected row, when it is
    // an invoice, becomes fatturaScelta and the window hides (true).
    bool scegliFattura();
    // The invoice chosen there (its file); empty when the chooser was
    // cancelled or opened in another mode.
    QString fatturaScelta;

    static const QString NESSUN_DOCUMENTO_VALIDO;
    static const QString SCEGLIERE_OPZIONE;
    static const QString SOLO_FATTURE;

private:
    QString percorsoRiga(int riga) const;
    int rigaDocumento() const; // the selected document row, 0 when none
    StatoShell& stato;
    CicloDocumenti& ciclo;
    Documento& editor;
    QString clienteDaTrovare; // the activation selects its last document
};

// A customer's invoice as the chooser lists it: its file and the text that
// names it ("Fattura n. 3 del 10/03/24  -  Totale 1.979,33").
struct FatturaDelCliente {
    QString percorso;
    QString descrizione;
};
// The customer's invoices in every year of the user, as the chooser's
// by-customer listing finds them (the customer's short name, letter case
// ignored), the newest first: the invoices a credit note may correct.
QList<FatturaDelCliente> fattureDelCliente(const StatoShell& stato, const QString& cliente);
