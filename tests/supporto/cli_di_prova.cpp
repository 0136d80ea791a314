/*
 * Runs the command-line tool as a child process and returns its exit code and what it wrote, in
 * two ways. eseguiCli leaves the work to QProcess; eseguiCliMisurato forks by hand, so that it can
 * set the child's folder and file-size limit before exec and learn its peak memory from wait4. In
 * both, a tool that overruns its time is killed, a test failure is recorded and codice stays -1.
 */
#include "percorsi_test.h"
#include "supporto/cli_di_prova.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

UscitaCli eseguiCli(const QStringList& argomenti, const QString& cartellaProgramma) {
    QProcess processo;
    // With no folder given, the child inherits FATTURE_CARTELLA_PROGRAMMA if the tests have it,
    // whereas eseguiCliMisurato takes it out.
    if (!cartellaProgramma.isEmpty()) {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("FATTURE_CARTELLA_PROGRAMMA"), cartellaProgramma);
        processo.setProcessEnvironment(ambiente);
    }
    processo.start(QStringLiteral(FATTURE_CLI), argomenti);
    if (!processo.waitForFinished(30000)) {
        ADD_FAILURE() << "fatture-cli non è terminato in tempo";
        processo.kill();
        processo.waitForFinished();
        return {};
    }
    return {processo.exitCode(), QString::fromUtf8(processo.readAllStandardOutput()),
            QString::fromUtf8(processo.readAllStandardError())};
}

// GCC tells by a macro, Clang through __has_feature; the second test is nested because a
// preprocessor lacking __has_feature could not parse it.
bool conSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

// A child of our own (not QProcess), so that its resource use can be asked
// of the system when it ends (wait4).
UscitaCli eseguiCliMisurato(const QStringList& argomenti, const OpzioniCli& opzioni) {
    // Output goes to files, not pipes: nobody reads while the tool runs, and a full pipe would
    // block it.
    QTemporaryDir uscite;
    const QByteArray fileOut = QFile::encodeName(uscite.filePath(QStringLiteral("out")));
    const QByteArray fileErr = QFile::encodeName(uscite.filePath(QStringLiteral("err")));
    const QByteArray programma = QByteArrayLiteral(FATTURE_CLI);
    QList<QByteArray> parole{programma};
    for (const QString& a : argomenti) parole << a.toUtf8();
    std::vector<char*> argv;
    // argv points into parole, so the list must be complete by now and stay untouched until
    // execve.
    for (QByteArray& p : parole) argv.push_back(p.data());
    argv.push_back(nullptr);
    const QByteArray cartella = QFile::encodeName(opzioni.cartellaLavoro);
    // The environment is made before the fork: the child only calls what is
    // safe between fork and exec.
    QList<QByteArray> variabili;
    for (char** v = environ; *v; ++v)
        if (!QByteArray(*v).startsWith("FATTURE_CARTELLA_PROGRAMMA=")) variabili << *v;
    if (!opzioni.cartellaProgramma.isEmpty())
        variabili << "FATTURE_CARTELLA_PROGRAMMA=" + QFile::encodeName(opzioni.cartellaProgramma);
    std::vector<char*> envp;
    for (QByteArray& v : variabili) envp.push_back(v.data());
    envp.push_back(nullptr);

    const pid_t figlio = fork();
    if (figlio < 0) {
        ADD_FAILURE() << "fork non riuscito";
        return {};
    }
    if (figlio == 0) {
        // A setup step that fails ends the child with 126, a failed execve with 127.
        const int out = ::open(fileOut.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(fileErr.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
        if (!cartella.isEmpty() && chdir(cartella.constData()) != 0) _exit(126);
        // An ignored signal stays ignored through execve, so a DiscoPieno alive in the test would
        // otherwise pass its SIG_IGN on.
        std::signal(SIGXFSZ, SIG_DFL);
        if (opzioni.limiteDimensioneFile >= 0) {
            rlimit limite{};
            // Read first to keep the hard limit; only the soft one changes.
            getrlimit(RLIMIT_FSIZE, &limite);
            limite.rlim_cur = rlim_t(opzioni.limiteDimensioneFile);
            if (setrlimit(RLIMIT_FSIZE, &limite) != 0) _exit(126);
        }
        execve(programma.constData(), argv.data(), envp.data());
        _exit(127);
    }

    UscitaCli uscita;
    int stato = 0;
    rusage risorse{};
    // Whole seconds: with secondi 30, a start at 0.9 stops waiting at 30.0, after 29.1 seconds.
    const time_t fine = time(nullptr) + opzioni.secondi;
    pid_t finito = 0;
    while ((finito = wait4(figlio, &stato, WNOHANG, &risorse)) == 0 && time(nullptr) < fine)
        usleep(20000);
    if (finito == 0) {
        ADD_FAILURE() << "fatture-cli non è terminato in tempo";
        kill(figlio, SIGKILL);
        wait4(figlio, &stato, 0, &risorse);
        return uscita;
    }
    // A tool ended by a signal keeps codice -1 and fills segnale instead.
    if (WIFEXITED(stato)) uscita.codice = WEXITSTATUS(stato);
    if (WIFSIGNALED(stato)) uscita.segnale = WTERMSIG(stato);
    uscita.piccoMemoriaKb = risorse.ru_maxrss;
    const auto leggi = [](const QByteArray& nome) {
        QFile f(QFile::decodeName(nome));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    uscita.out = leggi(fileOut);
    uscita.err = leggi(fileErr);
    return uscita;
}
