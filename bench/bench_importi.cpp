/*
 * Times the amount functions in isolation: number to text in two currencies, text back to number,
 * and typing into a field. The first three share the 4,096 values of importiDiProva, prepared
 * before the loop, and report a rate per amount.
 */
#include "util/campo_importo.h"
#include "util/importi.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Amounts of every size, with awkward cents, as grids and totals hold them.
std::vector<double> importiDiProva() {
    std::vector<double> valori;
    valori.reserve(4096);
    double v = 0.004;
    for (int i = 0; i < 4096; ++i) {
        // The cents are added after the sign, so they bring a negative amount nearer to zero. The
        // first two values are -0.004 and 0.01048 + 0.01 = 0.02048.
        valori.push_back((i % 7 == 0 ? -v : v) + (i % 100) / 100.0);
        v = v * 1.37 + 0.005;
        // Growth by 1.37 starts over after about 94 values, which keeps the amounts below roughly
        // 1e11.
        if (v > 1e11) v = 0.004;
    }
    return valori;
}

void FormattaEuro(benchmark::State& stato) {
    const std::vector<double> valori = importiDiProva();
    for (auto _ : stato)
        for (double v : valori) benchmark::DoNotOptimize(Formatta(v, QStringLiteral("Euro")));
    stato.SetItemsProcessed(int64_t(stato.iterations()) * int64_t(valori.size()));
}
BENCHMARK(FormattaEuro);

void FormattaLire(benchmark::State& stato) {
    // The same amounts, multiplied by the fixed rate of 1,936.27 lire per euro inside the timed
    // loop.
    const std::vector<double> valori = importiDiProva();
    for (auto _ : stato)
        for (double v : valori)
            benchmark::DoNotOptimize(Formatta(v * 1936.27, QStringLiteral("Lire")));
    stato.SetItemsProcessed(int64_t(stato.iterations()) * int64_t(valori.size()));
}
BENCHMARK(FormattaLire);

// Display text back to a number, as every total does for each cell.
void LetturaImporti(benchmark::State& stato) {
    std::vector<QString> testi;
    for (double v : importiDiProva()) testi.push_back(Formatta(v, QStringLiteral("Euro")));
    for (auto _ : stato)
        for (const QString& t : testi) benchmark::DoNotOptimize(valoreImporto(t));
    stato.SetItemsProcessed(int64_t(stato.iterations()) * int64_t(testi.size()));
}
BENCHMARK(LetturaImporti);

// Nine digits typed into an empty amount field.
void DigitazioneImporto(benchmark::State& stato) {
    const QString formato = QStringLiteral("+14##,##.00");
    for (auto _ : stato) {
        // Each iteration needs a new field, since each key works on the text left by the one
        // before.
        Campo campo;
        for (char c : {'1', '2', '3', '4', '5', '6', '7', '8', '9'}) {
            int carattere = c;
            EventiPrezzo(EventoTasto, carattere, campo, carattere, formato);
        }
        benchmark::DoNotOptimize(campo.testo);
    }
}
BENCHMARK(DigitazioneImporto);

} // namespace
