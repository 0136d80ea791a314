#pragma once

#include "shell/comandiprincipali.h"

class FinestraFiglia;
class MdiFatture;
class QDialog;

// The windows that the main window opens, made when first needed and kept
// (hidden, not destroyed) for the rest of the run. Each window of the
// program plugs in here with one line for its kind; a kind not built yet
// gives null, and its command tells the user the window is not available.

// The child window of a kind (Finestra::Lista, Documento, Registro, Quadro),
// made in the main window's work area.
FinestraFiglia* creaFinestraFiglia(Finestra tipo, MdiFatture& principale);

// The modal dialog of a toolbar command: Clienti, Intestazione,
// Dichiarazioni, CodiceFiscale, Fornitori.
QDialog* creaDialogo(ComandoFile comando, MdiFatture& principale);

// The window's name in the message of a window not available yet.
QString nomeFinestra(Finestra tipo);
QString nomeFinestra(ComandoFile comando);
