// "Importa Fatture Ricevute" from the register window: the file chooser,
// the preview grid with a row left out, "Registra", and the new row in the
// register; the readable view saved as PDF.

#include "grid/finestre/grigliatesto.h"
#include "invoice/elettronica/datifatturaelettronica.h"
#include "invoice/elettronica/vistafatturapa.h"
#include "registry/finestre/dialogoricevute.h"
#include "registry/finestre/finestraregistro.h"
#include "registry/registro_acquisti.h"
#include "shell/comandiprincipali.h"
#include "shell/statoshell.h"
#include "supporto/fatturapa_di_prova.h"
#include "supporto/finestre/comandi_finestre.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/ricevute_di_prova.h"
#include "supporto/sistema_di_prova.h"
#include "supporto/valuta_di_prova.h"

#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The window holds comandi, which in turn is built on stato; finestra is declared last so that it
// is destroyed before both.
class DialogoRicevuteTest : public ::testing::Test {
protected:
    SistemaDiProva sistemaProva{QDate(2026, 12, 16)};
    InterazioneScriptata interazione;
    ValutaDiProva valuta;
    StatoShell stato;
    ComandiPrincipali comandi{stato};
    std::unique_ptr<FinestraRegistro> finestra;

    QString utente() const { return sistemaProva.cartellaProgramma() + "/Id_Rossi/"; }

    void SetUp() override {
        // The year folder and the professional's invoicing data are on disk before avvio and the
        // choice of the year, and the window is built only after these.
        QDir().mkpath(utente() + "2026");
        ASSERT_TRUE(salvaDatiFatturaElettronica(utente(), ArchivioFatturaPA::professionista()));
        stato.avvio();
        comandi.selezionaAnnoDelCalendario(2026);
        finestra = std::make_unique<FinestraRegistro>(comandi);
        finestra->resize(1100, 600);
        finestra->aggiorna();
        finestra->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(finestra.get()));
    }
};

TEST_F(DialogoRicevuteTest, DalPulsanteAlleNuoveRigheDelRegistro) {
    // A default CorpoAMano carries number FT/12, so the two documents in the file differ by their
    // number.
    CorpoAMano escluso;
    escluso.numero = "FT/99";
    const QString file = sistemaProva.radice() + "/IT05555555555_A1.xml";
    scriveBytes(file, xmlAMano({CorpoAMano{}, escluso}));
    // The answer is queued before the click, because the file chooser is asked for while the click
    // is being handled.
    interazione.sceglieFile(file);
    // If the dialog never appeared, none of the checks in the callback would run; this flag turns
    // that into a failure.
    bool visto = false;
    quandoAppareDialogo([&](QWidget& dialogo) {
        visto = true;
        // The cast to a reference throws if another dialog appears, instead of going on with the
        // wrong one.
        auto& d = dynamic_cast<DialogoRicevute&>(dialogo);
        GrigliaTesto& g = *d.griglia();
        // Grid row 0 is the heading, so the documents start at row 1; column 0 says whether each
        // one will be registered.
        EXPECT_EQ(cella(g, 0, 1), QString("Fornitore"));
        EXPECT_EQ(cella(g, 1, 0), QString("Sì"));
        EXPECT_EQ(cella(g, 1, 1), QString("Cartoleria Esposito S.r.l."));
        EXPECT_EQ(cella(g, 1, 2), QString("FT/12"));
        EXPECT_EQ(cella(g, 1, 4), QString("100,00"));
        EXPECT_EQ(cella(g, 1, 10), QString("nuova"));
        EXPECT_EQ(cella(g, 2, 2), QString("FT/99"));
        // The second document is left out (the space bar on its row).
        cliccaCella(g, 2, 1);
        premi(g, Qt::Key_Space);
        EXPECT_EQ(cella(g, 2, 0), QString("No"));
        clicca(d, "cmdRegistra");
    });
    clicca(*finestra, "cmdImportaRicevute");
    ASSERT_TRUE(visto);
    // The count covers the documents left on "Sì": two in the file, one registered.
    EXPECT_EQ(interazione.messaggi(), QStringList({"Registrate 1 fatture ricevute."}));
    RegistroAcquisti& r = comandi.registro;
    ASSERT_EQ(r.numeroDocumenti(), 1);
    EXPECT_EQ(r.documenti[0][RegNumero], QString("FT/12"));
    EXPECT_EQ(r.rigaCorrente, 0);
    GrigliaTesto& registro = *finestra->griglia(1);
    // Document 0 stands on grid row 2, which is why rigaCorrente is 0 while the grid's row is 2.
    EXPECT_EQ(cella(registro, 2, RegFornitore), QString("Cartoleria Esposito S.r.l., Napoli (NA), Corso Umberto I 22"));
    EXPECT_EQ(registro.riga(), 2);
    // The received file is kept in the year's folder under its own name.
    EXPECT_TRUE(QFile::exists(utente() + "2026/FattureRicevute/IT05555555555_A1.xml"));
}

TEST_F(DialogoRicevuteTest, LaVistaSiSalvaInPdf) {
    DialogoVistaFattura vista(htmlFatturaPA(leggeFatturaPA(xmlAMano({CorpoAMano{}}))));
    EXPECT_TRUE(vista.testo()->toPlainText().contains("Cartoleria Esposito S.r.l."));
    const QString pdf = sistemaProva.radice() + "/fattura.pdf";
    ASSERT_TRUE(vista.salvaPdf(pdf));
    // Checks the signature that opens a PDF, not the pages.
    EXPECT_TRUE(bytesDi(pdf).startsWith("%PDF"));
}

} // namespace
