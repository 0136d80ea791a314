#pragma once

#include "invoice/elettronica/letturafatturapa.h"

#include <QString>

// The readable view of a FatturaPA file, issued by this program or
// received: an HTML page in Italian laid out as a paper invoice reads
// (header, parties, lines, VAT summary, withholding, contributions, stamp
// duty, payment, the attachments named). The window shows and prints it,
// the command-line tool writes it to a file.

// The name of a document kind ("TD01" → "Fattura"); the code when unknown.
QString nomeTipoDocumento(const QString& codice);
// The name of a payment method ("MP05" → "Bonifico").
QString nomeModalitaPagamento(const QString& codice);

// firma: what to say of the signature ("firmatario non verificato" for a
// .p7m); empty for a plain file.
QString htmlFatturaPA(const FatturaLetta& fattura, const QString& firma = {});
