#pragma once

#include "platform/processi.h"
#include "supporto/sistema_di_prova.h"

#include <QProcess>

#include <gtest/gtest.h>

// Another program running on this computer, as the locks see it: a process
// that waits until the test ends it (or the test's end does), and the lock
// file it would have written on a folder or file.
class AltroProgramma {
public:
    AltroProgramma() {
        processo.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        EXPECT_TRUE(processo.waitForStarted());
    }
    ~AltroProgramma() { termina(); }
    AltroProgramma(const AltroProgramma&) = delete;
    AltroProgramma& operator=(const AltroProgramma&) = delete;

    qint64 id() const { return processo.processId(); }
    // Ends without removing its locks, as a program that crashed.
    void termina() {
        if (processo.state() == QProcess::NotRunning) return;
        processo.kill();
        processo.waitForFinished();
    }
    // Its lock on the path, in the lock file given ("mario" took it on
    // 16/12/2026 at 10:15); computer empty means this computer.
    void blocca(const QString& fileBlocco, const QString& percorso,
                const QString& computer = {}) const {
        const QString riga =
            QStringLiteral("mario,%1,%2,2026-12-16T10:15:00.000,%3,%4\n")
                .arg(computer.isEmpty() ? nomeComputer() : computer)
                .arg(id())
                .arg(marcaProcesso(id()), percorso);
        scriveBytes(fileBlocco, riga.toUtf8());
    }

private:
    QProcess processo;
};
