/*
 * Checks the printed list of a year's documents: the RTF made by rtfLista, and StampaLista, which
 * writes it to the temporary file and fills in the print options. The helpers build the expected
 * fragments row by row, and documentoLista puts the prolog, title row and closing around them. The
 * prolog and row definition come from prologoLista and ScriveRigaTabella, which the RTF tests
 * compare with literals, so the tests here concentrate on the body and its order.
 */
#include "printing/rtf.h"
#include "printing/rtf_di_prova.h"
#include "printing/stampalista.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/sistema_di_prova.h"

#include <gtest/gtest.h>

namespace {
// The trailing space is part of the fragment: the title row and the grand total also use centred
// settings without it, and the two forms are not interchangeable in a comparison.
const QString CENTRO = R"(\pard\qc\nowidctlpar\intbl\adjustright )";
const QString SINISTRA = R"(\pard\nowidctlpar\intbl\adjustright )";
const QString DESTRA = R"(\pard\qr\nowidctlpar\intbl\adjustright )";
const QString FINE = R"(\pard\nowidctlpar\widctlpar\intbl\adjustright {\f1\fs16\cgrid0 \row })";

QString cella(const QString& testo, bool grassetto = false) {
    return QString("{") + (grassetto ? "\\b" : "") + "\\f1\\fs18\\cgrid0 " + testo + "\\cell }";
}

// c needs eight entries. The last two amounts share one right-aligned setting, so the eighth cell
// follows without another DESTRA.
QStringList rigaDocumento(const QStringList& c) {
    return {CENTRO, cella(c[0]), CENTRO,      cella(c[1]), SINISTRA, cella(c[2]),
            DESTRA, cella(c[3]), DESTRA,      cella(c[4]), DESTRA,   cella(c[5]),
            DESTRA, cella(c[6]), cella(c[7]), FINE};
}

// c holds just the five amounts. The caption goes in the third cell, right-aligned where a client
// name is left-aligned, and the two empty cells before it are not bold.
QStringList rigaSomma(const QString& didascalia, const QStringList& c) {
    return {CENTRO,
            cella(""),
            CENTRO,
            cella(""),
            DESTRA,
            cella(didascalia, true),
            DESTRA,
            cella(c[0], true),
            DESTRA,
            cella(c[1], true),
            DESTRA,
            cella(c[2], true),
            DESTRA,
            cella(c[3], true),
            cella(c[4], true),
            FINE};
}

const QStringList INTESTAZIONE{
    R"(\pard\plain\li150\nowidctlpar\widctlpar\tx1700\adjustright\fs20\lang1040\cgrid)",
};
const QStringList RIGA_TITOLI{
    R"(\pard\qc\nowidctlpar\intbl\adjustright)",
    R"({\f1\fs18\cgrid0 N.\cell Data\cell })",
    R"(\pard\nowidctlpar\intbl\adjustright {\f1\fs18\cgrid0 CLIENTE\cell })",
    R"(\pard\qr\nowidctlpar\intbl\adjustright {\f1\fs18\cgrid0 IMPONIBILE\cell I. V. A.\cell Contributo INPS\cell art.2 ex L. 6/81\cell Rit. d'Acconto\cell})",
    R"(\pard\nowidctlpar\widctlpar\intbl\adjustright {\f1\fs16\cgrid0 \row })",
};
const QStringList CHIUSURA{
    R"(\pard\plain \li150\nowidctlpar\widctlpar\tx1700\adjustright\fs20\lang1040\cgrid)",
    R"(\par })",
};

// The list prolog and the row definition, then what the test expects.
QStringList documentoLista(const QStringList& corpo) {
    ScrittoreRtf rtf;
    prologoLista(rtf, AUTORE_STAMPE);
    rtf << INTESTAZIONE[0];
    // -1 for both arguments asks for the default edges, 595 to 12473.
    ScriveRigaTabella(rtf, -1, -1);
    return frammenti(rtf.bytes()) + RIGA_TITOLI + corpo + CHIUSURA;
}

// The totals are ready-made strings that the printer copies, kept consistent with the rows:
// 1.000,00 + 1.234,50 = 2.234,50, and less 100,00 it is 2.134,50.
DatiStampaLista lista() {
    DatiStampaLista d;
    d.fatture.documenti = {
        {"1", "10/01/24", " Verdi ", "1.000,00", "228,80", "40,00", "", "208,00"},
        {"2", "05/03/24", "Bianchi", "1.234,50", "", "", "", ""},
    };
    d.fatture.totali = {"", "", "Totali -----> ", "2.234,50", "228,80", "40,00", "", "208,00"};
    d.noteDiCredito.documenti = {
        {"1", "20/03/24", "Verdi", "-100,00", "-22,00", "", "", "-20,00"},
    };
    d.noteDiCredito.totali = {"", "", "", "-100,00", "-22,00", "", "", "-20,00"};
    d.complessivo = {"", "", "", "2.134,50", "206,80", "40,00", "", "188,00"};
    return d;
}
} // namespace

TEST(StampaLista_, FattureENoteConTotaleComplessivo) {
    // The spaces around Verdi are trimmed, and the caption stored in fatture.totali gives way to
    // the printer's own. The grand total opens with an empty paragraph and two bold empty cells,
    // so rigaSomma cannot describe it.
    const QStringList atteso = documentoLista(
        rigaDocumento({"1", "10/01/24", "Verdi", "1.000,00", "228,80", "40,00", "", "208,00"}) +
        rigaDocumento({"2", "05/03/24", "Bianchi", "1.234,50", "", "", "", ""}) +
        rigaSomma(" Sommano le FATTURE", {"2.234,50", "228,80", "40,00", "", "208,00"}) +
        rigaDocumento({"1", "20/03/24", "Verdi", "-100,00", "-22,00", "", "", "-20,00"}) +
        rigaSomma("Sommano le NOTE di CREDITO", {"-100,00", "-22,00", "", "", "-20,00"}) +
        QStringList{R"({\par })", cella("", true), R"(\pard\qc\nowidctlpar\intbl\adjustright)",
                    cella("", true), DESTRA, cella("Totale complessivo", true), DESTRA,
                    cella("2.134,50", true), DESTRA, cella("206,80", true), DESTRA,
                    cella("40,00", true), DESTRA, cella("", true), cella("188,00", true), FINE});
    const QByteArray rtf = rtfLista(lista());
    EXPECT_EQ(frammenti(rtf), atteso);
    const Gruppi g = gruppiRtf(rtf);
    EXPECT_EQ(g.finale, 0);
    EXPECT_FALSE(g.chiusoPrimaDellaFine);
}

TEST(StampaLista_, SoloNoteDiCreditoSenzaTotaleComplessivo) {
    DatiStampaLista d = lista();
    // complessivo is still filled in, so it is the missing invoices, not an empty total, that
    // suppress the last row.
    d.fatture = {};
    const QStringList atteso = documentoLista(
        rigaDocumento({"1", "20/03/24", "Verdi", "-100,00", "-22,00", "", "", "-20,00"}) +
        rigaSomma("Sommano le NOTE di CREDITO", {"-100,00", "-22,00", "", "", "-20,00"}));
    EXPECT_EQ(frammenti(rtfLista(d)), atteso);
}

TEST(StampaLista_, SoloProformaStampaLaSolaRigaDeiTitoli) {
    DatiStampaLista d;
    // A proforma count alone makes the list not empty, yet proforma documents bring no rows of
    // their own.
    d.documentiProforma = 2;
    EXPECT_FALSE(d.vuota());
    EXPECT_EQ(frammenti(rtfLista(d)), documentoLista({}));
}

TEST(StampaLista_, TestiDellaListaProtetti) {
    DatiStampaLista d = lista();
    d.fatture.documenti[1].cliente = "Studio {Alfa}\\Beta";
    EXPECT_GE(frammenti(rtfLista(d)).indexOf(cella(R"(Studio \{Alfa\}\\Beta)")), 0);
}

TEST(StampaLista_, AnnoVuotoNonScriveNulla) {
    SistemaDiProva sistemaProva;
    InterazioneScriptata interazioneProva;
    const QString temporaneo = sistemaProva.cartellaLavoro() + "FileTemp.Rtf.rtf";
    OpzioniStampe opzioni(temporaneo);
    // An empty list stops before the temporary file is created, and the user gets one message,
    // recorded by interazioneProva.
    EXPECT_EQ(StampaLista(DatiStampaLista{}, opzioni, sistemaProva.radice() + "/Id_A/2024"),
              EsitoStampa::Vuota);
    EXPECT_EQ(interazioneProva.messaggi(),
              QStringList{"L'anno in corso non contiene Fatture, nè Note di Credito, nè Fatture "
                          "ProForma."});
    EXPECT_FALSE(QFile::exists(temporaneo));
}

TEST(StampaLista_, ScriveIlFileTemporaneoEPreparaIlRegistro) {
    SistemaDiProva sistemaProva;
    InterazioneScriptata interazioneProva;
    const QString temporaneo = sistemaProva.cartellaLavoro() + "FileTemp.Rtf.rtf";
    const QString anno = sistemaProva.radice() + "/Id_A/2024";
    // The definitive path passed in points elsewhere. StampaLista must replace it with
    // Registro.Rtf under the folder of the year it is given.
    OpzioniStampe opzioni(temporaneo, "/altrove/Verdi_001_0101");
    ASSERT_EQ(StampaLista(lista(), opzioni, anno), EsitoStampa::Scritta);
    EXPECT_EQ(bytesDi(temporaneo), rtfLista(lista()));
    EXPECT_EQ(opzioni.nome(), QString("Registro.Rtf"));
    EXPECT_EQ(opzioni.tipo(), 2);
    EXPECT_EQ(opzioni.percorsoDefinitivo(), anno + "/AttiDefinitivi/Registro.Rtf");
    // The note shows the path with backslashes, while percorsoDefinitivo keeps forward slashes.
    EXPECT_TRUE(opzioni.note().endsWith("\"...\\AttiDefinitivi\\Registro.Rtf\"."));
    EXPECT_TRUE(interazioneProva.messaggi().isEmpty());
}
