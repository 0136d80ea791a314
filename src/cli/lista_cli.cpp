#include "cli/lista_cli.h"

#include "cli/comandi.h"

std::optional<int> componeListaDaArgomenti(const QStringList& argomenti, const QString& verbo,
                                           const QStringList& conValore, QString& cartellaUtente,
                                           ListaDocumenti& lista, Argomenti& a) {
    if (!a.analizza(argomenti, conValore)) return usoErrato(a.errore);
    QString cartella;
    int anno = 0;
    if (const auto esito = utenteEAnnoDaArgomenti(a, verbo, cartella, anno)) return esito;
    if (!cartella.endsWith(QLatin1Char('/'))) cartella += QLatin1Char('/');
    lista.soloLettura = true;
    cartellaUtente = cartella;
    lista.anno = anno;
    lista.ComponeLista();
    return std::nullopt;
}
