/*
 * Adds, deletes, renames and copies users, each kept in a folder named "Id_" plus the user's name,
 * reorders them in the list, and loads or puts away the example user. The commands share the list
 * utenti, the index utenteSelezionato and the path CartellaUtente. A command that touches folders
 * changes the disk first and the list only if that succeeded, so a failure leaves the entries as
 * they were. Names typed by the user pass through ChiedeNomeUtente(), while
 * inserisceSottoSelezionato() and the two move checks keep the example last.
 */
#include "shell/statoshell.h"

#include "platform/interazione.h"
#include "platform/sistema.h"
#include "shell/nomi.h"
#include "util/cp1252.h"
#include "util/filedati.h"

// The four user commands, the moves in the list and the example user.

namespace {
const QString PROMPT_NUOVO_UTENTE =
    QStringLiteral("\r\nDIGITARE IL NOME DA ASSEGNARE AL NUOVO UTENTE");
const QString PROMPT_RINOMINA_UTENTE =
    QStringLiteral("\r\nDIGITARE IL NUOVO NOME DA ASSEGNARE ALL'UTENTE SELEZIONATO.");
const QString SELEZIONARE_UTENTE = QStringLiteral("Selezionare Utente");

// The name alone, in upper or lower case, marks an entry as the example.
bool eEsempio(const QString& nome) {
    return nome.compare(NOME_ESEMPIO, Qt::CaseInsensitive) == 0;
}
} // namespace

// Returns the trimmed name, or an empty string when the input is cancelled, blank or refused; the
// callers take empty as the signal to stop before touching disk or list. A refused name has
// already been explained in a message.
QString StatoShell::ChiedeNomeUtente(const QString& nomeAttuale, const QString& prompt) {
    QString testoPrompt = prompt;
    QString titolo = QStringLiteral("Input Nome File");
    // Two blanks refused besides those of the file-name mode; at most 40 characters.
    QString formato = QStringLiteral("  \\40");
    // formato goes in as the input rule and comes back holding the typed text.
    if (!AvviaInput(2, nomeAttuale, testoPrompt, titolo, formato)) return {};
    const QString nome = formato.trimmed();
    if (nome.isEmpty()) return {};
    // A user with this name would be taken for the example: it could not be renamed or copied, and
    // deleting it would move the example's folder instead.
    if (eEsempio(nome)) {
        MsgBox(QStringLiteral("Il nome \"Esempio\" è riservato al programma."));
        return {};
    }
    // The name becomes a folder name: it must stay inside the archive.
    if (!nomeSicuro(nome) || !rappresentabileCp1252(nome)) {
        MsgBox(QStringLiteral("Il nome \"") + nome +
               QStringLiteral("\" contiene caratteri non ammessi in un nome di cartella."));
        return {};
    }
    // During a rename the old folder still exists, so confirming the unchanged name is refused
    // here too.
    if (esiste(trovaPercorso(CartellaArchivio + QStringLiteral("/Id_") + nome))) {
        MsgBox(QStringLiteral("Un Utente con questo nome già esiste."));
        return {};
    }
    return nome;
}

// Returns the index given to the name but leaves utenteSelezionato alone, so the caller must
// select the new entry.
int StatoShell::inserisceSottoSelezionato(const QString& nome) {
    // With no selection (-1) this is 0, the top. With Rossi, Verdi, Esempio and index 2 selected,
    // 3 is brought back to 2 and the example shifts to 3.
    int posizione = utenteSelezionato + 1;
    // Nothing goes below the example, which stays the last entry.
    for (int i = 0; i < utenti.size(); ++i)
        if (eEsempio(utenti[i]) && posizione > i) posizione = i;
    utenti.insert(posizione, nome);
    return posizione;
}

void StatoShell::aggiungiUtente() {
    const QString nome = ChiedeNomeUtente({}, PROMPT_NUOVO_UTENTE);
    if (nome.isEmpty()) return;
    const QString cartella = CartellaArchivio + QStringLiteral("/Id_") + nome;
    if (!esitoOk(creaCartella(cartella))) return;
    const int indice = inserisceSottoSelezionato(nome);
    utenteSelezionato = indice;
    CartellaUtente = cartella + QLatin1Char('/');
    selezionaUtente(indice);
    esitoOk(SalvaUtenti());
}

void StatoShell::eliminaUtente() {
    if (utenteSelezionato < 0 || utenteSelezionato >= utenti.size()) {
        MsgBox(SELEZIONARE_UTENTE);
        return;
    }
    const QString nome = utenti[utenteSelezionato];
    if (rifiutaSeSoloLettura(nome)) return;
    if (eEsempio(nome)) {
        // The example goes back where "Carica Esempio" finds it.
        const QString programma = sistema().cartellaProgramma();
        // The example is moved, not deleted, and without a question, since caricaEsempio() can
        // bring it back.
        if (!esitoOk(sposta(trovaPercorso(programma + QStringLiteral("/Id_Esempio")),
                            programma + QStringLiteral("/Esempio"))))
            return;
        esempioCaricato = false;
    } else {
        if (MsgBox(QStringLiteral("Si vuole davvero eliminare l'Utente selezionato ?"),
                   Pulsanti::SiNo) != Risposta::Si)
            return;
        if (!eliminaCartella(cartellaDiUtente(nome))) {
            // Part of the folder may have gone, its lock file too.
            bloccoUtente.prende(cartellaDiUtente(nome).chopped(1));
            MsgBox(QStringLiteral("Il Sistema non consente, in questo contesto, la eliminazione "
                                  "dell'utente selezionato.\r\n"
                                  "Cambiare Utente, Riselezionare l'utente che si vuole "
                                  "eliminare e Riprovare.\r\n"
                                  "Se l'errore persiste rilanciare il programma."));
            return;
        }
    }
    utenti.removeAt(utenteSelezionato);
    // After the removal the old index would name the next user, or nothing, so it is cleared
    // before the list is emptied and the first user selected.
    utenteSelezionato = -1;
    ListaVuota();
    selezionaUtente(0);
    esitoOk(SalvaUtenti());
}

void StatoShell::rinominaUtente() {
    if (utenteSelezionato < 0 || utenteSelezionato >= utenti.size()) {
        MsgBox(SELEZIONARE_UTENTE);
        return;
    }
    const QString vecchio = utenti[utenteSelezionato];
    if (eEsempio(vecchio) || rifiutaSeSoloLettura(vecchio)) return;
    const QString nuovo = ChiedeNomeUtente(vecchio, PROMPT_RINOMINA_UTENTE);
    if (nuovo.isEmpty()) return;
    // The path comes with a final slash, which is cut so that both paths of the move have the same
    // form.
    QString daCartella = cartellaDiUtente(vecchio);
    daCartella.chop(1);
    const QString aCartella = CartellaArchivio + QStringLiteral("/Id_") + nuovo;
    if (!esitoOk(sposta(daCartella, aCartella))) return;
    // The lock was taken under the old path and must follow the folder before the user is loaded
    // again.
    bloccoUtente.segue(aCartella);
    utenti[utenteSelezionato] = nuovo;
    CartellaUtente = aCartella + QLatin1Char('/');
    esitoOk(SalvaUtenti());
    // Everything that named the old folder follows the new one.
    caricaUtente();
}

void StatoShell::copiaUtente() {
    if (utenteSelezionato < 0 || utenteSelezionato >= utenti.size()) {
        MsgBox(SELEZIONARE_UTENTE);
        return;
    }
    const QString origine = utenti[utenteSelezionato];
    if (eEsempio(origine)) return;
    const QString nuovo = ChiedeNomeUtente({}, PROMPT_NUOVO_UTENTE);
    if (nuovo.isEmpty()) return;
    QString daCartella = cartellaDiUtente(origine);
    daCartella.chop(1);
    if (!esitoOk(copiaCartella(daCartella, CartellaArchivio + QStringLiteral("/Id_") + nuovo)))
        return;
    const int indice = inserisceSottoSelezionato(nuovo);
    selezionaUtente(indice);
    esitoOk(SalvaUtenti());
}

bool StatoShell::spostaSuAbilitato() const {
    return utenteSelezionato > 0 && utenteSelezionato < utenti.size() &&
           !eEsempio(utenti[utenteSelezionato]);
}

// The example never moves down because it is last, and the user just above it is stopped by the
// second test.
bool StatoShell::spostaGiuAbilitato() const {
    return utenteSelezionato >= 0 && utenteSelezionato + 1 < utenti.size() &&
           !eEsempio(utenti[utenteSelezionato + 1]);
}

void StatoShell::spostaUtente(bool su) {
    if (su ? !spostaSuAbilitato() : !spostaGiuAbilitato()) return;
    const int altro = su ? utenteSelezionato - 1 : utenteSelezionato + 1;
    // Only the texts move: the selection follows without a user selection.
    const bool prima = InCaricamento;
    InCaricamento = true;
    utenti.swapItemsAt(utenteSelezionato, altro);
    utenteSelezionato = altro;
    // The earlier value is restored rather than false, so a move made during a loading does not
    // end that state.
    InCaricamento = prima;
}

void StatoShell::caricaEsempio() {
    if (!esempioCaricabile()) return;
    const QString programma = sistema().cartellaProgramma();
    const QString esempio = trovaPercorso(programma + QStringLiteral("/Esempio"));
    if (!esisteCartella(esempio)) {
        MsgBox(QStringLiteral("La cartella contenente i documenti d'esempio è stata eliminata.\r"
                              "Se la si vuole ricaricare occorre reinstallare il programma."));
        return;
    }
    if (!esitoOk(sposta(esempio, programma + QStringLiteral("/Id_Esempio")))) return;
    esempioCaricato = true;
    // Appending keeps the example last, as the insertions and moves expect.
    utenti << NOME_ESEMPIO;
    selezionaUtente(int(utenti.size()) - 1);
}

QString StatoShell::didascaliaElimina() const {
    return eEsempio(nomeUtenteSelezionato()) ? QStringLiteral("Elimina Esempio")
                                             : QStringLiteral("Elimina Utente");
}

// Only the example turns the two commands off; that a user is selected is checked by the commands
// themselves.
bool StatoShell::rinominaCopiaAbilitati() const {
    return !eEsempio(nomeUtenteSelezionato());
}
