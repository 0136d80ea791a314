#pragma once

#include "archive/listadocumenti.h"
#include "cli/comandi.h"

#include <QString>
#include <QStringList>

#include <optional>

// Shared by the verbs that read a year's document list: CARTELLA_UTENTE ANNO
// checked and the list composed (with the year's currency), changing
// nothing on disk. The options with a value are listed in conValore; the
// flag --accetta-danneggiato is taken too. Returns the exit code when the
// arguments are wrong, the user folder does not exist, the year folder
// cannot be listed, or a document is damaged or unreadable (each said on
// stderr; without --accetta-danneggiato); nothing when the list is
// composed. The user folder goes to cartellaUtente (the one the list was
// made on), the parsed arguments to analizzati.
std::optional<int> componeListaDaArgomenti(const QStringList& argomenti, const QString& verbo,
                                           const QStringList& conValore, QString& cartellaUtente,
                                           ListaDocumenti& lista, Argomenti& analizzati);
