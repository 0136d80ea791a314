// The road of a purchase through the real windows, from the main window: a
// depreciable purchase recorded in last year's register with a supplier from
// the archive, seen in the register, its summary and its assets, then in the
// income tax window of that year and, as the first depreciation quota, of the
// following year; the typed paid amounts stay with their year.

#include "grid/finestre/grigliatesto.h"
#include "grid/finestre/modellogriglia.h"
#include "registry/archivioanagrafiche.h"
#include "registry/finestre/finestraacquisto.h"
#include "registry/finestre/finestraregistro.h"
#include "shell/filedocumento.h"
#include "shell/finestre/mdifatture.h"
#include "supporto/finestre/comandi_finestre.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/sistema_di_prova.h"
#include "tax/finestre/finestraquadro.h"
#include "util/importi.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Today 16/12/2026; the user "Utente" has 2025 and 2026, an invoice of
// 30.000,00 in March 2025, and the supplier Ferri in the supplier archive.
class StradaAcquisto : public ::testing::Test {
protected:
    SistemaDiProva sistemaProva;
    InterazioneScriptata interazione;
    std::unique_ptr<MdiFatture> finestra;

    QString programma() const { return sistemaProva.cartellaProgramma(); }
    QString utente() const { return programma() + "/Id_Utente/"; }

    void SetUp() override {
        QDir().mkpath(utente() + "2025");
        QDir().mkpath(utente() + "2026");
        Documento d;
        d.stringaCliente = "\x01Verdi\x01";
        d.dichiarazioni.aliquote = {"22", "4", "", "20"};
        d.griglie[0].totale = 30000;
        d.griglie[0].righe = {{"Progetto", "30.000,00"}};
        d.testoCliente = "Spett/le Verdi";
        scriveBytes(utente() + "2025/Verdi_001_1003", bytesDocumento(d));
        scriveBytes(programma() + "/DatiFornitori.txt",
                    "Ferri\tSrl\tMilano\tMI\t20100\tVia Roma 1\t01234567890,FRRMRA80A01F205X\r\n");

        finestra = std::make_unique<MdiFatture>();
        finestra->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(finestra.get()));
        finestra->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(finestra.get()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !interazione.eventi().empty(); }, 2000));
        interazione.azzera(); // the screen check's note
    }

    void anno(Qt::Key tasto) {
        auto* combo = trova<QComboBox>(*finestra, "Combo1");
        combo->setFocus();
        QTest::keyClick(combo, tasto);
    }
    // The supplier archive as the purchase document gets it: the first
    // supplier of the archive file handed over.
    void collegaArchivioFornitori(FinestraRegistro& registro) {
        const QString cartella = finestra->stato().CartellaArchivio;
        registro.impostaArchivioFornitori([cartella, this](const QString& stringa) {
            ArchivioAnagrafiche archivio(TipoArchivio::Fornitori, cartella, programma(),
                                         programma() + "/CodFile");
            archivio.carica();
            archivio.selezionaDocumento(stringa);
            archivio.selezionaCella(0, 0);
            const auto consegna = archivio.consegna(true, stringa);
            return consegna ? std::optional<QString>(consegna->stringa) : std::nullopt;
        });
    }
};

QString testoDi(const QWidget& finestra, const QString& nome) {
    if (auto* l = finestra.findChild<QLabel*>(nome)) return l->text();
    return trova<QAbstractButton>(finestra, nome)->text();
}

} // namespace

TEST_F(StradaAcquisto, DalRegistroAlQuadroContabile) {
    anno(Qt::Key_Home);
    ASSERT_EQ(finestra->comandi().lista.anno, 2025);

    // "Registro Acquisti": the register of 2025, empty.
    clicca(*finestra, "wlFile_6");
    auto* registro = finestra->findChild<FinestraRegistro*>("frmRegistro");
    ASSERT_NE(registro, nullptr);
    ASSERT_TRUE(registro->isVisible());
    collegaArchivioFornitori(*registro);
    GrigliaTesto& righeRegistro = *registro->griglia(1);
    EXPECT_EQ(righeRegistro.model()->rowCount(), 0);

    // "Aggiunge": the purchase document, dated within its register's year.
    quandoAppareDialogo([this](QWidget& dialogo) {
        auto& documento = dynamic_cast<FinestraAcquisto&>(dialogo);
        EXPECT_EQ(testoDi(documento, "txtProtocollo"), QString("1"));
        EXPECT_EQ(testoDi(documento, "txtData_1"), QString("31/12/2025"));
        clicca(documento, "lbFornitore");
        EXPECT_EQ(testoDi(documento, "txtFornitore"),
                  QString("Ferri, Srl, Milano (MI), Via Roma 1"));
        EXPECT_EQ(testoDi(documento, "txtPartitaIva"), QString("01234567890"));
        interazione.sceglieData("10/03/2025");
        clicca(documento, "txtData_0");
        clicca(documento, "cmdUguale_1"); // paid on the day of issue
        EXPECT_EQ(testoDi(documento, "txtData_2"), QString("10/03/2025"));
        QTest::keyClicks(trova<QLineEdit>(documento, "txtNumero"), "F12");
        GrigliaTesto& righi = *documento.griglia();
        EXPECT_EQ(righi.accessibleName(), QString("Righi del documento"));
        digita(righi, "Computer");
        scriveInCella(righi, 2, 2, "2000");
        scriveInCella(righi, 2, 3, "25");
        scriveInCella(righi, 2, 6, "22");
        EXPECT_EQ(cella(righi, 1, 8), QString("940,00"));
        EXPECT_EQ(cella(righi, 1, 9), QString("2.440,00"));
        clicca(documento, "cmdOK_0"); // "Salva e Chiude"
    });
    clicca(*registro, "cmdAggiunge");
    EXPECT_TRUE(interazione.messaggi().isEmpty());

    // The register, its summary by month of payment, the assets.
    ASSERT_EQ(righeRegistro.model()->rowCount(), 1);
    EXPECT_EQ(cella(righeRegistro, 2, 3), QString("F12"));
    EXPECT_EQ(cella(righeRegistro, 2, 5), QString("Ferri, Srl, Milano (MI), Via Roma 1"));
    EXPECT_EQ(cella(righeRegistro, 2, 8), QString("940,00"));
    const ModelloGriglia* riepilogo = registro->griglia(2)->modello();
    EXPECT_EQ(riepilogo->testo(3, 1), QString("500,00")); // March
    EXPECT_EQ(riepilogo->testo(17, 1), QString("500,00"));
    EXPECT_EQ(testoDi(*registro, "txtAmmortamento_2"), QString("2.000,00"));
    clicca(*finestra, "wlFile_6"); // "Registro Beni Ammortizzabili"
    ASSERT_TRUE(registro->griglia(3)->isVisible());
    EXPECT_EQ(cella(*registro->griglia(3), 1, 1), QString("F12"));
    EXPECT_EQ(cella(*registro->griglia(3), 1, 10), QString("1.500,00"));
    EXPECT_TRUE(bytesDi(utente() + "2025/RegistroAcquisti.txt").contains("F12"));
    EXPECT_TRUE(bytesDi(utente() + "BeniAmmortizzabili.txt").contains("F12"));

    // "Calcolo IRPEF": the purchase among the costs, the tax of 2025's law.
    clicca(*finestra, "wlFile_8");
    auto* quadro = finestra->findChild<FinestraQuadro*>("frmQuadro");
    ASSERT_NE(quadro, nullptr);
    ASSERT_TRUE(quadro->isVisible());
    EXPECT_FALSE(registro->isVisible());
    const ModelloGriglia* contabile = quadro->griglia(1)->modello();
    const ModelloGriglia* irpef = quadro->griglia(2)->modello();
    const auto riga = [&](const char* etichetta) {
        for (int r = 2; r < 20; ++r)
            if (contabile->testo(r, 0) == QString::fromUtf8(etichetta)) return r;
        ADD_FAILURE() << etichetta;
        return 0;
    };
    EXPECT_EQ(contabile->testo(riga("Marzo"), 4), QString("500,00"));
    EXPECT_EQ(contabile->testo(riga("Marzo"), 5), QString("440,00"));
    EXPECT_EQ(contabile->testo(riga("Ammortamenti"), 4), QString()); // the year of purchase
    const int anno2025 = riga("   A N N O");
    const double vendite = valoreImporto(contabile->testo(anno2025, 1));
    EXPECT_EQ(vendite, 30000);
    EXPECT_EQ(contabile->testo(anno2025, 4), QString("500,00"));
    const double reddito = vendite - 500;
    EXPECT_EQ(contabile->testo(anno2025, 7), Formatta(reddito));
    // 2025: 23 % up to 28.000, 35 % up to 50.000.
    EXPECT_EQ(irpef->testo(1, 2), QString("28.000,00"));
    EXPECT_EQ(irpef->testo(1, 3), QString("6.440,00"));
    EXPECT_EQ(irpef->testo(2, 1), QString("35"));
    EXPECT_EQ(irpef->testo(2, 2), Formatta(reddito - 28000));
    const double imposta = 6440 + valoreImporto(Formatta((reddito - 28000) * 0.35));
    EXPECT_EQ(irpef->testo(4, 3), Formatta(imposta));

    // The paid amounts typed (the main window active again after the dialog).
    finestra->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(finestra.get()));
    auto* crediti = trova<QLineEdit>(*quadro, "txtImporto_0");
    auto* secondo = trova<QLineEdit>(*quadro, "txtImporto_7");
    crediti->setFocus();
    QTest::keyClicks(crediti, "1000");
    QTest::keyClick(crediti, Qt::Key_Return);
    // Past the withholding not paid and the first advance.
    for (int i = 0; i < 2; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), secondo);
    QTest::keyClicks(secondo, "200");
    EXPECT_EQ(irpef->testo(5, 3), Formatta(1200 + valoreImporto(testoDi(*quadro, "txtRitenute"))));

    // 2026: the asset's first quota among the costs, the boxes of 2026.
    anno(Qt::Key_End);
    ASSERT_EQ(finestra->comandi().lista.anno, 2026);
    EXPECT_EQ(testoDi(*quadro, "lbTitolo"), QString("QUADRO\nCONTABILE\nanno 2026"));
    EXPECT_EQ(contabile->testo(riga("Ammortamenti"), 4), QString("500,00"));
    EXPECT_EQ(contabile->testo(riga("   A N N O"), 4), QString("500,00"));
    EXPECT_EQ(contabile->testo(riga("   A N N O"), 7), QString("-500,00"));
    EXPECT_EQ(crediti->text(), QString());
    EXPECT_EQ(secondo->text(), QString());

    // Back to 2025: what was typed is still there, and in the register file.
    anno(Qt::Key_Home);
    EXPECT_EQ(crediti->text(), QString("1.000,00"));
    EXPECT_EQ(secondo->text(), QString("200,00"));
    EXPECT_TRUE(bytesDi(utente() + "2025/RegistroAcquisti.txt")
                    .startsWith("1.000,00///////200,00///0/0\r\n"));

    // The register again: the document still there, in its register view.
    clicca(*finestra, "wlFile_6");
    ASSERT_TRUE(registro->isVisible());
    EXPECT_TRUE(registro->griglia(1)->isVisible());
    EXPECT_EQ(cella(righeRegistro, 2, 3), QString("F12"));
    EXPECT_TRUE(interazione.messaggi().isEmpty());
}
