#include "registry/registro_acquisti.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/qt_gtest.h"
#include "supporto/sistema_di_prova.h"
#include "supporto/valuta_di_prova.h"
#include "archive/listadocumenti.h"
#include "tax/grigliequadro.h"
#include "tax/quadro.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

GrigliaRiepilogo riepilogo(const QVector<RigaPeriodo>& righe) {
    GrigliaRiepilogo g;
    RiepilogoPeriodi(g, "imposta");
    RiepilogoPeriodi(g, "", righe);
    return g;
}

// Issued documents: 40.000,00 in March (VAT 8.800,00, withholding
// 8.000,00) and a credit note of -1.000,00 in April; purchases paid in May
// (8.000,00, VAT 1.760,00) and an unpaid one (500,00); depreciation 1.500,00.
// The year's taxable income is 40.000 - 1.000 - 8.500 - 1.500 = 29.000,00.
struct Quadro2008 : ::testing::Test {
    ValutaDiProva euro;
    QuadroContabile q;
    GrigliaRiepilogo documenti = riepilogo({
        {"15/03/08", {"40.000,00", "8.800,00", "8.000,00"}},
        {"20/04/08", {"-1.000,00", "-220,00", "-200,00"}},
    });
    GrigliaRiepilogo acquisti = riepilogo({
        {"10/05/08", {"8.000,00", "1.760,00", "9.760,00"}},
        {"--/--/----", {"500,00", "", "500,00"}},
    });
    void SetUp() override {
        q.SommaImporti(2008, documenti, {"8.000,00", "-200,00"}, acquisti, "1.500,00");
    }
};

TEST_F(Quadro2008, GrigliaContabile) {
    EXPECT_EQ(q.cella(0, 1), QString("Fatture emesse"));
    EXPECT_EQ(q.cella(1, 3), QString("Rit.d'Acconto")); // what the column receives
    EXPECT_EQ(q.cella(1, 7), QString("Imponibile"));
    EXPECT_EQ(q.cella(2, 0), QString("Gennaio"));
    EXPECT_EQ(q.cella(3, 0), QString("Febbraio"));
    EXPECT_EQ(q.cella(5, 0), QString::fromUtf8("   1° trimestre"));
    EXPECT_EQ(q.cella(18, 0), QString("Ammortamenti"));
    EXPECT_EQ(q.cella(19, 0), QString("   A N N O"));

    // March (row 4) and the first quarter (row 5).
    EXPECT_EQ(q.cella(4, 1), QString("40.000,00"));
    EXPECT_EQ(q.cella(4, 3), QString("8.000,00"));
    EXPECT_EQ(q.cella(4, 7), QString("40.000,00"));
    EXPECT_EQ(q.cella(5, 8), QString("8.800,00"));
    // May (row 7): purchases only, negative differences.
    EXPECT_EQ(q.cella(7, 4), QString("8.000,00"));
    EXPECT_EQ(q.cella(7, 6), QString("9.760,00"));
    EXPECT_EQ(q.cella(7, 7), QString("-8.000,00"));
    EXPECT_EQ(q.cella(7, 8), QString("-1.760,00"));
    EXPECT_EQ(q.cella(2, 7), QString()); // January: nothing
    // Depreciation is a cost of the year, not of a month.
    EXPECT_EQ(q.cella(18, 4), QString("1.500,00"));
    EXPECT_EQ(q.cella(18, 7), QString());
    EXPECT_EQ(q.cella(19, 1), QString("39.000,00"));
    EXPECT_EQ(q.cella(19, 4), QString("10.000,00")); // 8.500 + 1.500
    EXPECT_EQ(q.cella(19, 5), QString("1.760,00"));
    EXPECT_EQ(q.cella(19, 7), QString("29.000,00"));
    EXPECT_EQ(q.cella(19, 8), QString("6.820,00"));

    EXPECT_DOUBLE_EQ(q.reddito, 29000);
    EXPECT_DOUBLE_EQ(q.ritenute, 7800);
    ASSERT_EQ(q.irpef.scaglioni.size(), 5);
    EXPECT_EQ(q.irpef.totali.imposta, QString("7.340,00")); // 3.450 + 3.510 + 380
    EXPECT_EQ(q.risultato, QString("-460,00"));             // 7.340 - 7.800 withheld
    EXPECT_EQ(q.etichettaRisultato, QString("IMPOSTA a CREDITO"));
}

TEST_F(Quadro2008, VersamentiDetrazioniERate) {
    q.caselle[QuadroContabile::CreditiPrecedenti] = "100";
    q.caselle[QuadroContabile::RitenuteNonVersate] = "800,00"; // B
    q.caselle[QuadroContabile::PrimoAcconto] = "100,00";
    q.caselle[3] = "200,00";
    q.caselle[4] = "300,00";
    q.caselle[QuadroContabile::SecondoAcconto] = "50,00";
    q.caselle[QuadroContabile::DetrazioneLavoro] = "300,00";
    q.caselle[QuadroContabile::UlterioriDetrazioni] = "20,00";
    q.calcolaVersamenti();
    EXPECT_EQ(q.ritenuteVersate, QString("7.000,00")); // A - B
    EXPECT_EQ(q.sommaRate, QString());
    EXPECT_EQ(q.importiVersati, QString("7.250,00")); // 100 + 7.000 + 100 + 50
    EXPECT_EQ(q.detrazioni, QString("320,00"));
    EXPECT_EQ(q.risultato, QString("-230,00"));
    EXPECT_EQ(q.etichettaRisultato, QString("IMPOSTA a CREDITO"));

    q.aRate = true; // the instalments count; switching back keeps them, hidden
    q.calcolaVersamenti();
    EXPECT_EQ(q.sommaRate, QString("600,00"));
    EXPECT_EQ(q.importiVersati, QString("7.750,00"));
    EXPECT_EQ(q.etichettaRisultato, QString("IMPOSTA a CREDITO"));
    q.aRate = false;
    q.caselle[QuadroContabile::RitenuteNonVersate] = "7.800,00";
    q.calcolaVersamenti();
    EXPECT_EQ(q.caselle[4], QString("300,00"));
    EXPECT_EQ(q.risultato, QString("6.770,00")); // 7.340 - 250 - 320
    EXPECT_EQ(q.etichettaRisultato, QString("IMPOSTA a DEBITO"));

    q.caselle[0] = "1234,5";
    q.riformattaCasella(0);
    EXPECT_EQ(q.caselle[0], QString("1.234,50"));
    q.caselle[9] = "0";
    q.riformattaCasella(9);
    EXPECT_EQ(q.caselle[9], QString());
}

TEST_F(Quadro2008, RigaSalvata) {
    EXPECT_EQ(q.rigaSalvata(), QString()); // nothing typed: an empty line
    q.caselle[0] = "100";
    q.caselle[2] = "1.000,5";
    q.caselle[6] = "6,00";
    q.aRate = true;
    q.lavoroDipendente = true;
    const QString riga = q.rigaSalvata();
    EXPECT_EQ(riga, QString("100,00//1.000,50////6,00////1/1"));

    QuadroContabile letto;
    letto.caricaRiga(riga);
    EXPECT_EQ(letto.caselle[2], QString("1.000,50"));
    EXPECT_TRUE(letto.aRate);
    EXPECT_TRUE(letto.lavoroDipendente);
    EXPECT_EQ(letto.rigaSalvata(), riga);

    QuadroContabile corta; // a short line: the rest is empty, one payment, self-employed
    corta.aRate = corta.lavoroDipendente = true;
    corta.caricaRiga("5,00/7,00");
    EXPECT_EQ(corta.caselle[1], QString("7,00"));
    EXPECT_EQ(corta.caselle[9], QString());
    EXPECT_FALSE(corta.aRate);
    EXPECT_FALSE(corta.lavoroDipendente);
    EXPECT_EQ(corta.ritenuteVersate, QString("-7,00"));
}

TEST(SalvaAcconti, ScriveSoloQuandoUnValoreCambia) {
    SistemaDiProva sistema;
    InterazioneScriptata interazione;
    ValutaDiProva euro;
    const QString utente = sistema.radice() + "/Id_Bianchi";
    QDir().mkpath(utente + "/2023");
    QDir().mkpath(utente + "/2024");
    const QString file2023 = utente + "/2023/RegistroAcquisti.txt";
    RegistroAcquisti registro;

    // A year never opened stays without a file.
    registro.CaricaLista(utente, 2023);
    QuadroContabile q;
    q.caricaRiga(registro.situazioneContabile);
    EXPECT_TRUE(q.SalvaAcconti(registro));
    EXPECT_FALSE(QFile::exists(file2023));

    // A typed value is stored with the register.
    q.caselle[7] = "250";
    EXPECT_TRUE(q.SalvaAcconti(registro));
    EXPECT_EQ(bytesDi(file2023), QByteArray("///////250,00///0/0\r\n"));

    // The same values in another form: the file is left as it is.
    scriveBytes(file2023, "0///////250/0/0/0/0\r\n");
    registro.CaricaLista(utente, 2023);
    EXPECT_TRUE(q.SalvaAcconti(registro));
    EXPECT_EQ(bytesDi(file2023), QByteArray("0///////250/0/0/0/0\r\n"));

    // On a change of year the previous year's line goes to that year's file
    // before the new register is loaded.
    q.caselle[7].clear();
    q.caselle[0] = "10";
    EXPECT_TRUE(q.SalvaAcconti(registro, "2023"));
    EXPECT_EQ(bytesDi(file2023), QByteArray("10,00//////////0/0\r\n"));
    registro.CaricaLista(utente, 2024);
    q.caricaRiga(registro.situazioneContabile);
    EXPECT_EQ(q.caselle[0], QString());

    // Cleared again: the line is empty and, with no document, the file goes.
    registro.CaricaLista(utente, 2023);
    q.caricaRiga(registro.situazioneContabile);
    q.caselle[0].clear();
    EXPECT_TRUE(q.SalvaAcconti(registro));
    EXPECT_FALSE(QFile::exists(file2023));
    EXPECT_TRUE(interazione.messaggi().isEmpty());
}

// Enter and Down go to the next box shown, Up to the one before, round
// the ends; the instalments' boxes only with "A rate".
TEST(QuadroCaselle, OrdineDelleCaselleMostrate) {
    QuadroContabile q;
    EXPECT_FALSE(q.casellaVisibile(3));
    EXPECT_TRUE(q.casellaVisibile(2));
    EXPECT_TRUE(q.casellaVisibile(7));
    EXPECT_EQ(q.casellaSuccessiva(2, true), 7);
    EXPECT_EQ(q.casellaSuccessiva(7, false), 2);
    EXPECT_EQ(q.casellaSuccessiva(9, true), 0);
    EXPECT_EQ(q.casellaSuccessiva(0, false), 9);
    q.aRate = true;
    for (int i = 3; i <= 6; ++i) EXPECT_TRUE(q.casellaVisibile(i)) << i;
    EXPECT_EQ(q.casellaSuccessiva(2, true), 3);
    EXPECT_EQ(q.casellaSuccessiva(7, false), 6);
    EXPECT_FALSE(q.casellaVisibile(10));
}

// The window's sources: the year's list gives A from its totals rows (the
// summary's year while the list shows a part of the year), the register its
// summary, depreciation and year.
TEST_F(Quadro2008, DallaListaEDalRegistro) {
    const QString cartella = "/nessuna/";
    ListaDocumenti lista(cartella);
    lista.riepilogo = documenti;
    lista.griglie[GRIGLIA_FATTURE].righe[RIGA_TOTALI].celle[ColRitenuta] = "8.000,00";
    lista.griglie[GRIGLIA_NOTE].righe[RIGA_TOTALI].celle[ColRitenuta] = "-200,00";
    lista.griglie[GRIGLIA_PROFORMA].righe[RIGA_TOTALI].celle[ColRitenuta] = "999,00";
    RegistroAcquisti registro;
    registro.anno = 2008;
    registro.riepilogo = acquisti;
    registro.totali.esercizio = 1500;
    registro.situazioneContabile = "100,00///////////1";

    QuadroContabile daFinestre;
    daFinestre.AvviaForm(lista, registro);
    EXPECT_EQ(daFinestre.caselle[0], QString("100,00"));
    EXPECT_TRUE(daFinestre.lavoroDipendente);
    EXPECT_DOUBLE_EQ(daFinestre.ritenute, 7800);
    EXPECT_DOUBLE_EQ(daFinestre.reddito, q.reddito);
    EXPECT_EQ(daFinestre.irpef.totali.imposta, q.irpef.totali.imposta);
    EXPECT_EQ(daFinestre.cella(18, 4), QString("1.500,00"));

    // The list filtered on March: its totals rows hold March alone.
    lista.periodo = 3;
    lista.griglie[GRIGLIA_FATTURE].righe[RIGA_TOTALI].celle[ColRitenuta] = "8.000,00";
    lista.griglie[GRIGLIA_NOTE].righe[RIGA_TOTALI].celle[ColRitenuta] = "";
    daFinestre.SommaImporti(lista, registro);
    EXPECT_DOUBLE_EQ(daFinestre.ritenute, 7800);
}

// The accounting grid and the IRPEF grid as the window shows them.
TEST_F(Quadro2008, GriglieDellaFinestra) {
    const GrigliaQuadro g(q);
    EXPECT_EQ(g.righe(), 20);
    EXPECT_EQ(g.colonneFisse(), 1);
    EXPECT_TRUE(g.unisceIntestazioni());
    EXPECT_EQ(g.cella(19, 7), QString("29.000,00"));
    for (int r : {5, 9, 13, 17, 19}) {
        EXPECT_EQ(g.sfondo(r, 3), ColoriGriglia::Grigio) << r;
        EXPECT_TRUE(g.grassetto(r, 0)) << r;
        EXPECT_EQ(g.allineamento(r, 0), AllineamentoCella::Destra) << r;
    }
    EXPECT_TRUE(g.grassetto(18, 0)); // "Ammortamenti"
    EXPECT_EQ(g.sfondo(18, 3), NESSUN_COLORE);
    EXPECT_EQ(g.sfondo(4, 3), NESSUN_COLORE);
    EXPECT_FALSE(g.grassetto(4, 0));
    EXPECT_EQ(g.allineamento(4, 0), AllineamentoCella::Sinistra);
    EXPECT_EQ(g.allineamento(4, 1), AllineamentoCella::Destra);

    const GrigliaIrpef irpef(q);
    ASSERT_EQ(irpef.righe(), 1 + 5 + 4); // the 2008 law has five brackets
    EXPECT_EQ(irpef.cella(0, 1), QString("Aliquote\r\n(%)"));
    EXPECT_EQ(irpef.cella(1, 0), QString("15.000,00"));
    EXPECT_EQ(irpef.cella(1, 3), QString("3.450,00"));
    EXPECT_EQ(irpef.cella(5, 0), QString("Oltre"));
    EXPECT_EQ(irpef.rigaTotali(), 6);
    EXPECT_EQ(irpef.cella(6, 0), QString("Totali -->"));
    EXPECT_EQ(irpef.cella(6, 3), QString("7.340,00"));
    EXPECT_EQ(irpef.sfondo(6, 2), ColoriGriglia::Giallo);
    EXPECT_EQ(irpef.coloreTesto(6, 2), ColoreCella(0xFF0000FF));
    EXPECT_EQ(irpef.cella(7, 0), QString("Importi già versati "));
    EXPECT_EQ(irpef.cella(7, 3), QString("7.800,00"));
    EXPECT_EQ(irpef.cella(8, 0), QString("Detrazioni "));
    EXPECT_EQ(irpef.cella(9, 0), QString("IMPOSTA a CREDITO"));
    EXPECT_EQ(irpef.cella(9, 3), QString("-460,00"));
    EXPECT_TRUE(irpef.grassetto(9, 3));

    QuadroContabile senzaLegge; // a year without brackets: the totals row alone
    senzaLegge.SommaImporti(1990, documenti, {}, acquisti, {});
    EXPECT_EQ(GrigliaIrpef(senzaLegge).righe(), 5);
    EXPECT_EQ(GrigliaIrpef(senzaLegge).cella(1, 0), QString("Totali -->"));
}

} // namespace
