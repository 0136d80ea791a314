#include "cli/registro_cli.h"

#include "cli/comandi.h"
#include "platform/filesistema.h"
#include "registry/registro_acquisti.h"
#include "util/importi.h"

std::optional<int> annoDaArgomento(const QString& testo) {
    if (testo.size() != 4) return std::nullopt;
    for (const QChar c : testo)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return testo.toInt();
}

std::optional<int> caricaRegistroDaArgomenti(const QStringList& argomenti, const QString& verbo,
                                             RegistroAcquisti& registro) {
    Argomenti a;
    if (!a.analizza(argomenti, {})) return usoErrato(a.errore);
    if (a.posizionali.size() != 2)
        return usoErrato(verbo + QStringLiteral(" vuole la cartella dell'utente e l'anno"));
    const auto anno = annoDaArgomento(a.posizionali[1]);
    if (!anno)
        return usoErrato(QStringLiteral("anno non valido: ") + a.posizionali[1] +
                         QStringLiteral(" (quattro cifre, es. 2024)"));
    const QString cartella = trovaPercorso(a.posizionali[0]);
    if (!esisteCartella(cartella)) {
        scriveErrore(QStringLiteral("Errore: la cartella dell'utente non esiste: ") +
                     a.posizionali[0]);
        return int(Fallito);
    }
    impostaValutaAnno(*anno);
    // A register or assets file that cannot be read: the message was given.
    if (!registro.CaricaLista(cartella, *anno)) return int(Fallito);
    return std::nullopt;
}

void stampaTotaliAmmortamenti(const RegistroAcquisti& registro) {
    for (const auto& [etichetta, valore] : testiTotali(registro.totali))
        scriveRiga(etichetta + QLatin1Char('\t') + valore);
}
