#include "../annoaffollato.h"
#include "platform/filesistema.h"
#include "platform/impostazioni.h"
#include "platform/interazione.h"
#include "platform/sistema.h"
#include "shell/statoshell.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

// Start-up: the time from starting `fatture` to its main window painted the
// first time, on an archive with the example loaded and a selected user whose
// year holds 1,000 documents, against a bare Qt program showing an empty main
// window, measured in the same run (the ratio must stay under 1.3), and
// against a plain Qt window with the same controls and fonts; and the
// peak resident memory of the program started on a year of 5,000 documents
// (at most 80 MB). Both programs run on an X server (Xvfb, started here, when
// installed: as on a desktop), else on Qt's offscreen platform.
//
// The start-up is measured twice: with a private session bus (dbus-daemon,
// started here, when installed), as on a desktop, and without one. Without a
// bus Qt's accessibility bridge starts "dbus-launch --autolaunch" and waits
// for it, in both programs alike: some 15 ms more on each side, which makes
// the ratio look smaller than on a desktop.

namespace {
struct Esecuzione {
    double secondi = 0;      // from the start to the end of the program
    double primoDisegno = 0; // from the start to the first paint, when it says so
    long piccoKb = 0;        // peak resident memory
    bool riuscita = false;
};

// The moment of the first paint that the program wrote ("primo-disegno N",
// the monotonic clock in nanoseconds); 0 when it wrote none.
long long momentoPrimoDisegno(const QString& uscita) {
    QFile file(uscita);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& riga : file.readAll().split('\n'))
        if (riga.startsWith("primo-disegno ")) return riga.mid(14).trimmed().toLongLong();
    return 0;
}

// Runs the program with the environment given (NAME=value) and waits for it.
Esecuzione esegue(const QString& programma, const QStringList& argomenti,
                  const QStringList& ambiente) {
    QList<QByteArray> testi;
    testi << programma.toLocal8Bit();
    for (const QString& a : argomenti) testi << a.toLocal8Bit();
    std::vector<char*> argv;
    for (QByteArray& t : testi) argv.push_back(t.data());
    argv.push_back(nullptr);
    QList<QByteArray> variabili;
    for (const QString& v : ambiente) variabili << v.toLocal8Bit();
    std::vector<char*> envp;
    for (QByteArray& v : variabili) envp.push_back(v.data());
    envp.push_back(nullptr);

    // Its standard output in a file, for the moment of the first paint.
    QTemporaryDir cartella;
    const QByteArray uscita = (cartella.path() + QStringLiteral("/uscita")).toLocal8Bit();
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_addopen(&azioni, STDOUT_FILENO, uscita.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);

    Esecuzione esito;
    const auto inizio = std::chrono::steady_clock::now(); // the monotonic clock
    pid_t pid = 0;
    const int avviato = posix_spawn(&pid, argv[0], &azioni, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&azioni);
    if (avviato != 0) return esito;
    int stato = 0;
    rusage uso = {};
    if (wait4(pid, &stato, 0, &uso) != pid) return esito;
    esito.secondi =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
    if (const long long disegno = momentoPrimoDisegno(QString::fromLocal8Bit(uscita)); disegno > 0)
        esito.primoDisegno = double(disegno - std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                  inizio.time_since_epoch())
                                                  .count()) /
                             1e9;
    esito.piccoKb = uso.ru_maxrss;
    esito.riuscita = WIFEXITED(stato) && WEXITSTATUS(stato) == 0;
    return esito;
}

// One Xvfb server for the whole run, when installed. It does not reset when
// its last client goes (as a desktop's server, which always has clients):
// else each program would wait for the keymap to be compiled anew.
class ServerX {
public:
    ServerX() {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) return;
        for (int n = 87; n < 99 && schermo.isEmpty(); ++n) {
            if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) ||
                QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            const QByteArray programma = xvfb.toLocal8Bit();
            const QByteArray nome = QStringLiteral(":%1").arg(n).toLocal8Bit();
            char* argv[] = {const_cast<char*>(programma.data()),
                            const_cast<char*>(nome.data()),
                            const_cast<char*>("-screen"),
                            const_cast<char*>("0"),
                            const_cast<char*>("1920x1080x24"),
                            const_cast<char*>("-nolisten"),
                            const_cast<char*>("tcp"),
                            const_cast<char*>("-noreset"),
                            nullptr};
            if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) continue;
            for (int i = 0; i < 100; ++i) {
                if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) {
                    schermo = QString::fromLocal8Bit(nome);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (schermo.isEmpty()) chiude();
        }
    }
    ~ServerX() { chiude(); }
    QStringList ambiente() const {
        if (schermo.isEmpty()) return {QStringLiteral("QT_QPA_PLATFORM=offscreen")};
        return {QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=") + schermo};
    }

private:
    void chiude() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = 0;
    }
    pid_t pid = 0;
    QString schermo;
};

ServerX& serverX() {
    static ServerX server;
    return server;
}

// One private session bus for the whole run, when dbus-daemon is installed.
class BusSessione {
public:
    BusSessione() {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty() || !cartella.isValid()) return;
        // It forks, and writes its address and then its process number.
        const QByteArray uscita = (cartella.path() + QStringLiteral("/indirizzo")).toLocal8Bit();
        const QByteArray programma = daemon.toLocal8Bit();
        char* argv[] = {const_cast<char*>(programma.data()), const_cast<char*>("--session"),
                        const_cast<char*>("--fork"),         const_cast<char*>("--print-address=1"),
                        const_cast<char*>("--print-pid=1"),  nullptr};
        posix_spawn_file_actions_t azioni;
        posix_spawn_file_actions_init(&azioni);
        posix_spawn_file_actions_addopen(&azioni, STDOUT_FILENO, uscita.constData(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t avvio = 0;
        const int avviato = posix_spawn(&avvio, argv[0], &azioni, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&azioni);
        if (avviato != 0) return;
        waitpid(avvio, nullptr, 0);
        QFile file(QString::fromLocal8Bit(uscita));
        if (!file.open(QIODevice::ReadOnly)) return;
        const QList<QByteArray> righe = file.readAll().split('\n');
        if (righe.size() < 2) return;
        pid = righe[1].trimmed().toInt();
        if (pid > 0) indirizzo = QString::fromLocal8Bit(righe[0].trimmed());
    }
    ~BusSessione() {
        if (pid > 0) kill(pid, SIGTERM);
    }
    // The variable that points the programs to it; none without a bus.
    QStringList ambiente() const {
        if (indirizzo.isEmpty()) return {};
        return {QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + indirizzo};
    }

private:
    QTemporaryDir cartella;
    pid_t pid = 0;
    QString indirizzo;
};

BusSessione& busSessione() {
    static BusSessione bus;
    return bus;
}

// A private program folder, settings and work folder: the example loaded in
// the main archive and the user "Utente" selected, its current year holding
// the documents.
class ArchivioDiAvvio {
public:
    explicit ArchivioDiAvvio(int documenti) {
        const QString programma = radice.path() + QStringLiteral("/programma");
        const QString configurazione = radice.path() + QStringLiteral("/config");
        qputenv("FATTURE_CARTELLA_PROGRAMMA", programma.toUtf8());
        impostaCartellaImpostazioni(configurazione + QStringLiteral("/fatture"));
        InterazioneTesto silenziosa; // nothing is asked on a new archive
        Interazione* prima = &interazione();
        impostaInterazione(&silenziosa);
        installaDatiDistribuiti(QStringLiteral(FATTURE_CARTELLA_PROGETTO "/data"));
        // No monthly backup reminder in the way of the measure.
        salvaImpostazione(QStringLiteral("Orv_Fatture"), QStringLiteral("CopiaSicurezza"),
                          QStringLiteral("Promemoria"), QStringLiteral("0"));
        {
            StatoShell stato;
            stato.avvio();
            stato.caricaEsempio();
            stato.selezionaUtente(int(stato.utenti.indexOf(NOME_UTENTE_PREDEFINITO)));
            const QString anno = stato.CartellaUtente +
                                 QString::number(QDate::currentDate().year()) + QLatin1Char('/');
            scriveAnnoAffollato(anno, documenti);
            pronto =
                stato.esempioCaricato && stato.nomeUtenteSelezionato() == NOME_UTENTE_PREDEFINITO;
        }
        impostaInterazione(prima);
        impostaCartellaImpostazioni({});
        ambiente = serverX().ambiente();
        ambiente << QStringLiteral("FATTURE_CARTELLA_PROGRAMMA=") + programma
                 << QStringLiteral("XDG_CONFIG_HOME=") + configurazione
                 << QStringLiteral("XDG_CACHE_HOME=") + radice.path() + QStringLiteral("/cache")
                 << QStringLiteral("XDG_DATA_HOME=") + radice.path() + QStringLiteral("/dati")
                 << QStringLiteral("XDG_RUNTIME_DIR=") + radice.path()
                 << QStringLiteral("HOME=") + radice.path()
                 << QStringLiteral("PATH=") + qEnvironmentVariable("PATH")
                 << QStringLiteral("LANG=it_IT.UTF-8");
    }
    QTemporaryDir radice;
    QStringList ambiente;
    bool pronto = false;
};

Esecuzione avviaFatture(const ArchivioDiAvvio& archivio) {
    return esegue(QStringLiteral(FATTURE_PROGRAMMA), {QStringLiteral("--misura-avvio")},
                  archivio.ambiente);
}
} // namespace

namespace {
// Both programs started in turn, to their first paint; on a session bus of
// their own or with none.
void misuraAvvio(benchmark::State& stato, bool conBus) {
    ArchivioDiAvvio archivio(1000);
    if (!archivio.pronto) {
        stato.SkipWithError("archivio di prova non preparato");
        return;
    }
    if (conBus) {
        if (busSessione().ambiente().isEmpty()) {
            stato.SkipWithError("dbus-daemon non installato: manca il bus di sessione");
            return;
        }
        archivio.ambiente << busSessione().ambiente();
    }
    const QStringList ambienteVuoto = archivio.ambiente;
    avviaFatture(archivio); // the first start copies nothing more, caches are warm
    double fatture = 0, vuoto = 0, controlli = 0, fattureUscita = 0;
    for (auto _ : stato) {
        const Esecuzione f = avviaFatture(archivio);
        const Esecuzione q = esegue(QStringLiteral(QT_VUOTO_PROGRAMMA), {}, ambienteVuoto);
        const Esecuzione c = esegue(QStringLiteral(QT_CONTROLLI_PROGRAMMA), {}, ambienteVuoto);
        if (!f.riuscita || !q.riuscita || !c.riuscita || f.primoDisegno <= 0 ||
            q.primoDisegno <= 0 || c.primoDisegno <= 0) {
            stato.SkipWithError("un programma non si è avviato o non è terminato bene");
            return;
        }
        fatture += f.primoDisegno;
        vuoto += q.primoDisegno;
        controlli += c.primoDisegno;
        fattureUscita += f.secondi;
        stato.SetIterationTime(f.primoDisegno);
    }
    const double n = double(stato.iterations());
    stato.counters["fatture_ms"] = fatture / n * 1000;
    stato.counters["qt_vuoto_ms"] = vuoto / n * 1000;
    stato.counters["rapporto"] = fatture / vuoto;
    // The same controls in plain Qt, against the empty window and against
    // the program: what the window's content costs, and what the program's
    // own work adds.
    stato.counters["qt_controlli_ms"] = controlli / n * 1000;
    stato.counters["rapporto_controlli"] = controlli / vuoto;
    stato.counters["fatture_su_controlli"] = fatture / controlli;
    // Until the program has ended: the year read after the paint and the
    // windows taken down included.
    stato.counters["fatture_uscita_ms"] = fattureUscita / n * 1000;
}
} // namespace

// As on a desktop: an X server and a session bus.
static void BM_AvvioFinoAlPrimoDisegno(benchmark::State& stato) {
    misuraAvvio(stato, true);
}
BENCHMARK(BM_AvvioFinoAlPrimoDisegno)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

static void BM_AvvioFinoAlPrimoDisegnoSenzaBus(benchmark::State& stato) {
    misuraAvvio(stato, false);
}
BENCHMARK(BM_AvvioFinoAlPrimoDisegnoSenzaBus)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

static void BM_MemoriaAvvio5000Documenti(benchmark::State& stato) {
    ArchivioDiAvvio archivio(5000);
    if (!archivio.pronto) {
        stato.SkipWithError("archivio di prova non preparato");
        return;
    }
    long picco = 0;
    for (auto _ : stato) {
        const Esecuzione f = avviaFatture(archivio);
        if (!f.riuscita) {
            stato.SkipWithError("il programma non si è avviato o non è terminato bene");
            return;
        }
        picco = std::max(picco, f.piccoKb);
        stato.SetIterationTime(f.secondi);
    }
    stato.counters["picco_MB"] = double(picco) / 1024;
}
BENCHMARK(BM_MemoriaAvvio5000Documenti)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
