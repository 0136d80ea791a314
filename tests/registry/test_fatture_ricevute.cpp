/*
 * Checks how a received FatturaPA XML becomes a FatturaRicevuta: the bytes are parsed, one body is
 * mapped, and the state, amounts and register rows are compared with what the XML held. Most
 * inputs start as a CorpoAMano, whose fields a test overrides before xmlAMano turns it into XML; a
 * field left alone keeps its default, which is why many expected values are 100,00 plus 22,00 of
 * VAT. The remaining tests cover text cleaning, service files recognised by their name, and the
 * index of received invoices written and read back.
 */
#include "registry/fatturericevute.h"

#include "registry/acquisti.h"
#include "registry/anagrafiche.h"
#include "registry/registro_acquisti.h"
#include "registry/registro_campi.h"
#include "supporto/fatturapa_di_prova.h"
#include "supporto/ricevute_di_prova.h"
#include "supporto/valuta_di_prova.h"
#include "util/cp1252.h"
#include "util/filedati.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// An invoice that cannot be read gives a default FatturaRicevuta, so mappaCorpo never runs on a
// failed parse and the caller's own comparisons still go on.
FatturaRicevuta mappa(const QByteArray& xml, int corpo = 0) {
    const FatturaLetta f = leggeFatturaPA(xml);
    // EXPECT and not ASSERT: gtest's fatal assertions return without a value, so they do not
    // compile in a function that returns one.
    EXPECT_TRUE(f.letta()) << f.errore.toStdString();
    if (!f.letta()) return {};
    return mappaCorpo(f, corpo);
}

// One cell per row, in row order, so comparing the list also checks how many rows there are.
// QStringList::value gives an empty string for a row that is too short, instead of reading out of
// range.
QStringList colonna(const FatturaRicevuta& f, int c) {
    QStringList valori;
    for (const QStringList& rigo : f.righi) valori << rigo.value(c);
    return valori;
}

TEST(MappaturaRicevute, AliquoteENatureUnRigoPerRiepilogo) {
    CorpoAMano c;
    // Rate, nature, taxable amount and tax of each summary. The taxable amounts add up to 165 and
    // the taxes to 27, so the total set below has to be 192.
    c.riepiloghi = {{"22.00", {}, "100.00", "22.00"},
                    {"10.00", {}, "50.00", "5.00"},
                    {"0.00", "N2.2", "10.00", "0.00"},
                    {"0.00", "N4", "5.00", "0.00"}};
    c.totale = "192.00";
    const FatturaRicevuta f = mappa(xmlAMano({c}));
    EXPECT_EQ(f.stato, StatoRicevuta::Nuova);
    EXPECT_EQ(f.nominativo, "Cartoleria Esposito S.r.l.");
    EXPECT_EQ(f.partitaIva, "05555555555");
    EXPECT_EQ(f.numero, "FT/12");
    EXPECT_EQ(f.dataEmissione, "01/02/2026");
    EXPECT_EQ(f.anno, 2026);
    EXPECT_EQ(colonna(f, AcqCodice), QStringList({"", "", "", ""}));
    // The line's description is repeated on each row and told apart by its suffix: the rate where
    // there is one, the nature code where the rate is 0.00.
    EXPECT_EQ(colonna(f, AcqDescrizione),
              QStringList({"Carta per stampante A4 IVA 22%", "Carta per stampante A4 IVA 10%",
                           "Carta per stampante A4 N2.2", "Carta per stampante A4 N4"}));
    EXPECT_EQ(colonna(f, AcqImponibile), QStringList({"100,00", "50,00", "10,00", "5,00"}));
    EXPECT_EQ(colonna(f, AcqAliquotaIva), QStringList({"22", "10", "", ""}));
    EXPECT_EQ(colonna(f, AcqAmmortamento), QStringList({"", "", "", ""}));
    EXPECT_EQ(colonna(f, AcqDeducibile), QStringList({"", "", "", ""}));
    // Each row carries its own share of the document, taxable amount plus tax: 100 + 22 = 122, 50
    // + 5 = 55.
    EXPECT_EQ(colonna(f, AcqTotaleDocumento), QStringList({"122,00", "55,00", "10,00", "5,00"}));
    EXPECT_DOUBLE_EQ(f.imponibile, 165);
    EXPECT_DOUBLE_EQ(f.iva, 27);
    EXPECT_DOUBLE_EQ(f.totale, 192);
    EXPECT_EQ(f.anagrafica, QStringList({"Cartoleria Esposito S.r.l.", "", "Napoli", "NA", "80138",
                                         "Corso Umberto I 22", "05555555555,", "", ""}));
}

// Withholding and stamp duty are kept in fields of their own and leave the total alone: 1,040 plus
// 22% VAT is 1,268.80, with the 200 withheld not taken off.
TEST(MappaturaRicevute, RitenutaBolloScadenzaETotale) {
    const FatturaRicevuta f = mappa(xmlFatturaPA(fatturaDelCollega()));
    EXPECT_EQ(f.nominativo, "Bianchi Luca");
    EXPECT_EQ(f.codiceFiscale, "BNCLCU75C10H501X");
    EXPECT_DOUBLE_EQ(f.ritenuta, 200);
    EXPECT_DOUBLE_EQ(f.bollo, 0);
    EXPECT_DOUBLE_EQ(f.totale, 1268.8);
    // The description is cut to 37 characters plus "...", 40 in all, and the rate suffix is added
    // after the cut so that it is never lost.
    EXPECT_EQ(colonna(f, AcqDescrizione), QStringList({"Collaudo strutturale del capannone di... IVA 22%"}));
    EXPECT_EQ(colonna(f, AcqImponibile), QStringList({"1.040,00"}));

    CorpoAMano c;
    c.datiGenerali = "<DatiRitenuta><TipoRitenuta>RT01</TipoRitenuta><ImportoRitenuta>20.00"
                     "</ImportoRitenuta><AliquotaRitenuta>20.00</AliquotaRitenuta>"
                     "<CausalePagamento>A</CausalePagamento></DatiRitenuta><DatiBollo>"
                     "<BolloVirtuale>SI</BolloVirtuale><ImportoBollo>2.00</ImportoBollo></DatiBollo>";
    // 102.00 is what remains to be paid, 122 less the 20 withheld. It must not end up as the
    // document's total; only the due date is checked from this block.
    c.pagamento = "<DatiPagamento><CondizioniPagamento>TP02</CondizioniPagamento><DettaglioPagamento>"
                  "<ModalitaPagamento>MP05</ModalitaPagamento><DataScadenzaPagamento>2026-03-31"
                  "</DataScadenzaPagamento><ImportoPagamento>102.00</ImportoPagamento>"
                  "</DettaglioPagamento></DatiPagamento>";
    c.totale.clear(); // left out: taxable amount plus VAT
    const FatturaRicevuta g = mappa(xmlAMano({c}));
    EXPECT_DOUBLE_EQ(g.ritenuta, 20);
    EXPECT_DOUBLE_EQ(g.bollo, 2);
    EXPECT_EQ(g.scadenza, "31/03/2026");
    // 100 + 22, worked out from the summary: neither the 20 withheld nor the 2 of stamp duty
    // enters it.
    EXPECT_DOUBLE_EQ(g.totale, 122);
}

// One document type and the outcome expected for it.
struct Tipo {
    const char* codice;
    StatoRicevuta stato;
    const char* imponibile; // the row's taxable amount
    // A fragment to be found in the reason, not the whole text.
    const char* motivo;
};

class TipiRicevuti : public ::testing::TestWithParam<Tipo> {};

// A type that is not imported is still mapped in full: its row and amount are there, and the state
// and the reason are what set it apart.
TEST_P(TipiRicevuti, ImportatoONo) {
    CorpoAMano c;
    c.tipo = GetParam().codice;
    const FatturaRicevuta f = mappa(xmlAMano({c}));
    EXPECT_EQ(f.stato, GetParam().stato);
    EXPECT_EQ(f.tipoDocumento, GetParam().codice);
    EXPECT_EQ(colonna(f, AcqImponibile), QStringList({GetParam().imponibile}));
    EXPECT_TRUE(f.motivo.contains(QString::fromUtf8(GetParam().motivo))) << f.motivo.toStdString();
}

// Only TD04 changes the sign of the amount. TD16 to TD19 are refused as integrations, TD20 and
// TD28 as types not imported. The lambda names each case after its code, so codes must be unique
// and alphanumeric, as gtest requires of test names.
INSTANTIATE_TEST_SUITE_P(
    MappaturaRicevute, TipiRicevuti,
    ::testing::Values(Tipo{"TD01", StatoRicevuta::Nuova, "100,00", ""},
                      Tipo{"TD02", StatoRicevuta::Nuova, "100,00", ""},
                      Tipo{"TD03", StatoRicevuta::Nuova, "100,00", ""},
                      Tipo{"TD04", StatoRicevuta::Nuova, "-100,00", ""},
                      Tipo{"TD05", StatoRicevuta::Nuova, "100,00", ""},
                      Tipo{"TD06", StatoRicevuta::Nuova, "100,00", ""},
                      Tipo{"TD24", StatoRicevuta::Nuova, "100,00", ""},
                      Tipo{"TD25", StatoRicevuta::Nuova, "100,00", ""},
                      Tipo{"TD16", StatoRicevuta::NonImportata, "100,00", "TD16: integrazione"},
                      Tipo{"TD17", StatoRicevuta::NonImportata, "100,00", "TD17: integrazione"},
                      Tipo{"TD18", StatoRicevuta::NonImportata, "100,00", "TD18: integrazione"},
                      Tipo{"TD19", StatoRicevuta::NonImportata, "100,00", "TD19: integrazione"},
                      Tipo{"TD20", StatoRicevuta::NonImportata, "100,00",
                           "tipo di documento TD20 non importato"},
                      Tipo{"TD28", StatoRicevuta::NonImportata, "100,00",
                           "tipo di documento TD28 non importato"}),
    [](const auto& caso) { return std::string(caso.param.codice); });

// The XML of a credit note holds positive amounts; the mapping turns the sign of the rows and of
// all three sums, so 100 + 22 becomes -122.
TEST(MappaturaRicevute, NotaDiCreditoNegativa) {
    CorpoAMano c;
    c.tipo = "TD04";
    const FatturaRicevuta f = mappa(xmlAMano({c}));
    EXPECT_DOUBLE_EQ(f.imponibile, -100);
    EXPECT_DOUBLE_EQ(f.iva, -22);
    EXPECT_DOUBLE_EQ(f.totale, -122);
    EXPECT_EQ(colonna(f, AcqTotaleDocumento), QStringList({"-122,00"}));
}

TEST(MappaturaRicevute, TestiPulitiComeQuelliDigitati) {
    // Tab and CR LF become one space each, the apostrophe after the e becomes an accent, and the
    // omega, which CP1252 lacks, becomes a question mark. The trailing no-break space and control
    // character disappear.
    EXPECT_EQ(testoPerRegistro(QStringLiteral("Toner\tnero\r\nperche' costa \u03a9 tanto\u00a0\u0001")),
              QStringLiteral("Toner nero perchè costa ? tanto"));
    // Angle quotes become straight ones although CP1252 has them; the euro sign stays.
    EXPECT_EQ(testoPerRegistro(QStringLiteral("\u00abA\u00bb \u20ac 5")), QStringLiteral("\"A\" \u20ac 5"));
    CorpoAMano c;
    c.descrizione = "Riga\tcon\ncaratteri \u0394 strani e molto molto molto lunga davvero";
    c.numero = "A\tB";
    const FatturaRicevuta f = mappa(xmlAMano({c}));
    EXPECT_EQ(f.numero, "A B");
    const QString descrizione = f.righi.value(0).value(AcqDescrizione);
    // Cleaned and cut as above: 37 characters, the question mark included, then the dots and the
    // suffix.
    EXPECT_EQ(descrizione, "Riga con caratteri ? strani e molto m... IVA 22%");
    EXPECT_TRUE(rappresentabileCp1252(descrizione));
}

// Only the name is looked at. The two-letter mark between the invoice's name and the final number
// decides, in either case ("rc" counts too); a signed invoice ending in .p7m is not a service
// file.
TEST(FileDiServizio, RicevuteEMetadatiRiconosciuti) {
    EXPECT_TRUE(fileDiServizio("IT01234567890_00001_MT_001.xml"));
    EXPECT_TRUE(fileDiServizio("IT01234567890_00001_rc_002.xml"));
    EXPECT_TRUE(fileDiServizio("IT01234567890_00001_NS_001.xml"));
    EXPECT_FALSE(fileDiServizio("IT01234567890_00001.xml"));
    EXPECT_FALSE(fileDiServizio("IT01234567890_00001.xml.p7m"));
}

// Amounts and dates are stored as formatted text, so "1.268,80" must come back with its
// separators.
TEST(IndiceRicevute, SiRilegge) {
    const QList<VoceIndiceRicevute> voci = {
        {"05555555555", "FT/12", "01/02/2026", "IT05555555555_A1.xml", "20,00", "2,00", "31/03/2026",
         "122,00", ""},
        {"09876543217", "7", "10/03/2026", "IT09876543217_00042.xml.p7m", "", "", "", "1.268,80",
         FIRMATARIO_NON_VERIFICATO}};
    const QByteArray bytes = bytesIndiceRicevute(voci);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    const QList<VoceIndiceRicevute> riletto = leggeIndiceRicevute(bytes);
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(riletto.size(), 2);
    EXPECT_EQ(riletto[1].firma, FIRMATARIO_NON_VERIFICATO);
    EXPECT_EQ(riletto[0].scadenza, "31/03/2026");
    EXPECT_EQ(riletto[1].totale, "1.268,80");
}

} // namespace
