#pragma once

#include "shell/documento.h"

#include <QString>

class StatoShell;

// Closing the document open in the editor (ChiudeFile and GestioneChiusura).
// The editor never writes the document file while the user works: when the
// document is closed its whole content is written to the temporary file,
// compared with the stored file, and saved after the user's answer.

enum class EsitoChiusura {
    Invariato,  // nothing changed: no question
    Salvato,    // "Sì": the stored file replaced
    NonSalvato, // "No": the changes dropped
    Annullato,  // "Annulla", or the document could not be saved: it stays open
};

// GestioneChiusura: compares the temporary file with the document file
// (each read whole and trimmed of blanks at both ends) and asks whether to
// save. The temporary file is always removed.
EsitoChiusura GestioneChiusura(const QString& percorso, const QString& temporaneo);

// ChiudeFile: writes the editor's document to FileRtfTemporaneo, then
// GestioneChiusura for DocumentoCorrente (which stays as it was). False
// when the closing is cancelled.
bool ChiudeFile(StatoShell& stato, const Documento& documento, EsitoChiusura* esito = nullptr);

// The two questions.
QString domandaNuovoDocumento(const QString& percorso);
QString domandaDocumentoModificato(const QString& percorso);
