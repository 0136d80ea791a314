#include "registry/comuni.h"

#include <benchmark/benchmark.h>

// A lookup reads the municipalities file from its first record: the name
// search of the archive and of the fiscal code dialog, over the whole file.
namespace {
const QString CODFILE = QStringLiteral(FATTURE_CARTELLA_PROGETTO "/data/CodFile");

// The last municipality in file order: the whole Italian part is read.
void NomeIgnorandoMaiuscole(benchmark::State& stato) {
    for (auto _ : stato)
        benchmark::DoNotOptimize(trovaComuneIgnorandoMaiuscole(CODFILE, QStringLiteral("zungri")));
}
BENCHMARK(NomeIgnorandoMaiuscole)->Unit(benchmark::kMicrosecond);

// A name with no province: every record is compared.
void NomeEProvinciaCandidati(benchmark::State& stato) {
    for (auto _ : stato)
        benchmark::DoNotOptimize(
            cercaComunePerNomeEProvincia(CODFILE, QStringLiteral("SAN TEODORO"), QString()));
}
BENCHMARK(NomeEProvinciaCandidati)->Unit(benchmark::kMicrosecond);

void NomeInesistente(benchmark::State& stato) {
    for (auto _ : stato)
        benchmark::DoNotOptimize(
            trovaComuneIgnorandoMaiuscole(CODFILE, QStringLiteral("atlantide")));
}
BENCHMARK(NomeInesistente)->Unit(benchmark::kMicrosecond);
} // namespace
