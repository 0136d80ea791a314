// The register window over the main window's register: its two views, the
// summary and the totals, the purchase document and the end-of-use dialog
// opened from it, and the commands by keys and clicks.

#include "grid/finestre/grigliatesto.h"
#include "grid/finestre/modellogriglia.h"
#include "registry/finestre/finestraacquisto.h"
#include "registry/finestre/finestraregistro.h"
#include "registry/registro_acquisti.h"
#include "shell/comandiprincipali.h"
#include "shell/statoshell.h"
#include "supporto/finestre/comandi_finestre.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/sistema_di_prova.h"
#include "supporto/valuta_di_prova.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The user Rossi with the years 2024 and 2025: in 2024
// a computer (depreciable, 25 %) paid in March and a paper bill unpaid; in
// 2025 nothing yet. Today 01/06/2025.
class FinestraRegistroTest : public ::testing::Test {
protected:
    SistemaDiProva sistemaProva{QDate(2025, 6, 1)};
    InterazioneScriptata interazione;
    ValutaDiProva valuta;
    StatoShell stato;
    // Members are destroyed in reverse order of declaration. The window is built on "comandi" and
    // "comandi" on "stato", so this order lets each one go before what it was built on.
    ComandiPrincipali comandi{stato};
    std::unique_ptr<FinestraRegistro> finestra;

    // Ends with a slash, so callers append a year folder or a file name directly.
    QString utente() const { return sistemaProva.cartellaProgramma() + "/Id_Rossi/"; }
    // Builds one line of the stored register, eleven fields separated by tabs, from a document
    // with a single row. For C1, 2.000 at 25 % gives 500,00 deductible, 440,00 of VAT, 940,00 in
    // all and a document total of 2.440,00. The last field is the date key, such as 20240310.
    static QString record(const QString& protocollo, const QString& registrazione,
                          const QString& pagamento, const QString& numero, const QString& importo,
                          const QString& ammortamento) {
        QStringList rigo{"", "Bene " + numero, importo, ammortamento, "", "", "22", "", "", ""};
        // Fills the computed columns of the row in place, so it must run before the totals are
        // taken and before the row is packed into the supplier field.
        calcolaRigoAcquisto(rigo);
        const QStringList totali = totaliAcquisto({rigo});
        // Six fields joined by code 160, then code 3, then VAT number and tax code, each closed by
        // code 1. Both identifiers are empty here, so the two codes 1 stand side by side.
        const QString fornitore =
            QStringList{"Ditta " + numero, "", "Roma", "RM", "", "Via Po 1"}.join(QChar(160)) + QChar(3) +
            QChar(1) + QChar(1);
        return QStringList{protocollo,
                           dataBreve(registrazione),
                           dataBreve(pagamento),
                           numero,
                           dataBreve(registrazione),
                           scriveCampoFornitore(fornitore, {rigo}),
                           totali[AcqImponibileDeducibile],
                           totali[AcqIvaDeducibile],
                           totali[AcqTotaleDeducibile],
                           totali[AcqTotaleDocumento],
                           chiaveData(registrazione)}
            .join('\t');
    }
    void SetUp() override {
        QDir().mkpath(utente() + "2024");
        QDir().mkpath(utente() + "2025");
        // The empty strings at both ends make the text begin and end with a line break, so the
        // file opens with an empty line before the first record.
        const QString righe = QStringList{"", record("1", "10/03/2024", "15/03/2024", "C1", "2.000", "25"),
                                          record("2", "20/04/2024", "--/--/----", "P2", "100", ""), ""}
                                  .join("\r\n");
        scriveBytes(utente() + "2024/RegistroAcquisti.txt", righe.toLatin1());
        // The asset carries the number C1 and the date 10/03/2024 of the first purchase. The tests
        // rely on this pair when they go from the asset to its document and when deleting the
        // document takes the asset with it.
        scriveBytes(utente() + "BeniAmmortizzabili.txt",
                    "1\tC1\t10/03/2024\t2.000,00\t\t2.000,00\t25\t\t\t\t\t20240310\r\n");
        stato.avvio();
        // Today falls in 2025, so the year with the data has to be chosen explicitly before the
        // window is built.
        comandi.selezionaAnnoDelCalendario(2024);
        finestra = std::make_unique<FinestraRegistro>(comandi);
        finestra->resize(1000, 600);
        finestra->aggiorna();
        finestra->show();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to check
        // visibility or send keys to a window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(finestra.get()));
    }
    // Index 1 is the register, 2 the summary, 3 the depreciable assets.
    GrigliaTesto& griglia(int indice) { return *finestra->griglia(indice); }
    // Looks for a label first and falls back to a button, so one helper reads both kinds of widget
    // by object name.
    QString testo(const QString& nome) const {
        if (auto* l = finestra->findChild<QLabel*>(nome)) return l->text();
        return trova<QAbstractButton>(*finestra, nome)->text();
    }
    bool abilitato(const QString& nome) const { return trova(*finestra, nome)->isEnabled(); }
    RegistroAcquisti& registro() { return comandi.registro; }
};

} // namespace

TEST_F(FinestraRegistroTest, IlRegistroConRiepilogoETotali) {
    EXPECT_EQ(testo("lbTitolo"), QString("REGISTRO   A C Q U I S T I"));
    EXPECT_EQ(testo("cmdAggiunge"), QString("Aggiunge"));
    EXPECT_EQ(testo("cmdApre"), QString("Apre ed Edita il Documento Selezionato"));
    EXPECT_FALSE(abilitato("cmdStampa"));
    EXPECT_TRUE(griglia(1).isVisible());
    EXPECT_FALSE(griglia(3).isVisible());
    EXPECT_EQ(griglia(1).accessibleName(), QString("Registro"));
    EXPECT_EQ(griglia(2).accessibleName(), QString("Riepilogo"));
    // Two records, yet the checks below address them as rows 2 and 3: row numbers in this grid
    // start at 2 for the first record.
    ASSERT_EQ(griglia(1).model()->rowCount(), 2);
    EXPECT_EQ(cella(griglia(1), 2, 5), QString("Ditta C1, Roma (RM), Via Po 1"));
    EXPECT_EQ(cella(griglia(1), 3, 2), QString("--/--/----"));
    // Column 10 is the date key written last by record(); it is kept in the model but not shown.
    EXPECT_TRUE(griglia(1).isColumnHidden(10));
    EXPECT_EQ(griglia(1).model()->headerData(0, Qt::Horizontal).toString(),
              QString("Registrazione - Prot."));
    // The cursor on the last record, supplier column.
    EXPECT_EQ(griglia(1).riga(), 3);
    EXPECT_EQ(griglia(1).colonna(), 5);

    // The summary by month of payment: March holds the computer (its first
    // quota 500,00 deducted), the unpaid bill only the year.
    auto* riepilogo = griglia(2).modello();
    EXPECT_EQ(riepilogo->testo(3, 0), QString("Mar."));
    EXPECT_EQ(riepilogo->testo(3, 1), QString("500,00"));
    // Row 4 sits between March (3) and April (5) and repeats the sum of the quarter. Twelve months
    // and four quarters put the year in row 17: 500,00 for the computer plus 100,00 for the unpaid
    // bill.
    EXPECT_EQ(riepilogo->testo(4, 1), QString("500,00"));
    EXPECT_EQ(riepilogo->testo(17, 1), QString("600,00"));
    EXPECT_EQ(riepilogo->coloreSfondo(4, 1), ModelloGriglia::colore(ColoriGriglia::Grigio));
    EXPECT_EQ(riepilogo->coloreSfondo(17, 2), ModelloGriglia::colore(ColoriGriglia::Giallo));
    EXPECT_TRUE(griglia(2).isColumnHidden(3));
    // The totals of 2024: nothing in the year of purchase, the asset in use.
    EXPECT_EQ(testo("lbAmmortamento_0"), QString("Accantonamento Totale dell' esercizio"));
    EXPECT_EQ(testo("txtAmmortamento_0"), QString());
    // 500,00 is 25 % of 2.000,00. The next field holds the full cost of assets still in use and
    // goes blank, not to zero, when none is left.
    EXPECT_EQ(testo("txtAmmortamento_1"), QString("500,00"));
    EXPECT_EQ(testo("txtAmmortamento_2"), QString("2.000,00"));
}

TEST_F(FinestraRegistroTest, AggiungeApreEliminaUnDocumento) {
    // "Aggiunge": a new document at the end, saved and closed.
    quandoAppareDialogo([this](QWidget& dialogo) {
        // The cast to a reference throws if some other dialog appears, so the wrong window cannot
        // pass unnoticed.
        auto& documento = dynamic_cast<FinestraAcquisto&>(dialogo);
        // The next protocol after 1 and 2, with the registration date of the last record proposed.
        EXPECT_EQ(trova<QLabel>(documento, "txtProtocollo")->text(), QString("3"));
        EXPECT_EQ(trova<QAbstractButton>(documento, "txtData_1")->text(), QString("20/04/2024"));
        // The answer is prepared before the click that asks for the date.
        interazione.sceglieData("18/04/2024");
        clicca(documento, "txtData_2");
        QTest::keyClicks(trova<QLineEdit>(documento, "txtNumero"), "T9");
        digita(*documento.griglia(), "Toner");
        // Column 2 is the amount. With no depreciation rate and no share, the whole 50 is
        // deductible.
        scriveInCella(*documento.griglia(), 2, 2, "50");
        clicca(documento, "cmdOK_0");
    });
    // The handler above is registered first because the click returns only once the dialog is
    // closed: the lines below already expect the saved record.
    clicca(*finestra, "cmdAggiunge");
    ASSERT_EQ(registro().numeroDocumenti(), 3);
    ASSERT_EQ(griglia(1).model()->rowCount(), 3);
    EXPECT_EQ(cella(griglia(1), 4, 3), QString("T9"));
    EXPECT_EQ(griglia(1).riga(), 4);
    // The payment date 18/04/2024 puts the 50,00 in April, and the year goes from 600,00 to
    // 650,00.
    EXPECT_EQ(griglia(2).modello()->testo(5, 1), QString("50,00")); // "Apr."
    EXPECT_EQ(griglia(2).modello()->testo(17, 1), QString("650,00"));

    // Enter in the cursor opens the selected record; "Annulla" leaves it.
    cliccaCella(griglia(1), 2, 3);
    quandoAppareDialogo([](QWidget& dialogo) {
        EXPECT_EQ(trova<QLineEdit>(dialogo, "txtNumero")->text(), QString("C1"));
        clicca(dialogo, "cmdOK_0"); // "Chiude": nothing changed
    });
    premi(griglia(1), Qt::Key_Return);
    EXPECT_EQ(griglia(1).riga(), 2);

    // Delete asks, then removes the record and its asset, and renumbers.
    interazione.risponde(Risposta::Si);
    premi(griglia(1), Qt::Key_Delete);
    EXPECT_EQ(interazione.ultimoMessaggio(),
              QString("Sicuro di volere eliminare il rigo selezionato ??"));
    ASSERT_EQ(griglia(1).model()->rowCount(), 2);
    // P2 had protocol 2 and moves up to 1, now in the first record's row.
    EXPECT_EQ(cella(griglia(1), 2, 0), QString("1"));
    EXPECT_EQ(cella(griglia(1), 2, 3), QString("P2"));
    EXPECT_TRUE(registro().beni.righe.isEmpty());
    EXPECT_EQ(testo("txtAmmortamento_2"), QString());
    // The register file is already rewritten at this point, without closing the window or changing
    // view.
    EXPECT_FALSE(bytesDi(utente() + "2024/RegistroAcquisti.txt").contains("C1"));
}

TEST_F(FinestraRegistroTest, BeniFineUsoEDocumentoDelBene) {
    clicca(*finestra, "lbAmmortamento_1");
    EXPECT_EQ(testo("lbTitolo"), QString("REGISTRO dei BENI AMMORTIZZABILI"));
    // The two buttons change task with the view: from here on cmdAggiunge opens the end-of-use
    // dialog and cmdApre leads to the purchase document.
    EXPECT_EQ(testo("cmdAggiunge"),
              QString("Fine Uso Anticipato per il Bene Selezionato\nData e Motivazione"));
    EXPECT_EQ(testo("cmdApre"),
              QString("Seleziona il Documento che contiene i dati del Rigo Selezionato"));
    EXPECT_FALSE(abilitato("cmdElimina"));
    EXPECT_TRUE(griglia(3).isVisible());
    EXPECT_EQ(griglia(3).accessibleName(), QString("Beni ammortizzabili"));
    // Rows in this grid start at 1, unlike the register, where the first record is row 2.
    EXPECT_EQ(cella(griglia(3), 1, 1), QString("C1"));
    // What is left to depreciate: 2.000,00 less the first quota of 500,00.
    EXPECT_EQ(cella(griglia(3), 1, 10), QString("1.500,00"));

    // The end-of-use dialog: a date from the picker, a reason, "O.K.".
    quandoAppareDialogo([this](QWidget& dialogo) {
        EXPECT_EQ(dialogo.objectName(), QString("frmFineUso"));
        EXPECT_EQ(dialogo.windowTitle(), QString("Cessazione Ammortamento per FINE USO FORZATO"));
        interazione.sceglieData("30/06/2024");
        clicca(dialogo, "txtData");
        QTest::keyClicks(trova<QLineEdit>(dialogo, "txtMotivazione"), "Furto");
        clicca(dialogo, "cmdOK");
    });
    clicca(*finestra, "cmdAggiunge");
    EXPECT_EQ(cella(griglia(3), 1, 7), QString("30/06/2024"));
    EXPECT_EQ(cella(griglia(3), 1, 8), QString("Furto"));
    EXPECT_EQ(testo("txtAmmortamento_2"), QString()); // no more in use
    // "ANNULLA" changes nothing; "Annulla Fine Uso" then "O.K." removes it.
    quandoAppareDialogo([](QWidget& dialogo) {
        clicca(dialogo, "cmdAnnullaFineUso");
        EXPECT_EQ(trova<QAbstractButton>(dialogo, "txtData")->text(), QString());
        clicca(dialogo, "cmdAnnulla");
    });
    clicca(*finestra, "cmdAggiunge");
    // The date was cleared in the dialog alone; leaving with cmdAnnulla keeps the one stored
    // before.
    EXPECT_EQ(cella(griglia(3), 1, 7), QString("30/06/2024"));

    // "Seleziona il Documento ...": the record, in the register view.
    clicca(*finestra, "cmdApre");
    EXPECT_EQ(testo("lbTitolo"), QString("REGISTRO   A C Q U I S T I"));
    EXPECT_EQ(griglia(1).riga(), 2);
    // Leaving the assets view wrote the assets file.
    EXPECT_TRUE(bytesDi(utente() + "BeniAmmortizzabili.txt").contains("30/06/2024\tFurto"));

    // From 2025 the asset of 2024 leads back to its year.
    comandi.selezionaAnnoDelCalendario(2025);
    // The 2025 folder has no register file, which gives an empty grid and no document to open.
    finestra->aggiorna();
    EXPECT_EQ(griglia(1).model()->rowCount(), 0);
    EXPECT_FALSE(abilitato("cmdApre"));
    // The assets list is not tied to the chosen year, so the 2024 asset is still there to be
    // selected from 2025.
    finestra->cambiaVista();
    cliccaCella(griglia(3), 1, 2);
    premi(griglia(3), Qt::Key_Return);
    EXPECT_EQ(registro().anno, 2024);
    // A position in the list of years, not a year: 2024 is the first of the two.
    EXPECT_EQ(stato.annoSelezionato, 0);
    EXPECT_EQ(griglia(1).riga(), 2);
    EXPECT_EQ(cella(griglia(1), 2, 3), QString("C1"));

    // An empty assets list cannot be shown.
    registro().beni.righe.clear();
    clicca(*finestra, "lbAmmortamento_0");
    EXPECT_EQ(interazione.ultimoMessaggio(), QString("La lista dei Beni Ammortizzabili è vuota"));
    EXPECT_TRUE(griglia(1).isVisible());
}
