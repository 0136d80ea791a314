#pragma once

#include "shell/filedocumento.h"

#include <QString>
#include <QStringList>

// What the document verbs share: the user's defaults of a document and a
// readable, stable description of a document.

// The defaults a document opens with: the Default file of the user folder
// that holds the document's year folder, else the built-in values. The rates
// dialog's values go into dichiarazioni.
PredefinitiDocumento predefinitiDelDocumento(const QString& percorsoDocumento,
                                             DatiDichiarazioni& dichiarazioni);

// A text with its control characters shown as <n> (code 1 as <1>, CR LF as <13><10>).
QString testoVisibile(const QString& testo);

// One line a field.
QStringList descriveDocumento(const Documento& documento, const EsitoLetturaDocumento& esito);

// "attuale", or what makes the layout an older one.
QString descriveFormato(const EsitoLetturaDocumento& esito);
