/*
 * Prepares a year's document list for a verb in one call: the arguments are parsed, the folder and
 * year checked, the list composed, and its rows then searched for damage. The first step that
 * fails ends the work with its exit code. After a refusal for damage the list and the folder are
 * already filled in, so the verb must go by the returned code.
 */
#include "cli/lista_cli.h"

#include "cli/comandi.h"
#include "cli/documenti_cli.h"
#include "cli/stampa_cli.h"
#include "cli/registro_cli.h"
#include "platform/filesistema.h"

std::optional<int> componeListaDaArgomenti(const QStringList& argomenti, const QString& verbo,
                                           const QStringList& conValore, QString& cartellaUtente,
                                           ListaDocumenti& lista, Argomenti& a) {
    if (!a.analizza(argomenti, conValore, {ACCETTA_DANNEGGIATO})) return usoErrato(a.errore);
    QString cartella;
    int anno = 0;
    if (const auto esito = utenteEAnnoDaArgomenti(a, verbo, cartella, anno)) return esito;
    if (!cartella.endsWith(QLatin1Char('/'))) cartella += QLatin1Char('/');
    // Set, like the year, before ComponeLista runs: a verb that only reads must leave the folder
    // unchanged.
    lista.soloLettura = true;
    cartellaUtente = cartella;
    lista.anno = anno;
    lista.ComponeLista();
    // The year folder could not be listed: the message was given.
    if (!lista.erroreLettura.isEmpty()) return int(Fallito);
    // Documents that could not be read or are damaged: never listed or
    // printed as if whole.
    bool danneggiati = false;
    // The search goes through all the rows before deciding, so one run names every damaged
    // document.
    for (const GrigliaLista& griglia : lista.griglie)
        for (const RigaLista& riga : griglia.righe)
            if (!riga.danno.isEmpty()) {
                scriveErrore(QStringLiteral("Attenzione: il documento ") + testoVisibile(riga.file) +
                             QStringLiteral(" è danneggiato o non si può leggere: ") + riga.danno +
                             QLatin1Char('.'));
                danneggiati = true;
            }
    if (danneggiati && !a.ha(ACCETTA_DANNEGGIATO)) {
        scriveErrore(QStringLiteral("Per usare ugualmente ciò che si è potuto leggere: "
                                    "--accetta-danneggiato"));
        return int(Fallito);
    }
    return std::nullopt;
}
