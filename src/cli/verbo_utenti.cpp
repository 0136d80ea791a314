/*
 * Prints the users of an archive folder, then the years of the selected user. The single
 * positional argument becomes a clean absolute path, which must be an existing folder before a
 * StatoShell is pointed at it. The user list is read and its error checked before the years are
 * asked for. Users and years whose folder is not on disk are still listed, with a note beside
 * them.
 */
#include "cli/comandi.h"
#include "cli/documenti_cli.h"

#include "platform/filesistema.h"
#include "shell/statoshell.h"

#include <QDir>
#include <QFileInfo>

namespace {
int utenti(const QStringList& argomenti) {
    Argomenti a;
    if (!a.analizza(argomenti, {})) return usoErrato(a.errore);
    if (a.posizionali.size() != 1)
        return usoErrato(QStringLiteral("utenti vuole la cartella dell'archivio"));
    const QString cartella = QDir::cleanPath(QFileInfo(a.posizionali.front()).absoluteFilePath());
    if (!esisteCartella(cartella)) {
        scriveErrore(QStringLiteral("La cartella ") + testoVisibile(cartella) +
                     QStringLiteral(" non esiste."));
        return Fallito;
    }
    // Only looking: nothing is created, moved or written.
    StatoShell stato;
    // Set before LeggeUtenti and ElencaAnni run, so that both already find the flag raised.
    stato.soloLettura = true;
    stato.CartellaArchivio = cartella;
    stato.FileUtenti = cartella + QStringLiteral("/0_Lst");
    stato.LeggeUtenti();
    if (!stato.erroreUtenti.isEmpty()) {
        scriveMessaggio(QStringLiteral("Errore: ") + stato.erroreUtenti);
        return Fallito;
    }
    // The returned text is kept and printed after the years, and only when there is some.
    const QString creaAnno = stato.ElencaAnni();

    scriveRiga(QStringLiteral("archivio: ") + testoVisibile(cartella) +
               (stato.archivioPrincipale() ? QStringLiteral(" (archivio principale)") : QString()));
    scriveRiga(QStringLiteral("utenti:"));
    for (int i = 0; i < stato.utenti.size(); ++i) {
        QString riga =
            (i == stato.utenteSelezionato ? QStringLiteral("* ") : QStringLiteral("  ")) +
            testoVisibile(stato.utenti[i]);
        // The folder is looked up with the name as stored; testoVisibile is for the printed line
        // only.
        if (!esisteCartella(stato.cartellaDiUtente(stato.utenti[i])))
            riga += QStringLiteral(" (cartella da creare)");
        scriveRiga(riga);
    }
    scriveRiga(QStringLiteral("anni di ") + testoVisibile(stato.nomeUtenteSelezionato()) +
               QLatin1Char(':'));
    for (const QString& anno : stato.anni) {
        QString riga = QStringLiteral("  ") + anno;
        if (!esisteCartella(trovaPercorso(stato.CartellaUtente + anno)))
            riga += QStringLiteral(" (da creare)");
        scriveRiga(riga);
    }
    if (!creaAnno.isEmpty()) scriveRiga(creaAnno);
    return Riuscito;
}

RegistraVerbo verbo(QStringLiteral("utenti"), QStringLiteral("utenti CARTELLA_ARCHIVIO"), utenti);
} // namespace
