/*
 * Holds the table of verbs and the helpers they share: splitting arguments, checking the user
 * folder and the year, taking the folder's lock, writing to the terminal. A static RegistraVerbo
 * adds its verb at start-up, and verbiRegistrati gives the table to whoever looks a name up. The
 * checking helpers return nothing when the verb may go on, and otherwise an exit code whose
 * message is already on stderr, so the caller only has to return it.
 */
#include "cli/comandi.h"

#include "platform/blocco.h"
#include "platform/filesistema.h"

#include <cstdio>

namespace {
// The list is local to the function so that it is built on first use: verbs register from static
// objects in other files, whose order of construction is not fixed, and a global list might not
// exist yet.
QList<Verbo>& registro() {
    static QList<Verbo> verbi;
    return verbi;
}

void scrive(FILE* destinazione, const QString& riga) {
    const QByteArray b = riga.toUtf8();
    std::fwrite(b.constData(), 1, size_t(b.size()), destinazione);
    std::fputc('\n', destinazione);
}
} // namespace

QStringList conOpzioneBreve(QStringList argomenti) {
    for (QString& a : argomenti) {
        if (a == QLatin1String("--")) break;
        if (a == QLatin1String("-o")) a = QStringLiteral("--o");
    }
    return argomenti;
}

std::optional<int> annoDaArgomento(const QString& testo) {
    if (testo.size() != 4) return std::nullopt;
    // Only the ASCII digits pass, since toInt alone would also take a sign: "+202" has four
    // characters too. After this check the conversion cannot fail, and 0 can only come from
    // "0000".
    for (const QChar c : testo)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    const int anno = testo.toInt();
    if (anno == 0) return std::nullopt;
    return anno;
}

std::optional<int> utenteEAnnoDaArgomenti(const Argomenti& argomenti, const QString& verbo,
                                          QString& cartellaUtente, int& anno) {
    const QStringList& p = argomenti.posizionali;
    if (p.size() != 2)
        return usoErrato(verbo + QStringLiteral(" vuole la cartella dell'utente e l'anno"));
    const auto letto = annoDaArgomento(p[1]);
    if (!letto)
        return usoErrato(QStringLiteral("anno non valido: ") + testoVisibile(p[1]) +
                         QStringLiteral(" (quattro cifre, es. 2024)"));
    const QString cartella = trovaPercorso(p[0]);
    if (!esisteCartella(cartella)) {
        scriveErrore(QStringLiteral("Errore: la cartella dell'utente non esiste: ") +
                     testoVisibile(p[0]));
        return int(Fallito);
    }
    // The outputs are written only here, so a failed check leaves the caller's values as they
    // were.
    cartellaUtente = cartella;
    anno = *letto;
    return std::nullopt;
}

std::optional<int> bloccaCartellaUtente(Blocco& blocco, const QString& cartella) {
    // Trailing slashes go, so that the lock sees one spelling of a folder: "/dati/utente/" becomes
    // "/dati/utente", while "/" alone is kept.
    QString pulita = cartella;
    while (pulita.size() > 1 && pulita.endsWith(QLatin1Char('/'))) pulita.chop(1);
    if (blocco.prende(pulita) != StatoBlocco::Occupato) return std::nullopt;
    scriveErrore(QStringLiteral("Errore: la cartella ") + testoVisibile(pulita) +
                 QStringLiteral(" è in uso da ") + testoVisibile(blocco.titolare().descrizione()) +
                 QStringLiteral(": non viene modificata."));
    return int(Fallito);
}

bool Argomenti::analizza(const QStringList& argomenti, const QStringList& opzioniConValore,
                         const QStringList& flag) {
    bool soloPosizionali = false;
    for (int i = 0; i < argomenti.size(); ++i) {
        const QString& a = argomenti[i];
        // A single dash does not make an option: a "-o" still present here becomes a positional
        // value, so conOpzioneBreve has to run before this.
        if (soloPosizionali || !a.startsWith(QLatin1String("--")) || a.size() == 2) {
            if (!soloPosizionali && a == QLatin1String("--")) {
                soloPosizionali = true;
                continue;
            }
            posizionali << a;
            continue;
        }
        QString nome = a.mid(2);
        QString valoreInLinea;
        bool haValoreInLinea = false;
        // Cut at the first "=", so "--o=a=b" gives the name "o" and the value "a=b".
        if (const int uguale = nome.indexOf(QLatin1Char('=')); uguale >= 0) {
            valoreInLinea = nome.mid(uguale + 1);
            nome = nome.left(uguale);
            haValoreInLinea = true;
        }
        if (flag.contains(nome)) {
            opzioni.insert(nome, QString());
        } else if (opzioniConValore.contains(nome)) {
            if (haValoreInLinea) {
                opzioni.insert(nome, valoreInLinea);
            } else if (i + 1 < argomenti.size()) {
                // The next argument is taken whatever it looks like, even when it starts with
                // "--"; the increment keeps the loop from reading it again.
                opzioni.insert(nome, argomenti[++i]);
            } else {
                errore = QStringLiteral("manca il valore dell'opzione --") + nome;
                return false;
            }
        } else {
            errore = QStringLiteral("opzione sconosciuta: --") + nome;
            return false;
        }
    }
    return true;
}

RegistraVerbo::RegistraVerbo(const QString& nome, const QString& uso,
                             std::function<int(const QStringList&)> esegue) {
    registro().append({nome, uso, std::move(esegue)});
}

const QList<Verbo>& verbiRegistrati() {
    return registro();
}

void scriveRiga(const QString& riga) {
    scrive(stdout, riga);
}

QString testoVisibile(const QString& testo) {
    QString risultato;
    risultato.reserve(testo.size());
    for (QChar c : testo) {
        // Control characters (C0, DEL and C1): a terminal could act on them.
        if (c.category() == QChar::Other_Control)
            risultato += QLatin1Char('<') + QString::number(c.unicode()) + QLatin1Char('>');
        else
            risultato += c;
    }
    return risultato;
}

void scriveMessaggio(const QString& messaggio) {
    QString testo = messaggio;
    // Done before the split, or the CR at the end of a line would be shown as <13>.
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& riga : testo.split(QLatin1Char('\n'))) scriveErrore(testoVisibile(riga));
}

void scriveCampi(const QStringList& campi) {
    QStringList visibili;
    visibili.reserve(campi.size());
    for (const QString& campo : campi) visibili << testoVisibile(campo);
    scriveRiga(visibili.join(QLatin1Char('\t')));
}
void scriveErrore(const QString& riga) {
    scrive(stderr, riga);
}

int usoErrato(const QString& motivo) {
    if (!motivo.isEmpty()) scriveErrore(QStringLiteral("Errore: ") + motivo);
    scriveErrore(QStringLiteral("Uso: fatture-cli VERBO [ARGOMENTI]"));
    scriveErrore(QStringLiteral("Verbi:"));
    // Sorted on a copy: the order of registration is not fixed across files, while the usage text
    // should be stable.
    QList<Verbo> verbi = registro();
    std::sort(verbi.begin(), verbi.end(),
              [](const Verbo& a, const Verbo& b) { return a.nome < b.nome; });
    for (const Verbo& v : verbi) scriveErrore(QStringLiteral("  ") + v.uso);
    return UsoSbagliato;
}
