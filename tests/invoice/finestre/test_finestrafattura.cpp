#include "grid/finestre/grigliatesto.h"
#include "grid/finestre/spezzarighe.h"
#include "invoice/finestre/finestrafattura.h"
#include "registry/anagrafiche.h"
#include "supporto/documento_aperto_di_prova.h"
#include "supporto/fatturapa_di_prova.h"
#include "supporto/finestre/comandi_finestre.h"
#include "util/finestre/adattatorecampo.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FinestraFatturaDiProva : public ::testing::Test, public DocumentoApertoDiProva {
protected:
    std::unique_ptr<FinestraFattura> finestra;

    // The document written in 2024, opened from the list and shown in the editor.
    void apreNellaFinestra(const Documento& d = documentoVuotoDiProva(),
                           const QString& nome = "Verdi_001_1003", int griglia = 0) {
        scrive(2024, nome, d);
        avvia(2024);
        apre(griglia);
        finestra = std::make_unique<FinestraFattura>(*comandi);
        finestra->resize(1000, 690);
        finestra->apre();
        finestra->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(finestra.get()));
    }
    GrigliaTesto& griglia(int indice) { return *finestra->griglia(indice); }
    QLabel* etichetta(const QString& nome) { return trova<QLabel>(*finestra, nome); }
    QString testo(const QString& nome) { return etichetta(nome)->text(); }
    bool mostrata(const QString& nome) { return etichetta(nome)->isVisible(); }
    QPushButton* pulsante(const QString& nome) { return trova<QPushButton>(*finestra, nome); }
    void cliccaEtichetta(const QString& nome) {
        QTest::mouseClick(etichetta(nome), Qt::LeftButton);
    }
};

} // namespace

TEST_F(FinestraFatturaDiProva, AperturaComeLaVedeLUtente) {
    apreNellaFinestra();
    EXPECT_EQ(trova<QRadioButton>(*finestra, "Option2_0")->text(), QString("Prestazioni"));
    EXPECT_TRUE(trova<QRadioButton>(*finestra, "Option2_0")->isChecked());
    EXPECT_EQ(trova<QRadioButton>(*finestra, "Option2_1")->text(), QString("Spese"));
    EXPECT_EQ(pulsante("cmdComandi_1")->text(), QString("SALVA"));
    EXPECT_EQ(pulsante("cmdComandi_2")->text(), QString("STAMPA Documento"));
    EXPECT_EQ(pulsante("cmdComandi_3")->text(), QString("CHIUDE"));
    EXPECT_EQ(pulsante("cmdCartellaWin")->text(), QString("Explorer di WINDOWS"));
    EXPECT_EQ(pulsante("cmdSuGiu_2")->text(), QString("Aggiunge Rigo"));
    EXPECT_FALSE(pulsante("cmdSuGiu_3")->isEnabled());
    EXPECT_EQ(testo("Label1_0"),
              QString("Dati anagrafici e Codice fiscale, da \nfornire in caso di Ritenuta d'Acconto "));

    // The grids as a screen reader reads them.
    EXPECT_EQ(griglia(0).accessibleName(), QString("Prestazioni"));
    EXPECT_EQ(griglia(1).accessibleName(), QString("Spese"));
    EXPECT_EQ(griglia(2).accessibleName(), QString("Totale griglia"));
    EXPECT_EQ(griglia(0).model()->headerData(0, Qt::Horizontal).toString(),
              QString("Descrizione delle Prestazioni"));
    EXPECT_EQ(griglia(0).model()->headerData(1, Qt::Horizontal).toString(), QString("Importo"));
    EXPECT_TRUE(griglia(0).isVisible());
    EXPECT_FALSE(griglia(1).isVisible());
    EXPECT_EQ(cella(griglia(2), 0, 0), QString("SOMMANO le PRESTAZIONI  €  "));
    // The editor stands on the first description, with the focus.
    EXPECT_EQ(griglia(0).riga(), 1);
    EXPECT_EQ(griglia(0).colonna(), 0);
    EXPECT_TRUE(griglia(0).editorAttivo()->hasFocus());

    // The panel, its amounts named after their headings; lines without rate hidden.
    EXPECT_EQ(testo("lbOnorario_0"), QString("TOTALE ONORARIO"));
    EXPECT_EQ(testo("lbFat_0"), QString("TOTALE FATTURA click qui per calcolo a ritroso ->"));
    EXPECT_EQ(etichetta("lbTotale_1")->accessibleName(), QString("Totale da Pagare: "));
    EXPECT_TRUE(mostrata("lbArt10_1"));
    EXPECT_FALSE(mostrata("lbAnticipaz_1"));
    EXPECT_TRUE(trova<QCheckBox>(*finestra, "Check1")->isVisible());
    EXPECT_EQ(testo("txtCliente"), QString("Spett/le Verdi Mario\nVia Roma 1\nRoma"));
    EXPECT_EQ(testo("txtCF"), QString("P.IVA 01234567890"));
    EXPECT_TRUE(trova<QLineEdit>(*finestra, "txtBanca")
                    ->text()
                    .startsWith("Pagamento a mezzo Bonifico Bancario"));
}

TEST_F(FinestraFatturaDiProva, IlPannelloSegueOgniTasto) {
    apreNellaFinestra();
    cliccaCella(griglia(0), 1, 1);
    const std::pair<const char*, const char*> passi[] = {
        {"1", "1,00"}, {"2", "12,00"}, {"3", "123,00"}, {"4", "1.234,00"}, {",", "1.234,00"},
        {"5", "1.234,50"},
    };
    for (const auto& [tasto, onorario] : passi) {
        QTest::keyClicks(griglia(0).editorAttivo(), tasto);
        EXPECT_EQ(testo("lbOnorario_1"), QString(onorario)) << tasto;
        EXPECT_EQ(cella(griglia(2), 0, 1), QString(onorario)) << tasto;
    }
    // The cell is formatted, the editor keeps what was typed.
    EXPECT_EQ(testoEditor(griglia(0)), QString("1.234,5"));
    EXPECT_EQ(cella(griglia(0), 1, 1), QString("1.234,50"));
    EXPECT_EQ(testo("lbArt10_1"), QString("49,38"));
    // Cleared, the cell is empty and the total drops.
    QTest::keyClick(griglia(0).editorAttivo(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(griglia(0).editorAttivo(), Qt::Key_Backspace);
    EXPECT_EQ(cella(griglia(0), 1, 1), QString());
    EXPECT_EQ(testo("lbOnorario_1"), QString());
    // Typing 1.000: the grid shows 1.000,00, the editor 1.000,.
    scriveInCella(griglia(0), 1, 1, "1000");
    EXPECT_EQ(cella(griglia(0), 1, 1), QString("1.000,00"));
    EXPECT_EQ(testoEditor(griglia(0)), QString("1.000,"));
    // A pasted amount is cleaned on the key's release.
    QApplication::clipboard()->setText("€ 2.500,456");
    scriveInCella(griglia(0), 1, 1, "");
    QTest::keyClick(griglia(0).editorAttivo(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(testoEditor(griglia(0)), QString("2.500,46"));
    EXPECT_EQ(testo("lbOnorario_1"), QString("2.500,46"));
}

TEST_F(FinestraFatturaDiProva, EditorDelleDescrizioni) {
    apreNellaFinestra();
    GrigliaTesto& g = griglia(0);
    auto* editor = qobject_cast<QPlainTextEdit*>(g.editorAttivo());
    ASSERT_NE(editor, nullptr);
    // Enter breaks the line; a refused character is dropped; each typed
    // character is cleaned alone (the apostrophe stays).
    digita(g, QString::fromUtf8("Progetto¶\nperche'"));
    EXPECT_EQ(cella(g, 1, 0), QString("Progetto\r\nperche'"));
    // Pasted, the whole text is cleaned.
    QApplication::clipboard()->setText(QString(" e' ok\x01"));
    QTest::keyClick(editor, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(cella(g, 1, 0), QString::fromUtf8("Progetto\r\nperchè è ok"));

    // Up and Down through the displayed lines, then to the next row.
    pulsante("cmdSuGiu_2")->click();
    ASSERT_EQ(g.riga(), 2);
    const QString lunga = QString("parola ").repeated(30).trimmed();
    digita(g, lunga + "\nultima");
    ASSERT_GT(SpezzaRighe(testoCasella(editor), editor->font(), editor->viewport()->width()).size(),
              2);
    QTextCursor cursore = editor->textCursor();
    cursore.setPosition(editor->toPlainText().indexOf("ultima") + 2);
    editor->setTextCursor(cursore);
    premi(g, Qt::Key_Up); // within the text
    EXPECT_EQ(g.riga(), 2);
    EXPECT_GT(leggeCampo(editor).cursore(), 0);
    cursore.setPosition(3);
    editor->setTextCursor(cursore);
    premi(g, Qt::Key_Up); // first line: to the start of the text
    EXPECT_EQ(g.riga(), 2);
    EXPECT_EQ(leggeCampo(editor).cursore(), 0);
    premi(g, Qt::Key_Up); // at the start: the row above
    EXPECT_EQ(g.riga(), 1);
    premi(g, Qt::Key_Down); // last line of "Progetto / perchè è ok": to the end
    EXPECT_EQ(g.riga(), 1);
    premi(g, Qt::Key_Down);
    EXPECT_EQ(g.riga(), 1);
    EXPECT_EQ(leggeCampo(qobject_cast<QPlainTextEdit*>(g.editorAttivo())).cursore(),
              int(cella(g, 1, 0).size()));
    premi(g, Qt::Key_Down);
    EXPECT_EQ(g.riga(), 2);
}

TEST_F(FinestraFatturaDiProva, ComandiDiRigaEScambioDiGriglia) {
    apreNellaFinestra();
    GrigliaTesto& g = griglia(0);
    scriveInCella(g, 1, 0, "primo");
    clicca(*finestra, "cmdSuGiu_2");
    EXPECT_TRUE(pulsante("cmdSuGiu_3")->isEnabled());
    EXPECT_EQ(g.riga(), 2);
    EXPECT_EQ(g.colonna(), 0);
    EXPECT_EQ(testoEditor(g), QString());
    digita(g, "secondo");
    scriveInCella(g, 2, 1, "200");
    clicca(*finestra, "cmdSuGiu_2");
    scriveInCella(g, 3, 0, "terzo");
    scriveInCella(g, 3, 1, "300");
    EXPECT_EQ(testo("lbOnorario_1"), QString("500,00"));

    // The arrows move the current row, which stays current.
    cliccaCella(g, 3, 0);
    clicca(*finestra, "cmdSuGiu_0");
    EXPECT_EQ(g.riga(), 2);
    EXPECT_EQ(cella(g, 2, 0), QString("terzo"));
    EXPECT_EQ(cella(g, 3, 0), QString("secondo"));
    clicca(*finestra, "cmdSuGiu_1");
    EXPECT_EQ(g.riga(), 3);
    EXPECT_EQ(cella(g, 3, 0), QString("terzo"));
    // Deleting the last of three: row 2 current, the totals updated.
    clicca(*finestra, "cmdSuGiu_3");
    EXPECT_EQ(g.model()->rowCount(), 2);
    EXPECT_EQ(g.riga(), 2);
    EXPECT_EQ(testo("lbOnorario_1"), QString("200,00"));

    // "Spese" and back: each grid keeps its rows, the caption follows.
    clicca(*finestra, "Option2_1");
    EXPECT_TRUE(griglia(1).isVisible());
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(cella(griglia(2), 0, 0), QString("SOMMANO le ANTICIPAZIONI  €  "));
    EXPECT_FALSE(pulsante("cmdSuGiu_3")->isEnabled());
    scriveInCella(griglia(1), 1, 1, "50");
    EXPECT_EQ(cella(griglia(2), 0, 1), QString("50,00"));
    EXPECT_EQ(testo("lbAnticipaz_1"), QString("50,00"));
    EXPECT_TRUE(mostrata("lbAnticipaz_1"));
    clicca(*finestra, "Option2_0");
    EXPECT_EQ(cella(griglia(2), 0, 0), QString("SOMMANO le PRESTAZIONI  €  "));
    EXPECT_EQ(cella(griglia(2), 0, 1), QString("200,00"));
    EXPECT_EQ(cella(g, 1, 0), QString("primo"));
    EXPECT_EQ(g.riga(), 1);
    EXPECT_EQ(testo("lbAnticipaz_1"), QString("50,00"));
}

TEST_F(FinestraFatturaDiProva, CalcoloARitrosoDalTotaleFattura) {
    Documento d = documentoVuotoDiProva();
    d.griglie[0].righe = {{"Progetto", "1.000,00"}, {"varie", ""}};
    d.griglie[1].righe = {{"Bolli", "100,00"}};
    d.griglie[1].totale = 100;
    apreNellaFinestra(d);
    interazione.scrive("2.000,00");
    cliccaEtichetta("lbFat_1");
    EXPECT_EQ(interazione.eventi().back().input.titolo, QString("Edita Importo"));
    EXPECT_EQ(cella(griglia(0), 1, 1), QString("1.439,88"));
    EXPECT_EQ(griglia(0).riga(), 1);
    EXPECT_EQ(griglia(0).colonna(), 1);
    EXPECT_EQ(testoEditor(griglia(0)), QString("1.439,88"));
    EXPECT_EQ(testo("lbFat_1"), QString("1.900,00"));
    // Cancelled: nothing changes.
    interazione.annullaInput();
    cliccaEtichetta("lbFat_0");
    EXPECT_EQ(cella(griglia(0), 1, 1), QString("1.439,88"));
    EXPECT_TRUE(interazione.copioneFinito());
}

TEST_F(FinestraFatturaDiProva, ClienteIntestazioneTestiECasellediStampa) {
    apreNellaFinestra();
    // The customer block opens the customer archive for this document; its
    // close box hands nothing over.
    QString titolo, consegna;
    quandoAppareDialogo([&](QWidget& d) {
        titolo = d.windowTitle();
        consegna = trova<QPushButton>(d, "cmdCarica")->text();
        d.close();
    });
    cliccaEtichetta("txtCliente");
    EXPECT_EQ(titolo, QString("GESTIONE ARCHIVIO CLIENTI"));
    EXPECT_EQ(consegna,
              QString("Carica CLIENTE Selezionato nel DOCUMENTO in corso di elaborazione e CHIUDE"));
    EXPECT_EQ(testo("txtCliente"), QString("Spett/le Verdi Mario\nVia Roma 1\nRoma"));
    // The editor takes the focus as the window is active again.
    EXPECT_EQ(finestra->focusWidget(), griglia(0).editorAttivo());
    // A click on the header opens the letterhead editor through the main
    // window (its command 2); once it is closed the document takes the
    // editor's letterhead and the preview shows it.
    std::vector<int> aperti;
    finestra->impostaComandoPrincipale([&](int k) {
        aperti.push_back(k);
        stato.intestazioneEditor.righe[1].testo = "Ing. Carlo Bianchi"; // as the editor left it
    });
    cliccaEtichetta("txtUtente_1");
    EXPECT_EQ(aperti, std::vector<int>{2});
    EXPECT_EQ(comandi->documentoAperto.intestazione.righe[1].testo, QString("Ing. Carlo Bianchi"));
    EXPECT_EQ(testo("txtUtente_1"), QString("Ing. Carlo Bianchi"));
    EXPECT_EQ(finestra->focusWidget(), griglia(0).editorAttivo());

    // Header options: text mode shows the alignment frame; the choice reaches every line.
    EXPECT_TRUE(trova<QWidget>(*finestra, "frmAllineamento")->isVisible());
    clicca(*finestra, "alOption_0");
    EXPECT_EQ(comandi->documentoAperto.intestazione.righe[6].allineamento, AllineaSinistra);
    EXPECT_EQ(etichetta("txtUtente_3")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_TRUE(trova<QCheckBox>(*finestra, "chRiquadro")->isChecked()); // options "01"
    clicca(*finestra, "chRiquadro");
    EXPECT_EQ(comandi->documentoAperto.intestazione.opzioni.mid(1, 1), QString("0"));
    EXPECT_FALSE(stato.intestazioneEditor.riquadrata());

    // The print labels invert their boxes, which the rates dialog shares.
    cliccaEtichetta("Label1_2");
    EXPECT_FALSE(trova<QCheckBox>(*finestra, "chBanca")->isChecked());
    EXPECT_FALSE(stato.dichiarazioni.valori.stampaBanca);
    clicca(*finestra, "chInformativa");
    EXPECT_FALSE(comandi->documentoAperto.dichiarazioni.stampaInformativa);

    // The texts area opens the rates dialog through the main window.
    std::vector<int> comandiPrincipali;
    finestra->impostaComandoPrincipale([&](int k) { comandiPrincipali.push_back(k); });
    cliccaEtichetta("Label1_4");
    QTest::mouseClick(trova<QLineEdit>(*finestra, "txtBanca"), Qt::LeftButton);
    EXPECT_EQ(comandiPrincipali, (std::vector<int>{3, 3}));
}

TEST_F(FinestraFatturaDiProva, AiutoCartellaSalvaEStampa) {
    apreNellaFinestra();
    clicca(*finestra, "cmdHelp");
    EXPECT_EQ(interazione.eventi().back().testo, EditorFattura::TESTO_AIUTO);
    clicca(*finestra, "cmdCartellaWin");
    EXPECT_EQ(sistemaProva.aperti.back(), anno(2024).chopped(1));

    scriveInCella(griglia(0), 1, 0, "Progetto");
    scriveInCella(griglia(0), 1, 1, "1000");
    clicca(*finestra, "cmdComandi_1");
    EXPECT_EQ(riletto(anno(2024) + "Verdi_001_1003").griglie[0].righe,
              (std::vector<QStringList>{{"Progetto", "1.000,00"}}));
    EXPECT_TRUE(griglia(0).editorAttivo()->hasFocus());

    OpzioniStampe* mostrate = nullptr;
    finestra->impostaMostraOpzioniStampe([&](OpzioniStampe& opzioni) { mostrate = &opzioni; });
    clicca(*finestra, "cmdComandi_2");
    ASSERT_NE(mostrate, nullptr);
    EXPECT_EQ(mostrate->nome(), QString("Verdi_001_1003.Rtf"));
    EXPECT_FALSE(bytesDi(stato.FileRtfTemporaneo + ".rtf").isEmpty());
}

TEST_F(FinestraFatturaDiProva, FatturaElettronicaDelDocumentoComeSiVede) {
    const QString principale = sistemaProva.cartellaProgramma();
    ASSERT_TRUE(salvaDatiFatturaElettronica(principale + "/Id_Rossi/",
                                            ArchivioFatturaPA::professionista()));
    scriveBytes(principale + "/DatiClienti.txt", bytesArchivio({clienteVerdi()}));
    apreNellaFinestra(ArchivioFatturaPA::esempio(clienteVerdi()));
    EXPECT_EQ(pulsante("cmdFatturaElettronica")->text(), QString("Fattura Elettronica"));

    // The fee typed and not saved is the one written.
    scriveInCella(griglia(0), 1, 1, "1200");
    clicca(*finestra, "cmdFatturaElettronica");
    const QString file = anno(2024) + "FattureElettroniche/IT01234567897_00001.xml";
    EXPECT_EQ(interazione.ultimoMessaggio(), "La fattura elettronica è stata scritta:\r\n" + file);
    const NodoXml f = leggeXml(bytesDi(file));
    EXPECT_EQ(f.tutti("DettaglioLinee").front()->valore("PrezzoTotale"), QString("1200.00"));
    EXPECT_EQ(validaConSchema(file), QString());
}

// A screen reader's "Toggle" action (no click) on each check box and option
// button of the editor acts as a click does.
TEST_F(FinestraFatturaDiProva, CaselleEOpzioniRispondonoAlLettoreDiSchermo) {
    apreNellaFinestra();
    attivaDaLettoreSchermo(*finestra, "alOption_1"); // "a Destra"
    EXPECT_EQ(comandi->documentoAperto.intestazione.righe[6].allineamento, AllineaDestra);
    attivaDaLettoreSchermo(*finestra, "chRiquadro");
    EXPECT_EQ(comandi->documentoAperto.intestazione.opzioni.mid(1, 1), QString("0"));
    attivaDaLettoreSchermo(*finestra, "chBanca");
    EXPECT_FALSE(comandi->documentoAperto.dichiarazioni.stampaBanca);
    attivaDaLettoreSchermo(*finestra, "chInformativa");
    EXPECT_FALSE(comandi->documentoAperto.dichiarazioni.stampaInformativa);
    const bool tonda = finestra->editor().arrotondamento();
    attivaDaLettoreSchermo(*finestra, "Check1");
    EXPECT_EQ(finestra->editor().arrotondamento(), !tonda);
    attivaDaLettoreSchermo(*finestra, "Option2_1"); // "Spese"
    EXPECT_EQ(finestra->editor().grigliaAttiva(), 1);
    EXPECT_TRUE(griglia(1).isVisible());
}
