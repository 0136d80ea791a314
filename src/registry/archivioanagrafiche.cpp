/*
 * Manages one archive, customers or suppliers, as rows in memory with a selected cell, an edit
 * panel and undo for the selected row. carica() reads and sorts the rows, the selection methods
 * fill the panel from the current row, the change methods write back to the row and set the flags,
 * and salva() writes everything out. Customers also have a side file of electronic-invoice values
 * that must be read, saved and copied together with the archive. After each operation the list
 * holds at least one row, so riga_ can index it. A lock, asked for by apre() or
 * apreSenzaChiedere(), guards the file against other users.
 */
#include "registry/archivioanagrafiche.h"

#include "platform/filesistema.h"
#include "platform/interazione.h"
#include "registry/comuni.h"
#include "shell/documento.h"
#include "util/testi.h"

#include <QDir>

#include <algorithm>
#include <numeric>

namespace {
// The stem lacks its last letter so that callers can end it as they need: "CLIENT" gives "CLIENTI"
// in titles and "CLIENTE" in the delivery text.
QString parola(TipoArchivio tipo) {
    return tipo == TipoArchivio::Clienti ? QStringLiteral("CLIENT") : QStringLiteral("FORNITOR");
}

// A cell never holds TAB, line ends or the other control characters, which
// would break the file's lines and fields.
QString testoCella(const QString& testo) {
    QString t = testo;
    // Each control character becomes one blank, so "a", TAB, "b" turns into "a b" and the words
    // stay apart.
    for (QChar& c : t)
        if (c.unicode() < 32) c = QLatin1Char(' ');
    return t.trimmed();
}

// Compares the texts after removing "." and ".." steps and doubled slashes, ignoring case. The
// disk is not consulted, so two routes to one folder through a link count as different.
bool stessoPercorso(const QString& a, const QString& b) {
    return QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
}
} // namespace

QString nomeFileArchivio(TipoArchivio tipo) {
    return tipo == TipoArchivio::Clienti ? QStringLiteral("DatiClienti.txt")
                                         : QStringLiteral("DatiFornitori.txt");
}

QString titoloArchivio(TipoArchivio tipo) {
    return QStringLiteral("GESTIONE ARCHIVIO ") + parola(tipo) + QLatin1Char('I');
}

QString testoCopiaArchivio(TipoArchivio tipo) {
    return QStringLiteral("Copia Archivio ") + parola(tipo) + QLatin1Char('I');
}

QString testoConsegna(TipoArchivio tipo, bool documentoInCorso) {
    return QStringLiteral("Carica ") + parola(tipo) +
           QStringLiteral("E Selezionato nel DOCUMENTO in corso di elaborazione") +
           (documentoInCorso ? QStringLiteral(" e CHIUDE") : QString());
}

// Any title without "client", in whatever case, is taken as the suppliers' one.
TipoArchivio tipoDaTitolo(const QString& titolo) {
    return titolo.toLower().contains(QStringLiteral("client")) ? TipoArchivio::Clienti
                                                               : TipoArchivio::Fornitori;
}

// The order is that of the cells in a row, since the position here is the column number.
QStringList intestazioniArchivio() {
    return {QStringLiteral("Intestazione (cognome e nome o altro)"),
            QStringLiteral("Ragione Sociale"),
            QStringLiteral("Comune"),
            QStringLiteral("Prov"),
            QStringLiteral("C.A.P."),
            QStringLiteral("Indirizzo"),
            QStringLiteral("P.IVA / C.F."),
            QStringLiteral("Recapiti telefonici"),
            QStringLiteral("e-mail")};
}

// Meant for a delivery from the customers' archive: for suppliers consegna() fills only stringa,
// and the other two texts would be blanked here.
void caricaClienteNelDocumento(const ConsegnaAnagrafica& consegna, Documento& documento) {
    documento.stringaCliente = consegna.stringa;
    documento.testoCliente = consegna.intestazione;
    documento.testoIdentificativi = consegna.identificativi;
}

ArchivioAnagrafiche::ArchivioAnagrafiche(TipoArchivio tipo, QString archivio, QString programma,
                                         QString fileComuni)
    : tipoArchivio(tipo), cartellaArchivio(std::move(archivio)),
      cartellaProgramma(std::move(programma)), codFile(std::move(fileComuni)) {
    // Gives riga_ a row to point at even before carica() is called.
    righeGriglia << rigaVuota();
}

QString ArchivioAnagrafiche::percorso() const {
    return trovaPercorso(cartellaArchivio + QLatin1Char('/') + nomeFileArchivio(tipoArchivio));
}

QString ArchivioAnagrafiche::percorsoPrincipale() const {
    return trovaPercorso(cartellaProgramma + QLatin1Char('/') + nomeFileArchivio(tipoArchivio));
}

QString ArchivioAnagrafiche::nome() const {
    return tipoArchivio == TipoArchivio::Clienti ? QStringLiteral("cliente")
                                                 : QStringLiteral("fornitore");
}

QString ArchivioAnagrafiche::testoPrimoPulsante() const {
    return modifiche ? QStringLiteral("Salva e Chiude") : QStringLiteral("Chiude");
}

void ArchivioAnagrafiche::modifica() {
    modifiche = true;
}

// Sets both flags: modifiche concerns the whole archive and lasts until a save or a reload,
// annullaRigo concerns only the selected row and is cleared when another one is selected.
void ArchivioAnagrafiche::rigaModificata() {
    modifiche = true;
    annullaRigo = true;
}

bool ArchivioAnagrafiche::apre() {
    const QString file = percorso();
    // Only a file in use by someone else leads to the question; every other lock result counts as
    // opened. Refusing read-only mode returns false, and the archive must then not be used.
    if (blocco.prende(file) != StatoBlocco::Occupato) return true;
    const QString nome = nomeFileArchivio(tipoArchivio);
    if (MsgBox(QStringLiteral("L'archivio \"") + nome + QStringLiteral("\" è già in uso: lo ha aperto ") +
                   blocco.titolare().descrizione() +
                   QStringLiteral(".\r\n\r\nSi vuole aprirlo in sola lettura, senza poter salvare "
                                  "nulla ?"),
               Pulsanti::SiNo) != Risposta::Si)
        return false;
    blocco.apreInSolaLettura(QStringLiteral("l'archivio \"") + nome +
                             QStringLiteral("\" è aperto in sola lettura perché è in uso da un "
                                            "altro programma"));
    return true;
}

// The variant for callers that must not show a question: it never falls back to read-only, and
// motivo is written only when the result is false.
bool ArchivioAnagrafiche::apreSenzaChiedere(QString& motivo) {
    if (blocco.prende(percorso()) != StatoBlocco::Occupato) return true;
    motivo = QStringLiteral("L'archivio \"") + nomeFileArchivio(tipoArchivio) +
             QStringLiteral("\" è già in uso: lo ha aperto ") + blocco.titolare().descrizione() +
             QLatin1Char('.');
    return false;
}

void ArchivioAnagrafiche::aggiungeRiga(const RigaAnagrafica& nuova) {
    // The one empty row a missing file is shown with is not an entry.
    if (righeGriglia.size() == 1 && testoRiga(righeGriglia[0]).remove(QLatin1Char('\t')).isEmpty())
        righeGriglia.clear();
    // Padded and then cut, so the new row has exactly nine cells. It goes at the end, without
    // sorting and without moving the selection.
    RigaAnagrafica r = nuova;
    while (r.size() < COLONNE_ANAGRAFICA) r << QString();
    righeGriglia << r.mid(0, COLONNE_ANAGRAFICA);
    modifiche = true;
}

void ArchivioAnagrafiche::carica() {
    righeGriglia.clear();
    const QString file = percorso();
    const FileLetto letto = leggeFile(file, TipoFile::Archivio);
    // A missing file is not an error: the archive starts empty and salva() can create it. Any
    // other failure is remembered here, and salva() refuses to write while it is set.
    erroreLettura = letto.letto() || letto.mancante() ? QString() : letto.messaggio(file);
    if (letto.letto()) {
        const LetturaArchivio lettura = leggeArchivio(letto.bytes);
        righeGriglia = lettura.righe;
        // The side values must be on the rows before the rewrite below, because salva() builds the
        // side file from the rows and would otherwise write it without them.
        if (tipoArchivio == TipoArchivio::Clienti) {
            const FileLetto recapiti = leggeFile(fileRecapiti(file), TipoFile::Recapiti);
            if (recapiti.letto()) assegnaRecapiti(righeGriglia, recapiti.bytes);
        }
        // Blank records were already skipped while reading, so saving the rows is enough to drop
        // them from the file.
        if (lettura.righeVuote && !soloLettura()) salva();
    } else if (!erroreLettura.isEmpty()) {
        MsgBox(erroreLettura);
    }
    if (righeGriglia.isEmpty()) righeGriglia << rigaVuota();
    // Every row is new: the next selection takes its starting text.
    ultimaRiga = -1;
    ordinaPerNome();
    // The list may have become shorter than the old selection, so the row is brought back within
    // range.
    riga_ = qBound(0, riga_, righe() - 1);
    modifiche = false;
    annullaRigo = false;
}

bool ArchivioAnagrafiche::salva() {
    const QString file = percorso();
    // A file that could not be read is never replaced: its entries would be lost.
    if (!erroreLettura.isEmpty()) {
        MsgBox(erroreLettura + NON_SOVRASCRITTO);
        return false;
    }
    ToglieSoloLettura(file);
    // The archive goes first, then the side file. If the second write fails the result is false
    // and modifiche stays as it was, so a later save repeats both.
    const Esito esito = scriveFileDati(file, bytesArchivio(righeGriglia), TipoFile::Archivio);
    if (!esito) {
        MsgBox(QStringLiteral("L'archivio non è stato salvato.\n") + esito.errore);
        return false;
    }
    if (tipoArchivio == TipoArchivio::Clienti) {
        const QString laterale = fileRecapiti(file);
        const QByteArray recapiti = bytesRecapiti(righeGriglia);
        // Empty values still overwrite an existing side file, so that old ones do not survive;
        // when there is no such file, none is created just to be empty.
        if (!recapiti.isEmpty() || esisteFile(laterale)) {
            ToglieSoloLettura(laterale);
            if (const Esito scritto = scriveFileDati(laterale, recapiti, TipoFile::Recapiti);
                !scritto) {
                MsgBox(QStringLiteral("I dati dei clienti per la fattura elettronica non sono "
                                      "stati salvati.\n") +
                       scritto.errore);
                return false;
            }
        }
    }
    // The flags are cleared only here, after both writes have succeeded, so closing after a
    // failure tries to save again.
    modifiche = false;
    annullaRigo = false;
    return true;
}

void ArchivioAnagrafiche::ordina(int colonna, bool discendente) {
    // The rows are sorted through their indexes, so that the row whose
    // starting text was taken is found again at its new place.
    QList<int> indici(righe());
    std::iota(indici.begin(), indici.end(), 0);
    // A strict comparison in both directions keeps equal entries in their previous order. The
    // comparison ignores case and does not follow the language's alphabetical rules.
    std::stable_sort(indici.begin(), indici.end(), [&](int a, int b) {
        const int confronto =
            righeGriglia[a][colonna].compare(righeGriglia[b][colonna], Qt::CaseInsensitive);
        return discendente ? confronto > 0 : confronto < 0;
    });
    QList<RigaAnagrafica> ordinate;
    ordinate.reserve(righe());
    // Each index occurs once, so each row can be moved out instead of copied; the emptied list is
    // replaced right after.
    for (int indice : indici) ordinate << std::move(righeGriglia[indice]);
    righeGriglia = std::move(ordinate);
    // The position of an old index in indici is its new row. With B, A, C sorted upwards indici is
    // 1, 0, 2, so a selection on B moves from 0 to 1. An ultimaRiga of -1 is not found and stays
    // -1.
    ultimaRiga = int(indici.indexOf(ultimaRiga));
    // The selection stays on its entry.
    if (const int r = int(indici.indexOf(riga_)); r >= 0) riga_ = r;
}

void ArchivioAnagrafiche::ordinaPerNome() {
    ordina(0, false);
}

// Looks for the document's customer or supplier by name and company, both needing an exact match
// including case. The first match wins; with an empty string or no match the first row is
// selected.
void ArchivioAnagrafiche::selezionaDocumento(const QString& stringaDocumento) {
    riga_ = 0;
    colonna_ = 0;
    const QStringList cercati =
        nomeERagioneSociale(stringaDocumento, tipoArchivio == TipoArchivio::Clienti);
    if (!cercati.isEmpty()) {
        for (int r = 0; r < righe(); ++r) {
            if (righeGriglia[r][0] == cercati[0] && righeGriglia[r][1] == cercati[1]) {
                riga_ = r;
                break;
            }
        }
    }
    riempiePannello();
}

void ArchivioAnagrafiche::selezionaCella(int r, int c) {
    riga_ = qBound(0, r, righe() - 1);
    // Cells past column 5 are not selected directly: identifiers, phones and e-mails are composed
    // by the panel and written by their own methods.
    colonna_ = qBound(0, c, 5);
    riempiePannello();
}

void ArchivioAnagrafiche::riempiePannello() {
    // The starting text is taken only on arrival at a different row. Refilling the panel for the
    // same row keeps it, so undo goes back to the row as it was when selected. Code that puts
    // another entry at the same index must renew the text itself or set ultimaRiga to -1.
    if (riga_ != ultimaRiga) {
        rigaIniziale = testoRiga(righeGriglia[riga_]);
        // testoRiga() covers only the nine cells, so the electronic-invoice values have to be
        // remembered separately for undo.
        recapitoIniziale = recapitoDellaRiga(righeGriglia[riga_]);
        annullaRigo = false;
    }
    pannello.riempie(righeGriglia[riga_]);
    ultimaRiga = riga_;
    esteso = righeGriglia[riga_][colonna_];
}

void ArchivioAnagrafiche::modificaCella(const QString& testo) {
    const QString t = testoCella(testo);
    // The cleaned text is stored, and esteso is given the same one so that the two do not differ.
    righeGriglia[riga_][colonna_] = t;
    esteso = t;
    rigaModificata();
}

void ArchivioAnagrafiche::rimuoveRiga(int indice) {
    righeGriglia.removeAt(indice);
}

void ArchivioAnagrafiche::annullaModificheRigo() {
    QString domanda = QStringLiteral("Sicuro di voler annullare le modifiche apportate al ") +
                      nome() + QStringLiteral(" selezionato ?");
    // Two forms of an empty origin: aggiunge() leaves the text empty, while an empty row taken by
    // riempiePannello() gives eight TABs, the separators of nine empty cells.
    if (rigaIniziale.isEmpty() || rigaIniziale == QString(8, QLatin1Char('\t')))
        domanda += QStringLiteral("\n\nAttenzione, i dati d'origine sono NULLI !!!!");
    if (MsgBox(domanda, Pulsanti::SiNo) != Risposta::Si) return;
    rimuoveRiga(riga_);
    RigaAnagrafica originale = rigaDaTesto(rigaIniziale);
    if (!recapitoIniziale.predefinito()) impostaRecapito(originale, recapitoIniziale);
    // Put back at the same index, which is valid even when the removed row was the last. modifiche
    // is not cleared, since other rows may hold unsaved changes.
    righeGriglia.insert(riga_, originale);
    annullaRigo = false;
    riempiePannello();
}

void ArchivioAnagrafiche::eliminaRigo() {
    if (MsgBox(QStringLiteral("Sicuro di voler rimuovere il ") + nome() +
                   QStringLiteral(" selezionato ?"),
               Pulsanti::SiNo) != Risposta::Si)
        return;
    rimuoveRiga(riga_);
    // Deleting the last entry leaves an empty row in its place, as everything below reads
    // righeGriglia[riga_].
    if (righeGriglia.isEmpty()) righeGriglia << rigaVuota();
    modifica();
    annullaRigo = false;
    riga_ = qMin(riga_, righe() - 1);
    // Renewed by hand because the index may not change: deleting row 2 of 5 brings the next entry
    // to row 2, and riempiePannello() would see the same row number and keep the deleted entry's
    // text, which undo would then bring back.
    rigaIniziale = testoRiga(righeGriglia[riga_]);
    recapitoIniziale = recapitoDellaRiga(righeGriglia[riga_]);
    ultimaRiga = riga_;
    riempiePannello();
}

void ArchivioAnagrafiche::aggiunge() {
    // The new row takes the selected place and pushes the current entry down by one.
    righeGriglia.insert(riga_, rigaVuota());
    rigaIniziale.clear();
    recapitoIniziale = {};
    modifica();
    annullaRigo = false;
    // Marks the new row as already visited, so riempiePannello() keeps the empty starting text set
    // above.
    ultimaRiga = riga_;
    riempiePannello();
}

void ArchivioAnagrafiche::premeIntestazione(int colonna) {
    if (colonna < 0 || colonna > 2) return;
    // Value 1 sorts downwards and 2 upwards. The state is shared by the three sortable columns, so
    // clicking another heading also reverses the direction.
    ordine = ordine == 1 ? 2 : 1;
    ordina(colonna, ordine == 1);
    // The first row is selected after the sort, overriding the selection that ordina() had kept on
    // its entry.
    selezionaCella(0, colonna_);
}

void ArchivioAnagrafiche::cercaComune() {
    const QString comune = righeGriglia[riga_][2];
    if (comune.isEmpty()) return;
    const auto trovato = trovaComuneIgnorandoMaiuscole(codFile, comune);
    if (!trovato) {
        MsgBox(messaggioNonTrovato(codFile, QStringLiteral("Il Comune digitato non esiste.")));
        return;
    }
    // The comparison has to come before the assignments, and it keeps a lookup that merely
    // confirms province and postal code from marking the archive as changed.
    RigaAnagrafica& r = righeGriglia[riga_];
    // The filled cells are changes of the row like any other: they are saved.
    if (r[3] != trovato->provincia || r[4] != trovato->cap) rigaModificata();
    r[3] = trovato->provincia;
    r[4] = trovato->cap;
    // The selected cell may be one of the two just filled, so its text is read again.
    esteso = r[colonna_];
}

// Works on the files, not on the rows in memory: unsaved changes are not copied, and the reload at
// the end discards them, so they must be saved beforehand if they are wanted. Each check that
// fails returns before the destination is written.
void ArchivioAnagrafiche::copiaArchivio(DirezioneCopia direzione) {
    const QString principale = percorsoPrincipale();
    const QString corrente = percorso();
    if (stessoPercorso(principale, corrente)) {
        MsgBox(QStringLiteral(
            "Operazione valida solo se l'Archivio Corrente è diverso dall'Archivio Principale."));
        return;
    }
    if (direzione == DirezioneCopia::Nessuna) {
        MsgBox(QStringLiteral("Selezionare una delle due opzioni a lato"));
        return;
    }
    const bool versoCorrente = direzione == DirezioneCopia::PrincipaleInCorrente;
    const QString origine = versoCorrente ? principale : corrente;
    const QString destinazione = versoCorrente ? corrente : principale;
    // The main archive's file is locked while it is written.
    Blocco bloccoPrincipale;
    // Needed only when writing to the main archive; in the other direction the destination is this
    // archive's own file, whose lock is requested at opening.
    if (!versoCorrente && bloccoPrincipale.prende(destinazione) == StatoBlocco::Occupato) {
        MsgBox(QStringLiteral("Copia non eseguita: il file \"") + destinazione +
               QStringLiteral("\" è in uso: lo ha aperto ") +
               bloccoPrincipale.titolare().descrizione() + QLatin1Char('.'));
        return;
    }
    if (esisteFile(destinazione) &&
        MsgBox(QStringLiteral("Il file \"") + destinazione + QStringLiteral("\" già esiste\n\n") +
                   QStringLiteral("Sicuro di volerlo sovrascrivere con il file \"") + origine +
                   QStringLiteral("\"."),
               Pulsanti::SiNo) != Risposta::Si)
        return;
    ToglieSoloLettura(origine);
    // The source is read completely before the destination is touched, so an unreadable source
    // leaves the destination as it was.
    const FileLetto contenuto = leggeFile(origine, TipoFile::Archivio);
    if (!contenuto.letto()) {
        MsgBox(QStringLiteral("Copia non eseguita: il file \"") + origine +
               (contenuto.mancante() ? QStringLiteral("\" non esiste o non si può leggere.")
                                     : QStringLiteral("\" non si può leggere: ") +
                                           contenuto.motivo + QLatin1Char('.')));
        return;
    }
    ToglieSoloLettura(destinazione);
    // The bytes are copied as they are, without passing through rows, so even blank records and
    // older-layout lines arrive unchanged.
    if (const Esito esito = scriveFileAtomico(destinazione, contenuto.bytes); !esito) {
        MsgBox(QStringLiteral("Copia non eseguita.\n") + esito.errore);
        return;
    }
    if (tipoArchivio == TipoArchivio::Clienti) {
        // The customers' electronic-invoice values follow the archive they
        // belong to: the destination's own would land on other rows.
        const QString lateraleOrigine = fileRecapiti(origine);
        const QString lateraleDestinazione = fileRecapiti(destinazione);
        // Three cases: a side file that can be read is copied; one that exists but cannot be read
        // is reported; one that is missing means the source has no such values, so the
        // destination's file is deleted.
        const FileLetto recapiti = leggeFile(lateraleOrigine, TipoFile::Recapiti);
        Esito esitoRecapiti;
        if (recapiti.letto()) {
            ToglieSoloLettura(lateraleDestinazione);
            esitoRecapiti = scriveFileAtomico(lateraleDestinazione, recapiti.bytes);
        } else if (!recapiti.mancante()) {
            // The destination's own stay as they are.
            esitoRecapiti = Esito::fallito(recapiti.messaggio(lateraleOrigine));
        } else if (esisteFile(lateraleDestinazione)) {
            ToglieSoloLettura(lateraleDestinazione);
            esitoRecapiti = eliminaFile(lateraleDestinazione);
        }
        // Only a message, with no return: the archive itself has been copied by now, and the rows
        // must still be reloaded.
        if (!esitoRecapiti)
            MsgBox(QStringLiteral("I dati dei clienti per la fattura elettronica non sono stati "
                                  "copiati.\n") +
                   esitoRecapiti.errore);
    }
    carica();
    riempiePannello();
}

// Builds the strings for the document from the selected row and gives nothing when the user stops
// or a requested save fails. The identifiers come from the panel, so it must be filled for the
// current row.
std::optional<ConsegnaAnagrafica> ArchivioAnagrafiche::consegna(bool documentoInCorso,
                                                                const QString& stringaDocumento) {
    if (!documentoInCorso) {
        MsgBox(QStringLiteral(
            "Operazione consentita solo se è in corso l'elaborazione di un Documento"));
        return std::nullopt;
    }
    const RigaAnagrafica& r = righeGriglia[riga_];
    ConsegnaAnagrafica esito;
    if (tipoArchivio == TipoArchivio::Clienti) {
        esito.identificativi = testoIdentificativi(pannello.partitaIva, pannello.codiceFiscale);
        esito.stringa = stringaCliente(r, esito.identificativi);
        esito.intestazione = intestazioneCliente(r);
        // Asked only when the document already holds a different customer; loading the same one
        // again, or filling an empty document, goes ahead without this question.
        if (!stringaDocumento.isEmpty() && stringaDocumento != esito.stringa &&
            MsgBox(QStringLiteral("Sicuro di voler sostituire le generalità del Cliente nel "
                                  "documento in elaborazione con quelle selezionate ?"),
                   Pulsanti::SiNo) != Risposta::Si)
            return std::nullopt;
    } else {
        esito.stringa = stringaFornitore(r, pannello.partitaIva, pannello.codiceFiscale);
    }
    if (modifiche) {
        const Risposta risposta =
            MsgBox(QStringLiteral("L'Archivio è stato modificato. Salvare le modifiche prima di "
                                  "caricare i dati e uscire??"),
                   Pulsanti::SiNoAnnulla);
        // Answering no delivers the data and leaves the changes unsaved; only cancelling or a
        // failed save stops the delivery.
        if (risposta == Risposta::Annulla) return std::nullopt;
        if (risposta == Risposta::Si && !salva()) return std::nullopt;
    }
    return esito;
}

// True means the window may close: nothing was changed, or the save succeeded.
bool ArchivioAnagrafiche::chiude() {
    return !modifiche || salva();
}

void ArchivioAnagrafiche::salvaSeModificato() {
    // The result is not needed here, as salva() reports its own failures and leaves modifiche set.
    if (modifiche) salva();
}

void ArchivioAnagrafiche::annullaTutto() {
    if (MsgBox(QStringLiteral("Sicuro di volere annullare TUTTE le modifiche apportate "
                              "dall'ultimo salvataggio (se eseguito) ?"),
               Pulsanti::SiNo) != Risposta::Si)
        return;
    // Remembered before carica(), which can move the selection while sorting. What comes back is
    // the row number, not the entry: after the reload the list is in name order, and the same row
    // may hold another name.
    const int r = riga_;
    const int c = colonna_;
    carica();
    riga_ = qBound(0, r, righe() - 1);
    colonna_ = c;
    // Forces riempiePannello() to take a new starting text from the reloaded row.
    ultimaRiga = -1;
    riempiePannello();
}

void ArchivioAnagrafiche::cambiaPartitaIva(const QString& testo) {
    pannello.partitaIva = testo;
    // The column is rebuilt from both identifiers in the panel, so changing one keeps the other.
    righeGriglia[riga_][COLONNA_IDENTIFICATIVI] = pannello.colonnaIdentificativi();
    esteso = testo;
    rigaModificata();
}

void ArchivioAnagrafiche::cambiaCodiceFiscale(const QString& testo) {
    pannello.codiceFiscale = testo;
    righeGriglia[riga_][COLONNA_IDENTIFICATIVI] = pannello.colonnaIdentificativi();
    esteso = testo;
    rigaModificata();
}

void ArchivioAnagrafiche::codiceFiscaleCalcolato(const QString& codice) {
    // An empty result leaves the fiscal code already present in place.
    if (!codice.isEmpty()) cambiaCodiceFiscale(codice);
}

RecapitoFatturaElettronica ArchivioAnagrafiche::recapito() const {
    return recapitoDellaRiga(righeGriglia[riga_]);
}

void ArchivioAnagrafiche::cambiaRecapito(const RecapitoFatturaElettronica& nuovo) {
    // Confirming the same values is not a change and must not lead to a request to save.
    if (recapitoDellaRiga(righeGriglia[riga_]) == nuovo) return;
    impostaRecapito(righeGriglia[riga_], nuovo);
    rigaModificata();
}

void ArchivioAnagrafiche::cambiaTelefono(int tipo, const QString& testo) {
    if (tipo < 0 || tipo >= TIPI_TELEFONO) return;
    // Only the panel is updated while typing. The row's cell keeps the old numbers until
    // validaTelefoni(), which must run before the row is saved or another one is selected.
    pannello.telefoni[tipo] = testo;
    esteso = testo;
    rigaModificata();
}

void ArchivioAnagrafiche::validaTelefoni() {
    // No flag is set here, since cambiaTelefono() has already marked the row as changed.
    righeGriglia[riga_][COLONNA_TELEFONI] = pannello.validaTelefoni();
}

// The address being typed is only a draft in the panel: the row and the flags stay as they are
// until aggiungeEmail() accepts it.
void ArchivioAnagrafiche::cambiaEmail(const QString& locale, const QString& dominio) {
    pannello.localeEmail = locale;
    pannello.dominioEmail = dominio;
    esteso = pannello.indirizzoComposto();
}

void ArchivioAnagrafiche::entraInEmail() {
    pannello.entraInEmail();
    esteso = pannello.indirizzoComposto();
}

void ArchivioAnagrafiche::cliccaEmail(int indice) {
    pannello.cliccaEmail(indice);
    // An index outside the list leaves the shown text as it was.
    if (indice >= 0 && indice < pannello.email.size()) esteso = pannello.email[indice];
}

// Called after the panel's list has changed: the whole column is written again from that list, so
// the order of the addresses is saved too.
void ArchivioAnagrafiche::aggiornaEmail() {
    righeGriglia[riga_][COLONNA_EMAIL] = pannello.colonnaEmail();
    rigaModificata();
}

void ArchivioAnagrafiche::spostaEmailSu() {
    // Like the next three methods, writes the row only when the panel reports success, so an
    // action without effect does not mark the archive as changed.
    if (pannello.spostaEmailSu()) aggiornaEmail();
}

void ArchivioAnagrafiche::spostaEmailGiu() {
    if (pannello.spostaEmailGiu()) aggiornaEmail();
}

void ArchivioAnagrafiche::aggiungeEmail() {
    if (pannello.aggiungeEmail()) aggiornaEmail();
}

void ArchivioAnagrafiche::rimuoveEmail() {
    if (pannello.rimuoveEmail()) aggiornaEmail();
}

void ArchivioAnagrafiche::aiutoCopia() const {
    MsgBox(QStringLiteral(
        "E' considerato Archivio Principale quello creato all'interno della cartella che "
        "contiene il Programma.\n"
        "Poichè si può operare anche in altre Cartelle (vedi procedura Gestione \"Archivio "
        "Utenti\"),  questa operazione consente, quando si opera in una di queste Cartelle, di "
        "tenere aggiornato l'Archivio Cliente dell'Archivio Secondario copiandolo dal "
        "Principale e viceversa."));
}

void ArchivioAnagrafiche::aiutoGenerale() const {
    // Paragraphs one a line; a blank line after some of them.
    const QStringList paragrafi = {
        QStringLiteral("Questa procedura è esplicitamente dedicata all'input delle generalità "
                       "del cliente.\n"),
        QStringLiteral("Anche se questi dati sono comunque menorizzati nel file che viene "
                       "elaborato, essi possono essere conservati in un comodo archivio e resi "
                       "visibili in questo contesto.\n"),
        QStringLiteral("Detto archivio, comune a tutti gli utenti, non è però direttamente "
                       "collegato ai documenti ma viene gestito autonomamente.\n"),
        QStringLiteral("Ciò vuol dire che vi si possono archiviare dati relativi non solo ai "
                       "clienti associati ai documenti emessi, ma anche ad altri nominativi.\n"),
        QStringLiteral("Insomma può tornare utile anche come rubrica.\n"),
        QStringLiteral("Per L 'aggioramento basta scrivere i dati nelle apposite caselle.\n"),
        QStringLiteral("Per utilizzare, invece, i dati in archivio (se pure ve ne fosse bisogno, "
                       "visto che il programma consente di creare un Nuovo Documento copiando "
                       "dati e contenuto da altri) basta selezionare il nominativo desiderato "
                       "nella lista sopra.\n\n"),
        QStringLiteral("Gli utenti che hanno già elaborato documenti con la prima versione del "
                       "programma, se vogliono aggiornare questo archivio potranno caricare "
                       "singolarmente i documenti, attivare questa procedura e riscrivere i dati "
                       "secondo lo schema qui presente.\n\n"),
        QStringLiteral("Fare Clik sull'apposito pulsante per caricare i dati nel documento in "
                       "elaborazione.\n\n"),
        QStringLiteral("Suggerimento:\n"),
        QStringLiteral("Per rendere più agevoli eventuali ricerche, si consiglia di digitare i "
                       "dati più rappresentativi in tal senso nella prima casella (esempio: "
                       "Cognome e Nome, oppure intestazione della società ecc...) e destinare la "
                       "seconda alla \"Ragione Sociale\" del cliente.\n"),
        QStringLiteral("Quanto alla provincia a al Codice di avviamento postale, questi saranno "
                       "ricercati automaticamente nello stesso archivio che elabora il codice "
                       "fiscale. Ma l'input (nel caso ad esempio di località non italiane), può "
                       "anche essere reso libero utilizzando l'apposita opzione.\n\n"),
        QStringLiteral("Fare Click sulle intestazioni di colonna per avere la lista dei clienti "
                       "in ordine crescente o decrescente.\n\n"),
        QStringLiteral("Ad ogni avvio di questa procedura la lista dei clienti viene sempre "
                       "disposta in ordine crescente."),
    };
    // The paragraphs carry their own line ends, one for a new line and two for a blank line after,
    // so they are joined with nothing between them.
    ImpostaHelp(paragrafi.join(QString()));
}
