/*
 * Composes the document list from files written on disk and checks what its three grids, the strip
 * of sums and the yearly summary then show. Customer, number, day and month come from the file
 * names, the amounts from the contents. Amounts pass from each document to its row, from the rows
 * to the totals of their grid, and from invoices and credit notes together to the strip and the
 * summary; damaged files are followed along the same path. Period, current grid and single-row
 * changes work on a list already composed, so composing comes first. The chooser's list is built
 * separately, by free functions.
 */
#include "archive/archivio_di_prova.h"
#include "archive/letturalista.h"
#include "archive/listadocumenti.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/valuta_di_prova.h"
#include "util/importi.h"

#include <QFile>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {
// Fees 1000, INPS 4 %, L. 6/81 4 %, VAT 228,80, expenses 50, withholding 20 %.
const ImportiDiProva TIPICO{1000, 50, "228,80"};
// INPS is 4 % of 1000 = 40; the next 4 % is taken on 1040 = 41,60. The total is 1000 + 40 + 41,60
// + 228,80 + 50 = 1360,40, and the withholding is 20 % of 1040 = 208, leaving the 41,60 out.
const QStringList IMPORTI_TIPICI = {"1.000,00", "40,00",    "41,60", "228,80",
                                    "50,00",    "1.360,40", "208,00"};

// The seven amount cells, from the fees to the withholding, without the four that identify the
// document.
QStringList importi(const RigaLista& riga) {
    return riga.celle.mid(ColImponibile);
}
} // namespace

class Lista : public ::testing::Test {
protected:
    SistemaDiProva sistemaProva;
    ValutaDiProva valuta;
    ArchivioDiProva archivio{sistemaProva};
    // Needs the user folder of archivio, which in turn needs sistemaProva: the three must stay
    // declared in this order.
    ListaDocumenti lista{archivio.utente};

    // The year is set first because composing reads it. A test may call this again to pick up
    // files added since.
    void componi(int anno) {
        lista.anno = anno;
        lista.ComponeLista();
    }
    // Index 0 is the invoices, 1 the credit notes, 2 the pro-formas. In each grid row 0 holds the
    // headings, row 1 the totals, and documents start at row 2.
    const GrigliaLista& g(int i) const { return lista.griglie[size_t(i)]; }
};

TEST_F(Lista, SoloINomiDiDocumentoSonoElencati) {
    archivio.documento(2004, "Verdi_012_0503", TIPICO);
    // Near misses, each to be left out for one reason: an extension, an unknown ending, number
    // zero, no date, a name of another form, a final print, and a folder with a valid name.
    archivio.documento(2004, "Verdi_012_0503.Rtf");
    archivio.documento(2004, "Verdi_012_0503_XX");
    archivio.documento(2004, "Verdi_0_0503");
    archivio.documento(2004, "Verdi_012");
    archivio.documento(2004, "RegistroAcquisti.txt");
    archivio.stampaFinale(2004, "Verdi_012_0503");
    QDir().mkpath(archivio.file(2004, "Bianchi_001_0101")); // a folder, not a file
    componi(2004);

    ASSERT_EQ(g(0).documenti(), 1);
    EXPECT_EQ(g(1).documenti(), 0);
    EXPECT_EQ(g(2).documenti(), 0);
    const RigaLista& riga = g(0).righe[2];
    // 0503 is day 05 and month 03. The year comes from the folder, and the key turns the date
    // round and pads the number to five digits, so that comparing keys as text sorts by date and
    // then by number.
    EXPECT_EQ(riga.celle.mid(0, 4), (QStringList{"12", "05/03/04", "2004/03/05/00012", "Verdi"}));
    EXPECT_EQ(importi(riga), IMPORTI_TIPICI);
    EXPECT_EQ(lista.ComponeFile(0, 2), archivio.file(2004, "Verdi_012_0503"));
    EXPECT_EQ(g(0).righe[0].celle, intestazioniLista());
    EXPECT_EQ(g(0).cella(1, ColCliente), QString("Totali -----> "));
    // One document takes the singular; zero and the larger counts take the plural, which has two
    // spaces before it.
    EXPECT_EQ(g(0).etichetta, QString("LISTA FATTURE anno 2004 - 1 Documento registrato"));
    EXPECT_EQ(g(1).etichetta, QString("LISTA NOTE di CREDITO anno 2004 - 0  Documenti registrati"));
    EXPECT_EQ(g(0).riga, 2); // the last row is selected
}

TEST_F(Lista, RigheInOrdineDiDataEPoiDiNumero) {
    // Plain text order would fail twice here: "10" comes before "9", and 0502 before 3101 although
    // 31 January precedes 5 February.
    archivio.documento(2024, "Bianchi_10_0101");
    archivio.documento(2024, "Bianchi_9_0101");
    archivio.documento(2024, "Rossi_003_0502");
    archivio.documento(2024, "Alfa_002_3101");
    componi(2024);
    QStringList chiavi, numeri;
    for (int r = 2; r < g(0).righe.size(); ++r) {
        chiavi << g(0).cella(r, ColChiave);
        numeri << g(0).cella(r, ColNumero);
    }
    EXPECT_EQ(numeri, (QStringList{"9", "10", "2", "3"}));
    EXPECT_EQ(chiavi.first(), QString("2024/01/01/00009"));
    // A name written without the leading zeros still finds its file.
    EXPECT_EQ(lista.ComponeFile(0, 2), archivio.file(2024, "Bianchi_9_0101"));
    EXPECT_EQ(g(0).etichetta, QString("LISTA FATTURE anno 2024 - 4  Documenti registrati"));
}

TEST_F(Lista, NoteDiCreditoNegativeEProformaFuoriDalleSomme) {
    archivio.documento(2024, "Verdi_001_1003", TIPICO);
    archivio.documento(2024, "Verdi_002_1503", TIPICO);
    archivio.documento(2024, "Verdi_001_2003_nc", TIPICO); // lower case "nc" counts too
    archivio.documento(2024, "Neri_001_2503_PF", {5000, 0, "1.100,00"});
    componi(2024);

    ASSERT_EQ(g(1).documenti(), 1);
    EXPECT_EQ(importi(g(1).righe[2]), (QStringList{"-1.000,00", "-40,00", "-41,60", "-228,80",
                                                   "-50,00", "-1.360,40", "-208,00"}));
    EXPECT_EQ(lista.ComponeFile(1, 2), archivio.file(2024, "Verdi_001_2003_nc"));
    EXPECT_EQ(importi(g(0).righe[1]), (QStringList{"2.000,00", "80,00", "83,20", "457,60", "100,00",
                                                   "2.720,80", "416,00"}));
    EXPECT_EQ(g(2).cella(1, ColImponibile), QString("5.000,00"));
    // The strip: invoices plus credit notes; the pro-forma never enters it.
    EXPECT_EQ(lista.striscia.mid(ColImponibile), IMPORTI_TIPICI);
    EXPECT_EQ(lista.striscia[0], QString("S  O  M  M  A  N  O  -->                    "));
    // The summary: March holds two invoices less one credit note.
    EXPECT_EQ(lista.riepilogo.cella(3, 1), QString("1.000,00"));
    // Columns 1, 2 and 3 of the summary are fees, VAT and withholding; row 3 is March. Row 17
    // shows the same fees because every document here is of that month.
    EXPECT_EQ(lista.riepilogo.cella(3, 2), QString("228,80"));
    EXPECT_EQ(lista.riepilogo.cella(3, 3), QString("208,00"));
    EXPECT_EQ(lista.riepilogo.cella(17, 1), QString("1.000,00"));
}

TEST_F(Lista, FileVuotiONonValidiSenzaImporti) {
    archivio.documento(2024, "Verdi_001_0101", TIPICO);
    archivio.vuoto(2024, "Vuoto_002_0201"); // "SALVA come file vuoto"
    scriveBytes(archivio.file(2024, "Rotto_003_0301"), "\"non un documento\"\r\n");
    // Cut off inside the grids: what was read counts.
    const QByteArray intero = bytesDocumento(documentoDiProva(TIPICO));
    scriveBytes(archivio.file(2024, "Tronco_004_0401"), intero.left(intero.indexOf("\"x\"")));
    componi(2024);
    ASSERT_EQ(g(0).documenti(), 4);
    // Neither the empty nor the unreadable file gives amounts, but both keep their row, since the
    // customer is taken from the file name.
    for (int r : {3, 4}) {
        EXPECT_EQ(importi(g(0).righe[r]), QStringList(7, QString())) << r;
        EXPECT_FALSE(g(0).cella(r, ColCliente).isEmpty());
    }
    EXPECT_EQ(g(0).cella(5, ColImponibile), QString("1.000,00"));
    EXPECT_EQ(g(0).cella(5, ColSpese), QString());
    // The cut document's amounts are not whole: they stay out of the totals.
    EXPECT_EQ(g(0).cella(1, ColImponibile), QString("1.000,00"));
    // Each row says whether its file is whole, and if not why: the window
    // marks it and shows the reason.
    EXPECT_EQ(g(0).righe[2].danno, QString());
    // An empty file is a valid state of a document, so it has no damage text, unlike the one in
    // the next row.
    EXPECT_EQ(g(0).righe[3].danno, QString());
    EXPECT_EQ(g(0).righe[4].danno, NON_DOCUMENTO);
    // Both numbers are the same because the file ends exactly where reading stops: its length is
    // the offset of the cut.
    EXPECT_EQ(g(0).righe[5].danno,
              QString("il file finisce nella griglia delle prestazioni, alla riga 1 di 1 (byte "
                      "%1 di %1)")
                  .arg(intero.indexOf("\"x\"")));
}

TEST_F(Lista, IDocumentiDanneggiatiRestanoFuoriDaiTotaliCheSiDiconoIncompleti) {
    // One whole invoice and one cut in its expenses grid: the cut one shows
    // fees, contributions and VAT, but not its expenses nor its true total.
    archivio.documento(2024, "Verdi_001_1003", TIPICO);
    const QByteArray intero = bytesDocumento(documentoDiProva(TIPICO));
    // Dropping the last 40 bytes reaches the expenses grid and spares what is stored before it.
    scriveBytes(archivio.file(2024, "Tronco_002_1503"), intero.left(intero.size() - 40));
    archivio.documento(2024, "Verdi_003_2003_NC", TIPICO);
    componi(2024);
    ASSERT_EQ(g(0).documenti(), 2);
    const RigaLista& tronco = g(0).righe[3];
    ASSERT_FALSE(tronco.danno.isEmpty());
    ASSERT_EQ(tronco.cella(ColImponibile), QString("1.000,00"));

    // Totals row, strip and summary: the whole documents only, and said to be incomplete.
    EXPECT_EQ(importi(g(0).righe[RIGA_TOTALI]), IMPORTI_TIPICI);
    EXPECT_EQ(g(0).cella(RIGA_TOTALI, ColCliente), QString("Totali incompleti -> "));
    EXPECT_EQ(g(0).etichetta, QString("LISTA FATTURE anno 2024 - 2  Documenti registrati - "
                                      "totali incompleti (senza 1 documento danneggiato)"));
    // The warning belongs to a single grid: the credit notes are whole, so their totals keep the
    // usual text.
    EXPECT_EQ(g(1).cella(RIGA_TOTALI, ColCliente), TESTO_TOTALI);
    EXPECT_EQ(g(1).etichetta, QString("LISTA NOTE di CREDITO anno 2024 - 1 Documento registrato"));
    // The whole invoice and the credit note cancel out, 1000 - 1000, and a zero amount is shown as
    // an empty cell. The strip covers both grids, so it carries the warning of the invoices.
    EXPECT_EQ(lista.striscia.mid(ColImponibile), QStringList(7, QString()));
    EXPECT_EQ(lista.striscia[0],
              QString("S  O  M  M  A  N  O  incompleto (senza 1 documento danneggiato) -->"));
    EXPECT_EQ(lista.riepilogo.cella(3, 1), QString());
    EXPECT_EQ(lista.riepilogo.cella(RIGA_ANNO, 1), QString());
    EXPECT_EQ(lista.riepilogo.cella(0, 0), QString("Incompleto (senza 1 documento danneggiato)"));

    // A period without the damaged document has whole totals again.
    archivio.documento(2024, "Bianchi_004_0101", TIPICO);
    componi(2024);
    // January holds only the whole Bianchi invoice: the warning depends on the visible documents,
    // not on the year.
    lista.cmdParziale_Click(1);
    EXPECT_EQ(g(0).cella(RIGA_TOTALI, ColCliente), TESTO_TOTALI);
    EXPECT_EQ(lista.striscia[0], testoSommano());
    lista.cmdParziale_Click(0);
    EXPECT_EQ(importi(g(0).righe[RIGA_TOTALI]), (QStringList{"2.000,00", "80,00", "83,20", "457,60",
                                                            "100,00", "2.720,80", "416,00"}));

    // The chooser's totals row too.
    const GrigliaLista scelta = ComponeListaScelta(archivio.utente, {"2024"});
    // 1000 + 1000 - 1000 from the two whole invoices and the credit note; the cut invoice is left
    // out here as well.
    EXPECT_EQ(scelta.cella(RIGA_TOTALI, ColImponibile), QString("1.000,00"));
    EXPECT_EQ(scelta.cella(RIGA_TOTALI, ColCliente), QString("Totali incompleti -> "));
}

TEST_F(Lista, FileSpecialiNonFermanoLaLista) {
    archivio.documento(2024, "Verdi_001_0101", TIPICO);
    // Opening a pipe without a writer would block, and reading /dev/zero would never end. Both
    // must therefore be recognised before any reading, the device even through a symbolic link.
    const QByteArray fifo = QFile::encodeName(archivio.file(2024, "Pipe_002_0201"));
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    QFile::link("/dev/zero", archivio.file(2024, "Zero_003_0301"));
    componi(2024);
    ASSERT_EQ(g(0).documenti(), 3);
    EXPECT_EQ(importi(g(0).righe[2]), IMPORTI_TIPICI);
    EXPECT_EQ(g(0).righe[3].danno, QString("è una pipe (FIFO), non un file"));
    EXPECT_EQ(g(0).righe[4].danno, QString("è un dispositivo, non un file"));
    EXPECT_EQ(importi(g(0).righe[4]), QStringList(7, QString()));
    // A bad file is reported on its own row; this text is for a year folder that can't be read.
    EXPECT_EQ(lista.erroreLettura, QString());
}

TEST_F(Lista, UnaCartellaDellAnnoIllegibileESegnalata) {
    InterazioneScriptata interazione;
    // The trailing slash is removed so that a plain file can take the place of the year folder.
    scriveBytes(archivio.anno(2024).chopped(1), "un file al posto della cartella");
    componi(2024);
    const QString errore =
        "Impossibile leggere la cartella «" + archivio.anno(2024).chopped(1) + "»: non è una cartella";
    EXPECT_EQ(lista.erroreLettura, errore);
    EXPECT_EQ(interazione.messaggi(), QStringList{errore});
    // A missing year is an empty one, without a message.
    componi(2023);
    // Composing again also clears the error of the previous year, while the message count stays at
    // one.
    EXPECT_EQ(lista.erroreLettura, QString());
    EXPECT_EQ(interazione.messaggi().size(), 1);
}

TEST_F(Lista, ImportiFuoriScalaNonDiventanoVuotiNeSbagliati) {
    archivio.documento(2024, "Verdi_001_0101", TIPICO);
    archivio.documento(2024, "Rossi_002_0201", {1e300, 0, ""});
    // Each 9e12 can still be displayed, but 1,8e13 can't. The 1e300 of Rossi is damage in its own
    // document and plays no part in this sum.
    archivio.documento(2024, "Bianchi_003_0301", {9e12, 0, ""});
    archivio.documento(2024, "Neri_004_0401", {9e12, 0, ""});
    componi(2024);
    // The damaged document: its row is marked, its amounts are never taken for real.
    const RigaLista& rossi = g(0).righe[3];
    EXPECT_EQ(rossi.danno, QString("importo fuori scala nel totale della griglia delle prestazioni"));
    EXPECT_EQ(rossi.cella(ColImponibile), TESTO_FUORI_SCALA);
    // Two amounts within the display form whose sum is not: the total says so.
    EXPECT_EQ(g(0).cella(1, ColImponibile), TESTO_FUORI_SCALA);
    EXPECT_EQ(lista.striscia[ColImponibile], TESTO_FUORI_SCALA);
    EXPECT_EQ(lista.riepilogo.cella(RIGA_ANNO, 1), TESTO_FUORI_SCALA);
    // The overflow stays in its own column: the expenses, 50 from Verdi alone, are still added up.
    EXPECT_EQ(g(0).cella(1, ColSpese), QString("50,00"));
}

// Fees, rounding switch (1 is on) and the withholding expected as displayed text.
struct CasoRitenuta {
    double imponibile;
    int arrotonda;
    const char* ritenuta;
};

// Takes the fixture of the list and adds the parameter, so each case gets a fresh archive.
class Ritenuta : public Lista, public ::testing::WithParamInterface<CasoRitenuta> {};

TEST_P(Ritenuta, ConESenzaArrotondamento) {
    const CasoRitenuta c = GetParam();
    // Inside this test the variable hides the helper function of the same name.
    ImportiDiProva importi;
    importi.imponibile = c.imponibile;
    importi.legge681 = "";
    importi.arrotonda = c.arrotonda;
    archivio.documento(2024, "Verdi_001_0101", importi);
    componi(2024);
    EXPECT_EQ(g(0).cella(2, ColRitenuta), QString(c.ritenuta));
}

// The withholding is 20 % of the fees plus 4 % INPS. 1000,10 gives 208,0208, shown as 208,02 or
// rounded up to 209. 1000,03 gives 208,006, and so small an excess over 208 is not carried to the
// next unit.
INSTANTIATE_TEST_SUITE_P(Lista, Ritenuta,
                         ::testing::Values(CasoRitenuta{1000, 0, "208,00"},
                                           CasoRitenuta{1000, 1, "208,00"},
                                           CasoRitenuta{1000.10, 0, "208,02"},
                                           CasoRitenuta{1000.10, 1, "209,00"},
                                           CasoRitenuta{1000.03, 1, "208,00"}));

TEST_F(Lista, RitenutaAssenteEAnniInLire) {
    ImportiDiProva senza = TIPICO;
    // A zero rate must leave the cell empty instead of showing a zero amount.
    senza.ritenuta = "0";
    archivio.documento(2024, "Verdi_001_0101", senza);
    ImportiDiProva lire{1000000, 0, "200.000"};
    lire.inps = "2";
    lire.legge681 = "";
    lire.arrotonda = 1;
    lire.ritenuta = "19/1"; // the withholding rate is read before its "/"
    archivio.documento(2001, "Verdi_001_0101", lire);
    componi(2024);
    EXPECT_EQ(g(0).cella(2, ColRitenuta), QString());
    // The currency follows the composed year, and with it the format without decimals and the
    // rounding step: a thousand Lire where Euro years use one unit.
    componi(2001);
    EXPECT_EQ(ValutaCorrente, QString("Lire"));
    // 1.020.000 x 19 % = 193.800, rounded up to the next thousand.
    EXPECT_EQ(importi(g(0).righe[2]),
              (QStringList{"1.000.000", "20.000", "", "200.000", "", "1.220.000", "194.000"}));
}

TEST_F(Lista, IlPeriodoNascondeIDocumentiFuoriEIlRiepilogoRestaDellAnno) {
    archivio.documento(2024, "Verdi_001_1003", TIPICO);
    archivio.documento(2024, "Verdi_002_1504", TIPICO);
    archivio.documento(2024, "Verdi_003_3006", TIPICO);
    archivio.documento(2024, "Verdi_001_0105_NC", {100, 0, "22,00"});
    archivio.documento(2024, "Verdi_004_0107", TIPICO);
    componi(2024);
    // A copy, taken before any period is chosen, to prove that filtering leaves the summary alone.
    const GrigliaRiepilogo prima = lista.riepilogo;

    lista.cmdParziale_Click(14); // "2°": April to June
    QStringList visibili;
    // Rows outside the period stay in the grid and are only marked hidden, so code that walks the
    // rows must test the mark. The result runs grid by grid, which is why 1 May comes after 30
    // June.
    for (const GrigliaLista& griglia : lista.griglie)
        for (int r = 2; r < griglia.righe.size(); ++r)
            if (!griglia.righe[r].nascosta) visibili << griglia.cella(r, ColData);
    EXPECT_EQ(visibili, (QStringList{"15/04/24", "30/06/24", "01/05/24"}));
    EXPECT_EQ(g(0).cella(1, ColImponibile), QString("2.000,00"));
    EXPECT_EQ(g(1).cella(1, ColImponibile), QString("-100,00"));
    // Two invoices less the credit note of May: 2000 - 100. The label below likewise counts just
    // the visible invoices.
    EXPECT_EQ(lista.striscia[ColImponibile], QString("1.900,00"));
    EXPECT_EQ(g(0).etichetta, QString("LISTA FATTURE anno 2024 - 2  Documenti registrati"));
    EXPECT_TRUE(lista.periodoParziale());
    // The selection must not stay on a row that the filter has hidden.
    EXPECT_FALSE(g(0).righe[g(0).riga].nascosta);
    EXPECT_EQ(lista.riepilogo.celle, prima.celle);

    lista.cmdParziale_Click(3); // March
    EXPECT_EQ(lista.striscia[ColImponibile], QString("1.000,00"));
    lista.cmdParziale_Click(0);
    EXPECT_FALSE(lista.periodoParziale());
    // Period 0 brings the whole year back: four invoices less the credit note, 4000 - 100.
    EXPECT_EQ(lista.striscia[ColImponibile], QString("3.900,00"));
}

TEST_F(Lista, RicalcolaTotaliScriveLaRigaSelezionataETieneLaSelezione) {
    archivio.documento(2024, "Verdi_001_1003", TIPICO);
    archivio.documento(2024, "Verdi_002_1504", TIPICO);
    componi(2024);
    lista.selezionaRiga(0, 2);
    // One value for each of the eleven columns. Those left empty matter too: they blank the
    // amounts the row had before, as with INPS below.
    QStringList valori(11);
    valori[ColImponibile] = "500,00";
    valori[ColTotale] = "500,00";
    lista.RicalcolaTotali(valori);
    EXPECT_EQ(g(0).riga, 2);
    EXPECT_EQ(g(0).cella(2, ColImponibile), QString("500,00"));
    EXPECT_EQ(g(0).cella(2, ColInps), QString());
    // 500 from the rewritten row plus 1000 from the untouched one. March still receives the 500
    // although no date is passed, so the row's month does not depend on these values.
    EXPECT_EQ(g(0).cella(1, ColImponibile), QString("1.500,00"));
    EXPECT_EQ(lista.riepilogo.cella(3, 1), QString("500,00"));
}

TEST_F(Lista, LaGrigliaCorrenteEIlRiquadroDelleGriglie) {
    archivio.documento(2024, "Verdi_001_1003_NC", TIPICO);
    int ricordata = 1;
    int cambi = 0;
    // Both callbacks are set before composing, because composing asks for the remembered grid and
    // reports the selection.
    lista.grigliaRicordata = [&] { return ricordata; };
    lista.selezioneCambiata = [&] { ++cambi; };
    componi(2024);
    EXPECT_EQ(lista.GrigliaCorrente, 1);
    EXPECT_GT(cambi, 0);
    EXPECT_EQ(lista.rigaDocumentoSelezionata(), 2);
    lista.sceltaGriglia(2);
    EXPECT_EQ(lista.GrigliaCorrente, 2);
    // Zero means that no document is selected: the pro-forma grid is empty, and row 0 can never be
    // a document.
    EXPECT_EQ(lista.rigaDocumentoSelezionata(), 0);
    lista.mostraGriglia(2, false); // hiding the current grid makes the invoices current
    EXPECT_EQ(lista.GrigliaCorrente, 0);
    // A hidden grid can't become current, so the request is ignored and the invoices stay current.
    lista.sceltaGriglia(2);
    EXPECT_EQ(lista.GrigliaCorrente, 0);
}

TEST_F(Lista, UnFileDiSolaLetturaTornaScrivibile) {
    archivio.documento(2024, "Verdi_001_1003", TIPICO);
    const QString file = archivio.file(2024, "Verdi_001_1003");
    // Leaves the owner without write permission, which an ordinary composition gives back.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadUser);
    lista.soloLettura = true; // the command-line tool changes nothing
    componi(2024);
    EXPECT_FALSE(QFile::permissions(file) & QFile::WriteOwner);
    lista.soloLettura = false;
    componi(2024);
    EXPECT_TRUE(QFile::permissions(file) & QFile::WriteOwner);
}

TEST_F(Lista, ElencoDelSceglitoreConPrefissiEAnniInLireConvertiti) {
    archivio.documento(2024, "Verdi_001_1003", TIPICO);
    archivio.documento(2024, "Verdi_001_1103_NC", TIPICO);
    archivio.documento(2024, "Verdi_001_1203_PF", TIPICO);
    archivio.documento(2024, "Bianchi_002_1303", TIPICO);
    // At 1936,27 Lire to the Euro these are exactly 1000 of fees, 100 of expenses and 200 of VAT,
    // so the converted row has no rounding to hide an error.
    ImportiDiProva lire{1936270, 193627, "387.254"};
    lire.inps = "";
    lire.legge681 = "";
    lire.ritenuta = "";
    archivio.documento(2001, "verdi_005_0101", lire);

    GrigliaLista anno = ComponeListaScelta(archivio.utente, {"2024"});
    ASSERT_EQ(anno.documenti(), 4);
    EXPECT_EQ(anno.cella(2, ColNumero), QString("1"));
    // The chooser puts all kinds in one grid by date, so the number carries the kind: "- " for a
    // credit note, "^ " for a pro-forma.
    EXPECT_EQ(anno.cella(3, ColNumero), QString("- 1"));
    EXPECT_EQ(anno.righe[3].colore, ColoreRiga::NotaDiCredito);
    EXPECT_EQ(anno.cella(4, ColNumero), QString("^ 1"));
    EXPECT_EQ(anno.righe[4].colore, ColoreRiga::Proforma);
    // The chooser starts on the first document, while the main list starts on the last.
    EXPECT_EQ(anno.riga, 2);
    // Invoice + credit note + the other invoice; the pro-forma is not added.
    EXPECT_EQ(anno.cella(1, ColImponibile), QString("1.000,00"));
    EXPECT_EQ(ComponeFile(archivio.utente, anno.righe[3], TipoGriglia::Scelta),
              archivio.file(2024, "Verdi_001_1103_NC"));
    // Without a stored name the path is rebuilt from the cells: the "^ " prefix gives back _PF and
    // the number is padded to 001.
    RigaLista senzaFile = anno.righe[4];
    senzaFile.file.clear();
    EXPECT_EQ(ComponeFile(archivio.utente, senzaFile, TipoGriglia::Scelta),
              archivio.file(2024, "Verdi_001_1203_PF"));

    // By customer over all years: letter case ignored, the older years in Euro.
    GrigliaLista perNome = ComponeListaScelta(archivio.utente, {"2001", "2024"}, "VERDI");
    ASSERT_EQ(perNome.documenti(), 4);
    // Years are listed in order, and the 2001 file is found although its name is written in lower
    // case.
    EXPECT_EQ(perNome.cella(2, ColChiave), QString("2001/01/01/00005"));
    EXPECT_EQ(perNome.cella(2, ColData), QString("01/01/01"));
    EXPECT_EQ(importi(perNome.righe[2]),
              (QStringList{"1.000,00", "", "", "200,00", "100,00", "1.300,00", ""}));
    // The converted invoice, the one of 2024 and its credit note: 1000 + 1000 - 1000, with the
    // pro-forma left out.
    EXPECT_EQ(perNome.cella(1, ColImponibile), QString("1.000,00"));
    // A year without a folder still gives the headings and the totals row, so callers can rely on
    // both.
    EXPECT_TRUE(ComponeListaScelta(archivio.utente, {"2023"}).righe.size() == 2);
}
