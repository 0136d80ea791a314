/*
 * Times the conversion of one document between its in-memory form and its file bytes, in both
 * directions and without touching the disk. The two reading benchmarks first turn the sample into
 * bytes with bytesDocumento, so they depend on the writer producing what the readers accept. The
 * samples are prepared before the timed loops.
 */
#include "shell/filedocumento.h"
#include "util/filedati.h"

#include <benchmark/benchmark.h>

namespace {
// A typical document: seven heading lines, ten fee rows, three expenses.
Documento documentoTipico() {
    Documento d;
    // The literal is broken before 00100 because a hexadecimal escape takes in every hexadecimal
    // digit that follows it, and the zeros would become part of \x01.
    d.stringaCliente = QStringLiteral("\x01Verdi Mario\x01Via Roma 1\x01Roma\x01RM\x01"
                                      "00100\x01P.IVA 01234567890\x01");
    for (int i = 0; i < RIGHE_INTESTAZIONE; ++i)
        d.intestazione.righe[i].testo = QStringLiteral("Riga di intestazione %1").arg(i);
    // 22% of the 10,000 that the ten rows of 1.000,00 add up to.
    d.testoIva = QStringLiteral("2.200,00");
    d.griglie[0].totale = 10000;
    for (int r = 0; r < 10; ++r)
        d.griglie[0].righe.push_back({QStringLiteral("Prestazione professionale n. %1\r\ncon "
                                                     "descrizione su due righe")
                                          .arg(r),
                                      QStringLiteral("1.000,00")});
    d.griglie[1].totale = 150;
    for (int r = 0; r < 3; ++r)
        d.griglie[1].righe.push_back({QStringLiteral("Spesa %1").arg(r), QStringLiteral("50,00")});
    d.testoCliente = QStringLiteral("Spett/le Verdi Mario\r\nVia Roma 1\r\n00100 Roma (RM)");
    d.testoIdentificativi = QStringLiteral("P.IVA 01234567890");
    return d;
}
} // namespace

// Opening a document (LeggeFattura with both flags).
static void BM_LeggeDocumento(benchmark::State& stato) {
    const QByteArray bytes = bytesDocumento(documentoTipico());
    const PredefinitiDocumento predefiniti;
    for (auto _ : stato) {
        // A new Documento per iteration keeps rows from an earlier read out of this one; its
        // construction is part of the time.
        Documento d;
        benchmark::DoNotOptimize(leggeDocumento(bytes, d, true, true, predefiniti));
    }
    stato.SetBytesProcessed(stato.iterations() * bytes.size());
}
BENCHMARK(BM_LeggeDocumento);

// What the document list reads of every file: records 2 to 14 only.
static void BM_LeggeGeneralitaPerLElenco(benchmark::State& stato) {
    const QByteArray bytes = bytesDocumento(documentoTipico());
    const PredefinitiDocumento predefiniti;
    for (auto _ : stato) {
        // The reader is made anew each time, and its first text is read and dropped so that
        // LeggeGeneralità starts at the second record.
        LettoreDati file(bytes);
        (void)file.testo();
        Documento d;
        benchmark::DoNotOptimize(LeggeGeneralità(&file, false, d, predefiniti));
    }
}
BENCHMARK(BM_LeggeGeneralitaPerLElenco);

static void BM_ScriveDocumento(benchmark::State& stato) {
    const Documento d = documentoTipico();
    for (auto _ : stato) benchmark::DoNotOptimize(bytesDocumento(d));
}
BENCHMARK(BM_ScriveDocumento);
