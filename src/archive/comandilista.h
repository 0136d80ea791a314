#pragma once

#include "invoice/elettronica/esportazione.h"
#include "printing/opzionistampe.h"

#include <QString>

class ComandiPrincipali;

// The document list's commands that hand the year's documents on: "Stampa
// Lista" (the list printed for the word processor) and "Fattura Elettronica"
// (the selected invoice or credit note exported for the Sistema di
// Interscambio).
class ComandiLista {
public:
    explicit ComandiLista(ComandiPrincipali& comandi);
    ComandiLista(const ComandiLista&) = delete;
    ComandiLista& operator=(const ComandiLista&) = delete;

    // "Stampa Lista": the invoices and credit notes as the list shows them
    // written into the temporary print file, and the final-save dialog
    // prepared with "Registro.Rtf" in the year folder; the window then
    // shows it. Nothing while the command is disabled.
    EsitoStampa stampaLista();
    OpzioniStampe& opzioniStampe() { return opzioni; }

    // "Fattura Elettronica": the selected document of the list exported into
    // the folder "FattureElettroniche" of its year. For a credit note the
    // invoice it corrects is chosen first in the document chooser (its
    // cancellation cancels the export). Refusals and missing data are
    // shown by the export; the file written is told.
    EsitoEsportazione fatturaElettronica();

    // The chooser's caption when the corrected invoice is asked.
    static QString titoloSceltaFattura(const QString& numeroNota);
    // The message after an export.
    static QString messaggioScritta(const QString& file);

private:
    ComandiPrincipali& principale;
    OpzioniStampe opzioni;
};
