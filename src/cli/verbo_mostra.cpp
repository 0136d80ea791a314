#include "cli/comandi.h"
#include "cli/documenti_cli.h"

#include "platform/filesistema.h"

namespace {
int mostra(const QStringList& argomenti) {
    Argomenti a;
    if (!a.analizza(argomenti, {})) return usoErrato(a.errore);
    if (a.posizionali.size() != 1)
        return usoErrato(QStringLiteral("mostra vuole un file documento"));
    const QString percorso = a.posizionali.front();
    const auto bytes = esisteFile(percorso) ? leggeFile(percorso) : std::nullopt;
    if (!bytes) {
        scriveErrore(QStringLiteral("Il file ") + percorso +
                     QStringLiteral(" non esiste o non si può leggere."));
        return Fallito;
    }
    Documento documento;
    const PredefinitiDocumento predefiniti =
        predefinitiDelDocumento(percorso, documento.dichiarazioni);
    const EsitoLetturaDocumento esito = leggeDocumento(*bytes, documento, true, true, predefiniti);
    if (esito.stato == StatoLettura::NonValido) {
        scriveErrore(FILE_NON_VALIDO);
        return Fallito;
    }
    for (const QString& riga : descriveDocumento(documento, esito)) scriveRiga(riga);
    return Riuscito;
}

RegistraVerbo verbo(QStringLiteral("mostra"), QStringLiteral("mostra FILE_DOCUMENTO"), mostra);
} // namespace
