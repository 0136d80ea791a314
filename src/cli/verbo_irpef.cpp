#include "cli/comandi.h"

#include "tax/irpef.h"
#include "util/importi.h"

#include <cmath>

// irpef ANNO REDDITO
// Prints the IRPEF brackets of the year applied to a taxable income: one line
// per bracket (limit, rate, taxable part, tax), then the totals line with the
// average rate, the income and the gross tax. REDDITO is a plain number with
// a decimal point.
namespace {
int irpef(const QStringList& argomenti) {
    Argomenti a;
    if (!a.analizza(argomenti, {})) return usoErrato(a.errore);
    if (a.posizionali.size() != 2)
        return usoErrato(QStringLiteral("irpef vuole l'anno e il reddito imponibile"));
    const auto anno = annoDaArgomento(a.posizionali[0]);
    if (!anno)
        return usoErrato(QStringLiteral("anno non valido: ") + a.posizionali[0] +
                         QStringLiteral(" (quattro cifre, es. 2024)"));
    bool letto = false;
    const double reddito = a.posizionali[1].toDouble(&letto);
    if (!letto || !std::isfinite(reddito))
        return usoErrato(
            QStringLiteral("reddito non leggibile: ") + a.posizionali[1] +
            QStringLiteral(" (scrivere un numero con il punto decimale, es. 30000.50)"));

    impostaValutaAnno(*anno);
    // Every amount is shown in its display form: one it cannot hold would
    // come out wrong or blank.
    if (importoFuoriScala(reddito))
        return usoErrato(QStringLiteral("reddito fuori scala: ") + a.posizionali[1] +
                         QStringLiteral(" (al massimo ") + importoMassimo() +
                         QLatin1Char(')'));
    const CalcoloIrpef calcolo = calcolaIrpef(*anno, reddito);
    const auto stampa = [](const RigoIrpef& r) {
        scriveRiga(
            QStringList{r.scaglione, r.aliquota, r.imponibile, r.imposta}.join(QLatin1Char('\t')));
    };
    scriveRiga(QStringLiteral("Scaglioni\tAliquote (%)\tImponibili\tImposte"));
    for (const RigoIrpef& rigo : calcolo.scaglioni) stampa(rigo);
    stampa(calcolo.totali);
    return int(Riuscito);
}

RegistraVerbo verbo(QStringLiteral("irpef"), QStringLiteral("irpef ANNO REDDITO"), irpef);
} // namespace
