/*
 * Identifies processes in a way that survives the reuse of ids, and names the computer and the
 * user. marcaProcesso builds a mark for a live process, and processoAttivo builds it again and
 * compares it with the one kept by the caller. How much a mark tells depends on the platform: only
 * on Linux does it carry the boot and the start time.
 */
#include "platform/processi.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <csignal>
#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace {
QByteArray contenuto(const QString& percorso) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

#if defined(Q_OS_LINUX)
// The state and the start time of a process from /proc/<id>/stat; the name
// (second field) may hold blanks and brackets, so fields are counted from
// the last ")".
bool statoDaProc(qint64 processo, char& stato, QByteArray& avvio) {
    const QByteArray riga =
        contenuto(QStringLiteral("/proc/%1/stat").arg(processo)).trimmed();
    // For "42 (a) b) S 1 ..." the last bracket is the one before S, so the fields split after it
    // begin with the state.
    const qsizetype chiusa = riga.lastIndexOf(')');
    if (chiusa < 0) return false;
    const QList<QByteArray> campi = riga.mid(chiusa + 1).simplified().split(' ');
    // Field 3 (the state) is campi[0]; field 22 (the start time) is campi[19].
    if (campi.size() < 20 || campi[0].isEmpty()) return false;
    stato = campi[0][0];
    avvio = campi[19];
    return true;
}
#endif
} // namespace

qint64 processoCorrente() {
    return QCoreApplication::applicationPid();
}

QString marcaProcesso(qint64 processo) {
    if (processo <= 0) return {};
#if defined(Q_OS_LINUX)
    char stato = 0;
    QByteArray avvio;
    // A zombie (Z) or dead (X) process still has its id but no longer runs, so it gets no mark.
    if (!statoDaProc(processo, stato, avvio) || stato == 'Z' || stato == 'X') return {};
    // Read once: the boot id cannot change while this process lives. It is needed because start
    // times count from the boot and can repeat after a restart.
    static const QString avvioSistema = QString::fromLatin1(
        contenuto(QStringLiteral("/proc/sys/kernel/random/boot_id")).trimmed());
    return avvioSistema + QLatin1Char('/') + QString::fromLatin1(avvio);
#elif defined(Q_OS_UNIX)
    // Signal 0 sends nothing and only tests the id; EPERM means that the process exists but
    // belongs to someone else. The "?" mark cannot tell a reused id.
    if (::kill(pid_t(processo), 0) == 0 || errno == EPERM) return QStringLiteral("?");
    return {};
#else
    return processo == processoCorrente() ? QStringLiteral("?") : QString();
#endif
}

bool processoAttivo(qint64 processo, const QString& marca) {
    const QString attuale = marcaProcesso(processo);
    if (attuale.isEmpty()) return false;
    return marca.isEmpty() || attuale == marca;
}

QString nomeComputer() {
    return QSysInfo::machineHostName();
}

QString nomeUtenteSistema() {
    for (const char* variabile : {"USER", "LOGNAME", "USERNAME"}) {
        const QString nome = qEnvironmentVariable(variabile);
        if (!nome.isEmpty()) return nome;
    }
#if defined(Q_OS_UNIX)
    if (const passwd* voce = ::getpwuid(::getuid())) return QString::fromLocal8Bit(voce->pw_name);
#endif
    return {};
}
