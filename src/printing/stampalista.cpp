/*
 * Builds the year's list as one RTF table and leaves it in the temporary print file. StampaLista
 * guards against an empty year and a busy file, then rtfLista appends the heading, the invoice
 * grid, the credit note grid and, when both exist, the grand total. Everything goes through one
 * ScrittoreRtf in output order, so the sequence of the calls is the layout of the page: a
 * paragraph mark must come before the cell it aligns, and FINE_RIGA after the last cell of a row.
 */
#include "printing/stampalista.h"

#include "platform/interazione.h"
#include "printing/rtf.h"

namespace {
const QString CENTRO = QStringLiteral(R"(\pard\qc\nowidctlpar\intbl\adjustright )");
const QString SINISTRA = QStringLiteral(R"(\pard\nowidctlpar\intbl\adjustright )");
const QString DESTRA = QStringLiteral(R"(\pard\qr\nowidctlpar\intbl\adjustright )");
const QString FINE_RIGA =
    QStringLiteral(R"(\pard\nowidctlpar\widctlpar\intbl\adjustright {\f1\fs16\cgrid0 \row })");

// The text goes in as it is, so it must already be valid RTF: list values pass through cellaLista,
// which converts them first, while the fixed captions come here directly. The braces confine bold
// and font to this cell.
QString cella(const QString& testo, bool grassetto) {
    return QStringLiteral("{") + (grassetto ? QStringLiteral(R"(\b)") : QString()) +
           QStringLiteral(R"(\f1\fs18\cgrid0 )") + testo + QStringLiteral(R"(\cell })");
}

// A cell of the list: the displayed text without the blanks around it.
QString cellaLista(const QString& testo, bool grassetto) {
    return cella(testoRtf(testo.trimmed()), grassetto);
}

// The five amount columns: taxable, VAT, INPS and L. 6/1981 each after the
// right-alignment mark, the withholding after the previous one.
void importi(ScrittoreRtf& rtf, const RigaStampaLista& r, bool grassetto) {
    // The order of the pointers is the order of the printed columns and must match the heading.
    // The withholding needs no mark of its own, because paragraph properties last until the next
    // \pard and it stays right-aligned.
    for (const QString* importo : {&r.imponibile, &r.iva, &r.inps, &r.contributoL681}) {
        rtf << DESTRA;
        rtf << cellaLista(*importo, grassetto);
    }
    rtf << cellaLista(r.ritenuta, grassetto);
}

void rigaDocumento(ScrittoreRtf& rtf, const RigaStampaLista& r) {
    rtf << CENTRO;
    rtf << cellaLista(r.numero, false);
    rtf << CENTRO;
    rtf << cellaLista(r.data, false);
    rtf << SINISTRA;
    rtf << cellaLista(r.cliente, false);
    importi(rtf, r, false);
    rtf << FINE_RIGA;
}

// The two empty cells stand in for number and date: with the caption and the five amounts they
// make eight cells, as many as a document row has.
void rigaSomma(ScrittoreRtf& rtf, const RigaStampaLista& totali, const QString& didascalia) {
    rtf << CENTRO;
    rtf << cella(QString(), false);
    rtf << CENTRO;
    rtf << cella(QString(), false);
    rtf << DESTRA;
    rtf << cella(didascalia, true);
    importi(rtf, totali, true);
    rtf << FINE_RIGA;
}

void griglia(ScrittoreRtf& rtf, const GrigliaStampaLista& g, const QString& didascalia) {
    // A kind without documents prints nothing, not even its sum row.
    if (g.documenti.empty()) return;
    for (const RigaStampaLista& r : g.documenti) rigaDocumento(rtf, r);
    rigaSomma(rtf, g.totali, didascalia);
}
} // namespace

QByteArray rtfLista(const DatiStampaLista& dati) {
    ScrittoreRtf rtf;
    prologoLista(rtf, dati.autore);
    rtf << QStringLiteral(
        R"(\pard\plain\li150\nowidctlpar\widctlpar\tx1700\adjustright\fs20\lang1040\cgrid)");
    ScriveRigaTabella(rtf, -1, -1);
    rtf << QStringLiteral(R"(\pard\qc\nowidctlpar\intbl\adjustright)");
    rtf << QStringLiteral(R"({\f1\fs18\cgrid0 N.\cell Data\cell })");
    rtf << QStringLiteral(R"(\pard\nowidctlpar\intbl\adjustright {\f1\fs18\cgrid0 CLIENTE\cell })");
    rtf << QStringLiteral(
        R"(\pard\qr\nowidctlpar\intbl\adjustright {\f1\fs18\cgrid0 IMPONIBILE\cell I. V. A.\cell Contributo INPS\cell art.2 ex L. 6/81\cell Rit. d'Acconto\cell})");
    rtf << QStringLiteral(
        R"(\pard\nowidctlpar\widctlpar\intbl\adjustright {\f1\fs16\cgrid0 \row })");

    griglia(rtf, dati.fatture, QStringLiteral(" Sommano le FATTURE"));
    griglia(rtf, dati.noteDiCredito, QStringLiteral("Sommano le NOTE di CREDITO"));

    // With a single kind its own sum row closes the table.
    if (!dati.fatture.documenti.empty() && !dati.noteDiCredito.documenti.empty()) {
        rtf << QStringLiteral(R"({\par })");
        rtf << cella(QString(), true);
        rtf << QStringLiteral(R"(\pard\qc\nowidctlpar\intbl\adjustright)");
        rtf << cella(QString(), true);
        rtf << DESTRA;
        rtf << cella(QStringLiteral("Totale complessivo"), true);
        importi(rtf, dati.complessivo, true);
        rtf << FINE_RIGA;
    }

    rtf << QStringLiteral(
        R"(\pard\plain \li150\nowidctlpar\widctlpar\tx1700\adjustright\fs20\lang1040\cgrid)");
    // The closing brace has no partner in this function: it ends the group left open since the
    // start of the document.
    rtf << QStringLiteral(R"(\par })");
    return rtf.bytes();
}

EsitoStampa StampaLista(const DatiStampaLista& dati, OpzioniStampe& opzioni,
                        const QString& cartellaAnno) {
    // Pro-forma invoices count here although they are not printed: a year holding nothing else
    // passes and gives a table with just its heading.
    if (dati.vuota()) {
        MsgBox(MESSAGGIO_LISTA_VUOTA);
        return EsitoStampa::Vuota;
    }
    if (!AprePerWord(opzioni.fileTemporaneo())) return EsitoStampa::Occupata;
    if (!scriveStampa(opzioni.fileTemporaneo(), rtfLista(dati))) return EsitoStampa::Errore;
    // The options change only after the file has been written; the earlier returns leave the save
    // dialog's settings as they were.
    opzioni.impostaDocumentoCorrente({});
    opzioni.SalvaComeDOC(NOME_REGISTRO, 2, {}, cartellaAnno);
    return EsitoStampa::Scritta;
}
