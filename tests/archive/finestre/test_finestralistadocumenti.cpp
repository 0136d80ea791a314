// The year's document list through its real widgets: grids, period
// buttons, keys, the new-document panel, the chooser, the splitters and the
// layout kept in the settings store.

#include "archive/disposizionelista.h"
#include "archive/finestre/finestralistadocumenti.h"
#include "grid/finestre/grigliatesto.h"
#include "grid/finestre/modellogriglia.h"
#include "invoice/totali.h"
#include "invoice/finestre/dialogosceltadocumento.h"
#include "platform/impostazioni.h"
#include "supporto/documento_aperto_di_prova.h"
#include "supporto/finestre/comandi_finestre.h"
#include "util/importi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A document of the worked rates (VAT 22, INPS 4, L. 6/81 4, withholding 20)
// with one fee row.
Documento conOnorario(double onorario) {
    Documento d = documentoVuotoDiProva();
    d.griglie[0].totale = onorario;
    d.griglie[0].righe = {{"Progetto", Formatta(onorario)}};
    CalcolaFattura(d, GrigliaPrestazioni);
    return d;
}

class FinestraLista : public ::testing::Test, public DocumentoApertoDiProva {
protected:
    std::unique_ptr<FinestraListaDocumenti> finestra;
    std::vector<int> comandiPrincipali;

    void SetUp() override {
        scrive(2024, "Verdi_001_1501", conOnorario(1000));
        scrive(2024, "Bianchi_002_2003", conOnorario(500));
        scrive(2024, "Verdi_003_1004", conOnorario(200));
        scrive(2024, "Verdi_001_2004_NC", conOnorario(100));
        scrive(2024, "Neri_001_0106_PF", conOnorario(300));
    }
    void apreLaFinestra(int a = 2024) {
        avvia(a);
        creaLaFinestra();
    }
    void creaLaFinestra() {
        finestra = std::make_unique<FinestraListaDocumenti>(*comandi);
        finestra->impostaComandoPrincipale([this](int k) {
            comandiPrincipali.push_back(k);
            comandi->wlFile_Click(k);
        });
        finestra->resize(1280, 800);
        finestra->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(finestra.get()));
    }
    GrigliaTesto& griglia(int i) { return *finestra->griglia(i); }
    QString etichetta(const QString& nome) { return trova<QLabel>(*finestra, nome)->text(); }
    bool abilitato(const QString& nome) { return trova<QWidget>(*finestra, nome)->isEnabled(); }
    QStringList colonna(int g, int c) {
        QStringList testi;
        for (int r = 2; r < griglia(g).sorgente().righe(); ++r)
            if (!griglia(g).isRowHidden(griglia(g).modello()->rigaQt(r)))
                testi << cella(griglia(g), r, c);
        return testi;
    }
    QString pannelloMostrato() {
        return trova<QStackedWidget>(*finestra, "pannelli")->currentWidget()->objectName();
    }
};

} // namespace

TEST_F(FinestraLista, GriglieTotaliERiepilogoComeLiVedeLUtente) {
    apreLaFinestra();
    // The grids as a screen reader names them, with their headings.
    EXPECT_EQ(griglia(0).accessibleName(), QString("Fatture"));
    EXPECT_EQ(griglia(1).accessibleName(), QString("Note di Credito"));
    EXPECT_EQ(griglia(2).accessibleName(), QString("Fatture Proforma"));
    EXPECT_EQ(griglia(3).accessibleName(), QString("Totali dell'anno"));
    EXPECT_EQ(finestra->riepilogo()->accessibleName(), QString("Riepilogo"));
    EXPECT_EQ(griglia(0).model()->headerData(10, Qt::Horizontal).toString(),
              QString("Rit.d'Acconto"));
    EXPECT_TRUE(griglia(0).isColumnHidden(ColChiave));

    EXPECT_EQ(etichetta("lbLista_0"), QString("LISTA FATTURE anno 2024 - 3  Documenti registrati"));
    EXPECT_EQ(etichetta("lbLista_1"),
              QString("LISTA NOTE di CREDITO anno 2024 - 1 Documento registrato"));
    EXPECT_EQ(etichetta("lbLista_2"),
              QString("LISTA FATTURE ProForma anno 2024 - 1 Documento registrato"));
    EXPECT_EQ(colonna(0, ColNumero), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(colonna(0, ColData), (QStringList{"15/01/24", "20/03/24", "10/04/24"}));
    EXPECT_EQ(colonna(0, ColImponibile), (QStringList{"1.000,00", "500,00", "200,00"}));
    EXPECT_EQ(cella(griglia(0), 1, ColCliente), QString("Totali -----> "));
    EXPECT_EQ(cella(griglia(0), 1, ColImponibile), QString("1.700,00"));
    EXPECT_EQ(cella(griglia(1), 2, ColImponibile), QString("-100,00"));
    // The strip: invoices plus credit notes, pro-formas left out.
    EXPECT_EQ(cella(griglia(3), 0, 0), testoSommano());
    EXPECT_EQ(griglia(3).columnSpan(0, 0), 4);
    EXPECT_EQ(cella(griglia(3), 0, ColImponibile), QString("1.600,00"));
    // The fixed columns in their grid's colour; the current grid's heading yellow.
    EXPECT_EQ(griglia(1).modello()->coloreSfondo(2, ColNumero),
              ModelloGriglia::colore(ColoriGriglia::AzzurroChiaro));
    EXPECT_EQ(trova<QLabel>(*finestra, "lbLista_0")->palette().color(QPalette::Window),
              QColor(Qt::yellow));
    // Each grid on its last row; the main window's labels follow.
    EXPECT_EQ(griglia(0).riga(), 4);
    EXPECT_EQ(comandi->etichette.numero, QString("3"));
    EXPECT_EQ(etichetta("lbDocumento"), QString("Verdi"));

    // The summary: "Apr." with its button over the label, the quarters.
    const GrigliaTesto& riepilogo = *finestra->riepilogo();
    EXPECT_EQ(cella(riepilogo, rigaDelMese(4), 1), QString("100,00")); // 200 - 100
    EXPECT_EQ(cella(riepilogo, rigaDelTrimestre(1), 1), QString("1.500,00"));
    EXPECT_EQ(cella(riepilogo, RIGA_ANNO, 1), QString("1.600,00"));
    EXPECT_EQ(trova<QPushButton>(*finestra, "cmdParziale_4")->text(), QString("Apr."));
    EXPECT_EQ(trova<QPushButton>(*finestra, "cmdParziale_13")->text(), QString("  1° Trim."));
    EXPECT_FALSE(abilitato("cmdParziale_0")); // the whole year is shown

    // The first quarter: the other rows hidden, every total of the period,
    // the commands off but the periods, the grids and "Visualizza".
    clicca(*finestra, "cmdParziale_13");
    EXPECT_EQ(colonna(0, ColNumero), (QStringList{"1", "2"}));
    EXPECT_EQ(colonna(1, ColNumero), QStringList());
    EXPECT_EQ(cella(griglia(0), 1, ColImponibile), QString("1.500,00"));
    EXPECT_EQ(cella(griglia(3), 0, ColImponibile), QString("1.500,00"));
    EXPECT_EQ(cella(riepilogo, RIGA_ANNO, 1), QString("1.600,00")); // the summary is the year's
    EXPECT_EQ(etichetta("lbLista_0"), QString("LISTA FATTURE anno 2024 - 2  Documenti registrati"));
    EXPECT_FALSE(abilitato("cmdParziale_13"));
    EXPECT_TRUE(abilitato("cmdParziale_0"));
    EXPECT_TRUE(abilitato("cmdVisualizza"));
    for (const char* nome : {"cmdNuovo_0", "cmdRinomina", "cmdElimina", "cmdStampaLista",
                             "cmdElencaPerNome", "cmdFatturaElettronica", "chMostra_1"})
        EXPECT_FALSE(abilitato(nome)) << nome;
    clicca(*finestra, "cmdParziale_0");
    EXPECT_EQ(colonna(0, ColNumero), (QStringList{"1", "2", "3"}));
    EXPECT_TRUE(abilitato("cmdNuovo_0"));
}

TEST_F(FinestraLista, TastiTraLeGriglieInvioCancEDoppioClic) {
    apreLaFinestra();
    GrigliaTesto& fatture = griglia(0);
    fatture.setFocus();
    // Down on the last invoice: the credit notes; Up there: back.
    premi(fatture, Qt::Key_Down);
    EXPECT_EQ(comandi->lista.GrigliaCorrente, GRIGLIA_NOTE);
    EXPECT_EQ(griglia(1).riga(), 2);
    EXPECT_TRUE(griglia(1).editorAttivo()->hasFocus());
    EXPECT_EQ(trova<QLabel>(*finestra, "lbLista_1")->palette().color(QPalette::Window),
              QColor(Qt::yellow));
    EXPECT_TRUE(trova<QCheckBox>(*finestra, "chTipo_1")->isChecked());
    EXPECT_EQ(comandi->iGr(), GRIGLIA_NOTE);
    premi(griglia(1), Qt::Key_Up);
    EXPECT_EQ(comandi->lista.GrigliaCorrente, GRIGLIA_FATTURE);
    EXPECT_EQ(fatture.riga(), 4);
    premi(fatture, Qt::Key_Up);
    EXPECT_EQ(fatture.riga(), 3);
    EXPECT_EQ(comandi->etichette.nomeFile, QString("Bianchi"));
    EXPECT_EQ(trova<QPushButton>(*finestra, "cmdNuovo_1")->text(), QString("con il n° 2"));

    // Delete asks first; "No" keeps it.
    interazione.risponde(Risposta::No);
    premi(fatture, Qt::Key_Delete);
    EXPECT_TRUE(interazione.ultimoMessaggio().startsWith("Si vuole eliminare il documento\r\n" +
                                                         anno(2024) + "Bianchi_002_2003"));
    EXPECT_EQ(colonna(0, ColNumero).size(), 3);

    // Enter opens the selected document through the main window's command.
    premi(fatture, Qt::Key_Return);
    EXPECT_EQ(comandiPrincipali, std::vector<int>{0});
    EXPECT_EQ(stato.DocumentoCorrente, anno(2024) + "Bianchi_002_2003");
    comandi->wlFile_Click(4);
    finestra->aggiorna();
    // A double click on a row of another grid (on the editor standing over
    // its selected cell): that document.
    QTest::mouseDClick(griglia(2).editorAttivo(), Qt::LeftButton);
    EXPECT_EQ(comandiPrincipali, (std::vector<int>{0, 0}));
    EXPECT_EQ(stato.DocumentoCorrente, anno(2024) + "Neri_001_0106_PF");
}

TEST_F(FinestraLista, UnNuovoDocumentoDalPannelloDelNome) {
    apreLaFinestra(2026);
    scrive(2026, "Verdi_001_1003", conOnorario(100));
    comandi->lista.ComponeLista();
    finestra->aggiorna();
    EXPECT_EQ(trova<QPushButton>(*finestra, "cmdNuovo_0")->text(), QString("con il n° 2"));
    EXPECT_FALSE(trova<QPushButton>(*finestra, "cmdNuovo_2")->isVisible());

    clicca(*finestra, "cmdNuovo_0");
    EXPECT_EQ(pannelloMostrato(), QString("frmNome"));
    auto* nome = trova<QLineEdit>(*finestra, "txtNome");
    EXPECT_TRUE(nome->hasFocus());
    EXPECT_TRUE(trova<QRadioButton>(*finestra, "optNome_0")->isChecked());
    EXPECT_EQ(etichetta("lbSuggerimento"), QString("Digitare il Nome da asseganre al Documento"));
    // The provisional row, yellow, dated today; the rest locked.
    EXPECT_EQ(cella(griglia(0), 3, ColData), QString("16/12/26"));
    EXPECT_EQ(griglia(0).modello()->coloreSfondo(3, ColNumero),
              ModelloGriglia::colore(ColoriGriglia::Giallo));
    EXPECT_EQ(comandi->etichette.numero, QString("2"));
    for (const char* oggetto : {"FGrid1_1", "FGrid1_2", "chTipo_1", "chMostra_1", "cmdParziale_1",
                             "cmdVisualizza"})
        EXPECT_FALSE(abilitato(oggetto)) << oggetto;
    EXPECT_FALSE(comandi->comandoAbilitato(-1)); // the main window's year list

    // The refused characters are not typed; the row shows the name.
    QTest::keyClicks(nome, "Ros si.");
    EXPECT_EQ(nome->text(), QString("Rossi"));
    EXPECT_EQ(cella(griglia(0), 3, ColCliente), QString("Rossi"));
    // A click on another row lends its customer; the provisional row stays selected.
    QTest::mouseClick(griglia(0).viewport(), Qt::LeftButton, {},
                      griglia(0).visualRect(griglia(0).modello()->indice(2, ColImponibile)).center());
    EXPECT_EQ(nome->text(), QString("Verdi"));
    EXPECT_EQ(comandi->lista.griglie[0].riga, 3);
    // An empty name is refused.
    nome->clear();
    clicca(*finestra, "cmdNome_1");
    EXPECT_EQ(interazione.ultimoMessaggio(),
              QString("Occorre assegnare un Nome Valido al Nuovo Documento"));
    EXPECT_TRUE(nome->hasFocus());

    QTest::keyClicks(nome, "Gialli");
    clicca(*finestra, "cmdNome_1");
    EXPECT_EQ(QFileInfo(anno(2026) + "Gialli_002_1612").size(), 0);
    EXPECT_EQ(pannelloMostrato(), QString("paginaComandi"));
    EXPECT_EQ(colonna(0, ColCliente), (QStringList{"Verdi", "Gialli"}));
    EXPECT_TRUE(abilitato("FGrid1_1"));
    EXPECT_TRUE(comandi->comandoAbilitato(-1));

    // "A N N U L L A" and "CHIUDE" end a creation without a file.
    clicca(*finestra, "cmdNuovo_1"); // with the number of the selected one
    clicca(*finestra, "cmdNome_0");
    EXPECT_EQ(colonna(0, ColNumero), (QStringList{"1", "2"}));
    clicca(*finestra, "cmdNuovo_0");
    finestra->chiusuraRifiutata();
    EXPECT_FALSE(comandi->ciclo.inCreazione());
    EXPECT_EQ(QDir(anno(2026)).entryList(QDir::Files).size(), 2);
}

TEST_F(FinestraLista, ClienteInArchivioNelSceglitore) {
    apreLaFinestra();
    clicca(*finestra, "cmdNuovo_0");
    // The chooser on the year, its first document's customer in the name at once.
    QString titolo, anteprima, cliente;
    quandoAppareDialogo([&](QWidget& d) {
        titolo = d.windowTitle();
        anteprima = trova<QPlainTextEdit>(d, "txtFattura")->toPlainText();
        cliente = trova<QLineEdit>(*finestra, "txtNome")->text();
        EXPECT_TRUE(trova<QPushButton>(d, "cmdMove_1")->isVisible());
        EXPECT_FALSE(trova<QPushButton>(d, "cmdMove_0")->isVisible());
        auto* g = d.findChild<GrigliaTesto*>("FGrid1");
        EXPECT_EQ(cella(*g, 2, ColNumero), QString("1"));
        EXPECT_EQ(cella(*g, 5, ColNumero), QString("- 1"));
        EXPECT_EQ(cella(*g, 6, ColNumero), QString("^ 1"));
        EXPECT_EQ(g->modello()->coloreSfondo(6, ColCliente),
                  ModelloGriglia::colore(ColoriGriglia::VerdeChiaro));
        // Without an option: the message, the window stays.
        clicca(d, "cmdMove_1");
        cliccaCella(*g, 3, ColCliente); // Bianchi
        clicca(d, "Option1_0");
        clicca(d, "cmdMove_1");
    });
    clicca(*finestra, "optNome_1");
    EXPECT_EQ(titolo, QString("Copia Generalità") + QChar(0xA0) +
                          "- n.  5   Documenti registrati nell'anno 2024");
    EXPECT_TRUE(anteprima.startsWith("Verdi\nFATTURA  n° 1\nin data 15/01/24\n"));
    EXPECT_EQ(cliente, QString("Verdi"));
    EXPECT_EQ(interazione.messaggi(), QStringList{SceltaDocumento::SCEGLIERE_OPZIONE});
    EXPECT_EQ(bytesDi(anno(2024) + "Bianchi_004_1004"), bytesDi(anno(2024) + "Bianchi_002_2003"));
    EXPECT_EQ(pannelloMostrato(), QString("paginaComandi"));
    EXPECT_EQ(colonna(0, ColCliente), (QStringList{"Verdi", "Bianchi", "Verdi", "Bianchi"}));
}

TEST_F(FinestraLista, VisualizzaEdElencaPerNome) {
    scrive(2025, "Verdi_001_0101", conOnorario(50));
    apreLaFinestra();
    cliccaCella(griglia(0), 3, ColCliente); // Bianchi
    QString titolo, chiude, selezionato;
    quandoAppareDialogo([&](QWidget& d) {
        titolo = d.windowTitle();
        chiude = trova<QPushButton>(d, "cmdAnnulla")->text();
        auto* g = d.findChild<GrigliaTesto*>("FGrid1");
        selezionato = cella(*g, g->riga(), ColCliente);
        clicca(d, "cmdAnnulla");
    });
    clicca(*finestra, "cmdVisualizza");
    EXPECT_EQ(titolo, QString("Visualizza Documenti") + QChar(0xA0) +
                          "- n.  5   Documenti registrati nell'anno 2024");
    EXPECT_EQ(chiude, QString("Chiude"));
    EXPECT_EQ(selezionato, QString("Bianchi"));

    clicca(*finestra, "cmdElencaPerNome");
    EXPECT_EQ(pannelloMostrato(), QString("frmPerNome"));
    EXPECT_EQ(etichetta("lbClientePerNome"), QString("Bianchi"));
    EXPECT_EQ(etichetta("lbSpiegazione"), CicloDocumenti::SPIEGAZIONE_PER_NOME);
    cliccaCella(griglia(0), 2, ColCliente);
    EXPECT_EQ(etichetta("lbClientePerNome"), QString("Verdi"));
    int righe = 0;
    quandoAppareDialogo([&](QWidget& d) {
        titolo = d.windowTitle();
        righe = d.findChild<GrigliaTesto*>("FGrid1")->sorgente().righe() - 2;
        EXPECT_FALSE(trova<QComboBox>(d, "Combo1")->isEnabled());
        clicca(d, "cmdAnnulla");
    });
    clicca(*finestra, "cmdOK_0");
    EXPECT_EQ(titolo, QString("Tutti i Documenti \"Verdi\" in Archivio") + QChar(0xA0) +
                          "- n.  4   Documenti registrati");
    EXPECT_EQ(righe, 4); // 2024 and 2025
    clicca(*finestra, "cmdOK_1");
    EXPECT_EQ(pannelloMostrato(), QString("paginaComandi"));
    EXPECT_EQ(griglia(0).riga(), 3);
}

TEST_F(FinestraLista, DivisoriCaselleELaDisposizioneDopoLaRiapertura) {
    apreLaFinestra();
    auto* divisore = finestra->findChild<QSplitter*>("divisoreLista");
    ASSERT_NE(divisore, nullptr);
    // The heading of the pro-formas dragged up: the credit notes give way
    // down to their minimum, then the invoices.
    QWidget* maniglia = divisore->handle(2);
    const int primaFatture = griglia(0).height();
    const QPoint presa(maniglia->width() / 2, maniglia->height() / 2);
    QTest::mousePress(maniglia, Qt::LeftButton, {}, presa);
    QTest::mouseMove(maniglia, presa - QPoint(0, 200));
    QTest::mouseRelease(maniglia, Qt::LeftButton, {}, presa - QPoint(0, 200));
    EXPECT_EQ(griglia(1).height(), 1485 / 15);
    EXPECT_LT(griglia(0).height(), primaFatture);
    EXPECT_GE(griglia(0).height(), 2640 / 15);
    const int altezzaProforma = griglia(2).height();

    // The credit notes hidden: their grid and heading go, the box of their kind is off.
    clicca(*finestra, "chMostra_1");
    EXPECT_FALSE(griglia(1).isVisible());
    EXPECT_FALSE(trova<QLabel>(*finestra, "lbLista_1")->isVisible());
    EXPECT_FALSE(abilitato("chTipo_1"));
    const DisposizioneLista prima = finestra->disposizione();
    finestra.reset();

    const auto salvata = leggeDisposizioneLista();
    ASSERT_TRUE(salvata);
    EXPECT_EQ(*salvata, prima);
    EXPECT_EQ(salvata->altoEtichetta[0], 25);
    EXPECT_FALSE(salvata->mostraNote);
    // A new run: the same layout.
    creaLaFinestra();
    EXPECT_FALSE(griglia(1).isVisible());
    EXPECT_FALSE(trova<QCheckBox>(*finestra, "chMostra_1")->isChecked());
    EXPECT_NEAR(griglia(2).height(), altezzaProforma, 2);
}

TEST_F(FinestraLista, StampaListaConLaCopiaDefinitiva) {
    apreLaFinestra();
    QString titolo, salva;
    quandoAppareDialogo([&](QWidget& d) {
        titolo = d.windowTitle();
        salva = trova<QPushButton>(d, "Command1_0")->text();
        clicca(d, "Command1_0");
        clicca(d, "cmdAnnulla");
    });
    clicca(*finestra, "cmdStampaLista");
    EXPECT_EQ(titolo, QString("Opzioni per la stampa definitiva del documento"));
    EXPECT_TRUE(salva.endsWith("Registro.Rtf"));
    const QByteArray registro = bytesDi(anno(2024) + "AttiDefinitivi/Registro.Rtf");
    EXPECT_TRUE(registro.contains("Bianchi"));
    EXPECT_TRUE(registro.contains("Sommano le NOTE di CREDITO"));
    EXPECT_FALSE(registro.contains("Neri")); // pro-formas are not printed
    EXPECT_EQ(sistemaProva.aperti.back(), anno(2024) + "AttiDefinitivi/Registro.Rtf");
    // The focus goes back to the grid.
    const QWidget* fuoco = finestra->focusWidget();
    EXPECT_TRUE(fuoco == &griglia(0) || fuoco == griglia(0).editorAttivo());
}

TEST_F(FinestraLista, CreaUnAnnoPrecedenteEDiceAChiServe) {
    apreLaFinestra();
    EXPECT_EQ(trova<QPushButton>(*finestra, "cmdCreaAnno")->text(), QString("Crea anno 2023"));
    clicca(*finestra, "cmdAiutoAnno");
    EXPECT_EQ(interazione.ultimoMessaggio(), ComandiPrincipali::AIUTO_CREA_ANNO);

    // The year before the oldest: its folder, selected and shown (empty).
    clicca(*finestra, "cmdCreaAnno");
    EXPECT_TRUE(QDir(anno(2023)).exists());
    EXPECT_EQ(stato.anni.front(), QString("2023"));
    EXPECT_EQ(comandi->lista.anno, 2023);
    EXPECT_EQ(colonna(0, ColNumero), QStringList());
    EXPECT_EQ(trova<QPushButton>(*finestra, "cmdCreaAnno")->text(), QString("Crea Anno 2022"));
}

TEST_F(FinestraLista, UnDocumentoDanneggiatoHaLaRigaSegnataEIlMotivo) {
    // Cut short: its last fee row and the tail lost.
    const QByteArray intero = bytesDocumento(conOnorario(800));
    scriveBytes(anno(2024) + "Rossi_004_0105", intero.left(intero.size() - 40));
    apreLaFinestra();
    int riga = -1;
    for (int r = 2; r < griglia(0).sorgente().righe(); ++r)
        if (cella(griglia(0), r, ColCliente) == "Rossi") riga = r;
    ASSERT_GE(riga, 2);
    cliccaCella(griglia(0), 2, ColCliente); // another row selected
    const ModelloGriglia& modello = *griglia(0).modello();
    EXPECT_EQ(modello.coloreSfondo(riga, ColImponibile),
              ModelloGriglia::colore(ColoriGriglia::RosaChiaro));
    const QModelIndex indice = modello.index(modello.rigaQt(riga), ColCliente);
    const QString motivo = modello.data(indice, Qt::ToolTipRole).toString();
    EXPECT_TRUE(motivo.startsWith("Documento danneggiato: il file finisce")) << motivo.toStdString();
    EXPECT_EQ(modello.data(indice, Qt::AccessibleDescriptionRole).toString(), motivo);
    // A whole document's row has neither.
    EXPECT_EQ(modello.coloreSfondo(3, ColImponibile), ModelloGriglia::colore(ColoriGriglia::Bianco));
    EXPECT_TRUE(modello.data(modello.index(modello.rigaQt(3), ColCliente), Qt::ToolTipRole)
                    .toString()
                    .isEmpty());
}

// Each document grid shows its last document selected and in sight: when the
// list is shown, whenever it is rebuilt, and after a resize.
TEST_F(FinestraLista, LUltimoDocumentoSelezionatoSiVede) {
    for (int n = 4; n <= 40; ++n)
        scrive(2024, QString("Rossi_%1_1012").arg(n, 3, 10, QChar('0')), conOnorario(100));
    apreLaFinestra();
    GrigliaTesto& g = griglia(0);
    const auto ultimaInVista = [&](int ultima) {
        EXPECT_EQ(g.riga(), ultima);
        const QRect cella = g.visualRect(g.currentIndex());
        return !cella.isEmpty() && g.viewport()->rect().contains(cella);
    };
    QCoreApplication::processEvents();
    EXPECT_TRUE(ultimaInVista(41));

    // Rebuilt with one more document, while scrolled to the top.
    g.scrollToTop();
    scrive(2024, "Rossi_041_1112", conOnorario(100));
    comandi->lista.ComponeLista();
    finestra->aggiorna();
    EXPECT_TRUE(ultimaInVista(42));

    // A smaller window keeps it in sight.
    finestra->resize(1024, 600);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ultimaInVista(42));
}

// The chooser opens with no copy option ticked, whatever was ticked the
// last time: pressing the copy command at once asks for an option.
TEST_F(FinestraLista, IlSceglitoreRiapreSenzaOpzioni) {
    apreLaFinestra();
    clicca(*finestra, "cmdNuovo_0");
    quandoAppareDialogo([&](QWidget& d) {
        clicca(d, "Option1_2");
        clicca(d, "cmdAnnulla");
    });
    clicca(*finestra, "optNome_1");
    ASSERT_EQ(pannelloMostrato(), QString("frmNome")); // the creation goes on
    bool spuntate = true;
    quandoAppareDialogo([&](QWidget& d) {
        spuntate = false;
        for (int k = 0; k < 3; ++k)
            spuntate |= trova<QRadioButton>(d, QString("Option1_%1").arg(k))->isChecked();
        clicca(d, "cmdMove_1");
        clicca(d, "cmdAnnulla");
    });
    clicca(*finestra, "optNome_1");
    EXPECT_FALSE(spuntate);
    EXPECT_EQ(interazione.messaggi(), QStringList{SceltaDocumento::SCEGLIERE_OPZIONE});
    EXPECT_EQ(QDir(anno(2024)).entryList(QDir::Files).size(), 5); // nothing created
}

// A screen reader's "Toggle" action (no click) on the grid boxes, the show
// boxes and the name panel's options acts as a click does.
TEST_F(FinestraLista, CaselleEOpzioniRispondonoAlLettoreDiSchermo) {
    apreLaFinestra();
    attivaDaLettoreSchermo(*finestra, "chTipo_1");
    EXPECT_EQ(comandi->lista.GrigliaCorrente, 1);
    EXPECT_FALSE(trova<QCheckBox>(*finestra, "chTipo_0")->isChecked());
    attivaDaLettoreSchermo(*finestra, "chTipo_1"); // the current one stays ticked
    EXPECT_EQ(comandi->lista.GrigliaCorrente, 1);
    EXPECT_TRUE(trova<QCheckBox>(*finestra, "chTipo_1")->isChecked());
    attivaDaLettoreSchermo(*finestra, "chMostra_2");
    EXPECT_FALSE(comandi->lista.mostraProforma);
    EXPECT_FALSE(griglia(2).isVisible());

    clicca(*finestra, "cmdNuovo_0");
    quandoAppareDialogo([&](QWidget& d) {
        attivaDaLettoreSchermo(d, "Option1_2"); // "V U O T O"
        EXPECT_EQ(comandi->scelta.opzione, int(SceltaDocumento::Vuoto));
        clicca(d, "cmdAnnulla");
    });
    attivaDaLettoreSchermo(*finestra, "optNome_1"); // "Cliente in Archivio": the chooser
    EXPECT_TRUE(interazione.messaggi().isEmpty());
    EXPECT_EQ(pannelloMostrato(), QString("frmNome"));
}
