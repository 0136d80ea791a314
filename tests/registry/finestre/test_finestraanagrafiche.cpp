// The customer and supplier archive window, its panel of further data and
// the fiscal code dialog, driven as the user drives them.

#include "grid/finestre/grigliatesto.h"
#include "registry/codfile_di_prova.h"
#include "registry/finestre/dialogocodicefiscale.h"
#include "registry/finestre/finestraanagrafiche.h"
#include "shell/statoshell.h"
#include "supporto/altro_programma.h"
#include "supporto/finestre/comandi_finestre.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/sistema_di_prova.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Nine fields per row, parted by tabs. The seventh holds the VAT number and the fiscal code with a
// comma between them, the eighth the phones, the ninth the e-mail addresses; only Alfa has any of
// these. The rows are already in name order, so a test can sort the grid and still expect the file
// to be byte for byte the same.
const QByteArray TRE_CLIENTI = "Alfa\tSpa\tRoma\tRM\t00100\tVia 1\t01234567890,\t(U)061\ta@b.it\r\n"
                               "Beta\t\tMilano\tMI\t20100\tVia 2\t\t\t\r\n"
                               "Gamma\t\tAldeno\tTN\t38060\tVia 3\t\t\t\r\n";

// Runs the archive window on a fresh folder. A test may first write the archive to the path in
// file, then passes its steps to apre, and checks the file or the hand-over once the window has
// closed.
class FinestraArchivio : public ::testing::Test {
protected:
    SistemaDiProva sistema;
    InterazioneScriptata interazione;
    StatoShell stato;
    // Member initialisers run in declaration order, so this must stay below sistema, whose program
    // folder it writes to.
    QString codFile = scriveCodFileDiProva(sistema);
    QString file;

    void SetUp() override {
        stato.CartellaArchivio = sistema.radice() + "/archivio";
        // The user folder lies inside the archive folder, so the mkpath below creates both. The
        // archive itself belongs to the outer one, and is not created here: a test that writes
        // nothing starts with a missing file.
        stato.CartellaUtente = stato.CartellaArchivio + "/Id_Rossi/";
        QDir().mkpath(stato.CartellaUtente);
        file = stato.CartellaArchivio + "/DatiClienti.txt";
    }

    // Opens the window (modal) and runs the steps in it; a window the steps
    // left open is closed with its close box. What the hand-over gave back.
    std::optional<ConsegnaAnagrafica> apre(const std::function<void(FinestraAnagrafiche&)>& passi,
                                           bool documento = false,
                                           const QString& stringa = {},
                                           TipoArchivio tipo = TipoArchivio::Clienti) {
        FinestraAnagrafiche finestra(tipo, stato);
        finestra.resize(1000, 700);
        // Registered before the window opens, because the modal call below does not return until
        // the window is closed.
        quandoAppareDialogo([&](QWidget& d) {
            auto& f = static_cast<FinestraAnagrafiche&>(d);
            // Key events and focus checks need the active window, so the steps wait for it.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
            passi(f);
            // Without this, steps that do not close the window would leave the modal call waiting
            // for ever. Steps that close it themselves, by Esc or a button, skip it.
            if (f.isVisible()) f.close();
        });
        return finestra.apre(documento, stringa);
    }

    static GrigliaTesto& griglia(FinestraAnagrafiche& f) { return *f.griglia(); }
    static QLineEdit* casella(const QWidget& f, const QString& nome) {
        return trova<QLineEdit>(f, nome);
    }
    static bool abilitato(const QWidget& f, const QString& nome) {
        return trova<QPushButton>(f, nome)->isEnabled();
    }
    static QString testoPulsante(const QWidget& f, const QString& nome) {
        return trova<QPushButton>(f, nome)->text();
    }
    // Types into a box of the window after a click on it.
    static void scriveInCasella(QLineEdit* c, const QString& testo) {
        QTest::mouseClick(c, Qt::LeftButton);
        // With the old text selected, the typing replaces it. Real key presses are sent, so the
        // box's own filters apply, as they would not with setText.
        c->selectAll();
        QTest::keyClicks(c, testo);
    }
};

} // namespace

// Follows one customer from a missing archive to the saved bytes, then reads them back in a second
// window. The steps build on each other: the row typed first receives the municipality's data,
// then the fiscal code, then the phone.
TEST_F(FinestraArchivio, UnClienteDaZeroConComuneECodiceFiscaleSalvatoERiaperto) {
    apre([&](FinestraAnagrafiche& f) {
        EXPECT_EQ(f.windowTitle(), QString("GESTIONE ARCHIVIO CLIENTI"));
        EXPECT_EQ(testoPulsante(f, "cmdCarica"),
                  QString("Carica CLIENTE Selezionato nel DOCUMENTO in corso di elaborazione"));
        EXPECT_EQ(testoPulsante(f, "cmdCopia"), QString("Copia Archivio CLIENTI"));
        EXPECT_EQ(testoPulsante(f, "cmdOK_0"), QString("Chiude"));
        EXPECT_FALSE(abilitato(f, "cmdOK_2"));
        EXPECT_FALSE(abilitato(f, "cmdAnnullaRigo"));
        // A missing file: one empty row, the editor on it with the focus.
        GrigliaTesto& g = griglia(f);
        // The model counts data rows only, while the grid's row numbers start from the heading at
        // 0: one row in the model is row 1 in the grid.
        EXPECT_EQ(g.model()->rowCount(), 1);
        EXPECT_EQ(g.riga(), 1);
        EXPECT_TRUE(g.editorAttivo()->hasFocus());

        scriveInCella(g, 1, 0, "Rossi Mario");
        EXPECT_EQ(testoPulsante(f, "cmdOK_0"), QString("Salva e Chiude"));
        EXPECT_TRUE(abilitato(f, "cmdAnnullaRigo"));
        EXPECT_EQ(trova<QLabel>(f, "txtContenuto")->text(), QString("Rossi Mario"));
        scriveInCella(g, 1, 1, "Studio Rossi");
        // The search button belongs to the municipality column: hidden while the caret is in
        // column 1, shown once it is in column 2.
        EXPECT_FALSE(trova<QPushButton>(f, "cmdCercaComune")->isVisible());
        EXPECT_FALSE(pulsanteNellAlberoAccessibile(f, "Cerca tra i Comuni d'Italia"));
        scriveInCella(g, 1, 2, "roma");
        ASSERT_TRUE(trova<QPushButton>(f, "cmdCercaComune")->isVisible());
        // Placed over the grid beside the cell editor, and found by a screen
        // reader all the same.
        EXPECT_TRUE(pulsanteNellAlberoAccessibile(f, "Cerca tra i Comuni d'Italia"));
        // The editor's corner is translated to window coordinates, to be comparable with the
        // button's geometry.
        const QRect editor(g.editorAttivo()->mapTo(&f, QPoint(0, 0)), g.editorAttivo()->size());
        EXPECT_EQ(trova<QPushButton>(f, "cmdCercaComune")->geometry().top(), editor.top());
        clicca(f, "cmdCercaComune");
        // The record ROMA of the test file gives RM and 00100. ROMANO CANAVESE, which begins with
        // the same letters, is not taken, and the typed "roma" keeps its small letters down to the
        // saved file.
        EXPECT_EQ(cella(g, 1, 3), QString("RM"));
        EXPECT_EQ(cella(g, 1, 4), QString("00100"));
        EXPECT_EQ(g.colonna(), 2);
        scriveInCella(g, 1, 5, "Via Roma 1");

        // "<-- Calcola": the fiscal code dialog, typed from the surname on.
        quandoAppareDialogo([](QWidget& d) {
            EXPECT_EQ(d.windowTitle(), QString("Genera Codice Fiscale"));
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            // Opened from the archive window the dialog can be cancelled; opened on its own, as in
            // CodiceFiscaleDallaBarraConSceltaDellaProvincia, it hides this button.
            EXPECT_TRUE(trova<QPushButton>(d, "cmdAnnulla")->isVisible());
            QLineEdit* cognome = trova<QLineEdit>(d, "txtCognome");
            // The surname takes the focus once the dialog is active.
            EXPECT_TRUE(QTest::qWaitFor([&] { return cognome->hasFocus(); }, 2000));
            QTest::keyClicks(cognome, "rossi");
            EXPECT_EQ(cognome->text(), QString("ROSSI"));
            QTest::keyClick(cognome, Qt::Key_Return);
            QLineEdit* nome = trova<QLineEdit>(d, "txtNome");
            EXPECT_TRUE(nome->hasFocus());
            QTest::keyClicks(nome, "mario");
            QTest::keyClick(nome, Qt::Key_Return);
            QTest::keyClicks(trova<QLineEdit>(d, "txtComune"), "roma");
            QTest::keyClicks(trova<QLineEdit>(d, "txtSesso"), "m");
            QLineEdit* data = trova<QLineEdit>(d, "txtData");
            EXPECT_EQ(data->text(), QString("01/01/70"));
            data->setFocus();
            // From position 0 the six digits overwrite the default date and pass over the slashes:
            // 020380 becomes 02/03/80.
            data->setCursorPosition(0);
            QTest::keyClicks(data, "020380");
            EXPECT_EQ(data->text(), QString("02/03/80"));
            clicca(d, "cmdCalcola");
            // RSS are the consonants of ROSSI. MARIO has only two, so the vowel A follows them:
            // MRA. Then 80 for the year, C for March, 02 for the day, H501 for Rome from the
            // municipalities file, and D as the check character.
            EXPECT_EQ(trova<QLineEdit>(d, "txtCodiceFiscale")->text(),
                      QString("RSSMRA80C02H501D"));
            EXPECT_EQ(trova<QLineEdit>(d, "txtProvincia")->text(), QString("RM"));
            clicca(d, "cmdOK");
        });
        clicca(f, "cmdCalcola");
        // (The offscreen platform does not give the window back its activation.)
        f.activateWindow();
        // A failed ASSERT leaves only these steps; apre then closes the window and the test goes
        // on to the file check.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        EXPECT_TRUE(casella(f, "txtCodiceFiscale")->hasFocus());
        EXPECT_EQ(casella(f, "txtCodiceFiscale")->text(), QString("RSSMRA80C02H501D"));
        // The VAT number is missing, so the field begins with the comma that comes before the
        // fiscal code.
        EXPECT_EQ(cella(g, 1, 6), QString(",RSSMRA80C02H501D"));

        // A mobile number; the phones reach the row when the box is left (F2).
        scriveInCasella(casella(f, "txtTelefono_1"), "333 1234567");
        QTest::keyClick(casella(f, "txtTelefono_1"), Qt::Key_F2);
        EXPECT_TRUE(casella(f, "txtEmailLocale")->hasFocus());
        // The space is dropped and the prefix (C) added in front: "333 1234567" is stored as
        // (C)3331234567.
        EXPECT_EQ(cella(g, 1, 7), QString("(C)3331234567"));
        clicca(f, "cmdOK_2"); // "Salva"
        // This button saves and leaves the window open, so the closing button has nothing left to
        // save and goes back to "Chiude".
        EXPECT_EQ(testoPulsante(f, "cmdOK_0"), QString("Chiude"));
    });
    // The last field, without an e-mail address, is still written: the row ends with a tab and
    // then the line end.
    EXPECT_EQ(bytesDi(file), QByteArray("Rossi Mario\tStudio Rossi\troma\tRM\t00100\tVia Roma 1\t"
                                        ",RSSMRA80C02H501D\t(C)3331234567\t\r\n"));

    // Reopened: the row and its panel as they were saved.
    apre([&](FinestraAnagrafiche& f) {
        EXPECT_EQ(cella(griglia(f), 1, 0), QString("Rossi Mario"));
        EXPECT_EQ(cella(griglia(f), 1, 3), QString("RM"));
        EXPECT_EQ(casella(f, "txtCodiceFiscale")->text(), QString("RSSMRA80C02H501D"));
        // The prefix stays in the file; the box shows the bare number.
        EXPECT_EQ(casella(f, "txtTelefono_1")->text(), QString("3331234567"));
    });
    EXPECT_TRUE(interazione.messaggi().isEmpty());
}

TEST_F(FinestraArchivio, OrdinePerIntestazioneERigoAnnullatoSulCliente) {
    scriveBytes(file, TRE_CLIENTI);
    apre([&](FinestraAnagrafiche& f) {
        GrigliaTesto& g = griglia(f);
        EXPECT_EQ(g.accessibleName(), QString("Clienti"));
        EXPECT_EQ(g.model()->headerData(0, Qt::Horizontal).toString(),
                  QString("Intestazione (cognome e nome o altro)"));
        // Columns 6 to 8 hold what the side panel shows. They take no room in the grid, but their
        // cells can still be read with cella.
        for (int c = 6; c <= 8; ++c) EXPECT_TRUE(g.isColumnHidden(c) || g.columnWidth(c) == 0);

        // A press on the first heading: descending, then ascending.
        QHeaderView* intestazioni = g.horizontalHeader();
        // The position is worked out again at each press, since it depends on the current layout;
        // 5 pixels in keeps the press inside the first heading.
        const auto premeIntestazione = [&] {
            QTest::mousePress(intestazioni->viewport(), Qt::LeftButton, {},
                              QPoint(intestazioni->sectionViewportPosition(0) + 5, 5));
            QTest::mouseRelease(intestazioni->viewport(), Qt::LeftButton, {},
                                QPoint(intestazioni->sectionViewportPosition(0) + 5, 5));
        };
        // The archive opens in ascending order, so the first press already turns it round.
        premeIntestazione();
        EXPECT_EQ((QStringList{cella(g, 1, 0), cella(g, 2, 0), cella(g, 3, 0)}),
                  (QStringList{"Gamma", "Beta", "Alfa"}));
        EXPECT_EQ(g.riga(), 1);

        // Gamma changed and the change undone: Gamma again, nothing lost.
        scriveInCella(g, 1, 0, "Gamma modificato");
        ASSERT_TRUE(abilitato(f, "cmdAnnullaRigo"));
        // Answers are queued before the click that asks for them; copioneFinito at the end checks
        // that both were used.
        interazione.risponde(Risposta::Si);
        clicca(f, "cmdAnnullaRigo");
        EXPECT_EQ(interazione.ultimoMessaggio(),
                  QString("Sicuro di voler annullare le modifiche apportate al cliente "
                          "selezionato ?"));
        // The undo must find the customer, not the position: in the file the first row is Alfa, so
        // going by row number would put Alfa here in place of Gamma.
        EXPECT_EQ((QStringList{cella(g, 1, 0), cella(g, 2, 0), cella(g, 3, 0)}),
                  (QStringList{"Gamma", "Beta", "Alfa"}));
        EXPECT_FALSE(abilitato(f, "cmdAnnullaRigo"));

        // Back to ascending order, on which the next steps rely: Beta must be on row 2.
        premeIntestazione();
        EXPECT_EQ(cella(g, 1, 0), QString("Alfa"));

        // "Aggiunge" inserts an empty row above; "Elimina" asks and removes it.
        cliccaCella(g, 2, 0);
        clicca(f, "cmdAggiunge");
        EXPECT_EQ(g.model()->rowCount(), 4);
        EXPECT_EQ(cella(g, 2, 0), QString());
        EXPECT_EQ(cella(g, 3, 0), QString("Beta"));
        // The question comes even though the row just added is empty.
        interazione.risponde(Risposta::Si);
        clicca(f, "cmdEliminaRigo");
        EXPECT_EQ(interazione.ultimoMessaggio(),
                  QString("Sicuro di voler rimuovere il cliente selezionato ?"));
        EXPECT_EQ(g.model()->rowCount(), 3);
        EXPECT_EQ(cella(g, 2, 0), QString("Beta"));
        // The panel follows the selected row.
        cliccaCella(g, 1, 0);
        // Alfa is the one customer with a VAT number and an e-mail address, so these values show
        // that the panel has moved to its row.
        EXPECT_EQ(casella(f, "txtPartitaIva")->text(), QString("01234567890"));
        EXPECT_EQ(trova<QListWidget>(f, "lstEmail")->item(0)->text(), QString("a@b.it"));
        // The close box: nothing saved, nothing asked.
    });
    // Two sorts, an undone change and a row added and removed leave the file as it was, because
    // nothing was saved.
    EXPECT_EQ(bytesDi(file), TRE_CLIENTI);
    EXPECT_TRUE(interazione.copioneFinito());
}

// Every layout of the window (opening, each resize) puts the archive back in
// name order; the selected customer stays selected.
TEST_F(FinestraArchivio, OgniRidimensionamentoRiordinaPerNome) {
    scriveBytes(file, TRE_CLIENTI);
    apre([&](FinestraAnagrafiche& f) {
        GrigliaTesto& g = griglia(f);
        QHeaderView* intestazioni = g.horizontalHeader();
        const QPoint punto(intestazioni->sectionViewportPosition(0) + 5, 5);
        // Descending order first; otherwise the sort done by the resize could not be told from the
        // order at opening.
        QTest::mousePress(intestazioni->viewport(), Qt::LeftButton, {}, punto);
        QTest::mouseRelease(intestazioni->viewport(), Qt::LeftButton, {}, punto);
        EXPECT_EQ((QStringList{cella(g, 1, 0), cella(g, 2, 0), cella(g, 3, 0)}),
                  (QStringList{"Gamma", "Beta", "Alfa"}));
        cliccaCella(g, 1, 2); // Gamma's municipality

        f.resize(f.width() - 40, f.height() - 30);
        // Lets the pending resize events be handled before the order is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ((QStringList{cella(g, 1, 0), cella(g, 2, 0), cella(g, 3, 0)}),
                  (QStringList{"Alfa", "Beta", "Gamma"}));
        // Gamma goes from row 1 to row 3 and the caret goes with it, in the same column. The
        // editor's text is checked too, as it must show Gamma's municipality and not that of the
        // row now in its old place.
        EXPECT_EQ(g.riga(), 3);
        EXPECT_EQ(g.colonna(), 2);
        EXPECT_EQ(testoEditor(g), QString("Aldeno"));
    });
    EXPECT_EQ(bytesDi(file), TRE_CLIENTI);
}

TEST_F(FinestraArchivio, ConsegnaConEscSulClienteDelDocumento) {
    scriveBytes(file, TRE_CLIENTI);
    // The document's customer is selected at opening; Esc hands the row over
    // (the document's customer string, older, is replaced after a question).
    interazione.risponde(Risposta::Si);
    // The third argument is the customer string already in the document; the name Beta in it
    // selects row 2 at opening.
    const auto consegna = apre(
        [&](FinestraAnagrafiche& f) {
            EXPECT_EQ(testoPulsante(f, "cmdCarica"),
                      QString("Carica CLIENTE Selezionato nel DOCUMENTO in corso di elaborazione "
                              "e CHIUDE"));
            EXPECT_TRUE(trova<QPushButton>(f, "cmdCarica")->font().bold());
            EXPECT_EQ(griglia(f).riga(), 2);
            // Sent to the cell editor, which has the focus, so Esc must work from there as well.
            QTest::keyClick(griglia(f).editorAttivo(), Qt::Key_Escape);
        },
        true, QString(QChar(1)) + "Beta" + QChar(1) + QChar(1));
    ASSERT_TRUE(consegna);
    // Beta's second field is empty, and its place stays between the two commas. The postal code is
    // not part of this text.
    EXPECT_EQ(consegna->intestazione, QString("Spett/le Beta, , con sede in Milano (MI), Via 2"));

    // Without a document: Esc says the hand-over needs one, the window stays.
    bool aperta = false;
    // No document this time, so nothing is handed over and the result is empty.
    EXPECT_FALSE(apre([&](FinestraAnagrafiche& f) {
        QTest::keyClick(griglia(f).editorAttivo(), Qt::Key_Escape);
        // Noted inside the steps, because apre closes a window still open as soon as they end.
        aperta = f.isVisible();
    }));
    EXPECT_TRUE(aperta);
    EXPECT_EQ(interazione.ultimoMessaggio(),
              QString("Operazione consentita solo se è in corso l'elaborazione di un Documento"));
}

TEST_F(FinestraArchivio, FornitoreConsegnatoAlDocumentoDAcquisto) {
    // Suppliers have their own archive beside the customers' one, so the file member is not used
    // here.
    scriveBytes(stato.CartellaArchivio + "/DatiFornitori.txt",
                "Ferramenta\tSrl\tRoma\tRM\t00100\tVia 9\t01234567890,\t\t\r\n");
    std::optional<QString> fornitore;
    // scegliFornitore builds its own window, so the apre helper cannot be used. Nothing here
    // closes the window afterwards: the click on "cmdCarica" must do it, or the call would not
    // return.
    quandoAppareDialogo([](QWidget& d) {
        EXPECT_EQ(d.windowTitle(), QString("GESTIONE ARCHIVIO FORNITORI"));
        EXPECT_EQ(testoPulsante(d, "cmdCarica"),
                  QString("Carica FORNITORE Selezionato nel DOCUMENTO in corso di elaborazione "
                          "e CHIUDE"));
        EXPECT_FALSE(trova<QPushButton>(d, "cmdFatturaElettronica")->isVisible());
        EXPECT_EQ(static_cast<FinestraAnagrafiche&>(d).griglia()->accessibleName(),
                  QString("Fornitori"));
        clicca(d, "cmdCarica");
    });
    fornitore = FinestraAnagrafiche::scegliFornitore(stato, {});
    const QChar c160(160);
    // The six columns from the name to the address are joined by character 160, postal code
    // included; character 3 comes before the VAT number, and two characters 1 end the string.
    EXPECT_EQ(fornitore, QString("Ferramenta") + c160 + "Srl" + c160 + "Roma" + c160 + "RM" + c160 +
                             "00100" + c160 + "Via 9" + QChar(3) + "01234567890" + QChar(1) +
                             QChar(1));
}

// Goes once round the window with F2: grid, tax data, phones, e-mail and back to the grid. Each
// group is entered from the one before, so the order of the steps matters.
TEST_F(FinestraArchivio, PannelloGruppiConF2EFrecceEPulsantiEMail) {
    scriveBytes(file, TRE_CLIENTI);
    apre([&](FinestraAnagrafiche& f) {
        GrigliaTesto& g = griglia(f);
        EXPECT_FALSE(abilitato(f, "cmdEmail_2"));
        // F2 from the cell editor: the first group, the cell editor hidden.
        QTest::keyClick(g.editorAttivo(), Qt::Key_F2);
        QLineEdit* partitaIva = casella(f, "txtPartitaIva");
        EXPECT_TRUE(partitaIva->hasFocus());
        EXPECT_FALSE(g.editorAttivo()->isVisible());
        EXPECT_EQ(partitaIva->palette().color(QPalette::Base), QColor(Qt::yellow));
        // Down and Up wrap within the group.
        QTest::keyClick(partitaIva, Qt::Key_Down);
        // The group has two boxes, so Down from the second returns to the first, and Up from the
        // first goes to the second.
        EXPECT_TRUE(casella(f, "txtCodiceFiscale")->hasFocus());
        QTest::keyClick(casella(f, "txtCodiceFiscale"), Qt::Key_Down);
        EXPECT_TRUE(partitaIva->hasFocus());
        QTest::keyClick(partitaIva, Qt::Key_Up);
        EXPECT_TRUE(casella(f, "txtCodiceFiscale")->hasFocus());
        // The VAT number takes digits only.
        scriveInCasella(partitaIva, "12a3");
        EXPECT_EQ(partitaIva->text(), QString("123"));
        // The letter is dropped and the old number replaced. The comma stays although the fiscal
        // code is empty, so the two parts can still be told apart.
        EXPECT_EQ(cella(g, 1, 6), QString("123,"));
        // F2: phones, then e-mail (the e-mail buttons enabled), then the grid.
        QTest::keyClick(partitaIva, Qt::Key_F2);
        EXPECT_TRUE(casella(f, "txtTelefono_0")->hasFocus());
        QTest::keyClick(casella(f, "txtTelefono_0"), Qt::Key_Up);
        // Up from the first phone box wraps round to the last, number 3.
        EXPECT_TRUE(casella(f, "txtTelefono_3")->hasFocus());
        QTest::keyClick(casella(f, "txtTelefono_3"), Qt::Key_F2);
        EXPECT_TRUE(abilitato(f, "cmdEmail_2"));
        QLineEdit* locale = casella(f, "txtEmailLocale");
        QTest::keyClicks(locale, "info");
        QTest::keyClicks(casella(f, "txtEmailDominio"), "alfa.it");
        clicca(f, "cmdEmail_2"); // "Aggiunge"
        // The two boxes are joined with an @, and the new address goes after the existing one,
        // parted by a semicolon.
        EXPECT_EQ(cella(g, 1, 8), QString("a@b.it;info@alfa.it"));
        QTest::keyClick(casella(f, "txtEmailDominio"), Qt::Key_F2);
        EXPECT_TRUE(g.editorAttivo()->isVisible());
        EXPECT_TRUE(g.editorAttivo()->hasFocus());
        // The e-mail buttons are enabled while the focus is in their group, and go off again as F2
        // returns to the grid.
        EXPECT_FALSE(abilitato(f, "cmdEmail_2"));
    });
}

TEST_F(FinestraArchivio, CodiceFiscaleDallaBarraConSceltaDellaProvincia) {
    DialogoCodiceFiscale dialogo;
    // The frame has no close button, so the dialog is left through its own commands.
    EXPECT_FALSE(dialogo.windowFlags() & Qt::WindowCloseButtonHint);
    quandoAppareDialogo([](QWidget& d) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        EXPECT_FALSE(trova<QPushButton>(d, "cmdAnnulla")->isVisible());
        EXPECT_FALSE(trova<QListWidget>(d, "lstProvince")->isVisible());
        QTest::keyClicks(trova<QLineEdit>(d, "txtCognome"), "bianchi");
        QTest::keyClicks(trova<QLineEdit>(d, "txtNome"), "anna");
        QLineEdit* comune = trova<QLineEdit>(d, "txtComune");
        QTest::keyClicks(comune, "calliano");
        EXPECT_EQ(comune->text(), QString("CALLIANO"));
        QTest::keyClicks(trova<QLineEdit>(d, "txtSesso"), "f");
        // A name in two provinces: the choice list.
        clicca(d, "lbComune");
        auto* province = trova<QListWidget>(d, "lstProvince");
        // Must hold before item(1) is used below: CALLIANO is in the test file under AT and under
        // TN.
        ASSERT_TRUE(province->isVisible());
        ASSERT_EQ(province->count(), 2);
        EXPECT_EQ(province->item(1)->text(), QString("TN"));
        QTest::mouseClick(province->viewport(), Qt::LeftButton, {},
                          province->visualItemRect(province->item(1)).center());
        EXPECT_EQ(trova<QLineEdit>(d, "txtProvincia")->text(), QString("TN"));
        // ALDENO has the same postal code, so the code in the result, not this box, shows which
        // municipality was taken.
        EXPECT_EQ(trova<QLineEdit>(d, "txtCap")->text(), QString("38060"));
        clicca(d, "cmdCalcola");
        // The municipality's code follows 3 letters of surname, 3 of name, 2 digits of year, 1
        // letter of month and 2 digits of day: 11 characters. B419 is the Calliano in TN; the one
        // in AT would give B418.
        EXPECT_EQ(trova<QLineEdit>(d, "txtCodiceFiscale")->text().mid(11, 4), QString("B419"));
        // The impossible date corrected on leaving its box, with a message.
        QLineEdit* data = trova<QLineEdit>(d, "txtData");
        data->setFocus();
        data->setCursorPosition(0);
        // The month is typed straight after the day, as the caret has already passed the slash.
        QTest::keyClicks(data, "31");
        QTest::keyClicks(data, "02");
        // The date is checked when its box loses the focus, so the focus is moved on. 1970 is not
        // a leap year: 31/02/70 becomes 28/02/70.
        trova<QLineEdit>(d, "txtCap")->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(data->text(), QString("28/02/70"));
        QTest::keyClick(trova<QLineEdit>(d, "txtCap"), Qt::Key_Escape); // Esc is "O.K."
    });
    // Blocks until the Esc in the steps closes the dialog, so the checks below see its final
    // state.
    dialogo.exec();
    EXPECT_FALSE(dialogo.isVisible());
    EXPECT_TRUE(interazione.ultimoMessaggio().startsWith(
        "Attenzione ! La data è stata corretta con valori compatibili."));
}

TEST_F(FinestraArchivio, InUsoDaUnAltroProgrammaSolaLetturaONonSiApre) {
    scriveBytes(file, TRE_CLIENTI);
    AltroProgramma altro;
    // The name follows the pattern of LibreOffice lock files. The lock lasts as long as altro, so
    // both openings below meet it.
    altro.blocca(stato.CartellaArchivio + "/.~lock.DatiClienti.txt#", file);

    // Not opened read-only: no window.
    interazione.risponde(Risposta::No);
    // Opened directly and not through the apre helper, which would wait for a dialog that must
    // never appear.
    FinestraAnagrafiche rifiutata(TipoArchivio::Clienti, stato);
    EXPECT_FALSE(rifiutata.apre(false, {}));
    EXPECT_FALSE(rifiutata.isVisible());

    // Read-only: the data shown, nothing can change.
    interazione.risponde(Risposta::Si);
    // A new window on the same locked archive asks again, hence the second answer.
    apre([&](FinestraAnagrafiche& f) {
        EXPECT_TRUE(trova<QLabel>(f, "lbSolaLettura")->isVisible());
        EXPECT_EQ(cella(griglia(f), 1, 0), QString("Alfa"));
        EXPECT_FALSE(abilitato(f, "cmdAggiunge"));
        EXPECT_FALSE(abilitato(f, "cmdEliminaRigo"));
        EXPECT_FALSE(abilitato(f, "cmdCopia"));
        EXPECT_FALSE(abilitato(f, "cmdCalcola"));
        EXPECT_TRUE(casella(f, "txtPartitaIva")->isReadOnly());
        // The keys go straight to the cell editor: it must refuse them itself, as disabled buttons
        // would not stop typing.
        QTest::keyClicks(griglia(f).editorAttivo(), "xyz");
        EXPECT_EQ(cella(griglia(f), 1, 0), QString("Alfa"));
        // Nothing has changed, so the button offers no saving.
        EXPECT_EQ(testoPulsante(f, "cmdOK_0"), QString("Chiude"));
        clicca(f, "cmdOK_0");
    });
    EXPECT_EQ(bytesDi(file), TRE_CLIENTI);
    EXPECT_TRUE(interazione.copioneFinito());
}
