#include "../registro_di_prova.h"
#include "applicazione.h"
#include "grid/finestre/grigliatesto.h"
#include "platform/filesistema.h"
#include "platform/impostazioni.h"
#include "registry/acquisti.h"
#include "registry/finestre/finestraacquisto.h"
#include "registry/finestre/finestraregistro.h"
#include "shell/comandiprincipali.h"
#include "shell/statoshell.h"
#include "util/cp1252.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

// The purchases register of 3,000 documents (each with a depreciable row,
// so 3,000 assets too): the time to open it in the register window (the
// register and assets files read, the depreciation and the summary
// computed, the window built, laid out and drawn), at most 100 ms; and the
// time to move to the next or previous document with the navigation buttons
// of the purchase document (the record parsed, the window refreshed and
// drawn), at most 10 ms. The windows are drawn by Qt's offscreen platform.

namespace {
constexpr int DOCUMENTI = 3000;

// The program started on a private archive whose user holds the register
// of 2024 (and the years after it, empty), 2024 selected.
struct AmbienteRegistro {
    QTemporaryDir radice;
    std::unique_ptr<StatoShell> stato;
    std::unique_ptr<ComandiPrincipali> comandi;

    AmbienteRegistro() {
        applicazione();
        qputenv("FATTURE_CARTELLA_PROGRAMMA", radice.path().toUtf8() + "/programma");
        impostaCartellaImpostazioni(radice.path() + QStringLiteral("/impostazioni"));
        const QString utente = radice.path() + QStringLiteral("/programma/Id_Bench/");
        // The years from the current one down to 2024: the year list has no gap.
        for (int anno = QDate::currentDate().year(); anno >= 2024; --anno)
            creaCartella(utente + QString::number(anno));
        const RegistroAcquisti registro = registroDiProva(DOCUMENTI);
        scrive(utente + QStringLiteral("2024/") + FILE_REGISTRO, registro.bytes());
        scrive(percorsoBeni(utente), registro.beni.bytes());
        stato = std::make_unique<StatoShell>();
        stato->avvio();
        comandi = std::make_unique<ComandiPrincipali>(*stato);
        if (!comandi->selezionaAnnoDelCalendario(2024)) qFatal("l'anno 2024 non si seleziona");
    }
    static void scrive(const QString& percorso, const QByteArray& bytes) {
        QFile file(percorso);
        if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    }
};
} // namespace

static void BM_RegistroApre3000Documenti(benchmark::State& stato) {
    AmbienteRegistro ambiente;
    ComandiPrincipali& comandi = *ambiente.comandi;
    for (auto _ : stato) {
        // Loaded from the files, the assets included.
        comandi.registro.CaricaLista(ambiente.stato->CartellaUtente, 2024);
        auto finestra = std::make_unique<FinestraRegistro>(comandi);
        finestra->resize(1000, 690);
        finestra->aggiorna();
        finestra->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(finestra->griglia(1)->model()->rowCount());
        stato.PauseTiming();
        if (finestra->griglia(1)->model()->rowCount() != DOCUMENTI)
            stato.SkipWithError("il registro non è stato aperto");
        finestra.reset();
        comandi.registro = RegistroAcquisti();
        stato.ResumeTiming();
    }
}
BENCHMARK(BM_RegistroApre3000Documenti)->Unit(benchmark::kMillisecond);

static void BM_AcquistoDocumentoSuccessivo(benchmark::State& stato) {
    AmbienteRegistro ambiente;
    DocumentoAcquisto documento(ambiente.comandi->registro);
    documento.ImpostaDocumento(true, DOCUMENTI / 2);
    FinestraAcquisto finestra(documento);
    finestra.show();
    QCoreApplication::processEvents();
    auto* precedente = finestra.findChild<QAbstractButton*>(QStringLiteral("cmdNaviga_1"));
    auto* successivo = finestra.findChild<QAbstractButton*>(QStringLiteral("cmdNaviga_2"));
    auto* protocollo = finestra.findChild<QLabel*>(QStringLiteral("txtProtocollo"));
    bool avanti = true;
    for (auto _ : stato) {
        (avanti ? successivo : precedente)->click();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(protocollo->text());
        avanti = !avanti;
    }
    // Back and forth from the middle document: the window shows the one
    // after it or the middle one itself (protocols count from 1).
    const int atteso = DOCUMENTI / 2 + (avanti ? 1 : 2);
    if (protocollo->text() != QString::number(atteso))
        stato.SkipWithError("la finestra non segue i documenti");
}
BENCHMARK(BM_AcquistoDocumentoSuccessivo)->Unit(benchmark::kMillisecond);
