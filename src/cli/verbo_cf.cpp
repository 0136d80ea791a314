/*
 * Turns the command-line options into the fields of a CodiceFiscaleInCorso, runs its calculation
 * and prints the resulting code. The options are checked before the municipalities file, and the
 * object is filled in only after these checks, so a usage error stops the verb before any
 * computing. A municipality that needs a province to be told apart ends with Ambiguo and the
 * provinces to choose from.
 */
#include "cli/comandi.h"

#include "platform/filesistema.h"
#include "registry/comuni.h"
#include "registry/codicefiscaleincorso.h"

#include <QRegularExpression>

// fatture-cli cf: the fiscal code, as the "Genera Codice Fiscale" dialog
// computes it.
namespace {
const QString USO = QStringLiteral(
    "cf --cognome C --nome N --sesso M|F --data GG/MM/AA --comune NOME [--provincia PP] "
    "[--codfile PERCORSO]");

int esegue(const QStringList& argomenti) {
    Argomenti a;
    if (!a.analizza(argomenti,
                    {QStringLiteral("cognome"), QStringLiteral("nome"), QStringLiteral("sesso"),
                     QStringLiteral("data"), QStringLiteral("comune"), QStringLiteral("provincia"),
                     QStringLiteral("codfile")}))
        return usoErrato(a.errore);
    if (!a.posizionali.isEmpty())
        return usoErrato(QStringLiteral("argomento inatteso: ") + a.posizionali.first());
    // The first name missing, in this order, is the one reported. provincia and codfile are not in
    // the list, so they stay optional.
    for (const char* necessaria : {"cognome", "nome", "sesso", "data", "comune"})
        if (!a.ha(QString::fromLatin1(necessaria)))
            return usoErrato(QStringLiteral("manca l'opzione --") +
                             QString::fromLatin1(necessaria));
    const QString sesso = a.valore(QStringLiteral("sesso")).trimmed().toUpper();
    if (sesso != QLatin1String("M") && sesso != QLatin1String("F"))
        return usoErrato(QStringLiteral("--sesso vuole M o F"));
    // Checks the shape only and drops the century through the uncaptured group: 05/03/1980 and
    // 05/03/80 both end up as 05/03/80. A date such as 31/02/80 passes here and is left to
    // lasciaData.
    static const QRegularExpression formaData(
        QStringLiteral("^(\\d\\d/\\d\\d/)(?:\\d\\d)?(\\d\\d)$"));
    const auto data = formaData.match(a.valore(QStringLiteral("data")).trimmed());
    if (!data.hasMatch()) return usoErrato(QStringLiteral("--data vuole GG/MM/AA"));

    const QString codFile = a.valore(QStringLiteral("codfile"), codFileDisponibile());
    if (const QString errore = erroreCodFile(codFile); !errore.isEmpty()) {
        scriveErrore(QStringLiteral("Errore: ") + errore);
        return Fallito;
    }
    // A missing file only gets a warning and the calculation is still tried, while an error from
    // erroreCodFile has already ended the verb.
    if (!esisteFile(codFile))
        scriveErrore(QStringLiteral("Attenzione: file dei Comuni non trovato: ") + codFile);

    CodiceFiscaleInCorso dialogo(codFile);
    dialogo.cognome = a.valore(QStringLiteral("cognome")).toUpper();
    dialogo.nome = a.valore(QStringLiteral("nome")).toUpper();
    dialogo.comune = a.valore(QStringLiteral("comune")).toUpper();
    dialogo.provincia = a.valore(QStringLiteral("provincia")).trimmed().toUpper();
    dialogo.sesso = sesso;
    dialogo.data = data.captured(1) + data.captured(2);
    // Must come after data is set and before calcola, so that the code is computed from the
    // corrected date.
    dialogo.lasciaData(); // an impossible date is corrected, with its message
    if (dialogo.calcola()) {
        scriveRiga(dialogo.codiceCalcolato);
        return Riuscito;
    }
    // Looked at only once calcola has failed: a visible list means the province is what is
    // lacking, so each entry is reduced to its province and printed as a possible value for
    // --provincia.
    if (dialogo.listaVisibile) {
        scriveErrore(QStringLiteral("Il Comune è presente in più province: indicarne una con "
                                    "--provincia"));
        for (const QString& voce : dialogo.listaProvince)
            scriveRiga(testoVisibile(CodiceFiscaleInCorso::comuneDaVoce(voce).provincia));
        return Ambiguo;
    }
    return Fallito;
}

RegistraVerbo verbo(QStringLiteral("cf"), USO, esegue);
} // namespace
