/*
 * Looks up municipalities by exactly one key (a name, a postal code or a municipality code) and
 * prints every record found. esegue first settles which key was given, then checks the
 * municipalities file, and gathers the matches of any of the three searches into one list that
 * stampa writes out. An empty list ends with Fallito.
 */
#include "cli/comandi.h"

#include "platform/filesistema.h"
#include "registry/comuni.h"

// fatture-cli comune: the records of the municipalities file found by name
// (and province), by postal code or by municipality code, one a line as
// name TAB province TAB code TAB postal code.
namespace {
const QString USO = QStringLiteral(
    "comune NOME [--provincia PP] | --cap CAP | --codice CODICE  [--codfile PERCORSO]");

void stampa(const Comune& c) {
    scriveCampi({c.nome, c.provincia, c.codice, c.cap});
}

int esegue(const QStringList& argomenti) {
    Argomenti a;
    if (!a.analizza(argomenti, {QStringLiteral("provincia"), QStringLiteral("cap"),
                                QStringLiteral("codice"), QStringLiteral("codfile")}))
        return usoErrato(a.errore);
    // A name of several words needs no quotes: the words Reggio Emilia arrive as two arguments and
    // are joined again with a space.
    const QString nome = a.posizionali.join(QLatin1Char(' ')).trimmed();
    // Counts the keys given, and only a count of 1 goes on: Roma with --cap counts 2 and is
    // refused, as is a call with none.
    const int richieste = (nome.isEmpty() ? 0 : 1) + (a.ha(QStringLiteral("cap")) ? 1 : 0) +
                          (a.ha(QStringLiteral("codice")) ? 1 : 0);
    if (richieste != 1)
        return usoErrato(QStringLiteral("indicare un nome, oppure --cap, oppure --codice"));
    if (a.ha(QStringLiteral("provincia")) && nome.isEmpty())
        return usoErrato(QStringLiteral("--provincia vale solo con il nome"));

    const QString codFile = a.valore(QStringLiteral("codfile"), codFileDisponibile());
    if (const QString errore = erroreCodFile(codFile); !errore.isEmpty()) {
        scriveErrore(QStringLiteral("Errore: ") + errore);
        return Fallito;
    }
    if (!esisteFile(codFile))
        scriveErrore(QStringLiteral("Attenzione: file dei Comuni non trovato: ") + codFile);

    QList<Comune> trovati;
    if (!nome.isEmpty()) {
        const RicercaComune esito =
            cercaComunePerNomeEProvincia(codFile, nome, a.valore(QStringLiteral("provincia")));
        // A single match becomes a list of one; otherwise the candidates are listed. Several
        // candidates still end with Riuscito, unlike the cf verb, which returns Ambiguo.
        trovati = esito.trovato ? QList<Comune>{*esito.trovato} : esito.candidati;
        if (trovati.isEmpty()) {
            scriveErrore(QStringLiteral("Il Comune digitato non esiste."));
            return Fallito;
        }
    } else {
        const QString cap = a.valore(QStringLiteral("cap")).trimmed();
        const QString codice = a.valore(QStringLiteral("codice")).trimmed().toUpper();
        // With no name, the count above guarantees that just one of cap and codice is present, so
        // testing cap is enough to choose between them. The value itself may still be blank, which
        // is refused before searching.
        if (a.ha(QStringLiteral("cap")) ? cap.isEmpty() : codice.isEmpty())
            return usoErrato(QStringLiteral("codice vuoto"));
        trovati = a.ha(QStringLiteral("cap")) ? comuniPerCap(codFile, cap)
                                              : comuniPerCodice(codFile, codice);
        if (trovati.isEmpty()) {
            scriveErrore(QStringLiteral("Codice anagrafico inesistente."));
            return Fallito;
        }
    }
    for (const Comune& c : trovati) stampa(c);
    return Riuscito;
}

RegistraVerbo verbo(QStringLiteral("comune"), USO, esegue);
} // namespace
