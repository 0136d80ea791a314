/*
 * Drives the electronic-invoice data dialog with real key and mouse events, once for the user's
 * own data and once for a customer's recipient code. The first test types values, checks the
 * reasons shown beside them, saves, and reads the data back from storage, so screen and stored
 * values are both verified. The second runs the dialog modally and finds the new code in the
 * customer archive, still marked as modified. Questions to the user are answered by a script, so
 * an answer has to be queued before the key that raises the question.
 */
#include "supporto/fatturapa_di_prova.h"
#include "invoice/finestre/dialogofatturaelettronica.h"
#include "registry/archivioanagrafiche.h"
#include "supporto/finestre/comandi_finestre.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
using C = CampoFatturaElettronica;

class FinestraDatiFatturaElettronica : public ::testing::Test {
protected:
    // Declared before the archive, which is constructed from it and is destroyed first.
    SistemaDiProva sistemaProva;
    InterazioneScriptata interazioneProva;
    ArchivioFatturaPA archivio{sistemaProva};

    // Selecting everything makes the first key replace the old value. Sending keys one by one
    // exercises the checks made while typing. An empty text sends no key and leaves the box as it
    // was.
    static void scrive(QLineEdit* casella, const QString& testo) {
        casella->setFocus();
        casella->selectAll();
        QTest::keyClicks(casella, testo);
    }
    // A missing label gives a null string, so an expectation of some text fails instead of
    // dereferencing null.
    static QString testo(const QWidget& finestra, const QString& nome) {
        const auto* etichetta = trova<QLabel>(finestra, nome);
        return etichetta ? etichetta->text() : QString();
    }
};
} // namespace

TEST_F(FinestraDatiFatturaElettronica, ValoriControllatiMentreSiScrivonoESalvati) {
    SchedaFatturaElettronica scheda(archivio.utente, archivio.codFile);
    DialogoFatturaElettronica dialogo(scheda);
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
    EXPECT_EQ(dialogo.windowTitle(), "Dati per la Fattura Elettronica");
    EXPECT_EQ(trova<QLineEdit>(dialogo, "txtPartitaIVA")->text(), "01234567897");
    EXPECT_EQ(trova<QPushButton>(dialogo, "cmdOK_0")->text(), "Chiude");
    // Nothing has changed yet, so there is nothing to save and the other button only closes.
    EXPECT_FALSE(trova<QPushButton>(dialogo, "cmdOK_2")->isEnabled());
    EXPECT_EQ(dialogo.findChild<QWidget*>("fraCliente"), nullptr);

    QLineEdit* partitaIva = dialogo.casella(C::PartitaIva);
    // Ten digits, one short of eleven: the length is reported before the check digit.
    scrive(partitaIva, "0123456789");
    EXPECT_EQ(testo(dialogo, "lbMotivoPartitaIVA"), "la Partita IVA deve avere 11 cifre");
    EXPECT_EQ(trova<QPushButton>(dialogo, "cmdOK_0")->text(), "Salva e Chiude");
    // For 0123456789 the odd positions add up to 20 and the doubled even ones, less 9 when above
    // 9, to 23. The total of 43 needs a 7 to reach 50, so 1 is refused and 7 accepted.
    QTest::keyClick(partitaIva, Qt::Key_1);
    EXPECT_EQ(testo(dialogo, "lbMotivoPartitaIVA"),
              "la Partita IVA non è valida: l'ultima cifra (di controllo) non corrisponde alle "
              "altre");
    QTest::keyClick(partitaIva, Qt::Key_Backspace);
    QTest::keyClick(partitaIva, Qt::Key_7);
    EXPECT_EQ(testo(dialogo, "lbMotivoPartitaIVA"), "");

    // The municipality brings its postal code and province.
    scrive(dialogo.casella(C::Comune), "abano terme");
    clicca(dialogo, "cmdCercaComune");
    EXPECT_EQ(dialogo.casella(C::Cap)->text(), "35031");
    EXPECT_EQ(dialogo.casella(C::Provincia)->text(), "PD");

    // Codes are shown in their normal form once the box is left.
    scrive(dialogo.casella(C::Iban), "it60 x054 2811 1010 0000 0123 456");
    // Moving the focus is what triggers the rewriting: spaces go and letters become capitals.
    dialogo.casella(C::Nome)->setFocus();
    EXPECT_EQ(dialogo.casella(C::Iban)->text(), "IT60X0542811101000000123456");

    // Saves without closing, after which the dialog counts as unchanged again.
    clicca(dialogo, "cmdOK_2");
    EXPECT_EQ(trova<QPushButton>(dialogo, "cmdOK_0")->text(), "Chiude");
    const DatiFatturaElettronica salvati = leggeDatiFatturaElettronica(archivio.utente);
    EXPECT_EQ(salvati.valore(C::Comune), "abano terme");
    EXPECT_EQ(salvati.valore(C::Cap), "35031");
    EXPECT_TRUE(interazioneProva.messaggi().isEmpty());

    // Esc with a change asks whether to save it.
    scrive(dialogo.casella(C::Indirizzo), "Via Roma 2");
    interazioneProva.risponde(Risposta::Annulla);
    QTest::keyClick(&dialogo, Qt::Key_Escape);
    EXPECT_TRUE(dialogo.isVisible());
    interazioneProva.risponde(Risposta::Si);
    QTest::keyClick(&dialogo, Qt::Key_Escape);
    EXPECT_FALSE(dialogo.isVisible());
    // Esc normally rejects a QDialog; after a saved change the result is Accepted.
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    EXPECT_EQ(leggeDatiFatturaElettronica(archivio.utente).valore(C::Indirizzo), "Via Roma 2");
}

TEST_F(FinestraDatiFatturaElettronica, DallArchivioIlCodiceDelCliente) {
    ArchivioAnagrafiche clienti(TipoArchivio::Clienti, archivio.archivio,
                                sistemaProva.cartellaProgramma(), archivio.codFile);
    clienti.carica();
    clienti.selezionaDocumento({});
    bool visto = false;
    // Queued before the modal call below, which blocks: the lambda runs inside the dialog's own
    // event loop. Its ASSERT leaves only the lambda, so the flag proves that the steps were
    // reached.
    QTimer::singleShot(0, [&] {
        auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialogo, nullptr);
        visto = true;
        auto* gruppo = trova<QWidget>(*dialogo, "fraCliente");
        EXPECT_TRUE(gruppo && gruppo->isVisible());
        auto* codice = trova<QLineEdit>(*dialogo, "txtCodiceDestinatario");
        EXPECT_EQ(codice->text(), "0000000");
        // Typed in small letters and accepted as it stands; the archive receives it in capitals.
        scrive(codice, "m5uxcr1");
        EXPECT_EQ(testo(*dialogo, "lbMotivoCodiceDestinatario"), "");
        clicca(*dialogo, "cmdOK_0");
    });
    EXPECT_TRUE(DialogoFatturaElettronica::apriPerCliente(clienti, archivio.utente,
                                                          archivio.codFile));
    EXPECT_TRUE(visto);
    EXPECT_EQ(clienti.recapito().codiceDestinatario, "M5UXCR1");
    EXPECT_TRUE(clienti.modificato()); // saved with the archive's own save bar
}
