#include "cli/comandi.h"
#include "cli/registro_cli.h"

#include "registry/registro_acquisti.h"

// ammortamenti CARTELLA_UTENTE ANNO
// Prints the user's depreciable assets with the year's quota and residual,
// one line per asset (fields separated by TAB), then the three totals of the
// year. Nothing is written.
namespace {
int ammortamenti(const QStringList& argomenti) {
    RegistroAcquisti r;
    if (const auto esito = caricaRegistroDaArgomenti(argomenti, QStringLiteral("ammortamenti"), r))
        return *esito;

    scriveRiga(intestazioniBeni().join(QLatin1Char('\t')));
    for (const QStringList& bene : r.beni.righe)
        scriveCampi(bene.mid(0, BeneChiave));
    scriveRiga(QString());
    stampaTotaliAmmortamenti(r);
    return int(Riuscito);
}

RegistraVerbo verbo(QStringLiteral("ammortamenti"),
                    QStringLiteral("ammortamenti CARTELLA_UTENTE ANNO"), ammortamenti);
} // namespace
