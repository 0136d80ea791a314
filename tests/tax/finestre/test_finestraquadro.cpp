// The income tax window over the main window's list and register: what it
// reads, the boxes typed with their order and formatting, the instalments,
// and the typed values kept with each year's register.

#include "grid/finestre/grigliatesto.h"
#include "grid/finestre/modellogriglia.h"
#include "registry/acquisti_righi.h"
#include "registry/registro_campi.h"
#include "shell/comandiprincipali.h"
#include "shell/filedocumento.h"
#include "shell/statoshell.h"
#include "supporto/finestre/comandi_finestre.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/sistema_di_prova.h"
#include "supporto/valuta_di_prova.h"
#include "tax/finestre/finestraquadro.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The user Rossi with 2024 and 2025 (today 01/06/2025): in 2024 an invoice
// of March and a purchase paid in May (2.000,00 deductible, VAT 440,00),
// with 100,00 of credits already stored with the register.
class FinestraQuadroTest : public ::testing::Test {
protected:
    SistemaDiProva sistemaProva{QDate(2025, 6, 1)};
    InterazioneScriptata interazione;
    ValutaDiProva valuta;
    StatoShell stato;
    ComandiPrincipali comandi{stato};
    std::unique_ptr<FinestraQuadro> finestra;

    QString utente() const { return sistemaProva.cartellaProgramma() + "/Id_Rossi/"; }
    void SetUp() override {
        QDir().mkpath(utente() + "2024");
        QDir().mkpath(utente() + "2025");
        Documento d;
        d.stringaCliente = "\x01Verdi\x01";
        d.dichiarazioni.aliquote = {"22", "4", "4", "20"};
        d.griglie[0].totale = 30000;
        d.griglie[0].righe = {{"Progetto", "30.000,00"}};
        d.testoCliente = "Spett/le Verdi";
        scriveBytes(utente() + "2024/Verdi_001_1003", bytesDocumento(d));
        QStringList rigo{"", "Server", "2.000,00", "", "", "", "22", "", "", ""};
        calcolaRigoAcquisto(rigo);
        const QString record =
            QStringList{"1", "20/05/24", "15/05/24", "S1", "10/05/24",
                        scriveCampoFornitore("", {rigo}), "2.000,00", "440,00", "2.440,00",
                        "2.440,00", "20240520"}
                .join('\t');
        scriveBytes(utente() + "2024/RegistroAcquisti.txt",
                    ("100,00//////////0/0\r\n" + record + "\r\n").toLatin1());
        stato.avvio();
        comandi.selezionaAnnoDelCalendario(2024);
        finestra = std::make_unique<FinestraQuadro>(comandi);
        finestra->resize(1000, 650);
        comandi.wlFile_Click(8);
        finestra->show(); // started as the main window shows it
        ASSERT_TRUE(QTest::qWaitForWindowExposed(finestra.get()));
    }
    QLineEdit* casella(int i) const { return trova<QLineEdit>(*finestra, QString("txtImporto_%1").arg(i)); }
    QString testo(const QString& nome) const { return trova<QLabel>(*finestra, nome)->text(); }
    QString irpef(int riga, int colonna) const {
        return finestra->griglia(2)->modello()->testo(riga, colonna);
    }
    QString quadro(int riga, int colonna) const {
        return finestra->griglia(1)->modello()->testo(riga, colonna);
    }
};

} // namespace

TEST_F(FinestraQuadroTest, LeggeListaERegistroEStimaLImposta) {
    EXPECT_EQ(testo("lbTitolo"), QString("QUADRO\nCONTABILE\nanno 2024"));
    EXPECT_EQ(finestra->griglia(1)->accessibleName(), QString("Quadro contabile"));
    EXPECT_EQ(finestra->griglia(2)->accessibleName(), QString("IRPEF"));
    // The list's March and the register's May.
    const GrigliaRiepilogo& documenti = comandi.lista.riepilogo;
    EXPECT_EQ(quadro(4, 0), QString("Marzo"));
    EXPECT_EQ(quadro(4, 1), documenti.cella(3, 1));
    EXPECT_FALSE(quadro(4, 1).isEmpty());
    EXPECT_EQ(quadro(7, 0), QString("Maggio"));
    EXPECT_EQ(quadro(7, 4), QString("2.000,00"));
    EXPECT_EQ(quadro(7, 5), QString("440,00"));
    EXPECT_EQ(quadro(0, 1), QString("Fatture emesse"));
    EXPECT_EQ(finestra->griglia(1)->modello()->coloreSfondo(5, 3),
              ModelloGriglia::colore(ColoriGriglia::Grigio));
    // The year's income and the 2024 law: three brackets.
    const QuadroContabile& q = finestra->quadro();
    EXPECT_EQ(quadro(19, 7), Formatta(q.reddito));
    EXPECT_EQ(finestra->griglia(2)->model()->rowCount(), 3 + 4);
    EXPECT_EQ(irpef(1, 0), QString("28.000,00"));
    EXPECT_EQ(irpef(1, 1), QString("23"));
    EXPECT_EQ(irpef(3, 0), QString("Oltre"));
    EXPECT_EQ(irpef(4, 0), QString("Totali -->"));
    EXPECT_EQ(irpef(4, 3), q.irpef.totali.imposta);
    // Withholding of the invoices (A) and the stored credits.
    EXPECT_EQ(testo("txtRitenute"),
              comandi.lista.griglie[0].cella(RIGA_TOTALI, ColRitenuta).trimmed());
    EXPECT_EQ(casella(0)->text(), QString("100,00"));
    EXPECT_EQ(QApplication::focusWidget(), casella(0));
    EXPECT_EQ(irpef(5, 3), Formatta(q.ritenute + 100));
    EXPECT_EQ(irpef(7, 0), q.etichettaRisultato);
    EXPECT_EQ(irpef(7, 3),
              Formatta(valoreImporto(q.irpef.totali.imposta) - q.ritenute - 100));
}

TEST_F(FinestraQuadroTest, CaselleOrdineRateEFormato) {
    const QuadroContabile& q = finestra->quadro();
    // Enter and Down walk the boxes shown: 3 to 6 are hidden with one payment.
    EXPECT_FALSE(casella(3)->isVisible());
    casella(2)->setFocus();
    QTest::keyClick(casella(2), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), casella(7));
    QTest::keyClick(casella(7), Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), casella(2));
    casella(9)->setFocus();
    QTest::keyClick(casella(9), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), casella(0));

    // Typed amounts follow at once; leaving a box formats it.
    casella(7)->setFocus();
    QTest::keyClicks(casella(7), "1234,5");
    EXPECT_EQ(irpef(5, 3), Formatta(q.ritenute + 100 + 1234.5));
    QTest::keyClick(casella(7), Qt::Key_Return);
    EXPECT_EQ(casella(7)->text(), QString("1.234,50"));

    // In instalments: the boxes shown, their sum the first advance.
    clicca(*finestra, "optRate_1");
    EXPECT_TRUE(casella(3)->isVisible());
    QTest::keyClicks(casella(2), "100");
    QTest::keyClicks(casella(3), "200");
    QTest::keyClicks(casella(4), "300");
    EXPECT_EQ(testo("txtSommaRate"), QString("600,00"));
    EXPECT_EQ(irpef(5, 3), Formatta(q.ritenute + 100 + 1234.5 + 600));
    clicca(*finestra, "optRate_0"); // one payment: box 2 alone counts
    EXPECT_FALSE(casella(4)->isVisible());
    EXPECT_EQ(casella(4)->text(), QString("300,")); // as typed, not yet left
    EXPECT_EQ(irpef(5, 3), Formatta(q.ritenute + 100 + 1234.5 + 100));
    // A result below zero is a credit.
    QTest::keyClicks(casella(9), "999999");
    EXPECT_EQ(irpef(7, 0), QString("IMPOSTA a CREDITO"));
}

TEST_F(FinestraQuadroTest, IValoriRestanoConIlLoroAnno) {
    QTest::keyClicks(casella(7), "500");
    clicca(*finestra, "optLavoro_1");
    // A change of year: the values go with 2024's register, 2025 has its own.
    comandi.selezioneAnno(1);
    EXPECT_EQ(testo("lbTitolo"), QString("QUADRO\nCONTABILE\nanno 2025"));
    EXPECT_EQ(casella(7)->text(), QString());
    EXPECT_EQ(casella(0)->text(), QString());
    EXPECT_TRUE(trova<QRadioButton>(*finestra, "optLavoro_0")->isChecked());
    EXPECT_TRUE(bytesDi(utente() + "2024/RegistroAcquisti.txt")
                    .startsWith("100,00///////500,00///0/1\r\n"));
    EXPECT_FALSE(QFile::exists(utente() + "2025/RegistroAcquisti.txt"));
    comandi.selezioneAnno(0);
    EXPECT_EQ(casella(7)->text(), QString("500,00"));
    EXPECT_TRUE(trova<QRadioButton>(*finestra, "optLavoro_1")->isChecked());

    // Another window: saved again only when changed.
    QTest::keyClicks(casella(8), "50");
    comandi.wlFile_Click(4);
    EXPECT_TRUE(bytesDi(utente() + "2024/RegistroAcquisti.txt")
                    .startsWith("100,00///////500,00/50,00//0/1\r\n"));
    EXPECT_TRUE(interazione.messaggi().isEmpty());
}
