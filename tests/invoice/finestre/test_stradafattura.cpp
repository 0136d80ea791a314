// The road of an invoice through the editor's real windows: a document of
// the year opened, its rows typed, the rates changed in the rates dialog,
// saved, printed to a final copy and closed with the question whether to
// save.

#include "grid/finestre/grigliatesto.h"
#include "invoice/finestre/dialogodichiarazioni.h"
#include "invoice/finestre/finestrafattura.h"
#include "supporto/documento_aperto_di_prova.h"
#include "supporto/finestre/comandi_finestre.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class StradaDellaFattura : public ::testing::Test, public DocumentoApertoDiProva {
protected:
    std::unique_ptr<FinestraFattura> finestra;
    std::unique_ptr<DialogoDichiarazioni> dialogo;
    const QString file = anno(2024) + "Verdi_001_1003";

    void SetUp() override {
        scrive(2024, "Verdi_001_1003", documentoVuotoDiProva());
        avvia(2024);
    }
    void apreLaFinestra() {
        apre();
        finestra = std::make_unique<FinestraFattura>(*comandi);
        if (!dialogo) dialogo = std::make_unique<DialogoDichiarazioni>(stato);
        finestra->impostaDialogoDichiarazioni(dialogo.get());
        finestra->resize(1000, 690);
        finestra->apre();
        finestra->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(finestra.get()));
    }
    GrigliaTesto& griglia(int indice) { return *finestra->griglia(indice); }
    QString testo(const QString& nome) { return trova<QLabel>(*finestra, nome)->text(); }
    void cliccaEtichetta(const QString& nome) {
        QTest::mouseClick(trova<QLabel>(*finestra, nome), Qt::LeftButton);
    }
    // The panel as shown: heading and amount of every line shown.
    QStringList pannelloMostrato() {
        QStringList righe;
        for (const char* nome : {"lbOnorario", "lbArt10", "lbArt10", "lbIVA", "lbFat",
                                    "lbRitenuta", "lbAnticipaz", "lbTotale"}) {
            const int base = righe.size() == 2 ? 2 : 0; // the second line of lbArt10
            auto* intestazione = trova<QLabel>(*finestra, QString("%1_%2").arg(nome).arg(base));
            auto* importo = trova<QLabel>(*finestra, QString("%1_%2").arg(nome).arg(base + 1));
            righe << (intestazione->isVisible() ? intestazione->text() + " | " + importo->text()
                                                : QString("-"));
        }
        return righe;
    }
    // The grid's cells as shown, data rows only.
    std::vector<QStringList> righeMostrate(int indice) {
        std::vector<QStringList> righe;
        GrigliaTesto& g = griglia(indice);
        for (int r = 1; r <= g.model()->rowCount(); ++r) righe.push_back({cella(g, r, 0), cella(g, r, 1)});
        return righe;
    }
};

} // namespace

TEST_F(StradaDellaFattura, DallAperturaAllaCopiaDefinitiva) {
    apreLaFinestra();
    GrigliaTesto& prestazioni = griglia(0);

    // Two fee rows, the panel following each keystroke.
    digita(prestazioni, "Progetto");
    QTest::keyClick(prestazioni.editorAttivo(), Qt::Key_Tab);
    struct Passo {
        const char* tasto;
        const char* onorario;
        const char* totaleFattura;
    };
    const Passo passi[] = {{"1", "1,00", "1,32"},
                           {"0", "10,00", "13,20"},
                           {"0", "100,00", "131,96"},
                           {"0", "1.000,00", "1.319,55"}};
    for (const Passo& p : passi) {
        QTest::keyClicks(prestazioni.editorAttivo(), p.tasto);
        EXPECT_EQ(testo("lbOnorario_1"), QString(p.onorario));
        EXPECT_EQ(testo("lbFat_1"), QString(p.totaleFattura));
    }
    clicca(*finestra, "cmdSuGiu_2");
    digita(prestazioni, "Direzione lavori");
    scriveInCella(prestazioni, 2, 1, "500");
    // An expense row on the other grid.
    clicca(*finestra, "Option2_1");
    digita(griglia(1), "Bolli");
    scriveInCella(griglia(1), 1, 1, "100");
    clicca(*finestra, "Option2_0");

    // The worked example of the totals, as the panel shows it.
    const QStringList esempio{
        "TOTALE ONORARIO | 1.500,00",
        "Contributo INPS il 4% su € 1.500,00 | 60,00",
        "Contributo ex Art 10 L. 6/81 il 4% su € 1.560,00 | 62,40",
        "I.V.A. il 22% su € 1.622,40 | 356,93",
        "TOTALE FATTURA click qui per calcolo a ritroso -> | 1.979,33",
        "Ritenute di acconto il 20% su € 1.560,00  - in cifra tonda | 312,00",
        "Spese | 100,00",
        "Totale da Pagare | 1.767,33"};
    EXPECT_EQ(pannelloMostrato(), esempio);

    // A row added, moved up and deleted: the example again.
    clicca(*finestra, "cmdSuGiu_2");
    digita(prestazioni, "da togliere");
    scriveInCella(prestazioni, 3, 1, "10");
    EXPECT_EQ(testo("lbOnorario_1"), QString("1.510,00"));
    clicca(*finestra, "cmdSuGiu_0");
    EXPECT_EQ(prestazioni.riga(), 2);
    EXPECT_EQ(cella(prestazioni, 2, 0), QString("da togliere"));
    clicca(*finestra, "cmdSuGiu_3");
    EXPECT_EQ(righeMostrate(0),
              (std::vector<QStringList>{{"Progetto", "1.000,00"}, {"Direzione lavori", "500,00"}}));
    EXPECT_EQ(pannelloMostrato(), esempio);

    // The VAT rate changed in the rates dialog, opened from the texts area.
    quandoAppareDialogo([](QWidget& d) {
        auto* iva = trova<QLineEdit>(d, "Text1_1");
        iva->setFocus();
        iva->selectAll();
        QTest::keyClicks(iva, "10");
        clicca(d, "cmdOK_0");
    });
    cliccaEtichetta("Label1_4");
    EXPECT_FALSE(dialogo->isVisible());
    EXPECT_TRUE(trova<QWidget>(*finestra, "areaTesti")->isVisible());
    EXPECT_EQ(pannelloMostrato()[3], QString("I.V.A. il 10% su € 1.622,40 | 162,24"));
    EXPECT_EQ(testo("lbFat_1"), QString("1.784,64"));
    EXPECT_EQ(testo("lbTotale_1"), QString("1.572,64"));

    // Saved: the file read back holds what was shown.
    clicca(*finestra, "cmdComandi_1");
    const Documento salvato = riletto(file);
    EXPECT_EQ(salvato.griglie[0].righe, righeMostrate(0));
    EXPECT_EQ(salvato.griglie[1].righe, (std::vector<QStringList>{{"Bolli", "100,00"}}));
    EXPECT_EQ(salvato.dichiarazioni.aliquote[0], QString("10"));
    EXPECT_EQ(salvato.testoIva, QString("162,24"));
    const Totali riletti = totaliDelDocumento(salvato);
    QStringList pannelloRiletto;
    for (const RigaTotali& r : riletti.pannello)
        pannelloRiletto << (r.visibile ? r.intestazione + " | " + r.importo : QString("-"));
    EXPECT_EQ(pannelloRiletto, pannelloMostrato());

    // Printed, then saved as the final copy in the final-save dialog.
    quandoAppareDialogo([](QWidget& d) {
        clicca(d, "Command1_0");
        clicca(d, "cmdAnnulla");
    });
    clicca(*finestra, "cmdComandi_2");
    const QString definitivo = anno(2024) + "AttiDefinitivi/Verdi_001_1003.Rtf";
    EXPECT_TRUE(QFile::exists(definitivo));
    EXPECT_EQ(sistemaProva.aperti.back(), definitivo);
    EXPECT_TRUE(bytesDi(definitivo).contains("FATTURA per PRESTAZIONE"));
    EXPECT_TRUE(bytesDi(definitivo).contains("Direzione lavori"));

    // Closed without changes since the save: no question, back to the list,
    // whose row shows the editor's totals.
    bool chiusa = false;
    QObject::connect(finestra.get(), &FinestraFattura::chiusa, [&] { chiusa = true; });
    clicca(*finestra, "cmdComandi_3");
    EXPECT_TRUE(chiusa);
    EXPECT_EQ(comandi->FinestraCorrente, Finestra::Lista);
    EXPECT_TRUE(interazione.messaggi().isEmpty());
    EXPECT_EQ(comandi->lista.griglie[0].cella(2, ColImponibile), QString("1.500,00"));
    EXPECT_EQ(comandi->lista.griglie[0].cella(2, ColIva), QString("162,24"));
}

TEST_F(StradaDellaFattura, LaDomandaAllaChiusuraNeiTreModi) {
    apreLaFinestra();
    const QByteArray originale = bytesDi(file);
    const QString domanda =
        "Il file  « " + file + " »  è stato modificato.\r\nSalvare le modifiche ?";
    scriveInCella(griglia(0), 1, 1, "750");

    // "Annulla": the document stays open in the editor, nothing written.
    interazione.risponde(Risposta::Annulla);
    clicca(*finestra, "cmdComandi_3");
    EXPECT_EQ(interazione.ultimoMessaggio(), domanda);
    EXPECT_EQ(comandi->FinestraCorrente, Finestra::Documento);
    EXPECT_EQ(bytesDi(file), originale);
    EXPECT_EQ(testo("lbOnorario_1"), QString("750,00"));

    // "No": closed, the file as it was.
    interazione.risponde(Risposta::No);
    clicca(*finestra, "cmdComandi_3");
    EXPECT_EQ(comandi->FinestraCorrente, Finestra::Lista);
    EXPECT_EQ(bytesDi(file), originale);

    // "Sì": the changes are in the file.
    apreLaFinestra();
    EXPECT_EQ(cella(griglia(0), 1, 1), QString());
    scriveInCella(griglia(0), 1, 1, "750");
    interazione.risponde(Risposta::Si);
    clicca(*finestra, "cmdComandi_3");
    EXPECT_EQ(comandi->FinestraCorrente, Finestra::Lista);
    EXPECT_EQ(riletto(file).griglie[0].righe, (std::vector<QStringList>{{"", "750,00"}}));
    EXPECT_EQ(comandi->lista.griglie[0].cella(2, ColImponibile), QString("750,00"));
    EXPECT_TRUE(interazione.copioneFinito());
}
