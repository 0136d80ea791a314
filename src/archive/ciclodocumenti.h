#pragma once

#include "archive/listadocumenti.h"
#include "archive/rinomine.h"

#include <QString>

#include <functional>

class StatoShell;
struct Documento;

// What the document list asks of the document chooser (FrmVisualizza).
struct RichiestaScelta {
    enum class Modo {
        CopiaGeneralita, // "Cliente in Archivio": the three copy options
        CopiaContenuto,  // "Lista Documenti per copiarne il Contenuto"
        Visualizza,      // "Visualizza Documenti", with a "Chiude" button
        PerNome,         // every document of one customer in all years
        FatturaCollegata, // the invoice that a credit note corrects (electronic invoice)
    };
    Modo modo = Modo::CopiaGeneralita;
    int indiceAnno = -1; // the year shown, an index of the year list
    QString chiave;      // the row to select (its hidden key), or empty
    QString cliente;     // PerNome: the customer; CopiaGeneralita: the customer to find
    QString titolo;      // the caption's fixed part
    QString nome;        // the new document's name (for the copy-content button)
};

// The buttons that start a new document.
enum class BottoneNuovo {
    Grande,   // after the last document
    Sinistro, // with the selected document's number, before it
    Destro,   // before the first document, when its number is above 1
};

// The main window's document label for a document grid: "Fattura N°",
// "Nota di Credito N°" or "Fattura Proforma N°".
QString etichettaDellaGriglia(int griglia);

// The two options of the name panel.
enum class OpzioneNome { ClienteNuovo, ClienteInArchivio };

// How the chooser ends a creation (NuovoDocumento).
enum ComeNuovo {
    NuovoConContenuto = 0, // the editor's document, loaded with another's content
    NuovoCopiaIntera = 1,  // "CON tutto il suo contenuto": the chosen file copied
    NuovoVuoto = 3,        // "V U O T O": the editor's document with the customer only
    NuovoAnnullato = 4,    // the chooser was cancelled
};

// The result of looking a name up in the archive.
enum class EsitoRicerca { NonUsato, Confermato, Rifiutato };

// The controls of the document list outside the name panel, for their
// enabled state.
enum class ComandoLista {
    Nuovo,              // the three NUOVO DOCUMENTO buttons
    Rinomina,           // "Rinomina"
    Elimina,            // "Elimina" and the Delete key
    Visualizza,         // "Visualizza"
    ElencaPerNome,      // "Elenca per Nome"
    StampaLista,        // "Stampa Lista"
    FatturaElettronica, // "Fattura Elettronica"
    CreaAnno,           // "Crea anno" and its "?"
    Periodo,            // the period buttons
    SceltaGriglia,      // the boxes "FATTURE", "NOTE di Credito", "Fatture Proforma"
    MostraGriglie,      // the two small boxes that show the credit notes and pro-formas
    Divisori,           // the headings of grids 1 and 2 dragged as splitters
};

// The life of the documents in the list: new documents, numbering, renaming,
// deleting. Every change is a change of file names on disk; numbers follow
// the date order within a kind and a year, without gaps or repeats; each
// rename also renames the document's final print. A move that fails stops
// the operation with a message naming the file, and the list is rebuilt from
// the disk.
class CicloDocumenti {
public:
    CicloDocumenti(ListaDocumenti& listaDocumenti, StatoShell& statoShell);

    // --- what the windows connect ---
    // Opens the chooser (modal): the chooser answers by calling NuovoDocumento.
    std::function<void(const RichiestaScelta&)> apreScelta;
    // The document of the invoice editor (NuovoDocumento 0 and 3 save it).
    Documento* documentoEditor = nullptr;
    // Closes the invoice editor window.
    std::function<void()> chiudeEditor;
    // Called after the number proposals changed (the main window's labels).
    std::function<void()> proposteCambiate;
    // Selects a year of the main window's list (for "Annulla" of the
    // by-customer panel).
    std::function<void(int)> selezionaAnno;

    // --- number proposals (AggiornaProposte) ---
    // "con il n° " + (last + 1), and " del " + the date when, in the newest
    // year, the last document is dated after today (the new one takes that
    // date).
    QString didascaliaGrande;
    QString didascaliaSinistra; // "con il n° " + selected, or "con numero > 1"
    QString didascaliaDestra;   // "con il n° " + (first - 1)
    bool destraVisibile = false;
    QString etichettaDocumento; // "Fattura N°", "Nota di Credito N°", "Fattura Proforma N°"
    void AggiornaProposte(int riga, bool spostaSelezione = false);

    // --- a new document ---
    bool pannelloNomeAperto = false;
    OpzioneNome opzioneNome = OpzioneNome::ClienteNuovo;
    QString nomeNuovo;   // the name field
    QString numeroNuovo; // the main window's number field
    QString dataNuova;   // the main window's date field ("dd/mm/yy")
    // While a document is being created its provisional row, the grid
    // choice, the show boxes, the period filter, the main window's year
    // selector and every command outside the name panel are locked; every
    // way out (the two saves, "A N N U L L A", and "CHIUDE", which does
    // what "A N N U L L A" does) ends the creation.
    bool inCreazione() const { return pannelloNomeAperto; }
    QString suggerimentoNome() const;
    // The grid of the document being created.
    int grigliaNuova() const { return grigliaInCreazione; }

    // A click on one of the three buttons: the provisional row and the name
    // panel. False when nothing started.
    bool avviaNuovo(BottoneNuovo bottone);
    // The two options; "Cliente in Archivio" opens the chooser.
    void sceltaOpzione(OpzioneNome opzione);
    // "A N N U L L A".
    void annullaNuovo();
    // "SALVA come file vuoto" and "SALVA con il contenuto di ...".
    bool salvaVuoto();
    bool salvaConContenuto();
    // The name typed in the name field: the provisional row shows it.
    void impostaNome(const QString& nome);
    // A row chosen in the chooser while the panel is open: its customer
    // goes to the name field (the provisional row keeps the typed name, which
    // comes back if the chooser is cancelled).
    void clienteDallaRiga(const QString& cliente);
    // A click on a row of the list (or a key that moved to it). While the
    // name panel is open its customer goes to the name field and the
    // selection stays on the provisional row; while the by-customer panel is
    // open its customer goes to that panel; the row is selected otherwise.
    void sceltaRiga(int griglia, int riga);
    // The chooser's answer.
    void NuovoDocumento(int come);

    // Characters that cannot be typed in a document's name, and the check of
    // a whole name: no blank, "_", "\", "/", ":", "*", "?", quote, "<", ">",
    // "|", "." nor control characters, and every character of code page 1252.
    static bool carattereNomeAmmesso(QChar c);
    static bool nomeDocumentoAmmesso(const QString& nome);

    // --- numbering and names ---
    // RinumeraDocumenti on the current grid: with data not empty, the date
    // of row riga ("dd/mm/yyyy"; it returns the new path); with passo 1 the
    // shift after an insertion at riga - 1; otherwise passo added from riga on.
    bool RinumeraDocumenti(int riga, int passo, QString& data);
    // CercaNomeInArchivio: the first year of the list (the selected one and
    // the later ones, then the earlier from the newest down) that holds a
    // file named nome + "_"; there the question is asked. A refusal empties
    // nome. indiceAnno receives the year's index.
    EsitoRicerca CercaNomeInArchivio(const QString& domanda, QString& nome,
                                     int* indiceAnno = nullptr);
    bool nomeUsatoNellAnno(const QString& nome, const QString& anno) const;

    // --- the list's commands ---
    // Whether a control of the list is enabled: nothing outside the name
    // panel while a document is being created; only the grids while the
    // by-customer panel is open; only the period buttons, the grids and
    // "Visualizza" while a period of the year is shown.
    bool comandoAbilitato(ComandoLista comando) const;
    // "Elimina" or the Delete key. When the next document has the same
    // customer and day, and both have a final print, the deleted one's print
    // is kept as NAME_eliminato.Rtf or deleted, as the user answers.
    void elimina();
    void rinomina();   // "Rinomina"
    void visualizza(); // "Visualizza"

    // --- the by-customer panel ("Elenca per Nome") ---
    static const QString SPIEGAZIONE_PER_NOME;
    bool pannelloPerNomeAperto = false;
    QString clientePerNome;
    void apriElencoPerNome();
    void okElencoPerNome();
    void annullaElencoPerNome();

private:
    // The date of a document after the last one of the current grid: in the
    // newest year the later of today and the last document's date, in the
    // others the last document's date (empty in an empty grid).
    struct DataDopoLUltimo {
        QString data;           // "dd/mm/yy"
        bool dellUltimo = false; // the last document's date
        bool annoPiuRecente = false;
    };
    DataDopoLUltimo dataDopoLUltimo() const;
    // The chooser listing every document of the customer in all years.
    void apreSceltaPerNome(const QString& cliente);
    // The renames of a renumbering of the current grid, with the new cells.
    struct Rinumerazione {
        int griglia = GRIGLIA_FATTURE;
        QVector<int> righe;
        QVector<RigaLista> nuove;
        QVector<Spostamento> spostamenti;
    };
    Rinumerazione pianoRinumerazione(int griglia, int riga, int passo) const;
    bool applicaRinumerazione(const Rinumerazione& piano, const QStringList& liberati = {});
    // A failure: the message, the panels closed, the list rebuilt from disk.
    void fallimento(const QString& messaggio);
    bool controlliSalvataggio();
    // Creates the new row's file: the renumbering first (which frees the
    // number), then the content.
    bool creaNuovo(const std::function<Esito(const QString&)>& scrive);
    void chiudePannelloNome();
    int numeroRiga(int riga) const; // of the current grid
    int numeroRiga(int griglia, int riga) const;

    GrigliaLista& grigliaDelNuovo() { return lista.griglie[size_t(grigliaInCreazione)]; }

    ListaDocumenti& lista;
    StatoShell& stato;
    int rigaPrimaDelNuovo = 0;
    int grigliaInCreazione = GRIGLIA_FATTURE;
    // The by-customer panel remembers where the list was.
    int annoRicordato = -1, grigliaRicordata = 0, rigaRicordata = 0;
};
