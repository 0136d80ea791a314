/*
 * Runs the document cycle (new, insert, rename, delete, change of date, list by name) on a scratch
 * archive and checks file names on disk, final prints, grids, captions and messages. A test writes
 * files, calls componi() so the list reads them, selects a row where needed, queues the answers
 * and then gives the command. List and cycle work on one StatoShell. The chooser is replaced by a
 * recorder, so a test plays its part by setting DocumentoCorrente and calling NuovoDocumento. File
 * names hold customer, number, day and month, then _NC or _PF for credit notes and pro-formas.
 */
#include "archive/archivio_di_prova.h"
#include "archive/ciclodocumenti.h"
#include "shell/statoshell.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/valuta_di_prova.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {
const QString DOMANDA_ELIMINA_FINE = "Sicuro di voler continuare ??";
// Part of the delete question only when other documents follow the selected one. For the last
// document the question goes straight from the path to DOMANDA_ELIMINA_FINE.
const QString AVVISO_RINUMERAZIONE =
    "Si avverte che la eliminazione del documento selezionato comporta la rinumerazione di tutti "
    "i documenti successivi !!\r\n\r\n";
} // namespace

// A user with the years 2023 and 2024 (2024 selected) and its list.
class Ciclo : public ::testing::Test {
protected:
    SistemaDiProva sistemaProva; // today: 16/12/2026
    // Answers are used in the order they were queued, so they must be queued before the command
    // that asks for them.
    InterazioneScriptata interazione;
    ValutaDiProva valuta;
    ArchivioDiProva archivio{sistemaProva};
    // Has to stay above lista and ciclo: members are built in declaration order, and both
    // constructors take it or a part of it.
    StatoShell stato;
    ListaDocumenti lista{stato.CartellaUtente};
    CicloDocumenti ciclo{lista, stato};
    std::vector<RichiestaScelta> richieste;

    void SetUp() override {
        archivio.creaAnno(2023);
        archivio.creaAnno(2024);
        stato.CartellaUtente = archivio.utente;
        stato.anni = {"2023", "2024"};
        // An index into anni, not a year: 1 is "2024". It has to agree with lista.anno, so a test
        // that moves to another year sets both.
        stato.annoSelezionato = 1;
        lista.anno = 2024;
        // The recorder returns at once with nothing chosen. Whatever the chooser would do next, a
        // copy or a cancel, happens only when the test calls NuovoDocumento itself.
        ciclo.apreScelta = [this](const RichiestaScelta& r) { richieste.push_back(r); };
    }
    // Invoices 1 to n of Verdi, dated the 10th of months 1 to n, each with a print.
    void fatture(int n, const QString& cliente = "Verdi") {
        // i serves as number, month and fee: i = 3 gives Verdi_003_1003, dated 10 March, with a
        // fee of 300. n must therefore not exceed 12. The fees make totals easy to follow: five
        // invoices add up to 1.500,00.
        for (int i = 1; i <= n; ++i) {
            const QString nome =
                cliente + QString("_%1_10%2").arg(i, 3, 10, QChar('0')).arg(i, 2, 10, QChar('0'));
            archivio.documento(2024, nome, {double(i * 100), 0, ""});
            archivio.stampaFinale(2024, nome);
        }
    }
    void componi() { lista.ComponeLista(); }
    const GrigliaLista& fat() const { return lista.griglie[0]; }
    QStringList numeri() const {
        // Documents start at row 2, below the totals in row 1, so invoice n of fatture() is at row
        // n + 1. During a creation the provisional row is counted too.
        QStringList n;
        for (int r = 2; r < fat().righe.size(); ++r) n << fat().cella(r, ColNumero);
        return n;
    }
};

TEST_F(Ciclo, InserimentoConIlNumeroDelSelezionatoRinumeraIlUltimoPerPrimo) {
    fatture(5);
    componi();
    // The left button offers the number of the selected row, the large one the last number plus
    // one (5 + 1 = 6). The right one offers the number before the first, and the first here is 1,
    // so it is hidden.
    lista.selezionaRiga(0, 4); // invoice 3
    EXPECT_EQ(ciclo.didascaliaSinistra, QString("con il n° 3"));
    EXPECT_EQ(ciclo.didascaliaGrande, QString("con il n° 6"));
    EXPECT_FALSE(ciclo.destraVisibile);
    EXPECT_EQ(ciclo.etichettaDocumento, QString("Fattura N°"));

    // The provisional row takes the place, number and date of the selected one and pushes it down.
    // Nothing is renamed on disk until the save.
    ASSERT_TRUE(ciclo.avviaNuovo(BottoneNuovo::Sinistro));
    EXPECT_EQ(ciclo.numeroNuovo, QString("3"));
    EXPECT_EQ(ciclo.dataNuova, QString("10/03/24"));
    EXPECT_EQ(lista.RigaNuova, 4);
    EXPECT_EQ(fat().righe[4].colore, ColoreRiga::Evidenziata);
    EXPECT_EQ(fat().cella(5, ColNumero), QString("3")); // the old 3 moved down one row
    EXPECT_TRUE(ciclo.inCreazione());
    EXPECT_EQ(ciclo.suggerimentoNome(), QString("Digitare il Nome da asseganre al Documento"));

    // The same customer and date as the old 3: its name is free only once
    // the later documents have moved. The name is in use: the question.
    ciclo.nomeNuovo = "Verdi";
    interazione.risponde(Risposta::No);
    EXPECT_FALSE(ciclo.salvaVuoto());
    EXPECT_EQ(interazione.ultimoMessaggio(),
              QString("Il nome digitato \"Verdi\" e stato già utilizzato per altri documenti in "
                      "archivio.\r\nSi vuole attivare la procedura \"Cliente in Archivio\". e "
                      "selezionare il File Esistente ??"));
    EXPECT_TRUE(ciclo.inCreazione());
    // Choosing this option asks for the chooser immediately. It also tells the later save that the
    // customer is known, so the same name that was questioned above now passes without a search.
    ciclo.sceltaOpzione(OpzioneNome::ClienteInArchivio);
    ASSERT_EQ(richieste.size(), 1u);
    EXPECT_EQ(richieste[0].modo, RichiestaScelta::Modo::CopiaGeneralita);
    EXPECT_EQ(richieste[0].indiceAnno, 1);
    EXPECT_TRUE(ciclo.salvaVuoto()); // "Cliente in Archivio": no search

    // Renumbering goes from the last document back: 5 becomes 6, 4 becomes 5, 3 becomes 4, each
    // keeping its date. Only then is Verdi_003_1003 free for the new file. Going forwards, two
    // documents of the same customer and day would collide, the first taking a name the second
    // still holds.
    EXPECT_EQ(archivio.documenti(2024),
              (QStringList{"Verdi_001_1001", "Verdi_002_1002", "Verdi_003_1003", "Verdi_004_1003",
                           "Verdi_005_1004", "Verdi_006_1005"}));
    EXPECT_EQ(bytesDi(archivio.file(2024, "Verdi_003_1003")), QByteArray()); // the new one
    // Each test print contains the name its document had when it was written, so the content shows
    // which print was moved: number 4 now has the print of the old number 3.
    EXPECT_EQ(bytesDi(archivio.stampa(2024, "Verdi_004_1003")), "{\\rtf1 Verdi_003_1003}");
    EXPECT_EQ(bytesDi(archivio.stampa(2024, "Verdi_006_1005")), "{\\rtf1 Verdi_005_1005}");
    // The new document has no print of its own. One found here would be the old invoice 3's, left
    // behind and passing for the new one's.
    EXPECT_FALSE(archivio.esisteStampa(2024, "Verdi_003_1003"));
    EXPECT_EQ(numeri(), (QStringList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_FALSE(ciclo.inCreazione());
    EXPECT_EQ(lista.RigaNuova, 0);
    // The selection stays on the new document, which has the row its provisional entry had.
    EXPECT_EQ(fat().riga, 4);
    EXPECT_EQ(fat().righe[4].colore, ColoreRiga::Normale);
    EXPECT_EQ(lista.ComponeFile(0, 4), archivio.file(2024, "Verdi_003_1003"));
    EXPECT_EQ(fat().etichetta, QString("LISTA FATTURE anno 2024 - 6  Documenti registrati"));
}

TEST_F(Ciclo, NuovoDopoLUltimoEPrimaDelPrimo) {
    archivio.documento(2024, "Rossi_005_0506");
    archivio.documento(2024, "Rossi_006_0607");
    componi();
    EXPECT_TRUE(ciclo.destraVisibile);
    EXPECT_EQ(ciclo.didascaliaDestra, QString("con il n° 4"));

    // The right button dates the new document like the first one, 5 June. With equal dates the
    // lower number sorts first, so 4 lands before 5 and no file has to be renamed.
    ASSERT_TRUE(ciclo.avviaNuovo(BottoneNuovo::Destro));
    EXPECT_EQ(ciclo.numeroNuovo, QString("4"));
    EXPECT_EQ(ciclo.dataNuova, QString("05/06/24"));
    ciclo.nomeNuovo = "Bianchi";
    ASSERT_TRUE(ciclo.salvaVuoto());
    EXPECT_EQ(archivio.documenti(2024),
              (QStringList{"Bianchi_004_0506", "Rossi_005_0506", "Rossi_006_0607"}));

    // The large button in a year that is not the newest: the last date.
    ASSERT_TRUE(ciclo.avviaNuovo(BottoneNuovo::Grande));
    EXPECT_EQ(ciclo.numeroNuovo, QString("7"));
    EXPECT_EQ(ciclo.dataNuova, QString("06/07/24"));
    // Cancelling takes the provisional row out again; nothing had been written to disk for it.
    ciclo.annullaNuovo();
    EXPECT_EQ(numeri(), (QStringList{"4", "5", "6"}));
    EXPECT_FALSE(ciclo.inCreazione());

    // In the newest year: today.
    stato.anni << "2026";
    stato.annoSelezionato = 2;
    lista.anno = 2026;
    archivio.creaAnno(2026);
    componi();
    // Each grid numbers its own documents, so the empty credit notes start from 1. The grid also
    // decides the suffix of the saved file, here _NC.
    lista.sceltaGriglia(1);
    ASSERT_TRUE(ciclo.avviaNuovo(BottoneNuovo::Grande));
    EXPECT_EQ(ciclo.numeroNuovo, QString("1"));
    EXPECT_EQ(ciclo.dataNuova, QString("16/12/26"));
    EXPECT_EQ(ciclo.etichettaDocumento, QString("Nota di Credito N°"));
    ciclo.nomeNuovo = "Neri";
    ASSERT_TRUE(ciclo.salvaVuoto());
    EXPECT_EQ(bytesDi(archivio.file(2026, "Neri_001_1612_NC")), QByteArray());
}

// In the newest year the large button takes today's date, unless the last
// document is dated later: then its date, or the new document would sort
// before it and the next press would propose the same number again.
TEST_F(Ciclo, NelAnnoPiuRecenteUnUltimoDocumentoPosterioreDaLaData) {
    stato.anni << "2026";
    stato.annoSelezionato = 2;
    lista.anno = 2026;
    archivio.creaAnno(2026);
    archivio.documento(2026, "Rossi_001_1012");
    componi();
    // The last document is of 10/12, before today, so the new one takes today's date and the
    // caption shows the number alone. The date joins the caption once the last document is later
    // than today, as with 20/12 below.
    EXPECT_EQ(ciclo.didascaliaGrande, QString("con il n° 2")); // today: 16/12/26
    archivio.documento(2026, "Rossi_002_2012");
    componi();
    EXPECT_EQ(ciclo.didascaliaGrande, QString("con il n° 3 del 20/12/26"));

    // Two creations in a row: the second must see the first. Both are dated 20/12, and the number
    // breaks the tie, so Neri gets 3 and Bianchi 4.
    for (const QString& nome : {QString("Neri"), QString("Bianchi")}) {
        ASSERT_TRUE(ciclo.avviaNuovo(BottoneNuovo::Grande));
        EXPECT_EQ(ciclo.dataNuova, QString("20/12/26"));
        ciclo.nomeNuovo = nome;
        ASSERT_TRUE(ciclo.salvaVuoto());
    }
    EXPECT_EQ(archivio.documenti(2026), (QStringList{"Bianchi_004_2012", "Neri_003_2012",
                                                     "Rossi_001_1012", "Rossi_002_2012"}));
    // The file names above come in alphabetical order, which puts 4 before 3. This check is the
    // one that shows the order in the grid.
    EXPECT_EQ(numeri(), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(ciclo.didascaliaGrande, QString("con il n° 5 del 20/12/26"));
}

TEST_F(Ciclo, GrigliaVuotaChiedeIlNumeroELaDataManca) {
    componi();
    lista.sceltaGriglia(2);
    EXPECT_EQ(ciclo.didascaliaSinistra, QString("con numero > 1"));
    EXPECT_EQ(ciclo.didascaliaGrande, QString("con il n° 1"));

    // With no row selected the left button has no number to reuse and asks for one. Cancelling the
    // input starts no creation.
    interazione.annullaInput();
    EXPECT_FALSE(ciclo.avviaNuovo(BottoneNuovo::Sinistro));
    interazione.scrive("7");
    ASSERT_TRUE(ciclo.avviaNuovo(BottoneNuovo::Sinistro));
    const auto& input = interazione.eventi().back().input;
    EXPECT_EQ(input.modo, 0);
    EXPECT_EQ(input.titolo, QString("Edita Numero"));
    EXPECT_EQ(input.prompt, QString("DIGITARE IL NUMERO DA ASSEGNARE AL NUOVO DOCUMENTO\r\n"));
    EXPECT_EQ(input.formato, QString("00000"));
    // There is no document to take a date from and 2024 is not the newest year, so the date falls
    // back to 1 January of the list's year.
    EXPECT_EQ(ciclo.dataNuova, QString("01/01/24"));

    // The checks of the name.
    EXPECT_FALSE(ciclo.salvaVuoto());
    EXPECT_EQ(interazione.ultimoMessaggio(),
              QString("Occorre assegnare un Nome Valido al Nuovo Documento"));
    // Path separators, dots and blanks are refused, and so is the underscore, which separates the
    // parts of a file name. A refusal creates nothing and leaves the creation open, so the valid
    // name further down can still be saved.
    for (const char* nome : {"../Fuori", "Ver.di", "a/b", "Ros si", "x_y"}) {
        ciclo.nomeNuovo = nome;
        EXPECT_FALSE(ciclo.salvaVuoto()) << nome;
        EXPECT_TRUE(interazione.ultimoMessaggio().startsWith("Il nome \"" + QString(nome)));
    }
    EXPECT_EQ(archivio.documenti(2024), QStringList());
    ciclo.nomeNuovo = "Gialli";
    ASSERT_TRUE(ciclo.salvaVuoto());
    EXPECT_EQ(archivio.documenti(2024), QStringList{"Gialli_007_0101_PF"});
    EXPECT_EQ(QFileInfo(archivio.file(2024, "Gialli_007_0101_PF")).size(), 0);
}

TEST_F(Ciclo, UnNomeGiaUsatoPortaAlSceglitoreSullAnnoTrovato) {
    archivio.documento(2023, "Bianchi_001_0101");
    componi();
    ASSERT_TRUE(ciclo.avviaNuovo(BottoneNuovo::Grande));
    // The search for a used name covers the other years and ignores letter case: BIANCHI finds the
    // Bianchi of 2023. Answering yes makes the save return false, because the work passes to the
    // chooser, opened on the year of the match (index 0).
    ciclo.nomeNuovo = "BIANCHI";
    interazione.risponde(Risposta::Si);
    EXPECT_FALSE(ciclo.salvaVuoto());
    ASSERT_EQ(richieste.size(), 1u);
    EXPECT_EQ(richieste[0].indiceAnno, 0);
    EXPECT_EQ(richieste[0].cliente, QString("BIANCHI"));
    EXPECT_EQ(ciclo.opzioneNome, OpzioneNome::ClienteInArchivio);
    EXPECT_EQ(archivio.documenti(2024), QStringList());

    // The chooser cancelled: the panel stays, with "Cliente Nuovo".
    ciclo.NuovoDocumento(NuovoAnnullato);
    EXPECT_TRUE(ciclo.inCreazione());
    EXPECT_EQ(ciclo.opzioneNome, OpzioneNome::ClienteNuovo);
    // A whole copy of the chosen document.
    stato.DocumentoCorrente = archivio.file(2023, "Bianchi_001_0101");
    // Plays the chooser's result: DocumentoCorrente is the source and nomeNuovo the customer. The
    // copy takes number and date from the creation, 1 and 01/01, so it has the source's file name
    // but in the 2024 folder. DocumentoCorrente is emptied afterwards.
    ciclo.nomeNuovo = "Bianchi";
    ciclo.NuovoDocumento(NuovoCopiaIntera);
    EXPECT_EQ(bytesDi(archivio.file(2024, "Bianchi_001_0101")),
              bytesDi(archivio.file(2023, "Bianchi_001_0101")));
    EXPECT_TRUE(stato.DocumentoCorrente.isEmpty());
    EXPECT_FALSE(ciclo.inCreazione());
    EXPECT_EQ(fat().documenti(), 1);
}

TEST_F(Ciclo, CopiaInteraDiUnDocumentoCheLaRinumerazioneSposta) {
    fatture(3);
    componi();
    lista.selezionaRiga(0, 3); // invoice 2
    ASSERT_TRUE(ciclo.avviaNuovo(BottoneNuovo::Sinistro));
    ciclo.nomeNuovo = "Neri";
    // True here means only that the chooser was asked for. The name has been accepted, but no file
    // is created or renamed before NuovoDocumento.
    ASSERT_TRUE(ciclo.salvaConContenuto());
    ASSERT_EQ(richieste.size(), 1u);
    EXPECT_EQ(richieste[0].modo, RichiestaScelta::Modo::CopiaContenuto);
    EXPECT_EQ(richieste[0].nome, QString("Neri"));
    EXPECT_EQ(richieste[0].titolo, QString("Lista Documenti per copiarne il Contenuto"));
    // The bytes are read now because this path is gone afterwards: inserting a number 2 turns
    // Verdi_003_1003 into Verdi_004_1003. The copy must follow the source to its new name, or it
    // would look for a file that no longer exists.
    const QByteArray copiato = bytesDi(archivio.file(2024, "Verdi_003_1003"));
    stato.DocumentoCorrente = archivio.file(2024, "Verdi_003_1003");
    ciclo.NuovoDocumento(NuovoCopiaIntera);
    EXPECT_EQ(bytesDi(archivio.file(2024, "Neri_002_1002")), copiato);
    EXPECT_EQ(bytesDi(archivio.file(2024, "Verdi_004_1003")), copiato);
    EXPECT_EQ(numeri(), (QStringList{"1", "2", "3", "4"}));
}

TEST_F(Ciclo, ContenutoDellEditorSalvatoConIlNuovoNome) {
    componi();
    Documento editor = documentoDiProva({300, 0, "66,00"}, "Neri");
    bool editorChiuso = false;
    // With a document in the editor, NuovoVuoto saves that document under the new name instead of
    // an empty file, then calls chiudeEditor.
    ciclo.documentoEditor = &editor;
    ciclo.chiudeEditor = [&] { editorChiuso = true; };
    ASSERT_TRUE(ciclo.avviaNuovo(BottoneNuovo::Grande));
    ciclo.nomeNuovo = "Neri";
    ciclo.NuovoDocumento(NuovoVuoto);
    EXPECT_EQ(bytesDi(archivio.file(2024, "Neri_001_0101")), bytesDocumento(editor));
    EXPECT_TRUE(editorChiuso);
    EXPECT_TRUE(stato.DocumentoCorrente.isEmpty());
    EXPECT_EQ(fat().cella(2, ColImponibile), QString("300,00"));
}

TEST_F(Ciclo, EliminazioneRinumeraISuccessivi) {
    fatture(5);
    componi();
    lista.selezionaRiga(0, 3); // invoice 2
    const QString percorso = archivio.file(2024, "Verdi_002_1002");
    const QString domanda = "Si vuole eliminare il documento\r\n" + percorso + "\r\n\r\n" +
                            AVVISO_RINUMERAZIONE + DOMANDA_ELIMINA_FINE;
    // A refusal must leave all five files in place; the same command is then repeated with a yes.
    interazione.risponde(Risposta::No);
    ciclo.elimina();
    EXPECT_EQ(interazione.ultimoMessaggio(), domanda);
    EXPECT_EQ(archivio.documenti(2024).size(), 5);

    interazione.risponde(Risposta::Si);
    ciclo.elimina();
    // The gap closes towards the front: 3 becomes 2, 4 becomes 3, 5 becomes 4. Only the number
    // changes, the day and month in the names stay.
    EXPECT_EQ(archivio.documenti(2024), (QStringList{"Verdi_001_1001", "Verdi_002_1003",
                                                     "Verdi_003_1004", "Verdi_004_1005"}));
    // The deleted document's print stays; the others follow their documents.
    EXPECT_EQ(archivio.stampe(2024),
              (QStringList{"Verdi_001_1001.Rtf", "Verdi_002_1002.Rtf", "Verdi_002_1003.Rtf",
                           "Verdi_003_1004.Rtf", "Verdi_004_1005.Rtf"}));
    EXPECT_EQ(numeri(), (QStringList{"1", "2", "3", "4"}));
    // The selection stays on the same row, which now holds the old invoice 3. The total falls from
    // 1.500,00 to 1.300,00 without the 200 of the deleted one.
    EXPECT_EQ(fat().riga, 3);
    EXPECT_EQ(fat().cella(1, ColImponibile), QString("1.300,00"));

    // The last document: no warning about the renumbering.
    lista.selezionaRiga(0, 5);
    interazione.risponde(Risposta::Si);
    ciclo.elimina();
    EXPECT_EQ(interazione.ultimoMessaggio(), "Si vuole eliminare il documento\r\n" +
                                                 archivio.file(2024, "Verdi_004_1005") +
                                                 "\r\n\r\n" + DOMANDA_ELIMINA_FINE);
    EXPECT_EQ(fat().riga, 4); // the new last row
    // A row whose file is gone goes without a question.
    QFile::remove(archivio.file(2024, "Verdi_001_1001"));
    lista.selezionaRiga(0, 2);
    ciclo.elimina();
    EXPECT_EQ(archivio.documenti(2024), (QStringList{"Verdi_001_1003", "Verdi_002_1004"}));
    // The totals row cannot be deleted.
    lista.selezionaRiga(0, 1);
    ciclo.elimina();
    EXPECT_EQ(numeri(), (QStringList{"1", "2"}));
}

TEST_F(Ciclo, EliminazioneRifiutataQuandoLaRinumerazioneTroverebbeUnNomeOccupato) {
    // A print left behind by hand where the second document's print would go.
    archivio.documento(2024, "Verdi_001_1001");
    archivio.stampaFinale(2024, "Verdi_001_1001");
    archivio.documento(2024, "Verdi_002_1002");
    archivio.stampaFinale(2024, "Verdi_002_1002");
    archivio.stampaFinale(2024, "Verdi_001_1002");
    componi();
    // Deleting number 1 would turn Verdi_002_1002 into Verdi_001_1002, whose print name is taken
    // by a file that belongs to no document. The clash is found after the yes but before the first
    // change, so both documents are still there.
    lista.selezionaRiga(0, 2);
    interazione.risponde(Risposta::Si);
    ciclo.elimina();
    EXPECT_TRUE(interazione.ultimoMessaggio().contains("esiste già un file con questo nome"));
    EXPECT_TRUE(interazione.ultimoMessaggio().endsWith("Il documento non è stato eliminato."));
    EXPECT_TRUE(interazione.ultimoMessaggio().contains(archivio.stampa(2024, "Verdi_001_1002")));
    EXPECT_EQ(archivio.documenti(2024), (QStringList{"Verdi_001_1001", "Verdi_002_1002"}));
    EXPECT_TRUE(interazione.copioneFinito());
}

// Two documents of the same customer and day, each with its print: after
// deleting the first the second takes its name, and its print the name of
// the print the first leaves. The user keeps that print under another name
// or deletes it, and the renumbering is done in full; or cancels.
TEST_F(Ciclo, EliminazioneConLaStampaDiUnoStessoNome) {
    const QString domanda =
        "Il documento successivo, rinumerato, prende il nome del documento eliminato, e la sua "
        "stampa definitiva il nome della stampa\r\n" +
        archivio.stampa(2024, "Verdi_001_1001") +
        "\r\n\r\nSi vuole conservare la stampa del documento eliminato con il nome\r\n"
        "Verdi_001_1001_eliminato.Rtf ?\r\n\r\nSì: la stampa viene conservata con questo "
        "nome.\r\nNo: la stampa viene eliminata.\r\nAnnulla: il documento non viene eliminato.";
    struct Caso {
        Risposta risposta;
        QStringList documenti;
        QStringList stampe;
    };
    // Verdi_002_1001 has the same customer and day as the deleted document, so as number 1 it
    // takes exactly that name. Each case gives the answer to the second question and the files
    // expected after it; Annulla must leave the folder as it was.
    const Caso casi[] = {
        {Risposta::Si, {"Verdi_001_1001", "Verdi_002_1003"},
         {"Verdi_001_1001.Rtf", "Verdi_001_1001_eliminato.Rtf", "Verdi_002_1003.Rtf"}},
        {Risposta::No, {"Verdi_001_1001", "Verdi_002_1003"},
         {"Verdi_001_1001.Rtf", "Verdi_002_1003.Rtf"}},
        {Risposta::Annulla, {"Verdi_001_1001", "Verdi_002_1001", "Verdi_003_1003"},
         {"Verdi_001_1001.Rtf", "Verdi_002_1001.Rtf", "Verdi_003_1003.Rtf"}},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(int(caso.risposta));
        // The previous case has renamed and removed files, so each one starts again from an
        // emptied year.
        QDir(archivio.anno(2024)).removeRecursively();
        for (const QString nome : {"Verdi_001_1001", "Verdi_002_1001", "Verdi_003_1003"}) {
            archivio.documento(2024, nome);
            archivio.stampaFinale(2024, nome);
        }
        componi();
        lista.selezionaRiga(0, 2);
        // Drops the messages of the previous case, so that index 1 below is the second question of
        // this one. The first answer confirms the deletion, the second decides about the print.
        interazione.azzera();
        interazione.risponde(Risposta::Si).risponde(caso.risposta);
        ciclo.elimina();
        ASSERT_EQ(interazione.messaggi().size(), 2);
        EXPECT_EQ(interazione.messaggi()[1], domanda);
        EXPECT_EQ(archivio.documenti(2024), caso.documenti);
        EXPECT_EQ(archivio.stampe(2024), caso.stampe);
        EXPECT_TRUE(interazione.copioneFinito());
        // The print kept is the deleted document's, the one in its place the
        // renumbered document's.
        if (caso.risposta == Risposta::Annulla) continue;
        // The content tells the two prints apart: the name of number 1 now holds the print written
        // for the old number 2.
        EXPECT_EQ(bytesDi(archivio.stampa(2024, "Verdi_001_1001")),
                  QByteArray("{\\rtf1 Verdi_002_1001}"));
        if (caso.risposta == Risposta::Si) {
            EXPECT_EQ(bytesDi(archivio.stampa(2024, "Verdi_001_1001_eliminato")),
                      QByteArray("{\\rtf1 Verdi_001_1001}"));
        }
    }
}

TEST_F(Ciclo, UnaRinumerazioneInterrottaRicostruisceLElencoDalDisco) {
    fatture(5);
    componi();
    lista.selezionaRiga(0, 3);
    // Another program removes invoice 4 after the list was read.
    QFile::remove(archivio.file(2024, "Verdi_004_1004"));
    // The new number 2 means moving 5, 4, 3 and 2 in that order. The list still believes in
    // invoice 4, so the second rename fails and the work stops there.
    ASSERT_TRUE(ciclo.avviaNuovo(BottoneNuovo::Sinistro));
    ciclo.nomeNuovo = "Neri";
    EXPECT_FALSE(ciclo.salvaVuoto());
    const QString messaggio = interazione.ultimoMessaggio();
    EXPECT_TRUE(messaggio.startsWith("Impossibile rinominare il file\r\n«" +
                                     archivio.file(2024, "Verdi_004_1004") + "»\r\nin\r\n«" +
                                     archivio.file(2024, "Verdi_005_1004") + "»"))
        << messaggio.toStdString();
    EXPECT_TRUE(messaggio.endsWith(OPERAZIONE_INTERROTTA));
    // 5 had already become 6; nothing else changed; the list shows the disk.
    EXPECT_EQ(archivio.documenti(2024), (QStringList{"Verdi_001_1001", "Verdi_002_1002",
                                                     "Verdi_003_1003", "Verdi_006_1005"}));
    // The rename already done is not taken back, hence the jump from 3 to 6. The list is read
    // again from the folder, and the creation ends without a file for Neri.
    EXPECT_EQ(numeri(), (QStringList{"1", "2", "3", "6"}));
    EXPECT_FALSE(ciclo.inCreazione());
    EXPECT_EQ(lista.RigaNuova, 0);
}

TEST_F(Ciclo, CambioDiDataSpostaFileEStampa) {
    fatture(3);
    componi();
    QString data = "20/02/2024";
    // The string works both ways: the new date goes in, the full path of the renamed file comes
    // out. The number stays 2, and 20 February still falls between the neighbours of 10 January
    // and 10 March, so the row stays 3.
    ASSERT_TRUE(ciclo.RinumeraDocumenti(3, 0, data));
    EXPECT_EQ(data, archivio.file(2024, "Verdi_002_2002"));
    EXPECT_EQ(fat().cella(3, ColData), QString("20/02/24"));
    EXPECT_EQ(fat().cella(3, ColChiave), QString("2024/02/20/00002"));
    EXPECT_TRUE(archivio.esisteStampa(2024, "Verdi_002_2002"));
    EXPECT_FALSE(archivio.esiste(2024, "Verdi_002_1002"));
    QString altroAnno = "20/02/2025";
    // A file name holds only day and month, the year comes from the folder. A date in 2025
    // therefore cannot be given to a document of 2024 and is refused.
    EXPECT_FALSE(ciclo.RinumeraDocumenti(3, 0, altroAnno));
}

TEST_F(Ciclo, RinominaUnoOTuttiIDocumentiDiUnNome) {
    fatture(2);
    archivio.documento(2023, "Verdi_009_0101");
    archivio.documento(2023, "Bianchi_001_0202");
    componi();
    lista.selezionaRiga(0, 2);

    // Only the letter case: nothing.
    interazione.risponde(Risposta::No).scrive("verdi");
    // The command first asks which documents to rename: yes for every one of that name, no for the
    // selected one, cancel for none. Then it asks for the name, and for a confirmation if other
    // documents use it. The answers are queued in that order.
    ciclo.rinomina();
    const auto& input = interazione.eventi().back().input;
    EXPECT_EQ(input.modo, 2);
    EXPECT_EQ(input.testoIniziale, QString("Verdi"));
    EXPECT_EQ(input.prompt, QString("Digitare il nuovo nome da asseganre al documento"));
    EXPECT_EQ(input.formato, QString("  \\40"));
    EXPECT_EQ(archivio.documenti(2024), (QStringList{"Verdi_001_1001", "Verdi_002_1002"}));

    // A name used in another year asks; "No" changes nothing.
    interazione.risponde(Risposta::No).scrive("Bianchi").risponde(Risposta::No);
    ciclo.rinomina();
    EXPECT_EQ(interazione.ultimoMessaggio(),
              QString("Si è scelto un nome \"BIANCHI\" già utilizzato per altri documenti in "
                      "archivio.\r\n\r\nContinuare comunque ?"));
    EXPECT_EQ(archivio.documenti(2024), (QStringList{"Verdi_001_1001", "Verdi_002_1002"}));
    // "Si": only the selected one, with its print.
    interazione.risponde(Risposta::No).scrive("Bianchi").risponde(Risposta::Si);
    ciclo.rinomina();
    EXPECT_EQ(archivio.documenti(2024), (QStringList{"Bianchi_001_1001", "Verdi_002_1002"}));
    EXPECT_EQ(archivio.stampe(2024), (QStringList{"Bianchi_001_1001.Rtf", "Verdi_002_1002.Rtf"}));
    EXPECT_EQ(fat().cella(2, ColCliente), QString("Bianchi"));

    // Every document of the name, in every year.
    lista.selezionaRiga(0, 3);
    // Yes reaches beyond the open year: Verdi_009 of 2023 is renamed together with Verdi_002 of
    // 2024. The chooser is also asked to list them, under the old name.
    interazione.risponde(Risposta::Si).scrive("Rossi");
    ciclo.rinomina();
    ASSERT_EQ(richieste.size(), 1u);
    EXPECT_EQ(richieste[0].modo, RichiestaScelta::Modo::PerNome);
    EXPECT_EQ(richieste[0].titolo, QString("Tutti i Documenti \"Verdi\" in Archivio"));
    EXPECT_EQ(archivio.documenti(2023), (QStringList{"Bianchi_001_0202", "Rossi_009_0101"}));
    EXPECT_EQ(archivio.documenti(2024), (QStringList{"Bianchi_001_1001", "Rossi_002_1002"}));
    EXPECT_EQ(archivio.stampe(2024), (QStringList{"Bianchi_001_1001.Rtf", "Rossi_002_1002.Rtf"}));
    EXPECT_EQ(fat().cella(3, ColCliente), QString("Rossi"));

    // Cancel at the first question; a name that would leave the folder.
    interazione.risponde(Risposta::Annulla);
    ciclo.rinomina();
    // A name with path parts would move the file out of its year's folder, so it is refused before
    // anything is renamed.
    interazione.risponde(Risposta::No).scrive("../../Altrove");
    ciclo.rinomina();
    EXPECT_TRUE(interazione.ultimoMessaggio().startsWith("Il nome \"../../Altrove\""));
    EXPECT_EQ(archivio.documenti(2024), (QStringList{"Bianchi_001_1001", "Rossi_002_1002"}));

    // No document in the grid.
    lista.sceltaGriglia(1);
    ciclo.rinomina();
    EXPECT_EQ(interazione.ultimoMessaggio(), QString("Nessun Documento Selezionato"));
}

TEST_F(Ciclo, ElencoPerNomeEVisualizza) {
    fatture(2);
    componi();
    lista.selezionaRiga(0, 3);
    ciclo.visualizza();
    ASSERT_EQ(richieste.size(), 1u);
    EXPECT_EQ(richieste[0].modo, RichiestaScelta::Modo::Visualizza);
    // The key is the date from year to day followed by the number in five digits, so that sorting
    // it as text gives date order and then number order. Here it lets the chooser open on the
    // selected invoice.
    EXPECT_EQ(richieste[0].chiave, QString("2024/02/10/00002"));
    EXPECT_EQ(richieste[0].titolo, QString("Visualizza Documenti"));

    ciclo.apriElencoPerNome();
    EXPECT_EQ(ciclo.clientePerNome, QString("Verdi"));
    ciclo.clienteDallaRiga("Bianchi");
    ciclo.okElencoPerNome();
    ASSERT_EQ(richieste.size(), 2u);
    EXPECT_EQ(richieste[1].cliente, QString("Bianchi"));
    EXPECT_EQ(richieste[1].titolo, QString("Tutti i Documenti \"Bianchi\" in Archivio"));
    // Row and year are changed as if the user had moved around with the panel open. Cancelling
    // must return to those noted when it was opened, row 3 and year index 1; the year is requested
    // through selezionaAnno.
    lista.selezionaRiga(0, 2);
    int annoScelto = -1;
    ciclo.selezionaAnno = [&](int i) { annoScelto = i; };
    stato.annoSelezionato = 0;
    ciclo.annullaElencoPerNome();
    EXPECT_EQ(annoScelto, 1);
    EXPECT_EQ(fat().riga, 3);
    EXPECT_FALSE(ciclo.pannelloPerNomeAperto);
}

TEST_F(Ciclo, DuranteLaCreazioneGrigliaCaselleEPeriodoRestanoBloccati) {
    fatture(3);
    archivio.documento(2024, "Neri_001_0505_NC");
    componi();
    ASSERT_TRUE(ciclo.avviaNuovo(BottoneNuovo::Grande)); // invoice 4, at row 5
    ASSERT_EQ(lista.RigaNuova, 5);
    // Another grid chosen, by its box or by a click on one of its rows; its
    // box unticked; a period: nothing moves away from the new invoice.
    lista.sceltaGriglia(GRIGLIA_NOTE);
    // In a creation a click selects nothing, it only hands over the customer of the clicked row.
    // The effect on the name is checked further down.
    ciclo.sceltaRiga(GRIGLIA_NOTE, 2);
    lista.mostraGriglia(GRIGLIA_NOTE, false);
    lista.cmdParziale_Click(3);
    EXPECT_EQ(lista.GrigliaCorrente, GRIGLIA_FATTURE);
    EXPECT_TRUE(lista.mostraNote);
    EXPECT_EQ(lista.periodo, 0);
    EXPECT_EQ(fat().riga, 5);
    for (ComandoLista c : {ComandoLista::Nuovo, ComandoLista::Rinomina, ComandoLista::Elimina,
                           ComandoLista::Visualizza, ComandoLista::ElencaPerNome,
                           ComandoLista::StampaLista, ComandoLista::FatturaElettronica,
                           ComandoLista::CreaAnno, ComandoLista::Periodo,
                           ComandoLista::SceltaGriglia, ComandoLista::MostraGriglie,
                           ComandoLista::Divisori})
        EXPECT_FALSE(ciclo.comandoAbilitato(c)) << int(c);
    // A click on another row of the list lends its customer to the name
    // (the credit note's too); the provisional row shows the typed name.
    EXPECT_EQ(ciclo.nomeNuovo, QString("Neri"));
    ciclo.sceltaRiga(GRIGLIA_FATTURE, 3);
    EXPECT_EQ(ciclo.nomeNuovo, QString("Verdi"));
    EXPECT_EQ(fat().riga, 5);
    // Unlike a direct assignment to nomeNuovo, this also writes the name into the provisional row.
    ciclo.impostaNome("Gialli");
    EXPECT_EQ(fat().cella(5, ColCliente), QString("Gialli"));

    ASSERT_TRUE(ciclo.salvaVuoto());
    // 2024 is not the newest year, so number 4 has the date of the last invoice, 10 March. The
    // credit note keeps its name, as the invoices are numbered apart from it.
    EXPECT_EQ(archivio.documenti(2024),
              (QStringList{"Gialli_004_1003", "Neri_001_0505_NC", "Verdi_001_1001",
                           "Verdi_002_1002", "Verdi_003_1003"}));
    EXPECT_EQ(lista.griglie[1].documenti(), 1);
    for (ComandoLista c : {ComandoLista::Nuovo, ComandoLista::Periodo, ComandoLista::Divisori})
        EXPECT_TRUE(ciclo.comandoAbilitato(c)) << int(c);
}

TEST_F(Ciclo, UnaNotaDiCreditoResta) {
    archivio.documento(2024, "Neri_001_0505_NC");
    fatture(1);
    componi();
    lista.sceltaGriglia(GRIGLIA_NOTE);
    ASSERT_TRUE(ciclo.avviaNuovo(BottoneNuovo::Grande));
    // The box that shows the credit notes cannot be unticked meanwhile.
    lista.mostraGriglia(GRIGLIA_NOTE, false);
    EXPECT_EQ(lista.GrigliaCorrente, GRIGLIA_NOTE);
    ciclo.impostaNome("Gialli");
    ASSERT_TRUE(ciclo.salvaVuoto());
    EXPECT_TRUE(archivio.esiste(2024, "Gialli_002_0505_NC"));
    EXPECT_FALSE(archivio.esiste(2024, "Gialli_002_0505"));
    // No row in any grid may keep the highlight of the provisional one after the save.
    for (const GrigliaLista& g : lista.griglie)
        for (const RigaLista& riga : g.righe) EXPECT_NE(riga.colore, ColoreRiga::Evidenziata);
    EXPECT_EQ(lista.griglie[1].documenti(), 2);
    EXPECT_EQ(fat().documenti(), 1);
}

TEST_F(Ciclo, ComandiConUnPeriodoOIlPannelloPerNome) {
    fatture(2);
    componi();
    // A month hides part of the rows, so the commands that change documents or need the whole list
    // are off. avviaNuovo checks this itself and refuses even when called directly. Period 0
    // brings back the whole year.
    lista.cmdParziale_Click(1);
    EXPECT_TRUE(ciclo.comandoAbilitato(ComandoLista::Periodo));
    EXPECT_TRUE(ciclo.comandoAbilitato(ComandoLista::Visualizza));
    EXPECT_TRUE(ciclo.comandoAbilitato(ComandoLista::SceltaGriglia));
    for (ComandoLista c : {ComandoLista::Nuovo, ComandoLista::Rinomina, ComandoLista::Elimina,
                           ComandoLista::StampaLista, ComandoLista::ElencaPerNome,
                           ComandoLista::MostraGriglie})
        EXPECT_FALSE(ciclo.comandoAbilitato(c)) << int(c);
    EXPECT_FALSE(ciclo.avviaNuovo(BottoneNuovo::Grande));
    lista.cmdParziale_Click(0);

    ciclo.apriElencoPerNome();
    EXPECT_FALSE(ciclo.comandoAbilitato(ComandoLista::Nuovo));
    EXPECT_TRUE(ciclo.comandoAbilitato(ComandoLista::SceltaGriglia));
    // A click on a row gives the panel its customer and selects it.
    ciclo.sceltaRiga(GRIGLIA_FATTURE, 2);
    // With this panel open a click does move the selection, unlike during a creation, where the
    // provisional row keeps it.
    EXPECT_EQ(fat().riga, 2);
    EXPECT_EQ(ciclo.clientePerNome, QString("Verdi"));
}
