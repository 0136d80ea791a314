/*
 * Prints sample invoices and compares the RTF with literals, from the font table to the closing
 * brace. A test starts from fatturaDiEsempio, changes a few fields, calls ricalcola where amounts
 * or rates have changed, and passes the result to rtfFattura, mostly through stampa, which cuts
 * the bytes into fragments. Blocks are then located by an exact fragment or by posizioneSequenza,
 * and their neighbours by offset from there. misurePagina is tested beside the text, since the
 * header width and the blank padding of the table come from it.
 */
#include "printing/rtf_di_prova.h"
#include "printing/stampa_di_prova.h"

#include <gtest/gtest.h>

namespace {
class StampaFattura_ : public ::testing::Test {
protected:
    void SetUp() override { impostaValutaAnno(2024); }
    ValutaDiProva valuta;
    MisuraDiProva misura{3};

    static QStringList stampa(const DatiStampaFattura& dati) { return frammenti(rtfFattura(dati)); }
};

// The first paragraph has no \tldot, so the tab leading to the equals signs draws no dots; the
// last fragment brings the dotted stop back for the amount rows that follow. The later separators
// of the totals open with \pard and no \plain, so they cannot reuse this list and are spelled out.
const QStringList SEPARATORE{
    R"(\pard\plain \li1985\ri-2\nowidctlpar\widctlpar\tx6804\tqr\tx8505\adjustright \fs20\lang1040\cgrid )",
    R"({\f1\fs16 \tab ==================})",
    R"({\f1\fs16\uldb\super\par })",
    R"(\pard\plain \s18\li1985\ri-2\nowidctlpar\widctlpar\tldot\tx6804\tqr\tx8505\adjustright \fs20\lang1040\cgrid )",
};
} // namespace

TEST_F(StampaFattura_, BloccoTotaliDellEsempio) {
    const QStringList righe = stampa(fatturaDiEsempio());
    // The amounts form a chain: 4% of 1.500,00 is 60,00; 4% of 1.560,00 is 62,40; 22% of 1.622,40
    // is 356,928, printed as 356,93; the sum is 1.979,33. The withholding is 20% of 1.560,00,
    // without the second contribution, and 1.979,33 - 312,00 + 100,00 gives the 1.767,33 to pay.
    // The advances are added last and bear no VAT.
    const QStringList atteso =
        QStringList{
            R"(\pard \li1985\ri281\nowidctlpar\widctlpar\tldot\tx6379\tqr\tx8080\adjustright )",
            R"({\f1\fs16\par\par })",
            R"(\pard \li1985\ri-2\nowidctlpar\widctlpar\tldot\tx6804\tqr\tx8505\adjustright )",
            R"({\f1 CORRISPETTIVI PRESTAZIONI\tab €\tab })",
            R"({\f1 1.500,00)",
            R"(\par })",
            R"({\f1 Contributo INPS il 4% su € 1.500,00\tab €\tab })",
            R"({\f1 60,00\par })",
            R"({\f1 Contributo ex Art 10 L. 6/81 il 4% su € 1.560,00\tab €\tab })",
            R"({\f1 62,40\par })",
            R"(\pard\plain \s18\li1985\ri-2\nowidctlpar\widctlpar\tldot\tx6804\tqr\tx8505\adjustright \fs20\lang1040\cgrid )",
            R"({\f1 I.V.A. il 22% su € 1.622,40\tab €\tab 356,93)",
            R"(\par })",
        } +
        SEPARATORE +
        QStringList{
            R"({\f1 Sommano\tab €\tab 1.979,33\par })",
            R"(\pard\plain \li1985\ri-2\nowidctlpar\widctlpar\tldot\tx6804\tqr\tx8505\adjustright \fs20\lang1040\cgrid )",
            R"({\f1 Ritenute di acconto il 20% su € 1.560,00\tab €\tab 312,00\par })",
            R"(\pard \li1985\ri-2\nowidctlpar\widctlpar\tx6804\tqr\tx8505\adjustright )",
            R"({\f1\fs16 \tab ==================})",
            R"({\f1\fs16\uldb\super\par })",
            R"(\pard \li1985\ri-2\nowidctlpar\widctlpar\tldot\tx6804\tqr\tx8505\adjustright )",
            R"({\f1 Restano\tab €\tab 1.667,33\par })",
            R"({\f1 Anticipazioni\tab €\tab 100,00\par })",
            R"(\pard \li1985\ri-2\nowidctlpar\widctlpar\tx6804\tqr\tx8505\adjustright )",
            R"({\f1\fs16 \tab ==================})",
            R"({\f1\fs16\uldb\super\par })",
            R"(\pard\plain \s18\li1985\ri-2\nowidctlpar\widctlpar\tldot\tx6804\tqr\tx8505\adjustright \fs20\lang1040\cgrid )",
            R"({\b\f1 Totale da pagare\tab €\tab 1.767,33\par })",
            // Notes: privacy, then payment; then the withholding declaration.
            R"(\pard\plain\slmult1\nowidctlpar\widctlpar\adjustright\fs18\lang1040\cgrid )",
            R"({\par\qj Informativa privacy.\par})",
            R"({\par\fs16 Bonifico su IBAN IT00X0000000000000000000000\par})",
            R"({\par Nato a Napoli il 01/01/1970\par\par })",
            R"(\pard \ri-2\sl360\slmult1\nowidctlpar\widctlpar\brdrt\brdrs\brdrw10\brsp20 \brdrl\brdrs\brdrw10\brsp80 \brdrb\brdrs\brdrw10\brsp20 \brdrr\brdrs\brdrw10\brsp80 \tqr\tx4820\adjustright )",
            R"({La ritenuta d'acconto di € ________________________ )",
            R"(è stata/sarà versata in data  ________________)",
            R"(\par al concessionario di \tab ____________________________________________________________________)",
            R"(\par a mezzo\tab   _____________________________________________________________________________ \par })",
            "}",
        };
    // posizioneSequenza gives the index where the whole run of fragments begins, or -1 when it is
    // not found. Together with the size check below, the run has to reach the last fragment.
    const qsizetype inizio = posizioneSequenza(righe, atteso);
    ASSERT_GE(inizio, 0);
    EXPECT_EQ(inizio + atteso.size(), righe.size()); // the document ends there
}

TEST_F(StampaFattura_, PrologoConUnFontPerRigaDiIntestazione) {
    DatiStampaFattura dati = fatturaDiEsempio();
    // \f1 is the body font and the header lines follow from \f2, so line index 3 is \f5. Equal
    // fonts are not merged: Arial appears four times in the table.
    dati.documento.intestazione.righe[3].font = "Times New Roman";
    const QStringList righe = stampa(dati);
    const QStringList atteso{
        R"({\rtf1\ansi\ansicpg1252\uc1\deff0\deflang1033\deflangfe1040)",
        R"({\fonttbl)",
        R"({\f1\fprq2Arial;})",
        R"({\f2\fprq2Arial;})",
        R"({\f3\fprq2Arial;})",
        R"({\f4\fprq2MS Sans Serif;})",
        R"({\f5\fprq2Times New Roman;})",
        R"({\f6\fprq2Arial;})",
        R"({\f7\fprq2MS Sans Serif;})",
        R"({\f8\fprq2MS Sans Serif;})",
        "}",
        R"({\info)",
        R"({\title Programma Fatture})",
        R"({\author Programma Fatture}{\operator Idem}})",
        R"(\paperw11906\paperh16838\margl1985\margr1418\margt1134\margb0\viewscale75)",
    };
    EXPECT_EQ(righe.mid(0, atteso.size()), atteso);
}

TEST_F(StampaFattura_, IntestazioneTestualeRiquadrataECentrata) {
    DatiStampaFattura dati = fatturaDiEsempio();
    // \fs counts half points and gets twice the rounded size: 10,5 becomes 10 and \fs20, 11,5
    // becomes 12 and \fs24, 9,75 becomes 10 and \fs20. The width uses the unrounded size instead:
    // 34 characters x 9,75 x 10 twips is 3315, and 300 more gives the \cellx3615 below.
    auto& r = dati.documento.intestazione.righe;
    r[1].dimensione = 10.5f;                           // halves to even: 10
    r[2].dimensione = 11.5f;                           // 12
    r[6].testo = "Una riga molto lunga ma non troppo"; // 34 characters at 9,75: 3315 twips
    const QStringList righe = stampa(dati);
    // The table of lines opens with this same fragment, so the test relies on indexOf returning
    // the first match, which is the header row.
    const qsizetype i = righe.indexOf(
        R"(\trowd\trgaph70\trleft-70\trbrdrt\brdrs\brdrw10\trbrdrl\brdrs\brdrw10\trbrdrb\brdrs\brdrw10\trbrdrr\brdrs\brdrw10\trbrdrh\brdrs\brdrw10\trbrdrv\brdrs\brdrw10)");
    ASSERT_GE(i, 0);
    // The frame is a fragment of its own before the first cell's usual definition; the title cell
    // has no such fragment. Each header line ends with \par except the last, which ends with
    // \cell, so that no empty line is left at the bottom of the cell.
    const QStringList atteso{
        R"(\clvertalt\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10)",
        R"(\clvertalt\cltxlrtb)",
        R"(\cellx3615)",
        R"(\clvertalt\cltxlrtb)",
        R"(\cellx8572)",
        R"(\pard\plain\s18\fs20\li0\ri0\intbl\qc)",
        R"({\b\i\f2\fs24 STUDIO TECNICO\par})",
        R"({\b\f3\fs20 Ing. Mario Rossi\par})",
        R"({\b\f4\fs24 Via Roma 1 - Napoli\par})",
        R"({\b\i\f5\fs18 Tel. 081 123456\par})",
        R"({\f6\fs16 P.IVA 01234567890\par})",
        R"({\i\f7\fs20 rossi@esempio.it\par})",
        R"({\i\f8\fs20 Una riga molto lunga ma non troppo\cell})",
        R"(\pard\plain \qr\nowidctlpar\widctlpar\intbl\adjustright \fs20\lang1040\cgrid {\f1)",
        R"(\par)",
        R"(FATTURA per PRESTAZIONE\par N°  }{\b\f1 12})",
        R"({\f1 /2024 del  })",
        R"({\b\f1 05/03/2024})",
        R"(\pard\plain \s18\qr\nowidctlpar\widctlpar\intbl\adjustright \fs20\lang1040\cgrid {\f1 \cell }\pard\plain \nowidctlpar\widctlpar\intbl\adjustright \fs20\lang1040\cgrid {\f1 \row }\pard\plain \s20\qj\fi-1276\li1276\nowidctlpar\widctlpar\adjustright\fs20\lang1040\cgrid )",
        R"({\f1\par\par })",
    };
    EXPECT_EQ(righe.mid(i + 1, atteso.size()), atteso);
}

TEST_F(StampaFattura_, AllineamentoELarghezzaDellIntestazione) {
    struct Caso {
        int allineamento;
        const char* marca;
    };
    for (const Caso c : {Caso{AllineaSinistra, "ql"}, Caso{AllineaDestra, "qr"}}) {
        DatiStampaFattura dati = fatturaDiEsempio();
        // The first character of opzioni picks the header mode, 0 for text lines, and the second
        // turns the frame on, so 00 is text without a frame.
        dati.documento.intestazione.opzioni = "00";
        dati.documento.intestazione.allineaTutte(c.allineamento);
        const QStringList righe = stampa(dati);
        // indexOf compares whole fragments, so the similar cell definitions of the table of lines,
        // which end in \cltxlrtb, do not count as a header frame.
        EXPECT_EQ(
            righe.indexOf(
                R"(\clvertalt\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10)"),
            -1); // not framed
        EXPECT_GE(righe.indexOf(QString(R"(\pard\plain\s18\fs20\li0\ri0\intbl\)") + c.marca), 0);
    }
    // The widest line decides; a line wider than the page leaves the title
    // cell its room.
    DatiStampaFattura dati = fatturaDiEsempio();
    // "Ing. Mario Rossi": 16 characters at 14,25 points.
    EXPECT_EQ(misurePagina(dati).larghezzaIntestazione, 300 + 2280);
    // 200 characters would pass the page, so the width stops at 6572. The title cell ends at 8572,
    // which keeps 2000 twips for it.
    dati.documento.intestazione.righe[0].testo = QString(200, 'x');
    EXPECT_EQ(misurePagina(dati).larghezzaIntestazione, 6572);
}

TEST_F(StampaFattura_, ModiSenzaTestiDiIntestazione) {
    for (int modo : {1, 2, 3}) {
        DatiStampaFattura dati = fatturaDiEsempio();
        dati.documento.intestazione.opzioni = QString::number(modo) + "1";
        const QStringList righe = stampa(dati);
        // Without text lines the first cell has a fixed edge at 4300 instead of a measured one.
        // The test uses that fragment as an anchor and reaches the others by offset.
        const qsizetype riga = righe.indexOf(R"(\cellx4300)");
        ASSERT_GE(riga, 0) << modo;
        // Framing is only for text lines.
        EXPECT_EQ(righe[riga - 1], QString(R"(\clvertalt\cltxlrtb)"));
        EXPECT_EQ(righe[riga - 2].left(6), QString(R"(\trowd)"));
        EXPECT_EQ(righe.mid(riga + 3, 2),
                  (QStringList{R"(\pard\plain\s18\fs20\li0\ri0\intbl\ql)", R"({\cell})"}));
        EXPECT_EQ(righe.indexOf(R"({\b\i\f2\fs24 STUDIO TECNICO\par})"), -1);
        // Pre-printed paper starts with two empty paragraphs.
        EXPECT_EQ(righe.indexOf(R"({\par\par })") == 15, modo == 2) << modo;
        // The prolog takes 15 fragments, so index 15 above is the first one after it. Here the
        // same order is checked backwards from the row: the page setup comes just before it, one
        // step further back in mode 2 because of the empty paragraphs.
        EXPECT_EQ(
            righe[riga - 2 - (modo == 2 ? 1 : 0) - 1],
            QString(
                R"(\paperw11906\paperh16838\margl1985\margr1418\margt1134\margb0\viewscale75)"));
    }
}

TEST_F(StampaFattura_, BloccoClienteERigheConNumerazione) {
    DatiStampaFattura dati = fatturaDiEsempio();
    auto& servizi = dati.documento.griglie[0].righe;
    // The first description loses the blank lines at both ends and its trailing spaces, while the
    // break inside it becomes \par. The second has no amount, so it is printed without a number
    // and does not use one up.
    servizi = {{"\r\n\r\nRilievo\r\ncon restituzione  \r\n\r\n", "1.000,00"},
               {"Solo descrizione", ""},
               {"Calcoli", "500,00"}};
    ricalcola(dati);
    const QStringList righe = stampa(dati);
    const QStringList cliente{
        R"(\trowd \trgaph70\trleft-70 \clvertalt\cltxlrtb \cellx1300\clvertalb\cltxlrtb \cellx8570\pard\plain \nowidctlpar\widctlpar\intbl\tx851\adjustright\fs20\lang1040\cgrid)",
        R"(\pard\nowidctlpar\widctlpar\intbl\tx851\adjustright )",
        R"({\f1\fs22 Ricevuto da:\cell })",
        R"(\pard\qj\nowidctlpar\widctlpar\intbl\tx851\adjustright )",
        R"({\f1 Spett/le \par Verdi Mario \par Via Po 2, Roma\cell })",
        R"(\pard \nowidctlpar\widctlpar\intbl\adjustright )",
        R"({\f1 \row })",
        R"({\f1 \cell })",
        "{\\b\\f1\\par \nP.IVA 09876543210 - C.F. VRDMRA70A01F839X\\cell }",
        R"({\f1 \row })",
        R"(\pard \li1985\ri281\nowidctlpar\widctlpar\tldot\tx6379\tqr\tx8080\adjustright )",
        R"({\f1\fs16\par\par })",
        // Heading row of the table of lines.
        R"(\trowd \trgaph70\trleft-70\trbrdrt\brdrs\brdrw10 \trbrdrl\brdrs\brdrw10 \trbrdrb\brdrs\brdrw10 \trbrdrr\brdrs\brdrw10 \trbrdrh\brdrs\brdrw10 \trbrdrv\brdrs\brdrw10)",
        R"(\clvertalt\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10 \cltxlrtb)",
        R"(\cellx426)",
        R"(\clvertalt\clbrdrt\brdrs\brdrw10 \clbrdrl\brdrs\brdrw10 \clbrdrb\brdrs\brdrw10 \clbrdrr\brdrs\brdrw10 \cltxlrtb )",
        R"(\cellx5529)",
        R"(\clvertalc\clbrdrt\brdrs\brdrw10 \clbrdrl\brdrs\brdrw10 \clbrdrb\brdrs\brdrw10 \clbrdrr)",
        R"(\brdrs\brdrw10 \cltxlrtb )",
        R"(\cellx7049)",
        R"(\clvertalc\clbrdrt\brdrs\brdrw10 \clbrdrl\brdrs\brdrw10 \clbrdrb\brdrs\brdrw10 \clbrdrr\brdrs\brdrw10 \cltxlrtb )",
        R"(\cellx8570)",
        R"(\pard \qc\nowidctlpar\widctlpar\intbl\tx851\adjustright {\f1\fs16 \cell)",
        R"(PRESTAZIONI e/o ANTICIPAZIONI SOSTENUTE IN NOME E PER CONTO DEL CLIENTE\cell CORRISPETTIVI PRESTAZIONE\cell)",
        R"(ANTICIPAZIONI\cell })",
        R"(\pard \nowidctlpar\widctlpar\intbl\adjustright )",
        R"({\f1 \row })",
        // Row definition of the lines.
        R"(\trowd\trgaph70\trleft-70\trbrdrt\brdrs\brdrw10\trbrdrl\brdrs\brdrw10\trbrdrb\brdrs\brdrw10\trbrdrr\brdrs\brdrw10\trbrdrh\brdrs\brdrw10\trbrdrv\brdrs\brdrw10)",
        R"(\clvertalt\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cltxlrtb)",
        R"(\cellx426)",
        R"(\clvertalt\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cltxlrtb)",
        R"(\cellx5529)",
        R"(\clvertalb\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cltxlrtb)",
        R"(\cellx7049)",
        R"(\clvertalb\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cltxlrtb)",
        R"(\cellx8570)",
    };
    const qsizetype i = posizioneSequenza(righe, cliente);
    ASSERT_GE(i, 0);

    // Builds the nine fragments of one printed line. The two amount cells share one right-aligned
    // paragraph setting, so it is not repeated before the advance. An empty string still yields
    // its \cell, because the row has four cells and each must be closed.
    const auto riga = [](const QString& n, const QString& descrizione, const QString& onorario,
                         const QString& anticipo) {
        return QStringList{
            R"(\pard\qr\nowidctlpar\widctlpar\intbl\tx851\adjustright )",
            "{\\f1 " + n + "\\cell }",
            R"(\pard\qj\nowidctlpar\widctlpar\intbl\tx851\adjustright )",
            "{\\f1 " + descrizione + "\\cell }",
            R"(\pard\qr\nowidctlpar\widctlpar\intbl\tx851\adjustright )",
            "{\\f1 " + onorario + "\\cell }",
            "{\\f1 " + anticipo + "\\cell }",
            R"(\pard\nowidctlpar\widctlpar\intbl\adjustright )",
            R"({\f1 \row })",
        };
    };
    // Numbering runs across both grids: the services with an amount take 1 and 2, and the advance
    // from griglie[1] takes 3, with its amount in the fourth column.
    const QStringList linee = riga("1", R"(Rilievo\par con restituzione)", "1.000,00", "") +
                              riga("", "Solo descrizione", "", "") +
                              riga("2", "Calcoli", "500,00", "") + riga("3", "Bolli", "", "100,00");
    EXPECT_EQ(righe.mid(i + cliente.size(), linee.size()), linee);
}

TEST_F(StampaFattura_, RiempimentoDellaPagina) {
    const DatiStampaFattura dati = fatturaDiEsempio();
    const MisurePagina m = misurePagina(dati);
    EXPECT_EQ(m.righeCliente, 3);
    EXPECT_EQ(m.righeTabella, 15);
    EXPECT_EQ(m.righeTotali, 22);
    EXPECT_EQ(m.banca, 1);
    EXPECT_EQ(m.esenzione, 0);
    // The padding of 6 shows in the closing row below as six bare \par fragments, followed by the
    // one that carries Sommano.
    EXPECT_EQ(m.riempimento, 6);

    const QStringList chiusura{
        R"(\pard \nowidctlpar\widctlpar\intbl\tx851\adjustright )",
        R"({\f1 \cell)",
        R"(\par)",
        R"(\par)",
        R"(\par)",
        R"(\par)",
        R"(\par)",
        R"(\par)",
        R"(\par Sommano\cell })",
        R"(\pard \qr\nowidctlpar\widctlpar\intbl\tx851\adjustright )",
        R"({\f1 1.500,00\cell )",
        R"(100,00\cell })",
        R"(\pard \nowidctlpar\widctlpar\intbl\adjustright )",
        R"({\f1 \row })",
    };
    EXPECT_GE(posizioneSequenza(stampa(dati), chiusura), 0);

    // A table longer than the page: no padding at all.
    DatiStampaFattura lunga = fatturaDiEsempio();
    // The 30 extra lines make the padding negative. It must then act as zero, so the open cell is
    // followed at once by the Sommano fragment.
    for (int i = 0; i < 30; ++i) lunga.documento.griglie[0].righe.push_back({"voce", "1,00"});
    ricalcola(lunga);
    EXPECT_LT(misurePagina(lunga).riempimento, 0);
    const QStringList righe = stampa(lunga);
    const qsizetype cella = righe.indexOf(R"({\f1 \cell)");
    ASSERT_GE(cella, 0);
    EXPECT_EQ(righe[cella + 1], QString(R"(\par Sommano\cell })"));

    // Hidden lines, exemption, no notes.
    DatiStampaFattura esente = fatturaDiEsempio();
    // With only the first rate left and the exemption ticked, the totals shrink from 22 lines to
    // 15 - 3 - 7 + 2 = 7, and the padding grows from 6 to 48 - 3 - 7 - 0 - 15 - 1 = 22.
    esente.documento.dichiarazioni.aliquote = {"22", "", "", ""};
    esente.documento.dichiarazioni.spuntaEsenteIva(true);
    esente.documento.dichiarazioni.stampaInformativa = false;
    esente.documento.dichiarazioni.stampaBanca = false;
    ricalcola(esente);
    const MisurePagina me = misurePagina(esente);
    EXPECT_EQ(me.righeTotali, 15 - 3 - 7 + 2);
    EXPECT_EQ(me.riempimento, 48 - 3 - 7 - 0 - 15 - 1);
}

TEST_F(StampaFattura_, ProformaSenzaNumeroEConNotaDiLiquidazione) {
    DatiStampaFattura dati = fatturaDiEsempio();
    dati.tipo = TipoDocumento::Proforma;
    // A proforma with annoNelNumero off prints neither number nor year: the title is followed at
    // once by the word del and the date.
    dati.annoNelNumero = false;
    const QStringList righe = stampa(dati);
    const QStringList titolo{R"(Fattura ProForma\par })", R"({\f1  del  })",
                             R"({\b\f1 05/03/2024})"};
    EXPECT_GE(posizioneSequenza(righe, titolo), 0);
    // The rule is written twice, as a shape and as an older drawing object for readers that do not
    // know shapes. Both have the same length: from -401 to 8815 is 9216, the value of \dpxsize.
    const QStringList chiusura{
        R"({\b\f1\fs24\par La fattura definitiva sarà emessa a liquidazione avvenuta})",
        R"(\pard\plain \ri-2\sl360\slmult1\nowidctlpar\widctlpar\adjustright \fs20\lang1040\cgrid {)",
        R"(\par }{\lang1024 {\shp{\*\shpinst\shpleft-401\shptop226\shpright8815\shpbottom226\shpfhdr0\shpbxcolumn\shpbypara\shpwr3\shpwrk0\shpfblwtxt0\shpz0\shplid1026{\sp{\sn shapeType}{\sv 20}}{\sp{\sn fFlipH}{\sv 0}}{\sp{\sn fFlipV}{\sv 0}})",
        R"({\sp{\sn shapePath}{\sv 4}}{\sp{\sn fFillOK}{\sv 0}}{\sp{\sn fFilled}{\sv 0}}{\sp{\sn lineWidth}{\sv 12700}}{\sp{\sn fArrowheadsOK}{\sv 1}}{\sp{\sn fLine}{\sv 1}}}{\shprslt{\*\do\dobxcolumn\dobypara\dodhgt8192\dpline\dpptx0\dppty0\dpptx9216\dppty0)",
        R"(\dpx-401\dpy226\dpxsize9216\dpysize0\dplinew20\dplinecor0\dplinecog0\dplinecob0}}}}{)",
        R"(\par })",
        "}",
    };
    EXPECT_EQ(righe.mid(righe.size() - chiusura.size()), chiusura);
    // In an invoice this paragraph comes just before the withholding declaration; a proforma has
    // to leave it out even though the sample has a withholding rate.
    EXPECT_EQ(posizioneSequenza(righe, {R"({\par Nato a Napoli il 01/01/1970\par\par })"}), -1);
}

TEST_F(StampaFattura_, NotaDiCreditoConRitenutaChiudeConLaRiga) {
    DatiStampaFattura dati = fatturaDiEsempio();
    // A credit note keeps the withholding rows in its totals, with the same positive amounts as
    // the invoice, but prints neither the declaration of payment nor the proforma notice. It
    // closes with the rule instead.
    dati.tipo = TipoDocumento::NotaDiCredito;
    const QStringList righe = stampa(dati);
    EXPECT_GE(righe.indexOf(R"(NOTA DI CREDITO\par N°  }{\b\f1 12})"), 0);
    EXPECT_GE(
        righe.indexOf(R"({\f1 Ritenute di acconto il 20% su € 1.560,00\tab €\tab 312,00\par })"),
        0);
    EXPECT_GE(righe.indexOf(R"({\f1 Restano\tab €\tab 1.667,33\par })"), 0);
    EXPECT_EQ(righe.indexOf(R"({La ritenuta d'acconto di € ________________________ )"), -1);
    EXPECT_EQ(righe.indexOf(
                  R"({\b\f1\fs24\par La fattura definitiva sarà emessa a liquidazione avvenuta})"),
              -1);
    EXPECT_EQ(righe[righe.size() - 2], QString(R"(\par })"));
}

TEST_F(StampaFattura_, SenzaSpeseNeRitenuta) {
    DatiStampaFattura dati = fatturaDiEsempio();
    // Rate index 3 is the withholding. Emptying it removes the deduction and the Restano row, and
    // with no advances either the amount to pay is the plain sum, 1.979,33.
    dati.documento.dichiarazioni.aliquote[3] = "";
    // Unlike a service, an advance without an amount is not printed at all, not even its
    // description.
    dati.documento.griglie[1].righe = {{"Bolli non addebitati", ""}};
    ricalcola(dati);
    const QStringList righe = stampa(dati);
    // Sommano is searched together with its \tab because the closing row of the table still prints
    // Sommano\cell, which must not count.
    for (const char* testo : {"Sommano\\tab", "Restano", "Anticipazioni\\tab",
                              "Bolli non addebitati", "La ritenuta d'acconto"})
        EXPECT_FALSE(righe.join("\n").contains(testo)) << testo;
    // The VAT line, the separator and the amount to pay follow each other.
    const QStringList atteso =
        QStringList{R"({\f1 I.V.A. il 22% su € 1.622,40\tab €\tab 356,93)", R"(\par })"} +
        SEPARATORE + QStringList{R"({\b\f1 Totale da pagare\tab €\tab 1.979,33\par })"};
    EXPECT_GE(posizioneSequenza(righe, atteso), 0);
    // Without withholding the invoice closes with the rule.
    EXPECT_GE(
        righe.indexOf(
            R"(\dpx-401\dpy226\dpxsize9216\dpysize0\dplinew20\dplinecor0\dplinecog0\dplinecob0}}}}{)"),
        0);
}

TEST_F(StampaFattura_, RitenutaSenzaSpeseStampaAnticipazioniVuote) {
    DatiStampaFattura dati = fatturaDiEsempio();
    // An empty advance is not listed, but with a withholding the Anticipazioni row of the totals
    // stays, with no figure after its tab. The amount to pay is then 1.979,33 - 312,00 = 1.667,33.
    dati.documento.griglie[1].righe = {{"", ""}};
    ricalcola(dati);
    const QStringList righe = stampa(dati);
    EXPECT_GE(righe.indexOf(R"({\f1 Anticipazioni\tab €\tab \par })"), 0);
    EXPECT_GE(righe.indexOf(R"({\b\f1 Totale da pagare\tab €\tab 1.667,33\par })"), 0);
    // The advances cell of the closing row must be empty and come right after the total of the
    // services. The check cannot pass with both fragments absent: indexOf would give -1 for each,
    // and -1 + 1 is not -1.
    EXPECT_EQ(righe.indexOf(R"({\f1 1.500,00\cell )") + 1, righe.indexOf(R"(\cell })"));
}

TEST_F(StampaFattura_, NoteDiEsenzione) {
    DatiStampaFattura dati = fatturaDiEsempio();
    dati.documento.dichiarazioni.spuntaRegimeForfettario(true);
    dati.documento.dichiarazioni.stampaInformativa = false;
    ricalcola(dati);
    // The raw bytes are searched because the caption contains CR LF, where frammenti would cut it
    // in two. The literal has to be split after \x92: a hex escape takes all the hex digits that
    // follow it, and the first letters of acconto are hex digits.
    const QByteArray rtf = rtfFattura(dati);
    // The caption keeps its line break and its typographic apostrophe (code
    // 146 of the code page).
    EXPECT_TRUE(rtf.contains("{\\par\\fs24\\b\\ul Operazioni esenti da IVA e Ritenute d\x92"
                             "acconto.\r\nRegime Forfettario ex art. 1 commi da 65 a 89, Legge "
                             "190/2014 e s.m.i.\\par}\r\n{\\par\\fs16 Bonifico"));
    // The exemption ticked last decides the caption. The totals are not recomputed, which is
    // enough because only the caption is looked at.
    dati.documento.dichiarazioni.spuntaEsenteIva(true);
    EXPECT_TRUE(rtfFattura(dati).contains(
        "{\\par\\fs24\\b\\ul Fattura esente IVA emessa ai sensi dell'art. 1, comma 100, Legge "
        "n.244/07\\par}"));
}

TEST_F(StampaFattura_, TestiDellUtenteNonRomponoIlDocumento) {
    DatiStampaFattura dati = fatturaDiEsempio();
    Documento& d = dati.documento;
    // These fields receive characters that have a meaning in RTF. The font name is among them
    // because it ends up in the font table. An unescaped brace would open or close a group, and
    // \par would be read as a command.
    d.griglie[0].righe[0][0] = "Perizia {\\b grassetto} in C:\\Lavori\\ — Ω";
    d.testoCliente = "Spett/le\r\nStudio }{\\rtf1 X";
    d.intestazione.righe[0].testo = "Studio {A}";
    d.intestazione.righe[0].font = "Font}Strano";
    d.dichiarazioni.informativa = "Testo con \\par finto";
    const QByteArray rtf = rtfFattura(dati);
    // The group depth must be zero at the end and must not reach zero before it: a stray closing
    // brace balanced by a later opening one would pass the first check alone.
    const Gruppi g = gruppiRtf(rtf);
    EXPECT_EQ(g.finale, 0);
    EXPECT_FALSE(g.chiusoPrimaDellaFine);
    const QStringList righe = frammenti(rtf);
    EXPECT_GE(righe.indexOf(R"({\f1 Perizia \{\\b grassetto\} in C:\\Lavori\\ — \u937?\cell })"),
              0);
    EXPECT_GE(righe.indexOf(R"({\f1 Spett/le \par Studio \}\{\\rtf1 X\cell })"), 0);
    EXPECT_GE(righe.indexOf(R"({\b\i\f2\fs24 Studio \{A\}\par})"), 0);
    EXPECT_GE(righe.indexOf(R"({\f2\fprq2Font\}Strano;})"), 0);
    EXPECT_GE(righe.indexOf(R"({\par\qj Testo con \\par finto\par})"), 0);
    // "—" is in the code page: written as its byte, not escaped.
    EXPECT_TRUE(rtf.contains("\\\\ \x97 \\u937?"));
}

TEST_F(StampaFattura_, OgniRigaFinisceConCrLf) {
    DatiStampaFattura dati = fatturaDiEsempio();
    // The sample's identification text leaves a bare line feed in the document, as the client
    // block test shows. With this one-line text the counts of LF and CR LF can match.
    dati.documento.testoIdentificativi = "P.IVA 09876543210";
    const QByteArray rtf = rtfFattura(dati);
    EXPECT_TRUE(rtf.endsWith("}\r\n"));
    EXPECT_EQ(rtf.count('\n'), rtf.count("\r\n"));
    const Gruppi g = gruppiRtf(rtf);
    EXPECT_EQ(g.finale, 0);
    EXPECT_FALSE(g.chiusoPrimaDellaFine);
}
