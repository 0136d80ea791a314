/*
 * Loads a year's purchases register for the verbs that need it and prints its depreciation totals.
 */
#include "cli/registro_cli.h"

#include "cli/comandi.h"
#include "registry/registro_acquisti.h"
#include "util/importi.h"

std::optional<int> caricaRegistroDaArgomenti(const QStringList& argomenti, const QString& verbo,
                                             RegistroAcquisti& registro) {
    Argomenti a;
    // No options are listed, so an option of whatever name is refused as unknown.
    if (!a.analizza(argomenti, {})) return usoErrato(a.errore);
    QString cartella;
    int anno = 0;
    if (const auto esito = utenteEAnnoDaArgomenti(a, verbo, cartella, anno)) return esito;
    // The currency is set once the year is known to be valid, and before the register is loaded.
    impostaValutaAnno(anno);
    // A register or assets file that cannot be read: the message was given.
    if (!registro.CaricaLista(cartella, anno)) return int(Fallito);
    return std::nullopt;
}

void stampaTotaliAmmortamenti(const RegistroAcquisti& registro) {
    for (const auto& [etichetta, valore] : testiTotali(registro.totali))
        scriveRiga(etichetta + QLatin1Char('\t') + valore);
}
