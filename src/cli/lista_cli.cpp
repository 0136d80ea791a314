#include "cli/lista_cli.h"

#include "cli/comandi.h"
#include "cli/registro_cli.h"
#include "platform/filesistema.h"

std::optional<int> componeListaDaArgomenti(const QStringList& argomenti, const QString& verbo,
                                           const QStringList& conValore, QString& cartellaUtente,
                                           ListaDocumenti& lista, Argomenti& a) {
    if (!a.analizza(argomenti, conValore)) return usoErrato(a.errore);
    if (a.posizionali.size() != 2)
        return usoErrato(verbo + QStringLiteral(" vuole la cartella dell'utente e l'anno"));
    const auto anno = annoDaArgomento(a.posizionali[1]);
    if (!anno)
        return usoErrato(QStringLiteral("anno non valido: ") + a.posizionali[1] +
                         QStringLiteral(" (quattro cifre, es. 2024)"));
    QString cartella = trovaPercorso(a.posizionali[0]);
    if (!esisteCartella(cartella)) {
        scriveErrore(QStringLiteral("Errore: la cartella dell'utente non esiste: ") +
                     a.posizionali[0]);
        return int(Fallito);
    }
    if (!cartella.endsWith(QLatin1Char('/'))) cartella += QLatin1Char('/');
    lista.soloLettura = true;
    cartellaUtente = cartella;
    lista.anno = *anno;
    lista.ComponeLista();
    return std::nullopt;
}
