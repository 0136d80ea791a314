#include "registry/ambiente_acquisti.h"
#include "registry/fineuso.h"
#include "registry/griglieacquisti.h"

namespace {

using GriglieAcquisti = AmbienteAcquisti;

// The purchase document as its grid shows it: headings, the yellow totals,
// the computed columns closed to typing, and the typing rules' outcome kept
// for the editor.
TEST_F(GriglieAcquisti, DocumentoComeGriglia) {
    DocumentoAcquisto d(registro);
    d.ImpostaDocumento(false, registro.aggiungeRigaVuota());
    GrigliaDocumentoAcquisto g(d);
    EXPECT_EQ(g.righe(), 3);
    EXPECT_EQ(g.righeFisse(), 2);
    EXPECT_EQ(g.cella(0, AcqAmmortamento), QString("Quota\r\nAmm/to\r\n(%)"));
    EXPECT_EQ(g.cella(0, AcqDeducibile), QString("Aliquota\r\ndeducibile\r\n(%)"));
    EXPECT_EQ(g.cella(1, AcqDescrizione), QString("TOTALI ---> "));

    g.modificaCella(2, AcqImponibile, "1000");
    g.modificaCella(2, AcqAmmortamento, "20");
    g.modificaCella(2, AcqAliquotaIva, "150"); // above 100: the editor shows 100
    EXPECT_TRUE(g.ultimaDigitazione().editorCambiato);
    EXPECT_EQ(g.ultimaDigitazione().editor, QString("100"));
    g.modificaCella(2, AcqAliquotaIva, "22");
    EXPECT_FALSE(g.ultimaDigitazione().editorCambiato);
    // 1.000,00 at 20 % with VAT 22 %: 200,00, 220,00, 420,00, 1.220,00.
    const QStringList attesi{"1.000,00", "20", "", "200,00", "22", "220,00", "420,00", "1.220,00"};
    for (int c = AcqImponibile; c <= AcqTotaleDocumento; ++c)
        EXPECT_EQ(g.cella(2, c), attesi[c - AcqImponibile]) << c;
    EXPECT_EQ(g.cella(1, AcqTotaleDocumento), QString("1.220,00"));

    for (int c = 0; c < COLONNE_ACQUISTO; ++c) {
        const bool calcolata = c == 5 || c == 7 || c == 8 || c == 9;
        EXPECT_EQ(g.modificabile(2, c), !calcolata) << c;
        EXPECT_FALSE(g.modificabile(1, c)) << c; // the totals
        EXPECT_EQ(g.sfondo(1, c) == ColoriGriglia::Giallo, calcolata || c == 2) << c;
        EXPECT_EQ(g.sfondo(2, c), NESSUN_COLORE);
    }
    g.modificaCella(2, AcqTotaleDocumento, "5");
    EXPECT_EQ(g.cella(2, AcqTotaleDocumento), QString("1.220,00"));
    EXPECT_EQ(g.allineamento(2, AcqCodice), AllineamentoCella::Centro);
    EXPECT_EQ(g.allineamento(2, AcqDescrizione), AllineamentoCella::Sinistra);
    EXPECT_EQ(g.allineamento(2, AcqImponibile), AllineamentoCella::Destra);
}

// The register's two heading rows (merged where equal), one record a row
// with the supplier's caption in column 5; the assets with their headings.
TEST_F(GriglieAcquisti, RegistroEBeniComeGriglie) {
    registra("10/01/2024", "05/01/2024", "F1", "100");
    registra("20/02/2024", "--/--/----", "F2", "1.000", "25");
    const GrigliaRegistro g(registro);
    ASSERT_EQ(g.righe(), 4);
    EXPECT_TRUE(g.unisceIntestazioni());
    QStringList riga0, riga1;
    for (int c = 0; c < 10; ++c) {
        riga0 << g.cella(0, c);
        riga1 << g.cella(1, c);
    }
    EXPECT_EQ(riga0, (QStringList{"Registrazione", "Registrazione", "Data di\r\npagamento",
                                  "Documento", "Documento", "Documento", "Imponibile", "I.V.A.",
                                  "Totale\r\ndeducibile", "Totale\r\ndocumento"}));
    EXPECT_EQ(riga1, (QStringList{"Prot.", "Data", "Data di\r\npagamento", "Num.", "Data",
                                  "Fornitore", "Imponibile", "I.V.A.", "Totale\r\ndeducibile",
                                  "Totale\r\ndocumento"}));
    EXPECT_EQ(g.cella(2, RegProtocollo), QString("1"));
    EXPECT_EQ(g.cella(2, RegDataPagamento), QString("05/01/24"));
    EXPECT_EQ(g.cella(2, RegFornitore), QString("Ditta F1, Srl, Roma (RM), Via Po 1"));
    EXPECT_EQ(g.cella(3, RegDataPagamento), DATA_NULLA);
    EXPECT_EQ(g.cella(3, RegChiave), QString("20240220"));
    EXPECT_FALSE(g.modificabile(2, 1));
    EXPECT_EQ(g.allineamento(2, RegImponibile), AllineamentoCella::Destra);
    EXPECT_EQ(g.allineamento(2, RegFornitore), AllineamentoCella::Sinistra);

    const GrigliaBeni b(registro);
    ASSERT_EQ(b.righe(), 2);
    EXPECT_EQ(b.cella(0, BeneDataRegistrazione), QString("Data di\r\nRegistrazione"));
    EXPECT_EQ(b.cella(0, BeneResiduo), QString("Residuo\r\nda\r\nammortizzare"));
    EXPECT_EQ(b.cella(1, BeneNumero), QString("F2"));
    EXPECT_EQ(b.cella(1, BeneBase), QString("1.000,00"));
    EXPECT_EQ(b.cella(1, BeneResiduo), QString("750,00"));
    EXPECT_EQ(b.allineamento(1, BeneNumero), AllineamentoCella::Destra);
    EXPECT_EQ(b.allineamento(1, BeneMotivazione), AllineamentoCella::Sinistra);
    EXPECT_EQ(b.allineamento(1, BeneAliquota), AllineamentoCella::Centro);
    // The command-line tool keeps its one-line headings.
    EXPECT_EQ(intestazioniBeni()[BeneResiduo], QString("Residuo da ammortizzare"));
}

// The register's commands by view: nothing to open or delete in an empty
// register; in the assets view nothing is deleted.
TEST_F(GriglieAcquisti, ComandiAbilitatiPerVista) {
    EXPECT_TRUE(registro.aggiungeAbilitato());
    EXPECT_FALSE(registro.apreAbilitato());
    EXPECT_FALSE(registro.eliminaAbilitato());
    registra("10/01/2024", "05/01/2024", "F1", "1.000", "50");
    EXPECT_TRUE(registro.apreAbilitato());
    EXPECT_TRUE(registro.eliminaAbilitato());
    ASSERT_TRUE(registro.cambiaVista());
    EXPECT_EQ(registro.beneCorrente, 0);
    EXPECT_TRUE(registro.aggiungeAbilitato());
    EXPECT_TRUE(registro.apreAbilitato());
    EXPECT_FALSE(registro.eliminaAbilitato());
    EXPECT_EQ(registro.didascaliaAggiunge(),
              QString("Fine Uso Anticipato per il Bene Selezionato\nData e Motivazione"));
    EXPECT_EQ(registro.comandoVista(), QString("Registro Acquisti"));
}

// The end-of-use dialog: the asset's date and reason, the picker without
// "Data Nulla" and with the year free, "Annulla Fine Uso", and "O.K."
// recomputing the depreciation (the file waits for the register view).
TEST_F(GriglieAcquisti, FineUsoDiUnBene) {
    registra("10/01/2024", "05/01/2024", "F1", "1.000", "50");
    registro.CaricaLista(utente, 2025);
    EXPECT_EQ(testiTotali(registro.totali)[0].second, QString("500,00"));
    const QByteArray file = bytesDi(fileBeni());

    FineUso f(registro, 0);
    EXPECT_EQ(FineUso::titolo(), QString("Cessazione Ammortamento per FINE USO FORZATO"));
    EXPECT_EQ(f.data, QString());
    interazione.sceglieData("30/06/2025").sceglieData("");
    EXPECT_TRUE(f.scegliData());
    EXPECT_EQ(interazione.eventi()[0].annoBloccato, 0);
    EXPECT_FALSE(interazione.eventi()[0].dataNulla);
    EXPECT_FALSE(f.scegliData()); // cancelled: the date stays
    EXPECT_EQ(f.data, QString("30/06/2025"));
    f.motivazione = "Rotto\tdefinitivamente";
    f.ok();
    EXPECT_EQ(registro.beni.righe[0][BeneDataFineUso], QString("30/06/2025"));
    EXPECT_EQ(registro.beni.righe[0][BeneMotivazione], QString("Rotto definitivamente"));
    // 2025 is its last year: 500 x 181 / 365.
    EXPECT_EQ(testiTotali(registro.totali)[0].second, QString("247,95"));
    EXPECT_EQ(bytesDi(fileBeni()), file);

    FineUso annullata(registro, 0);
    EXPECT_EQ(annullata.data, QString("30/06/2025"));
    EXPECT_EQ(annullata.motivazione, QString("Rotto definitivamente"));
    annullata.annullaFineUso();
    annullata.ok();
    EXPECT_EQ(registro.beni.righe[0][BeneDataFineUso], QString());
    EXPECT_EQ(registro.beni.righe[0][BeneMotivazione], QString()); // no reason without a date
    EXPECT_EQ(testiTotali(registro.totali)[0].second, QString("500,00"));
}

// The supplier archive through the document: its string handed back makes
// the document modified; without the archive the user is told it is not
// there yet.
TEST_F(GriglieAcquisti, FornitoreDallArchivio) {
    DocumentoAcquisto d(registro);
    registra("10/01/2024", "05/01/2024", "F1", "100");
    d.ImpostaDocumento(true, 0);
    EXPECT_FALSE(d.scegliFornitore());
    EXPECT_EQ(interazione.ultimoMessaggio(),
              QString("La finestra «Archivio Fornitori» non è ancora disponibile in questa "
                      "versione del programma."));
    EXPECT_FALSE(d.modificato);

    QString ricevuta;
    d.archivioFornitori = [&](const QString& attuale) -> std::optional<QString> {
        ricevuta = attuale;
        return fornitore("Nuova Ditta");
    };
    EXPECT_TRUE(d.scegliFornitore());
    EXPECT_EQ(ricevuta, fornitore("Ditta F1"));
    EXPECT_EQ(d.datiFornitore().didascalia, QString("Nuova Ditta, Srl, Roma (RM), Via Po 1"));
    EXPECT_TRUE(d.modificato);
    d.archivioFornitori = [](const QString&) { return std::optional<QString>(); };
    EXPECT_FALSE(d.scegliFornitore()); // nothing handed back: nothing changes
    EXPECT_EQ(d.datiFornitore().didascalia, QString("Nuova Ditta, Srl, Roma (RM), Via Po 1"));
}

} // namespace
