#include "platform/impostazioni.h"
#include "shell/copiasicurezza.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

// The backup of a busy archive: sixty users, each a copy of the example
// user (about 4,300 files, 20 MB). The yardstick beside it is `zip -r`
// followed by `unzip -t` of the same tree: the backup reads, compresses,
// writes and reads back as much, and should take at most 1.5 times as long.
// The ratio is the yardstick's "rapporto" counter; times are wall-clock
// times (the yardstick's work is done by other processes).

namespace {
constexpr int UTENTI = 60;
const QString ESEMPIO = QStringLiteral(FATTURE_CARTELLA_PROGETTO "/data/Esempio");

struct Banco {
    QTemporaryDir radice;
    QString archivio;
    QString uscita;
    int file = 0;
    double secondiCopia = 0; // the backup's mean time, for the ratio
};

void copiaCartella(const QString& da, const QString& a, int& file) {
    QDir().mkpath(a);
    QDirIterator it(da, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString destinazione = a + it.filePath().mid(da.size());
        if (it.fileInfo().isDir()) {
            QDir().mkpath(destinazione);
        } else if (QFile::copy(it.filePath(), destinazione)) {
            ++file;
        }
    }
}

Banco& banco() {
    static Banco b = [] {
        Banco n;
        n.archivio = n.radice.path() + QStringLiteral("/Archivio");
        n.uscita = n.radice.path() + QStringLiteral("/Uscita");
        QDir().mkpath(n.uscita);
        // The date of the last backup goes here, not into the user's settings.
        impostaCartellaImpostazioni(n.radice.path() + QStringLiteral("/Impostazioni"));
        for (int u = 1; u <= UTENTI; ++u)
            copiaCartella(ESEMPIO,
                          n.archivio + QStringLiteral("/Id_Esempio%1").arg(u, 2, 10, QLatin1Char('0')),
                          n.file);
        return n;
    }();
    return b;
}

// A program run in a folder, its output discarded; whether it succeeded.
bool corre(const QString& programma, const QStringList& argomenti, const QString& cartella) {
    QProcess processo;
    processo.setWorkingDirectory(cartella);
    processo.setStandardOutputFile(QProcess::nullDevice());
    processo.start(programma, argomenti);
    return processo.waitForFinished(-1) && processo.exitStatus() == QProcess::NormalExit &&
           processo.exitCode() == 0;
}

double secondiDa(std::chrono::steady_clock::time_point inizio) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
}
} // namespace

static void BM_CopiaSicurezza(benchmark::State& stato) {
    Banco& b = banco();
    const QString zip = b.uscita + QStringLiteral("/CopiaFatture.zip");
    double totale = 0;
    for (auto _ : stato) {
        const auto inizio = std::chrono::steady_clock::now();
        const Esito esito = scriveCopiaSicurezza(b.archivio, zip);
        totale += secondiDa(inizio);
        if (!esito) {
            stato.SkipWithError(esito.errore.toStdString().c_str());
            return;
        }
    }
    b.secondiCopia = totale / double(stato.iterations());
    stato.counters["file"] = b.file;
    stato.SetBytesProcessed(stato.iterations() * QFileInfo(zip).size());
}
BENCHMARK(BM_CopiaSicurezza)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

// The yardstick: zip -r and unzip -t of the same tree, a new zip each time.
static void BM_CopiaZipRUnzipT(benchmark::State& stato) {
    Banco& b = banco();
    const QString zip = b.uscita + QStringLiteral("/Metro.zip");
    double totale = 0;
    for (auto _ : stato) {
        QFile::remove(zip);
        const auto inizio = std::chrono::steady_clock::now();
        const bool riuscito =
            corre(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-r"), zip, QStringLiteral(".")},
                  b.archivio) &&
            corre(QStringLiteral("unzip"), {QStringLiteral("-q"), QStringLiteral("-t"), zip}, b.uscita);
        totale += secondiDa(inizio);
        if (!riuscito) {
            stato.SkipWithError("zip -r o unzip -t non riuscito (sono installati?)");
            return;
        }
    }
    const double secondiMetro = totale / double(stato.iterations());
    stato.counters["file"] = b.file;
    // The backup's time over the yardstick's (the backup runs first).
    if (b.secondiCopia > 0) stato.counters["rapporto"] = b.secondiCopia / secondiMetro;
}
BENCHMARK(BM_CopiaZipRUnzipT)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();
