/*
 * Gives the logic its view of the machine: date, folders, volumes, programs to start or run, and
 * the shipped data. Callers reach it through one file-level pointer, which starts on a built-in
 * object and is switched by impostaSistema. avviaProcesso stores a mark for each id it starts, and
 * processoInCorso later checks the live process against it; eseguiProgramma waits for its program
 * instead and stores nothing.
 */
#include "platform/sistema.h"

#include "percorsi_dati.h"

#include "platform/filesistema.h"
#include "platform/processi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>

namespace {
Sistema sistemaPredefinito;
Sistema* sistemaAttivo = &sistemaPredefinito;

// Turns "/dati//" into "/dati", but keeps a lone "/", which would otherwise become an empty path.
QString senzaBarraFinale(QString percorso) {
    while (percorso.size() > 1 && percorso.endsWith(QLatin1Char('/'))) percorso.chop(1);
    return percorso;
}
} // namespace

Sistema& sistema() {
    return *sistemaAttivo;
}

void impostaSistema(Sistema* nuovo) {
    // The object is not owned and must stay alive while installed; null brings back the built-in
    // one, so sistema() keeps a valid target.
    sistemaAttivo = nuovo ? nuovo : &sistemaPredefinito;
}

QDate Sistema::oggi() const {
    return QDate::currentDate();
}

QString Sistema::cartellaProgramma() const {
    const QString daAmbiente = qEnvironmentVariable("FATTURE_CARTELLA_PROGRAMMA");
    if (!daAmbiente.isEmpty()) return senzaBarraFinale(QDir::cleanPath(daAmbiente));
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/fatture");
}

QString Sistema::cartellaLavoro() const {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/fatture/Temp/");
}

bool Sistema::apreConProgrammaPredefinito(const QString& percorso) {
#if defined(Q_OS_WIN)
    // "start" can take a quoted first argument as a window title; the empty one fills that place,
    // so that the path is what gets opened.
    return QProcess::startDetached(QStringLiteral("cmd"),
                                   {QStringLiteral("/c"), QStringLiteral("start"), QString(),
                                    QDir::toNativeSeparators(percorso)});
#elif defined(Q_OS_MACOS)
    return QProcess::startDetached(QStringLiteral("open"), {percorso});
#else
    return QProcess::startDetached(QStringLiteral("xdg-open"), {percorso});
#endif
}

bool Sistema::avviaProgramma(const QString& programma, const QStringList& argomenti) {
    return avviaProcesso(programma, argomenti) != 0;
}

QString Sistema::trovaProgramma(const QString& nome) const {
    if (nome.isEmpty()) return {};
    // A name with a slash is a path, resolved against the current folder when relative; the PATH
    // is not searched for it.
    if (nome.contains(QLatin1Char('/'))) {
        const QFileInfo info(nome);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(nome);
}

qint64 Sistema::avviaProcesso(const QString& programma, const QStringList& argomenti) {
    qint64 processo = 0;
    if (!QProcess::startDetached(programma, argomenti, QString(), &processo)) return 0;
    // A program that has already ended (one that hands over to a copy of it
    // already running) is never taken for running.
    const QString marca = marcaProcesso(processo);
    // A live mark is "?" or holds a "/", so "-" can never equal one. An empty mark would not do:
    // processoAttivo takes it as matching whatever process has the id. Inserting also replaces the
    // mark of an earlier process with the same id.
    marcheAvviati.insert(processo, marca.isEmpty() ? QStringLiteral("-") : marca);
    return processo;
}

bool Sistema::processoInCorso(qint64 processo) const {
    // For an id that was not started here the mark is empty, and the answer only says whether some
    // process has that id.
    return processo > 0 && processoAttivo(processo, marcheAvviati.value(processo));
}

QString Sistema::cartellaDiSistema(CartellaDiSistema quale) const {
    switch (quale) {
    case CartellaDiSistema::Desktop:
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    case CartellaDiSistema::Documenti:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case CartellaDiSistema::Condivisi:
        return QStandardPaths::writableLocation(QStandardPaths::PublicShareLocation);
    }
    return {};
}

QList<VolumeMontato> Sistema::volumiMontati() const {
    QList<VolumeMontato> volumi;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        volumi.append({v.name(), v.rootPath(), QString::fromLatin1(v.fileSystemType()),
                       v.isValid() && v.isReady()});
    return volumi;
}

int Sistema::eseguiProgramma(const QString& programma, const QStringList& argomenti,
                             int millisecondi) {
    QProcess processo;
    processo.setProcessChannelMode(QProcess::MergedChannels);
    // A program that reads its input meets the end of it at once, instead of waiting for text
    // until the time runs out.
    processo.setStandardInputFile(QProcess::nullDevice());
    processo.start(programma, argomenti);
    if (!processo.waitForStarted()) return -1;
    if (!processo.waitForFinished(millisecondi)) {
        processo.kill();
        // kill() does not wait for the end; this second wait lets the process be collected before
        // the QProcess object is destroyed.
        processo.waitForFinished();
        return -1;
    }
    // An exit with code 3 returns 3; after a crash the code means nothing, hence -1.
    return processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
}

QStringList installaDatiDistribuiti(const QString& cartellaDati) {
    QString origine = cartellaDati;
    if (origine.isEmpty()) {
        // applicationDirPath needs the application object; without one this candidate stays empty
        // and is skipped below. For a program in /usr/bin it leads to /usr/share/fatture.
        const QString accanto =
            QCoreApplication::instance()
                ? QCoreApplication::applicationDirPath() + QStringLiteral("/../share/fatture")
                : QString();
        // The order matters, as the first folder that exists wins: beside the program, then the
        // installed data, then the source tree.
        for (const QString& candidata : {accanto, QStringLiteral(FATTURE_DATI_INSTALLATI),
                                         QStringLiteral(FATTURE_DATI_SORGENTE)}) {
            if (!candidata.isEmpty() && QFileInfo(candidata).isDir()) {
                origine = candidata;
                break;
            }
        }
    }
    QStringList copiati;
    // A folder given by the caller that does not exist ends here, with no fallback to the
    // candidates above.
    if (origine.isEmpty() || !QFileInfo(origine).isDir()) return copiati;
    // Asked through sistema(), so that an installed double receives the copies in its own folder.
    const QString destinazione = sistema().cartellaProgramma();
    creaCartella(destinazione);
    const QDir dir(origine);
    for (const QFileInfo& voce :
         dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString bersaglio = destinazione + QLatin1Char('/') + voce.fileName();
        // What is already there is kept as it is: a file is not refreshed, and a folder is not
        // completed with entries it lacks.
        if (QFileInfo::exists(bersaglio)) continue;
        // "Id_Esempio" is the example once loaded: then "Esempio" is not copied again.
        if (voce.fileName() == QLatin1String("Esempio") &&
            QFileInfo::exists(destinazione + QStringLiteral("/Id_Esempio")))
            continue;
        const bool ok = voce.isDir() ? bool(copiaCartella(voce.filePath(), bersaglio))
                                     : bool(copiaFile(voce.filePath(), bersaglio, false));
        // An entry that could not be copied is just left out of the list, and the loop goes on
        // with the next.
        if (ok) copiati << voce.fileName();
    }
    return copiati;
}
