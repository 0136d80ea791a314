#include "annoaffollato.h"
#include "archive/listadocumenti.h"
#include "platform/filesistema.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// The document list of a busy year (annoaffollato.h). The list must take at
// most twice the time of merely reading the same files' bytes; both are
// measured here, in the same run, on the same folder.

namespace {
constexpr int DOCUMENTI = DOCUMENTI_ANNO_AFFOLLATO;
constexpr int ANNO = 2024;

// The user folder (ending with "/"), built once.
const QString& cartellaUtente() {
    static QTemporaryDir radice;
    static const QString utente = [] {
        const QString u = radice.path() + QStringLiteral("/Id_Bench/");
        const QString anno = u + QString::number(ANNO) + QLatin1Char('/');
        scriveAnnoAffollato(anno);
        return u;
    }();
    return utente;
}
} // namespace

// The floor: list the year folder and read every file's bytes.
static void BM_ListaSoloLetturaByte(benchmark::State& stato) {
    const QString cartella = cartellaUtente() + QString::number(ANNO) + QLatin1Char('/');
    qint64 byte = 0;
    for (auto _ : stato) {
        byte = 0;
        for (const QString& nome : elencaFile(cartella))
            if (const FileLetto f = leggeFile(cartella + nome, TipoFile::Documento); f.letto())
                byte += f.bytes.size();
        benchmark::DoNotOptimize(byte);
    }
    stato.counters["file"] = DOCUMENTI;
    stato.SetBytesProcessed(stato.iterations() * byte);
}
BENCHMARK(BM_ListaSoloLetturaByte)->Unit(benchmark::kMillisecond);

// ComponeLista over the same folder: names, amounts, sorting, totals, summary.
static void BM_ListaComponeLista(benchmark::State& stato) {
    ListaDocumenti lista{cartellaUtente()};
    lista.anno = ANNO;
    for (auto _ : stato) {
        lista.ComponeLista();
        benchmark::DoNotOptimize(lista.striscia);
    }
    stato.counters["file"] = DOCUMENTI;
}
BENCHMARK(BM_ListaComponeLista)->Unit(benchmark::kMillisecond);
