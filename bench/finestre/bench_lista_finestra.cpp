#include "../annoaffollato.h"
#include "applicazione.h"
#include "archive/finestre/finestralistadocumenti.h"
#include "grid/finestre/grigliatesto.h"
#include "platform/impostazioni.h"
#include "shell/comandiprincipali.h"
#include "shell/statoshell.h"

#include <QDate>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

// The year's document list is what the user waits for at every start and
// year change. On a busy year (5,000 documents): the list shown in its
// window (the list composed, the window built, its models filled, laid out
// and painted for the first time by Qt's offscreen platform) against
// composing the list alone, measured in the same iterations; the counter
// "rapporto" is the ratio of their processor times, at most 1.5. And a period button clicked on
// that year (filter, grids and summary drawn anew), at most 30 ms.

namespace {
// The program on a private archive holding the busy year as its current
// year, the list shown. Built once: writing the files takes seconds.
struct AnnoAffollato {
    QTemporaryDir radice;
    std::unique_ptr<StatoShell> stato;
    std::unique_ptr<ComandiPrincipali> comandi;

    AnnoAffollato() {
        applicazione();
        qputenv("FATTURE_CARTELLA_PROGRAMMA", radice.path().toUtf8() + "/programma");
        impostaCartellaImpostazioni(radice.path() + QStringLiteral("/impostazioni"));
        scriveAnnoAffollato(radice.path() + QStringLiteral("/programma/Id_Bench/") +
                            QString::number(QDate::currentDate().year()) + QLatin1Char('/'));
        stato = std::make_unique<StatoShell>();
        stato->avvio();
        comandi = std::make_unique<ComandiPrincipali>(*stato);
        comandi->selezioneAnno(int(stato->anni.size()) - 1);
        comandi->wlFile_Click(0);
    }
    static AnnoAffollato& uno() {
        static AnnoAffollato anno;
        return anno;
    }
    // Every row of the year's three grids, their header rows included.
    int righe() const {
        int n = 0;
        for (const GrigliaLista& g : comandi->lista.griglie) n += int(g.righe.size());
        return n;
    }
};

std::unique_ptr<FinestraListaDocumenti> mostraLista(ComandiPrincipali& comandi) {
    auto finestra = std::make_unique<FinestraListaDocumenti>(comandi);
    finestra->resize(1280, 800);
    finestra->show();
    QCoreApplication::processEvents();
    return finestra;
}

// The rows the window's grids hold.
int righeNelleGriglie(const FinestraListaDocumenti& finestra) {
    int n = 0;
    for (int g = 0; g < 3; ++g) n += finestra.griglia(g)->sorgente().righe();
    return n;
}
} // namespace

static void BM_ListaComponeSoloLista(benchmark::State& stato) {
    AnnoAffollato& anno = AnnoAffollato::uno();
    for (auto _ : stato) {
        anno.comandi->lista.ComponeLista();
        benchmark::DoNotOptimize(anno.comandi->lista.striscia);
    }
    stato.counters["file"] = DOCUMENTI_ANNO_AFFOLLATO;
}
BENCHMARK(BM_ListaComponeSoloLista)->Unit(benchmark::kMillisecond);

static void BM_ListaMostrataNellaFinestra(benchmark::State& stato) {
    AnnoAffollato& anno = AnnoAffollato::uno();
    // Processor time: the machine may be busy with other work.
    std::clock_t soloLista = 0;
    std::clock_t conLaFinestra = 0;
    for (auto _ : stato) {
        std::clock_t inizio = std::clock();
        anno.comandi->lista.ComponeLista();
        auto finestra = mostraLista(*anno.comandi);
        conLaFinestra += std::clock() - inizio;
        stato.PauseTiming();
        if (righeNelleGriglie(*finestra) != anno.righe())
            stato.SkipWithError("la finestra non mostra tutto l'anno");
        finestra.reset();
        QCoreApplication::processEvents();
        // The list alone, in the same conditions.
        inizio = std::clock();
        anno.comandi->lista.ComponeLista();
        soloLista += std::clock() - inizio;
        stato.ResumeTiming();
    }
    stato.counters["file"] = DOCUMENTI_ANNO_AFFOLLATO;
    if (soloLista > 0) stato.counters["rapporto"] = double(conLaFinestra) / double(soloLista);
}
BENCHMARK(BM_ListaMostrataNellaFinestra)->Unit(benchmark::kMillisecond);

static void BM_ListaCambioDiPeriodo(benchmark::State& stato) {
    AnnoAffollato& anno = AnnoAffollato::uno();
    anno.comandi->lista.ComponeLista();
    auto finestra = mostraLista(*anno.comandi);
    // Every month and quarter in turn, then the whole year again.
    std::vector<QPushButton*> pulsanti;
    for (int k = 1; k <= 16; ++k)
        pulsanti.push_back(
            finestra->findChild<QPushButton*>(QStringLiteral("cmdParziale_%1").arg(k)));
    pulsanti.push_back(finestra->findChild<QPushButton*>(QStringLiteral("cmdParziale_0")));
    size_t prossimo = 0;
    for (auto _ : stato) {
        pulsanti[prossimo]->click();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(anno.comandi->lista.periodo);
        prossimo = (prossimo + 1) % pulsanti.size();
    }
    if (anno.comandi->lista.periodo != int(prossimo)) // the button clicked last
        stato.SkipWithError("il periodo non segue i pulsanti");
    anno.comandi->lista.cmdParziale_Click(0);
}
BENCHMARK(BM_ListaCambioDiPeriodo)->Unit(benchmark::kMillisecond);
