// The purchase document window driven as the user drives it: the header,
// the rows typed in the grid with their rules, the save bar, the navigation
// among the register's documents and the questions on unsaved changes.

#include "grid/finestre/grigliatesto.h"
#include "grid/finestre/modellogriglia.h"
#include "registry/ambiente_acquisti.h"
#include "registry/finestre/finestraacquisto.h"
#include "supporto/finestre/comandi_finestre.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace {

class FinestraAcquistoTest : public AmbienteAcquisti {
protected:
    std::unique_ptr<DocumentoAcquisto> documento;
    std::unique_ptr<FinestraAcquisto> finestra;

    void apre(bool esistente, int riga = 0) {
        documento = std::make_unique<DocumentoAcquisto>(registro);
        if (esistente)
            documento->ImpostaDocumento(true, riga);
        else
            documento->ImpostaDocumento(false, registro.aggiungeRigaVuota());
        finestra = std::make_unique<FinestraAcquisto>(*documento);
        finestra->resize(1000, 660);
        finestra->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(finestra.get()));
    }
    GrigliaTesto& griglia() { return *finestra->griglia(); }
    QString testo(const QString& nome) const {
        if (auto* l = finestra->findChild<QLabel*>(nome)) return l->text();
        return trova<QAbstractButton>(*finestra, nome)->text();
    }
    bool abilitato(const QString& nome) const { return trova(*finestra, nome)->isEnabled(); }
    bool visibile(const QString& nome) const { return trova(*finestra, nome)->isVisible(); }
    void cliccaEtichetta(const QString& nome) {
        QTest::mouseClick(trova<QLabel>(*finestra, nome), Qt::LeftButton);
    }
};

} // namespace

TEST_F(FinestraAcquistoTest, UnNuovoDocumentoScrittoNellaGriglia) {
    apre(false);
    EXPECT_EQ(testo("lbTitolo"), QString(" A N N O  2024  - Procedura per la Registrazione di "
                                         "Acquisti e/o Spese documentate."));
    EXPECT_EQ(testo("txtProtocollo"), QString("1"));
    EXPECT_EQ(testo("txtData_1"), QString("15/03/2024"));
    EXPECT_EQ(testo("txtData_0"), QString("--/--/----"));
    // A new document starts modified.
    EXPECT_EQ(testo("cmdOK_0"), QString("Salva e Chiude"));
    EXPECT_TRUE(abilitato("cmdOK_2"));
    EXPECT_EQ(griglia().accessibleName(), QString("Righi del documento"));
    EXPECT_EQ(griglia().riga(), 2);
    EXPECT_EQ(griglia().colonna(), 1);

    digita(griglia(), "Computer portatile");
    scriveInCella(griglia(), 2, 2, "1000");
    // A depreciation rate above 100 is 100, in the cell and in the editor.
    scriveInCella(griglia(), 2, 3, "150");
    EXPECT_EQ(cella(griglia(), 2, 3), QString("100"));
    EXPECT_EQ(testoEditor(griglia()), QString("100"));
    scriveInCella(griglia(), 2, 3, "20");
    // The VAT rate takes two digits.
    scriveInCella(griglia(), 2, 6, "225");
    EXPECT_EQ(cella(griglia(), 2, 6), QString("22"));
    // A deductible share of 100 or more empties the cell (100 %).
    scriveInCella(griglia(), 2, 4, "100");
    EXPECT_EQ(testoEditor(griglia()), QString());
    const QStringList calcolate{cella(griglia(), 2, 5), cella(griglia(), 2, 7),
                                cella(griglia(), 2, 8), cella(griglia(), 2, 9)};
    EXPECT_EQ(calcolate, (QStringList{"200,00", "220,00", "420,00", "1.220,00"}));
    // The totals row, yellow where it sums.
    auto* modello = griglia().modello();
    EXPECT_EQ(modello->testo(1, 9), QString("1.220,00"));
    EXPECT_EQ(modello->coloreSfondo(1, 9), ModelloGriglia::colore(ColoriGriglia::Giallo));
    EXPECT_EQ(modello->testo(1, 1), QString("TOTALI ---> "));
    // Right from the deductible share skips the computed column 5.
    cliccaCella(griglia(), 2, 4);
    premi(griglia(), Qt::Key_Tab);
    EXPECT_EQ(griglia().colonna(), 6);

    // The kind: documented expenses have no number box.
    QTest::keyClicks(trova<QLineEdit>(*finestra, "txtNumero"), "F/12");
    EXPECT_TRUE(visibile("txtNumero"));
    clicca(*finestra, "chTipo_1");
    EXPECT_FALSE(visibile("txtNumero"));
    EXPECT_FALSE(visibile("lbNumero"));
    EXPECT_TRUE(trova<QCheckBox>(*finestra, "chTipo_1")->isChecked());
    EXPECT_FALSE(trova<QCheckBox>(*finestra, "chTipo_0")->isChecked());
    clicca(*finestra, "chTipo_1"); // the tick taken away: back to "Fattura"
    EXPECT_TRUE(trova<QCheckBox>(*finestra, "chTipo_0")->isChecked());
    EXPECT_TRUE(visibile("txtNumero"));

    // The dates: the field or its label opens the picker; the registration
    // date's year is the register's.
    interazione.sceglieData("01/03/2024").sceglieData("12/03/2024");
    clicca(*finestra, "txtData_0");
    cliccaEtichetta("lbData_2");
    EXPECT_EQ(testo("txtData_0"), QString("01/03/2024"));
    EXPECT_EQ(testo("txtData_2"), QString("12/03/2024"));
    interazione.sceglieData("14/03/2024");
    clicca(*finestra, "txtData_1");
    EXPECT_EQ(interazione.eventi().back().annoBloccato, 2024);
    clicca(*finestra, "cmdUguale_0"); // registration = payment
    EXPECT_EQ(testo("txtData_1"), QString("12/03/2024"));

    // "Salva": the record in the register, the window clean and still open.
    clicca(*finestra, "cmdOK_2");
    ASSERT_EQ(registro.numeroDocumenti(), 1);
    EXPECT_EQ(registro.documenti[0][RegNumero], QString("F/12"));
    EXPECT_EQ(registro.documenti[0][RegTotaleDocumento], QString("1.220,00"));
    EXPECT_EQ(registro.beni.righe.size(), 1);
    EXPECT_EQ(testo("cmdOK_0"), QString("Chiude"));
    EXPECT_FALSE(abilitato("cmdOK_1"));
    EXPECT_TRUE(finestra->isVisible());
    EXPECT_TRUE(interazione.messaggi().isEmpty());
}

TEST_F(FinestraAcquistoTest, DateIncoerentiENessunaPerditaAllaChiusura) {
    apre(false);
    interazione.sceglieData("20/03/2024");
    clicca(*finestra, "txtData_0"); // issued after its registration
    digita(griglia(), "Carta");
    clicca(*finestra, "cmdOK_0");
    EXPECT_EQ(interazione.ultimoMessaggio(),
              QString("Attenzione, date non corrette !!\nLa data di Emissione è posteriore a "
                      "quella di Registrazione."));
    EXPECT_TRUE(finestra->isVisible());
    EXPECT_EQ(registro.documenti[0][RegFornitore], QString()); // still the empty new row

    // The close box asks; No keeps the window.
    interazione.risponde(Risposta::No);
    finestra->close();
    EXPECT_EQ(interazione.ultimoMessaggio(),
              QString("Sicuro di voler chiudere questa procedura senza salvare le modifiche ??"));
    EXPECT_TRUE(finestra->isVisible());

    // Esc saves what was changed, and closes.
    interazione.sceglieData("10/03/2024");
    clicca(*finestra, "txtData_0");
    QTest::keyClick(finestra.get(), Qt::Key_Escape);
    EXPECT_FALSE(finestra->isVisible());
    ASSERT_EQ(registro.numeroDocumenti(), 1);
    EXPECT_TRUE(registro.documenti[0][RegFornitore].contains("Carta"));
}

TEST_F(FinestraAcquistoTest, NavigazioneTraIDocumentiDelRegistro) {
    registra("01/02/2024", "01/02/2024", "A", "100");
    registra("02/02/2024", "02/02/2024", "B", "200");
    registra("03/02/2024", "03/02/2024", "C", "300");
    apre(true, 0);
    EXPECT_EQ(testo("txtProtocollo"), QString("1"));
    EXPECT_EQ(testo("cmdOK_0"), QString("Chiude"));
    EXPECT_FALSE(abilitato("cmdNaviga_0"));
    EXPECT_FALSE(abilitato("cmdNaviga_1"));
    EXPECT_TRUE(abilitato("cmdNaviga_3"));
    EXPECT_EQ(testo("txtFornitore"), QString("Ditta A, Srl, Roma (RM), Via Po 1"));
    EXPECT_EQ(testo("txtPartitaIva"), QString("01234567890"));

    clicca(*finestra, "cmdNaviga_2");
    EXPECT_EQ(trova<QLineEdit>(*finestra, "txtNumero")->text(), QString("B"));
    auto* barra = trova<QScrollBar>(*finestra, "VScroll1");
    EXPECT_EQ(barra->maximum(), 2);
    EXPECT_EQ(barra->value(), 1);

    // Changed, then "Annulla" to the question: the window and the bar stay.
    scriveInCella(griglia(), 2, 1, "Bene B modificato");
    interazione.risponde(Risposta::Annulla);
    clicca(*finestra, "cmdNaviga_3");
    EXPECT_EQ(interazione.ultimoMessaggio(),
              QString("Il documento è stato modificato. Salvare le modifiche ??"));
    EXPECT_EQ(trova<QLineEdit>(*finestra, "txtNumero")->text(), QString("B"));
    interazione.risponde(Risposta::Annulla);
    barra->setValue(2);
    EXPECT_EQ(barra->value(), 1);
    // "Nuovo Documento" is refused with changes.
    clicca(*finestra, "cmdNuovo");
    EXPECT_EQ(interazione.ultimoMessaggio(),
              QString("Prima di passare ad un Nuovo Documento occorre Salvare le modifiche "
                      "apportate al Documento in elaborazione"));
    // Yes saves and moves.
    interazione.risponde(Risposta::Si);
    clicca(*finestra, "cmdNaviga_3");
    EXPECT_EQ(trova<QLineEdit>(*finestra, "txtNumero")->text(), QString("C"));
    EXPECT_FALSE(abilitato("cmdNaviga_3"));
    EXPECT_TRUE(registro.documenti[1][RegFornitore].contains("Bene B modificato"));

    // The scroll bar moves too; "Nuovo Documento" on a clean document.
    barra->setValue(0);
    EXPECT_EQ(trova<QLineEdit>(*finestra, "txtNumero")->text(), QString("A"));
    clicca(*finestra, "cmdNuovo");
    EXPECT_EQ(testo("txtProtocollo"), QString("4"));
    EXPECT_EQ(testo("txtData_1"), QString("03/02/2024"));
    EXPECT_EQ(barra->maximum(), 3);
    EXPECT_TRUE(interazione.copioneFinito());
}

TEST_F(FinestraAcquistoTest, ComandiDeiRighiFornitoreEAiuto) {
    apre(false);
    digita(griglia(), "primo");
    clicca(*finestra, "cmdRigo_0"); // "Aggiunge Rigo": the caret on the new row
    EXPECT_EQ(griglia().riga(), 3);
    EXPECT_EQ(griglia().colonna(), 1);
    digita(griglia(), "secondo");
    clicca(*finestra, "cmdRigo_2"); // up
    EXPECT_EQ(cella(griglia(), 2, 1), QString("secondo"));
    EXPECT_EQ(griglia().riga(), 2);
    interazione.risponde(Risposta::No);
    clicca(*finestra, "cmdRigo_1"); // "Elimina Rigo" asks for a row with data
    EXPECT_EQ(interazione.ultimoMessaggio(),
              QString("Sicuro di volere eliminare il rigo selezionato ??"));
    EXPECT_EQ(griglia().model()->rowCount(), 2);
    interazione.risponde(Risposta::Si);
    clicca(*finestra, "cmdRigo_1");
    EXPECT_EQ(griglia().model()->rowCount(), 1);
    EXPECT_EQ(cella(griglia(), 2, 1), QString("primo"));

    // The supplier archive is not there yet: the caption says so.
    cliccaEtichetta("txtFornitore");
    EXPECT_EQ(interazione.ultimoMessaggio(),
              QString("La finestra «Archivio Fornitori» non è ancora disponibile in questa "
                      "versione del programma."));
    // ... and once given, the supplier it hands back is shown.
    documento->archivioFornitori = [](const QString&) {
        return std::optional<QString>(fornitore("Nuovo"));
    };
    clicca(*finestra, "lbFornitore");
    EXPECT_EQ(testo("txtFornitore"), QString("Nuovo, Srl, Roma (RM), Via Po 1"));

    clicca(*finestra, "cmdHelp"); // a note: no answer
    EXPECT_EQ(interazione.eventi().back().tipo, InterazioneScriptata::Tipo::Help);
    EXPECT_EQ(interazione.eventi().back().testo, DocumentoAcquisto::testoHelp());
}

// The kind boxes driven by a screen reader's "Toggle" action (no click) act
// as clicks do: one excludes the other, and the number box follows.
TEST_F(FinestraAcquistoTest, IlTipoSiSceglieAncheDaLettoreDiSchermo) {
    apre(false);
    attivaDaLettoreSchermo(*finestra, "chTipo_1");
    EXPECT_TRUE(documento->speseDocumentate);
    EXPECT_TRUE(trova<QCheckBox>(*finestra, "chTipo_1")->isChecked());
    EXPECT_FALSE(trova<QCheckBox>(*finestra, "chTipo_0")->isChecked());
    EXPECT_FALSE(visibile("txtNumero"));
    attivaDaLettoreSchermo(*finestra, "chTipo_0");
    EXPECT_FALSE(documento->speseDocumentate);
    EXPECT_FALSE(trova<QCheckBox>(*finestra, "chTipo_1")->isChecked());
    EXPECT_TRUE(visibile("txtNumero"));
}
