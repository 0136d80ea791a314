#pragma once

#include "cli/comandi.h"
#include "shell/documento.h"

#include <QString>

#include <optional>

// What the document verbs share: the document read as the editor
// opens it, and the year (and so the currency) it belongs to.

struct EsitoLetturaDocumento;

// Reads a document file with the defaults of its user folder (with caricaLogo
// its logo picture too); a missing, unreadable or invalid file is reported on
// stderr and gives nothing. How the file was read goes into lettura when given.
std::optional<Documento> leggeDocumentoCli(const QString& percorso, bool caricaLogo = false,
                                           EsitoLetturaDocumento* lettura = nullptr);

// The year of a document: --anno when given (four digits, else an error in
// errore), otherwise the name of its folder when that is a four-digit year,
// otherwise the current year. The currency of that year is set.
std::optional<int> annoDelDocumentoCli(const QString& percorso, const Argomenti& argomenti,
                                       QString& errore);
