/*
 * Runs the invoice editor on the open document, which lives in ComandiPrincipali and is reached
 * through documento(). Grid row 0 is the heading, so data row r is element r - 1 of the stored
 * rows. Changes of amounts, rows removed and the rounding box lead to CalcolaFattura, whose
 * results feed both the totals row and the print. Options that the shared state also holds are
 * written to both places. The two functions at the end decide whether an arrow stays inside a
 * wrapped description or leaves it.
 */
#include "invoice/editorfattura.h"

#include "platform/interazione.h"
#include "platform/sistema.h"
#include "printing/stampafattura.h"
#include "shell/comandiprincipali.h"
#include "shell/statoshell.h"
#include "util/importi.h"

// The trailing blanks separate the caption from the currency symbol that didascaliaTotali appends.
const QString EditorFattura::DIDASCALIA_PRESTAZIONI = QStringLiteral("SOMMANO le PRESTAZIONI  ");
const QString EditorFattura::DIDASCALIA_ANTICIPAZIONI =
    QStringLiteral("SOMMANO le ANTICIPAZIONI  ");
const std::array<QString, 2> EditorFattura::INTESTAZIONI_DESCRIZIONE{
    QStringLiteral("Descrizione delle Prestazioni"),
    QStringLiteral("Descrizione delle Anticipazioni")};
const QString EditorFattura::INTESTAZIONE_IMPORTO = QStringLiteral("Importo");
const QString EditorFattura::MODELLO_IMPORTO = QStringLiteral("-000.000.000");
const QString EditorFattura::NON_DISPONIBILE_CLIENTI =
    QStringLiteral("La finestra «Archivio Clienti» non è ancora disponibile.");
const QString EditorFattura::NON_DISPONIBILE_INTESTAZIONE =
    QStringLiteral("La finestra «Generalità Utente» non è ancora disponibile.");
const QString EditorFattura::TESTO_AIUTO = QStringLiteral(
    "Utilizzare le freccette a destra di questo pulsante di aiuto per modificare la posizione "
    "delle righe nel documento\r\n"
    "I valori percentuali relativi a:  IVA, Contributi e Ritenute d'Acconto, sono gestibili con "
    "l'apposito comando. Si fa presente che, indipendentemente dalle impostazioni di default, "
    "liberamente assegnate per ogni utente, tali valori possono essere diversi nei vari "
    "documenti, assegnando loro, temporaneamente, valori diversi da zero se dovuti o nulli in "
    "caso contrario.\r\n\r\n"
    "Si segnala che il programma consente di calcolare A RITROSO l'Onorario a partire "
    "dall'IMPORTO DA PAGARE.\r\n"
    "Per attivare questa procedura fare clic sulla casella in basso a destra relativa "
    "all'Importo TOTALE FATTURA (casella gialla) e digitarlo.\r\n"
    "L'opzione sarà consentita se è attiva la griglia \"Prestazioni\" e sempre che siano state "
    "inserite non più di una Prestazione con importo diverso da zero.\r\n\r\n"
    "N.B.: Per Anticipazioni e/o Spese si intende \"Importi non Imponibili\". Vengono editati "
    "separatamente dalle normali prestazioni ma vengono inseriti, a seguire, nello stesso "
    "documento di stampa.");

EditorFattura::EditorFattura(ComandiPrincipali& principale) : comandi(principale) {}

Documento& EditorFattura::documento() {
    return comandi.documentoAperto;
}

const Documento& EditorFattura::documento() const {
    return comandi.documentoAperto;
}

StatoShell& EditorFattura::stato() const {
    return comandi.stato;
}

std::vector<QStringList>& EditorFattura::righe(int g) {
    Documento& d = documento();
    // A document with fewer than two grids is completed here, so both indexes exist. An index
    // other than GrigliaSpese falls back to the services.
    if (d.griglie.size() < 2) d.griglie.resize(2);
    return d.griglie[size_t(g == GrigliaSpese ? GrigliaSpese : GrigliaPrestazioni)].righe;
}

const std::vector<QStringList>& EditorFattura::righe(int g) const {
    // The const form reuses the other one, so even a read can add missing grids to the document.
    return const_cast<EditorFattura*>(this)->righe(g);
}

void EditorFattura::assicuraRighe() {
    // A grid always has at least one data row, of two cells.
    for (int g : {GrigliaPrestazioni, GrigliaSpese}) {
        auto& r = righe(g);
        if (r.empty()) r.push_back({QString(), QString()});
        for (QStringList& riga : r)
            while (riga.size() < 2) riga << QString();
    }
}

int EditorFattura::righeDati(int g) const {
    return int(righe(g).size());
}

// --- opening -----------------------------------------------------------------------------------

void EditorFattura::carica() {
    // The order matters: the rows are completed first, and the rates must be in aliquoteDocumento
    // before attiva, which makes the first calculation with them.
    assicuraRighe();
    AggiornaIva();
    attiva();
}

void EditorFattura::attiva() {
    Option2_Click(GrigliaPrestazioni);
}

// --- the grids ---------------------------------------------------------------------------------

SorgenteGriglia& EditorFattura::griglia(int indice) {
    return indice == GrigliaSpese ? static_cast<SorgenteGriglia&>(spese) : prestazioni;
}

SorgenteGriglia& EditorFattura::rigaTotali() {
    return totale;
}

QString EditorFattura::didascaliaTotali() const {
    return (grigliaVisibile == GrigliaSpese ? DIDASCALIA_ANTICIPAZIONI : DIDASCALIA_PRESTAZIONI) +
           SimboloValuta + QStringLiteral("  ");
}

void EditorFattura::posizionaCella(int r, int c) {
    // The heading is never the current row. With 3 data rows, 0 becomes 1 and 7 becomes 3; qMax
    // keeps the upper bound from falling below the lower one when there are no rows.
    rigaCorrente = qBound(1, r, qMax(1, righeDati(grigliaVisibile)));
    colonnaCorrente = qBound(0, c, 1);
}

void EditorFattura::modificaCella(int g, int r, int c, const QString& testo) {
    auto& tutte = righe(g);
    if (r < 1 || r > int(tutte.size()) || c < 0 || c > 1) return;
    QStringList& riga = tutte[size_t(r - 1)];
    while (riga.size() < 2) riga << QString();
    if (c == 0) {
        riga[0] = testo;
        return;
    }
    // The cell shows the amount formatted (zero as an empty cell); the editor
    // keeps what was typed.
    const double valore = valoreImporto(testo);
    riga[1] = valore != 0 ? Formatta(valore) : QString();
    // The calculation takes the visible grid as an argument. An edit of the other grid enters the
    // results at the next calculation, such as the one Option2_Click makes when switching.
    if (g == grigliaVisibile) CalcolaFattura();
}

void EditorFattura::Option2_Click(int indice) {
    if (indice != GrigliaPrestazioni && indice != GrigliaSpese) return;
    colonnaCorrente = 0;
    // This has to be set before CalcolaFattura, which passes it on.
    grigliaVisibile = indice;
    assicuraRighe();
    CalcolaFattura();
    rigaCorrente = 1;
    colonnaCorrente = 0;
}

// --- row commands ------------------------------------------------------------------------------

void EditorFattura::cmdSuGiu_Click(int indice) {
    auto& tutte = righe(grigliaVisibile);
    switch (indice) {
    case 0:
    case 1: {
        // coda keeps its default of 0, so the last data row can move as well. The amounts only
        // change places, so no calculation follows, and a result of -1 leaves the current row
        // where it is.
        const int partner = ScambiaRighe(griglia(grigliaVisibile), rigaCorrente,
                                         indice == 0 ? SCAMBIA_SU : SCAMBIA_GIU);
        if (partner >= 0) rigaCorrente = partner;
        break;
    }
    case 2: // "Aggiunge Rigo"
        colonnaCorrente = 0;
        tutte.push_back({QString(), QString()});
        // Data rows count from 1, so the new size is also the number of the row just added.
        rigaCorrente = int(tutte.size());
        break;
    case 3: { // "Elimina Rigo": never the last remaining row
        if (tutte.size() <= 1) return;
        colonnaCorrente = 0;
        // Removing row 3 of 3 erases element 2 and makes row 2 current; removing row 1 of 3 keeps
        // row 1 current, now the row that followed it.
        const int r = qBound(1, rigaCorrente, int(tutte.size()));
        tutte.erase(tutte.begin() + (r - 1));
        CalcolaFattura();
        rigaCorrente = qMin(r, int(tutte.size()));
        break;
    }
    default:
        break;
    }
}

// --- totals ------------------------------------------------------------------------------------

void EditorFattura::AggiornaIva() {
    // The leading :: reaches the free function; without it the name would mean this method.
    // CalcolaFattura below does the same.
    aliquoteDocumento = ::AggiornaIva(documento(), stato().dichiarazioni.valori);
}

void EditorFattura::CalcolaFattura() {
    risultati = ::CalcolaFattura(documento(), aliquoteDocumento, grigliaVisibile);
}

bool EditorFattura::arrotondamento() const {
    // The document stores the choice as a number, and only 1 counts as ticked.
    return documento().arrotondamento == 1;
}

void EditorFattura::Check1_Click(bool spuntato) {
    // While InCaricamento is set the call is dropped, so values placed in the window during
    // loading are not taken as edits. The other tick and alignment handlers begin with the same
    // test.
    if (stato().InCaricamento) return;
    documento().arrotondamento = spuntato ? 1 : 0;
    CalcolaFattura();
}

EsitoRitroso EditorFattura::lbFat_Click() {
    if (grigliaVisibile == GrigliaPrestazioni) {
        // The editor goes to the amount of the first service row first.
        rigaCorrente = 1;
        colonnaCorrente = 1;
    }
    // Only a Calcolato outcome replaces the results; with any other one the previous totals stay,
    // and the caller learns the outcome from the return value.
    const RisultatoRitroso esito = calcoloARitroso(documento(), aliquoteDocumento, grigliaVisibile, risultati);
    if (esito.esito == EsitoRitroso::Calcolato) risultati = esito.totali;
    return esito.esito;
}

// --- customer block and header -------------------------------------------------------------------

void EditorFattura::clickCliente() {
    MsgBox(NON_DISPONIBILE_CLIENTI);
}

void EditorFattura::clickIntestazione() {
    MsgBox(NON_DISPONIBILE_INTESTAZIONE);
}

bool EditorFattura::allineamentoVisibile() const {
    return documento().intestazione.modo() == ModoTestuale;
}

void EditorFattura::alOption_Click(int allineamento) {
    if (stato().InCaricamento) return;
    // The document and the shared letterhead editor each hold a letterhead; changing just one
    // would leave them different.
    documento().intestazione.allineaTutte(allineamento);
    stato().intestazioneEditor.allineaTutte(allineamento);
}

void EditorFattura::chRiquadro_Click(bool spuntato) {
    if (stato().InCaricamento) return;
    documento().intestazione.impostaRiquadro(spuntato);
    stato().intestazioneEditor.impostaRiquadro(spuntato);
}

// --- texts area --------------------------------------------------------------------------------

void EditorFattura::chBanca_Click(bool spuntato) {
    if (stato().InCaricamento) return;
    // The document's flag goes to the print, while the shared one is among the values the rates
    // dialog works on. The dialog's changed flag is not set here.
    documento().dichiarazioni.stampaBanca = spuntato;
    stato().dichiarazioni.valori.stampaBanca = spuntato;
}

void EditorFattura::chInformativa_Click(bool spuntato) {
    if (stato().InCaricamento) return;
    documento().dichiarazioni.stampaInformativa = spuntato;
    stato().dichiarazioni.valori.stampaInformativa = spuntato;
}

void EditorFattura::Label1_Click(int indice) {
    // The label passes the opposite of the current flag to the box's own handler, so the loading
    // test and the double write apply to it too. Other indexes do nothing.
    if (indice == 2) chBanca_Click(!documento().dichiarazioni.stampaBanca);
    if (indice == 3) chInformativa_Click(!documento().dichiarazioni.stampaInformativa);
}

// --- commands ----------------------------------------------------------------------------------

bool EditorFattura::salva() {
    const Esito esito = stato().SalvaDocumento(documento());
    if (!esito) MsgBox(esito.errore);
    return esito.ok;
}

EsitoStampa EditorFattura::stampa() {
    const DocumentoInModifica& aperto = comandi.documentoInModifica;
    DatiStampaFattura dati;
    dati.tipo = aperto.tipo;
    dati.documento = documento();
    // The totals are those last calculated, not worked out again here, so any new way of changing
    // rows or rates has to call CalcolaFattura before a print.
    dati.totali = risultati;
    dati.numero = aperto.numero;
    dati.data = aperto.data;
    // A year of 0 means the document has none of its own, and the list's year is used;
    // apreCartellaAnno follows the same rule.
    dati.anno = aperto.anno != 0 ? aperto.anno : comandi.lista.anno;
    dati.annoNelNumero = comandi.annoNelNumero;
    dati.simbolo = SimboloValuta;
    // The logo is chosen from the letterhead in dati, so the document must already have been
    // assigned to it.
    dati.logo = logoDaStampare(dati.documento.intestazione);
    opzioni.impostaFileTemporaneo(fileStampaTemporaneo(stato().FileRtfTemporaneo));
    return StampaFattura(dati, opzioni, stato().DocumentoCorrente);
}

void EditorFattura::aiuto() const {
    ImpostaHelp(TESTO_AIUTO);
}

bool EditorFattura::apreCartellaAnno() const {
    const int anno =
        comandi.documentoInModifica.anno != 0 ? comandi.documentoInModifica.anno : comandi.lista.anno;
    if (stato().CartellaUtente.isEmpty() || anno <= 0) return false;
    // The year is appended directly, so CartellaUtente must already end with a separator for the
    // path to lie inside it.
    return sistema().apreConProgrammaPredefinito(stato().CartellaUtente + QString::number(anno));
}

// --- the grid sources --------------------------------------------------------------------------

int EditorFattura::GrigliaRighe::righe() const {
    // The 1 is the heading row, which cella answers as row 0.
    return 1 + editor.righeDati(indice);
}

QString EditorFattura::GrigliaRighe::cella(int r, int c) const {
    // indice picks one of two headings, so it has to be 0 or 1.
    if (r == 0) return c == 0 ? INTESTAZIONI_DESCRIZIONE[size_t(indice)] : INTESTAZIONE_IMPORTO;
    const auto& tutte = editor.righe(indice);
    if (r < 1 || r > int(tutte.size()) || c < 0) return {};
    const QStringList& riga = tutte[size_t(r - 1)];
    // A stored row with too few cells reads as empty there, without being lengthened.
    return c < riga.size() ? riga[c] : QString();
}

void EditorFattura::GrigliaRighe::modificaCella(int r, int c, const QString& testo) {
    // Going through the editor gets the amount formatted and the totals recalculated.
    editor.modificaCella(indice, r, c, testo);
}

AllineamentoCella EditorFattura::GrigliaRighe::allineamento(int r, int c) const {
    return c == 1 ? AllineamentoCella::Destra : AllineamentoCella::Sinistra;
}

void EditorFattura::GrigliaRighe::scambiaRighe(int prima, int seconda) {
    auto& tutte = editor.righe(indice);
    if (prima < 1 || seconda < 1 || prima > int(tutte.size()) || seconda > int(tutte.size()))
        return;
    // Whole rows are swapped in storage. The inherited version would send each cell through
    // modificaCella, reading formatted amounts back as numbers and recalculating after each amount
    // written to the visible grid. The test above also keeps the heading, row 0, out of the
    // exchange.
    std::swap(tutte[size_t(prima - 1)], tutte[size_t(seconda - 1)]);
}

QString EditorFattura::GrigliaTotale::cella(int r, int c) const {
    // This grid has a single row, numbered 0. Caption and amount are read from the editor at each
    // call, so they follow the visible grid.
    if (r != 0) return {};
    return c == 0 ? editor.didascaliaTotali() : editor.totali().totaleRiga;
}

// --- the description editor's arrows -------------------------------------------------------------

int rigaDelCursore(const QStringList& righeMostrate, const QString& testo, int cursore) {
    int trovata = 0;
    int inizio = 0;
    int lunghezzaPrecedente = 0;
    for (qsizetype k = 0; k < righeMostrate.size(); ++k) {
        const QString& riga = righeMostrate[k];
        const bool paragrafo = k > 0 && riga.startsWith(QStringLiteral("\r\n"));
        if (k > 0) {
            if (paragrafo) {
                // A new paragraph starts after the text's next line break
                // (its line's trailing blanks were not counted).
                const qsizetype acapo = testo.indexOf(QStringLiteral("\r\n"), inizio);
                // When no further line break is found, the line is taken to start at the end of
                // the text.
                inizio = acapo < 0 ? int(testo.size()) : int(acapo) + 2;
            } else {
                inizio += lunghezzaPrecedente;
            }
        }
        // The CR LF that opens a paragraph line was already stepped over by inizio; counting it
        // again would put the next wrapped line two characters too far.
        lunghezzaPrecedente = int(riga.size()) - (paragrafo ? 2 : 0);
        // The last line starting at or before the cursor is kept, so a cursor exactly where two
        // wrapped lines meet counts as being on the lower one.
        if (inizio <= cursore) trovata = int(k);
    }
    return trovata;
}

EsitoFreccia frecciaDescrizione(bool su, const QStringList& righeMostrate, const QString& testo,
                                int cursore) {
    const int riga = rigaDelCursore(righeMostrate, testo, cursore);
    if (su) {
        // Leaving upwards takes two steps: from position 4 of the first line the answer is
        // AllInizio, and only at position 0 is it RigaSopra. The function just names the move and
        // leaves the cursor alone.
        if (riga > 0) return EsitoFreccia::NelTesto;
        return cursore <= 0 ? EsitoFreccia::RigaSopra : EsitoFreccia::AllInizio;
    }
    // Downwards mirrors this with the last line and the end of the text. With no shown lines riga
    // is 0 and the limit -1, so the cursor position alone decides.
    if (riga < int(righeMostrate.size()) - 1) return EsitoFreccia::NelTesto;
    return cursore >= testo.size() ? EsitoFreccia::RigaSotto : EsitoFreccia::AllaFine;
}
