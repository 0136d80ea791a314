#include "percorsi_test.h"
#include "supporto/cli_di_prova.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

UscitaCli eseguiCli(const QStringList& argomenti, const QString& cartellaProgramma) {
    QProcess processo;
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
