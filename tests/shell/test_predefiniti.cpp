/*
 * Checks how a user's Default file, with letterhead, rates and declaration texts, is read and
 * written. The first tests work on bytes in memory: bytesPredefiniti writes the current layout,
 * while leggePredefiniti recognises the current and the old one and fills the objects it is given,
 * leaving in place what the file does not supply. The fixture tests go through StatoShell, where
 * selecting a user loads that user's file and SalvaDefault writes it back. The state is carried
 * from one user to the next, so the order of selections matters.
 */
#include "shell/fixture_byte.h"
#include "shell/logo.h"
#include "shell/predefiniti.h"
#include "shell/statoshell.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/disco_pieno.h"
#include "supporto/sistema_di_prova.h"

#include <QDir>

#include <gtest/gtest.h>


namespace {
// A defaults file as the older program wrote it: print-form lines for the
// options, the logo path and the heading texts; write form for the rest.
const char* const DEFAULT_ATTUALE =
    "01000\r\n"
    "C:\\Immagini\\logo.jpg\r\n"
    "STUDIO \"ALFA\", ingegneria\r\n\"Arial\"\r\n12\r\n#TRUE#\r\n#TRUE#\r\n2\r\n"
    "Ing. Mario Rossi\r\n\"Arial\"\r\n14.25\r\n#TRUE#\r\n#FALSE#\r\n2\r\n"
    "Via Roma 1 - Citt<224>\r\n\"MS Sans Serif\"\r\n9.75\r\n#TRUE#\r\n#FALSE#\r\n2\r\n"
    "Tel. 06 123456\r\n\"Arial\"\r\n9\r\n#TRUE#\r\n#TRUE#\r\n2\r\n"
    "P.IVA 01234567890\r\n\"Arial\"\r\n8.25\r\n#FALSE#\r\n#FALSE#\r\n0\r\n"
    "rossi@example.it\r\n\"MS Sans Serif\"\r\n9.75\r\n#FALSE#\r\n#TRUE#\r\n1\r\n"
    "\r\n\"MS Sans Serif\"\r\n9.75\r\n#FALSE#\r\n#TRUE#\r\n2\r\n"
    "\"22\"\r\n\"\"\r\n\"4\"\r\n\"20\"\r\n"
    "1\r\n"
    "\"Nato a Roma <2>centro<2>\r\nC.F. RSSMRA\r\n\"\r\n"
    "1\r\n"
    "\"Pagamento a mezzo Bonifico Bancario presso .....\r\n\"\r\n"
    "0\r\n"
    "\"Informativa\r\n\"\r\n";

// The content of DEFAULT_ATTUALE as values in memory; the two must change together, since the
// tests compare them in both directions. In the bytes a quotation mark inside a quoted text stands
// as byte 2, while the heading rows, written without enclosing quotes, keep theirs as they are.
void valoriAttuali(Intestazione& i, DatiDichiarazioni& d) {
    i.opzioni = "01000";
    i.didascaliaLogo = "C:\\Immagini\\logo.jpg";
    i.righe = {RigaIntestazione{"STUDIO \"ALFA\", ingegneria", "Arial", 12, true, true, 2},
               RigaIntestazione{"Ing. Mario Rossi", "Arial", 14.25f, true, false, 2},
               RigaIntestazione{"Via Roma 1 - Città", "MS Sans Serif", 9.75f, true, false, 2},
               RigaIntestazione{"Tel. 06 123456", "Arial", 9, true, true, 2},
               RigaIntestazione{"P.IVA 01234567890", "Arial", 8.25f, false, false, 0},
               RigaIntestazione{"rossi@example.it", "MS Sans Serif", 9.75f, false, true, 1},
               RigaIntestazione{"", "MS Sans Serif", 9.75f, false, true, 2}};
    i.allineamento = 2;
    d.aliquote = {"22", "", "4", "20"};
    // In the file the regime code comes before the general text, and each of the other two texts
    // follows its own print flag: 1 before the bank text, 0 before the notice.
    d.impostaCodiceRegime(1);
    d.generalita = "Nato a Roma \"centro\"\r\nC.F. RSSMRA\r\n";
    d.stampaBanca = true;
    d.banca = "Pagamento a mezzo Bonifico Bancario presso .....\r\n";
    d.stampaInformativa = false;
    d.informativa = "Informativa\r\n";
}
} // namespace

TEST(Predefiniti, ScriveGliStessiByteDelVecchioProgramma) {
    Intestazione i;
    DatiDichiarazioni d;
    valoriAttuali(i, d);
    EXPECT_EQ(bytesPredefiniti(i, d), byteDi(DEFAULT_ATTUALE));
    // The caption in display form, with a note, is saved as the clean path.
    i.didascaliaLogo = "C:\\ Immagini\\ logo.jpg\r\rl'immagine memorizzata non esiste.";
    EXPECT_EQ(bytesPredefiniti(i, d), byteDi(DEFAULT_ATTUALE));
}

TEST(Predefiniti, LeggeIlFileDelVecchioProgramma) {
    Intestazione letta;
    DatiDichiarazioni lette;
    EXPECT_EQ(leggePredefiniti(byteDi(DEFAULT_ATTUALE), letta, lette), FormatoPredefiniti::Attuale);
    Intestazione attesa;
    DatiDichiarazioni attese;
    valoriAttuali(attesa, attese);
    EXPECT_EQ(letta, attesa);
    EXPECT_EQ(lette, attese);
    // Writing back what was just read must reproduce the file, so opening and saving loses
    // nothing.
    EXPECT_EQ(bytesPredefiniti(letta, lette), byteDi(DEFAULT_ATTUALE));
}

// A heading takes exactly one line of the file, so a line break inside it would shift the fields
// that follow. The break is turned into one blank.
TEST(Predefiniti, UnaRigaDIntestazioneConAcapoRestaUnaRiga) {
    Intestazione i;
    DatiDichiarazioni d;
    i.righe[1].testo = "Ing. Mario\r\nRossi";
    Intestazione letta;
    DatiDichiarazioni lette;
    leggePredefiniti(bytesPredefiniti(i, d), letta, lette);
    EXPECT_EQ(letta.righe[1].testo, QString("Ing. Mario Rossi"));
    // The next row and the declarations come back unchanged, which proves that the fields after
    // the joined row are still in step.
    EXPECT_EQ(letta.righe[2], i.righe[2]);
    EXPECT_EQ(lette, d);
}

TEST(Predefiniti, FileTroncatoApplicaSoloCioCheHaLetto) {
    QByteArray bytes = byteDi(DEFAULT_ATTUALE);
    // The cut falls just before row 3, counting from 0: rows 0 to 2 are complete and nothing
    // follows them.
    bytes.truncate(bytes.indexOf("Tel."));
    Intestazione i = Intestazione::predefinita();
    DatiDichiarazioni d;
    // Set beforehand so that the last check can tell a value left alone from one reset by the
    // reader.
    d.spuntaRegimeForfettario(true);
    leggePredefiniti(bytes, i, d);
    EXPECT_EQ(i.righe[2].testo, QString("Via Roma 1 - Città"));
    EXPECT_EQ(i.righe[3], Intestazione::predefinita().righe[3]);
    // The complete file would give "22"; "21" is what the object held before.
    EXPECT_EQ(d.aliquote[0], QString("21"));
    EXPECT_TRUE(d.regimeForfettario);
}

TEST(Predefiniti, LayoutAnticoConLogoESetteRighe) {
    // The literal is split because a hexadecimal escape takes in the hex digits after it: "\x016"
    // would be read as a single character instead of byte 1 followed by a 6.
    QByteArray bytes = "2,C:\\Loghi\\studio.bmp\r\n\"\x01"
                       "6\"\r\n";
    // In the old layout a row is one line with text, two flags, font and size. It has no alignment
    // field, and row 6 is expected with alignment 2. Byte 2 again stands for a quotation mark.
    for (int r = 0; r < 7; ++r)
        bytes += QStringLiteral("\"riga %1 \x02%2\x02\",#TRUE#,#FALSE#,\"Verdana\",10.5\r\n")
                     .arg(r)
                     .arg(r)
                     .toLatin1();
    bytes += "\"21\"\r\n\"\"\r\n\"4\"\r\n\"20\"\r\n";
    // One field carries several texts divided by byte 3. The part before the first divider is
    // empty, and the general text comes out with the wording asserted below; the middle part is
    // the bank text, whose blank and five dots are reduced to three dots.
    bytes += byteDi("\"<3>Pagamento a mezzo Bonifico Bancario presso .....<3>1\"\r\n1\r\n6\r\n");
    Intestazione i = Intestazione::predefinita();
    // Left is set first so that the centred result must come from the reader and not from the
    // starting value.
    i.allineaTutte(AllineaSinistra);
    DatiDichiarazioni d;
    d.informativa = "resta";
    d.stampaInformativa = false;
    EXPECT_EQ(leggePredefiniti(bytes, i, d), FormatoPredefiniti::Antico);
    EXPECT_EQ(i.modo(), ModoLogo); // old mode 2 is the logo
    EXPECT_EQ(i.opzioni, QString("11"));
    EXPECT_EQ(i.didascaliaLogo, QString("C:\\Loghi\\studio.bmp"));
    EXPECT_EQ(i.righe[6], (RigaIntestazione{"riga 6 \"6\"", "Verdana", 10.5f, true, false, 2}));
    EXPECT_EQ(i.allineamento, AllineaCentro);
    EXPECT_EQ(d.generalita,
              QString("Nato a ___ il ____, residente  in ____ alla via ____ - C.F.____"));
    EXPECT_EQ(d.banca, QString("Pagamento a mezzo Bonifico Bancario presso..."));
    EXPECT_TRUE(d.stampaBanca);
    // The old layout brings no notice text, so the existing one stays, yet its box ends up ticked
    // although it was cleared above.
    EXPECT_EQ(d.informativa, QString("resta"));
    EXPECT_TRUE(d.stampaInformativa);

    // Saved again, it is in the current layout.
    Intestazione riletta;
    DatiDichiarazioni rilette;
    EXPECT_EQ(leggePredefiniti(bytesPredefiniti(i, d), riletta, rilette),
              FormatoPredefiniti::Attuale);
    // Equality after the conversion shows that one save is enough: nothing depends on the old
    // layout any longer.
    EXPECT_EQ(riletta, i);
    EXPECT_EQ(rilette, d);
}

TEST(Predefiniti, LayoutAnticoDiCinqueRighe) {
    QByteArray bytes = "0\r\n";
    const char* testi[] = {"STUDIO", "Mario Rossi", "Via Roma", "Tel.", "Partita IVA:  0123  "};
    for (const char* t : testi)
        bytes += QByteArray("\"") + t + "\",#TRUE#,#FALSE#,\"Arial\",10\r\n";
    bytes += "\"21\"\r\n\"\"\r\n\"4\"\r\n\"20\"\r\n\"\"\r\n0\r\n4\r\n";
    Intestazione i = Intestazione::predefinita();
    i.didascaliaLogo = "C:\\vecchio.bmp";
    DatiDichiarazioni d;
    d.stampaBanca = false;
    d.stampaInformativa = false;
    leggePredefiniti(bytes, i, d);
    // The label is shortened and the blanks are tidied: "Partita IVA:  0123  " becomes "P.IVA:
    // 0123".
    EXPECT_EQ(i.righe[4].testo, QString("P.IVA: 0123"));
    // The file has rows 0 to 4 only. Row 5 keeps its built-in text, while row 6 is emptied.
    EXPECT_EQ(i.righe[5].testo, Intestazione::predefinita().righe[5].testo);
    EXPECT_TRUE(i.righe[6].testo.isEmpty());
    // The mode stays 0, but the frame digit falls from the built-in 1 to 0.
    EXPECT_EQ(i.opzioni, QString("00"));
    EXPECT_EQ(i.didascaliaLogo, QString("C:\\vecchio.bmp")); // no "," on line 1: unchanged
    // Left here, whereas the file with seven rows above gives centre.
    EXPECT_EQ(i.allineamento, AllineaSinistra);
    // An empty combined text keeps the texts and ticks both boxes.
    EXPECT_EQ(d.generalita, DatiDichiarazioni().generalita);
    EXPECT_TRUE(d.stampaBanca);
    EXPECT_TRUE(d.stampaInformativa);
}

// Gives every test a fresh test system and a scripted interaction. A user's defaults lie in the
// file Default of the folder Id_ plus the name, below archivio().
class PredefinitiUtente : public ::testing::Test {
protected:
    SistemaDiProva sistemaProva;
    InterazioneScriptata interazioneProva;
    QString archivio() const { return sistemaProva.cartellaProgramma(); }
};

// Loading replaces only what the file supplies, so the values on view depend on the user selected
// before. The sequence is regime code 2, which sets the flat-rate box, then a user with a folder
// but no file, then code 0.
TEST_F(PredefinitiUtente, SenzaFileRestanoIValoriDellUtentePrecedente) {
    Intestazione conForfettario;
    DatiDichiarazioni forfettario;
    forfettario.impostaCodiceRegime(2);
    forfettario.banca = "Banca di Rossi";
    conForfettario.righe[1].testo = "Rossi";
    conForfettario.opzioni = "11000";
    scriveBytes(archivio() + "/Id_Rossi/Default", bytesPredefiniti(conForfettario, forfettario));
    DatiDichiarazioni ordinario;
    scriveBytes(archivio() + "/Id_Verdi/Default", bytesPredefiniti(Intestazione(), ordinario));
    QDir().mkpath(archivio() + "/Id_Bianchi");

    StatoShell stato;
    stato.avvio();
    ASSERT_EQ(stato.utenti, (QStringList{"Bianchi", "Rossi", "Verdi"}));
    stato.selezionaUtente(1);
    EXPECT_TRUE(stato.dichiarazioni.valori.regimeForfettario);
    EXPECT_EQ(stato.intestazioneUtente.opzioni, QString("11000"));
    EXPECT_EQ(stato.intestazioneEditor.righe[1].testo, QString("Rossi"));
    // A user without defaults: only the options become "01".
    stato.selezionaUtente(0);
    EXPECT_EQ(stato.formatoPredefiniti, FormatoPredefiniti::Mancante);
    EXPECT_EQ(stato.intestazioneUtente.opzioni, QString("01"));
    EXPECT_EQ(stato.intestazioneUtente.righe[1].testo, QString("Rossi"));
    EXPECT_EQ(stato.dichiarazioni.valori.banca, QString("Banca di Rossi"));
    // Regime code 0 after the flat-rate box: both boxes unticked.
    stato.selezionaUtente(2);
    EXPECT_EQ(stato.dichiarazioni.valori.codiceRegime(), 0);
    // The flag has to be off again after a load, because alignment changes made while it is set
    // are ignored.
    EXPECT_FALSE(stato.InCaricamento);
}

TEST_F(PredefinitiUtente, IlLogoDeiDefaultSiMostraInFormaVisualizzata) {
    const QString figura = archivio() + "/Id_Rossi/logo.jpg";
    // These bytes are no real picture, yet the caption expected below has no note: for that it is
    // enough that the file exists.
    scriveBytes(figura, "JPEG");
    Intestazione i;
    i.opzioni = "11000";
    i.didascaliaLogo = figura;
    // Only row 0 is aligned right. The file stores an alignment for each row and none for the
    // whole letterhead, so the general alignment checked below is taken from this row.
    i.righe[0].allineamento = AllineaDestra;
    scriveBytes(archivio() + "/Id_Rossi/Default", bytesPredefiniti(i, DatiDichiarazioni()));
    StatoShell stato;
    stato.avvio();
    EXPECT_EQ(stato.intestazioneUtente.didascaliaLogo, formaVisualizzataLogo(figura));
    EXPECT_EQ(stato.intestazioneEditor.didascaliaLogo, formaVisualizzataLogo(figura));
    EXPECT_EQ(stato.intestazioneEditor.opzioni, QString("11000"));
    EXPECT_EQ(stato.intestazioneUtente.allineamento, AllineaDestra);
    EXPECT_EQ(stato.intestazioneEditor.allineamento, AllineaDestra);
    // Saved back, the file holds the clean path.
    ASSERT_TRUE(stato.SalvaDefault());
    EXPECT_TRUE(bytesDi(archivio() + "/Id_Rossi/Default")
                    .startsWith(("11000\r\n" + figura + "\r\n").toUtf8()));
}

TEST_F(PredefinitiUtente, SalvataggioAtomicoLasciaIntattoIlVecchioFile) {
    const QString percorso = archivio() + "/Id_Rossi/Default";
    scriveBytes(percorso, byteDi(DEFAULT_ATTUALE));
    StatoShell stato;
    stato.avvio();
    // Far more text than the 2048 allowed below, so the write cannot complete.
    stato.intestazioneUtente.righe[0].testo = QString(8000, 'x');
    // Declared outside the block because it is checked after the limit has gone, and true at first
    // so that a save that never ran would fail the test.
    bool salvato = true;
    {
        // The limit lasts as long as this object; the block ends it before the results are
        // checked.
        DiscoPieno pieno(2048);
        ASSERT_TRUE(pieno.attivo);
        salvato = stato.SalvaDefault();
    }
    EXPECT_FALSE(salvato);
    ASSERT_EQ(interazioneProva.messaggi().size(), 1);
    EXPECT_TRUE(interazioneProva.ultimoMessaggio().startsWith("Impossibile scrivere il file"));
    // A failed save must leave the previous file byte for byte, neither shortened nor replaced.
    EXPECT_EQ(bytesDi(percorso), byteDi(DEFAULT_ATTUALE));
}

TEST_F(PredefinitiUtente, UnDefaultCheNonSiRileggerebbeNonSiSalva) {
    // A privacy text pasted a million characters long: the next start could
    // not read the file, and the letterhead, rates and texts would be lost.
    const QString percorso = archivio() + "/Id_Rossi/Default";
    scriveBytes(percorso, byteDi(DEFAULT_ATTUALE));
    StatoShell stato;
    stato.avvio();
    stato.dichiarazioni.valori.informativa = QString(1100000, 'x');
    EXPECT_FALSE(stato.SalvaDefault());
    ASSERT_EQ(interazioneProva.messaggi().size(), 1);
    // The text names the file and the reason, which separates this refusal from a full disk, whose
    // message begins with the same words.
    EXPECT_TRUE(interazioneProva.ultimoMessaggio().startsWith(
        "Impossibile scrivere il file «" + percorso + "»: il contenuto è troppo grande per un "
        "file Default"))
        << interazioneProva.ultimoMessaggio().toStdString();
    EXPECT_EQ(bytesDi(percorso), byteDi(DEFAULT_ATTUALE));
}

TEST_F(PredefinitiUtente, AllineamentoERiquadroDelPannelloSalvanoSubito) {
    scriveBytes(archivio() + "/Id_Rossi/Default", bytesPredefiniti(Intestazione(), {}));
    StatoShell stato;
    stato.avvio();
    // While the flag is set the call must change nothing, so a control that moves during loading
    // does not pass for a choice of the user.
    stato.InCaricamento = true;
    stato.allineamentoUtente(AllineaDestra);
    EXPECT_EQ(stato.intestazioneUtente.allineamento, AllineaCentro);
    stato.InCaricamento = false;

    stato.allineamentoUtente(AllineaDestra);
    stato.riquadroUtente(false);
    EXPECT_EQ(stato.intestazioneEditor.allineamento, AllineaDestra);
    EXPECT_EQ(stato.intestazioneEditor.opzioni, QString("00000"));
    Intestazione salvata;
    DatiDichiarazioni dichiarazioni;
    // The file is read directly and the test never calls SalvaDefault, so the two panel calls must
    // have saved by themselves.
    LeggeDefault(archivio() + "/Id_Rossi/Default", salvata, dichiarazioni);
    // Two digits in the file: the padding to five belongs to the editor's copy.
    EXPECT_EQ(salvata.opzioni, QString("00"));
    EXPECT_EQ(salvata.allineamento, AllineaDestra);
    for (const RigaIntestazione& riga : salvata.righe) EXPECT_EQ(riga.allineamento, AllineaDestra);
}
