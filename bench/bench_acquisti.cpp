#include "registro_di_prova.h"

#include <benchmark/benchmark.h>

namespace {

// The worst save: the last document moved to the top renumbers every other
// document and its assets.
void SalvataggioConRinumerazione(benchmark::State& stato) {
    const RegistroAcquisti origine = registroDiProva(int(stato.range(0)));
    for (auto _ : stato) {
        stato.PauseTiming();
        RegistroAcquisti r = origine;
        r.documenti.last()[RegChiave] = QStringLiteral("20231231");
        stato.ResumeTiming();
        benchmark::DoNotOptimize(r.ordinaERinumera(int(r.documenti.size()) - 1));
    }
}
BENCHMARK(SalvataggioConRinumerazione)->Arg(300)->Arg(3000);

void Ammortamenti(benchmark::State& stato) {
    RegistroAcquisti r = registroDiProva(int(stato.range(0)));
    for (auto _ : stato) benchmark::DoNotOptimize(r.beni.CalcolaAmmortamenti(2026));
    stato.SetItemsProcessed(int64_t(stato.iterations()) * stato.range(0));
}
BENCHMARK(Ammortamenti)->Arg(300)->Arg(3000);

// Loading a register file and its summary, as every change of year does.
void CaricamentoERiepilogo(benchmark::State& stato) {
    const QByteArray file = registroDiProva(int(stato.range(0))).bytes();
    RegistroAcquisti r;
    for (auto _ : stato) {
        r.caricaBytes(file);
        r.aggiornaRiepilogo();
    }
    stato.SetBytesProcessed(int64_t(stato.iterations()) * file.size());
}
BENCHMARK(CaricamentoERiepilogo)->Arg(300)->Arg(3000);

} // namespace
