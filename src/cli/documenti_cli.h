#pragma once

#include "cli/comandi.h"
#include "shell/filedocumento.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the document verbs share: the user's defaults of a document and a
// readable, stable description of a document.

// The defaults a document opens with: the Default file of the user folder
// that holds the document's year folder, else the built-in values. The rates
// dialog's values go into dichiarazioni. A Default file that exists but
// cannot be read: its message in errore.
PredefinitiDocumento predefinitiDelDocumento(const QString& percorsoDocumento,
                                             DatiDichiarazioni& dichiarazioni,
                                             QString* errore = nullptr);

// A document read as the editor opens it, with the defaults of its user
// folder. A missing or unreadable file, an unreadable Default, a file that
// is not a document: the reason on stderr and nothing. A damaged document:
// the warning on stderr, and nothing unless accettaDanneggiato. With
// caricaLogo the letterhead's logo picture is read too.
struct LetturaCli {
    Documento documento;
    EsitoLetturaDocumento esito;
};
std::optional<LetturaCli> leggeDocumentoCli(const QString& percorso, bool accettaDanneggiato,
                                            bool caricaLogo = false);

// One line a field.
QStringList descriveDocumento(const Documento& documento, const EsitoLetturaDocumento& esito);

// "attuale", or what makes the layout an older one.
QString descriveFormato(const EsitoLetturaDocumento& esito);
