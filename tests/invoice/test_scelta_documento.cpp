/*
 * Tests the panel that lists a year's documents, previews them and copies a customer or lines from
 * them into a new document. The document cycle opens the panel through the apreScelta callback,
 * and the panel passes the selected customer back to the cycle. A copy needs a fixed order:
 * compose the list, call avviaNuovo, choose ClienteInArchivio, select a row, set opzione, then
 * call copiaCliente and, if the lines come from another document, copiaContenuto. The results are
 * read from the archive folder.
 */
#include "archive/archivio_di_prova.h"
#include "invoice/sceltadocumento.h"
#include "shell/statoshell.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/valuta_di_prova.h"

#include <gtest/gtest.h>

namespace {
Documento conRighe(const QString& cliente, const QString& riga, const QString& importo) {
    Documento d = documentoDiProva({100, 0, "22,00"}, cliente);
    // Only the first grid is replaced. The second keeps the row from documentoDiProva, which is
    // where "Bolli" in the preview text comes from.
    d.griglie[0].righe = {{riga, importo}};
    d.testoCliente = "Spett/le " + cliente + ", Via Roma 1, 00100 Roma";
    d.testoIdentificativi = "P.IVA 0123";
    return d;
}
} // namespace

class Scelta : public ::testing::Test {
protected:
    SistemaDiProva sistemaProva;
    InterazioneScriptata interazione;
    ValutaDiProva valuta;
    ArchivioDiProva archivio{sistemaProva};
    // Members are built in declaration order and these depend on one another: lista takes stato,
    // ciclo takes both, and scelta takes stato, ciclo and editor. Moving one above what it uses
    // would hand it an object not yet constructed.
    StatoShell stato;
    ListaDocumenti lista{stato.CartellaUtente};
    CicloDocumenti ciclo{lista, stato};
    Documento editor;
    SceltaDocumento scelta{stato, ciclo, editor};

    void SetUp() override {
        archivio.creaAnno(2023);
        archivio.creaAnno(2024);
        stato.CartellaUtente = archivio.utente;
        stato.anni = {"2023", "2024"};
        stato.annoSelezionato = 1;
        lista.anno = 2024;
        ciclo.documentoEditor = &editor;
        // Connects the two objects as the window would. Without it, choosing ClienteInArchivio in
        // the cycle would not open this panel.
        ciclo.apreScelta = [this](const RichiestaScelta& r) { scelta.apre(r); };
    }
    void scrive(int anno, const QString& nome, const Documento& d) {
        scriveBytes(archivio.file(anno, nome), bytesDocumento(d));
    }
    // The parameter is an index into stato.anni, 0 for 2023 and 1 for 2024, unlike the one of
    // scrive, which is the year itself.
    RichiestaScelta richiesta(int anno) const {
        RichiestaScelta r;
        r.indiceAnno = anno;
        r.titolo = "Visualizza Documenti";
        r.modo = RichiestaScelta::Modo::Visualizza;
        return r;
    }
};

TEST_F(Scelta, AnnoSenzaDocumenti) {
    scelta.apre(richiesta(0));
    EXPECT_EQ(scelta.didascalia(), QString("Visualizza Documenti") + QChar(0xA0) +
                                       "- Nessun Documento registrato nell'anno 2023");
    EXPECT_EQ(scelta.didascaliaAnnulla(), QString("Chiude"));
    EXPECT_TRUE(scelta.anteprima().documento.isEmpty());
    scelta.opzione = SceltaDocumento::Vuoto;
    // Even the option for an empty document needs a selected row, because the customer is taken
    // from it.
    EXPECT_FALSE(scelta.copiaCliente());
    EXPECT_FALSE(scelta.copiaContenuto());
    EXPECT_EQ(interazione.messaggi(), (QStringList{"Nessun Documento Valido Selezionato",
                                                   "Nessun Documento Valido Selezionato"}));
}

TEST_F(Scelta, AnteprimaDiUnaNotaDiCreditoEDeiFileNonValidi) {
    scrive(2024, "Verdi_003_2011_NC", conRighe("Verdi", "Rilievo \"A\"", "100,00"));
    archivio.vuoto(2024, "Vuoto_001_0101");
    scriveBytes(archivio.file(2024, "Rotto_002_0202"), "\"testo\"\r\n");
    scelta.apre(richiesta(1));
    EXPECT_EQ(scelta.didascalia(), QString("Visualizza Documenti") + QChar(0xA0) +
                                       "- n.  3   Documenti registrati nell'anno 2024");
    // Files that cannot be read as documents are still counted and listed. The year's files start
    // at row 2, so the third one, the credit note, is in row 4, and its number is shown with a
    // dash in front.
    ASSERT_EQ(scelta.griglia.cella(4, ColNumero), QString("- 3"));
    scelta.selezionaRiga(4);
    const SceltaDocumento::Anteprima a = scelta.anteprima();
    EXPECT_EQ(a.documento, QString("Verdi\r\nNOTA DI CREDITO  n° 3\r\nin data 20/11/24\r\n"
                                   "--------------\r\nRilievo \"A\"\r\n100,00\r\nBolli\r\ny\r\n"));
    // The preview drops "Spett/le", starts a new line at the last comma and adds the
    // identification data in brackets.
    EXPECT_EQ(a.cliente, QString("Verdi, Via Roma 1\r\n00100 Roma  (P.IVA 0123)"));
    scelta.selezionaRiga(2);
    EXPECT_EQ(scelta.anteprima().documento, QString("DOCUMENTO VUOTO"));
    scelta.selezionaRiga(3);
    EXPECT_EQ(scelta.anteprima().documento, QString("FILE NON VALIDO"));
    // Row 1 comes before the year's files and has a preview too, headed by dashes instead of a
    // customer name.
    scelta.selezionaRiga(1);
    EXPECT_TRUE(scelta.anteprima().documento.startsWith("--------------\r\nFATTURA  n° "));
}

TEST_F(Scelta, ClienteDelPrimoConLeRigheDelSecondo) {
    scrive(2023, "Verdi_001_0101", conRighe("Verdi", "Progetto", "1.000,00"));
    scrive(2024, "Bianchi_001_0202", conRighe("Bianchi", "Collaudo", "300,00"));
    lista.ComponeLista();
    ASSERT_TRUE(ciclo.avviaNuovo(BottoneNuovo::Grande));
    ciclo.sceltaOpzione(OpzioneNome::ClienteInArchivio);
    ASSERT_TRUE(scelta.visibile);
    EXPECT_EQ(scelta.modo, SceltaDocumento::Modo::CopiaGeneralita);
    scelta.sceltaAnno(0);
    scelta.selezionaRiga(2);
    EXPECT_EQ(ciclo.nomeNuovo, QString("Verdi")); // the list's name field follows

    // No option has been chosen yet, so the copy is refused with a message and nothing is lost:
    // the same selection is used again below.
    EXPECT_FALSE(scelta.copiaCliente());
    EXPECT_EQ(interazione.ultimoMessaggio(),
              QString("Per copiare il cliente selezionato occorre scegliere una delle tre opzioni "
                      "alla destra del comando."));
    scelta.opzione = SceltaDocumento::ConIlContenutoDi;
    EXPECT_FALSE(scelta.copiaCliente()); // stays open for the document whose lines are copied
    EXPECT_EQ(scelta.modo, SceltaDocumento::Modo::CopiaContenuto);
    EXPECT_TRUE(scelta.didascalia().startsWith("Lista Documenti per copiarne il Contenuto"));
    EXPECT_EQ(scelta.didascaliaCopiaContenuto(),
              QString("Salva \"Verdi\" con il Contenuto del Documento Selezionato"));

    // The customer was taken from 2023; changing year and row now affects only the source of the
    // lines.
    scelta.sceltaAnno(1);
    scelta.selezionaRiga(2);
    EXPECT_TRUE(scelta.copiaContenuto());
    EXPECT_FALSE(scelta.visibile);
    Documento nuovo;
    // The new file goes into 2024, the year of the list, although the customer was found in 2023.
    // Number 002 and day 0202 follow Bianchi_001_0202, the one document of that year.
    leggeDocumento(bytesDi(archivio.file(2024, "Verdi_002_0202")), nuovo, true, true, {});
    EXPECT_EQ(nuovo.testoCliente, QString("Spett/le Verdi, Via Roma 1, 00100 Roma"));
    EXPECT_EQ(nuovo.stringaCliente, QString("\x01Verdi\x01"));
    EXPECT_EQ(nuovo.griglie[0].righe[0], (QStringList{"Collaudo", "300,00"}));
    EXPECT_FALSE(ciclo.inCreazione());
    EXPECT_TRUE(stato.DocumentoCorrente.isEmpty());
}

TEST_F(Scelta, ConTuttoIlContenutoEVuoto) {
    scrive(2024, "Verdi_001_0101", conRighe("Verdi", "Progetto", "1.000,00"));
    lista.ComponeLista();
    ASSERT_TRUE(ciclo.avviaNuovo(BottoneNuovo::Grande));
    // A name typed beforehand gives way to the customer of the selected row: the new file is named
    // after Verdi.
    ciclo.nomeNuovo = "Rossi";
    ciclo.sceltaOpzione(OpzioneNome::ClienteInArchivio);
    scelta.selezionaRiga(2);
    scelta.opzione = SceltaDocumento::ConTuttoIlContenuto;
    EXPECT_TRUE(scelta.copiaCliente());
    // With this option the file is copied byte for byte; only the number in its name changes.
    EXPECT_EQ(bytesDi(archivio.file(2024, "Verdi_002_0101")),
              bytesDi(archivio.file(2024, "Verdi_001_0101")));

    ASSERT_TRUE(ciclo.avviaNuovo(BottoneNuovo::Grande));
    ciclo.sceltaOpzione(OpzioneNome::ClienteInArchivio);
    scelta.selezionaRiga(2);
    scelta.opzione = SceltaDocumento::Vuoto;
    EXPECT_TRUE(scelta.copiaCliente());
    Documento nuovo;
    leggeDocumento(bytesDi(archivio.file(2024, "Verdi_003_0101")), nuovo, true, true, {});
    EXPECT_EQ(nuovo.testoCliente, QString("Spett/le Verdi, Via Roma 1, 00100 Roma"));
    // An empty document still has one row, with both cells blank.
    EXPECT_EQ(nuovo.griglie[0].righe[0], (QStringList{"", ""})); // no lines

    // "Annulla": the panel stays open with "Cliente Nuovo".
    ASSERT_TRUE(ciclo.avviaNuovo(BottoneNuovo::Grande));
    ciclo.sceltaOpzione(OpzioneNome::ClienteInArchivio);
    scelta.annulla();
    EXPECT_TRUE(ciclo.inCreazione());
    EXPECT_EQ(ciclo.opzioneNome, OpzioneNome::ClienteNuovo);
}

TEST_F(Scelta, TuttiIDocumentiDiUnCliente) {
    scrive(2023, "Verdi_001_0101", conRighe("Verdi", "Progetto", "1.000,00"));
    // The name is in lower case on purpose: the search for "Verdi" must ignore case. It also
    // covers every year, so the 2023 document is counted even though indiceAnno points to 2024.
    scrive(2024, "verdi_002_0202", conRighe("Verdi", "Collaudo", "300,00"));
    scrive(2024, "Bianchi_001_0101", conRighe("Bianchi", "Collaudo", "300,00"));
    RichiestaScelta r;
    r.modo = RichiestaScelta::Modo::PerNome;
    r.indiceAnno = 1;
    r.cliente = "Verdi";
    r.titolo = "Tutti i Documenti \"Verdi\" in Archivio";
    scelta.apre(r);
    EXPECT_EQ(scelta.griglia.documenti(), 2);
    EXPECT_EQ(scelta.didascalia(), QString("Tutti i Documenti \"Verdi\" in Archivio") +
                                       QChar(0xA0) + "- n.  2   Documenti registrati");
    // A key given: that row is selected.
    RichiestaScelta v = richiesta(1);
    // The key is made of year, month, day and the number padded to five digits, so verdi_002_0202
    // of 2024 gives this one.
    v.chiave = "2024/02/02/00002";
    scelta.apre(v);
    // The column shows the name as spelled in the file name, since the document itself says
    // "Verdi".
    EXPECT_EQ(scelta.griglia.cella(scelta.griglia.riga, ColCliente), QString("verdi"));
}
