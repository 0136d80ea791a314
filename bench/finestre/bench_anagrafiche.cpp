#include "applicazione.h"
#include "grid/finestre/grigliatesto.h"
#include "platform/filesistema.h"
#include "platform/impostazioni.h"
#include "registry/finestre/finestraanagrafiche.h"
#include "shell/statoshell.h"
#include "util/cp1252.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <functional>

// The customer archive window on an archive of 5,000 customers: opening it
// (lock, file read, sort by name, the grid built, laid out and drawn) under
// 200 ms; a sort by a heading press (the rows sorted, the grid and the panel
// shown anew) under 50 ms; "Cerca tra i Comuni d'Italia" on the last
// municipality of the real municipalities file. The windows are drawn by
// Qt's offscreen platform.

namespace {
constexpr int CLIENTI = 5000;

// A private program folder (the archive) with the real municipalities file
// and 5,000 customers in no order.
struct ArchivioGrande {
    QTemporaryDir radice;
    StatoShell stato;

    ArchivioGrande() {
        applicazione();
        const QString programma = radice.path() + QStringLiteral("/programma");
        qputenv("FATTURE_CARTELLA_PROGRAMMA", programma.toUtf8());
        impostaCartellaImpostazioni(radice.path() + QStringLiteral("/impostazioni"));
        creaCartella(programma + QStringLiteral("/Id_Bench"));
        QFile::copy(QStringLiteral(FATTURE_CARTELLA_PROGETTO "/data/CodFile"),
                    programma + QStringLiteral("/CodFile"));
        stato.CartellaArchivio = programma;
        stato.CartellaUtente = programma + QStringLiteral("/Id_Bench/");
        QByteArray righe;
        for (int i = 0; i < CLIENTI; ++i) {
            const int n = (i * 7919) % CLIENTI; // scattered names
            righe += inCp1252(QStringLiteral("Cliente %1 Rossi\tStudio %2 srl\tZungri\tVV\t89867\t"
                                             "Via Roma %3\t01234567890,RSSMRA80A01H501U\t"
                                             "(U)06123456;06654321(C)3331234567\t"
                                             "info@cliente%1.it;pec@cliente%1.it\r\n")
                                  .arg(n, 5, 10, QLatin1Char('0'))
                                  .arg(CLIENTI - n)
                                  .arg(i));
        }
        QFile file(programma + QStringLiteral("/DatiClienti.txt"));
        if (file.open(QIODevice::WriteOnly)) file.write(righe);
    }

    // Opens the window; azione runs in it once it is shown and closes it.
    void apre(const std::function<void(FinestraAnagrafiche&)>& azione) {
        FinestraAnagrafiche finestra(TipoArchivio::Clienti, stato);
        finestra.resize(1000, 700);
        QTimer::singleShot(0, &finestra, [&] {
            QCoreApplication::processEvents(); // drawn
            azione(finestra);
            finestra.close();
        });
        finestra.apre(false, {});
    }
};
} // namespace

static void BM_ArchivioApre5000Clienti(benchmark::State& stato) {
    ArchivioGrande archivio;
    for (auto _ : stato) {
        QElapsedTimer tempo;
        tempo.start();
        qint64 mostrata = 0;
        int righe = 0;
        archivio.apre([&](FinestraAnagrafiche& f) {
            mostrata = tempo.nsecsElapsed();
            righe = f.griglia()->model()->rowCount();
        });
        stato.SetIterationTime(double(mostrata) / 1e9);
        if (righe != CLIENTI) stato.SkipWithError("l'archivio non è stato caricato");
    }
}
BENCHMARK(BM_ArchivioApre5000Clienti)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_ArchivioOrdinaPerIntestazione(benchmark::State& stato) {
    ArchivioGrande archivio;
    archivio.apre([&](FinestraAnagrafiche& f) {
        QHeaderView* intestazioni = f.griglia()->horizontalHeader();
        int colonna = 0;
        for (auto _ : stato) {
            Q_EMIT intestazioni->sectionPressed(colonna);
            QCoreApplication::processEvents(); // the grid drawn anew
            colonna = (colonna + 1) % 3;
        }
        if (f.archivio()->rigaCorrente() != 0) stato.SkipWithError("la riga 1 non è selezionata");
    });
}
BENCHMARK(BM_ArchivioOrdinaPerIntestazione)->Unit(benchmark::kMillisecond);

static void BM_ArchivioCercaComune(benchmark::State& stato) {
    ArchivioGrande archivio;
    archivio.apre([&](FinestraAnagrafiche& f) {
        auto* cerca = f.findChild<QPushButton*>(QStringLiteral("cmdCercaComune"));
        for (auto _ : stato) {
            f.archivio()->selezionaCella(CLIENTI / 2, 2);
            cerca->click();
            QCoreApplication::processEvents();
        }
        if (f.archivio()->cella(CLIENTI / 2, 3) != QStringLiteral("VV"))
            stato.SkipWithError("il comune non è stato trovato");
    });
}
BENCHMARK(BM_ArchivioCercaComune)->Unit(benchmark::kMillisecond);
