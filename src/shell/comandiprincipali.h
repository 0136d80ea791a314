#pragma once

#include "archive/ciclodocumenti.h"
#include "archive/listadocumenti.h"
#include "invoice/sceltadocumento.h"
#include "invoice/totali.h"
#include "registry/registro_acquisti.h"
#include "shell/chiusuradocumento.h"
#include "shell/documento.h"

#include <QString>
#include <QStringList>

#include <functional>

class StatoShell;

// The child windows of the main window's work area (FinestraCorrente).
enum class Finestra { Nessuna, Lista, Documento, Registro, Quadro };

// The toolbar's commands (wlFile), by index.
enum class ComandoFile {
    Gestione = 0,      // "Gestione Fatture Clienti" / "APRE il Documento Selezionato"
    Clienti = 1,       // "Archivio Clienti"
    Intestazione = 2,  // the letterhead editor (no button)
    Dichiarazioni = 3, // "IVA, Contributi ed  Altro"
    Chiude = 4,        // "CHIUDE"
    CodiceFiscale = 5, // "C.F."
    Registro = 6,      // "Registro Acquisti" / "Registro Beni Ammortizzabili"
    Fornitori = 7,     // "Archivio Fornitori"
    Irpef = 8,         // "Calcolo IRPEF"
};

// The labels of the selected document on the toolbar (EtichetteDocumento).
struct EtichetteSelezionato {
    bool visibili = false;
    QString tipo;     // lbFattura: "Fattura N°", "Nota di Credito N°", "Fattura Proforma N°"
    QString numero;   // txtNumero: the number cell
    QString data;     // txtData: "dd/mm/yy"
    QString nomeFile; // lbCliente(1): the document's short name
};

// The document open in the editor, as its row of the list named it when it
// was opened: the labels keep showing it and the print reads it while it is
// edited (number, date, kind), whatever the list does meanwhile.
struct DocumentoInModifica {
    bool aperto = false;
    QString numero;   // the number cell
    QString data;     // "dd/mm/yy"
    QString nomeFile; // the document's short name
    TipoDocumento tipo = TipoDocumento::Fattura;
    int anno = 0;
};

// The main window's commands on documents: showing the year's list, opening
// the selected document and closing it (with the question whether to save),
// the year selection with its currency, the document labels and the change
// of the selected document's date. It owns the document list, its lifecycle
// and the editor's document.
class ComandiPrincipali {
public:
    explicit ComandiPrincipali(StatoShell& statoShell);
    ~ComandiPrincipali();
    ComandiPrincipali(const ComandiPrincipali&) = delete;
    ComandiPrincipali& operator=(const ComandiPrincipali&) = delete;

    StatoShell& stato;
    // The list of the shell's current user folder (never a copy of it).
    ListaDocumenti lista;
    CicloDocumenti ciclo{lista, stato};
    Documento documentoAperto; // the invoice editor's document
    // The document chooser (FrmVisualizza): it reads into the editor's document.
    SceltaDocumento scelta{stato, ciclo, documentoAperto};
    // The purchases register of the selected year (loaded with the year) and
    // the user's depreciable assets: the register window shows it, the
    // income tax window reads its summary and its depreciation.
    RegistroAcquisti registro;

    Finestra FinestraCorrente = Finestra::Nessuna;
    // Caption of wlFile(0).
    QString didascaliaFile0 = DIDASCALIA_GESTIONE;
    // Caption of wlFile(6): while the register is shown, the name of its
    // other view ("Registro Beni Ammortizzabili" from the register) in normal
    // weight; otherwise "Registro Acquisti" in bold.
    QString didascaliaFile6() const;
    bool file6Grassetto() const { return FinestraCorrente != Finestra::Registro; }
    // The year list and the buttons 6, 7 and 8 are enabled (not while a
    // document is open).
    bool anniAbilitati = true;
    EtichetteSelezionato etichette;
    DocumentoInModifica documentoInModifica;
    // The numbering option "Progressiva nell' Anno / Anno" (selected at
    // start): the print shows the year after the number.
    bool annoNelNumero = true;
    QString etichettaLista; // the list's own document label
    QString didascaliaCreaAnno;
    bool fine = false; // "CHIUDE" with no child window: the program ends

    // --- what the other windows connect ---
    // The editor's totals panel, read when the document is closed; by default
    // the panel of the document as it stands.
    std::function<Totali()> totaliEditor;
    // The income tax window: its advance payments saved, its sums recomputed.
    std::function<void()> salvaAnticipi;
    std::function<void()> ricalcolaQuadro;

    // iGr: the kind of document shown in the list (0 invoices, 1 credit
    // notes, 2 pro-forma), the index of its grid.
    int iGr() const { return lista.GrigliaCorrente; }

    // wlFile_Click for the commands 0 (list / open), 4 (close), 6 and 8
    // (which close an open document first). While the list's name panel is
    // open only "CHIUDE" acts, and it ends the creation as "A N N U L L A"
    // does.
    void wlFile_Click(int indice);
    // The child window a toolbar command would show (Nessuna when it shows
    // none, or changes nothing in the work area).
    Finestra finestraDelComando(int indice) const;
    // A toolbar command (or the year list, -1) is enabled: the year list and
    // the commands 6, 7 and 8 not while a document is open; only "CHIUDE"
    // while a new document is being named; the commands on a user's data
    // not while no user is loaded.
    bool comandoAbilitato(int indice) const;
    // "Windows": the file manager on the selected year's folder.
    void apreCartellaAnno();
    // The year selection (a click on the year list).
    void selezioneAnno(int indice);
    // Set while the program starts: the first year loaded is not read at
    // once (its documents and its register) but waits for
    // completaLetturaAnno(), which the main window calls once it has
    // appeared, or before any command.
    bool letturaAnnoDifferita = false;
    bool letturaAnnoInAttesa() const { return annoInAttesa; }
    void completaLetturaAnno();
    // The year selection by the year itself (the register's "Seleziona il
    // Documento ..." of an asset of another year): false when the year is
    // not in the list.
    bool selezionaAnnoDelCalendario(int anno);
    // EtichetteDocumento: the toolbar labels of the selected document.
    void EtichetteDocumento(bool mostra);
    // A click on txtData or txtNumero: the calendar, the limits, the new
    // date. False when nothing changed.
    bool cambiaData();
    // The date can be changed now (the date label shows the hand pointer):
    // a document is selected in the shown list, no editing panel is open.
    bool dataModificabile() const;
    // The year-creation button and the "?" beside it.
    void creaAnno();
    void aiutoCreaAnno() const;

    // The cells 4 to 10 of a document's row from the editor's totals panel
    // (credit notes negated), as an array for RicalcolaTotali.
    static QStringList valoriRigaDaTotali(const Totali& totali, bool notaDiCredito);

    static const QString DIDASCALIA_GESTIONE; // "Gestione Fatture Clienti"
    static const QString DIDASCALIA_APRE;     // "APRE il Documento Selezionato"
    static const QString AIUTO_CREA_ANNO;

private:
    bool annoInAttesa = false;
    // The selected year's documents and register, read anew.
    void leggeAnno();
    // The newest year of the user just loaded (caricaUtente); -1: none.
    void caricaAnnoUtente(int indice);
    bool chiudeDocumento();
    void apreDocumentoSelezionato();
    void svuotaEditor();
};
