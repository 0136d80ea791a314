/*
 * Registers, while the program's static objects are built, the verb that prints the program's name
 * and version with the version's date in brackets on one line; any argument is answered with a
 * usage error instead.
 */
#include "cli/comandi.h"

#include "shell/versione.h"

namespace {
RegistraVerbo versione(QStringLiteral("versione"), QStringLiteral("versione"),
                       [](const QStringList& argomenti) {
                           if (!argomenti.isEmpty())
                               return usoErrato(QStringLiteral("versione non vuole argomenti"));
                           scriveRiga(QString::fromUtf8(NOME_PROGRAMMA) + QStringLiteral(" ") +
                                      QString::fromUtf8(VERSIONE_PROGRAMMA) + QStringLiteral(" (") +
                                      QString::fromUtf8(DATA_VERSIONE) + QStringLiteral(")"));
                           return int(Riuscito);
                       });
} // namespace
