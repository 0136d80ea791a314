#pragma once

#include "archive/listadocumenti.h"
#include "printing/stampalista.h"

// What "Stampa Lista" hands to the list print: the invoice and credit-note
// grids with their totals rows and the overall strip, as displayed.
DatiStampaLista datiStampaLista(const ListaDocumenti& lista);
