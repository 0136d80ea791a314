/*
 * Times the calculation of an invoice's totals and the making of two RTF texts, one invoice and
 * one yearly list, all in memory. The sample data is built before each loop. The invoice sample
 * goes through the same CalcolaFattura that is measured by itself, while the list sample is made
 * of ready text.
 */
#include "invoice/totali.h"
#include "printing/stampafattura.h"
#include "printing/stampalista.h"
#include "util/importi.h"

#include <benchmark/benchmark.h>

namespace {
// A typical invoice: seven heading lines, ten fee rows, three expenses, all
// rates, privacy and payment printed.
DatiStampaFattura fatturaTipica() {
    // Sets the currency for the year before anything depends on it: the calculations come later,
    // and SimboloValuta is read at the end.
    impostaValutaAnno(2024);
    DatiStampaFattura dati;
    // A reference, so the filling and the calculations below act on the document inside dati.
    Documento& d = dati.documento;
    d.intestazione.opzioni = QStringLiteral("01000");
    for (int i = 0; i < RIGHE_INTESTAZIONE; ++i)
        d.intestazione.righe[size_t(i)].testo = QStringLiteral("Riga di intestazione %1").arg(i);
    d.dichiarazioni.aliquote = {QStringLiteral("22"), QStringLiteral("4"), QStringLiteral("4"),
                                QStringLiteral("20")};
    for (int r = 0; r < 10; ++r)
        d.griglie[0].righe.push_back({QStringLiteral("Prestazione professionale n. %1\r\ncon "
                                                     "descrizione su due righe")
                                          .arg(r),
                                      QStringLiteral("1.000,00")});
    for (int r = 0; r < 3; ++r)
        d.griglie[1].righe.push_back({QStringLiteral("Spesa %1").arg(r), QStringLiteral("50,00")});
    d.testoCliente = QStringLiteral("Spett/le Verdi Mario\r\nVia Roma 1\r\n00100 Roma (RM)");
    d.testoIdentificativi = QStringLiteral("P.IVA 01234567890");
    // The result of this call is dropped, so it counts only for what it does to the document. The
    // result of the second call, on the fee grid, is the one kept as the totals to print.
    CalcolaFattura(d, GrigliaSpese);
    dati.totali = CalcolaFattura(d, GrigliaPrestazioni);
    dati.numero = QStringLiteral("12");
    dati.data = QStringLiteral("05/03/24");
    dati.anno = 2024;
    dati.simbolo = SimboloValuta;
    return dati;
}

// A year of 500 documents: 450 invoices and 50 credit notes.
DatiStampaLista listaDi500() {
    DatiStampaLista d;
    for (int i = 1; i <= 500; ++i) {
        // The last 50 become credit notes, numbered from 1 again: index 450 is invoice 450, 451 is
        // note 1 and 500 is note 50.
        const bool nota = i > 450;
        RigaStampaLista r{QString::number(nota ? i - 450 : i),
                          QStringLiteral("15/06/24"),
                          QStringLiteral("Cliente %1").arg(i),
                          QStringLiteral("1.234,50"),
                          QStringLiteral("282,41"),
                          QStringLiteral("49,38"),
                          QStringLiteral("51,36"),
                          QStringLiteral("256,78")};
        (nota ? d.noteDiCredito : d.fatture).documenti.push_back(r);
    }
    // Ready text that nothing here computes: each amount is 450 times the one in the rows, as in
    // 450 x 1.234,50 = 555.525,00. The three empty cells stand under number, date and client. New
    // row amounts or another count of invoices need new totals.
    d.fatture.totali = {{},
                        {},
                        {},
                        QStringLiteral("555.525,00"),
                        QStringLiteral("127.084,50"),
                        QStringLiteral("22.221,00"),
                        QStringLiteral("23.112,00"),
                        QStringLiteral("115.551,00")};
    d.noteDiCredito.totali = d.fatture.totali;
    d.complessivo = d.fatture.totali;
    return d;
}
} // namespace

// The totals panel after an amount was typed.
static void BM_CalcolaFattura(benchmark::State& stato) {
    // Not const, because CalcolaFattura works on the document itself; each iteration recalculates
    // the one left by the previous iteration.
    DatiStampaFattura dati = fatturaTipica();
    for (auto _ : stato) benchmark::DoNotOptimize(CalcolaFattura(dati.documento));
}
BENCHMARK(BM_CalcolaFattura);

// "STAMPA Documento": the RTF of one invoice.
static void BM_StampaFattura(benchmark::State& stato) {
    const DatiStampaFattura dati = fatturaTipica();
    // Adds up the size of every text produced, so the sum is reported as it is, without
    // multiplying by the iterations.
    qint64 byte = 0;
    for (auto _ : stato) {
        const QByteArray rtf = rtfFattura(dati);
        byte += rtf.size();
        benchmark::DoNotOptimize(rtf.data());
    }
    stato.SetBytesProcessed(byte);
}
BENCHMARK(BM_StampaFattura);

// "Stampa Lista" of a year of 500 documents.
static void BM_StampaLista500(benchmark::State& stato) {
    // Built once outside the loop, so only the making of the RTF is timed, not the composing of
    // the 500 rows.
    const DatiStampaLista dati = listaDi500();
    qint64 byte = 0;
    for (auto _ : stato) {
        const QByteArray rtf = rtfLista(dati);
        byte += rtf.size();
        benchmark::DoNotOptimize(rtf.data());
    }
    stato.SetBytesProcessed(byte);
}
BENCHMARK(BM_StampaLista500)->Unit(benchmark::kMillisecond);
