#pragma once

#include "shell/documento.h"

#include "platform/filesistema.h"

#include <QByteArray>
#include <QString>

#include <functional>

class StatoShell;

// Closing the document open in the editor (ChiudeFile and GestioneChiusura).
// The editor never writes the document file while the user works: when the
// document is closed its whole content is compared with the stored file and
// saved after the user's answer. (The older program wrote the content to
// its temporary file first; the comparison is made here on the bytes
// themselves, so that a missing work folder cannot keep a document open.)

enum class EsitoChiusura {
    Invariato,  // nothing changed: no question
    Salvato,    // "Sì": the stored file replaced
    NonSalvato, // "No": the changes dropped
    Annullato,  // "Annulla", or the document could not be saved: it stays open
};

// GestioneChiusura: compares the document's new content with its file
// (each read whole and trimmed of blanks at both ends) and asks whether to
// save. primaDiScrivere runs just before the file is written; its failure
// stops the save (the document stays open).
EsitoChiusura GestioneChiusura(const QString& percorso, const QByteArray& contenuto,
                               const std::function<Esito()>& primaDiScrivere = {});

// ChiudeFile: GestioneChiusura of the editor's document for DocumentoCorrente
// (which stays as it was); a damaged document's file is kept aside before it
// is written over. False when the closing is cancelled.
bool ChiudeFile(StatoShell& stato, const Documento& documento, EsitoChiusura* esito = nullptr);

// The two questions.
QString domandaNuovoDocumento(const QString& percorso);
QString domandaDocumentoModificato(const QString& percorso);
