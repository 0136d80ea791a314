/*
 * Turns the main window's commands into changes of window, document and year. wlFile_Click is the
 * centre: it first closes what is open, which the user may cancel, then resets the shared state
 * and switches FinestraCorrente. Opening a document copies the selected list row into
 * documentoInModifica, and closing it writes the new amounts back to that row. Selecting a year
 * sets stato.IndiceAnno and lista.anno before the list and the register are read. While
 * ciclo.inCreazione() holds, nearly everything else is refused. The list, the register and ciclo
 * work on the same StatoShell, so the order of the steps matters.
 */
#include "shell/comandiprincipali.h"

#include "archive/letturalista.h"
#include "platform/filesistema.h"
#include "platform/interazione.h"
#include "platform/sistema.h"
#include "shell/statoshell.h"
#include "util/giorni.h"
#include "util/importi.h"

const QString ComandiPrincipali::DIDASCALIA_GESTIONE = QStringLiteral("Gestione Fatture Clienti");
const QString ComandiPrincipali::DIDASCALIA_APRE = QStringLiteral("APRE il Documento Selezionato");
const QString ComandiPrincipali::AIUTO_CREA_ANNO = QStringLiteral(
    "Il programma consente di creare anni precedenti a quello corrente per consentire "
    "all'utente di aggiornare il suo archivio anche con i pregressi\r\n"
    "Per liberarsi, invece, di vecchi anni si invita l'utente ad eseguire l'operazione "
    "direttamente da Sistema.");

namespace {
// "yyyy/mm/dd" as "dd/mm/yyyy".
QString dataEstesa(const QString& chiave) {
    // "2024/03/05" gives "05" from position 8, "03" from position 5 and "2024" from the left:
    // "05/03/2024".
    return chiave.mid(8, 2) + QLatin1Char('/') + chiave.mid(5, 2) + QLatin1Char('/') +
           chiave.left(4);
}
} // namespace

// The callbacks capture this, and ciclo also gets the address of documentoAperto, so the object
// must stay where it was built. totaliEditor starts with totals computed from documentoAperto;
// chiudeDocumento also copes with it being empty.
ComandiPrincipali::ComandiPrincipali(StatoShell& statoShell)
    : stato(statoShell), lista(statoShell.CartellaUtente) {
    svuotaEditor();
    didascaliaCreaAnno = stato.testoCreaAnno;
    stato.caricaAnno = [this](int indice) { caricaAnnoUtente(indice); };
    ciclo.documentoEditor = &documentoAperto;
    ciclo.chiudeEditor = [this] { svuotaEditor(); };
    ciclo.proposteCambiate = [this] { EtichetteDocumento(FinestraCorrente == Finestra::Lista); };
    ciclo.selezionaAnno = [this](int indice) { selezioneAnno(indice); };
    totaliEditor = [this] { return totaliDelDocumento(documentoAperto); };
}

ComandiPrincipali::~ComandiPrincipali() {
    // The state is owned elsewhere and can outlive this object; a callback left in place would
    // then call through a dangling pointer.
    stato.caricaAnno = nullptr;
}

// Called through stato.caricaAnno with the index of the year to show, or a negative one when there
// is no user. soloLettura is set before selezioneAnno because that call may read the list at once.
void ComandiPrincipali::caricaAnnoUtente(int indice) {
    didascaliaCreaAnno = stato.testoCreaAnno;
    // Nothing of a user opened read-only is changed, not even a read-only
    // attribute of its documents.
    lista.soloLettura = stato.utenteSoloLettura();
    if (indice >= 0) {
        selezioneAnno(indice);
        return;
    }
    // No user: the lists are empty.
    annoInAttesa = false;
    // Year 0 is set before ComponeLista, which composes the list for the year it finds there.
    // annoInAttesa was cleared first so that a postponed reading cannot run later for a user who
    // is gone.
    lista.anno = 0;
    lista.ComponeLista();
    registro = RegistroAcquisti();
    EtichetteDocumento(false);
}

// Tells which window a command leads to without changing anything. Gestione has two meanings, told
// apart by its caption: with DIDASCALIA_GESTIONE it shows the list, otherwise it opens the
// selected document. Chiude leads back to the list when a document is open.
Finestra ComandiPrincipali::finestraDelComando(int k) const {
    switch (ComandoFile(k)) {
    case ComandoFile::Gestione:
        return didascaliaFile0 == DIDASCALIA_GESTIONE ? Finestra::Lista : Finestra::Documento;
    case ComandoFile::Chiude:
        return stato.DocumentoCorrente.isEmpty() ? Finestra::Nessuna : Finestra::Lista;
    case ComandoFile::Registro:
        return Finestra::Registro;
    case ComandoFile::Irpef:
        return Finestra::Quadro;
    default:
        return Finestra::Nessuna;
    }
}

QString ComandiPrincipali::didascaliaFile6() const {
    return FinestraCorrente == Finestra::Registro ? registro.comandoVista()
                                                  : QStringLiteral("Registro Acquisti");
}

bool ComandiPrincipali::comandoAbilitato(int k) const {
    // A new document being named: "CHIUDE" alone ends it.
    if (ciclo.inCreazione()) return k == int(ComandoFile::Chiude);
    // Opening a document clears anniAbilitati, which disables the year list, the register, Irpef
    // and the suppliers until the list is shown again.
    const bool utente = stato.utenteCaricato();
    switch (k) {
    case -1: // the year list
        return utente && anniAbilitati && !ciclo.inCreazione();
    case int(ComandoFile::Registro):
    case int(ComandoFile::Irpef):
        return utente && anniAbilitati;
    case int(ComandoFile::Fornitori):
        return anniAbilitati;
    case int(ComandoFile::Gestione):
    case int(ComandoFile::Intestazione):
    case int(ComandoFile::Dichiarazioni):
        return utente;
    // Commands not named above, Chiude among them, stay enabled even without a user.
    default:
        return true;
    }
}

void ComandiPrincipali::apreCartellaAnno() {
    // annoSelezionato can be negative or out of step with the list, so it is checked before it is
    // used as an index.
    if (stato.CartellaUtente.isEmpty() || stato.annoSelezionato < 0 ||
        stato.annoSelezionato >= stato.anni.size())
        return;
    // The year is appended without a separator, so CartellaUtente must already end with one.
    const QString cartella =
        trovaPercorso(stato.CartellaUtente + stato.anni[stato.annoSelezionato]);
    if (!sistema().apreConProgrammaPredefinito(cartella))
        MsgBox(QStringLiteral("Impossibile aprire la cartella «") + cartella +
               QStringLiteral("» con il gestore dei file."));
}

// Replaces the content without asking, so a document with changes must have gone through
// chiudeDocumento first.
void ComandiPrincipali::svuotaEditor() {
    // The editor starts each document afresh, with the rates dialog's values.
    documentoAperto = stato.documentoVuoto();
    stato.danneggiato.chiusura();
    documentoInModifica = DocumentoInModifica();
}

// Builds a list row from a document's totals; columns it does not fill stay empty. For a credit
// note the amounts are made negative before they are added up, so the total comes out negative
// too.
QStringList ComandiPrincipali::valoriRigaDaTotali(const Totali& totali, bool notaDiCredito) {
    QStringList valori(COLONNE_LISTA, QString());
    valori[ColImponibile] = totali.riga(RigaOnorario).importo;
    valori[ColInps] = totali.riga(RigaInps).importo;
    valori[ColContributo] = totali.riga(RigaContributoL681).importo;
    valori[ColIva] = totali.riga(RigaIva).importo;
    valori[ColSpese] = totali.riga(RigaSpese).importo;
    valori[ColRitenuta] = totali.riga(RigaRitenuta).importo;
    double somma = 0;
    for (int k = ColImponibile; k <= ColRitenuta; ++k) {
        // The total is the result of this loop and is written after it.
        if (k == ColTotale) continue;
        QString& cella = valori[k];
        cella = cella.trimmed();
        // "100,00" becomes "-100,00", an amount already negative keeps its single sign, and an
        // empty cell does not turn into a lone minus.
        if (notaDiCredito && !cella.isEmpty() && !cella.startsWith(QLatin1Char('-')))
            cella.prepend(QLatin1Char('-'));
        // Columns after ColSpese, such as the withholding, stay out of the sum: 1000 taxable, 220
        // VAT and 200 withheld give a total of 1220.
        if (k <= ColSpese) somma += valoreImporto(cella);
    }
    valori[ColTotale] = Formatta(somma);
    return valori;
}

// --- the toolbar ------------------------------------------------------------------------

void ComandiPrincipali::wlFile_Click(int k) {
    if (ciclo.inCreazione()) {
        // "CHIUDE" does what "A N N U L L A" does; nothing else acts.
        if (k == int(ComandoFile::Chiude)) ciclo.annullaNuovo();
        return;
    }
    // The advances are saved while their window is still current, before any branch below can
    // leave it. Command 8 is not listed because it stays in the same window.
    if ((k == 0 || k == 4 || k == 6) && FinestraCorrente == Finestra::Quadro && salvaAnticipi)
        salvaAnticipi();
    if (k == 2) return; // the letterhead editor: a window of its own
    if (!stato.DocumentoCorrente.isEmpty() && (k == 0 || k == 4 || k == 6 || k == 8)) {
        // If the user cancels, or the save fails, the command stops before any state has changed.
        if (!chiudeDocumento()) return;
        if (k == 4) k = 0; // closing a document returns to the list
    }
    // A second click on the register's command switches its view and must return here, ahead of
    // the reset below.
    if (k == 6 && FinestraCorrente == Finestra::Registro) {
        registro.cambiaVista();
        return;
    }
    if (k == 0 || k == 6 || k == 8) {
        // The register leaves its depreciation view (the assets saved): it
        // shows its records when it is shown again.
        if (registro.vista == RegistroAcquisti::Vista::Beni) registro.cambiaVista();
        // Cleared only now, because chiudeDocumento needs the path to find the document's row.
        stato.DocumentoCorrente.clear();
        if (FinestraCorrente == Finestra::Documento) svuotaEditor();
        stato.InCaricamento = true;
        stato.LeggeDefault();
    }
    switch (k) {
    case 0:
        // The caption is the state of this command. Opening a document sets it back to
        // DIDASCALIA_GESTIONE, so closing one, with k changed from 4 to 0, lands in the list and
        // does not open the selection again.
        if (didascaliaFile0 == DIDASCALIA_GESTIONE) {
            anniAbilitati = true;
            didascaliaFile0 = DIDASCALIA_APRE;
            FinestraCorrente = Finestra::Lista;
            EtichetteDocumento(true);
        } else {
            apreDocumentoSelezionato();
        }
        break;
    case 4:
        // With no window left to close, the same command ends the program; here only the flag is
        // raised.
        if (FinestraCorrente == Finestra::Nessuna) {
            fine = true;
            break;
        }
        // In the depreciation view the register goes back to its records first.
        if (FinestraCorrente == Finestra::Registro && !registro.chiude()) break;
        FinestraCorrente = Finestra::Nessuna;
        // The next click on Gestione must show the list again and not try to open a document.
        didascaliaFile0 = DIDASCALIA_GESTIONE;
        if (lista.periodoParziale()) lista.cmdParziale_Click(0);
        EtichetteDocumento(false);
        break;
    case 6:
        FinestraCorrente = Finestra::Registro;
        didascaliaFile0 = DIDASCALIA_GESTIONE;
        EtichetteDocumento(false);
        break;
    case 8:
        FinestraCorrente = Finestra::Quadro;
        didascaliaFile0 = DIDASCALIA_GESTIONE;
        EtichetteDocumento(false);
        break;
    default:
        break;
    }
}

// Loads the document of the selected row and moves to the editor. Everything that describes the
// open document is copied from the row here, so the labels no longer depend on the selection.
void ComandiPrincipali::apreDocumentoSelezionato() {
    if (ciclo.inCreazione()) return;
    const GrigliaLista& g = lista.griglie[size_t(iGr())];
    // Row 0 stands for "no document": the selection may rest on a row above PRIMA_RIGA_DOCUMENTO,
    // such as the totals.
    const int r = g.riga >= PRIMA_RIGA_DOCUMENTO && g.riga <= g.ultimaRiga() ? g.riga : 0;
    if (r == 0) {
        MsgBox(QStringLiteral("Nessun Documento Selezionato"));
        return;
    }
    // The path must be set before LeggeFattura, which takes no path of its own and empties
    // DocumentoCorrente when it refuses the file.
    stato.DocumentoCorrente = lista.ComponeFile(iGr(), r);
    svuotaEditor();
    const EsitoLetturaDocumento esito = stato.LeggeFattura(documentoAperto, true, true);
    if (stato.DocumentoCorrente.isEmpty()) {
        // Not a document: the message was shown, the list stays.
        svuotaEditor();
        return;
    }
    // A damaged file opens with a warning; it is kept aside before it is saved over.
    stato.danneggiato.apertura(stato.DocumentoCorrente, esito);
    documentoInModifica.aperto = true;
    documentoInModifica.numero = g.cella(r, ColNumero);
    documentoInModifica.data = g.cella(r, ColData);
    documentoInModifica.nomeFile = g.cella(r, ColCliente);
    // The kind follows from the grid the row is in, not from the content of the file.
    documentoInModifica.tipo = iGr() == GRIGLIA_NOTE       ? TipoDocumento::NotaDiCredito
                               : iGr() == GRIGLIA_PROFORMA ? TipoDocumento::Proforma
                                                           : TipoDocumento::Fattura;
    documentoInModifica.anno = lista.anno;
    anniAbilitati = false;
    didascaliaFile0 = DIDASCALIA_GESTIONE;
    // The document's rates go to the rates dialog, its letterhead to the
    // letterhead editor.
    stato.InCaricamento = true;
    stato.dichiarazioni.valori = documentoAperto.dichiarazioni;
    stato.intestazioneEditor = documentoAperto.intestazione;
    stato.InCaricamento = false;
    FinestraCorrente = Finestra::Documento;
    EtichetteDocumento(false);
}

// Returns false only when the closing is cancelled. Otherwise the document's row in the list is
// brought up to date, and DocumentoCorrente is left for the caller to clear.
bool ComandiPrincipali::chiudeDocumento() {
    EsitoChiusura esito = EsitoChiusura::Annullato;
    if (!ChiudeFile(stato, documentoAperto, &esito)) return false;
    // Taken while documentoAperto still holds the document and before LeggeDefault runs; the
    // caller empties the editor afterwards.
    const Totali totali = totaliEditor ? totaliEditor() : totaliDelDocumento(documentoAperto);
    stato.InCaricamento = true;
    stato.LeggeDefault();

    // The document's row: the selected one of the grid of its kind (or the
    // row that names its file).
    GrigliaLista& g = lista.griglie[size_t(iGr())];
    const auto eDelDocumento = [&](int r) {
        return lista.ComponeFile(iGr(), r).compare(stato.DocumentoCorrente, Qt::CaseInsensitive) ==
               0;
    };
    // 0 means "not found yet" and also ends the search: the selected row is tried first, and the
    // loop goes through the others only if that one names another file.
    int riga = 0;
    if (g.riga >= PRIMA_RIGA_DOCUMENTO && g.riga <= g.ultimaRiga() && eDelDocumento(g.riga))
        riga = g.riga;
    for (int r = PRIMA_RIGA_DOCUMENTO; riga == 0 && r <= g.ultimaRiga(); ++r)
        if (eDelDocumento(r)) riga = r;
    // Without a row there is nothing to update, but the document is closed all the same.
    if (riga == 0) return true;

    const bool notaDiCredito = iGr() == GRIGLIA_NOTE;
    QStringList valori;
    if (esito == EsitoChiusura::NonSalvato) {
        // The changes were dropped: the row shows what the file holds.
        valori = QStringList(COLONNE_LISTA, QString());
        const FileLetto letto =
            leggeFile(trovaPercorso(stato.DocumentoCorrente), TipoFile::Documento);
        // documentoAperto still contains the dropped changes, so the amounts are read again from
        // the file. If it cannot be read or gives no amounts, the cells stay empty.
        const auto importi =
            letto.letto() ? importiDelDocumento(letto.bytes, notaDiCredito, lista.valuta).importi
                          : std::nullopt;
        if (importi)
            for (int k = 0; k < 7; ++k) valori[ColImponibile + k] = (*importi)[size_t(k)];
    } else {
        valori = valoriRigaDaTotali(totali, notaDiCredito);
    }
    // RicalcolaTotali receives only the values, so the row is passed through the selection.
    // Setting it again afterwards leaves the document selected whatever the recalculation did to
    // it.
    g.riga = riga;
    lista.RicalcolaTotali(valori);
    g.riga = riga;
    return true;
}

// --- the year list --------------------------------------------------------------------

void ComandiPrincipali::selezioneAnno(int indice) {
    // Choosing the current year again does nothing, so this call cannot be used to reload it.
    if (indice == stato.IndiceAnno || indice < 0 || indice >= stato.anni.size()) return;
    if (ciclo.inCreazione()) return; // the year selector is locked
    stato.annoSelezionato = indice;
    const int anno = stato.anni[indice].toInt();
    impostaValutaAnno(anno);
    // Done before lista.anno changes, so that leaving the partial period still refers to the old
    // year.
    if (lista.periodoParziale()) lista.cmdParziale_Click(0);
    lista.anno = anno;
    // -1 means that no year has been shown yet. With letturaAnnoDifferita the reading waits for
    // completaLetturaAnno; in both cases the selection and label steps below are skipped.
    if (stato.IndiceAnno == -1) {
        stato.IndiceAnno = indice;
        annoInAttesa = letturaAnnoDifferita;
        if (!annoInAttesa) leggeAnno();
        return;
    }
    // Must come before IndiceAnno moves, while the state still points to the year the advances
    // belong to.
    if (FinestraCorrente == Finestra::Quadro && salvaAnticipi) salvaAnticipi();
    // Kept so that the same kind of document is shown after the new year has been read.
    const int tipo = iGr();
    stato.IndiceAnno = indice;
    leggeAnno();
    lista.sceltaGriglia(tipo);
    GrigliaLista& g = lista.griglie[size_t(tipo)];
    // Fewer than three rows means no documents, so the selection goes to the totals. The last year
    // in the list starts from its last row, the others from their first document.
    g.riga = g.righe.size() < 3 ? RIGA_TOTALI : PRIMA_RIGA_DOCUMENTO;
    if (indice == int(stato.anni.size()) - 1) g.riga = g.ultimaRiga();
    ciclo.AggiornaProposte(g.riga);
    EtichetteDocumento(true);
    // Recalculated last, when the list and the register already hold the new year.
    if (FinestraCorrente == Finestra::Quadro && ricalcolaQuadro) ricalcolaQuadro();
}

void ComandiPrincipali::leggeAnno() {
    annoInAttesa = false;
    lista.ComponeLista();
    // Both readings use lista.anno, which the caller must have set.
    registro.CaricaLista(stato.CartellaUtente, lista.anno);
}

void ComandiPrincipali::completaLetturaAnno() {
    // Does nothing when no reading is pending, so it can be called more than once.
    if (annoInAttesa) leggeAnno();
}

bool ComandiPrincipali::selezionaAnnoDelCalendario(int anno) {
    const int indice = int(stato.anni.indexOf(QString::number(anno)));
    if (indice < 0) return false;
    selezioneAnno(indice);
    // True also when the year was already selected; false when selezioneAnno refused, as it does
    // while a new document is being named.
    return stato.IndiceAnno == indice;
}

// Adds the year before the oldest one, which is at the front of the list. With 2019 in front it
// creates the folder 2018 and the button then offers 2017.
void ComandiPrincipali::creaAnno() {
    if (stato.anni.isEmpty() || stato.CartellaUtente.isEmpty() || ciclo.inCreazione()) return;
    const int piuVecchio = stato.anni.front().toInt();
    const QString nuovo = QString::number(piuVecchio - 1);
    // The folder comes first: if it cannot be created, the list and the indices are still
    // untouched.
    if (const Esito esito = creaCartella(stato.CartellaUtente + nuovo); !esito) {
        MsgBox(esito.errore);
        return;
    }
    // The new year goes first: the indices of the others move up by one.
    stato.anni.prepend(nuovo);
    // With the first year shown, 0 becomes 1, so selezioneAnno(0) sees a different index and goes
    // on. The value -1 has to stay, as it marks that no year was shown.
    if (stato.IndiceAnno >= 0) ++stato.IndiceAnno;
    ++stato.annoSelezionato;
    didascaliaCreaAnno = QStringLiteral("Crea Anno ") + QString::number(piuVecchio - 2);
    selezioneAnno(0);
}

void ComandiPrincipali::aiutoCreaAnno() const {
    MsgBox(AIUTO_CREA_ANNO);
}

// --- the document labels and the date ----------------------------------------------------

void ComandiPrincipali::EtichetteDocumento(bool mostra) {
    // Starts from blank labels each time, so whatever is not filled in below disappears from the
    // window.
    etichette = EtichetteSelezionato();
    etichette.tipo = etichettaDellaGriglia(iGr());
    if (mostra && FinestraCorrente == Finestra::Lista) {
        const GrigliaLista& g = lista.griglie[size_t(iGr())];
        if (g.riga >= PRIMA_RIGA_DOCUMENTO && g.riga <= g.ultimaRiga()) {
            etichette.visibili = true;
            etichette.numero = g.cella(g.riga, ColNumero);
            etichette.data = g.cella(g.riga, ColData);
            etichette.nomeFile = g.cella(g.riga, ColCliente);
        }
    }
    // Copied before the open document's values go in, so it carries a name only while the list is
    // shown with a document selected.
    etichettaLista = etichette.nomeFile;
    // The kind is used as a grid number, so the values of TipoDocumento must agree with the order
    // of the grids.
    if (FinestraCorrente == Finestra::Documento && documentoInModifica.aperto) {
        // Hidden while the editor is shown, the labels keep the open document.
        etichette.tipo = etichettaDellaGriglia(int(documentoInModifica.tipo));
        etichette.numero = documentoInModifica.numero;
        etichette.data = documentoInModifica.data;
        etichette.nomeFile = documentoInModifica.nomeFile;
    }
}

bool ComandiPrincipali::dataModificabile() const {
    if (FinestraCorrente == Finestra::Nessuna || ciclo.inCreazione() || ciclo.pannelloPerNomeAperto)
        return false;
    const GrigliaLista& g = lista.griglie[size_t(iGr())];
    return g.riga >= PRIMA_RIGA_DOCUMENTO && g.riga <= g.ultimaRiga();
}

// Changes the date of the selected document, provided that the rows stay in date order. Returns
// false, with the row unchanged, when the date is not editable, the choice is cancelled or the
// date falls outside its neighbours.
bool ComandiPrincipali::cambiaData() {
    if (!dataModificabile()) return false;
    GrigliaLista& g = lista.griglie[size_t(iGr())];
    const int r = g.riga;
    if (r < PRIMA_RIGA_DOCUMENTO || r > g.ultimaRiga()) return false;
    const QString anno = QString::number(lista.anno);
    // The first ten characters of a row's key are its date as "yyyy/mm/dd". At either end of the
    // list the year's first or last day takes the place of the missing neighbour.
    const QString inferiore = r > PRIMA_RIGA_DOCUMENTO ? g.cella(r - 1, ColChiave).left(10)
                                                       : anno + QStringLiteral("/01/01");
    const bool successiva = r < g.ultimaRiga();
    const QString superiore =
        successiva ? g.cella(r + 1, ColChiave).left(10) : anno + QStringLiteral("/12/31");

    const QString dataRiga = g.cella(r, ColData);
    // The archive's year is fixed, and a document always has a date: no "Data Nulla".
    const QString dataScelta = ScegliData(dataRiga.left(6) + anno, true, lista.anno, false);
    const std::optional<QDate> data = leggeData(dataScelta);
    if (!data) return false; // cancelled
    const QString chiave = data->toString(QStringLiteral("yyyy/MM/dd"));
    // Year-first dates of fixed width sort correctly as text. Between 2024/02/10 and 2024/03/05,
    // both limits are accepted and 2024/03/06 is refused.
    if (chiave < inferiore || chiave > superiore) {
        QString messaggio = QStringLiteral("Operazione annullata\r\nLa data immessa (") +
                            scriveData(*data) +
                            QStringLiteral(") non è coerente con quella degli altri documenti in "
                                           "archivio:\r\ndeve essere non anteriore a ") +
                            dataEstesa(inferiore);
        if (successiva)
            messaggio +=
                QStringLiteral(" e non posteriore a ") + dataEstesa(superiore) + QLatin1Char('.');
        MsgBox(messaggio);
        return false;
    }
    lista.sceltaGriglia(iGr());
    // Goes into RinumeraDocumenti as the new date and comes back as the path of the document,
    // which replaces DocumentoCorrente below.
    QString percorso = scriveData(*data);
    if (!ciclo.RinumeraDocumenti(r, 0, percorso)) return false;
    etichette.data = g.cella(r, ColData);
    if (!stato.DocumentoCorrente.isEmpty()) {
        stato.DocumentoCorrente = percorso;
        if (documentoInModifica.aperto) documentoInModifica.data = etichette.data;
    }
    return true;
}
