#pragma once

#include "cli/comandi.h"
#include "shell/documento.h"

#include <QString>

#include <optional>

// What the document verbs share: the document read as the editor
// opens it, and the year (and so the currency) it belongs to.

// The flag of the verbs that read a document: a damaged one is used too.
inline const QString ACCETTA_DANNEGGIATO = QStringLiteral("accetta-danneggiato");

// The year of a document: --anno when given (four digits, else an error in
// errore), otherwise the name of its folder when that is a four-digit year,
// otherwise the current year. The currency of that year is set.
std::optional<int> annoDelDocumentoCli(const QString& percorso, const Argomenti& argomenti,
                                       QString& errore);
