#pragma once

#include "cli/comandi.h"
#include "shell/documento.h"

#include <QString>

#include <optional>

// What the totals and print verbs share: the document read as the editor
// opens it, and the year (and so the currency) it belongs to.

// Reads a document file with the defaults of its user folder (with caricaLogo
// its logo picture too); a missing, unreadable or invalid file is reported on
// stderr and gives nothing.
std::optional<Documento> leggeDocumentoCli(const QString& percorso, bool caricaLogo = false);

// The year of a document: --anno when given (four digits, else an error in
// errore), otherwise the name of its folder when that is a four-digit year,
// otherwise the current year. The currency of that year is set.
std::optional<int> annoDelDocumentoCli(const QString& percorso, const Argomenti& argomenti,
                                       QString& errore);
