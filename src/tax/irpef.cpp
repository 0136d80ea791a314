/*
 * Splits a yearly income over the progressive brackets of its year and returns both display rows
 * and the numeric tax. scaglioniIrpef supplies the table, and calcolaIrpef walks it once, from the
 * lowest bracket to the open one. A year without a table gives no bracket rows and zero tax.
 */
#include "tax/irpef.h"

#include "util/importi.h"

QVector<Scaglione> scaglioniIrpef(int anno) {
    if (anno >= 2005 && anno <= 2006) return {{26000, 23}, {33500, 33}, {100000, 39}, {0, 43}};
    if (anno >= 2007 && anno <= 2021)
        return {{15000, 23}, {28000, 27}, {55000, 38}, {75000, 41}, {0, 43}};
    if (anno >= 2022 && anno <= 2023) return {{15000, 23}, {28000, 25}, {50000, 35}, {0, 43}};
    if (anno >= 2024 && anno <= 2025) return {{28000, 23}, {50000, 35}, {0, 43}};
    if (anno == 2026) return {{28000, 23}, {50000, 33}, {0, 43}};
    return {};
}

CalcoloIrpef calcolaIrpef(int anno, double reddito) {
    CalcoloIrpef calcolo;
    const QVector<Scaglione> scaglioni = scaglioniIrpef(anno);
    double limiteCorrente = 0;
    double limitePrecedente = 0;
    bool raggiunto = false;
    for (qsizetype j = 0; j < scaglioni.size(); ++j) {
        const Scaglione& s = scaglioni[j];
        // The open-ended bracket has a negative width.
        const double ampiezza = j == 0 ? s.limite : s.limite - limitePrecedente;
        // For 2024 and 40000 the first bracket takes 28000 (tax 6440), then the running limit
        // reaches 50000, so the second takes 40000 - 28000 = 12000 (tax 4200): 10640 in all.
        limiteCorrente += ampiezza;

        RigoIrpef rigo;
        rigo.scaglione = s.limite == 0 ? QStringLiteral("Oltre") : Formatta(s.limite);
        rigo.aliquota = QString::number(s.aliquota);
        if (!raggiunto) {
            double parte = ampiezza;
            if (limiteCorrente > reddito || ampiezza < 0) {
                parte = j == 0 ? reddito : reddito - limitePrecedente;
                raggiunto = true;
            }
            rigo.imponibile = Formatta(parte);
            if (parte > 0) {
                rigo.imposta = Formatta(s.aliquota * parte / 100);
                // Adds the tax as read back from its formatted text, so the total matches the rows
                // shown.
                calcolo.imposta += valoreImporto(rigo.imposta);
            }
        }
        calcolo.scaglioni << rigo;
        limitePrecedente = s.limite;
    }

    calcolo.totali.scaglione = QStringLiteral("Totali -->");
    if (!scaglioni.isEmpty() && reddito > 0)
        calcolo.totali.aliquota = formattaNumero(calcolo.imposta / reddito * 100, 1, 3)
                                      .replace(QLatin1Char('.'), QLatin1Char(','));
    calcolo.totali.imponibile = Formatta(reddito);
    calcolo.totali.imposta = Formatta(calcolo.imposta);
    return calcolo;
}
