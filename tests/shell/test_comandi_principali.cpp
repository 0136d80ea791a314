/*
 * Drives the main window's commands through StatoShell and ComandiPrincipali, with no real window,
 * and checks what reaches the screen state and the disk. Each test writes document files into the
 * year folders of a test archive, builds the two objects and starts them. It then sends numbered
 * commands, the same number meaning different things as the current window changes. Replies to
 * questions are queued in InterazioneScriptata before the command that asks them, and its record
 * of messages is read afterwards. ComandiPrincipali must exist before avvio() runs, because
 * starting or changing the user loads its list.
 */
#include "shell/comandiprincipali.h"
#include "shell/filedocumento.h"
#include "shell/statoshell.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/sistema_di_prova.h"
#include "supporto/valuta_di_prova.h"
#include "util/importi.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {
// A document whose rows carry their amounts (the totals are recomputed
// from them): fees 1.000,00, expenses 50,00, INPS 4 %, L. 6/81 4 %.
Documento documentoConImporti() {
    // The stored totals agree with the rows here, but a test may set them apart to show which of
    // the two is used. From 1.000,00 at 4 % the list derives an INPS amount of 40,00.
    Documento d;
    d.stringaCliente = "\x01Verdi\x01";
    d.dichiarazioni.aliquote = {"22", "4", "4", "20"};
    d.griglie[0].totale = 1000;
    d.griglie[0].righe = {{"Progetto", "1.000,00"}};
    d.griglie[1].totale = 50;
    d.griglie[1].righe = {{"Bolli", "50,00"}};
    d.testoCliente = "Spett/le Verdi";
    return d;
}
} // namespace

// The main archive with the user Rossi and the years 2024 to 2026 (today 16/12/2026).
class ComandiDocumento : public ::testing::Test {
protected:
    // Members are constructed in this order before SetUp() and outlive the objects a test creates
    // in its own body, so the test archive and the scripted replies are there for the whole life
    // of StatoShell and ComandiPrincipali.
    SistemaDiProva sistemaProva;
    InterazioneScriptata interazione;
    ValutaDiProva valuta;

    // Ends with a slash, so a file name can be appended directly. A test that needs the plain
    // folder has to cut it off.
    QString anno(int a) const {
        return sistemaProva.cartellaProgramma() + "/Id_Rossi/" + QString::number(a) + "/";
    }
    // The file name carries part of the data: Verdi_001_1003 is client Verdi, number 1, 10 March,
    // with the year taken from the folder. A final _NC makes it a credit note, which is listed in
    // grid 1 instead of grid 0.
    void documento(int a, const QString& nome, const Documento& d = documentoConImporti()) {
        scriveBytes(anno(a) + nome, bytesDocumento(d));
    }
    // Started, with the list shown on the year given.
    void avvia(StatoShell& stato, ComandiPrincipali& comandi, int a) {
        // The years must be read from disk first, since the index passed to selezioneAnno is a
        // position in stato.anni. A year without a folder would give -1. Command 0 with no window
        // open then shows the list, so a second command 0 opens the selected document.
        stato.avvio();
        comandi.didascaliaCreaAnno = stato.testoCreaAnno;
        comandi.selezioneAnno(int(stato.anni.indexOf(QString::number(a))));
        comandi.wlFile_Click(0);
    }
    void SetUp() override {
        // Empty folders are enough for the years to exist. Their range also fixes the year offered
        // for creation, one before the oldest: 2023.
        for (int a : {2024, 2025, 2026}) QDir().mkpath(anno(a));
    }
};

// Follows one document through the whole chain of windows: list, document, list, no window, end of
// program. Command 0 moves inwards and command 4 moves outwards.
TEST_F(ComandiDocumento, ApreEChiudeSenzaModificheNonChiedeNulla) {
    documento(2024, "Verdi_001_1003");
    StatoShell stato;
    ComandiPrincipali comandi(stato);
    avvia(stato, comandi, 2024);
    EXPECT_EQ(comandi.FinestraCorrente, Finestra::Lista);
    EXPECT_EQ(comandi.didascaliaFile0, QString("APRE il Documento Selezionato"));
    EXPECT_TRUE(comandi.etichette.visibili);
    EXPECT_EQ(comandi.etichette.numero, QString("1"));
    EXPECT_EQ(comandi.etichette.data, QString("10/03/24"));
    EXPECT_EQ(comandi.etichette.nomeFile, QString("Verdi"));

    comandi.wlFile_Click(0); // "APRE il Documento Selezionato"
    EXPECT_EQ(comandi.FinestraCorrente, Finestra::Documento);
    EXPECT_EQ(stato.DocumentoCorrente, anno(2024) + "Verdi_001_1003");
    // The year cannot change under an open document, whose path belongs to the folder of the
    // selected year.
    EXPECT_FALSE(comandi.anniAbilitati);
    EXPECT_EQ(comandi.didascaliaFile0, QString("Gestione Fatture Clienti"));
    EXPECT_EQ(comandi.documentoAperto.griglie[0].righe[0][1], QString("1.000,00"));
    EXPECT_EQ(stato.dichiarazioni.valori.aliquote[1], QString("4"));

    // Blanks at the ends do not count as a change.
    const QByteArray prima = bytesDi(anno(2024) + "Verdi_001_1003");
    // The file is changed on disk while the document is open. The close compares the document with
    // the file's current bytes, trimmed at both ends, so these blanks raise no question.
    scriveBytes(anno(2024) + "Verdi_001_1003", "  " + prima + "  ");
    comandi.wlFile_Click(4);
    EXPECT_TRUE(interazione.messaggi().isEmpty());
    EXPECT_EQ(comandi.FinestraCorrente, Finestra::Lista);
    EXPECT_TRUE(stato.DocumentoCorrente.isEmpty());
    EXPECT_FALSE(QFile::exists(stato.FileRtfTemporaneo));
    // The blanks are still there, which proves that an unchanged document is not written back on
    // closing.
    EXPECT_EQ(bytesDi(anno(2024) + "Verdi_001_1003"), "  " + prima + "  ");
    // With no child window "CHIUDE" ends the program.
    comandi.wlFile_Click(4);
    EXPECT_EQ(comandi.FinestraCorrente, Finestra::Nessuna);
    // Closing the last window and ending the program are two separate commands: this one only
    // reaches the state with no window.
    EXPECT_FALSE(comandi.fine);
    comandi.wlFile_Click(4);
    EXPECT_TRUE(comandi.fine);
}

// The three replies are tried in one run, each starting from what the previous one left. Annulla
// must keep the edit in memory, because the following close asks again without a new change.
TEST_F(ComandiDocumento, LeTreRisposteAllaChiusuraDiUnDocumentoModificato) {
    documento(2024, "Verdi_001_1003");
    StatoShell stato;
    ComandiPrincipali comandi(stato);
    avvia(stato, comandi, 2024);
    const QString file = anno(2024) + "Verdi_001_1003";
    const QByteArray originale = bytesDi(file);
    // The question carries the full path, and the exact spacing inside the quotes and the \r\n are
    // part of the expected text.
    const QString domanda =
        "Il file  « " + file + " »  è stato modificato.\r\nSalvare le modifiche ?";

    comandi.wlFile_Click(0);
    // Only the row is edited and the grid's totale stays at 1000. The list later shows 2.000,00,
    // so saving has to work out the total from the rows.
    comandi.documentoAperto.griglie[0].righe[0][1] = "2.000,00";
    // "Annulla": the document stays open, nothing written.
    interazione.risponde(Risposta::Annulla);
    comandi.wlFile_Click(4);
    EXPECT_EQ(interazione.ultimoMessaggio(), domanda);
    EXPECT_EQ(interazione.eventi().back().pulsanti, Pulsanti::SiNoAnnulla);
    EXPECT_EQ(comandi.FinestraCorrente, Finestra::Documento);
    EXPECT_EQ(stato.DocumentoCorrente, file);
    EXPECT_EQ(bytesDi(file), originale);
    // The temporary RTF file must be absent even when the close is cancelled and the document
    // remains open.
    EXPECT_FALSE(QFile::exists(stato.FileRtfTemporaneo));

    // "No": closed, the file and the list's row as they were.
    interazione.risponde(Risposta::No);
    comandi.wlFile_Click(4);
    EXPECT_EQ(comandi.FinestraCorrente, Finestra::Lista);
    EXPECT_EQ(bytesDi(file), originale);
    EXPECT_EQ(comandi.lista.griglie[0].cella(2, ColImponibile), QString("1.000,00"));

    // "Sì": saved, the row refreshed from the totals.
    comandi.wlFile_Click(0);
    // The edit is made again because "No" dropped it: reopening reads the document from the file,
    // which still holds 1.000,00.
    comandi.documentoAperto.griglie[0].righe[0][1] = "2.000,00";
    interazione.risponde(Risposta::Si);
    comandi.wlFile_Click(4);
    Documento riletto;
    leggeDocumento(bytesDi(file), riletto, true, true, {});
    EXPECT_EQ(riletto.griglie[0].righe[0][1], QString("2.000,00"));
    const GrigliaLista& g = comandi.lista.griglie[0];
    // The refreshed row stays selected. Documents start at row 2, and row 1 holds the grid's
    // totals, which equal the only document's amounts here.
    EXPECT_EQ(g.riga, 2);
    EXPECT_EQ(g.cella(2, ColImponibile), QString("2.000,00"));
    // 4 % of the new 2.000,00 is 80,00, up from 40,00, while the untouched expenses remain at
    // 50,00.
    EXPECT_EQ(g.cella(2, ColInps), QString("80,00"));
    EXPECT_EQ(g.cella(2, ColSpese), QString("50,00"));
    EXPECT_EQ(g.cella(1, ColImponibile), QString("2.000,00"));
    EXPECT_EQ(comandi.lista.striscia[ColImponibile], QString("2.000,00"));
}

// A file of zero bytes is a valid document not yet filled in, unlike one with unreadable content,
// which is refused. It opens normally, and closing it asks about saving a new document rather than
// about changes.
TEST_F(ComandiDocumento, UnDocumentoSalvatoVuotoChiedeDiSalvareIlNuovo) {
    scriveBytes(anno(2024) + "Neri_001_0101", {}); // "SALVA come file vuoto"
    StatoShell stato;
    ComandiPrincipali comandi(stato);
    avvia(stato, comandi, 2024);
    comandi.wlFile_Click(0);
    ASSERT_EQ(comandi.FinestraCorrente, Finestra::Documento);
    // No total is set, so the 500,00 expected in the list can only come from this row.
    comandi.documentoAperto.griglie[0].righe = {{"Rilievo", "500,00"}};
    interazione.risponde(Risposta::Si);
    comandi.wlFile_Click(4);
    EXPECT_EQ(interazione.ultimoMessaggio(),
              "Si vuole salvare il nuovo documento  « " + anno(2024) + "Neri_001_0101 » ?.");
    EXPECT_FALSE(bytesDi(anno(2024) + "Neri_001_0101").isEmpty());
    EXPECT_EQ(comandi.lista.griglie[0].cella(2, ColImponibile), QString("500,00"));
}

// Credit notes keep positive amounts in the file and get their minus sign only in the list. The
// refresh after saving must apply it just as the first listing does.
TEST_F(ComandiDocumento, UnaNotaDiCreditoChiusaHaImportiNegativi) {
    documento(2024, "Verdi_001_1003_NC");
    StatoShell stato;
    ComandiPrincipali comandi(stato);
    avvia(stato, comandi, 2024);
    // The list starts on another grid, and command 0 opens the selection of the current one, so
    // the credit notes' grid has to be chosen first.
    comandi.lista.sceltaGriglia(1);
    comandi.wlFile_Click(0);
    comandi.documentoAperto.griglie[1].righe = {{"Bolli", "60,00"}};
    comandi.documentoAperto.griglie[1].totale = 60;
    interazione.risponde(Risposta::Si);
    comandi.wlFile_Click(4);
    const GrigliaLista& g = comandi.lista.griglie[1];
    EXPECT_EQ(g.cella(2, ColImponibile), QString("-1.000,00"));
    // The 1.000,00 of fees is unchanged, so 4 % gives 40,00 with the sign turned. The expenses
    // become -60,00 from the row edited above.
    EXPECT_EQ(g.cella(2, ColInps), QString("-40,00"));
    EXPECT_EQ(g.cella(2, ColSpese), QString("-60,00"));
    // The total is checked against the sum of the displayed cells rather than a fixed figure. It
    // therefore has to agree with what the user can add up on screen, and no cell between the two
    // columns may be positive. Empty cells are accepted.
    double somma = 0;
    for (int k = ColImponibile; k <= ColSpese; ++k) {
        EXPECT_TRUE(g.cella(2, k).isEmpty() || g.cella(2, k).startsWith('-')) << k;
        somma += valoreImporto(g.cella(2, k));
    }
    EXPECT_EQ(g.cella(2, ColTotale), Formatta(somma));
    EXPECT_TRUE(g.cella(2, ColTotale).startsWith('-'));
    EXPECT_TRUE(g.cella(2, ColRitenuta).startsWith('-'));
    EXPECT_EQ(comandi.lista.striscia[ColSpese], QString("-60,00"));
}

// The identity of the open document is recorded when it opens. Labels and date must come from that
// record, not from whichever row is selected later.
TEST_F(ComandiDocumento, IlDocumentoInModificaResta) {
    documento(2024, "Verdi_007_1003_NC");
    documento(2024, "Rossi_008_2003_NC");
    StatoShell stato;
    ComandiPrincipali comandi(stato);
    avvia(stato, comandi, 2024);
    // Rows 2 and 3 hold numbers 7 and 8. Selecting row 2 makes number 7, of 10/03, the document
    // that opens.
    comandi.lista.selezionaRiga(1, 2);
    comandi.wlFile_Click(0);
    ASSERT_EQ(comandi.FinestraCorrente, Finestra::Documento);
    // A reference to the live member, not a copy: after the close it would read the emptied
    // record.
    const DocumentoInModifica& aperto = comandi.documentoInModifica;
    EXPECT_TRUE(aperto.aperto);
    EXPECT_EQ(aperto.numero, QString("7"));
    EXPECT_EQ(aperto.data, QString("10/03/24"));
    EXPECT_EQ(aperto.nomeFile, QString("Verdi"));
    EXPECT_EQ(aperto.tipo, TipoDocumento::NotaDiCredito);
    EXPECT_EQ(aperto.anno, 2024);
    // The labels are hidden while the editor is shown, but keep the document.
    EXPECT_FALSE(comandi.etichette.visibili);
    EXPECT_EQ(comandi.etichette.numero, QString("7"));
    // The list moving on does not change it.
    comandi.lista.selezionaRiga(1, 3);
    // The labels are rebuilt while row 3 is selected. Had they followed the list, they would show
    // number 8 and 20/03/24.
    comandi.EtichetteDocumento(false);
    EXPECT_EQ(comandi.documentoInModifica.numero, QString("7"));
    EXPECT_EQ(comandi.etichette.data, QString("10/03/24"));
    comandi.lista.selezionaRiga(1, 2);
    comandi.wlFile_Click(4);
    EXPECT_FALSE(comandi.documentoInModifica.aperto);
    // Closing empties the record as well as clearing its flag, so no stale number can be taken for
    // an open document.
    EXPECT_TRUE(comandi.documentoInModifica.numero.isEmpty());
}

// Two ways for command 0 to open nothing: no row to open, and a file whose content is not a
// document. In both the window stays on the list and the state is untouched.
TEST_F(ComandiDocumento, ApreNienteOUnFileNonValido) {
    scriveBytes(anno(2024) + "Rotto_001_0101", "\"non un documento\"\r\n");
    StatoShell stato;
    ComandiPrincipali comandi(stato);
    avvia(stato, comandi, 2024);
    // Grid 2 has no documents in this archive, so there is nothing selected to open.
    comandi.lista.sceltaGriglia(2);
    comandi.wlFile_Click(0);
    EXPECT_EQ(interazione.ultimoMessaggio(), QString("Nessun Documento Selezionato"));
    // The broken file is listed all the same, since its name has the form of a document. Its
    // content is refused only on opening.
    comandi.lista.sceltaGriglia(0);
    comandi.wlFile_Click(0);
    EXPECT_EQ(interazione.ultimoMessaggio(),
              "Il file chiamato non è valido: " + anno(2024) + "Rotto_001_0101");
    EXPECT_TRUE(stato.DocumentoCorrente.isEmpty());
    EXPECT_EQ(comandi.FinestraCorrente, Finestra::Lista);
    // A refused opening must not leave the year list locked, as a successful one does.
    EXPECT_TRUE(comandi.anniAbilitati);
}

// The currency is a global that follows the selected year: Lire for 2001, Euro from 2002. It has
// to be switched in both directions, or amounts of one year would be shown in the format of
// another.
TEST_F(ComandiDocumento, LAnnoSceltoDecideLaValuta) {
    // Today is moved before StatoShell is built, so the start already sees 2002 as the current
    // year.
    sistemaProva.impostaOggi(QDate(2002, 6, 1));
    QDir().mkpath(anno(2001));
    QDir().mkpath(anno(2002));
    Documento lire = documentoConImporti();
    // The total is set apart from the row, which still says 1.000,00. The list shows 1.000.000, so
    // it reads the stored total from the file without adding up the rows.
    lire.griglie[0].totale = 1000000;
    documento(2001, "Verdi_001_0101", lire);
    documento(2002, "Verdi_001_0101");
    StatoShell stato;
    ComandiPrincipali comandi(stato);
    avvia(stato, comandi, 2002);
    EXPECT_EQ(ValutaCorrente, QString("Euro"));
    EXPECT_EQ(comandi.lista.griglie[0].cella(2, ColImponibile), QString("1.000,00"));
    // The years are in ascending order, so index 0 is 2001 and index 1 is 2002.
    comandi.selezioneAnno(0);
    EXPECT_EQ(ValutaCorrente, QString("Lire"));
    EXPECT_EQ(SimboloValuta, QString("£"));
    EXPECT_EQ(comandi.lista.griglie[0].cella(2, ColImponibile), QString("1.000.000"));
    EXPECT_EQ(comandi.lista.griglie[0].riga, 2); // not the newest year: row 2
    comandi.selezioneAnno(1);
    EXPECT_EQ(ValutaCorrente, QString("Euro"));
}

// Numbers and dates must grow together, so a document's date may move only between those of its
// neighbours, limits included. The steps build on each other: an accepted change shifts the limit
// of the next document.
TEST_F(ComandiDocumento, CambioDiDataNeiLimitiDeiVicini) {
    documento(2024, "Verdi_001_1003");
    documento(2024, "Verdi_002_2003");
    documento(2024, "Verdi_003_1504");
    StatoShell stato;
    ComandiPrincipali comandi(stato);
    avvia(stato, comandi, 2024);
    GrigliaLista& g = comandi.lista.griglie[0];

    comandi.lista.selezionaRiga(0, 3); // 20/03, between 10/03 and 15/04
    // One day past the following document's 15/04, the smallest step that must be refused.
    interazione.sceglieData("16/04/2024");
    EXPECT_FALSE(comandi.cambiaData());
    // Event 0 is the date picker itself, opened on the document's present date. The refusal
    // message comes after it.
    EXPECT_EQ(interazione.eventi()[0].testo, QString("20/03/2024"));
    // The picker keeps to the list's year and offers no "Data Nulla".
    EXPECT_EQ(interazione.eventi()[0].annoBloccato, 2024);
    EXPECT_FALSE(interazione.eventi()[0].dataNulla);
    EXPECT_EQ(interazione.ultimoMessaggio(),
              QString("Operazione annullata\r\nLa data immessa (16/04/2024) non è coerente con "
                      "quella degli altri documenti in archivio:\r\ndeve essere non anteriore a "
                      "10/03/2024 e non posteriore a 15/04/2024."));
    // An empty text is how the script plays a cancelled picker: the command fails and the date
    // stays as it was.
    interazione.sceglieData(""); // cancelled
    EXPECT_FALSE(comandi.cambiaData());
    interazione.sceglieData("15/04/2024"); // equal to the next one: allowed
    EXPECT_TRUE(comandi.cambiaData());
    // The date is part of the file name, so changing it renames the file from 2003 to 1504.
    EXPECT_TRUE(QFile::exists(anno(2024) + "Verdi_002_1504"));
    EXPECT_EQ(g.cella(3, ColData), QString("15/04/24"));

    // The last document: up to 31 December, and no upper limit in the message.
    comandi.lista.selezionaRiga(0, 4);
    // This date would have been allowed before the previous step, when document 2 was of 20/03. It
    // is now refused because document 2 has moved to 15/04, which shows that limits are taken from
    // the updated list.
    interazione.sceglieData("01/04/2024");
    EXPECT_FALSE(comandi.cambiaData());
    EXPECT_EQ(interazione.ultimoMessaggio(),
              QString("Operazione annullata\r\nLa data immessa (01/04/2024) non è coerente con "
                      "quella degli altri documenti in archivio:\r\ndeve essere non anteriore a "
                      "15/04/2024"));
    // With the document open its path follows.
    comandi.wlFile_Click(0);
    interazione.sceglieData("31/12/2024");
    EXPECT_TRUE(comandi.cambiaData());
    // The rename must also reach the path of the open document, or the next save and close would
    // work on a name that no longer exists.
    EXPECT_EQ(stato.DocumentoCorrente, anno(2024) + "Verdi_003_3112");
    comandi.wlFile_Click(4);
    // Every scripted reply has been used up, and the close asked nothing: a date change alone does
    // not make the document modified.
    EXPECT_TRUE(interazione.copioneFinito());
}

// The year offered is the one before the oldest. Creating it makes the folder, puts the year at
// the head of the list and selects it.
TEST_F(ComandiDocumento, CreaUnAnnoPrecedente) {
    StatoShell stato;
    ComandiPrincipali comandi(stato);
    avvia(stato, comandi, 2026);
    EXPECT_EQ(comandi.didascaliaCreaAnno, QString("Crea anno 2023"));
    comandi.creaAnno();
    EXPECT_TRUE(QDir(anno(2023)).exists());
    EXPECT_EQ(stato.anni, (QStringList{"2023", "2024", "2025", "2026"}));
    // The new year takes position 0 and pushes the others up by one. Both indexes must point to
    // it, not to the year that was selected before at position 2.
    EXPECT_EQ(stato.annoSelezionato, 0);
    EXPECT_EQ(stato.IndiceAnno, 0);
    EXPECT_EQ(comandi.lista.anno, 2023);
    // The caption after a creation has a capital A in "Anno", unlike the one shown at the start.
    // The comparison is exact, so both spellings are fixed by the tests.
    EXPECT_EQ(comandi.didascaliaCreaAnno, QString("Crea Anno 2022"));
    comandi.aiutoCreaAnno();
    EXPECT_EQ(interazione.ultimoMessaggio(),
              QString("Il programma consente di creare anni precedenti a quello corrente per "
                      "consentire all'utente di aggiornare il suo archivio anche con i "
                      "pregressi\r\nPer liberarsi, invece, di vecchi anni si invita l'utente ad "
                      "eseguire l'operazione direttamente da Sistema."));
}

// A damaged document is opened with what can be read, after a warning. The original bytes must
// survive the first save, because that save writes only the part that was loaded.
TEST_F(ComandiDocumento, UnDocumentoDanneggiatoSiApreConLAvvisoESiConservaPrimaDiSalvarlo) {
    const QString file = anno(2024) + "Verdi_001_1003";
    documento(2024, "Verdi_001_1003");
    QByteArray danneggiato = bytesDi(file);
    // Cuts just before the text of the only expense row. The fees remain readable, and the expense
    // grid announces one row that never comes, hence "riga 1 di 1" in the reason.
    danneggiato.truncate(danneggiato.indexOf("\"Bolli\""));
    scriveBytes(file, danneggiato);
    StatoShell stato;
    ComandiPrincipali comandi(stato);
    avvia(stato, comandi, 2024);
    // The list marks the row with the reason.
    const GrigliaLista& g = comandi.lista.griglie[0];
    // Both %1 markers are replaced by the one arg() call. The damage is found at the very end of
    // the file, so position and size are the same number.
    const QString motivo = QString("il file finisce nella griglia delle spese, alla riga 1 di 1 "
                                   "(byte %1 di %1)")
                               .arg(danneggiato.size());
    EXPECT_EQ(g.righe[2].danno, motivo);

    comandi.wlFile_Click(0);
    EXPECT_EQ(interazione.messaggi(),
              QStringList{"Attenzione: il documento «Verdi_001_1003» è danneggiato:\r\n" + motivo +
                          ".\r\n\r\nSono stati caricati solo i dati leggibili: controllarli "
                          "prima di salvare. Al primo salvataggio il file danneggiato sarà "
                          "conservato accanto al documento come «Verdi_001_1003.danneggiato»."});
    EXPECT_EQ(comandi.FinestraCorrente, Finestra::Documento);
    EXPECT_TRUE(stato.danneggiato.attivo());

    // The first save keeps the damaged file aside, once.
    comandi.documentoAperto.griglie[1].righe = {{"Bolli", "50,00"}};
    // Called on the state directly, so setting the file aside is part of saving itself and does
    // not depend on the close.
    ASSERT_TRUE(stato.SalvaDocumento(comandi.documentoAperto));
    EXPECT_EQ(bytesDi(file + ".danneggiato"), danneggiato);
    EXPECT_FALSE(verificaDocumento(bytesDi(file)).danneggiato());
    // Different content makes the second save really change the file. If it set the file aside
    // again, a second copy would appear or the first would be replaced.
    comandi.documentoAperto.griglie[1].righe = {{"Bolli", "60,00"}};
    ASSERT_TRUE(stato.SalvaDocumento(comandi.documentoAperto));
    EXPECT_EQ(QDir(anno(2024)).entryList(QDir::Files),
              (QStringList{"Verdi_001_1003", "Verdi_001_1003.danneggiato"}));
    EXPECT_EQ(bytesDi(file + ".danneggiato"), danneggiato);

    // Closed and listed again: the copy is not a document, the row is whole.
    interazione.azzera();
    // Earlier messages were cleared, so the check below covers the close alone. It asks nothing,
    // because the open document equals what was just saved.
    comandi.wlFile_Click(4);
    EXPECT_TRUE(interazione.messaggi().isEmpty());
    comandi.lista.ComponeLista();
    EXPECT_EQ(comandi.lista.griglie[0].documenti(), 1);
    EXPECT_EQ(comandi.lista.griglie[0].righe[2].danno, QString());
}

// The same protection when saving comes from the question on closing, with a copy from an earlier
// damage already in place.
TEST_F(ComandiDocumento, IlSalvataggioAllaChiusuraConservaIlFileDanneggiatoSenzaSostituireCopie) {
    const QString file = anno(2024) + "Verdi_001_1003";
    documento(2024, "Verdi_001_1003");
    // With five bytes not even the first record is whole, so the reason names the record and no
    // grid.
    const QByteArray danneggiato = bytesDi(file).left(5); // cut inside its first record
    scriveBytes(file, danneggiato);
    scriveBytes(file + ".danneggiato", "una copia di prima");
    StatoShell stato;
    ComandiPrincipali comandi(stato);
    avvia(stato, comandi, 2024);
    EXPECT_FALSE(comandi.lista.griglie[0].righe[2].danno.isEmpty());
    comandi.wlFile_Click(0);
    ASSERT_EQ(interazione.messaggi().size(), 1);
    EXPECT_TRUE(interazione.ultimoMessaggio().contains("il file finisce nel primo record"));

    comandi.documentoAperto.griglie[0].righe = {{"Progetto", "1.000,00"}};
    interazione.risponde(Risposta::Si);
    comandi.wlFile_Click(4);
    EXPECT_EQ(comandi.FinestraCorrente, Finestra::Lista);
    // An earlier copy is never replaced: the new one goes beside it.
    EXPECT_EQ(bytesDi(file + ".danneggiato"), QByteArray("una copia di prima"));
    // The second copy takes the suffix .2 and holds the five damaged bytes. Neither the older copy
    // nor the damaged original is lost.
    EXPECT_EQ(bytesDi(file + ".danneggiato.2"), danneggiato);
    EXPECT_FALSE(verificaDocumento(bytesDi(file)).danneggiato());
}

// Renaming the user moves the folder that holds the documents. The list was loaded before the
// rename, so its paths must be rebuilt from the new folder.
TEST_F(ComandiDocumento, DopoRinominaUtenteIDocumentiSiApronoNellaCartellaNuova) {
    documento(2026, "Verdi_001_1003");
    StatoShell stato;
    ComandiPrincipali comandi(stato);
    stato.avvio(); // the newest year is loaded with the user
    EXPECT_EQ(comandi.lista.anno, 2026);
    EXPECT_EQ(stato.IndiceAnno, 2);
    // The reply is queued before the command because rinominaUtente() asks for the new name while
    // it runs.
    interazione.scrive("Neri");
    stato.rinominaUtente();
    const QString nuovo = sistemaProva.cartellaProgramma() + "/Id_Neri/2026/Verdi_001_1003";
    comandi.wlFile_Click(0);
    // The path of grid 0, row 2, as the list composes it: an old folder here would make the
    // following opening fail.
    EXPECT_EQ(comandi.lista.ComponeFile(0, 2), nuovo);
    comandi.wlFile_Click(0);
    EXPECT_TRUE(interazione.messaggi().isEmpty());
    EXPECT_EQ(comandi.FinestraCorrente, Finestra::Documento);
    EXPECT_EQ(stato.DocumentoCorrente, nuovo);
}

// The oldest year is selected first, so that a later 2026 can only come from a reload and not from
// a selection left over.
TEST_F(ComandiDocumento, OgniCambioDUtenteRicaricaLAnnoPiuRecente) {
    StatoShell stato;
    ComandiPrincipali comandi(stato);
    stato.avvio();
    comandi.selezioneAnno(0);
    ASSERT_EQ(comandi.lista.anno, 2024);
    EXPECT_EQ(comandi.didascaliaCreaAnno, QString("Crea anno 2023"));
    // A new user: its only year, and its own year-creation caption.
    interazione.scrive("Bianchi");
    stato.aggiungiUtente();
    // A new user starts with the current year alone, so the year offered for creation becomes 2025
    // and the index restarts from 0.
    EXPECT_EQ(stato.anni, QStringList{"2026"});
    EXPECT_EQ(comandi.lista.anno, 2026);
    EXPECT_EQ(stato.IndiceAnno, 0);
    EXPECT_EQ(comandi.didascaliaCreaAnno, QString("Crea anno 2025"));
    // Back to Rossi: the newest year again.
    stato.selezionaUtente(0);
    EXPECT_EQ(comandi.lista.anno, 2026);
    EXPECT_EQ(comandi.lista.cartellaUtente, sistemaProva.cartellaProgramma() + "/Id_Rossi/");
}

TEST_F(ComandiDocumento, FinestreEComandiAbilitatiSecondoLoStato) {
    documento(2026, "Verdi_001_1003");
    StatoShell stato;
    ComandiPrincipali comandi(stato);
    stato.avvio();
    // Gives one digit for each k from -1 to 8, so the digit of command k stands at position k + 1.
    // Captured by reference, it reads the state anew at every call.
    const auto abilitati = [&] {
        QString s;
        for (int k = -1; k <= 8; ++k) s += comandi.comandoAbilitato(k) ? '1' : '0';
        return s;
    };
    // The year list, then the commands 0 to 8.
    EXPECT_EQ(abilitati(), QString("1111111111"));
    // finestraDelComando only predicts where a command would lead from the present window. Command
    // 0 gives the list now and the document once the list is shown.
    EXPECT_EQ(comandi.finestraDelComando(0), Finestra::Lista);
    EXPECT_EQ(comandi.finestraDelComando(4), Finestra::Nessuna);
    EXPECT_EQ(comandi.finestraDelComando(6), Finestra::Registro);
    EXPECT_EQ(comandi.finestraDelComando(8), Finestra::Quadro);
    EXPECT_EQ(comandi.finestraDelComando(1), Finestra::Nessuna);

    comandi.wlFile_Click(0);
    EXPECT_EQ(comandi.finestraDelComando(0), Finestra::Documento);
    EXPECT_TRUE(comandi.dataModificabile());
    comandi.wlFile_Click(0);
    // A document open: no year change, no register, suppliers or tax window.
    EXPECT_EQ(abilitati(), QString("0111111000"));
    // With a document open, commands 0 and 4 both lead back to the list.
    EXPECT_EQ(comandi.finestraDelComando(0), Finestra::Lista);
    EXPECT_EQ(comandi.finestraDelComando(4), Finestra::Lista);
    comandi.wlFile_Click(4);
    comandi.wlFile_Click(4);
    EXPECT_EQ(comandi.FinestraCorrente, Finestra::Nessuna);
    EXPECT_FALSE(comandi.dataModificabile());

    // "Windows": the file manager on the selected year.
    comandi.apreCartellaAnno();
    // The folder is handed over without its final slash, and it works with no window open, since
    // the year stays selected.
    EXPECT_EQ(sistemaProva.aperti, std::vector<QString>{anno(2026).chopped(1)});
}

// While a new document is being created, every command but the close is locked. The close then
// ends the creation without also closing the list.
TEST_F(ComandiDocumento, ChiudeDuranteLaCreazioneFaCioCheFaAnnulla) {
    documento(2026, "Verdi_001_1003");
    StatoShell stato;
    ComandiPrincipali comandi(stato);
    avvia(stato, comandi, 2026);
    ASSERT_TRUE(comandi.ciclo.avviaNuovo(BottoneNuovo::Grande));
    comandi.ciclo.impostaNome("Neri");
    // Only "CHIUDE" is enabled; the others do nothing.
    QString abilitati;
    for (int k = -1; k <= 8; ++k) abilitati += comandi.comandoAbilitato(k) ? '1' : '0';
    // Position 5 of the string is command 4. The calls that follow show that disabled commands are
    // also ignored when sent, not just greyed.
    EXPECT_EQ(abilitati, QString("0000010000"));
    comandi.wlFile_Click(0);
    comandi.wlFile_Click(6);
    comandi.selezioneAnno(0);
    EXPECT_EQ(comandi.FinestraCorrente, Finestra::Lista);
    EXPECT_EQ(comandi.lista.anno, 2026);
    EXPECT_TRUE(comandi.ciclo.inCreazione());

    // "CHIUDE": the creation ends as with "A N N U L L A", the list stays.
    comandi.wlFile_Click(4);
    EXPECT_FALSE(comandi.ciclo.inCreazione());
    // The provisional row is gone and the selection returns to the real document. No file was made
    // for the name "Neri".
    EXPECT_EQ(comandi.lista.RigaNuova, 0);
    EXPECT_EQ(comandi.lista.griglie[0].documenti(), 1);
    EXPECT_EQ(comandi.lista.griglie[0].riga, 2);
    EXPECT_EQ(comandi.FinestraCorrente, Finestra::Lista);
    EXPECT_EQ(QDir(anno(2026)).entryList(QDir::Files), QStringList{"Verdi_001_1003"});
    EXPECT_TRUE(interazione.messaggi().isEmpty());
    // APRE and the year selection work again.
    comandi.wlFile_Click(0);
    EXPECT_EQ(comandi.FinestraCorrente, Finestra::Documento);
    // The document has to be closed before the year is changed, because the year list is locked
    // while it is open.
    comandi.wlFile_Click(4);
    comandi.selezioneAnno(0);
    EXPECT_EQ(comandi.lista.anno, 2024);
}
