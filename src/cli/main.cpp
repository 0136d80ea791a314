/*
 * Runs the verb named by the first argument and returns its exit code; a missing or unknown verb
 * ends in the usage message.
 */
#include "cli/comandi.h"
#include "platform/filesistema.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    // Under a file-size limit a write past it fails and is reported.
    ignoraSegnaleLimiteFile();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("fatture"));
    // The program's own name is dropped, so the first argument left is the verb.
    QStringList argomenti = QCoreApplication::arguments().mid(1);
    if (argomenti.isEmpty()) return usoErrato(QStringLiteral("manca il verbo"));
    const QString nome = argomenti.takeFirst();
    for (const Verbo& verbo : verbiRegistrati())
        if (verbo.nome == nome) return verbo.esegue(argomenti);
    return usoErrato(QStringLiteral("verbo sconosciuto: ") + nome);
}
