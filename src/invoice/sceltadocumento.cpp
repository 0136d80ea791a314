/*
 * Runs a modal chooser over the archive's document list: it turns the caller's request into a
 * mode, builds the grid, follows the selected row and hands a confirmed choice to the document
 * list. The selected row in the grid is the shared state, which the preview and the confirming
 * actions work from. A confirmed copy puts the row's path in the shell's DocumentoCorrente, reads
 * the wanted parts into the editor when needed, hides the window and ends with NuovoDocumento,
 * whose argument says how to finish. Choosing an invoice for a credit note only stores its path.
 * An opening starts with apre, which resets what the previous use left behind.
 */
#include "invoice/sceltadocumento.h"

#include "archive/letturalista.h"
#include "platform/filesistema.h"
#include "platform/interazione.h"
#include "shell/filedocumento.h"
#include "shell/statoshell.h"
#include "util/filedati.h"

#include <algorithm>

const QString SceltaDocumento::NESSUN_DOCUMENTO_VALIDO =
    QStringLiteral("Nessun Documento Valido Selezionato");
const QString SceltaDocumento::SOLO_FATTURE =
    QStringLiteral("Occorre selezionare una Fattura: una Nota di Credito o una Fattura ProForma "
                   "non può essere corretta da una Nota di Credito.");
const QString SceltaDocumento::DIDASCALIA_SCELTA_FATTURA =
    QStringLiteral("Collega la Fattura Selezionata alla Nota di Credito");
const QString SceltaDocumento::SCEGLIERE_OPZIONE =
    QStringLiteral("Per copiare il cliente selezionato occorre scegliere una delle tre opzioni "
                   "alla destra del comando.");

namespace {
const QString TRATTINI = QStringLiteral("--------------");
const QString TITOLO_COPIA_CONTENUTO = QStringLiteral("Lista Documenti per copiarne il Contenuto");
} // namespace

SceltaDocumento::SceltaDocumento(StatoShell& statoShell, CicloDocumenti& cicloDocumenti,
                                 Documento& documentoEditor)
    : stato(statoShell), ciclo(cicloDocumenti), editor(documentoEditor) {}

// Sets the whole state before ComponeLista runs, because the list depends on indiceAnno and
// cliente, and only then places the selection. The final selezionaRiga must come last, as it
// passes the selected customer on to the name panel.
void SceltaDocumento::apre(const RichiestaScelta& richiesta) {
    switch (richiesta.modo) {
    case RichiestaScelta::Modo::CopiaGeneralita:
        modo = Modo::CopiaGeneralita;
        break;
    case RichiestaScelta::Modo::CopiaContenuto:
        modo = Modo::CopiaContenuto;
        break;
    case RichiestaScelta::Modo::FatturaCollegata:
        modo = Modo::SceltaFattura;
        break;
    // PerNome lands here too: a by-customer listing is only consulted, and differs from a year's
    // listing just by the cliente kept below.
    default:
        modo = Modo::Consultazione;
        break;
    }
    // A creation starts from an empty editor.
    if (modo == Modo::CopiaGeneralita || modo == Modo::CopiaContenuto)
        editor = stato.documentoVuoto();
    // Emptied at each opening, so that after a cancelled choice the caller does not find the
    // invoice picked the time before.
    fatturaScelta.clear();
    indiceAnno = richiesta.indiceAnno;
    // The request's customer has two distinct uses: for PerNome it filters the list over every
    // year, while for CopiaGeneralita it is only searched for among the rows of the chosen year.
    cliente = richiesta.modo == RichiestaScelta::Modo::PerNome ? richiesta.cliente : QString();
    clienteDaTrovare =
        richiesta.modo == RichiestaScelta::Modo::CopiaGeneralita ? richiesta.cliente : QString();
    titoloFisso = richiesta.titolo;
    nome = richiesta.nome;
    opzione = Nessuna;
    visibile = true;
    ComponeLista(richiesta.chiave);
    // Activation: the last document of the customer handed over, if any.
    if (richiesta.chiave.isEmpty() && !clienteDaTrovare.isEmpty()) {
        // Going up from the bottom makes the first match the customer's last row. Without a match
        // the row set by ComponeLista stays. A key in the request takes precedence, since this
        // search runs only when the key is empty.
        for (int r = griglia.ultimaRiga(); r >= PRIMA_RIGA_DOCUMENTO; --r) {
            if (griglia.cella(r, ColCliente).toLower() == clienteDaTrovare.toLower()) {
                griglia.riga = r;
                break;
            }
        }
    }
    clienteDaTrovare.clear();
    // The selected row's customer goes to the list's name field at once: it
    // is the customer that "COPIA il Cliente Selezionato ..." copies.
    selezionaRiga(griglia.riga);
}

// Rebuilds the grid from the archive, replacing the old selection. With no customer and an index
// outside the year list, the list of years passed on is empty.
void SceltaDocumento::ComponeLista(const QString& chiave) {
    QStringList anni;
    if (!cliente.isEmpty())
        anni = stato.anni; // every year while listing one customer
    else if (indiceAnno >= 0 && indiceAnno < stato.anni.size())
        anni << stato.anni[indiceAnno];
    griglia = ComponeListaScelta(stato.CartellaUtente, anni, cliente);
    // The loop does not stop at a match, so with a repeated key the last row wins; an unknown key
    // leaves the row that the new grid came with.
    if (!chiave.isEmpty())
        for (int r = PRIMA_RIGA_DOCUMENTO; r <= griglia.ultimaRiga(); ++r)
            if (griglia.cella(r, ColChiave) == chiave) griglia.riga = r;
}

// A valid year is remembered even while the chooser is hidden, but the list is rebuilt only when
// it is shown. In a by-customer listing the rebuild still covers every year, because ComponeLista
// looks at cliente first.
void SceltaDocumento::sceltaAnno(int indice) {
    if (indice < 0 || indice >= stato.anni.size()) return;
    indiceAnno = indice;
    if (!visibile) return;
    ComponeLista();
    selezionaRiga(griglia.riga);
}

void SceltaDocumento::selezionaRiga(int riga) {
    // The totals row may be selected as well, so the actions ask rigaDocumento whether a real
    // document is chosen. std::clamp requires that ultimaRiga() is not below RIGA_TOTALI.
    griglia.riga = std::clamp(riga, RIGA_TOTALI, griglia.ultimaRiga());
    const int r = rigaDocumento();
    // The name follows the selection only while the name panel is open and the customer is being
    // copied; in the other modes moving through the rows must not rename the new document.
    if (r && modo == Modo::CopiaGeneralita && ciclo.pannelloNomeAperto)
        ciclo.clienteDallaRiga(griglia.cella(r, ColCliente));
}

// Zero can mean "none" only as long as PRIMA_RIGA_DOCUMENTO is above 0. The upper bound matters
// when the grid holds no documents.
int SceltaDocumento::rigaDocumento() const {
    return griglia.riga >= PRIMA_RIGA_DOCUMENTO && griglia.riga <= griglia.ultimaRiga()
               ? griglia.riga
               : 0;
}

// The row is not checked here: callers pass one that rigaDocumento, or their own test, has found
// to be a document row.
QString SceltaDocumento::percorsoRiga(int riga) const {
    return ::ComponeFile(stato.CartellaUtente, griglia.righe[riga], TipoGriglia::Scelta);
}

// With one document in 2024 and the fixed part "Documenti", the result is "Documenti", a
// non-breaking space, "- n.  1   Documento registrato nell'anno 2024". A fixed part that begins
// with "Tutti" gets no year, since such a list is not tied to one.
QString SceltaDocumento::didascalia() const {
    const int n = griglia.documenti();
    QString testo = titoloFisso + QChar(0xA0) + QStringLiteral("- ");
    if (n == 0)
        testo += QStringLiteral("Nessun Documento registrato");
    else
        testo += QStringLiteral("n.  ") + QString::number(n) +
                 (n == 1 ? QStringLiteral("   Documento registrato")
                         : QStringLiteral("   Documenti registrati"));
    if (!titoloFisso.startsWith(QLatin1String("Tutti")) && indiceAnno >= 0 &&
        indiceAnno < stato.anni.size())
        testo += QStringLiteral(" nell'anno ") + stato.anni[indiceAnno];
    return testo;
}

QString SceltaDocumento::didascaliaCopiaContenuto() const {
    // The name as it stands in the list's name panel (rows chosen here change it).
    const QString attuale = ciclo.pannelloNomeAperto ? ciclo.nomeNuovo : nome;
    return QStringLiteral("Salva \"") + attuale +
           QStringLiteral("\" con il Contenuto del Documento Selezionato");
}

QString SceltaDocumento::didascaliaAnnulla() const {
    return modo == Modo::Consultazione ? QStringLiteral("Chiude") : QStringLiteral("Annulla");
}

bool SceltaDocumento::scegliFattura() {
    if (modo != Modo::SceltaFattura) return false;
    const int r = rigaDocumento();
    if (r == 0) {
        MsgBox(NESSUN_DOCUMENTO_VALIDO);
        return false;
    }
    // The kind is taken from the grid row, without opening the file. On a refusal the window stays
    // open, so another row can be chosen.
    if (tipoDellaRiga(griglia.righe[r], TipoGriglia::Scelta) != TipoDocumento::Fattura) {
        MsgBox(SOLO_FATTURE);
        return false;
    }
    fatturaScelta = percorsoRiga(r);
    visibile = false;
    return true;
}

// Builds the heading from the grid cells alone, then reads the file record by record for the lines
// and the customer. The reads must follow the order of the records in the file, so a skipped or
// added read shifts everything after it.
SceltaDocumento::Anteprima SceltaDocumento::anteprima() const {
    Anteprima a;
    if (!griglia.haDocumenti()) return a;
    const int r = griglia.riga;
    const QString numeroCella = griglia.cella(r, ColNumero);
    QString tipo = QStringLiteral("FATTURA ");
    if (numeroCella.startsWith(QLatin1Char('-')))
        tipo = QStringLiteral("NOTA DI CREDITO ");
    else if (numeroCella.startsWith(QLatin1Char('^')))
        tipo = QStringLiteral("FATTURA PROFORMA ");
    // A marked number has its sign and a space in front: "- 12" becomes "12", while a plain "12"
    // is kept whole.
    const QString numero =
        numeroCella.contains(QLatin1Char(' ')) ? numeroCella.mid(2) : numeroCella;
    const bool totali = r < PRIMA_RIGA_DOCUMENTO;
    a.documento = (totali ? TRATTINI : griglia.cella(r, ColCliente)) + ACAPO + tipo +
                  QStringLiteral(" n° ") + numero + ACAPO + QStringLiteral("in data ") +
                  griglia.cella(r, ColData) + ACAPO + TRATTINI + ACAPO;
    // The totals row has no file behind it, so its preview ends with the heading.
    if (totali) return a;

    // A missing file is not reported as unreadable; it goes on to the record checks, where the
    // lack of a first text gives "DOCUMENTO VUOTO".
    const FileLetto letto = leggeFile(trovaPercorso(percorsoRiga(r)), TipoFile::Documento);
    if (!letto.letto() && !letto.mancante()) {
        a.documento = QStringLiteral("FILE NON LEGGIBILE: ") + letto.motivo;
        return a;
    }
    LettoreDati file(letto.bytes);
    const std::optional<QString> record1 = file.testo();
    if (!record1) {
        a.documento = QStringLiteral("DOCUMENTO VUOTO");
        return a;
    }
    if (!record1->startsWith(CODICE1)) {
        a.documento = QStringLiteral("FILE NON VALIDO");
        return a;
    }
    // Read into a throwaway document just to move the reader past the general part; the editor's
    // document must not change because of a preview.
    Documento nessuno;
    LeggeGeneralità(&file, false, nessuno, PredefinitiDocumento());
    const auto colonne = file.intero();
    const auto griglie = file.intero();
    file.salta(); // the VAT text
    // The counts come from the file, so they are bounded before they drive the loops; a count that
    // cannot be read becomes 0.
    const qint64 c = colonne ? std::clamp<qint64>(*colonne, 0, 50) : 0;
    const qint64 g = griglie ? std::clamp<qint64>(*griglie, 0, 50) : 0;
    for (qint64 i = 0; i < g && !file.fallito(); ++i) {
        file.salta(); // the grid's total
        const auto righe = file.intero();
        const qint64 n = righe ? std::clamp<qint64>(*righe, 0, 1000000) : 0;
        for (qint64 k = 0; k < n * c; ++k) {
            const auto cella = file.testo();
            // Leaves only the cells of this grid; the outer loop then ends through file.fallito().
            // Without it a wrong row count could spin through millions of failed reads.
            if (!cella) break;
            a.documento += codice2InVirgolette(*cella) + ACAPO;
        }
    }
    // Text1: the customer text split at its second ",", without the
    // "Spett/le " that begins it, and the tax identifiers.
    const QString testoCliente = codice2InVirgolette(file.testo().value_or(QString()));
    const QString identificativi = codice2InVirgolette(file.testo().value_or(QString()));
    const qsizetype prima = testoCliente.indexOf(QLatin1Char(','));
    const qsizetype seconda = prima < 0 ? -1 : testoCliente.indexOf(QLatin1Char(','), prima + 1);
    // "Spett/le " is 9 characters long. From "Spett/le Rossi, Studio, Via Roma 1" the first part
    // is "Rossi, Studio" and the second "Via Roma 1"; with fewer than two commas the whole text
    // goes in the first part.
    const QString parteA = (seconda < 0 ? testoCliente : testoCliente.left(seconda)).mid(9);
    const QString parteB = seconda < 0 ? QString() : testoCliente.mid(seconda + 1);
    a.cliente = parteA.trimmed() + ACAPO + parteB.trimmed() + QStringLiteral("  (") +
                identificativi.trimmed() + QLatin1Char(')');
    return a;
}

// False does not always mean failure: ConIlContenutoDi succeeds and still returns false, because
// the window stays open for a second choice.
bool SceltaDocumento::copiaCliente() {
    const int r = rigaDocumento();
    if (r == 0) {
        MsgBox(NESSUN_DOCUMENTO_VALIDO);
        return false;
    }
    if (opzione == Nessuna) {
        MsgBox(SCEGLIERE_OPZIONE);
        return false;
    }
    // The new document is named after the customer chosen here.
    if (ciclo.pannelloNomeAperto) ciclo.clienteDallaRiga(griglia.cella(r, ColCliente));
    stato.DocumentoCorrente = percorsoRiga(r);
    switch (opzione) {
    case ConTuttoIlContenuto:
        visibile = false;
        // Nothing is read into the editor here: the path left in DocumentoCorrente is what
        // identifies the document to copy.
        ciclo.NuovoDocumento(NuovoCopiaIntera);
        return true;
    case ConIlContenutoDi:
        // The customer now; the lines from the document chosen next.
        stato.LeggeFattura(editor, true, false);
        if (stato.DocumentoCorrente.isEmpty()) return false; // not a document
        // Cleared because this document gave only its customer; copiaContenuto sets the path again
        // from the row chosen next. The change of mode also stops selezionaRiga from renaming the
        // new document while that row is sought.
        stato.DocumentoCorrente.clear();
        modo = Modo::CopiaContenuto;
        titoloFisso = TITOLO_COPIA_CONTENUTO;
        opzione = Nessuna;
        return false;
    case Vuoto:
        stato.LeggeFattura(editor, true, false);
        if (stato.DocumentoCorrente.isEmpty()) return false;
        visibile = false;
        ciclo.NuovoDocumento(NuovoVuoto);
        return true;
    default:
        return false;
    }
}

// Second step of ConIlContenutoDi, or the only step when the chooser is opened in CopiaContenuto
// mode.
bool SceltaDocumento::copiaContenuto() {
    const int r = rigaDocumento();
    if (r == 0) {
        MsgBox(NESSUN_DOCUMENTO_VALIDO);
        return false;
    }
    stato.DocumentoCorrente = percorsoRiga(r);
    // The lines and totals only: the customer string stays the one of the
    // customer texts already in the editor.
    const QString stringaCliente = editor.stringaCliente;
    stato.LeggeFattura(editor, false, true);
    editor.stringaCliente = stringaCliente;
    if (stato.DocumentoCorrente.isEmpty()) return false;
    visibile = false;
    ciclo.NuovoDocumento(NuovoConContenuto);
    return true;
}

// NuovoDocumento is called here in every mode, so the document list also learns that a
// consultation was closed.
void SceltaDocumento::annulla() {
    visibile = false;
    ciclo.NuovoDocumento(NuovoAnnullato);
}

QList<FatturaDelCliente> fattureDelCliente(const StatoShell& stato, const QString& cliente) {
    QList<FatturaDelCliente> fatture;
    // An empty name stands for "no customer filter" in this chooser, so it must not reach the list
    // as a search.
    if (cliente.isEmpty()) return fatture;
    const GrigliaLista griglia = ComponeListaScelta(stato.CartellaUtente, stato.anni, cliente, true);
    // Read from the bottom up to put the newest first. Credit notes, pro formas and rows that give
    // no path are left out.
    for (int r = griglia.ultimaRiga(); r >= PRIMA_RIGA_DOCUMENTO; --r) {
        const RigaLista& riga = griglia.righe[r];
        if (tipoDellaRiga(riga, TipoGriglia::Scelta) != TipoDocumento::Fattura) continue;
        const QString percorso = ::ComponeFile(stato.CartellaUtente, riga, TipoGriglia::Scelta);
        if (percorso.isEmpty()) continue;
        fatture.append({percorso, QStringLiteral("Fattura n. ") + riga.cella(ColNumero) +
                                      QStringLiteral(" del ") + riga.cella(ColData) +
                                      QStringLiteral("  -  Totale ") + riga.cella(ColTotale)});
    }
    return fatture;
}
