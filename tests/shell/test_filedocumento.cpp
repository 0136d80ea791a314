/*
 * Checks how a document turns into file bytes and back, both in memory and on disk. One byte
 * string and one hand-built document describe the same content, and most tests change a piece of
 * either, run the reader or the writer and compare the outcome. Reading fills a document passed by
 * the caller and returns a separate result that tells the state, the layout found and the damage,
 * so the tests look at both. Further tests feed earlier layouts, cut files, counts and amounts out
 * of range, logo pictures and saves that must fail without touching the file already there.
 */
#include "shell/filedocumento.h"
#include "shell/fixture_byte.h"
#include "shell/logo.h"
#include "shell/predefiniti.h"
#include "shell/statoshell.h"
#include "supporto/figure_di_prova.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/valuta_di_prova.h"
#include "supporto/disco_pieno.h"
#include "supporto/sistema_di_prova.h"
#include "util/filedati.h"

#include <QDir>
#include <QSet>

#include <gtest/gtest.h>


namespace {
// A document as the older program wrote it: a customer, a letterhead with a
// logo, rates with "20/1", two grids (a quote and CR LF inside a cell, a
// negative expense), the extended tail.
const char* const DOCUMENTO_ATTUALE =
    "\"<1><1>Verdi <2>Mario<2><1>Via Roma 1<1>\"\r\n"
    "\"<1>01000\"\r\n"
    "\"C:\\ Immagini\\ logo.jpg\"\r\n"
    "\"STUDIO <2>ALFA<2>, ingegneria\",#TRUE#,#TRUE#,\"Arial\",12,2\r\n"
    "\"Ing. Mario Rossi\",#TRUE#,#FALSE#,\"Arial\",14.25,2\r\n"
    "\"Via Roma 1 - 00100 Citt<224>\",#TRUE#,#FALSE#,\"MS Sans Serif\",9.75,2\r\n"
    "\"Tel. 06 123456\",#TRUE#,#TRUE#,\"Arial\",9,2\r\n"
    "\"P.IVA 01234567890\",#FALSE#,#FALSE#,\"Arial\",8.25,0\r\n"
    "\"rossi@example.it\",#FALSE#,#TRUE#,\"MS Sans Serif\",9.75,1\r\n"
    "\"\",#FALSE#,#TRUE#,\"MS Sans Serif\",9.75,2\r\n"
    "\"22\"\r\n"
    "\"\"\r\n"
    "\"4\"\r\n"
    "\"20/1\"\r\n"
    "2,2,\"211,20\"\r\n"
    "1000\r\n"
    "2\r\n"
    "\"Progetto <2>preliminare<2>\r\nseconda riga\"\r\n"
    "\"800,00\"\r\n"
    "\"Direzione lavori\"\r\n"
    "\"200,00\"\r\n"
    "-12.5\r\n"
    "1\r\n"
    "\"Marche da bollo\"\r\n"
    "\"-12,50\"\r\n"
    "\"Spett/le Verdi Mario\r\nVia Roma 1\"\r\n"
    "\"P.IVA 09876543210\"\r\n"
    "1\r\n"
    "\"<1>\"\r\n"
    "2\r\n"
    "\"Nato a Roma il 1/1/1970 - C.F. <2>RSSMRA<2>\"\r\n"
    "1\r\n"
    "\"Bonifico IBAN IT00X\"\r\n"
    "0\r\n"
    "\"Informativa \r\nsu due righe.\"\r\n";

// The value that DOCUMENTO_ATTUALE must read as, field by field; change the two together. In the
// byte string <2> is the byte that holds a double quote inside a quoted field, and <224> is the
// single byte of "à", while <1> stays in the text as the character 1.
Documento documentoAttuale() {
    Documento d;
    d.stringaCliente = QString("\x01Verdi \"Mario\"\x01Via Roma 1\x01");
    Intestazione& i = d.intestazione;
    i.opzioni = "01000";
    i.didascaliaLogo = "C:\\ Immagini\\ logo.jpg";
    i.righe = {RigaIntestazione{"STUDIO \"ALFA\", ingegneria", "Arial", 12, true, true, 2},
               RigaIntestazione{"Ing. Mario Rossi", "Arial", 14.25f, true, false, 2},
               RigaIntestazione{"Via Roma 1 - 00100 Città", "MS Sans Serif", 9.75f, true, false, 2},
               RigaIntestazione{"Tel. 06 123456", "Arial", 9, true, true, 2},
               RigaIntestazione{"P.IVA 01234567890", "Arial", 8.25f, false, false, 0},
               RigaIntestazione{"rossi@example.it", "MS Sans Serif", 9.75f, false, true, 1},
               RigaIntestazione{"", "MS Sans Serif", 9.75f, false, true, 2}};
    // The byte string has no field of its own for this: 2 is the last field of the seventh line,
    // whereas the fifth and sixth lines carry 0 and 1.
    i.allineamento = 2;
    DatiDichiarazioni& dd = d.dichiarazioni;
    dd.aliquote = {"22", "", "4", "20/1"};
    // In the file this is the 2 that follows the "<1>" record. After it come the personal details,
    // the bank flag with its text and the notice flag with its text, in that order.
    dd.impostaCodiceRegime(2);
    dd.generalita = "Nato a Roma il 1/1/1970 - C.F. \"RSSMRA\"";
    dd.stampaBanca = true;
    dd.banca = "Bonifico IBAN IT00X";
    dd.stampaInformativa = false;
    dd.informativa = "Informativa \r\nsu due righe.";
    d.testoIva = "211,20";
    // The total is stored as a plain number with a point, the cells as display text with a comma:
    // 1000 beside "800,00" and "200,00", and -12.5 beside "-12,50" in the second grid.
    d.griglie[0].totale = 1000;
    d.griglie[0].righe = {{"Progetto \"preliminare\"\r\nseconda riga", "800,00"},
                          {"Direzione lavori", "200,00"}};
    d.griglie[1].totale = -12.5;
    d.griglie[1].righe = {{"Marche da bollo", "-12,50"}};
    d.testoCliente = "Spett/le Verdi Mario\r\nVia Roma 1";
    d.testoIdentificativi = "P.IVA 09876543210";
    d.arrotondamento = 1;
    return d;
}

// Passes no sixth argument, the request to load the logo picture, so the tests that go through
// here do not depend on the logo path inside the byte string.
EsitoLetturaDocumento legge(const QByteArray& bytes, Documento& d, bool cliente = true,
                            bool righe = true,
                            const PredefinitiDocumento& predefiniti = PredefinitiDocumento()) {
    return leggeDocumento(bytes, d, cliente, righe, predefiniti);
}

// The grids and tail of a short document, after record 14.
const char* const GRIGLIE_BREVI = "2,2,\"\"\r\n"
                                  "100\r\n1\r\n\"Rilievo\"\r\n\"100,00\"\r\n"
                                  "0\r\n1\r\n\"\"\r\n\"\"\r\n"
                                  "\"Spett/le Bianchi\"\r\n\"\"\r\n0\r\n";
} // namespace

// Compares whole byte strings instead of reading back, because a mistake shared by writer and
// reader would cancel out in a round trip. It pins details such as 12 without decimals, 14.25 with
// a point and #TRUE# for a flag.
TEST(FileDocumento, ScriveGliStessiByteDelVecchioProgramma) {
    EXPECT_EQ(bytesDocumento(documentoAttuale()), byteDi(DOCUMENTO_ATTUALE));
}

// Reads, then writes again. The second half matters because a value that is interpreted while
// reading must not replace the stored text, or merely opening and saving a document would alter
// it.
TEST(FileDocumento, LeggeIlFileDelVecchioProgrammaSenzaCambiarlo) {
    Documento letto;
    const EsitoLetturaDocumento esito = legge(byteDi(DOCUMENTO_ATTUALE), letto);
    EXPECT_EQ(esito.stato, StatoLettura::Letto);
    EXPECT_FALSE(esito.antico());
    EXPECT_FALSE(esito.troncato);
    EXPECT_EQ(letto, documentoAttuale());
    // The withholding is read as 20; the document keeps "20/1" as stored.
    EXPECT_EQ(esito.generalita.aliquote[3], QString("20"));
    EXPECT_EQ(letto.dichiarazioni.aliquote[3], QString("20/1"));
    EXPECT_EQ(esito.generalita.aliquotaIva, 22.0);
    EXPECT_EQ(bytesDocumento(letto), byteDi(DOCUMENTO_ATTUALE));
}

TEST(FileDocumento, TestiDiChiusuraSenzaAcapoFinaliEGrigliaVuota) {
    Documento d = documentoAttuale();
    // The trailing spaces and line ends must already be gone from the written bytes, which are
    // checked before anything is read back; the trimming therefore belongs to the writer. The two
    // spaces inside a text, as in "residente  in", stay.
    d.dichiarazioni.generalita = "Nato a Roma  \r\n\r\n";
    d.dichiarazioni.banca = "Bonifico \r\n";
    // The expected ending below spells this constant out in full, so a change to its wording has
    // to be made there too.
    d.dichiarazioni.informativa = GENERALITA_DI_PROGETTO;
    d.griglie[1].righe.clear();
    d.griglie[1].totale = 0;
    const QByteArray bytes = bytesDocumento(d);
    // Grid 1: total 0, R = 0 and no cells.
    EXPECT_TRUE(bytes.contains("\"200,00\"\r\n0\r\n0\r\n\"Spett/le")) << bytes.toStdString();
    EXPECT_TRUE(bytes.endsWith(
        byteDi("\"<1>\"\r\n2\r\n\"Nato a Roma\"\r\n1\r\n\"Bonifico\"\r\n0\r\n"
               "\"Nato a _____ il _____, residente  in ______ alla via ____ -  C.F.______\"\r\n")));

    Documento letto;
    legge(bytes, letto);
    // An empty grid comes back with one empty row.
    ASSERT_EQ(letto.griglie[1].righe.size(), 1u);
    // Writing and reading are not exact inverses here: a grid saved with no rows returns with one
    // row of two empty cells, so comparing whole documents would fail.
    EXPECT_EQ(letto.griglie[1].righe[0], QStringList({"", ""}));
    EXPECT_EQ(letto.griglie[1].totale, 0.0);
    EXPECT_EQ(letto.dichiarazioni.generalita, QString("Nato a Roma"));
    EXPECT_EQ(letto.dichiarazioni.banca, QString("Bonifico"));
}

// Puts quotes and line ends where they could be taken for the end of a field: at both edges of a
// text, next to a comma, and around a blank line inside a grid cell.
TEST(FileDocumento, VirgoletteEAcapoInOgniTestoTornanoUguali) {
    Documento d = documentoAttuale();
    d.stringaCliente = "\x01Studio \"Beta\", s.r.l.\x01";
    d.intestazione.righe[3].testo = "\"tra virgolette\"";
    d.griglie[0].righe[1] = QStringList{"Rilievo \"A\"\r\n\r\ne \"B\"", "1.234,50"};
    d.testoCliente = "Spett/le \"Beta\"\r\nVia \"Nuova\"";
    d.testoIdentificativi = "C.F. \"X\"";
    d.dichiarazioni.banca = "IBAN \"IT00\"\r\nBanca";
    Documento letto;
    const EsitoLetturaDocumento esito = legge(bytesDocumento(d), letto);
    EXPECT_FALSE(esito.troncato) << esito.motivo.toStdString();
    EXPECT_EQ(letto, d);
}

// With both flags off the reader must still walk past the grids and the customer texts to reach
// the tail, because the declarations stored there are expected in the document.
TEST(FileDocumento, SenzaRigheNeClienteLasciaGriglieETestiDelDocumento) {
    Documento d;
    d.griglie[0].righe = {{"resta", "1,00"}};
    d.griglie[0].totale = 1;
    d.testoIva = "vecchio";
    d.testoCliente = "cliente aperto";
    // Differs from the 1 in the file, so finding 0 afterwards proves that the rounding flag is
    // skipped together with the customer texts.
    d.arrotondamento = 0;
    const EsitoLetturaDocumento esito = legge(byteDi(DOCUMENTO_ATTUALE), d, false, false);
    EXPECT_EQ(esito.stato, StatoLettura::Letto);
    EXPECT_EQ(d.griglie[0].righe, (std::vector<QStringList>{{"resta", "1,00"}}));
    // Skipping the rows does not keep their totals: the row "resta" survives but its total goes
    // from 1 to 0, and the VAT text is emptied as well. A caller that keeps its rows cannot rely
    // on the old sums.
    EXPECT_EQ(d.griglie[0].totale, 0.0);
    EXPECT_EQ(d.griglie[1].totale, 0.0);
    EXPECT_TRUE(d.testoIva.isEmpty());
    EXPECT_EQ(d.testoCliente, QString("cliente aperto"));
    EXPECT_EQ(d.arrotondamento, 0);
    // The customer string, the letterhead and the rates are always taken.
    EXPECT_EQ(d.stringaCliente, documentoAttuale().stringaCliente);
    EXPECT_EQ(d.intestazione, documentoAttuale().intestazione);
    EXPECT_EQ(d.dichiarazioni, documentoAttuale().dichiarazioni);
}

// What makes a file a document is the character 1 in its first record. Quoted lines alone, as in
// this shopping list, are refused, with one message that names the path.
TEST(FileDocumento, UnFileSenzaCodice1NonEUnDocumento) {
    SistemaDiProva sistemaProva;
    InterazioneScriptata interazioneProva;
    const QString percorso = sistemaProva.radice() + "/2024/Appunti_001_0101";
    scriveBytes(percorso, "\"Lista della spesa\"\r\n\"latte\"\r\n");
    StatoShell stato;
    stato.DocumentoCorrente = percorso;
    Documento d;
    // Copied before the call to show that a refused file leaves the caller's document as it was,
    // with no field half filled.
    const Documento prima = d;
    EXPECT_EQ(stato.LeggeFattura(d, true, true).stato, StatoLettura::NonValido);
    EXPECT_EQ(interazioneProva.messaggi(), QStringList{"Il file chiamato non è valido: " + percorso});
    // The member SalvaDocumento writes to this path, so a refused file must not remain the current
    // document. The loading flag must likewise be down again on this early exit.
    EXPECT_TRUE(stato.DocumentoCorrente.isEmpty());
    EXPECT_FALSE(stato.InCaricamento);
    EXPECT_EQ(d, prima);
}

// The defaults come from two places: the options and the lines from the user's part, the logo
// caption from the editor's part.
TEST(FileDocumento, UnFileVuotoPrendeIValoriPredefinitiDellUtente) {
    PredefinitiDocumento predefiniti;
    predefiniti.utente.opzioni = "00";
    predefiniti.utente.righe[1].testo = "Arch. Anna Neri";
    predefiniti.editor.didascaliaLogo = "C:\\ logo.bmp";
    Documento d;
    // These are not replaced by defaults: an empty file has no rates, so the ones already in the
    // document are reported back, and the first of them, "10", gives the VAT rate 10.
    d.dichiarazioni.aliquote = {"10", "2", "", "0"}; // the rates dialog's values
    const EsitoLetturaDocumento esito = leggeDocumento(QByteArray(), d, true, true, predefiniti);
    EXPECT_EQ(esito.stato, StatoLettura::Vuoto);
    EXPECT_EQ(d.intestazione.opzioni, QString("00"));
    EXPECT_EQ(d.intestazione.righe, predefiniti.utente.righe);
    EXPECT_EQ(d.intestazione.didascaliaLogo, QString("C:\\ logo.bmp"));
    EXPECT_EQ(esito.generalita.aliquote, (std::array<QString, 4>{"10", "2", "", "0"}));
    EXPECT_EQ(esito.generalita.aliquotaIva, 10.0);
}

TEST(FileDocumento, UnFileTroncatoTieneCioCheHaLetto) {
    QByteArray bytes = byteDi(DOCUMENTO_ATTUALE);
    // Cuts just before the second row of the first grid: the row count 2 and the whole first row
    // are present, the customer text that follows the grids is not.
    bytes.truncate(bytes.indexOf("\"Direzione"));
    Documento d;
    d.testoCliente = "precedente";
    const EsitoLetturaDocumento esito = legge(bytes, d);
    // A cut file is still reported as read. The state alone does not tell that something is lost,
    // so a caller has to look at troncato too.
    EXPECT_EQ(esito.stato, StatoLettura::Letto);
    EXPECT_TRUE(esito.troncato);
    EXPECT_EQ(d.intestazione, documentoAttuale().intestazione);
    EXPECT_EQ(d.griglie[0].righe[0], documentoAttuale().griglie[0].righe[0]);
    EXPECT_EQ(d.testoCliente, QString("precedente"));
}

// A file may end right after the rounding flag. That is a complete older layout and not a cut one,
// so nothing is reported and the declarations set beforehand survive the read.
TEST(FileDocumento, DocumentoSenzaCodaLasciaLeDichiarazioniComeErano) {
    QByteArray bytes = byteDi("\"<1>\"\r\n\"<1>01\"\r\n\"\"\r\n");
    for (int i = 0; i < 7; ++i) bytes += "\"r\",#FALSE#,#FALSE#,\"Arial\",10,0\r\n";
    bytes += QByteArray("\"21\"\r\n\"\"\r\n\"4\"\r\n\"20\"\r\n") + GRIGLIE_BREVI;
    Documento d;
    // Set before the read so that its survival can be seen. The tail written at the end must carry
    // it as code 2.
    d.dichiarazioni.spuntaRegimeForfettario(true);
    d.dichiarazioni.banca = "del dialogo";
    const EsitoLetturaDocumento esito = legge(bytes, d);
    EXPECT_FALSE(esito.troncato) << esito.motivo.toStdString();
    EXPECT_EQ(esito.coda, FormatoCoda::Assente);
    EXPECT_TRUE(esito.antico());
    EXPECT_TRUE(d.dichiarazioni.regimeForfettario);
    EXPECT_EQ(d.dichiarazioni.banca, QString("del dialogo"));
    EXPECT_EQ(d.testoCliente, QString("Spett/le Bianchi"));
    // The next save writes the extended tail.
    EXPECT_TRUE(bytesDocumento(d).contains("0\r\n\"\x01\"\r\n2\r\n"));
}

TEST(FileDocumento, IntestazioneConVirgolaDiSetteRighe) {
    // The number before the first comma is the index of the last letterhead line: 6 announces
    // seven lines here, 4 announces five in the next test. The options and the logo path follow
    // it.
    QByteArray bytes = byteDi("\"<1><1>Bianchi<1>\"\r\n\"<1>6,110,C:\\ Loghi\\ studio.bmp\"\r\n");
    // The first six lines get alignment 1 and the last one 0, so that the 0 expected further down
    // can only come from the last line.
    for (int i = 0; i < 7; ++i)
        bytes += QStringLiteral("\"riga %1\",#TRUE#,#FALSE#,\"Verdana\",11,%2\r\n")
                     .arg(i)
                     .arg(i == 6 ? 0 : 1)
                     .toLatin1();
    bytes += "\"21\"\r\n\"\"\r\n\"4\"\r\n\"20\"\r\n";
    bytes += GRIGLIE_BREVI;
    // One record holds five parts divided by the character 3: personal details, bank text, bank
    // flag 0, an empty notice and notice flag 1. The empty notice leaves the document's text
    // alone, while the flag is still applied.
    bytes += byteDi("\"Nato a Napoli<3>Pagamento in contanti<3>0<3><3>1\"\r\n");

    Documento d;
    d.dichiarazioni.informativa = "invariata";
    d.dichiarazioni.stampaInformativa = false;
    const EsitoLetturaDocumento esito = legge(bytes, d);
    EXPECT_EQ(esito.generalita.formato, FormatoGeneralita::ConVirgola);
    EXPECT_EQ(esito.coda, FormatoCoda::TestoUnico);
    EXPECT_TRUE(esito.antico());
    EXPECT_FALSE(esito.troncato) << esito.motivo.toStdString();
    EXPECT_EQ(d.intestazione.opzioni, QString("210")); // mode 1 (old "logo") becomes 2
    EXPECT_EQ(d.intestazione.didascaliaLogo, QString("C:\\ Loghi\\ studio.bmp"));
    EXPECT_EQ(d.intestazione.righe[6], (RigaIntestazione{"riga 6", "Verdana", 11, true, false, 0}));
    EXPECT_EQ(d.intestazione.allineamento, 0); // the last line's alignment
    EXPECT_EQ(d.dichiarazioni.generalita, QString("Nato a Napoli"));
    EXPECT_EQ(d.dichiarazioni.banca, QString("Pagamento in contanti"));
    EXPECT_FALSE(d.dichiarazioni.stampaBanca);
    EXPECT_EQ(d.dichiarazioni.informativa, QString("invariata"));
    EXPECT_TRUE(d.dichiarazioni.stampaInformativa);
    // The expected text is split into pieces because a \x escape takes in all the hexadecimal
    // digits after it: "\x031" would be one character instead of the character 3 followed by "1".
    EXPECT_EQ(testoCombinatoLetto(), QString("Nato a Napoli\x03Pagamento in contanti\x03"
                                             "0\x03\x03"
                                             "1"));

    // Saved again, it has the current layout and reads back the same.
    Documento riletto;
    const EsitoLetturaDocumento dopo = legge(bytesDocumento(d), riletto);
    EXPECT_FALSE(dopo.antico());
    EXPECT_EQ(riletto, d);
}

TEST(FileDocumento, IntestazioneConVirgolaDiCinqueRigheNormalizzaLaPartitaIva) {
    QByteArray bytes = byteDi("\"<1>\"\r\n\"<1>4,2,1,\"\r\n");
    // These lines have five fields and end with the font size; there is no alignment to read,
    // unlike in the seven-line form.
    for (int i = 0; i < 4; ++i) bytes += "\"r\",#FALSE#,#FALSE#,\"Arial\",10\r\n";
    // The VAT number line is reduced to its bare code: the "P.IVA:" label, spaces, hyphen, point
    // and comma go and the letters become lower case, giving "012345678cf".
    bytes += "\"P.IVA: 012 345-67.8, Cf\",#FALSE#,#FALSE#,\"Arial\",8\r\n";
    bytes += "\"21\"\r\n\"\"\r\n\"4\"\r\n\"20\"\r\n";
    bytes += GRIGLIE_BREVI;
    Documento d;
    d.intestazione.righe[5].testo = "resta";
    d.intestazione.righe[6].testo = "resta anche questa";
    d.intestazione.didascaliaLogo = "via";
    const EsitoLetturaDocumento esito = legge(bytes, d);
    EXPECT_EQ(esito.generalita.formato, FormatoGeneralita::ConVirgola);
    // Together with the seven-line test this shows that modes 1 and 2 trade places in the comma
    // layout: "110" becomes "210" there, "2,1" becomes "11" here.
    EXPECT_EQ(d.intestazione.opzioni, QString("11"));     // "2,1" without commas, mode 2 becomes 1
    EXPECT_TRUE(d.intestazione.didascaliaLogo.isEmpty()); // no separator: emptied
    EXPECT_EQ(d.intestazione.righe[4].testo, QString("012345678cf"));
    EXPECT_EQ(d.intestazione.righe[4].dimensione, 8.0f);
    EXPECT_EQ(d.intestazione.righe[5].testo, QString("resta"));
    EXPECT_EQ(d.intestazione.righe[6].testo, QString("resta anche questa"));
}

// Here the letterhead lines follow the customer record directly, with no options or logo record
// between them. The lack of the character 1 in the second record is what tells this layout from
// the others.
TEST(FileDocumento, IntestazioneAnticaSenzaCodice1) {
    QByteArray bytes = byteDi("\"<1>\"\r\n");
    const char* testi[] = {"STUDIO", "Mario Rossi", "Via Roma", "Tel. 06", "piva: 0123"};
    for (const char* t : testi)
        bytes += QByteArray("\"") + t + "\",#TRUE#,#FALSE#,\"Arial\",12\r\n";
    bytes += "\"21\"\r\n\"\"\r\n\"4\"\r\n\"20\"\r\n";
    bytes += GRIGLIE_BREVI;
    PredefinitiDocumento predefiniti;
    predefiniti.utente.opzioni = "01";
    predefiniti.editor.opzioni = "21000"; // the editor's mode: "Carta Intestata"
    Documento d;
    d.intestazione.righe[5].testo = "e-mail";
    d.intestazione.righe[6].testo = "pec";
    const EsitoLetturaDocumento esito = legge(bytes, d, true, true, predefiniti);
    EXPECT_EQ(esito.generalita.formato, FormatoGeneralita::Antico);
    EXPECT_TRUE(esito.antico());
    EXPECT_EQ(d.intestazione.righe[0].testo, QString("STUDIO"));
    EXPECT_EQ(d.intestazione.righe[4].testo, QString("0123"));
    EXPECT_EQ(d.intestazione.righe[5].testo, QString("e-mail"));
    // The seventh line is emptied while the sixth keeps "e-mail"; the five-line comma layout
    // leaves both alone.
    EXPECT_TRUE(d.intestazione.righe[6].testo.isEmpty());
    // The file holds no options, so they are built from the defaults. Neither "01" nor "21000" is
    // taken whole; the result begins with the editor's mode, 2.
    EXPECT_EQ(d.intestazione.opzioni, QString("21"));
    EXPECT_EQ(d.griglie[0].righe, (std::vector<QStringList>{{"Rilievo", "100,00"}}));
}

TEST(FileDocumento, GeneralitaSenzaApplicareDaSoloLeAliquote) {
    QByteArray bytes = byteDi(DOCUMENTO_ATTUALE);
    bytes.replace("\"22\"", "\"22/A\"");
    LettoreDati file(bytes);
    file.testo(); // record 1
    Documento d;
    const Documento prima = d;
    // With false the rates are only returned and the document stays untouched, but the reader must
    // still move past all of these records, or the caller would go on from the wrong place.
    const RisultatoGeneralita r = LeggeGeneralità(&file, false, d, PredefinitiDocumento());
    EXPECT_EQ(r.formato, FormatoGeneralita::Attuale);
    EXPECT_EQ(r.aliquote, (std::array<QString, 4>{"22/A", "", "4", "20"}));
    // The slash is treated differently by position: "20/1" in the fourth rate is read as 20,
    // whereas "22/A" in the first keeps its text and counts as 0.
    EXPECT_EQ(r.aliquotaIva, 0.0); // a "/" in the VAT rate counts as 0
    EXPECT_EQ(d, prima);
    EXPECT_EQ(file.intero(), 2); // the reader stands at record 15
}

TEST(FileDocumento, IlLogoDelDocumentoSiCaricaDalSuoPercorso) {
    SistemaDiProva sistemaProva;
    InterazioneScriptata interazioneProva;
    const QString figura = sistemaProva.radice() + "/Loghi/studio.png";
    const QString finta = sistemaProva.radice() + "/Loghi/finta.jpg";
    scriveBytes(figura, pngDiProva(3, 3));
    scriveBytes(finta, "x");
    // Builds a full document in which only the logo caption differs, so each read below depends on
    // that caption alone.
    const auto conLogo = [&](const QString& didascalia) {
        Documento d = documentoAttuale();
        d.intestazione.didascaliaLogo = didascalia;
        return bytesDocumento(d);
    };
    Documento d;
    leggeDocumento(conLogo(formaVisualizzataLogo(figura)), d, true, true, {}, true);
    EXPECT_EQ(d.intestazione.figuraLogo.bytes(), pngDiProva(3, 3));
    EXPECT_EQ(d.intestazione.didascaliaLogo, formaVisualizzataLogo(figura));
    // Not asked for: no picture (not even the one read before).
    leggeDocumento(conLogo(formaVisualizzataLogo(figura)), d, true, true, {});
    EXPECT_TRUE(d.intestazione.figuraLogo.vuota());

    // A picture that is not one: the message, no picture, the caption as stored.
    leggeDocumento(conLogo(formaVisualizzataLogo(figura)), d, true, true, {}, true);
    // The path ends at the first carriage return: the message names only the file and the note is
    // not part of it. The read just before put a picture in place, so the empty picture below
    // shows that this read removed it.
    leggeDocumento(conLogo(finta + "\r\rnota"), d, true, true, {}, true);
    EXPECT_EQ(interazioneProva.ultimoMessaggio(),
              finta + "\r\n\r\nIl file selezionato non è un'Immagine riconosciuta dal Programma.");
    EXPECT_TRUE(d.intestazione.figuraLogo.vuota());
    EXPECT_EQ(d.intestazione.didascaliaLogo, finta + "\r\rnota");

    // A missing file: no picture, no message, the caption stays.
    const qsizetype messaggi = interazioneProva.messaggi().size();
    // Loads a valid picture again first; without it the picture would be empty already and the
    // check after the missing file would prove nothing.
    leggeDocumento(conLogo(formaVisualizzataLogo(figura)), d, true, true, {}, true);
    leggeDocumento(conLogo("C:\\ Immagini\\ logo.jpg"), d, true, true, {}, true);
    EXPECT_EQ(interazioneProva.messaggi().size(), messaggi);
    EXPECT_TRUE(d.intestazione.figuraLogo.vuota());
    EXPECT_EQ(d.intestazione.didascaliaLogo, QString("C:\\ Immagini\\ logo.jpg"));

    // An empty file takes the letterhead of the user's defaults, its picture with it.
    PredefinitiDocumento predefiniti;
    ASSERT_TRUE(predefiniti.editor.figuraLogo.carica(figura));
    predefiniti.editor.didascaliaLogo = formaVisualizzataLogo(figura);
    // Does not ask for the picture to be loaded, so the bytes found afterwards must have come from
    // the defaults and not from the path in the caption.
    leggeDocumento(QByteArray(), d, true, true, predefiniti);
    EXPECT_EQ(d.intestazione.figuraLogo.bytes(), pngDiProva(3, 3));
}

TEST(FileDocumento, ContiFuoriMisuraFermanoLaLettura) {
    QByteArray bytes = byteDi(DOCUMENTO_ATTUALE);
    // Turns the row count of the first grid from 2 into -3 and leaves its total alone. The second
    // case sets the first of the two counts before the VAT text to 0. Both must stop the read.
    bytes.replace("1000\r\n2\r\n", "1000\r\n-3\r\n");
    Documento d;
    EsitoLetturaDocumento esito = legge(bytes, d);
    EXPECT_TRUE(esito.troncato);
    bytes = byteDi(DOCUMENTO_ATTUALE);
    bytes.replace("2,2,\"211,20\"", "0,2,\"211,20\"");
    esito = legge(bytes, d);
    EXPECT_TRUE(esito.troncato);
}

TEST(FileDocumento, SalvataggioAtomicoLasciaIntattoIlVecchioFile) {
    SistemaDiProva sistemaProva;
    const QString percorso = sistemaProva.radice() + "/Id_Rossi/2024/Verdi_012_1503";
    scriveBytes(percorso, byteDi(DOCUMENTO_ATTUALE));
    StatoShell stato;
    stato.DocumentoCorrente = percorso;
    Documento d = documentoAttuale();
    // Each row takes 112 bytes in the file, so 200 rows need about 22,400, well over the 4096
    // allowed below.
    d.griglie[0].righe.assign(200, QStringList{QString(100, 'x'), "1,00"});

    // A file-size limit makes the write fail as a full disk would.
    Esito esito;
    {
        // The limit lasts as long as this object, so the inner block has to close before the
        // second save, which is expected to succeed.
        DiscoPieno pieno(4096);
        ASSERT_TRUE(pieno.attivo);
        esito = stato.SalvaDocumento(d);
    }

    EXPECT_FALSE(esito);
    EXPECT_FALSE(esito.errore.isEmpty());
    EXPECT_EQ(bytesDi(percorso), byteDi(DOCUMENTO_ATTUALE));
    // Hidden files are listed too, so a temporary file left behind by the failed save would show
    // up whatever its name.
    EXPECT_EQ(QDir(sistemaProva.radice() + "/Id_Rossi/2024").entryList(QDir::Files | QDir::Hidden),
              QStringList{"Verdi_012_1503"});

    // Without the limit the save replaces it.
    ASSERT_TRUE(stato.SalvaDocumento(d));
    EXPECT_EQ(bytesDi(percorso), bytesDocumento(d));
}

TEST(FileDocumento, SoloUnFileVuotoEUnDocumentoVuoto) {
    Documento d;
    EXPECT_EQ(legge(QByteArray(), d).stato, StatoLettura::Vuoto);
    EXPECT_EQ(legge("   ", d).stato, StatoLettura::Vuoto);
    EXPECT_FALSE(legge("   ", d).troncato);
    // Has neither the character 1 nor a closing quote: being cut short does not make a file a
    // document.
    EXPECT_EQ(legge("\"nessun codice", d).stato, StatoLettura::NonValido);

    // Cut inside its first record: a damaged document, filled with the
    // user's defaults, never an empty one.
    PredefinitiDocumento predefiniti;
    predefiniti.utente.righe[1].testo = "Arch. Anna Neri";
    // Twenty bytes end inside the customer record, at "Via", but after its first character 1. That
    // is enough to recognise a document, so the result is a damaged one and not a refused one.
    const EsitoLetturaDocumento esito = legge(byteDi(DOCUMENTO_ATTUALE).left(20), d, true, true,
                                              predefiniti);
    EXPECT_EQ(esito.stato, StatoLettura::Letto);
    EXPECT_TRUE(esito.troncato);
    EXPECT_EQ(esito.motivo, QString("il file finisce nel primo record (il cliente) (byte 20 di 20)"));
    EXPECT_EQ(d.intestazione.righe[1].testo, QString("Arch. Anna Neri"));
}

TEST(FileDocumento, OgniTroncamentoEDichiaratoComeDanno) {
    const QByteArray intero = byteDi(DOCUMENTO_ATTUALE);
    // Cut right after the rounding flag, the file is a document of the
    // older layout without tail; dropping the last line end loses nothing.
    const qsizetype dopoArrotondamento = intero.indexOf("\"\x01\"\r\n2\r\n");
    ASSERT_GT(dopoArrotondamento, 0);
    // Five lengths count as whole: the cut after the rounding flag and the full file, each allowed
    // to lack one or both bytes of its last line end, plus the exact end of the flag's record. The
    // full length itself is outside the loop.
    const QSet<qsizetype> integri{dopoArrotondamento - 2, dopoArrotondamento - 1,
                                  dopoArrotondamento, intero.size() - 2, intero.size() - 1};
    for (qsizetype n = 1; n < intero.size(); ++n) {
        const QByteArray tagliato = intero.left(n);
        Documento d;
        const EsitoLetturaDocumento letto = legge(tagliato, d);
        // Damaged, or (cut after its opening quote) not even a document.
        EXPECT_EQ(letto.troncato || letto.stato == StatoLettura::NonValido, !integri.contains(n))
            << n << " " << letto.motivo.toStdString();
        // The reason must close with the size of the bytes given, here n, so the user can see how
        // much of the file was there.
        if (letto.troncato) {
            EXPECT_TRUE(letto.motivo.endsWith(QString(" di %1)").arg(n)))
                << letto.motivo.toStdString();
        }
        // The check that takes no texts (the year's list) says the same.
        const EsitoLetturaDocumento visto = verificaDocumento(tagliato);
        // Two paths judge the same bytes, so a change to what the reader accepts has to reach
        // verificaDocumento as well, or the list and the opened document would disagree.
        EXPECT_EQ(visto.danneggiato(), letto.danneggiato()) << n;
        EXPECT_EQ(visto.motivo, letto.motivo) << n;
        EXPECT_EQ(visto.stato, letto.stato) << n;
    }
    Documento d;
    const EsitoLetturaDocumento esito = legge(intero.left(intero.indexOf("\"Direzione")), d);
    EXPECT_EQ(esito.motivo, QString("il file finisce nella griglia delle prestazioni, alla riga 2 "
                                    "di 2 (byte %1 di %1)")
                                .arg(intero.indexOf("\"Direzione")));
}

TEST(FileDocumento, UnImportoFuoriScalaEUnDanno) {
    ValutaDiProva euro;
    const struct {
        const char* da;
        const char* a;
        const char* motivo;
    } casi[] = {
        {"1000\r\n2\r\n", "1e300\r\n2\r\n",
         "importo fuori scala nel totale della griglia delle prestazioni"},
        {"\"200,00\"", "\"10.000.000.000.000,00\"",
         "importo fuori scala nella griglia delle prestazioni, riga 2"},
        {"\"211,20\"", "\"1e300\"", "importo fuori scala nell'importo dell'IVA"},
    };
    // Each case swaps one amount and leaves the structure intact. The read must go on to the end
    // and report damage without calling the file cut, so danneggiato covers more than troncato.
    for (const auto& c : casi) {
        QByteArray bytes = byteDi(DOCUMENTO_ATTUALE);
        bytes.replace(c.da, c.a);
        Documento d;
        const EsitoLetturaDocumento esito = legge(bytes, d);
        EXPECT_TRUE(esito.importiFuoriScala) << c.a;
        EXPECT_TRUE(esito.danneggiato());
        EXPECT_FALSE(esito.troncato);
        EXPECT_EQ(esito.motivo, QString(c.motivo));
        // The rest was read all the same.
        EXPECT_EQ(d.dichiarazioni.banca, QString("Bonifico IBAN IT00X"));
    }
    // The largest amount the display form holds is whole.
    QByteArray bytes = byteDi(DOCUMENTO_ATTUALE);
    // One cent below the refused 10.000.000.000.000,00. The grid total is still 1000, which also
    // shows that a total that does not match its rows is not reported as damage.
    bytes.replace("\"200,00\"", "\"9.999.999.999.999,99\"");
    Documento d;
    EXPECT_FALSE(legge(bytes, d).danneggiato());
}

TEST(FileDocumento, NomiDiCarattereConLeVirgoletteTornanoUguali) {
    Documento d = documentoAttuale();
    d.intestazione.righe[2].font = "Font \"Speciale\"";
    Documento letto;
    legge(bytesDocumento(d), letto);
    EXPECT_EQ(letto.intestazione.righe[2].font, QString("Font \"Speciale\""));

    Intestazione intestazione;
    intestazione.righe[0].font = "Altro \"Font\"";
    DatiDichiarazioni dichiarazioni;
    Intestazione riletta;
    // The defaults are written and read by their own pair of functions, so quotes in font names
    // have to survive there separately. The bytes are built before the call starts, which is why
    // dichiarazioni can be both source and target.
    leggePredefiniti(bytesPredefiniti(intestazione, dichiarazioni), riletta, dichiarazioni);
    EXPECT_EQ(riletta.righe[0].font, QString("Altro \"Font\""));
}

TEST(FileDocumento, UnDocumentoCheNonSiRileggerebbeNonSiSalva) {
    SistemaDiProva sistemaProva;
    const QString percorso = sistemaProva.radice() + "/2024/Verdi_001_0101";
    scriveBytes(percorso, "\x01Verdi\r\n");
    Documento d;
    // A single cell of 1,100,000 characters is enough to exceed the accepted size; the row and its
    // amount are otherwise ordinary.
    d.griglie[0].righe = {{QString(1100000, 'x'), "1.000,00"}};
    const Esito esito = SalvaDocumento(percorso, d);
    EXPECT_FALSE(esito);
    EXPECT_TRUE(esito.errore.contains("il contenuto è troppo grande per un documento"))
        << esito.errore.toStdString();
    EXPECT_EQ(bytesDi(percorso), QByteArray("\x01Verdi\r\n"));
    // Saving a default document to the same path works, so the refusal above came from the content
    // and not from the place.
    EXPECT_TRUE(SalvaDocumento(percorso, Documento()));
}
