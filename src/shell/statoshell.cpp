/*
 * Keeps the state of the program's shell: the archive folder, its users, the selected user's
 * folder, years and defaults, and the open document. Opening an archive rebuilds the user list;
 * selecting a user then takes the lock on its folder, saves the list and loads the defaults and
 * the years, ending with the caricaAnno callback. utenteSelezionato and CartellaUtente must
 * describe the same user, while cartellaCaricata remembers the one really loaded, so that a
 * refused selection can go back to it. InCaricamento holds off selections and saves during
 * loading, and soloLettura holds back the writes to disk.
 */
#include "shell/statoshell.h"

#include "platform/impostazioni.h"
#include "platform/interazione.h"
#include "platform/processi.h"
#include "platform/sistema.h"
#include "shell/esempio.h"
#include "system/gestionecartelle.h"
#include "shell/nomi.h"
#include "util/filedati.h"

#include <QHash>
#include <QSet>

#include <optional>

namespace {
QString senzaBarraFinale(QString percorso) {
    // Takes off slashes of both kinds, so "/dati//" becomes "/dati"; the size test leaves a lone
    // "/" as it is.
    while (percorso.size() > 1 &&
           (percorso.endsWith(QLatin1Char('/')) || percorso.endsWith(QLatin1Char('\\'))))
        percorso.chop(1);
    return percorso;
}

bool eEsempio(const QString& nome) {
    return nome.compare(NOME_ESEMPIO, Qt::CaseInsensitive) == 0;
}

} // namespace

// Reports a failure to the user before returning it, so callers that ignore the result still leave
// a message behind.
bool StatoShell::esitoOk(const Esito& esito) {
    if (!esito) MsgBox(esito.errore);
    return esito.ok;
}

// --- start-up and archive ---------------------------------------------------

void StatoShell::avvio() {
    const QString memorizzata = leggeImpostazione(
        QStringLiteral("IngTorvi"), QStringLiteral("Comuni"), QStringLiteral("DirFatture"));
    CartellaArchivio = senzaBarraFinale(memorizzata);
    // A stored folder that no longer exists, such as one on a disk not connected, gives way to the
    // program's folder. The setting is not rewritten here, so the next start tries the stored
    // folder again.
    if (CartellaArchivio.isEmpty() || !esisteCartella(CartellaArchivio))
        CartellaArchivio = sistema().cartellaProgramma();
    FileUtenti = CartellaArchivio + QStringLiteral("/0_Lst");

    // Stays set through the whole start-up, until LeggeDefault clears it from within caricaUtente;
    // selezionaUtente refuses to act in the meantime.
    InCaricamento = true;
    LeggeUtenti();

    const QString lavoro = sistema().cartellaLavoro();
    if (!soloLettura) creaCartella(lavoro);
    // The file name is joined directly, so cartellaLavoro has to end with a slash.
    FileRtfTemporaneo = lavoro + QStringLiteral("FileTemp.Rtf");

    // A leftover exchange file of the external calculator.
    const QString calcolatrice =
        trovaPercorso(sistema().cartellaProgramma() + QStringLiteral("/temp/calcolatrice"));
    if (!soloLettura && esisteFile(calcolatrice)) eliminaFile(calcolatrice);

    // LeggeUtenti has picked a user without locking it. If the folder is in use and read-only
    // opening is declined, the program starts with no user; caricaUtente still runs, and with an
    // empty folder gives the options "01" and no years.
    if (!bloccaUtenteSelezionato()) nessunUtente();
    caricaUtente();
}

// Loads whatever CartellaUtente names and expects the lock question to be settled already.
void StatoShell::caricaUtente() {
    InCaricamento = true;
    LeggeDefault();
    testoCreaAnno = ElencaAnni();
    IndiceAnno = -1;
    // The years are in ascending order, so the last index is the newest: with 2022, 2023 and 2024
    // it is 2. With no years it is -1, and caricaAnno receives that too. It must follow
    // ElencaAnni, which resets the selection.
    annoSelezionato = int(anni.size()) - 1;
    cartellaCaricata = CartellaUtente;
    if (caricaAnno) caricaAnno(annoSelezionato);
}

bool StatoShell::archivioPrincipale() const {
    return CartellaArchivio == sistema().cartellaProgramma();
}

// True when the open archive is a folder other than the program's, letter case apart: only then is
// there a main archive to go back to.
bool StatoShell::archivioPrincipaleAbilitato() const {
    return CartellaArchivio.compare(sistema().cartellaProgramma(), Qt::CaseInsensitive) != 0;
}

bool StatoShell::cartellaArchivioAmmessa(const QString& cartella) const {
    const QString percorso = senzaBarraFinale(cartella);
    // The folder must exist before the rule is asked; the leading :: reaches the free function,
    // which the method of the same name would otherwise hide.
    return !percorso.isEmpty() && esisteCartella(percorso) &&
           ::cartellaArchivioAmmessa(percorso, CartellaArchivio, sistema().cartellaProgramma());
}

// LeggeUtenti only picks an entry; selezionaUtente then locks, saves and loads it. When another
// archive is opened the user loaded so far is not in its list, so declining read-only opening
// leaves no user loaded. The archive folder is stored in either case.
void StatoShell::apreArchivio(const QString& cartella) {
    CartellaArchivio = senzaBarraFinale(cartella);
    FileUtenti = CartellaArchivio + QStringLiteral("/0_Lst");
    LeggeUtenti();
    selezionaUtente(utenteSelezionato);
    if (!soloLettura)
        salvaImpostazione(QStringLiteral("IngTorvi"), QStringLiteral("Comuni"),
                          QStringLiteral("DirFatture"), CartellaArchivio);
}

void StatoShell::sceltaArchivioPrincipale() {
    apreArchivio(sistema().cartellaProgramma());
}

void StatoShell::chiedeAltroArchivio() {
    // The browser's "Explorer di Windows" opens the selected year's folder.
    const QString anno = annoSelezionato >= 0 && annoSelezionato < anni.size()
                             ? anni[annoSelezionato]
                             : QString();
    const QString scelta =
        ScegliCartella(CartellaUtente.isEmpty() ? CartellaArchivio : CartellaUtente,
                       [this](const QString& cartella) { return cartellaArchivioAmmessa(cartella); },
                       CartellaUtente.isEmpty() ? QString() : CartellaUtente + anno);
    if (!scelta.isEmpty()) sceltaAltroArchivio(scelta);
}

bool StatoShell::sceltaAltroArchivio(const QString& cartella) {
    // Checked here as well, since a caller may arrive without going through the dialog.
    if (!cartellaArchivioAmmessa(cartella)) return false;
    apreArchivio(cartella);
    return true;
}

// --- the user list -----------------------------------------------------------

QString StatoShell::cartellaDiUtente(const QString& nome) const {
    // For "Verdi" in "/dati" the result is "/dati/Id_Verdi/". The final slash matters: other
    // methods append a year or "Default" directly. An unsafe name gives an empty path, which
    // callers treat as no user.
    if (!nomeSicuro(nome) || CartellaArchivio.isEmpty()) return {};
    QString cartella = trovaPercorso(CartellaArchivio + QStringLiteral("/Id_") + nome);
    return cartella + QLatin1Char('/');
}

QString StatoShell::nomeUtenteSelezionato() const {
    // The index is -1 when no user is selected; the result is then empty.
    if (utenteSelezionato < 0 || utenteSelezionato >= utenti.size()) return {};
    return utenti[utenteSelezionato];
}

QString StatoShell::testoUtente() const {
    if (nomeUtenteSelezionato().isEmpty()) return {};
    return QStringLiteral("Id_") + nomeUtenteSelezionato();
}

QString StatoShell::messaggioCartellaUtente() const {
    QString testo = QStringLiteral("L'Utente \"") + testoUtente() +
                    QStringLiteral("\" é registrato nella Cartella\r") + CartellaArchivio +
                    QStringLiteral("\r\rN.B.:") +
                    (archivioPrincipale() ? QStringLiteral(" Questa è la Cartella Principale")
                                          : QStringLiteral(" Questa NON è la Cartella Principale"));
    if (utenteSoloLettura())
        testo += QStringLiteral("\r\rL'Utente è aperto in sola lettura: è in uso da ") +
                 titolareUtente().descrizione() + QLatin1Char('.');
    return testo;
}

// --- two programs on one archive ---------------------------------------------

QString StatoShell::domandaUtenteInUso(const QString& nome, const TitolareBlocco& titolare,
                                       const QString& fileBlocco) {
    QString testo =
        QStringLiteral("L'Utente \"") + nome + QStringLiteral("\" è già in uso: lo ha aperto ") +
        titolare.descrizione() +
        QStringLiteral(".\r\n\r\nSe due programmi lavorano sullo stesso Utente, i salvataggi "
                       "dell'uno cancellano quelli dell'altro.\r\n\r\n"
                       "Si vuole aprirlo in sola lettura, senza poter salvare nulla ?\r\n"
                       "(Rispondendo No si può scegliere un altro Utente.)");
    // The advice to delete the lock file appears only when the holder's computer is known and is
    // not this one. On the same computer, or with an unknown one, the question ends with the
    // choice above.
    if (!titolare.computer.isEmpty() &&
        titolare.computer.compare(nomeComputer(), Qt::CaseInsensitive) != 0)
        testo += QStringLiteral("\r\n\r\nSe su quel computer il programma non è più aperto (ad "
                                "esempio dopo uno spegnimento improvviso), per liberare l'Utente "
                                "eliminare il file:\r\n") +
                 fileBlocco;
    return testo;
}

QString StatoShell::motivoSolaLettura(const QString& nome) {
    return QStringLiteral("l'Utente \"") + nome +
           QStringLiteral("\" è aperto in sola lettura perché è in uso da un altro programma");
}

// True means that loading may go on: the lock is settled, read-only opening was accepted, or there
// is nothing to lock. False comes only when the user declines; the caller must then restore or
// clear the selection, as selezionaUtente and avvio do.
bool StatoShell::bloccaUtenteSelezionato() {
    if (soloLettura || CartellaUtente.isEmpty()) return true;
    const QString cartella = senzaBarraFinale(CartellaUtente);
    // Selecting again the user already held must not ask for its lock a second time.
    if (bloccoUtente.preso() && bloccoUtente.percorso() == cartella) return true;
    // The attempt uses a separate object, so bloccoUtente still holds the loaded user's lock if
    // the answer is No.
    Blocco nuovo;
    if (nuovo.prende(cartella) != StatoBlocco::Occupato) {
        bloccoUtente = std::move(nuovo);
        return true;
    }
    const QString nome = nomeUtenteSelezionato();
    if (MsgBox(domandaUtenteInUso(nome, nuovo.titolare(), Blocco::fileDelBlocco(cartella)),
               Pulsanti::SiNo) != Risposta::Si)
        return false;
    bloccoUtente = std::move(nuovo);
    bloccoUtente.apreInSolaLettura(motivoSolaLettura(nome));
    return true;
}

// Index, folder and lock are cleared together: a leftover folder would still be read and written
// by the other methods.
void StatoShell::nessunUtente() {
    utenteSelezionato = -1;
    CartellaUtente.clear();
    bloccoUtente.rilascia();
}

// To be called before a change to the user: true means that the change is refused and the user has
// been told.
bool StatoShell::rifiutaSeSoloLettura(const QString& nome) {
    if (!utenteSoloLettura()) return false;
    MsgBox(QStringLiteral("L'Utente \"") + nome +
           QStringLiteral("\" è in uso da un altro programma ed è aperto qui in sola lettura: "
                          "non si può modificare."));
    return true;
}

// Merges two sources: 0_Lst gives the order and the last user, the folders on disk decide who
// really exists. It sets the list, the selection and CartellaUtente, but neither locks nor loads;
// the caller does that next.
void StatoShell::LeggeUtenti() {
    utenti.clear();
    utenteSelezionato = -1;
    esempioCaricato = false;
    erroreUtenti.clear();

    // Names are compared without regard to case through their folded form,
    // kept in sets: an archive of many users is read in linear time.
    QStringList nomi;
    QSet<QString> visti;
    const auto aggiungeNome = [&](const QString& nome) {
        const QString piegato = nome.toCaseFolded();
        // The first spelling met wins: with "Verdi" in 0_Lst, a folder named Id_VERDI adds no
        // second entry.
        if (visti.contains(piegato)) return;
        visti.insert(piegato);
        nomi << nome;
    };

    // 1. The last selected name and the list order from 0_Lst.
    QString ultimo;
    const QString fileUtenti = trovaPercorso(FileUtenti);
    const FileLetto letto = leggeFile(fileUtenti, TipoFile::ListaUtenti);
    if (letto.letto()) {
        LettoreDati file(letto.bytes);
        if (const auto record1 = file.testo()) ultimo = codice2InVirgolette(*record1).trimmed();
        if (const auto record2 = file.testo()) {
            // Every stored name is followed by code 1, so the split ends with an empty piece,
            // which nomeSicuro rejects.
            for (const QString& pezzo : record2->split(CODICE1)) {
                const QString nome = codice2InVirgolette(pezzo).trimmed();
                // A name that could leave the archive folder is never used.
                if (nomeSicuro(nome)) aggiungeNome(nome);
            }
        }
    } else if (!letto.mancante()) {
        // The list is rebuilt from the folders; the user is told why.
        erroreUtenti = letto.messaggio(fileUtenti);
        if (!soloLettura) MsgBox(erroreUtenti);
    }
    CartellaUtente = ultimo.isEmpty() ? QString() : cartellaDiUtente(ultimo);
    // When the last user's folder is gone both values are cleared, and step 4 then falls back on
    // the first user it lists.
    if (CartellaUtente.isEmpty() || !esisteCartella(CartellaUtente)) {
        CartellaUtente.clear();
        ultimo.clear();
    }

    // 2. The user folders; old-style ones (Id_001_Verdi) become Id_Verdi in
    // the main archive only. The folders on disk, by exact and by folded
    // name, answer every later question about a user's folder.
    const bool principale = archivioPrincipale();
    QSet<QString> sottocartelle;
    QHash<QString, QString> perNomePiegato;
    const auto registraCartella = [&](const QString& cartella) {
        sottocartelle.insert(cartella);
        // Of two folders that differ only in letter case, the first one met answers the lookups by
        // folded name; each is still found by its exact name.
        if (!perNomePiegato.contains(cartella.toCaseFolded()))
            perNomePiegato.insert(cartella.toCaseFolded(), cartella);
    };
    QStringList trovati;
    QSet<QString> trovatiPiegati;
    for (const QString& cartella : elencaSottocartelle(CartellaArchivio)) {
        registraCartella(cartella);
        if (!cartella.startsWith(QLatin1String("Id_"))) continue;
        // In Id_001_Verdi the second "_" is at index 6 and the name starts at 7. The size test
        // comes first, as a shorter folder name has no such index.
        if (cartella.size() >= 7 && cartella[6] == QLatin1Char('_')) {
            if (!principale) continue;
            const QString nome = cartella.mid(7);
            if (!nomeSicuro(nome)) continue;
            const QString nuova = CartellaArchivio + QStringLiteral("/Id_") + nome;
            // The folder is moved only when the new name is free; otherwise the name stands for
            // the folder already there. If the move fails the entry is skipped, after esitoOk has
            // shown why.
            if (!esiste(trovaPercorso(nuova)) && !soloLettura) {
                if (!esitoOk(sposta(CartellaArchivio + QLatin1Char('/') + cartella, nuova)))
                    continue;
                // The folder list was taken before the move, so the new name must be added by
                // hand; otherwise step 4 would not find the folder and would drop the user.
                registraCartella(QStringLiteral("Id_") + nome);
            }
            trovati << nome;
            trovatiPiegati.insert(nome.toCaseFolded());
        } else {
            const QString nome = cartella.mid(3);
            if (nomeSicuro(nome)) {
                trovati << nome;
                trovatiPiegati.insert(nome.toCaseFolded());
            }
        }
    }
    // The folder of a user as cartellaDiUtente finds it, without asking the disk.
    const auto cartellaSuDisco = [&](const QString& nome) -> std::optional<QString> {
        const QString esatto = QStringLiteral("Id_") + nome;
        // The exact name goes first, so that a folder differing only in letter case is not
        // preferred to the right one.
        if (sottocartelle.contains(esatto)) return esatto;
        const auto trovata = perNomePiegato.constFind(esatto.toCaseFolded());
        if (trovata != perNomePiegato.constEnd()) return *trovata;
        return std::nullopt;
    };
    // 3. Folders missing from the list go at its end.
    for (const QString& nome : trovati) aggiungeNome(nome);

    // 4. The list: the example apart, users whose folder exists.
    for (const QString& nome : nomi) {
        const std::optional<QString> suDisco = cartellaSuDisco(nome);
        const QString cartella =
            CartellaArchivio + QLatin1Char('/') + suDisco.value_or(QStringLiteral("Id_") + nome) +
            QLatin1Char('/');
        if (eEsempio(nome)) {
            // The example is only noted here; step 6 adds it after the others.
            if (suDisco) esempioCaricato = true;
            continue;
        }
        // (Inspecting, an old-style folder that is not moved counts as moved.)
        if (!suDisco && !(soloLettura && principale && trovatiPiegati.contains(nome.toCaseFolded())))
            continue;
        utenti << nome;
        // Empty only when no valid last user was found; the first user listed is then taken, and
        // later ones leave it alone.
        if (CartellaUtente.isEmpty()) {
            CartellaUtente = cartella;
            utenteSelezionato = int(utenti.size()) - 1;
        }
        if (nome.compare(ultimo, Qt::CaseInsensitive) == 0)
            utenteSelezionato = int(utenti.size()) - 1;
    }

    // 5. No user at all: the default user.
    ListaVuota();

    // 6. The example, in the main archive only, is always the last entry.
    if (principale && esempioCaricato) {
        utenti << NOME_ESEMPIO;
        // The index is still -1 when, for instance, the last user was the example, since step 4
        // passes over it; its entry is then the one just added.
        if (utenteSelezionato < 0) utenteSelezionato = int(utenti.size()) - 1;
    }

    // 7. The selection (the first entry when none); the current user folder
    // always belongs to the selected entry.
    if (utenteSelezionato < 0 && !utenti.isEmpty()) utenteSelezionato = 0;
    // The folder is worked out again from the selected name, because the steps above may have set
    // the index and the folder separately.
    if (utenteSelezionato >= 0) CartellaUtente = cartellaDiUtente(utenti[utenteSelezionato]);
}

void StatoShell::ListaVuota() {
    // Runs before the example is added, so an archive holding only the example still gets the
    // default user. While inspecting, the name is listed without creating its folder.
    if (!utenti.isEmpty()) return;
    const QString cartella = CartellaArchivio + QStringLiteral("/Id_") + NOME_UTENTE_PREDEFINITO;
    if (!soloLettura && !esisteCartella(trovaPercorso(cartella))) esitoOk(creaCartella(cartella));
    utenti << NOME_UTENTE_PREDEFINITO;
}

Esito StatoShell::SalvaUtenti() {
    // Record 1: the current user's name, taken from its folder.
    QString ultimo = senzaBarraFinale(CartellaUtente);
    // From "/dati/Id_Verdi" this takes "Id_Verdi" and then, without its first three characters,
    // "Verdi".
    ultimo = ultimo.mid(ultimo.lastIndexOf(QLatin1Char('/')) + 1).mid(3);
    if (CartellaUtente.isEmpty()) ultimo.clear();
    // Record 2: every user but the example, each followed by code 1.
    QString elenco;
    // The example is left out because LeggeUtenti adds it from its folder; record 1 may still name
    // it as the last user.
    for (const QString& nome : utenti)
        if (!eEsempio(nome)) elenco += nome + CODICE1;
    // Not writing counts as success, so inspecting an archive raises no error message.
    if (soloLettura) return Esito::riuscito();
    ScrittoreDati file;
    file.testo(ultimo).fineRecord();
    file.testo(elenco).fineRecord();
    return scriveFileDati(trovaPercorso(FileUtenti), file.bytes(), TipoFile::ListaUtenti);
}

// Returns true only when the chosen user has been loaded, read-only opening included. Selecting
// the current entry again is not refused and reloads it.
bool StatoShell::selezionaUtente(int indice) {
    // inSelezione turns away a selection that arrives while another is under way, such as one made
    // from the caricaAnno callback.
    if (InCaricamento || inSelezione || indice < 0 || indice >= utenti.size()) return false;
    inSelezione = true;
    // Index and folder are set before the lock is asked for, since bloccaUtenteSelezionato works
    // from them.
    utenteSelezionato = indice;
    CartellaUtente = cartellaDiUtente(utenti[indice]);
    if (!bloccaUtenteSelezionato()) {
        // Another user is to be chosen: the one loaded stays, when it is
        // still listed; otherwise no user is loaded.
        int caricato = -1;
        // The search goes by folder and not by the former index, because LeggeUtenti may have
        // rebuilt the list in the meantime.
        for (int i = 0; i < utenti.size() && !cartellaCaricata.isEmpty(); ++i)
            if (cartellaDiUtente(utenti[i]) == cartellaCaricata) caricato = i;
        if (caricato >= 0) {
            // Only the selection goes back: the loaded user's data and lock were not touched by
            // the refused attempt.
            utenteSelezionato = caricato;
            CartellaUtente = cartellaCaricata;
        } else {
            nessunUtente();
            caricaUtente();
        }
        inSelezione = false;
        return false;
    }
    // Saved after the lock is settled, so 0_Lst never records a user that was declined. A failure
    // is shown but does not prevent loading.
    esitoOk(SalvaUtenti());
    caricaUtente();
    inSelezione = false;
    return true;
}

// --- the year folders ------------------------------------------------------------

QString StatoShell::ElencaAnni() {
    // Fills anni in ascending order and returns the caption for creating the next earlier year. In
    // 2024, with folders 2024, 2023 and 2021, the list is 2023 and 2024 and the caption "Crea anno
    // 2022"; 2021 stays out, being beyond the gap. The caption is empty with no user, or when the
    // years reach back to 1900.
    anni.clear();
    annoSelezionato = -1;
    if (CartellaUtente.isEmpty()) return {};
    const int anno = sistema().oggi().year();
    const auto cartellaAnno = [&](int a) {
        return trovaPercorso(CartellaUtente + QString::number(a));
    };

    // 1. The current year always exists.
    bool annoCorrenteDaCreare = false;
    if (!esisteCartella(cartellaAnno(anno))) {
        // When nothing may be written the current year is listed all the same, though its folder
        // does not exist: the flag exempts it from the test in step 3.
        if (nienteDaScrivere())
            annoCorrenteDaCreare = true;
        else
            esitoOk(creaCartella(CartellaUtente + QString::number(anno)));
    }

    // 2. The example's two shipped years become the current and the previous.
    if (!nienteDaScrivere() &&
        CartellaUtente.endsWith(QStringLiteral("/Id_Esempio/"), Qt::CaseInsensitive))
        esitoOk(invecchiaEsempio(CartellaUtente, anno));

    // 3. From the current year down to the first missing one.
    for (int a = anno; a >= 1900; --a) {
        if (!esisteCartella(cartellaAnno(a)) && !(a == anno && annoCorrenteDaCreare))
            return QStringLiteral("Crea anno ") + QString::number(a);
        // The loop goes backwards in time, so each year is put at the front to keep the oldest
        // first.
        anni.prepend(QString::number(a));
    }
    return {};
}

// --- the user's defaults -------------------------------------------------------

void StatoShell::LeggeDefault() {
    // With no user there is no file to read: only the options are reset, and the rest of the
    // letterhead and the declarations stay as they were.
    if (CartellaUtente.isEmpty()) {
        intestazioneUtente.opzioni = QStringLiteral("01");
        formatoPredefiniti = FormatoPredefiniti::Mancante;
    } else {
        QString errore;
        formatoPredefiniti = ::LeggeDefault(CartellaUtente + QStringLiteral("Default"),
                                            intestazioneUtente, dichiarazioni.valori, &errore);
        if (!errore.isEmpty()) MsgBox(errore);
    }
    IntestazioneDiDefault(intestazioneUtente);
    // The editor works on its own copy of the letterhead, made only after IntestazioneDiDefault
    // has completed the user's.
    GeneralitàDocumento(intestazioneUtente, intestazioneEditor, VersoCopia::NellEditor);
    intestazioneUtente.allineamento = intestazioneUtente.righe[0].allineamento;
    intestazioneEditor.allineamento = intestazioneUtente.allineamento;
    // Ends the loading state, also when called from caricaUtente: from here on allineamentoUtente
    // and riquadroUtente act and save again.
    InCaricamento = false;
}

bool StatoShell::SalvaDefault() {
    if (CartellaUtente.isEmpty()) return false;
    // While inspecting, the missing write counts as done; with no user, instead, the result is
    // false.
    if (soloLettura) return true;
    return esitoOk(::SalvaDefault(CartellaUtente + QStringLiteral("Default"), intestazioneUtente,
                                  dichiarazioni.valori));
}

void StatoShell::allineamentoUtente(int allineamento) {
    // A change signalled during loading is ignored, since saving it would rewrite the defaults
    // while they are still being read.
    if (InCaricamento) return;
    // Both letterheads change together, so the editor's copy does not drift from the defaults
    // about to be saved.
    intestazioneUtente.allineaTutte(allineamento);
    intestazioneEditor.allineaTutte(allineamento);
    SalvaDefault();
}

void StatoShell::riquadroUtente(bool riquadro) {
    if (InCaricamento) return;
    intestazioneUtente.impostaRiquadro(riquadro);
    intestazioneEditor.impostaRiquadro(riquadro);
    SalvaDefault();
}

// --- the open document -----------------------------------------------------------

PredefinitiDocumento StatoShell::predefinitiDocumento() const {
    PredefinitiDocumento predefiniti;
    predefiniti.utente = intestazioneUtente;
    predefiniti.editor = intestazioneEditor;
    return predefiniti;
}

EsitoLetturaDocumento StatoShell::LeggeFattura(Documento& documento, bool applicaCliente,
                                               bool applicaRighe) {
    InCaricamento = true;
    EsitoLetturaDocumento esito = ::LeggeFattura(DocumentoCorrente, documento, applicaCliente,
                                                 applicaRighe, predefinitiDocumento(), true);
    // A file that is not valid or not readable stops being the current document, so a later
    // SalvaDocumento without a path fails instead of writing over it.
    if (esito.stato == StatoLettura::NonValido || esito.stato == StatoLettura::NonLeggibile)
        DocumentoCorrente.clear();
    InCaricamento = false;
    return esito;
}

Esito StatoShell::SalvaDocumento(const Documento& documento, const QString& percorso) {
    // An empty path means the open document; with none open either, the save fails with a message.
    const QString destinazione = percorso.isEmpty() ? DocumentoCorrente : percorso;
    if (destinazione.isEmpty())
        return Esito::fallito(QStringLiteral("Nessun documento aperto da salvare"));
    // Overwriting the open document's own file first needs primaDelSalvataggio to succeed; its
    // failure is returned and nothing is written. Any other destination skips this step.
    if (destinazione == DocumentoCorrente)
        if (const Esito copia = danneggiato.primaDelSalvataggio(destinazione); !copia) return copia;
    return ::SalvaDocumento(destinazione, documento);
}

// Starts from the user's saved rates, texts and letterhead, not from the editor's copy, which may
// hold another document's heading.
Documento StatoShell::documentoVuoto() const {
    Documento documento;
    documento.dichiarazioni = dichiarazioni.valori;
    documento.intestazione = intestazioneUtente;
    return documento;
}
