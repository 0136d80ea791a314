/*
 * Feeds invoice XML to leggeFatturaPA and checks what comes out: the parsed parties and bodies, or
 * a reason and no bodies. The input is either the program's own writer output or XML built by
 * xmlAMano, which the tests then damage with text replacements. A parsed invoice goes on to
 * htmlFatturaPA, whose page must show Italian formats and escaped text. Attachments stay in base64
 * while reading and are decoded when salvaAllegato writes them to a folder.
 */
#include "invoice/elettronica/letturafatturapa.h"
#include "invoice/elettronica/vistafatturapa.h"
#include "supporto/ricevute_di_prova.h"
#include "supporto/sistema_di_prova.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(LetturaFatturaPA, RileggeIlFileDelloScrittoreDelProgramma) {
    // A round trip: the writer's output goes straight into the reader, so a change to either that
    // the other does not follow shows up here.
    const FatturaLetta f = leggeFatturaPA(xmlFatturaPA(fatturaDelCollega()));
    ASSERT_TRUE(f.letta()) << f.errore.toStdString();
    EXPECT_EQ(f.formato, "FPR12");
    EXPECT_EQ(f.progressivo, "00042");
    EXPECT_EQ(f.cedente.partitaIva, "09876543217");
    EXPECT_EQ(f.cedente.codiceFiscale, "BNCLCU75C10H501X");
    EXPECT_EQ(f.cedente.nominativo(), "Bianchi Luca");
    EXPECT_EQ(f.cedente.comune, "Roma");
    EXPECT_EQ(f.cessionario.partitaIva, NOSTRA_PARTITA_IVA);
    ASSERT_EQ(f.corpi.size(), 1);
    const CorpoLetto& c = f.corpi[0];
    EXPECT_EQ(c.tipoDocumento, "TD01");
    EXPECT_EQ(c.numero, "7");
    EXPECT_EQ(c.data, "2026-03-10");
    ASSERT_EQ(c.ritenute.size(), 1);
    EXPECT_EQ(c.ritenute[0].importo, "200.00");
    ASSERT_EQ(c.casse.size(), 1);
    EXPECT_EQ(c.casse[0].tipo, "TC22");
    EXPECT_EQ(c.casse[0].importo, "40.00");
    // The amounts hang together: 1040.00 taxable includes the 40.00 fund contribution, 22% of it
    // is 228.80, and the sum is 1268.80. The payment below is lower by the 200.00 withheld, hence
    // 1068.80. Changing one figure in the sample invoice means working out the others again.
    EXPECT_EQ(c.totale, "1268.80");
    ASSERT_EQ(c.linee.size(), 1);
    EXPECT_EQ(c.linee[0].descrizione, "Collaudo strutturale del capannone di via Appia");
    ASSERT_EQ(c.riepiloghi.size(), 1);
    EXPECT_EQ(c.riepiloghi[0].aliquotaIva, "22.00");
    EXPECT_EQ(c.riepiloghi[0].imponibile, "1040.00");
    EXPECT_EQ(c.riepiloghi[0].imposta, "228.80");
    ASSERT_EQ(c.pagamenti.size(), 1);
    EXPECT_EQ(c.pagamenti[0].condizioni, "TP02");
    EXPECT_EQ(c.pagamenti[0].modalita, "MP05");
    EXPECT_EQ(c.pagamenti[0].importo, "1068.80");
}

TEST(LetturaFatturaPA, QualunquePrefissoEntrambiIFormatiEPiuCorpi) {
    CorpoAMano primo;
    CorpoAMano secondo;
    secondo.numero = "FT/13";
    secondo.pagamento =
        "<DatiPagamento><CondizioniPagamento>TP01</CondizioniPagamento>"
        "<DettaglioPagamento><ModalitaPagamento>MP05</ModalitaPagamento><DataScadenzaPagamento>"
        "2026-03-31</DataScadenzaPagamento><ImportoPagamento>61.00</ImportoPagamento></DettaglioPagamento>"
        "<DettaglioPagamento><ModalitaPagamento>MP05</ModalitaPagamento><DataScadenzaPagamento>"
        "2026-04-30</DataScadenzaPagamento><ImportoPagamento>61.00</ImportoPagamento></DettaglioPagamento>"
        "</DatiPagamento>";
    // Four prefixes times two formats give eight files with the same content. In XML the prefix is
    // a free choice of whoever writes the file, so the reader has to recognise elements by
    // namespace and local name, not by the prefix it happens to meet.
    for (const QString prefisso : {"", "p", "ns3", "a"})
        for (const QString formato : {"FPR12", "FPA12"}) {
            const FatturaLetta f = leggeFatturaPA(xmlAMano({primo, secondo}, NOSTRA_PARTITA_IVA, prefisso, formato));
            ASSERT_TRUE(f.letta()) << f.errore.toStdString();
            EXPECT_EQ(f.formato, formato);
            ASSERT_EQ(f.corpi.size(), 2);
            EXPECT_EQ(f.corpi[1].numero, "FT/13");
            ASSERT_EQ(f.corpi[1].pagamenti.size(), 2);
            // The conditions are written once, on the DatiPagamento block, while the due dates sit
            // in its two DettaglioPagamento children. The reader makes one payment per child and
            // repeats the block's TP01 on each, so the second entry has it too.
            EXPECT_EQ(f.corpi[1].pagamenti[1].condizioni, "TP01");
            EXPECT_EQ(f.corpi[1].pagamenti[1].scadenza, "2026-04-30");
            EXPECT_EQ(f.cedente.nominativo(), "Cartoleria Esposito S.r.l.");
            EXPECT_EQ(f.cedente.indirizzoCompleto(), "Corso Umberto I 22");
        }
}

struct FileRifiutato {
    const char* caso;
    QByteArray xml;
    const char* motivo; // a piece of the reason
};

// Runs the same three checks on each rejected file: not read, the expected piece of text in the
// reason, and no bodies left over from a partial read.
class FileRifiutati : public ::testing::TestWithParam<FileRifiutato> {};

TEST_P(FileRifiutati, ConIlSuoMotivo) {
    const FatturaLetta f = leggeFatturaPA(GetParam().xml);
    EXPECT_FALSE(f.letta());
    // The reason is matched by a fragment, so the wording around it can change. fromUtf8 is needed
    // because some fragments hold accented letters.
    EXPECT_TRUE(f.errore.contains(QString::fromUtf8(GetParam().motivo))) << f.errore.toStdString();
    EXPECT_TRUE(f.corpi.isEmpty());
}

// Puts a DTD right after the XML declaration, the place where XML allows it, before the root
// element. The replacement looks for the exact declaration text, line break included: if xmlAMano
// wrote it differently, nothing would be inserted and the cases that expect a DTD refusal would
// fail.
QByteArray conDtd(const QByteArray& dtd) {
    QByteArray x = xmlAMano({CorpoAMano{}});
    return x.replace("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + dtd + "\n");
}

// Builds a file of modest size that would grow enormously if its entities were expanded. Each
// level holds ten references to the one below: lol1 is ten times "lol", lol2 a hundred, and lol9 a
// thousand million, about 3 GB of text. The reader must therefore refuse the DTD before expanding
// anything.
QByteArray miliardoDiRisate() {
    QByteArray dtd = "<!DOCTYPE ns2:FatturaElettronica [<!ENTITY lol \"lol\">";
    // The first level refers to the plain lol entity, without a number; from the second on, level
    // i refers to level i - 1, so i = 2 gives ten "&lol1;".
    for (int i = 1; i < 10; ++i)
        dtd += "<!ENTITY lol" + QByteArray::number(i) + " \"" +
               QByteArray("&lol" + (i == 1 ? QByteArray() : QByteArray::number(i - 1)) + ";").repeated(10) +
               "\">";
    dtd += "]>";
    QByteArray x = conDtd(dtd);
    return x.replace("Carta per stampante A4", "&lol9;");
}

// The cases separate refusals that look alike. An entity declared in a DTD is refused for the DTD,
// while the same reference without any declaration is simply invalid XML. The forty nested
// elements are properly closed, so that refusal comes from a depth limit and not from a syntax
// error. AltroElemento is well-formed too, and the reason must name the root that was found. The
// last argument turns caso into the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    LetturaFatturaPA, FileRifiutati,
    ::testing::Values(
        FileRifiutato{"MiliardoDiRisate", miliardoDiRisate(), "DTD"},
        FileRifiutato{"EntitaEsterna",
                      conDtd("<!DOCTYPE x [<!ENTITY ext SYSTEM \"file:///etc/passwd\">]>")
                          .replace("Carta per stampante A4", "&ext;"),
                      "DTD"},
        FileRifiutato{"EntitaNonDichiarata",
                      xmlAMano({CorpoAMano{}}).replace("Carta per stampante A4", "&ext;"),
                      "non è un XML valido"},
        FileRifiutato{"SpazioDeiNomiSbagliato",
                      xmlAMano({CorpoAMano{}}).replace("docs/xsd/fatture/v1.2", "docs/xsd/fatture/v9"),
                      "spazio dei nomi"},
        FileRifiutato{"FormatoSconosciuto", xmlAMano({CorpoAMano{}}, NOSTRA_PARTITA_IVA, "p", "FSM10"),
                      "FSM10"},
        FileRifiutato{"Troncato", xmlAMano({CorpoAMano{}}).left(900), "non è un XML valido"},
        FileRifiutato{"NonXml", QByteArray("%PDF-1.4 binario"), "non è un XML valido"},
        FileRifiutato{"Vuoto", QByteArray(), "vuoto"},
        FileRifiutato{"AltroElemento",
                      QByteArray("<FileMetadati xmlns=\"http://ivaservizi.agenziaentrate.gov.it/"
                                 "docs/xsd/fattura/messaggi/v1.0\"/>"),
                      "FileMetadati"},
        FileRifiutato{"SenzaCorpi", xmlAMano({}), "non contiene alcun documento"},
        FileRifiutato{"TroppoProfondo",
                      xmlAMano({CorpoAMano{}}).replace("Carta per stampante A4",
                                                       QByteArray("<a>").repeated(40) +
                                                           QByteArray("</a>").repeated(40)),
                      "annidati"}),
    [](const auto& caso) { return std::string(caso.param.caso); });

TEST(VistaFatturaPA, LaFatturaSiLeggeInItaliano) {
    CorpoAMano c;
    // Two summary rows, one taxed and one at zero rate with a nature code, because the page has to
    // show a rate for the first and N2.2 for the second.
    c.riepiloghi = {{"22.00", {}, "100.00", "22.00"}, {"0.00", "N2.2", "10.00", "0.00"}};
    c.datiGenerali = "<DatiBollo><BolloVirtuale>SI</BolloVirtuale><ImportoBollo>2.00</ImportoBollo></DatiBollo>";
    c.descrizione = "Toner <nero> & carta";
    // The attachment block travels in the payment text: it follows the payments inside the same
    // body, so the reader finds it as that body's attachment.
    c.pagamento = "<DatiPagamento><CondizioniPagamento>TP02</CondizioniPagamento><DettaglioPagamento>"
                  "<ModalitaPagamento>MP05</ModalitaPagamento><DataScadenzaPagamento>2026-03-03"
                  "</DataScadenzaPagamento><ImportoPagamento>134.00</ImportoPagamento>"
                  "<IBAN>IT60X0542811101000000123456</IBAN></DettaglioPagamento></DatiPagamento>"
                  "<Allegati><NomeAttachment>fattura.pdf</NomeAttachment><FormatoAttachment>PDF"
                  "</FormatoAttachment><Attachment>JVBERi0=</Attachment></Allegati>";
    const FatturaLetta f = leggeFatturaPA(xmlAMano({c}));
    ASSERT_TRUE(f.letta()) << f.errore.toStdString();
    ASSERT_EQ(f.corpi[0].allegati.size(), 1);
    EXPECT_EQ(f.corpi[0].allegati[0].base64, "JVBERi0=");
    // The second argument is a remark about the signer that comes from outside the XML; the page
    // must show it along with the invoice.
    const QString html = htmlFatturaPA(f, "firmatario non verificato");
    for (const char* atteso :
         {"Cedente/Prestatore", "Cessionario/Committente", "Cartoleria Esposito S.r.l.",
          "Fattura n. FT/12 del 01/02/2026", "Toner &lt;nero&gt; &amp; carta", "Riepilogo IVA",
          "22%", "N2.2", "100,00", "Imposta di bollo", "2,00", "Totale documento", "122,00",
          "Bonifico", "03/03/2026", "IT60X0542811101000000123456", "Allegati", "fattura.pdf",
          "firmatario non verificato"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(atteso))) << atteso;
    // Finding the escaped text above does not rule out a raw copy elsewhere in the page, so the
    // unescaped tag is looked for separately.
    EXPECT_FALSE(html.contains("<nero>"));
}

} // namespace

namespace {
// Saves attachments with awkward names into one folder and checks the path returned and the bytes
// written. The name comes from the invoice's sender, so it must not be able to choose the folder.
TEST(AllegatiFatturaPA, SalvatiSottoUnNomePulitoMaiFuoriDallaCartella) {
    QTemporaryDir cartella;
    struct Caso {
        QString nome;
        QString atteso;
    };
    // The order matters, since all cases share the folder: the second fattura.pdf gets "_2"
    // because the first is already there. Only the part after the last slash or backslash is kept,
    // a leading dot is dropped, and ".." leaves nothing, so "allegato" takes its place. In the
    // last name the control character, "<" and ">" each become an underscore, giving "a__b_.txt".
    const QList<Caso> casi = {{"fattura.pdf", "fattura.pdf"},
                              {"fattura.pdf", "fattura_2.pdf"},
                              {"../../etc/passwd", "passwd"},
                              {"C:\\\\Windows\\\\win.ini", "win.ini"},
                              {"..", "allegato"},
                              {".nascosto", "nascosto"},
                              {"a\x01<b>.txt", "a__b_.txt"}};
    for (const Caso& caso : casi) {
        AllegatoLetto a;
        a.nome = caso.nome;
        a.base64 = QByteArray("contenuto").toBase64();
        QString errore;
        const QString scritto = salvaAllegato(a, cartella.path(), errore);
        EXPECT_EQ(scritto, cartella.path() + "/" + caso.atteso) << errore.toStdString();
        EXPECT_EQ(bytesDi(scritto), "contenuto");
    }
    AllegatoLetto rotto;
    rotto.nome = "x";
    // None of these characters belongs to the base64 alphabet. Qt's default decoding skips such
    // characters and would yield an empty result, so the check must be strict for the error to
    // appear.
    rotto.base64 = "@@@";
    QString errore;
    EXPECT_EQ(salvaAllegato(rotto, cartella.path(), errore), QString());
    EXPECT_EQ(errore, "l'allegato non è codificato in base64 valido");
}
} // namespace
