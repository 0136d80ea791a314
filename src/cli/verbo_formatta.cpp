/*
 * Formats one number as an amount in the chosen currency and prints it. The options and the value
 * are checked in turn, each failure giving its own usage error, and the formatting functions are
 * reached only with a known currency and a finite value within that currency's range.
 */
#include "cli/comandi.h"

#include "util/importi.h"

#include <cmath>

// formatta VALORE [--valuta Euro|Lire|Dollari] [--modo 0|1]
// Prints an amount as the program shows it (display form, or the editing
// form with --modo 0). VALORE is a plain number with a decimal point.
namespace {
int formatta(const QStringList& argomenti) {
    Argomenti a;
    if (!a.analizza(argomenti, {QStringLiteral("valuta"), QStringLiteral("modo")}))
        return usoErrato(a.errore);
    if (a.posizionali.size() != 1)
        return usoErrato(a.posizionali.isEmpty() ? QStringLiteral("manca il valore da formattare")
                                                 : QStringLiteral("formatta vuole un solo valore"));

    const QString valuta = a.valore(QStringLiteral("valuta"), QStringLiteral("Euro"));
    // The comparison is case-sensitive: euro is refused, Euro is accepted.
    if (valuta != QLatin1String("Euro") && valuta != QLatin1String("Lire") &&
        valuta != QLatin1String("Dollari"))
        return usoErrato(QStringLiteral("valuta sconosciuta: ") + valuta +
                         QStringLiteral(" (ammesse: Euro, Lire, Dollari)"));

    int modo = ModoVisualizza;
    if (a.ha(QStringLiteral("modo"))) {
        const QString testo = a.valore(QStringLiteral("modo"));
        if (testo != QLatin1String("0") && testo != QLatin1String("1"))
            return usoErrato(QStringLiteral("modo non valido: ") + testo +
                             QStringLiteral(" (ammessi: 0 modifica, 1 visualizzazione)"));
        // The text is already known to be 0 or 1, so the conversion cannot fail.
        modo = testo.toInt();
    }

    bool letto = false;
    const double valore = a.posizionali.first().toDouble(&letto);
    if (!letto || !std::isfinite(valore))
        return usoErrato(QStringLiteral("valore non leggibile: ") + a.posizionali.first() +
                         QStringLiteral(" (scrivere un numero con il punto decimale, es. 1234.5)"));

    // The limit depends on the currency, so this check needs both valuta and valore already
    // validated.
    if (importoFuoriScala(valore, valuta))
        return usoErrato(QStringLiteral("valore fuori scala: ") + a.posizionali.first() +
                         QStringLiteral(" (al massimo ") + importoMassimo(valuta) +
                         QLatin1Char(')'));

    // Formatta takes the currency by name, while fValuta takes the mode and what fMoneta returns
    // for that name.
    scriveRiga(modo == ModoVisualizza ? Formatta(valore, valuta)
                                      : fValuta(modo, valore, fMoneta(valuta)));
    return int(Riuscito);
}

RegistraVerbo verbo(QStringLiteral("formatta"),
                    QStringLiteral("formatta VALORE [--valuta Euro|Lire|Dollari] [--modo 0|1]"),
                    formatta);
} // namespace
