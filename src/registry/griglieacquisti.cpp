/*
 * Answers the grid framework's questions on text, alignment, colour and editing straight from the
 * purchase document and the register, without a copy of their rows. Each class takes its fixed
 * rows off the grid row to reach the data behind it. Only the purchase document's grid accepts
 * edits: modificaCella asks modificabile first, then hands the text to the document and keeps the
 * outcome for the window.
 */
#include "registry/griglieacquisti.h"

#include "registry/acquisti.h"
#include "registry/registro_acquisti.h"
#include "util/filedati.h"

namespace {

// Headings of the register grid, row by row; a heading over both rows is
// written in each (the grid merges them).
const char* const righeIntestazioneRegistro[2][CAMPI_REGISTRO] = {
    {"Registrazione", "Registrazione", "Data di\npagamento", "Documento", "Documento", "Documento",
     "Imponibile", "I.V.A.", "Totale\ndeducibile", "Totale\ndocumento", ""},
    {"Prot.", "Data", "Data di\npagamento", "Num.", "Data", "Fornitore", "Imponibile", "I.V.A.",
     "Totale\ndeducibile", "Totale\ndocumento", ""},
};

// In the order of the document's column indices, since intestazione reads it by column; a line
// feed marks where a heading breaks.
const char* const intestazioniAcquisto[COLONNE_ACQUISTO] = {
    "Codice",           "Descrizione",       "Imponibile", "Quota\nAmm/to\n(%)",
    "Aliquota\ndeducibile\n(%)", "Imponibile\ndeducibile", "I.V.A.\n(%)", "I.V.A.",
    "Totale\ndeducibile", "Totale\ndocumento",
};

// The heading tables hold a bare line feed, which becomes ACAPO here, the line break the grid's
// headings are given in.
QString conAcapo(const char* testo) {
    return QString::fromUtf8(testo).replace(QLatin1Char('\n'), ACAPO);
}

// The columns the document works out by itself. modificabile refuses them and sfondo colours them
// in the totals row, so a change to this list alters both.
bool colonnaCalcolata(int colonna) {
    return colonna == AcqImponibileDeducibile || colonna == AcqIvaDeducibile ||
           colonna == AcqTotaleDeducibile || colonna == AcqTotaleDocumento;
}

} // namespace

// --- the purchase document -------------------------------------------------------------------

QString GrigliaDocumentoAcquisto::intestazione(int colonna) {
    return colonna >= 0 && colonna < COLONNE_ACQUISTO ? conAcapo(intestazioniAcquisto[colonna])
                                                      : QString();
}

int GrigliaDocumentoAcquisto::righe() const {
    // A document with three data rows gives five grid rows, the headings and the totals coming
    // first.
    return RIGHE_FISSE + int(doc.righi.size());
}

QString GrigliaDocumentoAcquisto::cella(int riga, int colonna) const {
    if (riga == 0) return intestazione(colonna);
    // Tested before the shift: rigoDocumento(1) is -1, which the range test below would turn into
    // an empty cell.
    if (riga == RIGA_TOTALI) return doc.totali.value(colonna);
    const int rigo = rigoDocumento(riga);
    if (rigo < 0 || rigo >= doc.righi.size()) return {};
    return doc.righi[rigo].value(colonna);
}

bool GrigliaDocumentoAcquisto::modificabile(int riga, int colonna) const {
    return riga >= RIGHE_FISSE && !colonnaCalcolata(colonna);
}

void GrigliaDocumentoAcquisto::modificaCella(int riga, int colonna, const QString& testo) {
    if (!modificabile(riga, colonna)) return;
    // Overwritten by each accepted edit; a refused one returns above and leaves the earlier
    // outcome in place.
    ultima = doc.cambiaCella(rigoDocumento(riga), colonna, testo);
}

ColoreCella GrigliaDocumentoAcquisto::sfondo(int riga, int colonna) const {
    // The taxable amount is typed, so it is not among the computed columns and has to be named
    // apart to get the same yellow in the totals row.
    if (riga == RIGA_TOTALI && (colonna == AcqImponibile || colonnaCalcolata(colonna)))
        return ColoriGriglia::Giallo;
    return NESSUN_COLORE;
}

AllineamentoCella GrigliaDocumentoAcquisto::allineamento(int riga, int colonna) const {
    if (riga == 0) return AllineamentoCella::Centro;
    switch (colonna) {
    case AcqCodice:
    case AcqAmmortamento:
    case AcqDeducibile:
    case AcqAliquotaIva:
        return AllineamentoCella::Centro;
    case AcqDescrizione:
        return AllineamentoCella::Sinistra;
    // What is left are amounts: the taxable amount and the four computed columns. A column added
    // later would fall here too.
    default:
        return AllineamentoCella::Destra;
    }
}

// --- the register ----------------------------------------------------------------------------

int GrigliaRegistro::righe() const {
    return RIGHE_FISSE + reg.numeroDocumenti();
}

int GrigliaRegistro::colonne() const {
    return CAMPI_REGISTRO;
}

QString GrigliaRegistro::cella(int riga, int colonna) const {
    if (colonna < 0 || colonna >= CAMPI_REGISTRO) return {};
    // Rows 0 and 1 read the table of headings; a negative row is answered with an empty text, as
    // it would index before the table.
    if (riga < RIGHE_FISSE) return riga < 0 ? QString() : conAcapo(righeIntestazioneRegistro[riga][colonna]);
    const int indice = riga - RIGHE_FISSE;
    if (indice >= reg.numeroDocumenti()) return {};
    const QString campo = reg.documenti[indice].value(colonna);
    // The supplier's field is not shown as it is stored: the caption is drawn from it, while the
    // other fields go out unchanged.
    return colonna == RegFornitore ? didascaliaCampo(campo) : campo;
}

AllineamentoCella GrigliaRegistro::allineamento(int riga, int colonna) const {
    if (riga < RIGHE_FISSE) return AllineamentoCella::Centro;
    switch (colonna) {
    case RegProtocollo:
    case RegDataRegistrazione:
    case RegDataPagamento:
    case RegDataEmissione:
        return AllineamentoCella::Centro;
    case RegImponibile:
    case RegIva:
    case RegTotaleDeducibile:
    case RegTotaleDocumento:
        return AllineamentoCella::Destra;
    default:
        return AllineamentoCella::Sinistra;
    }
}

// --- the assets ------------------------------------------------------------------------------

int GrigliaBeni::righe() const {
    return 1 + int(reg.beni.righe.size());
}

int GrigliaBeni::colonne() const {
    return CAMPI_BENE;
}

QString GrigliaBeni::cella(int riga, int colonna) const {
    if (colonna < 0 || colonna >= CAMPI_BENE) return {};
    if (riga == 0) {
        // Built at the first request for a heading and then shared by all grids of this type, so
        // the list is not made again for each cell.
        static const QStringList intestazioni = intestazioniBeni(ACAPO);
        return intestazioni.value(colonna);
    }
    const int indice = riga - 1;
    if (indice < 0 || indice >= reg.beni.righe.size()) return {};
    return reg.beni.righe[indice].value(colonna);
}

AllineamentoCella GrigliaBeni::allineamento(int riga, int colonna) const {
    if (riga == 0) return AllineamentoCella::Centro;
    switch (colonna) {
    case BeneNumero:
    case BeneImporto:
    case BeneBase:
    case BeneQuotaEsercizio:
    case BeneResiduo:
        return AllineamentoCella::Destra;
    case BeneMotivazione:
    case BeneChiave:
        return AllineamentoCella::Sinistra;
    // Columns not named above are centred, the end-of-use date among them.
    default:
        return AllineamentoCella::Centro;
    }
}
