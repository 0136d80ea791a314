#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The verbs of fatture-cli. Each verb lives in a file of its own and
// registers itself with a static RegistraVerbo.

// Arguments after the verb: options "--nome valore" (or "--nome" alone for a
// flag) and positional values; "--" ends the options.
class Argomenti {
public:
    // Splits the arguments; the options listed in flag take no value.
    // Returns false (with the reason in errore) on a malformed line.
    bool analizza(const QStringList& argomenti, const QStringList& opzioniConValore,
                  const QStringList& flag = {});
    QStringList posizionali;
    QMap<QString, QString> opzioni; // name without "--" -> value ("" for a flag)
    QString errore;

    bool ha(const QString& nome) const { return opzioni.contains(nome); }
    QString valore(const QString& nome, const QString& predefinito = {}) const {
        return opzioni.value(nome, predefinito);
    }
};

// "-o VALORE" is the short form of "--o VALORE" (before a "--").
QStringList conOpzioneBreve(QStringList argomenti);

// A year as the year folders name it: four digits, not all zeros.
std::optional<int> annoDaArgomento(const QString& testo);

// The two positional values CARTELLA_UTENTE ANNO of a verb: the user folder
// (as found, see trovaPercorso) and the year. When they are wrong or the
// folder does not exist, the message is written and the exit code returned.
std::optional<int> utenteEAnnoDaArgomenti(const Argomenti& argomenti, const QString& verbo,
                                          QString& cartellaUtente, int& anno);

class Blocco;
// Takes the lock of a user folder before a verb writes inside it, by the
// rule of a second window program: a folder that another running program
// holds (on this computer, or any program on another one) is left as it
// is, and the message names who holds it (the exit code is returned). Two
// runs of the tool on one folder thus go one after the other.
std::optional<int> bloccaCartellaUtente(Blocco& blocco, const QString& cartella);

struct Verbo {
    QString nome;
    QString uso; // one usage line, Italian
    std::function<int(const QStringList&)> esegue;
};

struct RegistraVerbo {
    RegistraVerbo(const QString& nome, const QString& uso,
                  std::function<int(const QStringList&)> esegue);
};

const QList<Verbo>& verbiRegistrati();

// Output helpers: UTF-8 on stdout / stderr, one line each.
void scriveRiga(const QString& riga);
void scriveErrore(const QString& riga);

// A text with its control characters shown as <n> (code 1 as <1>, CR LF as
// <13><10>, ESC as <27>): what the tool prints of the files it reads never
// drives the terminal.
QString testoVisibile(const QString& testo);
// A message of the logic on stderr: its lines (CR LF or LF) one by one, each
// with its control characters shown as <n>.
void scriveMessaggio(const QString& messaggio);
// One line of fields read from files: each shown so, joined by TAB.
void scriveCampi(const QStringList& campi);

// Prints the usage message on stderr and returns 2.
int usoErrato(const QString& motivo = {});

enum CodiceUscita { Riuscito = 0, Fallito = 1, UsoSbagliato = 2, Ambiguo = 3 };
