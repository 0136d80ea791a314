// The two roads of the documents through the main window and its real
// child windows: a new invoice created from the list, opened, priced, saved
// and closed, renamed, deleted and the list printed; and an invoice written,
// rated, saved, printed and closed with the question answered each way.

#include "archive/finestre/finestralistadocumenti.h"
#include "grid/finestre/grigliatesto.h"
#include "invoice/finestre/finestrafattura.h"
#include "invoice/totali.h"
#include "shell/filedocumento.h"
#include "shell/finestre/mdifatture.h"
#include "supporto/documento_aperto_di_prova.h"
#include "supporto/finestre/comandi_finestre.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/sistema_di_prova.h"
#include "supporto/valuta_di_prova.h"
#include "util/importi.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The program on a fresh machine (today 16/12/2026) with the user "Utente".
class StradaDeiDocumenti : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the main window goes first, while the objects it
    // was opened under still exist; keep finestra the last of the four.
    SistemaDiProva sistemaProva;
    InterazioneScriptata interazione;
    ValutaDiProva valuta;
    std::unique_ptr<MdiFatture> finestra;

    QString anno() const { return sistemaProva.cartellaProgramma() + "/Id_Utente/2026/"; }
    void scrive(const QString& nome, const Documento& d) const {
        scriveBytes(anno() + nome, bytesDocumento(d));
    }
    // Call it after scrive(), so that the documents are on disk when the window is opened. It has
    // to stay a void function, because gtest's ASSERT_ macros return without a value.
    void apre() {
        finestra = std::make_unique<MdiFatture>();
        finestra->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(finestra.get()));
        // The screen check's note at the first activation.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !interazione.eventi().empty(); }, 2000));
        interazione.azzera();
    }
    ComandiPrincipali& comandi() { return finestra->comandi(); }
    // The cast's result is dereferenced at once, here and in editor(), so call these only after
    // the command that shows that child window.
    FinestraListaDocumenti& lista() {
        return *qobject_cast<FinestraListaDocumenti*>(finestra->figlia(Finestra::Lista));
    }
    FinestraFattura& editor() {
        return *qobject_cast<FinestraFattura*>(finestra->figlia(Finestra::Documento));
    }
    QString importo(const QString& nome) { return trova<QLabel>(editor(), nome)->text(); }
    // The row of the list's invoice grid that names the customer.
    int rigaDi(const QString& cliente) {
        // Documents start at row 2, below the year's totals in row 1; -1 means that no row names
        // the customer.
        const GrigliaTesto& g = *lista().griglia(0);
        for (int r = 2; r < g.sorgente().righe(); ++r)
            if (cella(g, r, ColCliente) == cliente) return r;
        return -1;
    }
};

} // namespace

TEST_F(StradaDeiDocumenti, UnaFatturaNuovaDallaListaFinoAllaStampaDellaLista) {
    // The part of the year's total that is there from the start: 500,00 + 1.000,00 gives the
    // 1.500,00 checked later, and 500,00 is left again after the deletion.
    Documento verdi = documentoVuotoDiProva();
    verdi.griglie[0].righe = {{"Rilievo", "500,00"}};
    CalcolaFattura(verdi, GrigliaPrestazioni);
    scrive("Verdi_001_1003", verdi);
    scrive("Verdi_001_2004_NC", documentoVuotoDiProva());
    apre();
    clicca(*finestra, "wlFile_0");
    ASSERT_EQ(comandi().FinestraCorrente, Finestra::Lista);
    ASSERT_TRUE(lista().isVisible());
    EXPECT_EQ(finestra->wlFile(0)->text(), QString("APRE il Documento Selezionato"));

    // A new invoice for a new customer.
    clicca(lista(), "cmdNuovo_0");
    EXPECT_FALSE(finestra->wlFile(0)->isEnabled()); // the main window waits for the name
    EXPECT_TRUE(finestra->wlFile(4)->isEnabled());
    QTest::keyClicks(trova<QLineEdit>(lista(), "txtNome"), "Bianchi");
    clicca(lista(), "cmdNome_1");
    // Number 002 follows Verdi's invoice 001, and 1612 is today's day and month. The file exists
    // as soon as the name is confirmed, before the document is opened.
    EXPECT_TRUE(QFileInfo::exists(anno() + "Bianchi_002_1612"));
    EXPECT_EQ(trova<QPushButton>(*finestra, "txtNumero")->text(), QString("2"));
    EXPECT_EQ(trova<QPushButton>(*finestra, "lbCliente_1")->text(), QString("Bianchi"));

    // Opened with Enter, priced, printed to a final copy, saved, closed.
    GrigliaTesto& fatture = *lista().griglia(0);
    // Enter opens the current row, so the new invoice must already be selected: row 2 is Verdi,
    // row 3 Bianchi.
    ASSERT_EQ(fatture.riga(), 3);
    premi(fatture, Qt::Key_Return);
    ASSERT_EQ(comandi().FinestraCorrente, Finestra::Documento);
    ASSERT_TRUE(editor().isVisible());
    EXPECT_FALSE(lista().isVisible());
    EXPECT_EQ(finestra->wlFile(0)->text(), QString("Gestione Fatture Clienti"));
    GrigliaTesto& prestazioni = *editor().griglia(0);
    scriveInCella(prestazioni, 1, 0, "Progetto");
    scriveInCella(prestazioni, 1, 1, "1000");
    EXPECT_EQ(importo("lbOnorario_1"), QString("1.000,00"));
    // Set before the click, because the handler works the dialog while that click is still being
    // handled. cmdAnnulla only closes the dialog; the copy already made stays on disk.
    quandoAppareDialogo([](QWidget& d) {
        clicca(d, "Command1_0");
        clicca(d, "cmdAnnulla");
    });
    clicca(editor(), "cmdComandi_2");
    EXPECT_TRUE(QFileInfo::exists(anno() + "AttiDefinitivi/Bianchi_002_1612.Rtf"));
    // Saving first is what keeps the close silent: with nothing left unsaved no question appears,
    // and no answer has been prepared for one.
    clicca(editor(), "cmdComandi_1");
    clicca(editor(), "cmdComandi_3");
    EXPECT_TRUE(interazione.messaggi().isEmpty());
    ASSERT_EQ(comandi().FinestraCorrente, Finestra::Lista);
    EXPECT_TRUE(lista().isVisible());

    // Its row, the year's totals and its quarter's follow the totals panel.
    const int riga = rigaDi("Bianchi");
    ASSERT_EQ(riga, 3);
    EXPECT_EQ(cella(fatture, riga, ColImponibile), QString("1.000,00"));
    EXPECT_EQ(cella(fatture, riga, ColIva), QString("218,40"));
    EXPECT_EQ(cella(fatture, 1, ColImponibile), QString("1.500,00"));
    EXPECT_EQ(cella(*lista().griglia(3), 0, ColImponibile), QString("1.500,00"));
    const GrigliaTesto& riepilogo = *lista().riepilogo();
    // The fourth quarter holds only Bianchi's 1.000,00 of 16 December; the year's row adds Verdi's
    // 500,00 of 10 March and gives 1.500,00.
    EXPECT_EQ(cella(riepilogo, rigaDelTrimestre(4), 1), QString("1.000,00"));
    EXPECT_EQ(cella(riepilogo, RIGA_ANNO, 1), QString("1.500,00"));

    // A credit note in between renumbers nothing.
    clicca(lista(), "chTipo_1");
    clicca(lista(), "cmdNuovo_0");
    QTest::keyClicks(trova<QLineEdit>(lista(), "txtNome"), "Gialli");
    clicca(lista(), "cmdNome_1");
    // Gialli gets 002 although Bianchi's invoice has it too: credit notes, marked by the _NC
    // ending, continue their own series after Verdi's 001. QDir::Files leaves the AttiDefinitivi
    // folder out.
    EXPECT_EQ(QDir(anno()).entryList(QDir::Files),
              (QStringList{"Bianchi_002_1612", "Gialli_002_1612_NC", "Verdi_001_1003",
                           "Verdi_001_2004_NC"}));

    // Renamed with its final print, then deleted.
    clicca(lista(), "chTipo_0");
    cliccaCella(fatture, riga, ColCliente);
    // Both replies are queued before the click, since the command asks while it runs. Only the
    // customer's part of the file names changes; 002_1612 stays, in the final print too.
    interazione.risponde(Risposta::No).scrive("Azzurri");
    clicca(lista(), "cmdRinomina");
    EXPECT_TRUE(QFileInfo::exists(anno() + "Azzurri_002_1612"));
    EXPECT_TRUE(QFileInfo::exists(anno() + "AttiDefinitivi/Azzurri_002_1612.Rtf"));
    EXPECT_EQ(cella(fatture, riga, ColCliente), QString("Azzurri"));
    EXPECT_EQ(trova<QPushButton>(*finestra, "lbCliente_1")->text(), QString("Azzurri"));
    interazione.risponde(Risposta::Si);
    clicca(lista(), "cmdElimina");
    EXPECT_FALSE(QFileInfo::exists(anno() + "Azzurri_002_1612"));
    EXPECT_EQ(cella(fatture, 1, ColImponibile), QString("500,00"));
    // Fails if a prepared answer was left over, that is if a question the test expects was not
    // asked.
    EXPECT_TRUE(interazione.copioneFinito());

    // The list printed and kept as the final "Registro.Rtf".
    quandoAppareDialogo([](QWidget& d) {
        clicca(d, "Command1_0");
        clicca(d, "cmdAnnulla");
    });
    clicca(lista(), "cmdStampaLista");
    const QByteArray registro = bytesDi(anno() + "AttiDefinitivi/Registro.Rtf");
    // Gialli exists only as a credit note, so finding it shows that the printed list covers both
    // kinds of document, not just the invoices now selected.
    EXPECT_TRUE(registro.contains("Verdi"));
    EXPECT_TRUE(registro.contains("Gialli"));
    EXPECT_FALSE(registro.contains("Azzurri"));

    // "CHIUDE" with the name panel open cancels the new document; then the
    // list, then the program.
    clicca(lista(), "cmdNuovo_0");
    clicca(*finestra, "wlFile_4");
    EXPECT_FALSE(comandi().ciclo.inCreazione());
    EXPECT_EQ(comandi().FinestraCorrente, Finestra::Lista);
    EXPECT_TRUE(finestra->wlFile(0)->isEnabled());
    clicca(*finestra, "wlFile_4");
    EXPECT_EQ(comandi().FinestraCorrente, Finestra::Nessuna);
    EXPECT_FALSE(lista().isVisible());
}

TEST_F(StradaDeiDocumenti, LaStradaDiUnaFatturaDallaFinestraPrincipale) {
    scrive("Verdi_001_1003", documentoVuotoDiProva());
    apre();
    clicca(*finestra, "wlFile_0");
    // The first click showed the list and so changed this button's command; the second opens the
    // selected document, the only one there.
    clicca(*finestra, "wlFile_0"); // "APRE il Documento Selezionato"
    ASSERT_EQ(comandi().FinestraCorrente, Finestra::Documento);
    ASSERT_TRUE(editor().isVisible());
    EXPECT_FALSE(finestra->wlFile(6)->isEnabled());

    GrigliaTesto& prestazioni = *editor().griglia(0);
    scriveInCella(prestazioni, 1, 0, "Progetto");
    scriveInCella(prestazioni, 1, 1, "1000");
    // digita() names no cell and types where the cursor is, so this button must come first: it
    // leads to row 2, away from the row already filled.
    clicca(editor(), "cmdSuGiu_2");
    digita(prestazioni, "Direzione lavori");
    scriveInCella(prestazioni, 2, 1, "500");
    clicca(editor(), "Option2_1");
    scriveInCella(*editor().griglia(1), 1, 0, "Bolli");
    scriveInCella(*editor().griglia(1), 1, 1, "100");
    clicca(editor(), "Option2_0");
    EXPECT_EQ(importo("lbFat_1"), QString("1.979,33"));
    EXPECT_EQ(importo("lbTotale_1"), QString("1.767,33"));

    // The toolbar's rates command shows the rates dialog for this document.
    bool testiNascosti = false;
    // The flag starts false and is set only inside the handler, so the test also fails if the
    // dialog never appears.
    quandoAppareDialogo([&](QWidget& d) {
        testiNascosti = !trova<QWidget>(editor(), "areaTesti")->isVisible();
        auto* iva = trova<QLineEdit>(d, "Text1_1");
        iva->setFocus();
        iva->selectAll();
        QTest::keyClicks(iva, "10");
        clicca(d, "cmdOK_0");
    });
    clicca(*finestra, "wlFile_3");
    EXPECT_TRUE(testiNascosti);
    EXPECT_TRUE(trova<QWidget>(editor(), "areaTesti")->isVisible());
    // At 10 % a VAT of 162,24 rests on 1.622,40. The earlier 1.979,33 less that base leaves a VAT
    // of 356,93, so the final total falls by 356,93 - 162,24 = 194,69, from 1.767,33 to 1.572,64.
    EXPECT_EQ(importo("lbIVA_1"), QString("162,24"));
    EXPECT_EQ(importo("lbTotale_1"), QString("1.572,64"));

    // Saved, printed to the final copy.
    clicca(editor(), "cmdComandi_1");
    Documento salvato;
    leggeDocumento(bytesDi(anno() + "Verdi_001_1003"), salvato, true, true,
                   comandi().stato.predefinitiDocumento());
    EXPECT_EQ(salvato.testoIva, QString("162,24"));
    quandoAppareDialogo([](QWidget& d) {
        clicca(d, "Command1_0");
        clicca(d, "cmdAnnulla");
    });
    clicca(editor(), "cmdComandi_2");
    EXPECT_TRUE(bytesDi(anno() + "AttiDefinitivi/Verdi_001_1003.Rtf").contains("Direzione lavori"));

    // Closed from the toolbar with the question answered each way.
    const QByteArray salvati = bytesDi(anno() + "Verdi_001_1003");
    const QString domanda = "Il file  « " + anno() + "Verdi_001_1003" +
                            " »  è stato modificato.\r\nSalvare le modifiche ?";
    scriveInCella(prestazioni, 1, 1, "2000");
    // Annulla keeps the document open with its unsaved change: 2.000,00 + 500,00 = 2.500,00.
    interazione.risponde(Risposta::Annulla);
    clicca(*finestra, "wlFile_4");
    EXPECT_EQ(interazione.ultimoMessaggio(), domanda);
    EXPECT_EQ(comandi().FinestraCorrente, Finestra::Documento);
    EXPECT_TRUE(editor().isVisible());
    EXPECT_EQ(importo("lbOnorario_1"), QString("2.500,00"));
    interazione.risponde(Risposta::No);
    clicca(*finestra, "wlFile_4");
    EXPECT_EQ(comandi().FinestraCorrente, Finestra::Lista);
    EXPECT_EQ(bytesDi(anno() + "Verdi_001_1003"), salvati);
    EXPECT_EQ(cella(*lista().griglia(0), 2, ColImponibile), QString("1.500,00"));

    clicca(*finestra, "wlFile_0");
    ASSERT_EQ(comandi().FinestraCorrente, Finestra::Documento);
    // prestazioni was taken at the first opening, so the test relies on the editor and its grid
    // outliving the close and being refilled from the file.
    EXPECT_EQ(cella(prestazioni, 1, 1), QString("1.000,00")); // the file as saved
    scriveInCella(prestazioni, 1, 1, "2000");
    interazione.risponde(Risposta::Si);
    clicca(editor(), "cmdComandi_3");
    EXPECT_EQ(comandi().FinestraCorrente, Finestra::Lista);
    EXPECT_EQ(cella(*lista().griglia(0), 2, ColImponibile), QString("2.500,00"));
    // The 10 % typed earlier was saved with the document: 162,24 on a fee of 1.500,00 becomes
    // 162,24 x 2.500 / 1.500 = 270,40.
    EXPECT_EQ(cella(*lista().griglia(0), 2, ColIva), QString("270,40"));
    Documento riletto;
    leggeDocumento(bytesDi(anno() + "Verdi_001_1003"), riletto, true, true,
                   comandi().stato.predefinitiDocumento());
    EXPECT_EQ(totaliDelDocumento(riletto).riga(RigaOnorario).importo, QString("2.500,00"));
    EXPECT_TRUE(interazione.copioneFinito());
}
