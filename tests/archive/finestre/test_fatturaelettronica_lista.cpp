// "Fattura Elettronica" on the document list through its real widgets: the
// invoice written at once, the credit note through the document chooser,
// which asks for the invoice it corrects.

#include "archive/comandilista.h"
#include "archive/finestre/finestralistadocumenti.h"
#include "grid/finestre/grigliatesto.h"
#include "shell/comandiprincipali.h"
#include "shell/statoshell.h"
#include "supporto/fatturapa_di_prova.h"
#include "supporto/finestre/comandi_finestre.h"
#include "supporto/valuta_di_prova.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Opens the document list window on an archive with two invoices and one credit note of the same
// customer. The order of the members matters: archivio is built from sistemaProva, and the window,
// declared last, is destroyed before the commands and the state it works on.
class FatturaElettronicaDallaLista : public ::testing::Test {
protected:
    SistemaDiProva sistemaProva;
    InterazioneScriptata interazione;
    ValutaDiProva valuta;
    ArchivioFatturaPA archivio{sistemaProva};
    StatoShell stato;
    std::unique_ptr<ComandiPrincipali> comandi;
    std::unique_ptr<FinestraListaDocumenti> finestra;

    void SetUp() override {
        const RigaAnagrafica verdi = clienteVerdi();
        archivio.scriveDocumento(2024, "Verdi_001_1003", ArchivioFatturaPA::esempio(verdi));
        archivio.scriveDocumento(2024, "Verdi_002_1503", ArchivioFatturaPA::esempio(verdi));
        archivio.scriveDocumento(2024, "Verdi_001_2003_NC", ArchivioFatturaPA::esempio(verdi));
        // The state must hold the folders and the selected year before the commands are built on
        // it, and the list is composed before the window shows it.
        stato.CartellaArchivio = archivio.archivio;
        stato.CartellaUtente = archivio.utente;
        stato.FileRtfTemporaneo = sistemaProva.cartellaLavoro() + "/FileTemp.Rtf";
        stato.anni = {"2024"};
        stato.annoSelezionato = 0;
        comandi = std::make_unique<ComandiPrincipali>(stato);
        comandi->lista.anno = 2024;
        comandi->lista.ComponeLista();
        finestra = std::make_unique<FinestraListaDocumenti>(*comandi);
        finestra->resize(1280, 800);
        finestra->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(finestra.get()));
    }
    // Names of the files in the 2024 output folder; their count tells whether a click wrote
    // something.
    QStringList scritti() const {
        return QDir(archivio.uscita(2024)).entryList(QDir::Files);
    }
};

} // namespace

TEST_F(FatturaElettronicaDallaLista, LaNotaDiCreditoSceglieNelSceglitoreLaFatturaCorretta) {
    // The invoice selected (the last one): written, the message says where.
    clicca(*finestra, "cmdFatturaElettronica");
    ASSERT_EQ(scritti().size(), 1);
    EXPECT_EQ(interazione.ultimoMessaggio(),
              ComandiLista::messaggioScritta(archivio.uscita(2024) + scritti()[0]));

    // The credit note: the chooser in its invoice mode, cancelled first.
    cliccaCella(*finestra->griglia(1), 2, ColCliente);
    // Forgets the message of the invoice, so that the check for no messages after the cancel
    // speaks of this click alone.
    interazione.azzera();
    QString titolo, pulsante;
    // The answer to the dialog is set up before the click that opens it, because the dialog is
    // over by the time clicca returns. What it showed is copied out and checked afterwards.
    quandoAppareDialogo([&](QWidget& d) {
        titolo = d.windowTitle();
        pulsante = trova<QPushButton>(d, "cmdMove_0")->text();
        EXPECT_TRUE(trova<QPushButton>(d, "cmdMove_0")->isVisible());
        EXPECT_FALSE(trova<QPushButton>(d, "cmdMove_1")->isVisible());
        clicca(d, "cmdAnnulla");
    });
    clicca(*finestra, "cmdFatturaElettronica");
    EXPECT_TRUE(titolo.startsWith(ComandiLista::titoloSceltaFattura("1"))) << titolo.toStdString();
    EXPECT_EQ(pulsante, SceltaDocumento::DIDASCALIA_SCELTA_FATTURA);
    EXPECT_TRUE(interazione.messaggi().isEmpty());
    // Cancelling the chooser writes nothing: the invoice's file is still the only one.
    EXPECT_EQ(scritti().size(), 1);

    // Then the first invoice chosen: TD04 naming it.
    quandoAppareDialogo([&](QWidget& d) {
        auto* g = d.findChild<GrigliaTesto*>("FGrid1");
        cliccaCella(*g, 2, ColCliente);
        // Makes sure the row clicked is invoice 1, the number expected in the XML below.
        EXPECT_EQ(cella(*g, 2, ColNumero), QString("1"));
        clicca(d, "cmdMove_0");
    });
    clicca(*finestra, "cmdFatturaElettronica");
    ASSERT_EQ(scritti().size(), 2);
    QString nota;
    // The folder listing does not say which of the two files is new, so the credit note is found
    // as the one whose path the last message names. Without a match nota stays empty and the test
    // stops at the assertion.
    for (const QString& f : scritti())
        if (interazione.ultimoMessaggio() == ComandiLista::messaggioScritta(archivio.uscita(2024) + f))
            nota = archivio.uscita(2024) + f;
    ASSERT_FALSE(nota.isEmpty());
    const NodoXml xml = leggeXml(bytesDi(nota));
    const QString generali = "FatturaElettronicaBody/DatiGenerali/";
    EXPECT_EQ(xml.valore(generali + "DatiGeneraliDocumento/TipoDocumento"), QString("TD04"));
    // The link names the chosen invoice by number and year, "1 /2024", blank included.
    EXPECT_EQ(xml.valore(generali + "DatiFattureCollegate/IdDocumento"), QString("1 /2024"));
    EXPECT_EQ(validaConSchema(nota), QString());
    // The list is where it was.
    EXPECT_EQ(comandi->lista.GrigliaCorrente, GRIGLIA_NOTE);
}
