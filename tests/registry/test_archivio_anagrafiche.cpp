/*
 * Drives the customer and supplier address book through its whole life: load, sort, edit, undo,
 * save, copy between folders, hand a row to a document, and share the file with another program.
 * Each test gets its own fixture with real files on disk, and checks both the rows in memory and
 * the bytes written. Edits act on the current cell, so a test first loads, then activates, then
 * selects a cell. Questions are answered from a queue that must be filled before the call that
 * asks, and the messages are read back afterwards.
 */
#include "codfile_di_prova.h"
#include "platform/filesistema.h"
#include "registry/archivioanagrafiche.h"
#include "supporto/altro_programma.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/sistema_di_prova.h"
#include "util/cp1252.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {
// The names are deliberately out of order, so a sort is visible. Each record already has nine
// cells and ends in CRLF, which gives loading no reason to rewrite the file. After sorting,
// Bianchi is row 0, rossi row 1 and verdi row 2, and the tests below rely on those indexes.
const QByteArray RIGHE_PROVA = "verdi\tSpa\tcalliano\t\t\tVia 1\t0123,\t(U)1\ta@b\r\n"
                               "Bianchi\tSrl\tRoma\tRM\t00100\tVia 2\t\t\t\r\n"
                               "rossi\t\tMilano\tMI\t20100\tVia 3\tRSSMRA80A01H501U\t\t\r\n";

// Fixture with a loaded customer archive kept in a folder other than the program's, so that the
// current and the main archive are two different files.
class Archivio : public ::testing::Test {
protected:
    // Members are initialised in declaration order: the paths below are built from sistema, and
    // clienti takes those paths, so moving them would use objects not yet constructed.
    SistemaDiProva sistema;
    InterazioneScriptata interazione;
    QString codFile = scriveCodFileDiProva(sistema);
    QString cartella = sistema.radice() + "/altro";
    QString file = cartella + "/DatiClienti.txt";
    ArchivioAnagrafiche clienti{TipoArchivio::Clienti, cartella, sistema.cartellaProgramma(),
                                codFile};

    // The file has to exist before carica() reads it. The empty string passed to
    // selezionaDocumento() means activation without a document, and several tests edit the current
    // cell right after it without selecting one.
    void SetUp() override {
        QDir().mkpath(cartella);
        scriveBytes(file, RIGHE_PROVA);
        clienti.carica();
        clienti.selezionaDocumento({});
    }
    // Returns column 0 in the order the rows are held, so one list comparison checks both the
    // sorting and the number of rows.
    QStringList nomi(const ArchivioAnagrafiche& a) const {
        QStringList n;
        for (int r = 0; r < a.righe(); ++r) n << a.cella(r, 0);
        return n;
    }
};
} // namespace

TEST(TestiArchivio, DidascalieEModo) {
    EXPECT_EQ(nomeFileArchivio(TipoArchivio::Fornitori), "DatiFornitori.txt");
    EXPECT_EQ(titoloArchivio(TipoArchivio::Clienti), "GESTIONE ARCHIVIO CLIENTI");
    EXPECT_EQ(testoCopiaArchivio(TipoArchivio::Fornitori), "Copia Archivio FORNITORI");
    EXPECT_EQ(testoConsegna(TipoArchivio::Clienti, false),
              "Carica CLIENTE Selezionato nel DOCUMENTO in corso di elaborazione");
    // The flag adds " e CHIUDE" to the caption.
    EXPECT_EQ(testoConsegna(TipoArchivio::Fornitori, true),
              "Carica FORNITORE Selezionato nel DOCUMENTO in corso di elaborazione e CHIUDE");
    // Reverses titoloArchivio(): the type is recovered from the window title alone, so the two
    // functions have to change together.
    EXPECT_EQ(tipoDaTitolo("GESTIONE ARCHIVIO CLIENTI"), TipoArchivio::Clienti);
    EXPECT_EQ(tipoDaTitolo("GESTIONE ARCHIVIO FORNITORI"), TipoArchivio::Fornitori);
    EXPECT_EQ(intestazioniArchivio().size(), COLONNE_ANAGRAFICA);
}

TEST_F(Archivio, CaricaOrdinaPerNomeSenzaRiscrivere) {
    // Sorting happens in memory only: the list starts with Bianchi while the file still starts
    // with verdi.
    EXPECT_EQ(nomi(clienti), (QStringList{"Bianchi", "rossi", "verdi"}));
    EXPECT_EQ(bytesDi(file), RIGHE_PROVA); // nothing to drop: the file is left alone
    EXPECT_FALSE(clienti.modificato());
    EXPECT_EQ(clienti.testoPrimoPulsante(), "Chiude");
    // Row 0, Bianchi, has an empty identifiers column. Picking up the RSSMRA80A01H501U of rossi
    // here would mean the wrong row was current.
    EXPECT_EQ(clienti.altriDati().codiceFiscale, "");
}

TEST_F(Archivio, RigheVuoteTolteEFileRiscrittoSubito) {
    // Four lines: a short record, a blank one made of separators, an empty one, and an old one
    // separated by code 1 whose eighth cell is the bare phone list "1, 2". The literal breaks
    // before "c" and "1" because both are hex digits and would extend the \x01 escape.
    scriveBytes(file, "zeta\tb\r\n\t\t\x01  \t\r\n\r\nalfa\x01"
                      "c\x01\x01\x01\x01\x01\x01"
                      "1, 2\x01\r\n");
    clienti.carica();
    // Rewritten in file order, older lines in the new layout.
    EXPECT_EQ(bytesDi(file), "zeta\tb\t\t\t\t\t\t\t\r\nalfa\tc\t\t\t\t\t\t(A)1;2\t\r\n");
    // Memory is sorted while the rewritten file keeps zeta first, so the rewrite does not carry
    // the sorted order.
    EXPECT_EQ(nomi(clienti), (QStringList{"alfa", "zeta"}));
    EXPECT_FALSE(clienti.modificato());
    // The rewrite leaves no other visible file beside the archive, such as a temporary or backup
    // copy.
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files), QStringList{"DatiClienti.txt"});
}

TEST_F(Archivio, FileMancanteUnaRigaVuotaIlPrimoSalvataggioLoCrea) {
    QFile::remove(file);
    clienti.carica();
    ASSERT_EQ(clienti.righe(), 1);
    EXPECT_EQ(clienti.riga(0), rigaVuota());
    // Loading alone does not create the file, and the empty row exists only in memory until a
    // save.
    EXPECT_FALSE(esisteFile(file));
    clienti.selezionaCella(0, 0);
    clienti.modificaCella("  Gialli  \tsrl ");
    // The outer blanks go and the TAB turns into a blank, which together with the two blanks
    // before it makes three. A TAB kept in a cell would split it in two at the next load.
    EXPECT_EQ(clienti.cella(0, 0), "Gialli   srl"); // trimmed; no TAB can enter a cell
    EXPECT_EQ(clienti.testoPrimoPulsante(), "Salva e Chiude");
    EXPECT_TRUE(clienti.annullaRigoAbilitato());
    // Closing saves pending changes without asking, so no answer is queued.
    EXPECT_TRUE(clienti.chiude());
    EXPECT_EQ(bytesDi(file), "Gialli   srl\t\t\t\t\t\t\t\t\r\n");
    EXPECT_FALSE(clienti.modificato());
}

TEST_F(Archivio, SalvataggioTogliDieciBarre) {
    clienti.selezionaCella(0, 5);
    clienti.modificaCella("Via//////////Nuova");
    ASSERT_TRUE(clienti.salva());
    // Saving writes the rows in their current order, so the file that began with verdi now begins
    // with Bianchi. The run of ten slashes is dropped on the way out.
    EXPECT_TRUE(bytesDi(file).startsWith("Bianchi\tSrl\tRoma\tRM\t00100\tViaNuova\t"));
    // Once saved, the row has nothing left to undo.
    EXPECT_FALSE(clienti.annullaRigoAbilitato());
}

TEST_F(Archivio, SalvataggioNonRiuscitoAvvisaETieneLeModifiche) {
    ArchivioAnagrafiche altrove{TipoArchivio::Clienti, sistema.radice() + "/manca/ancora",
                                sistema.cartellaProgramma(), codFile};
    QDir().mkpath(sistema.radice() + "/manca");
    // An ordinary file takes the place of the folder, so writing inside it fails whatever
    // permissions the user running the tests has.
    scriveBytes(sistema.radice() + "/manca/ancora", "un file, non una cartella");
    altrove.carica();
    altrove.selezionaDocumento({});
    altrove.modificaCella("x");
    // A failed save makes chiude() return false, which tells the caller to keep the window open,
    // and the edits stay marked as unsaved.
    EXPECT_FALSE(altrove.chiude());
    EXPECT_TRUE(interazione.ultimoMessaggio().startsWith(
        "L'archivio non è stato salvato.\nImpossibile scrivere il file"));
    EXPECT_TRUE(altrove.modificato());
}

TEST_F(Archivio, AnnullaModificheRigo) {
    clienti.selezionaCella(1, 0);
    clienti.modificaCella("Rossini");
    // Answers are used up in order: No for the first call, which leaves the edit in place, and Yes
    // for the second, which restores the row.
    interazione.risponde(Risposta::No).risponde(Risposta::Si);
    clienti.annullaModificheRigo();
    EXPECT_EQ(clienti.cella(1, 0), "Rossini");
    clienti.annullaModificheRigo();
    EXPECT_EQ(clienti.cella(1, 0), "rossi");
    EXPECT_EQ(clienti.cella(1, 6), "RSSMRA80A01H501U");
    EXPECT_FALSE(clienti.annullaRigoAbilitato());
    EXPECT_TRUE(clienti.modificato()); // the save bar is not changed
    EXPECT_EQ(interazione.messaggi().last(),
              "Sicuro di voler annullare le modifiche apportate al cliente selezionato ?");

    // A newly added row has no starting data: the question warns about it.
    clienti.aggiunge();
    EXPECT_EQ(clienti.righe(), 4);
    // The new row goes in at the current position, 1, and becomes the current one instead of being
    // appended at the end.
    EXPECT_EQ(clienti.rigaCorrente(), 1);
    clienti.modificaCella("Nuovo");
    interazione.risponde(Risposta::Si);
    clienti.annullaModificheRigo();
    EXPECT_EQ(interazione.messaggi().last(),
              "Sicuro di voler annullare le modifiche apportate al cliente selezionato ?\n\n"
              "Attenzione, i dati d'origine sono NULLI !!!!");
    // Undoing an added row empties its cells but does not remove it, so the count stays at four.
    EXPECT_EQ(clienti.riga(1), rigaVuota());
    EXPECT_EQ(clienti.righe(), 4);
}

TEST_F(Archivio, EliminaRigo) {
    // A second archive in the same folder works on its own file, DatiFornitori.txt, and leaves the
    // customers of the fixture alone.
    ArchivioAnagrafiche fornitori{TipoArchivio::Fornitori, cartella, sistema.cartellaProgramma(),
                                  codFile};
    scriveBytes(cartella + "/DatiFornitori.txt", "unico\tx\r\n");
    fornitori.carica();
    fornitori.selezionaDocumento({});
    interazione.risponde(Risposta::Si);
    fornitori.eliminaRigo();
    EXPECT_EQ(interazione.ultimoMessaggio(),
              "Sicuro di voler rimuovere il fornitore selezionato ?");
    // The only row deleted: one empty row is left.
    ASSERT_EQ(fornitori.righe(), 1);
    // The list never drops to zero rows, so there is still a row to be current after the deletion.
    EXPECT_EQ(fornitori.riga(0), rigaVuota());
    EXPECT_TRUE(fornitori.modificato());

    // The last row deleted: the new last row becomes current, with its text
    // as starting text.
    clienti.selezionaCella(2, 1);
    interazione.risponde(Risposta::No).risponde(Risposta::Si);
    clienti.eliminaRigo();
    // The first call was answered No, so all three rows are still there.
    EXPECT_EQ(clienti.righe(), 3);
    clienti.eliminaRigo();
    EXPECT_EQ(nomi(clienti), (QStringList{"Bianchi", "rossi"}));
    // Row 2 no longer exists, so the current index falls back to 1.
    EXPECT_EQ(clienti.rigaCorrente(), 1);
    // The starting text is the whole row joined with TABs. It has to follow the current row, or a
    // later undo would bring back the cells of the deleted one.
    EXPECT_EQ(clienti.testoIniziale(), "rossi\t\tMilano\tMI\t20100\tVia 3\tRSSMRA80A01H501U\t\t");
    EXPECT_EQ(clienti.altriDati().codiceFiscale, "RSSMRA80A01H501U");
    EXPECT_FALSE(clienti.annullaRigoAbilitato());
}

TEST_F(Archivio, OrdinePerIntestazioneDiscendentePoiAscendente) {
    // Loading leaves the names ascending, so the first press turns them to descending.
    clienti.premeIntestazione(0);
    EXPECT_EQ(nomi(clienti), (QStringList{"verdi", "rossi", "Bianchi"}));
    EXPECT_EQ(clienti.rigaCorrente(), 0);
    clienti.premeIntestazione(1); // the order is shared by the three columns
    // The second press flips the shared direction to ascending although the column is a new one,
    // and the empty company name of rossi comes first.
    EXPECT_EQ(nomi(clienti), (QStringList{"rossi", "verdi", "Bianchi"})); // "", Spa, Srl
    clienti.premeIntestazione(0);
    EXPECT_EQ(nomi(clienti), (QStringList{"verdi", "rossi", "Bianchi"}));
    clienti.premeIntestazione(3); // not a sorting column
    EXPECT_EQ(nomi(clienti), (QStringList{"verdi", "rossi", "Bianchi"}));
}

TEST_F(Archivio, CercaComune) {
    clienti.selezionaCella(2, 2); // verdi, "calliano" typed in lower case
    // The search is offered only while the municipality column is current; selecting column 1 at
    // the end of the test hides it.
    EXPECT_TRUE(clienti.cercaComuneVisibile());
    clienti.cercaComune();
    // CALLIANO exists in two provinces. The archive takes the first record without asking, whereas
    // the fiscal code dialog lets the user choose.
    EXPECT_EQ(clienti.cella(2, 3), "AT"); // the first record of that name
    EXPECT_EQ(clienti.cella(2, 4), "14031");
    EXPECT_TRUE(clienti.modificato());

    clienti.selezionaCella(0, 2);
    clienti.modificaCella("Roma Nord");
    clienti.cercaComune();
    // Names are compared whole: ROMA is in the table, but "Roma Nord" does not match it. A failed
    // search leaves the province cell as it was.
    EXPECT_EQ(interazione.ultimoMessaggio(), "Il Comune digitato non esiste.");
    EXPECT_EQ(clienti.cella(0, 3), "RM");
    clienti.modificaCella("");
    clienti.cercaComune(); // empty: nothing happens
    EXPECT_EQ(interazione.messaggi().size(), 1);
    clienti.selezionaCella(0, 1);
    EXPECT_FALSE(clienti.cercaComuneVisibile());
}

TEST_F(Archivio, CopiaTraArchivi) {
    // The main archive has the same file name in the program's folder. The fixture does not create
    // it, so the first copies run with it missing.
    const QString principale = sistema.cartellaProgramma() + "/DatiClienti.txt";
    clienti.copiaArchivio(DirezioneCopia::Nessuna);
    EXPECT_EQ(interazione.ultimoMessaggio(), "Selezionare una delle due opzioni a lato");

    // Copying from a missing main archive: the current one is left as it was.
    interazione.risponde(Risposta::Si);
    // The current file exists, so the overwrite question comes first and uses up the queued Yes,
    // and only then is the source found to be missing. A Yes left in the queue would answer the
    // first question further down, which has to get No.
    clienti.copiaArchivio(DirezioneCopia::PrincipaleInCorrente);
    EXPECT_EQ(interazione.ultimoMessaggio(), "Copia non eseguita: il file \"" + principale +
                                                 "\" non esiste o non si può leggere.");
    EXPECT_EQ(bytesDi(file), RIGHE_PROVA);

    // Main archive missing: copied without a question.
    clienti.copiaArchivio(DirezioneCopia::CorrenteInPrincipale);
    EXPECT_EQ(bytesDi(principale), RIGHE_PROVA);

    // Destination present: asked; No leaves it alone.
    scriveBytes(principale, "Principale\tuno\r\n");
    // An edit kept only in memory, to show below that a copy into the current archive discards it.
    clienti.modificaCella("modifica non salvata");
    interazione.risponde(Risposta::No).risponde(Risposta::Si);
    clienti.copiaArchivio(DirezioneCopia::PrincipaleInCorrente);
    EXPECT_EQ(interazione.ultimoMessaggio(),
              "Il file \"" + file +
                  "\" già esiste\n\nSicuro di volerlo sovrascrivere con il file \"" + principale +
                  "\".");
    // The No stopped the copy before anything was written to the destination.
    EXPECT_EQ(bytesDi(file), RIGHE_PROVA);
    clienti.copiaArchivio(DirezioneCopia::PrincipaleInCorrente);
    EXPECT_EQ(bytesDi(file), "Principale\tuno\r\n");
    EXPECT_EQ(nomi(clienti), QStringList{"Principale"}); // loaded again, edits lost
    EXPECT_FALSE(clienti.modificato());
}

TEST_F(Archivio, CopiaRifiutataNellaStessaCartella) {
    // The same folder spelled in upper case still counts as the same, since the comparison ignores
    // case as Windows paths do.
    ArchivioAnagrafiche stessa{TipoArchivio::Clienti, sistema.cartellaProgramma().toUpper(),
                               sistema.cartellaProgramma(), codFile};
    stessa.copiaArchivio(DirezioneCopia::PrincipaleInCorrente);
    // The refusal is the only message, so the check comes before any question about overwriting.
    EXPECT_EQ(interazione.messaggi(),
              QStringList{"Operazione valida solo se l'Archivio Corrente è diverso dall'Archivio "
                          "Principale."});
}

TEST_F(Archivio, ConsegnaAlDocumentoCliente) {
    // The first argument says whether a document is in progress. Without one nothing is handed
    // over and the result is empty.
    EXPECT_FALSE(clienti.consegna(false, {}));
    EXPECT_EQ(interazione.ultimoMessaggio(),
              "Operazione consentita solo se è in corso l'elaborazione di un Documento");

    // The document's customer is selected at activation.
    const QString documento = QString(QChar(1)) + "verdi" + QChar(1) + "Spa" + QChar(1);
    clienti.selezionaDocumento(documento);
    // The name and company in the document string are enough to find the row: verdi and Spa lead
    // to row 2.
    EXPECT_EQ(clienti.rigaCorrente(), 2);
    EXPECT_EQ(clienti.altriDati().partitaIva, "0123");

    // A different customer: asked first; No stops.
    clienti.selezionaCella(0, 0);
    interazione.risponde(Risposta::No);
    // Bianchi differs from the verdi of the document, so the replacement has to be confirmed, and
    // No gives an empty result.
    EXPECT_FALSE(clienti.consegna(true, documento));
    EXPECT_EQ(interazione.ultimoMessaggio(),
              "Sicuro di voler sostituire le generalità del Cliente nel documento in "
              "elaborazione con quelle selezionate ?");

    // Unsaved changes: Cancel stops, Yes saves.
    clienti.cambiaPartitaIva("999");
    interazione.risponde(Risposta::Annulla);
    // An empty document string has no customer to replace, so this answer goes to the question
    // about saving. Cancel gives up the handover as well as the save.
    EXPECT_FALSE(clienti.consegna(true, {}));
    EXPECT_EQ(interazione.ultimoMessaggio(), "L'Archivio è stato modificato. Salvare le modifiche "
                                             "prima di caricare i dati e uscire??");
    interazione.risponde(Risposta::Si);
    // Yes writes the archive first and then hands over the row, which is why the new number
    // appears both in the result and in the file.
    const auto consegna = clienti.consegna(true, {});
    ASSERT_TRUE(consegna);
    EXPECT_EQ(consegna->identificativi, "P.IVA: 999\r\n");
    EXPECT_EQ(consegna->intestazione, "Spett/le Bianchi, Srl, con sede in Roma (RM), Via 2");
    EXPECT_EQ(consegna->stringa, stringaCliente(clienti.riga(0), "P.IVA: 999\r\n"));
    EXPECT_TRUE(bytesDi(file).startsWith("Bianchi\tSrl\tRoma\tRM\t00100\tVia 2\t999,\t"));

    // The same customer as the document's: no question.
    interazione.azzera();
    // The string just delivered names the same customer as the current row and the archive is
    // already saved, so neither question is due.
    EXPECT_TRUE(clienti.consegna(true, consegna->stringa));
    EXPECT_TRUE(interazione.messaggi().isEmpty());
}

TEST_F(Archivio, ConsegnaFornitoreSenzaConferma) {
    ArchivioAnagrafiche fornitori{TipoArchivio::Fornitori, cartella, sistema.cartellaProgramma(),
                                  codFile};
    scriveBytes(cartella + "/DatiFornitori.txt", "Rossi\tSrl\tRoma\tRM\t00100\tVia\t0123,RSS\r\n");
    fornitori.carica();
    // The document names a supplier other than the only row in the file, in the layout separated
    // by code 160. For a customer this mismatch would raise the replacement question.
    fornitori.selezionaDocumento(QString("Altro") + QChar(160) + "x");
    const auto consegna = fornitori.consegna(true, QString("Altro") + QChar(160) + "x");
    ASSERT_TRUE(consegna);
    EXPECT_TRUE(interazione.messaggi().isEmpty());
    EXPECT_EQ(consegna->stringa, stringaFornitore(fornitori.riga(0), "0123", "RSS"));
    // The "Spett/le" caption belongs to customers only.
    EXPECT_TRUE(consegna->intestazione.isEmpty());
}

TEST_F(Archivio, PannelloScriveLeColonne) {
    clienti.selezionaCella(1, 0); // rossi
    // The calculation dialog returns an empty code when it is cancelled, so an empty value must
    // neither erase the existing code nor mark the archive as changed.
    clienti.codiceFiscaleCalcolato("");
    EXPECT_FALSE(clienti.modificato());
    clienti.cambiaPartitaIva("0456");
    // Each panel box rewrites its own half of the identifiers column and keeps the other, so the
    // bare fiscal code becomes "0456,RSSMRA80A01H501U".
    EXPECT_EQ(clienti.cella(1, 6), "0456,RSSMRA80A01H501U");
    EXPECT_EQ(clienti.contenutoEsteso(), "0456");
    EXPECT_TRUE(clienti.annullaRigoAbilitato());
    clienti.codiceFiscaleCalcolato("BNCGNN70A01H501X");
    EXPECT_EQ(clienti.cella(1, 6), "0456,BNCGNN70A01H501X");

    clienti.cambiaTelefono(Fax, "06,1");
    EXPECT_EQ(clienti.cella(1, 7), ""); // written when the box is left
    clienti.cambiaTelefono(Ufficio, "02;;");
    clienti.validaTelefoni();
    // Leaving the boxes writes them together, cleaned and in label order: "02;;" becomes "(U)02"
    // and the fax "06,1" typed earlier becomes "(F)06;1".
    EXPECT_EQ(clienti.cella(1, 7), "(U)02(F)06;1");

    // The address is edited as two halves and joined with "@".
    clienti.cambiaEmail("info", "rossi.it");
    EXPECT_EQ(clienti.contenutoEsteso(), "info@rossi.it");
    clienti.entraInEmail();
    clienti.aggiungeEmail();
    EXPECT_EQ(clienti.cella(1, 8), "info@rossi.it");
    clienti.aggiungeEmail(); // already there
    EXPECT_EQ(clienti.cella(1, 8), "info@rossi.it");

    ASSERT_TRUE(clienti.salva());
    EXPECT_TRUE(
        bytesDi(file).contains("rossi\t\tMilano\tMI\t20100\tVia "
                               "3\t0456,BNCGNN70A01H501X\t(U)02(F)06;1\tinfo@rossi.it\r\n"));
}

TEST_F(Archivio, AnnullaTuttoRicaricaDalFile) {
    clienti.selezionaCella(2, 1);
    clienti.modificaCella("cambiato");
    interazione.risponde(Risposta::No).risponde(Risposta::Si);
    clienti.annullaTutto();
    EXPECT_EQ(clienti.cella(2, 1), "cambiato");
    clienti.annullaTutto();
    EXPECT_EQ(interazione.ultimoMessaggio(), "Sicuro di volere annullare TUTTE le modifiche "
                                             "apportate dall'ultimo salvataggio (se eseguito) ?");
    // The value comes back from the file, which the unsaved edit never reached.
    EXPECT_EQ(clienti.cella(2, 1), "Spa");
    // The reload keeps the current cell, so the user stays at row 2, column 1.
    EXPECT_EQ(clienti.rigaCorrente(), 2);
    EXPECT_EQ(clienti.colonnaCorrente(), 1);
    EXPECT_FALSE(clienti.modificato());
}

TEST_F(Archivio, Aiuti) {
    clienti.aiutoCopia();
    EXPECT_TRUE(interazione.ultimoMessaggio().startsWith(
        "E' considerato Archivio Principale quello creato all'interno della cartella che "
        "contiene il Programma.\nPoichè si può operare anche in altre Cartelle (vedi procedura "
        "Gestione \"Archivio Utenti\"),  questa operazione consente,"));
    clienti.aiutoGenerale();
    // The general help is read from the list of events, while the copy help above is read as a
    // message.
    const QString aiuto = interazione.eventi().back().testo;
    EXPECT_TRUE(aiuto.startsWith("Questa procedura è esplicitamente dedicata all'input delle "
                                 "generalità del cliente.\nAnche se"));
    EXPECT_TRUE(aiuto.contains("nella lista sopra.\n\nGli utenti"));
    EXPECT_TRUE(aiuto.contains("Suggerimento:\nPer rendere"));
    EXPECT_TRUE(aiuto.endsWith("viene sempre disposta in ordine crescente."));
}

TEST_F(Archivio, UnArchivioInUsoDaUnAltroProgrammaSiApreSoloInLettura) {
    // The lock file sits beside the archive and its name contains the archive's name, so each
    // archive in a folder is locked separately.
    const QString bloccoFile = cartella + "/.~lock.DatiClienti.txt#";
    {
        // The inner scope ends the life of this archive, and its destruction has to release the
        // lock, as the check after the scope shows.
        ArchivioAnagrafiche proprio{TipoArchivio::Clienti, cartella, sistema.cartellaProgramma(),
                                    codFile};
        ASSERT_TRUE(proprio.apre());
        EXPECT_EQ(Blocco::leggeTitolare(bloccoFile)->processo, processoCorrente());
    }
    EXPECT_FALSE(QFileInfo::exists(bloccoFile)); // the window closed

    AltroProgramma altro;
    altro.blocca(bloccoFile, file);
    // A blank record would normally make carica() rewrite the file at once, so it reveals any
    // write attempted in read-only mode.
    const QByteArray conRigaVuota = RIGHE_PROVA + "\t\t\t\t\t\t\t\t\r\n";
    scriveBytes(file, conRigaVuota);
    ArchivioAnagrafiche secondo{TipoArchivio::Clienti, cartella, sistema.cartellaProgramma(),
                                codFile};
    interazione.risponde(Risposta::No);
    EXPECT_FALSE(secondo.apre());
    EXPECT_TRUE(interazione.ultimoMessaggio().startsWith(
        "L'archivio \"DatiClienti.txt\" è già in uso: lo ha aperto «mario» sul computer"));

    // Yes accepts opening without the lock: apre() succeeds, but the archive is read-only from
    // then on.
    interazione.risponde(Risposta::Si);
    ASSERT_TRUE(secondo.apre());
    EXPECT_TRUE(secondo.soloLettura());
    secondo.carica(); // the blank record is not written away
    EXPECT_EQ(bytesDi(file), conRigaVuota);
    interazione.azzera();
    secondo.modificaCella("cambiato");
    // Cells can still be edited in memory, and it is the save that refuses, with the reason in its
    // message.
    EXPECT_FALSE(secondo.salva());
    EXPECT_EQ(interazione.messaggi(),
              QStringList{"L'archivio non è stato salvato.\nImpossibile scrivere il file «" + file +
                          "»: l'archivio \"DatiClienti.txt\" è aperto in sola lettura perché è "
                          "in uso da un altro programma"});
    EXPECT_EQ(bytesDi(file), conRigaVuota);

    // The main archive's file in use elsewhere is not overwritten by a copy.
    const QString principale = sistema.cartellaProgramma() + "/DatiClienti.txt";
    scriveBytes(principale, "Principale\tuno\r\n");
    // This lock is on the destination of the copy, in the program's folder, and is separate from
    // the one held on the current archive.
    altro.blocca(sistema.cartellaProgramma() + "/.~lock.DatiClienti.txt#", principale);
    interazione.azzera();
    clienti.copiaArchivio(DirezioneCopia::CorrenteInPrincipale);
    EXPECT_TRUE(interazione.ultimoMessaggio().startsWith(
        "Copia non eseguita: il file \"" + principale + "\" è in uso: lo ha aperto «mario»"));
    EXPECT_EQ(bytesDi(principale), QByteArray("Principale\tuno\r\n"));
}
