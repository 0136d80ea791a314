#include "cli/comandi.h"
#include "cli/registro_cli.h"

#include "registry/registro_acquisti.h"
#include "registry/registro_campi.h"

// registro CARTELLA_UTENTE ANNO
// Prints the year's purchases register: one line per document with its
// eleven fields separated by TAB (the supplier as its caption only), the
// summary by month of payment and the three depreciation totals. Nothing is
// written.
namespace {
int registro(const QStringList& argomenti) {
    RegistroAcquisti r;
    if (const auto esito = caricaRegistroDaArgomenti(argomenti, QStringLiteral("registro"), r))
        return *esito;

    scriveRiga(intestazioniRegistro().join(QLatin1Char('\t')) + QStringLiteral("\tOrdinamento"));
    for (QStringList documento : r.documenti) {
        documento[RegFornitore] = didascaliaCampo(documento[RegFornitore]);
        scriveCampi(documento);
    }
    scriveRiga(QString());
    scriveRiga(QStringLiteral("Riepilogo Annuale\tImponibile\tI.V.A.\tTotale documento"));
    for (int riga = 1; riga < GrigliaRiepilogo::RIGHE; ++riga) {
        QStringList celle;
        for (int c = 0; c < GrigliaRiepilogo::COLONNE; ++c) celle << r.riepilogo.cella(riga, c);
        scriveRiga(celle.join(QLatin1Char('\t')));
    }
    scriveRiga(QString());
    stampaTotaliAmmortamenti(r);
    return int(Riuscito);
}

RegistraVerbo verbo(QStringLiteral("registro"), QStringLiteral("registro CARTELLA_UTENTE ANNO"),
                    registro);
} // namespace
