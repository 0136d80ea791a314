#include "cli/comandi.h"
#include "cli/documenti_cli.h"
#include "cli/stampa_cli.h"

// mostra FILE_DOCUMENTO [--accetta-danneggiato]
// Prints a document file, one field a line. A damaged document is refused
// (exit 1) unless --accetta-danneggiato: then what could be read is shown,
// with the damage on the second line.
namespace {
int mostra(const QStringList& argomenti) {
    Argomenti a;
    if (!a.analizza(argomenti, {}, {ACCETTA_DANNEGGIATO})) return usoErrato(a.errore);
    if (a.posizionali.size() != 1)
        return usoErrato(QStringLiteral("mostra vuole un file documento"));
    const auto letto = leggeDocumentoCli(a.posizionali.front(), a.ha(ACCETTA_DANNEGGIATO));
    if (!letto) return Fallito;
    for (const QString& riga : descriveDocumento(letto->documento, letto->esito)) scriveRiga(riga);
    return Riuscito;
}

RegistraVerbo verbo(QStringLiteral("mostra"),
                    QStringLiteral("mostra FILE_DOCUMENTO [--accetta-danneggiato]"), mostra);
} // namespace
