#include "cli/comandi.h"
#include "cli/documenti_cli.h"
#include "cli/stampa_cli.h"

namespace {
int mostra(const QStringList& argomenti) {
    Argomenti a;
    if (!a.analizza(argomenti, {})) return usoErrato(a.errore);
    if (a.posizionali.size() != 1)
        return usoErrato(QStringLiteral("mostra vuole un file documento"));
    const QString percorso = a.posizionali.front();
    EsitoLetturaDocumento esito;
    const auto documento = leggeDocumentoCli(percorso, false, &esito);
    if (!documento) return Fallito;
    for (const QString& riga : descriveDocumento(*documento, esito)) scriveRiga(riga);
    return Riuscito;
}

RegistraVerbo verbo(QStringLiteral("mostra"), QStringLiteral("mostra FILE_DOCUMENTO"), mostra);
} // namespace
