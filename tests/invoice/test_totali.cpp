/*
 * Feeds typed rates and rows through the invoice calculation and checks the amounts, headings and
 * visibility of the panel rows. CalcolaFattura adds up the grid it is given, takes the other
 * grid's total from the document, and leaves results both in the document and in the returned
 * Totali. calcoloARitroso goes the other way, from a wanted total back to the fee, and needs the
 * Totali of an earlier calculation plus an answer queued in the scripted interaction. The currency
 * chosen with impostaValutaAnno is shared state, so it has to be set before amounts are read or
 * written.
 */
#include "invoice/totali.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/valuta_di_prova.h"

#include <gtest/gtest.h>

namespace {
// A document with its rates (VAT, INPS, L. 6/81, withholding) and rows.
Documento documento(std::array<QString, 4> aliquote, std::vector<QStringList> prestazioni,
                    std::vector<QStringList> spese = {{"", ""}}) {
    // A row is a description followed by its amount as typed text, such as "1.000,00". Grid 0
    // holds the services and grid 1 the expenses, and the tests below reach into the document by
    // these same indexes.
    Documento d;
    d.dichiarazioni.aliquote = aliquote;
    d.griglie[0].righe = std::move(prestazioni);
    d.griglie[1].righe = std::move(spese);
    return d;
}

// The document as the editor holds it after its expenses grid was shown:
// both grid totals computed, the services grid active again.
Totali calcolaEntrambe(Documento& d) {
    // The order matters because totaleRiga reports the grid of the latest call. Ending on the
    // services leaves their total there, while the expenses total computed first is picked up from
    // the document.
    CalcolaFattura(d, GrigliaSpese);
    return CalcolaFattura(d, GrigliaPrestazioni);
}

class Totali_ : public ::testing::Test {
protected:
    // Runs before each test body, so a test starts in euro whatever year it switches to later.
    void SetUp() override { impostaValutaAnno(2024); }
    ValutaDiProva valuta;
};
} // namespace

TEST_F(Totali_, EsempioSvolto) {
    Documento d = documento({"22", "4", "4", "20"}, {{"Progetto", "1.000,00"}, {"DL", "500,00"}},
                            {{"Bolli", "100,00"}});
    // Each step is reckoned on the sum so far: 4% of 1.500,00 is 60,00, 4% of 1.560,00 is 62,40,
    // and 22% of 1.622,40 is 356,928, written 356,93. The withholding goes back to fee plus INPS,
    // 1.560,00, and leaves out the L. 6/81 contribution.
    const Totali t = calcolaEntrambe(d);

    const std::array<RigaTotali, RIGHE_PANNELLO> atteso{{
        {"TOTALE ONORARIO", "1.500,00", true},
        {"Contributo INPS il 4% su € 1.500,00", "60,00", true},
        {"Contributo ex Art 10 L. 6/81 il 4% su € 1.560,00", "62,40", true},
        {"I.V.A. il 22% su € 1.622,40", "356,93", true},
        {"TOTALE FATTURA click qui per calcolo a ritroso ->", "1.979,33", true},
        {"Ritenute di acconto il 20% su € 1.560,00  - in cifra tonda", "312,00", true},
        {"Spese", "100,00", true},
        {"Totale da Pagare", "1.767,33", true},
    }};
    for (int i = 0; i < RIGHE_PANNELLO; ++i)
        EXPECT_EQ(t.pannello[size_t(i)], atteso[size_t(i)]) << i;
    EXPECT_DOUBLE_EQ(t.TotaleFattura, 1979.33);
    // The net total leaves out the expenses: 1.979,33 less 312,00 is 1.667,33. The last panel row
    // adds the 100,00 of expenses to reach 1.767,33.
    EXPECT_DOUBLE_EQ(t.TotaleNetto, 1667.33);
    EXPECT_EQ(t.totaleRiga, QString("1.500,00"));
    EXPECT_EQ(t.TotaliGriglia, (std::array<double, 2>{1500, 100}));
    EXPECT_EQ(d.testoIva, QString("356,93"));
    EXPECT_EQ(d.griglie[0].totale, 1500);
    // The rounding option goes with the withholding: it shows here, and it is hidden in
    // SoloOnorario, where nothing is withheld.
    EXPECT_TRUE(t.arrotondamentoVisibile());
}

TEST_F(Totali_, SoloOnorario) {
    // The amount "abc" is not a number and counts as zero, so the fee stays at 800,00 and the
    // calculation goes on.
    Documento d = documento({"", "0", "", "0"}, {{"Consulenza", "800,00"}, {"nota", "abc"}});
    const Totali t = calcolaEntrambe(d);
    for (RigaPannello r : {RigaInps, RigaContributoL681, RigaIva, RigaRitenuta, RigaSpese}) {
        EXPECT_FALSE(t.riga(r).visibile) << r;
        EXPECT_TRUE(t.riga(r).importo.isEmpty()) << r;
    }
    // The hidden withholding row has its amount cleared but still carries a fixed heading.
    EXPECT_EQ(t.riga(RigaRitenuta).intestazione, INTESTAZIONE_RITENUTA_NASCOSTA);
    for (RigaPannello r : {RigaOnorario, RigaTotaleFattura, RigaDaPagare})
        EXPECT_EQ(t.riga(r).importo, QString("800,00")) << r;
    EXPECT_TRUE(d.testoIva.isEmpty());
    EXPECT_FALSE(t.arrotondamentoVisibile());
}

TEST_F(Totali_, EsenteOForfettarioSenzaIvaConRitenuta) {
    for (bool forfettario : {false, true}) {
        // The document starts with a VAT rate of 22, yet after either tick no VAT is added:
        // 1.000,00 plus 4% is 1.040,00, the withholding takes 20% of that, 208,00, and 832,00 is
        // left to pay.
        Documento d = documento({"22", "4", "", "20"}, {{"Rilievo", "1.000,00"}});
        if (forfettario)
            d.dichiarazioni.spuntaRegimeForfettario(true);
        else
            d.dichiarazioni.spuntaEsenteIva(true);
        d.testoIva = "220,00"; // stale text from before the box was ticked
        // The old text was put in after the tick, so it is the calculation that has to clear it.
        // Otherwise 220,00 would stay in the document beside a hidden VAT row.
        const Totali t = CalcolaFattura(d);
        EXPECT_FALSE(t.riga(RigaIva).visibile);
        EXPECT_TRUE(d.testoIva.isEmpty());
        EXPECT_EQ(t.riga(RigaTotaleFattura).importo, QString("1.040,00"));
        EXPECT_EQ(t.riga(RigaRitenuta).importo, QString("208,00"));
        EXPECT_EQ(t.riga(RigaDaPagare).importo, QString("832,00"));
    }
}

TEST_F(Totali_, SenzaInpsLeBasiSonoIlSoloOnorario) {
    Documento d = documento({"22", "0", "4", "20"}, {{"Calcoli", "1.000,00"}});
    // With no INPS the L. 6/81 contribution and the withholding both start from 1.000,00. VAT
    // still counts the contribution, so its base is 1.040,00.
    const Totali t = CalcolaFattura(d);
    EXPECT_FALSE(t.riga(RigaInps).visibile);
    EXPECT_EQ(t.riga(RigaContributoL681).intestazione,
              QString("Contributo ex Art 10 L. 6/81 il 4% su € 1.000,00"));
    EXPECT_EQ(t.riga(RigaContributoL681).importo, QString("40,00"));
    EXPECT_EQ(t.riga(RigaIva).intestazione, QString("I.V.A. il 22% su € 1.040,00"));
    EXPECT_EQ(t.riga(RigaRitenuta).intestazione,
              QString("Ritenute di acconto il 20% su € 1.000,00  - in cifra tonda"));
    EXPECT_EQ(t.riga(RigaRitenuta).importo, QString("200,00"));
}

TEST_F(Totali_, AliquoteConDecimaliNelleIntestazioni) {
    Documento d = documento({"10,5", "2.5", "", "20.5"}, {{"x", "1.000,00"}});
    // The rate is normalised in two places: "10,5" becomes "10.5" in the returned Aliquote and
    // also in the document's own declarations.
    const Aliquote a = AggiornaIva(d, d.dichiarazioni);
    EXPECT_EQ(a.testi[0], QString("10.5"));
    EXPECT_EQ(d.dichiarazioni.aliquote[0], QString("10.5"));
    EXPECT_FLOAT_EQ(a.AliquotaIVA, 10.5f);
    // The INPS and VAT headings write the rate with a decimal comma, so the typed "2.5" appears as
    // "2,5%". That rate on 1.000,00 gives 25,00, hence the base of 1.025,00 in the other two
    // headings.
    const Totali t = CalcolaFattura(d, a);
    EXPECT_EQ(t.riga(RigaInps).intestazione, QString("Contributo INPS il 2,5% su € 1.000,00"));
    EXPECT_EQ(t.riga(RigaIva).intestazione, QString("I.V.A. il 10,5% su € 1.025,00"));
    // The withholding rate is written as its text.
    EXPECT_EQ(t.riga(RigaRitenuta).intestazione,
              QString("Ritenute di acconto il 20.5% su € 1.025,00  - in cifra tonda"));
}

TEST_F(Totali_, RitenutaInCifraTonda) {
    struct Caso {
        const char* anno;
        const char* onorario;
        const char* inps;
        const char* ritenuta;
        const char* senza;
        const char* con;
    };
    // With rounding on, the withholding goes up to the next whole euro, but a tiny excess is
    // dropped: 208,006 gives 208,00, while 208,0208 gives 209,00. The choice can't be made on the
    // amount as written, since 208,006 is written 208,01 and would then go up. In lire the step is
    // a thousand, so 120.001 gives 121.000 and an exact 120.000 stays.
    const Caso casi[] = {
        {"2024", "1.234,56", "", "20", "246,91", "247,00"},  // R = 246,912
        {"2024", "2.460,05", "", "10", "246,01", "246,00"},  // R = 246,005
        {"2024", "1.560,00", "", "20", "312,00", "312,00"},  // exact
        {"2024", "1.000,00", "4", "20", "208,00", "208,00"}, // list example
        {"2024", "1.000,10", "4", "20", "208,02", "209,00"}, // INPS 40,004 shown 40,00
        {"2024", "1.000,03", "4", "20", "208,01", "208,00"}, // R = 208,006
        {"2001", "600.005", "", "20", "120.001", "121.000"}, // lire: next thousand
        {"2001", "600.000", "", "20", "120.000", "120.000"},
    };
    for (const Caso& c : casi) {
        // The year has to change before the calculation, because "600.005" stands for a whole
        // number of lire and the result is written without decimals.
        impostaValutaAnno(QString(c.anno).toInt());
        for (int arrotonda : {0, 1}) {
            // A new document for each setting, since the calculation writes its results into the
            // one it is given.
            Documento d = documento({"", c.inps, "", c.ritenuta}, {{"x", c.onorario}});
            d.arrotondamento = arrotonda;
            const Totali t = CalcolaFattura(d);
            EXPECT_EQ(t.riga(RigaRitenuta).importo, QString(arrotonda ? c.con : c.senza))
                << c.onorario << " " << arrotonda;
        }
    }
}

TEST_F(Totali_, AnnoInLire) {
    impostaValutaAnno(2001);
    Documento d =
        documento({"20", "2", "", "19"}, {{"Perizia", "1.000.000"}}, {{"Bolli", "15.000"}});
    // In lire: 2% of 1.000.000 is 20.000, and 20% of 1.020.000 is 204.000, for a total of
    // 1.224.000. Taking off 19% of 1.020.000, 193.800, and adding 15.000 of expenses leaves
    // 1.045.200.
    const Totali t = calcolaEntrambe(d);
    EXPECT_EQ(t.riga(RigaInps).intestazione, QString("Contributo INPS il 2% su £ 1.000.000"));
    EXPECT_EQ(t.riga(RigaIva).intestazione, QString("I.V.A. il 20% su £ 1.020.000"));
    EXPECT_EQ(t.riga(RigaIva).importo, QString("204.000"));
    EXPECT_EQ(t.riga(RigaRitenuta).importo, QString("193.800"));
    EXPECT_EQ(t.riga(RigaDaPagare).importo, QString("1.045.200"));
}

TEST_F(Totali_, CambioDiGrigliaTieneIlTotaleDelleSpese) {
    Documento d = documento({"22", "", "", ""}, {{"a", "100,00"}}, {{"b", "10,00"}});
    d.griglie[1].totale = 7; // as stored in the file
    // With the services active the expenses rows are not added up: the stored 7 is used even
    // though the row says 10,00.
    Totali t = CalcolaFattura(d, GrigliaPrestazioni);
    EXPECT_EQ(t.riga(RigaSpese).importo, QString("7,00")); // not recomputed yet
    t = CalcolaFattura(d, GrigliaSpese);
    EXPECT_EQ(t.totaleRiga, QString("10,00"));
    EXPECT_EQ(t.riga(RigaOnorario).importo, QString("100,00"));
    // Both grids are edited, but only the services are calculated next, so the new 20,00 must not
    // show up yet. The amount to pay is 300,00 plus 66,00 of VAT plus the earlier 10,00, which
    // makes 376,00.
    d.griglie[1].righe[0][1] = "20,00";
    d.griglie[0].righe[0][1] = "300,00";
    t = CalcolaFattura(d, GrigliaPrestazioni);
    EXPECT_EQ(t.totaleRiga, QString("300,00"));
    EXPECT_EQ(t.riga(RigaSpese).importo, QString("10,00")); // as last computed
    EXPECT_EQ(t.riga(RigaDaPagare).importo, QString("376,00"));
}

TEST_F(Totali_, NessunaSpesaNascondeLaRiga) {
    Documento d = documento({"22", "4", "4", "20"}, {{"a", "1.000,00"}}, {{"b", ""}, {"c", ""}});
    const Totali t = calcolaEntrambe(d);
    EXPECT_FALSE(t.riga(RigaSpese).visibile);
    // With no expenses to add, the amount to pay and the net total must be the same number.
    EXPECT_DOUBLE_EQ(valoreImporto(t.riga(RigaDaPagare).importo), t.TotaleNetto);
}

TEST_F(Totali_, TotaliDelDocumentoNonLoCambia) {
    Documento d = documento({"22,0", "4", "", ""}, {{"a", "1.000,00"}});
    d.griglie[0].totale = 5; // stale
    // This copy is taken after the stale total is set, so the comparison also proves that neither
    // the 5 nor the typed "22,0" is touched. The VAT text comes back in the result instead: 22% of
    // 1.040,00 is 228,80.
    const Documento prima = d;
    const Totali t = totaliDelDocumento(d);
    EXPECT_EQ(d, prima);
    EXPECT_EQ(t.riga(RigaIva).importo, QString("228,80"));
    EXPECT_EQ(t.testoIva, QString("228,80"));
}

class Ritroso : public Totali_ {
protected:
    InterazioneScriptata interazioneProva;
};

TEST_F(Ritroso, EsempioDa2000) {
    Documento d = documento({"22", "4", "4", "20"}, {{"Progetto", "1.000,00"}, {"", ""}},
                            {{"Bolli", "100,00"}});
    const Aliquote a = aliquoteDi(d.dichiarazioni);
    const Totali prima = calcolaEntrambe(d);
    // The factor is 1,04 × 1,04 × 1,22 = 1,319552, the two contributions and VAT stacked on a fee
    // of 1. The withholding has no part in it, because it does not change the invoice total.
    EXPECT_NEAR(onorarioDaTotale(1900, a) * 1.319552, 1900, 1e-9);

    // The answer has to be queued before the call that asks for it.
    interazioneProva.scrive("2.000,00");
    const RisultatoRitroso r = calcoloARitroso(d, a, GrigliaPrestazioni, prima);
    ASSERT_EQ(r.esito, EsitoRitroso::Calcolato);
    ASSERT_EQ(interazioneProva.eventi().size(), 1u);
    const DatiInput& input = interazioneProva.eventi()[0].input;
    EXPECT_EQ(input.modo, 1);
    // The prompt opens with the invoice total already shown, which does not include the expenses.
    EXPECT_EQ(input.testoIniziale, prima.riga(RigaTotaleFattura).importo);
    EXPECT_EQ(input.prompt, QString("\r\nINSERIRE L'IMPORTO TOTALE DI FATTURAZIONE PER CALCOLARE A "
                                    "RITROSO L'ONORARIO"));
    EXPECT_EQ(input.titolo, QString("Edita Importo"));
    EXPECT_EQ(input.formato, QString("000.000.000"));

    // The typed 2.000,00 includes the expenses, so 1.900,00 is left for the invoice. Divided by
    // 1,319552 that is about 1.439,8826, written into the first services row as 1.439,88.
    EXPECT_EQ(r.testoOnorario, QString("1.439,88"));
    EXPECT_EQ(d.griglie[0].righe[0][1], QString("1.439,88"));
    EXPECT_EQ(r.totali.riga(RigaInps).importo, QString("57,60"));
    EXPECT_EQ(r.totali.riga(RigaContributoL681).importo, QString("59,90"));
    EXPECT_EQ(r.totali.riga(RigaIva).importo, QString("342,62"));
    EXPECT_EQ(r.totali.riga(RigaTotaleFattura).importo, QString("1.900,00"));
    // The calculation is run again from the fee rounded to cents, and 1.439,88 + 57,60 + 59,90 +
    // 342,62 still comes to 1.900,00.
    EXPECT_DOUBLE_EQ(r.totali.TotaleFattura + r.totali.TotaliGriglia[1], 2000);
}

TEST_F(Ritroso, RifiutiEAnnullamento) {
    const Aliquote a = aliquoteDi(documento({"22", "4", "4", "20"}, {}).dichiarazioni);
    {
        Documento d = documento({"22", "4", "4", "20"}, {{"a", "1.000,00"}});
        const Totali t = CalcolaFattura(d);
        const Documento prima = d;
        // The expenses grid has no fee to work back to, so the request is refused with a message
        // and the document stays as it was.
        EXPECT_EQ(calcoloARitroso(d, a, GrigliaSpese, t).esito, EsitoRitroso::GrigliaSpese);
        EXPECT_EQ(interazioneProva.ultimoMessaggio(), MESSAGGIO_RITROSO_SPESE);
        EXPECT_EQ(d, prima);
    }
    {
        Documento d = documento({"22", "4", "4", "20"}, {{"a", ""}, {"b", "1.000,00"}});
        const Totali t = CalcolaFattura(d);
        const Documento prima = d;
        // The 1.000,00 stands in the second row. The new fee goes into the first row, so an amount
        // elsewhere would be added on top of it and the wanted total would be missed.
        EXPECT_EQ(calcoloARitroso(d, a, GrigliaPrestazioni, t).esito, EsitoRitroso::PiuImporti);
        EXPECT_EQ(interazioneProva.ultimoMessaggio(), MESSAGGIO_RITROSO_PIU_IMPORTI);
        EXPECT_EQ(d, prima);
    }
    // Cancelled, or confirmed empty: nothing changes.
    for (bool annulla : {true, false}) {
        Documento d = documento({"22", "4", "4", "20"}, {{"a", "1.000,00"}, {"b", ""}});
        const Totali t = CalcolaFattura(d);
        const Documento prima = d;
        if (annulla)
            interazioneProva.annullaInput();
        else
            interazioneProva.scrive("");
        const RisultatoRitroso r = calcoloARitroso(d, a, GrigliaPrestazioni, t);
        EXPECT_EQ(r.esito, EsitoRitroso::Annullato);
        // A call that ends without an amount hands back the totals it was given.
        EXPECT_EQ(r.totali, t);
        EXPECT_EQ(d, prima);
    }
    // Both scripted answers have been used up, so the cancelled and the confirmed case each did
    // ask for an amount.
    EXPECT_TRUE(interazioneProva.copioneFinito());
}

TEST_F(Ritroso, AltreRigheCheSommanoAZero) {
    // 0,10 + 0,20 - 0,20 is not 0,10 in binary fractions: the amounts shown
    // are what the rule compares.
    Documento d = documento({"", "", "", ""}, {{"a", "0,10"}, {"b", "0,20"}, {"c", "-0,20"}});
    // The other two rows cancel out, so the fee may be replaced even though three rows carry
    // amounts. They still cancel out afterwards, which leaves exactly 50,00 to pay.
    const Totali t = CalcolaFattura(d);
    interazioneProva.scrive("50,00");
    const RisultatoRitroso r = calcoloARitroso(d, aliquoteDi(d.dichiarazioni), 0, t);
    EXPECT_EQ(r.esito, EsitoRitroso::Calcolato);
    EXPECT_EQ(d.griglie[0].righe[0][1], QString("50,00"));
    EXPECT_EQ(r.totali.riga(RigaDaPagare).importo, QString("50,00"));
}
