#pragma once

#include "archive/ciclodocumenti.h"
#include "archive/listadocumenti.h"
#include "invoice/totali.h"
#include "shell/chiusuradocumento.h"
#include "shell/documento.h"

#include <QString>
#include <QStringList>

#include <functional>

class StatoShell;

// The child windows of the main window's work area (FinestraCorrente).
enum class Finestra { Nessuna, Lista, Documento, Registro, Quadro };

// The labels of the selected document on the toolbar (EtichetteDocumento).
struct EtichetteSelezionato {
    bool visibili = false;
    QString numero;   // txtNumero: the number cell
    QString data;     // txtData: "dd/mm/yy"
    QString nomeFile; // lbCliente(1): the document's short name
};

// The main window's commands on documents: showing the year's list, opening
// the selected document and closing it (with the question whether to save),
// the year selection with its currency, the document labels and the change
// of the selected document's date. It owns the document list, its lifecycle
// and the editor's document.
class ComandiPrincipali {
public:
    explicit ComandiPrincipali(StatoShell& statoShell);

    StatoShell& stato;
    ListaDocumenti lista;
    CicloDocumenti ciclo{lista, stato};
    Documento documentoAperto; // the invoice editor's document

    Finestra FinestraCorrente = Finestra::Nessuna;
    // Caption of wlFile(0).
    QString didascaliaFile0 = DIDASCALIA_GESTIONE;
    // The year list and the buttons 6, 7 and 8 are enabled (not while a
    // document is open).
    bool anniAbilitati = true;
    EtichetteSelezionato etichette;
    QString etichettaLista; // the list's own document label
    QString didascaliaCreaAnno;
    bool fine = false; // "CHIUDE" with no child window: the program ends

    // --- what the other windows connect ---
    // The editor's totals panel, read when the document is closed; by default
    // the panel of the document as it stands.
    std::function<Totali()> totaliEditor;
    // The purchases register's list of a year (loaded with the year).
    std::function<void(int)> caricaRegistro;
    // The income tax window: its advance payments saved, its sums recomputed.
    std::function<void()> salvaAnticipi;
    std::function<void()> ricalcolaQuadro;
    // "Registro Acquisti" while the register is shown switches its view;
    // "CHIUDE" in the depreciation view goes back to the register.
    std::function<bool()> vistaAmmortamenti;
    std::function<void()> cambiaVistaRegistro;

    // iGr: the kind of document shown in the list (0 invoices, 1 credit
    // notes, 2 pro-forma), the index of its grid.
    int iGr() const { return lista.GrigliaCorrente; }

    // wlFile_Click for the commands 0 (list / open), 4 (close), 6 and 8
    // (which close an open document first).
    void wlFile_Click(int indice);
    // The year selection (a click on the year list).
    void selezioneAnno(int indice);
    // EtichetteDocumento: the toolbar labels of the selected document.
    void EtichetteDocumento(bool mostra);
    // A click on txtData or txtNumero: the calendar, the limits, the new
    // date. False when nothing changed.
    bool cambiaData();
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
    bool chiudeDocumento();
    void apreDocumentoSelezionato();
    void svuotaEditor();
};
