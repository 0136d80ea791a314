#include "registry/registro_acquisti.h"
#include "registry/registro_campi.h"
#include "util/importi.h"

#include <QDate>

#include <benchmark/benchmark.h>

namespace {

// A register of n documents, one a day from 1 January 2024, each with one
// depreciable row, and its assets.
RegistroAcquisti registroDiProva(int n) {
    ValutaCorrente = QStringLiteral("Euro");
    RegistroAcquisti r;
    r.anno = 2024;
    const QDate inizio(2024, 1, 1);
    for (int i = 0; i < n; ++i) {
        const QDate giorno = inizio.addDays(i % 366);
        const QString data = giorno.toString(QStringLiteral("dd/MM/yyyy"));
        QStringList rigo{QString(),
                         QStringLiteral("Bene %1").arg(i),
                         QStringLiteral("1.000,00"),
                         QStringLiteral("20"),
                         QString(),
                         QStringLiteral("200,00"),
                         QStringLiteral("22"),
                         QStringLiteral("220,00"),
                         QStringLiteral("420,00"),
                         QStringLiteral("1.220,00")};
        const QString protocollo = QString::number(i + 1);
        const QString numero = QStringLiteral("F/%1").arg(i);
        r.documenti << QStringList{protocollo,
                                   dataBreve(data),
                                   dataBreve(data),
                                   numero,
                                   dataBreve(data),
                                   scriveCampoFornitore(QStringLiteral("Ditta"), {rigo}),
                                   QStringLiteral("200,00"),
                                   QStringLiteral("220,00"),
                                   QStringLiteral("420,00"),
                                   QStringLiteral("1.220,00"),
                                   chiaveData(data)};
        r.beni.aggiunge({protocollo, numero, data}, QStringLiteral("1.000,00"), {},
                        QStringLiteral("20"));
    }
    return r;
}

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
