/*
 * Creates, renumbers, renames and deletes documents, keeping the rows of the three grids in step
 * with the files on disk. A new document starts as a provisional row; once its name has passed the
 * checks, the later documents are moved and only then is its file written. Moves of files are
 * collected first, checked as a whole and then carried out, and the rows are updated for the moves
 * that succeeded. The two panel flags decide which commands may run, and most failures end in one
 * common exit that closes the name panel and composes the list again.
 */
#include "archive/ciclodocumenti.h"

#include "archive/letturalista.h"
#include "platform/interazione.h"
#include "platform/sistema.h"
#include "shell/statoshell.h"
#include "util/cp1252.h"
#include "util/filedati.h"
#include "util/giorni.h"

#include <algorithm>

namespace {
const QString CON_IL_NUMERO = QStringLiteral("con il n° ");
const QString NOME_MANCANTE = QStringLiteral("Occorre assegnare un Nome Valido al Nuovo Documento");
const QString NESSUN_DOCUMENTO = QStringLiteral("Nessun Documento Selezionato");
// The underscore ends the customer's name inside a file name, and nomeUsatoNellAnno searches for
// it: were it allowed, a search for "Rossi" would also find "Rossi_Bianchi". The message in
// nomeNonAmmesso spells out these same characters, so the two must change together.
const QString CARATTERI_RIFIUTATI = QStringLiteral(" _\\/:*?\"<>|.");

QString nomeNonAmmesso(const QString& nome) {
    return QStringLiteral("Il nome \"") + nome +
           QStringLiteral("\" non può essere usato: il nome di un documento non può contenere "
                          "spazi né i caratteri . _ \\ / : * ? \" < > |");
}

// Without a slash lastIndexOf gives -1, so the whole text is returned.
QString nomeDi(const QString& percorso) {
    return percorso.mid(percorso.lastIndexOf(QLatin1Char('/')) + 1);
}

// The name that keeps the print of a deleted document: its name followed by
// "_eliminato" (and a number when that is taken too).
QString nomeStampaEliminata(const QString& stampa) {
    // Drops the last four characters, so stampa must end in an extension of that length: "x.Rtf"
    // gives "x_eliminato.Rtf" and, if that is taken, "x_eliminato_2.Rtf".
    const QString base = stampa.left(stampa.size() - 4) + QStringLiteral("_eliminato");
    QString nome = base + QStringLiteral(".Rtf");
    for (int n = 2; percorsoOccupato(nome); ++n)
        nome = base + QLatin1Char('_') + QString::number(n) + QStringLiteral(".Rtf");
    return nome;
}

// The three answers explained here are the ones elimina acts on; a change to either must be
// carried to the other.
QString domandaStampaEliminata(const QString& stampa, const QString& conservata) {
    return QStringLiteral("Il documento successivo, rinumerato, prende il nome del documento "
                          "eliminato, e la sua stampa definitiva il nome della stampa\r\n") +
           stampa +
           QStringLiteral("\r\n\r\nSi vuole conservare la stampa del documento eliminato con il "
                          "nome\r\n") +
           nomeDi(conservata) +
           QStringLiteral(" ?\r\n\r\nSì: la stampa viene conservata con questo nome.\r\n"
                          "No: la stampa viene eliminata.\r\n"
                          "Annulla: il documento non viene eliminato.");
}

// "dd/mm/yy" of today.
QString oggiBreve() {
    const QDate oggi = sistema().oggi();
    return testoDataLista(oggi.day(), oggi.month(), oggi.year());
}
} // namespace

// The labels must stay in the order of the grid constants. An index out of range is brought back
// to the first or the last label instead of reading outside the array.
QString etichettaDellaGriglia(int griglia) {
    static const char* const etichette[] = {"Fattura N°", "Nota di Credito N°",
                                            "Fattura Proforma N°"};
    return QString::fromUtf8(etichette[std::clamp(griglia, GRIGLIA_FATTURE, GRIGLIA_PROFORMA)]);
}

CicloDocumenti::CicloDocumenti(ListaDocumenti& listaDocumenti, StatoShell& statoShell)
    : lista(listaDocumenti), stato(statoShell) {
    // The handler captures this object, so the list must not report a selection after the object
    // is gone.
    lista.selezioneCambiata = [this] { AggiornaProposte(this->lista.corrente().riga); };
}

int CicloDocumenti::numeroRiga(int riga) const {
    return numeroRiga(lista.GrigliaCorrente, riga);
}

// The number is read from the cell's text each time: the cell is the only place that holds it. The
// grid index is not checked here, so it must be valid.
int CicloDocumenti::numeroRiga(int griglia, int riga) const {
    return numeroDellaCella(lista.griglie[size_t(griglia)].cella(riga, ColNumero));
}

// --- number proposals ------------------------------------------------------------

void CicloDocumenti::AggiornaProposte(int riga, bool spostaSelezione) {
    // Prepares the proposals for the three buttons, with the same rules that avviaNuovo applies
    // when one is pressed. With documents 3 to 7 and number 5 selected, the large button offers 8,
    // the left one 5 and the right one 2.
    GrigliaLista& g = lista.corrente();
    if (g.haDocumenti()) {
        const int r = std::clamp(riga, PRIMA_RIGA_DOCUMENTO, g.ultimaRiga());
        const int primo = numeroRiga(PRIMA_RIGA_DOCUMENTO);
        didascaliaGrande = CON_IL_NUMERO + QString::number(numeroRiga(g.ultimaRiga()) + 1);
        // A date other than today's is told on the button itself: the user
        // would otherwise expect today's.
        if (const DataDopoLUltimo d = dataDopoLUltimo(); d.dellUltimo && d.annoPiuRecente)
            didascaliaGrande += QStringLiteral(" del ") + d.data;
        didascaliaSinistra = CON_IL_NUMERO + QString::number(numeroRiga(r));
        // With a first document numbered 1 there is no number left before it, and avviaNuovo
        // refuses the right button on the same test.
        destraVisibile = primo > 1;
        didascaliaDestra = destraVisibile ? CON_IL_NUMERO + QString::number(primo - 1) : QString();
        // The row is clamped for the caption in either case; the grid's own selection moves only
        // when the caller asks for it.
        if (spostaSelezione) g.riga = r;
    } else {
        didascaliaGrande = CON_IL_NUMERO + QStringLiteral("1");
        // On an empty grid the left button has no row to take a number from, so avviaNuovo asks
        // the user for one.
        didascaliaSinistra = QStringLiteral("con numero > 1");
        destraVisibile = false;
        didascaliaDestra.clear();
    }
    etichettaDocumento = etichettaDellaGriglia(lista.GrigliaCorrente);
    if (proposteCambiate) proposteCambiate();
}

// --- a new document ------------------------------------------------------------------

bool CicloDocumenti::carattereNomeAmmesso(QChar c) {
    return c.unicode() >= 32 && c.unicode() != 127 && !CARATTERI_RIFIUTATI.contains(c);
}

bool CicloDocumenti::nomeDocumentoAmmesso(const QString& nome) {
    // The empty name needs its own test, because all_of accepts an empty range.
    if (nome.isEmpty() || !rappresentabileCp1252(nome)) return false;
    return std::all_of(nome.begin(), nome.end(), carattereNomeAmmesso);
}

QString CicloDocumenti::suggerimentoNome() const {
    return opzioneNome == OpzioneNome::ClienteNuovo
               ? QStringLiteral("Digitare il Nome da asseganre al Documento")
               : QStringLiteral("Selezionare dalla lista a destra il Cliente. La scelta è estesa "
                                "a tutti gli anni in archivio.");
}

// Picks the date of a document added at the end: today in the current year, otherwise the last
// document's. In another year without documents data stays empty, and avviaNuovo falls back to 1
// January.
CicloDocumenti::DataDopoLUltimo CicloDocumenti::dataDopoLUltimo() const {
    const GrigliaLista& g = lista.corrente();
    DataDopoLUltimo esito;
    // Today's date in the newest year (the current one: the year list always
    // holds it).
    esito.annoPiuRecente = !stato.anni.isEmpty() &&
                           stato.annoSelezionato == int(stato.anni.size()) - 1 &&
                           sistema().oggi().year() == lista.anno;
    const bool documenti = g.haDocumenti();
    if (esito.annoPiuRecente) {
        const QDate oggi = sistema().oggi();
        esito.data = oggiBreve();
        // Numbers follow the date order: a last document dated after today
        // gives its date, or the new one would sort before it and the next
        // number proposed would repeat its own.
        const QString chiaveOggi = chiaveLista(oggi.year(), oggi.month(), oggi.day(), 0).left(10);
        // The first ten characters of the key are its date. They are compared as text, which works
        // because the year comes first, then month and day. A last document dated today is not
        // greater, so today's date stands.
        if (documenti && g.cella(g.ultimaRiga(), ColChiave).left(10) > chiaveOggi) {
            esito.data = g.cella(g.ultimaRiga(), ColData);
            esito.dellUltimo = true;
        }
    } else if (documenti) {
        esito.data = g.cella(g.ultimaRiga(), ColData);
        esito.dellUltimo = true;
    }
    return esito;
}

// Inserts the provisional row and opens the name panel. No file is touched here: the later
// documents are renumbered only in creaNuovo. When it returns false the grid is unchanged, because
// every refusal comes before the insertion.
bool CicloDocumenti::avviaNuovo(BottoneNuovo bottone) {
    if (pannelloNomeAperto || pannelloPerNomeAperto || lista.periodoParziale()) return false;
    GrigliaLista& g = lista.corrente();
    const bool documenti = g.haDocumenti();
    int numero = 0;
    int posizione = PRIMA_RIGA_DOCUMENTO;
    QString data;
    switch (bottone) {
    case BottoneNuovo::Grande:
        numero = documenti ? numeroRiga(g.ultimaRiga()) + 1 : 1;
        posizione = g.ultimaRiga() + 1;
        data = dataDopoLUltimo().data;
        break;
    case BottoneNuovo::Sinistro:
        if (documenti) {
            // The new row takes the selected document's place, number and date. The number is then
            // repeated, and that repetition is what makes pianoRinumerazione move the others: with
            // 4, 5, 6 and 5 selected, the new one is 5 and the old 5 and 6 become 6 and 7.
            posizione = std::clamp(g.riga, PRIMA_RIGA_DOCUMENTO, g.ultimaRiga());
            numero = numeroRiga(posizione);
            data = g.cella(posizione, ColData);
        } else {
            QString prompt =
                QStringLiteral("DIGITARE IL NUMERO DA ASSEGNARE AL NUOVO DOCUMENTO\r\n");
            QString titolo = QStringLiteral("Edita Numero");
            QString formato = QStringLiteral("00000");
            if (!AvviaInput(0, QString(), prompt, titolo, formato)) return false;
            // AvviaInput receives the format in formato and leaves the typed text in the same
            // variable. A result of zero is refused, since numbers start from 1.
            numero = interoLimitato(numeroIniziale(formato), 0, 99999);
            if (numero <= 0) return false;
        }
        break;
    case BottoneNuovo::Destro:
        if (!documenti || numeroRiga(PRIMA_RIGA_DOCUMENTO) <= 1) return false;
        // The number just below the first is free, so nothing needs renumbering: before a first
        // document 3 the new one is 2, and pianoRinumerazione finds no repetition.
        numero = numeroRiga(PRIMA_RIGA_DOCUMENTO) - 1;
        data = g.cella(PRIMA_RIGA_DOCUMENTO, ColData);
        break;
    }
    // Reached without a usable date, for instance after the number prompt on an empty grid: the
    // list's year 2024 gives 01/01/24.
    if (data.isEmpty() || numeroIniziale(data) == 0)
        data = QStringLiteral("01/01/") + testoDataLista(1, 1, lista.anno).right(2);

    numeroNuovo = QString::number(numero);
    dataNuova = data;
    RigaLista riga;
    riga.celle[ColNumero] = numeroNuovo;
    riga.celle[ColData] = data;
    // Day and month are cut from "dd/mm/yy" by position, so "05/03/24" gives day 5 and month 3.
    // The full year comes from the list, as the text has only two digits of it.
    riga.celle[ColChiave] =
        chiaveLista(lista.anno, data.mid(3, 2).toInt(), data.left(2).toInt(), numero);
    riga.colore = ColoreRiga::Evidenziata;
    // Stored before the selection moves, so that annullaNuovo can put it back. The grid is stored
    // too, and the later steps use it instead of whichever grid is current by then.
    rigaPrimaDelNuovo = g.riga;
    grigliaInCreazione = lista.GrigliaCorrente;
    g.righe.insert(posizione, riga);
    g.riga = posizione;
    lista.RigaNuova = posizione;
    pannelloNomeAperto = true;
    opzioneNome = OpzioneNome::ClienteNuovo;
    nomeNuovo.clear();
    return true;
}

// The option is recorded even when no choice window is connected; the window is requested only for
// a customer already in the archive.
void CicloDocumenti::sceltaOpzione(OpzioneNome opzione) {
    if (!pannelloNomeAperto) return;
    opzioneNome = opzione;
    if (opzione != OpzioneNome::ClienteInArchivio || !apreScelta) return;
    RichiestaScelta richiesta;
    richiesta.modo = RichiestaScelta::Modo::CopiaGeneralita;
    richiesta.indiceAnno = stato.annoSelezionato;
    richiesta.titolo = QStringLiteral("Copia Generalità");
    richiesta.nome = nomeNuovo;
    apreScelta(richiesta);
}

// Resets the panel's state but leaves the provisional row in the grid: the caller must remove it,
// keep it as a real document or compose the list again. RigaNuova becomes 0, so whoever still
// needs the index must copy it first.
void CicloDocumenti::chiudePannelloNome() {
    pannelloNomeAperto = false;
    opzioneNome = OpzioneNome::ClienteNuovo;
    nomeNuovo.clear();
    lista.RigaNuova = 0;
}

void CicloDocumenti::annullaNuovo() {
    if (!pannelloNomeAperto) return;
    GrigliaLista& g = grigliaDelNuovo();
    // The row goes before chiudePannelloNome clears its index. An index outside the document rows
    // removes nothing.
    if (lista.RigaNuova >= PRIMA_RIGA_DOCUMENTO && lista.RigaNuova <= g.ultimaRiga())
        g.righe.removeAt(lista.RigaNuova);
    chiudePannelloNome();
    g.riga = std::clamp(rigaPrimaDelNuovo, RIGA_TOTALI, g.ultimaRiga());
    AggiornaProposte(g.riga);
}

// Keeps the name and the customer cell of the provisional row equal, so the grid shows the name as
// it changes.
void CicloDocumenti::impostaNome(const QString& nome) {
    if (!pannelloNomeAperto) return;
    nomeNuovo = nome;
    GrigliaLista& g = grigliaDelNuovo();
    if (lista.RigaNuova >= PRIMA_RIGA_DOCUMENTO && lista.RigaNuova <= g.ultimaRiga())
        g.righe[lista.RigaNuova].celle[ColCliente] = nome;
}

// Unlike impostaNome, this leaves the provisional row's cell alone: creaNuovo writes it later, and
// NuovoDocumento can still restore the earlier name from it on a cancel.
void CicloDocumenti::clienteDallaRiga(const QString& cliente) {
    if (pannelloPerNomeAperto)
        clientePerNome = cliente;
    else if (pannelloNomeAperto)
        nomeNuovo = cliente;
}

// While the name panel is open a click only lends a customer's name and the selection stays put.
// With the by-customer panel the click does both: it takes the customer and moves the selection.
void CicloDocumenti::sceltaRiga(int griglia, int riga) {
    if (griglia < 0 || griglia > 2) return;
    const GrigliaLista& g = lista.griglie[size_t(griglia)];
    const bool documento = riga >= PRIMA_RIGA_DOCUMENTO && riga <= g.ultimaRiga();
    if (pannelloNomeAperto) {
        // The provisional row stays selected; another row lends its customer.
        if (documento && !(griglia == grigliaInCreazione && riga == lista.RigaNuova))
            impostaNome(g.cella(riga, ColCliente));
        return;
    }
    if (pannelloPerNomeAperto && documento) clientePerNome = g.cella(riga, ColCliente);
    lista.selezionaRiga(griglia, riga);
}

// Checks the name and then settles the number, date and key of the provisional row. The name panel
// must be open, as RigaNuova is used as an index without a test. A false result leaves the panel
// open for another try.
bool CicloDocumenti::controlliSalvataggio() {
    if (nomeNuovo.isEmpty()) {
        MsgBox(NOME_MANCANTE);
        return false;
    }
    // A name becomes part of a file name: it must stay inside the year folder.
    if (!nomeDocumentoAmmesso(nomeNuovo)) {
        MsgBox(nomeNonAmmesso(nomeNuovo));
        return false;
    }
    if (opzioneNome == OpzioneNome::ClienteNuovo) {
        // A copy, because CercaNomeInArchivio empties the name it is given when the user refuses;
        // nomeNuovo stays as typed.
        QString nome = nomeNuovo;
        int indiceAnno = -1;
        const EsitoRicerca esito = CercaNomeInArchivio(
            QStringLiteral("Il nome digitato \"") + nome +
                QStringLiteral("\" e stato già utilizzato per altri documenti in archivio.\r\n"
                               "Si vuole attivare la procedura \"Cliente in Archivio\". e "
                               "selezionare il File Esistente ??"),
            nome, &indiceAnno);
        if (esito == EsitoRicerca::Rifiutato) return false;
        // The user prefers the existing customer: the choice window opens on the year where the
        // name was found.
        if (esito == EsitoRicerca::Confermato) {
            opzioneNome = OpzioneNome::ClienteInArchivio;
            if (apreScelta) {
                RichiestaScelta richiesta;
                richiesta.modo = RichiestaScelta::Modo::CopiaGeneralita;
                richiesta.indiceAnno = indiceAnno;
                richiesta.cliente = nomeNuovo;
                richiesta.titolo = QStringLiteral("Copia Generalità");
                richiesta.nome = nomeNuovo;
                apreScelta(richiesta);
            }
            // False although the user agreed, because nothing is saved by this call. With the
            // option now changed, a following save skips the archive search.
            return false;
        }
    }
    // The provisional row takes the number and date of the main window's fields.
    RigaLista& riga = grigliaDelNuovo().righe[lista.RigaNuova];
    // The number comes back as text and may have changed since avviaNuovo, so it is limited again;
    // the key below must be rebuilt from the same value.
    const int numero = interoLimitato(numeroIniziale(numeroNuovo), 1, 99999);
    riga.celle[ColNumero] = QString::number(numero);
    riga.celle[ColData] = dataNuova;
    riga.celle[ColChiave] =
        chiaveLista(lista.anno, dataNuova.mid(3, 2).toInt(), dataNuova.left(2).toInt(), numero);
    return true;
}

// Turns the provisional row into a document, with scrive supplying the content for the path it
// receives. On success the panel is still open, and the caller closes it and refreshes the list.
// On failure fallimento has already done both, so the caller must not touch the row any more.
bool CicloDocumenti::creaNuovo(const std::function<Esito(const QString&)>& scrive) {
    GrigliaLista& g = grigliaDelNuovo();
    const int riga = lista.RigaNuova;
    g.righe[riga].celle[ColCliente] = nomeNuovo;
    // Cleared so that the path is composed from the cells, with the name just written.
    g.righe[riga].file.clear();
    const QString percorso = lista.ComponeFile(grigliaInCreazione, riga);
    if (percorso.isEmpty()) {
        fallimento(nomeNonAmmesso(nomeNuovo));
        return false;
    }
    // The later documents move first: the new name may be the one that a
    // document with the same number leaves free.
    const Rinumerazione piano = pianoRinumerazione(grigliaInCreazione, riga + 1, 1);
    // An occupied path is accepted only when one of the planned moves starts from it, and so frees
    // it before scrive runs. Names that differ only in case count as the same.
    bool liberatoDalPiano = false;
    for (const Spostamento& s : piano.spostamenti)
        liberatoDalPiano |= s.da.compare(percorso, Qt::CaseInsensitive) == 0;
    if (percorsoOccupato(percorso) && !liberatoDalPiano) {
        fallimento(QStringLiteral("Esiste già il file\r\n«") + trovaPercorso(percorso) +
                   QStringLiteral("»\r\nIl nuovo documento non è stato creato."));
        return false;
    }
    // From here on the later documents have their new names, and they keep them even if scrive
    // fails.
    if (!applicaRinumerazione(piano)) return false;
    if (const Esito esito = scrive(percorso); !esito) {
        fallimento(QStringLiteral("Il nuovo documento non è stato creato.\r\n") + esito.errore +
                   OPERAZIONE_INTERROTTA);
        return false;
    }
    g.righe[riga].file = nomeDi(percorso);
    return true;
}

// Creates the document as a file of zero bytes.
bool CicloDocumenti::salvaVuoto() {
    if (!pannelloNomeAperto || !controlliSalvataggio()) return false;
    if (!creaNuovo([](const QString& percorso) { return scriveFileAtomico(percorso, {}); }))
        return false;
    // Index and grid are taken before chiudePannelloNome, which sets RigaNuova to 0.
    const int riga = lista.RigaNuova;
    GrigliaLista& g = grigliaDelNuovo();
    chiudePannelloNome();
    g.riga = riga;
    lista.RicalcolaTotali({QString(), QString()}); // recoloured
    lista.RicalcolaTotali();                       // headings and proposals
    return true;
}

// True means that the checks passed, not that the document exists: the panel stays open and the
// file is created later, by NuovoDocumento.
bool CicloDocumenti::salvaConContenuto() {
    if (!pannelloNomeAperto || !controlliSalvataggio()) return false;
    if (apreScelta) {
        RichiestaScelta richiesta;
        richiesta.modo = RichiestaScelta::Modo::CopiaContenuto;
        richiesta.indiceAnno = stato.annoSelezionato;
        richiesta.titolo = QStringLiteral("Lista Documenti per copiarne il Contenuto");
        richiesta.nome = nomeNuovo;
        apreScelta(richiesta);
    }
    return true;
}

// Receives the outcome of the choice or of the editor and completes the creation, or returns to
// the open panel on a cancel. DocumentoCorrente is left empty on each of these paths, so no chosen
// document is mistaken for an open one.
void CicloDocumenti::NuovoDocumento(int come) {
    if (!pannelloNomeAperto || pannelloPerNomeAperto) return;
    GrigliaLista& g = grigliaDelNuovo();
    if (come == NuovoAnnullato) {
        opzioneNome = OpzioneNome::ClienteNuovo;
        // Goes back to the name in the provisional row, undoing one that clienteDallaRiga put only
        // in nomeNuovo.
        nomeNuovo = g.cella(lista.RigaNuova, ColCliente);
        // A document chosen and then given up is not the open one.
        stato.DocumentoCorrente.clear();
        return;
    }
    bool fatto = false;
    if (come == NuovoConContenuto || come == NuovoVuoto) {
        if (documentoEditor) {
            fatto = creaNuovo([this](const QString& percorso) {
                // The path is the current document only while SalvaDocumento runs, and is cleared
                // again whether it succeeds or not.
                stato.DocumentoCorrente = percorso;
                const Esito esito = stato.SalvaDocumento(*documentoEditor, percorso);
                stato.DocumentoCorrente.clear();
                return esito;
            });
        }
        if (chiudeEditor) chiudeEditor();
    } else if (come == NuovoCopiaIntera) {
        // The chosen file is read before anything moves (it may be one of
        // the documents that the renumbering renames).
        const QString sorgente = trovaPercorso(stato.DocumentoCorrente);
        const FileLetto contenuto = leggeFile(sorgente, TipoFile::Documento);
        stato.DocumentoCorrente.clear();
        if (!contenuto.letto()) {
            fallimento(QStringLiteral("Impossibile leggere il file\r\n«") + sorgente +
                       QStringLiteral("»\r\n") +
                       (contenuto.mancante() ? QString() : contenuto.motivo + QStringLiteral("\r\n")) +
                       QStringLiteral("Il nuovo documento non è stato creato."));
            return;
        }
        fatto = creaNuovo(
            [&](const QString& percorso) { return scriveFileAtomico(percorso, contenuto.bytes); });
    }
    stato.DocumentoCorrente.clear();
    if (!fatto) return;
    chiudePannelloNome();
    lista.ComponeLista();
}

// The common exit of a failed operation. The list is composed again, so rows and indexes held by
// the callers may no longer match it: they must return at once.
void CicloDocumenti::fallimento(const QString& messaggio) {
    MsgBox(messaggio);
    chiudePannelloNome();
    lista.ComponeLista();
}

// --- numbering and names ----------------------------------------------------------

CicloDocumenti::Rinumerazione CicloDocumenti::pianoRinumerazione(int griglia, int riga,
                                                                 int passo) const {
    // Works out the moves without changing grid or files. righe, nuove and spostamenti run in
    // parallel: position k in each describes the same document. A start row outside the documents,
    // as after deleting the last one, gives an empty plan, which applicaRinumerazione counts as
    // success.
    Rinumerazione piano;
    piano.griglia = griglia;
    const GrigliaLista& g = lista.griglie[size_t(griglia)];
    const TipoGriglia tipo = tipoDellaGriglia(griglia);
    if (riga < PRIMA_RIGA_DOCUMENTO || riga > g.ultimaRiga()) return piano;
    const auto aggiunge = [&](int r) {
        const RigaLista& vecchia = g.righe[r];
        RigaLista nuova = vecchia;
        const int numero = numeroRiga(griglia, r) + passo;
        nuova.celle[ColNumero] = QString::number(numero);
        // The first eleven characters, the date and the character after it, are kept; only the
        // number that follows is replaced, taken from a key made for that purpose.
        nuova.celle[ColChiave] =
            vecchia.cella(ColChiave).left(11) + chiaveLista(0, 0, 0, numero).mid(11);
        nuova.file.clear();
        const QString da = ComponeFile(lista.cartellaUtente, vecchia, tipo);
        const QString a = ComponeFile(lista.cartellaUtente, nuova, tipo);
        nuova.file = nomeDi(a);
        piano.righe << r;
        piano.nuove << nuova;
        piano.spostamenti << Spostamento{da, a};
    };
    if (passo == 1) {
        // After an insertion at riga - 1: only a repeated number moves the
        // later documents, the last one first.
        if (numeroRiga(griglia, riga) != numeroRiga(griglia, riga - 1)) return piano;
        // Going up, the highest goes first: 6 must become 7 before 5 can become 6. Gaps are kept,
        // so 5 and 9 become 6 and 10.
        for (int r = g.ultimaRiga(); r >= riga; --r) aggiunge(r);
    } else {
        // Going down, the lowest goes first: 6 takes the 5 just freed, then 7 takes the 6.
        for (int r = riga; r <= g.ultimaRiga(); ++r) aggiunge(r);
    }
    return piano;
}

// Checks the whole plan before the first file moves. liberati lists the paths that the caller
// frees itself, so that they do not count as obstacles. On false the failure has already been
// reported.
bool CicloDocumenti::applicaRinumerazione(const Rinumerazione& piano, const QStringList& liberati) {
    if (piano.spostamenti.isEmpty()) return true;
    for (const Spostamento& s : piano.spostamenti) {
        if (s.da.isEmpty() || s.a.isEmpty()) {
            fallimento(QStringLiteral("Un documento dell'elenco non ha un nome di file valido."));
            return false;
        }
    }
    if (const QString errore = verificaSpostamenti(piano.spostamenti, liberati);
        !errore.isEmpty()) {
        fallimento(errore);
        return false;
    }
    int fatti = 0;
    const QString errore = eseguiSpostamenti(piano.spostamenti, &fatti);
    GrigliaLista& g = lista.griglie[size_t(piano.griglia)];
    // The first fatti rows are updated even when a later move failed, so that the rows agree with
    // the files already renamed. This relies on the moves being carried out in the order of the
    // plan.
    for (int k = 0; k < fatti; ++k) g.righe[piano.righe[k]] = piano.nuove[k];
    if (!errore.isEmpty()) {
        fallimento(errore);
        return false;
    }
    return true;
}

// Does two jobs. With data empty it shifts the numbers from riga on by passo; with a date it
// changes the date of that one document, keeps its number and ignores passo. In the second case
// data returns holding the document's new path.
bool CicloDocumenti::RinumeraDocumenti(int riga, int passo, QString& data) {
    if (data.isEmpty())
        return applicaRinumerazione(pianoRinumerazione(lista.GrigliaCorrente, riga, passo));

    GrigliaLista& g = lista.corrente();
    const std::optional<QDate> nuova = leggeData(data);
    // The date must stay within the list's year, because the documents are kept in one folder per
    // year.
    if (riga < PRIMA_RIGA_DOCUMENTO || riga > g.ultimaRiga() || !nuova ||
        nuova->year() != lista.anno)
        return false;
    Rinumerazione piano;
    piano.griglia = lista.GrigliaCorrente;
    const TipoGriglia tipo = tipoDellaGriglia(lista.GrigliaCorrente);
    RigaLista riga2 = g.righe[riga];
    riga2.celle[ColData] = testoDataLista(nuova->day(), nuova->month(), nuova->year());
    // The reverse of the renumbering: the date part is replaced and the rest of the key, with the
    // number, is kept.
    riga2.celle[ColChiave] = chiaveLista(nuova->year(), nuova->month(), nuova->day(), 0).left(10) +
                             g.cella(riga, ColChiave).mid(10);
    riga2.file.clear();
    const QString da = ComponeFile(lista.cartellaUtente, g.righe[riga], tipo);
    const QString a = ComponeFile(lista.cartellaUtente, riga2, tipo);
    riga2.file = nomeDi(a);
    piano.righe << riga;
    piano.nuove << riga2;
    piano.spostamenti << Spostamento{da, a};
    if (!applicaRinumerazione(piano)) return false;
    data = a;
    return true;
}

// The underscore closes the name, so "Rossi" finds "Rossi_..." but not "Rossini_...". Case is
// ignored.
bool CicloDocumenti::nomeUsatoNellAnno(const QString& nome, const QString& anno) const {
    const QString prefisso = nome + QLatin1Char('_');
    for (const QString& file : elencaFile(trovaPercorso(lista.cartellaUtente + anno)))
        if (file.startsWith(prefisso, Qt::CaseInsensitive)) return true;
    return false;
}

// Looks through the years and asks at the first one that uses the name, so there is at most one
// question. indiceAnno is set before the answer is known, and a refusal empties nome: callers that
// need the name pass a copy.
EsitoRicerca CicloDocumenti::CercaNomeInArchivio(const QString& domanda, QString& nome,
                                                 int* indiceAnno) {
    const int n = int(stato.anni.size());
    // With no years the upper limit would be -1; qMax keeps it at 0, both loops then add nothing
    // and the result is NonUsato.
    const int selezionato = std::clamp(stato.annoSelezionato, 0, qMax(0, n - 1));
    QVector<int> ordine;
    // The selected year comes first, then the later ones, then the earlier ones going back: with
    // four years and index 2 selected the order is 2, 3, 1, 0.
    for (int i = selezionato; i < n; ++i) ordine << i;
    for (int i = selezionato - 1; i >= 0; --i) ordine << i;
    for (int i : ordine) {
        if (!nomeUsatoNellAnno(nome, stato.anni[i])) continue;
        if (indiceAnno) *indiceAnno = i;
        if (MsgBox(domanda, Pulsanti::SiNo) == Risposta::Si) return EsitoRicerca::Confermato;
        nome.clear();
        return EsitoRicerca::Rifiutato;
    }
    return EsitoRicerca::NonUsato;
}

// --- the list's commands ---------------------------------------------------------------

bool CicloDocumenti::comandoAbilitato(ComandoLista comando) const {
    // The name panel blocks every command, as the grid then holds a row that is not yet a
    // document. The by-customer panel leaves only the change of grid.
    if (pannelloNomeAperto) return false;
    if (pannelloPerNomeAperto) return comando == ComandoLista::SceltaGriglia;
    if (lista.periodoParziale())
        return comando == ComandoLista::Periodo || comando == ComandoLista::Visualizza ||
               comando == ComandoLista::SceltaGriglia || comando == ComandoLista::Divisori;
    return true;
}

void CicloDocumenti::elimina() {
    // While a period is shown the commands are disabled.
    if (pannelloNomeAperto || pannelloPerNomeAperto || lista.periodoParziale()) return;
    GrigliaLista& g = lista.corrente();
    const int r = lista.rigaDocumentoSelezionata();
    if (r == 0) return;
    const QString percorso = lista.ComponeFile(lista.GrigliaCorrente, r);
    const QString suDisco = trovaPercorso(percorso);
    // Planned while the deleted document is still in the grid, so its indexes count that row too.
    // For the last document the plan is empty.
    const Rinumerazione piano = pianoRinumerazione(lista.GrigliaCorrente, r + 1, -1);
    QStringList liberati;
    // A document whose file is missing skips the questions: only the renumbering and the removal
    // of the row remain.
    if (!percorso.isEmpty() && esisteFile(suDisco)) {
        QString domanda = QStringLiteral("Si vuole eliminare il documento\r\n") + suDisco +
                          QStringLiteral("\r\n\r\n");
        if (r != g.ultimaRiga())
            domanda += QStringLiteral("Si avverte che la eliminazione del documento selezionato "
                                      "comporta la rinumerazione di tutti i documenti "
                                      "successivi !!\r\n\r\n");
        domanda += QStringLiteral("Sicuro di voler continuare ??");
        if (MsgBox(domanda, Pulsanti::SiNo) != Risposta::Si) return;
        // The file is still there when the plan is checked, but it will be gone when the moves
        // start.
        liberati << suDisco;
        // The next document of the same customer and day takes the deleted
        // one's name, and its print the name of the print the deleted one
        // leaves: the user says what becomes of that print.
        const QString stampa = trovaPercorso(stampaDelDocumento(suDisco));
        QString stampaConservata;
        bool stampaDaTogliere = false;
        // The question is needed only if the very next document takes this path and both have a
        // print. Only the first move can do so, being that of the row right after.
        if (!piano.spostamenti.isEmpty() && esisteFile(stampa) &&
            piano.spostamenti.front().a.compare(percorso, Qt::CaseInsensitive) == 0 &&
            esisteFile(trovaPercorso(stampaDelDocumento(piano.spostamenti.front().da)))) {
            stampaConservata = nomeStampaEliminata(stampa);
            const Risposta risposta = MsgBox(domandaStampaEliminata(stampa, stampaConservata),
                                             Pulsanti::SiNoAnnulla);
            if (risposta == Risposta::Annulla) return;
            // From here an empty name means that the print is to be deleted.
            if (risposta != Risposta::Si) stampaConservata.clear();
            stampaDaTogliere = true;
            liberati << stampa;
        }
        // The renumbering that follows is checked first: nothing is deleted
        // when it could not be completed.
        if (const QString errore = verificaSpostamenti(piano.spostamenti, liberati);
            !errore.isEmpty()) {
            MsgBox(errore + QStringLiteral("\r\nIl documento non è stato eliminato."));
            return;
        }
        // The print is dealt with before the document: if this fails, the document is still whole
        // and the message can say so.
        if (stampaDaTogliere) {
            const Esito esito = stampaConservata.isEmpty() ? eliminaFile(stampa)
                                                           : sposta(stampa, stampaConservata);
            if (!esito) {
                MsgBox(esito.errore + QStringLiteral("\r\nIl documento non è stato eliminato."));
                return;
            }
        }
        if (const Esito esito = eliminaFile(suDisco); !esito) {
            fallimento(esito.errore);
            return;
        }
    }
    // The plan's indexes refer to the grid with the deleted row in place, so the rows are updated
    // before it is removed.
    if (!applicaRinumerazione(piano, liberati)) return;
    g.righe.removeAt(r);
    // The selection stays at the same index, now the following document, or moves to the new last
    // one; with none left it rests on the totals row.
    g.riga = qMax(RIGA_TOTALI, qMin(r, g.ultimaRiga()));
    lista.RicalcolaTotali();
}

// Changes the customer part of the file name, for the selected document or for all those of that
// customer in every year. Nothing is renamed until the name is valid and the user has accepted any
// use of it already found in the archive.
void CicloDocumenti::rinomina() {
    if (pannelloNomeAperto || pannelloPerNomeAperto || lista.periodoParziale()) return;
    GrigliaLista& g = lista.corrente();
    const int r = lista.rigaDocumentoSelezionata();
    if (r == 0) {
        MsgBox(NESSUN_DOCUMENTO);
        return;
    }
    const Risposta tutti = MsgBox(QStringLiteral("Si vuole rinominare, oltre a quello selezionato, "
                                                 "anche tutti gli altri documenti presenti in "
                                                 "archivio con lo stesso nome ?"),
                                  Pulsanti::SiNoAnnulla);
    if (tutti == Risposta::Annulla) return;
    const QString vecchio = g.cella(r, ColCliente);
    QString prompt = QStringLiteral("Digitare il nuovo nome da asseganre al documento");
    QString titolo = QStringLiteral("Input Nome File");
    QString formato = QStringLiteral("  \\40");
    if (!AvviaInput(2, vecchio, prompt, titolo, formato)) return;
    QString nuovo = formato.trimmed();
    // A name that differs only in case counts as unchanged, and the command ends without a
    // message.
    if (nuovo.isEmpty() || nuovo.compare(vecchio, Qt::CaseInsensitive) == 0) return;
    if (!nomeDocumentoAmmesso(nuovo)) {
        MsgBox(nomeNonAmmesso(nuovo));
        return;
    }
    const QString domanda = QStringLiteral("Si è scelto un nome \"") + nuovo.toUpper() +
                            QStringLiteral("\" già utilizzato per altri documenti in archivio."
                                           "\r\n\r\nContinuare comunque ?");
    QString cercato = nuovo;
    if (CercaNomeInArchivio(domanda, cercato) == EsitoRicerca::Rifiutato) return;

    // A plan of one row, so that the check, the move and the update of the row are the same as in
    // a renumbering. The result is not needed: a failure has already been reported.
    if (tutti == Risposta::No) {
        const TipoGriglia tipo = tipoDellaGriglia(lista.GrigliaCorrente);
        Rinumerazione piano;
        piano.griglia = lista.GrigliaCorrente;
        RigaLista riga = g.righe[r];
        riga.celle[ColCliente] = nuovo;
        riga.file.clear();
        const QString a = ComponeFile(lista.cartellaUtente, riga, tipo);
        riga.file = nomeDi(a);
        piano.righe << r;
        piano.nuove << riga;
        piano.spostamenti << Spostamento{ComponeFile(lista.cartellaUtente, g.righe[r], tipo), a};
        applicaRinumerazione(piano);
        return;
    }

    // Every document of the old name, in all years.
    if (apreScelta) {
        apreSceltaPerNome(vecchio);
    }
    // Built from the archive for all the years, since the grid on screen holds only one.
    const GrigliaLista documenti =
        ComponeListaScelta(lista.cartellaUtente, stato.anni, vecchio, lista.soloLettura);
    QVector<Spostamento> spostamenti;
    for (int i = PRIMA_RIGA_DOCUMENTO; i < documenti.righe.size(); ++i) {
        RigaLista riga = documenti.righe[i];
        // The old path must be composed before the customer cell changes, or both ends of the move
        // would be the same.
        const QString da = ComponeFile(lista.cartellaUtente, riga, TipoGriglia::Scelta);
        riga.celle[ColCliente] = nuovo;
        riga.file.clear();
        spostamenti << Spostamento{da,
                                   ComponeFile(lista.cartellaUtente, riga, TipoGriglia::Scelta)};
    }
    pannelloPerNomeAperto = false;
    // All the moves, across the years, are checked before the first one is made.
    QString errore = verificaSpostamenti(spostamenti);
    if (errore.isEmpty()) errore = eseguiSpostamenti(spostamenti);
    if (!errore.isEmpty()) {
        fallimento(errore);
        return;
    }
    lista.ComponeLista();
}

// Calls apreScelta without testing it, so the callers must have done so.
void CicloDocumenti::apreSceltaPerNome(const QString& cliente) {
    RichiestaScelta richiesta;
    richiesta.modo = RichiestaScelta::Modo::PerNome;
    richiesta.indiceAnno = stato.annoSelezionato;
    richiesta.cliente = cliente;
    richiesta.titolo =
        QStringLiteral("Tutti i Documenti \"") + cliente + QStringLiteral("\" in Archivio");
    apreScelta(richiesta);
}

void CicloDocumenti::visualizza() {
    if (!apreScelta || !comandoAbilitato(ComandoLista::Visualizza)) return;
    RichiestaScelta richiesta;
    richiesta.modo = RichiestaScelta::Modo::Visualizza;
    richiesta.indiceAnno = stato.annoSelezionato;
    const int r = lista.rigaDocumentoSelezionata();
    // Without a selected document the key stays empty and the window opens on the year alone.
    if (r) richiesta.chiave = lista.corrente().cella(r, ColChiave);
    richiesta.titolo = QStringLiteral("Visualizza Documenti");
    apreScelta(richiesta);
}

// --- the by-customer panel ------------------------------------------------------------

const QString CicloDocumenti::SPIEGAZIONE_PER_NOME = QStringLiteral(
    "Scegliere il File di cui si vuole l'elenco dei documenti podotti Selezionandolo dall'elenco "
    "a destra.\r\n\r\nE' possibile visualizzare anche anni diversi da quello corrente.");

void CicloDocumenti::apriElencoPerNome() {
    if (!comandoAbilitato(ComandoLista::ElencaPerNome)) return;
    // Year, grid and row are remembered because the user may move to other years while the panel
    // is open; annullaElencoPerNome returns here.
    annoRicordato = stato.annoSelezionato;
    grigliaRicordata = lista.GrigliaCorrente;
    rigaRicordata = lista.corrente().riga;
    const int r = lista.rigaDocumentoSelezionata();
    clientePerNome = r ? lista.corrente().cella(r, ColCliente) : QString();
    pannelloPerNomeAperto = true;
}

void CicloDocumenti::okElencoPerNome() {
    // Opened without a selected document, the panel has no customer yet, and this does nothing
    // until a row is chosen.
    if (!pannelloPerNomeAperto || clientePerNome.isEmpty() || !apreScelta) return;
    apreSceltaPerNome(clientePerNome);
}

void CicloDocumenti::annullaElencoPerNome() {
    if (!pannelloPerNomeAperto) return;
    pannelloPerNomeAperto = false;
    clientePerNome.clear();
    // The year comes back first, because the remembered row is an index into that year's list.
    if (annoRicordato != stato.annoSelezionato && selezionaAnno) selezionaAnno(annoRicordato);
    lista.selezionaRiga(grigliaRicordata, rigaRicordata);
}
