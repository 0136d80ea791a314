/*
 * Checks the purchase register of a year together with the list of depreciable assets that its
 * documents create. Documents are entered through the editing class or the registra helper, then
 * the tests look at the rows in memory, the summary, the totals and the bytes written. The
 * register's first line is the tax situation and the documents follow it, so the file outlives its
 * last document only if that line is filled. Messages and questions go to a scripted user, whose
 * answers must be queued before the call that asks.
 */
#include "registry/ambiente_acquisti.h"

#include <QFile>

namespace {

using RegistroAcquistiTest = AmbienteAcquisti;

// The first line alone is a valid register: it is kept as the tax situation and no row is current,
// hence -1.
TEST_F(RegistroAcquistiTest, FileConLaSolaPrimaRiga) {
    scriveBytes(fileRegistro(), "1.000,00/////////0/1\r\n");
    registro.CaricaLista(utente, 2024);
    EXPECT_EQ(registro.numeroDocumenti(), 0);
    EXPECT_EQ(registro.situazioneContabile, QString("1.000,00/////////0/1"));
    EXPECT_EQ(registro.rigaCorrente, -1);

    // The arguments are registration date, payment date, number, taxable amount and, where given,
    // the depreciation rate. Without a rate the document creates no asset.
    registra("01/03/2024", "01/03/2024", "A", "10");
    const QByteArray scritto = bytesDi(fileRegistro());
    // Writing a document must carry the first line over unchanged, before the row.
    EXPECT_TRUE(scritto.startsWith("1.000,00/////////0/1\r\n1\t01/03/24\t"));
    EXPECT_EQ(scritto.count("\r\n"), 2);
}

TEST_F(RegistroAcquistiTest, EliminareLUltimoDocumento) {
    // Without a tax situation the file goes.
    registra("01/03/2024", "01/03/2024", "A", "10");
    ASSERT_TRUE(QFile::exists(fileRegistro()));
    // The answer is queued first because elimina asks for confirmation before it does anything.
    interazione.risponde(Risposta::Si);
    EXPECT_TRUE(registro.elimina(0));
    EXPECT_EQ(registro.numeroDocumenti(), 0);
    EXPECT_FALSE(QFile::exists(fileRegistro()));

    // With it, the file keeps its first line alone.
    registro.situazioneContabile = "//100,00////////0/0";
    registra("02/03/2024", "02/03/2024", "B", "10");
    // Answers are used in the order queued: No for the first call, Si for the second.
    interazione.risponde(Risposta::No).risponde(Risposta::Si);
    EXPECT_FALSE(registro.elimina(0)); // No: nothing happens
    EXPECT_EQ(registro.numeroDocumenti(), 1);
    EXPECT_TRUE(registro.elimina(0));
    EXPECT_EQ(bytesDi(fileRegistro()), QByteArray("//100,00////////0/0\r\n"));
    // Three questions in all: one for document A and two for document B.
    EXPECT_EQ(interazione.messaggi().count("Sicuro di volere eliminare il rigo selezionato ??"), 3);
}

TEST_F(RegistroAcquistiTest, EliminareIlProtocollo3Di5) {
    const QStringList nomi = {"A", "B", "C", "D", "E"};
    // The registration dates run from 10/01 to 14/01, so protocols 1 to 5 follow the order of
    // entry. The rate of 20 gives each document an asset.
    for (int i = 0; i < nomi.size(); ++i)
        registra(QString("1%1/01/2024").arg(i), "10/01/2024", nomi[i], "100", "20");
    // A sixth document without a registration date keeps its empty protocol.
    {
        DocumentoAcquisto d(registro);
        d.ImpostaDocumento(false, registro.aggiungeRigaVuota());
        compila(d, DATA_NULLA, DATA_NULLA, "Z", "5");
        ASSERT_TRUE(d.chiudeSalvando());
    }
    EXPECT_EQ(protocolli(), (QStringList{"1", "2", "3", "4", "5", ""}));
    EXPECT_EQ(beni(), (QStringList{"1 A", "2 B", "3 C", "4 D", "5 E"}));

    interazione.risponde(Risposta::Si);
    // Index 2 is document C, protocol 3. D goes from 4 to 3 and E from 5 to 4, and their assets
    // must follow or they would point to the wrong document. Z stays without a protocol.
    ASSERT_TRUE(registro.elimina(2));
    EXPECT_EQ(numeri(), (QStringList{"A", "B", "D", "E", "Z"}));
    EXPECT_EQ(protocolli(), (QStringList{"1", "2", "3", "4", ""}));
    EXPECT_EQ(beni(), (QStringList{"1 A", "2 B", "3 D", "4 E"}));
    ogniBeneTrovaIlSuoDocumento();

    // What was written is what is shown.
    RegistroAcquisti riletto;
    // A second register reads the files back: the new numbers must have reached the disk for
    // documents and assets alike.
    riletto.CaricaLista(utente, 2024);
    EXPECT_EQ(riletto.documenti, registro.documenti);
    EXPECT_EQ(riletto.beni.righe, registro.beni.righe);
}

// Months and quarters count a document by its payment date, while the year also includes the
// unpaid ones.
TEST_F(RegistroAcquistiTest, RiepilogoPerMeseDiPagamento) {
    registra("02/04/2024", "20/03/2024", "A", "100");      // paid in March, registered in April
    registra("03/04/2024", DATA_NULLA, "B", "50");         // not paid
    registra("04/04/2024", "04/04/2024", "C", "10", "50"); // half depreciated
    const GrigliaRiepilogo& g = registro.riepilogo;
    EXPECT_EQ(g.cella(rigaDelMese(3), 0), QString("Mar."));
    EXPECT_EQ(g.cella(rigaDelMese(3), 1), QString("100,00"));
    EXPECT_EQ(g.cella(rigaDelMese(3), 2), QString("22,00"));
    EXPECT_EQ(g.cella(rigaDelMese(3), 3), QString("122,00"));
    EXPECT_EQ(g.cella(rigaDelTrimestre(1), 1), QString("100,00"));
    // Only half of C's 10,00 counts as taxable, but its VAT is taken in full: 22% of 10,00 is
    // 2,20.
    EXPECT_EQ(g.cella(rigaDelMese(4), 1), QString("5,00"));
    EXPECT_EQ(g.cella(rigaDelMese(4), 2), QString("2,20"));
    // The year adds 100, 50 of the unpaid B and 5 of C. The total column uses the full documents
    // instead: 122,00 + 61,00 + 12,20 = 195,20.
    EXPECT_EQ(g.cella(RIGA_ANNO, 1), QString("155,00"));
    EXPECT_EQ(g.cella(RIGA_ANNO, 3), QString("195,20"));
    // A month without payments shows an empty cell, not a zero.
    for (int mese = 5; mese <= 12; ++mese) EXPECT_EQ(g.cella(rigaDelMese(mese), 1), QString());
    EXPECT_EQ(testiTotali(registro.totali)[0].second, QString()); // registration year: 0
}

// The asset list spans the years, so an asset shown in 2024 may belong to a document of 2023, and
// finding it means changing year.
TEST_F(RegistroAcquistiTest, DocumentoDiUnBeneInUnAltroAnno) {
    registro.CaricaLista(utente, 2023);
    registra("20/12/2023", "20/12/2023", "V", "1000", "25");
    registro.CaricaLista(utente, 2024);
    registra("10/01/2024", "10/01/2024", "W", "100");
    // W has no rate: the one asset is V's, bought in 2023.
    ASSERT_EQ(registro.beni.righe.size(), 1);
    registro.CalcolaAmmortamenti();
    // The year after the registration takes the full rate: 25% of 1000.
    EXPECT_EQ(testiTotali(registro.totali)[0].second, QString("250,00"));

    QList<int> anniScelti;
    // Stands in for the window's choice of the year: it notes the request, loads that year and
    // accepts it.
    const auto scegli = [&](int anno) {
        anniScelti << anno;
        registro.CaricaLista(utente, anno);
        return true;
    };
    ASSERT_TRUE(registro.cambiaVista());
    EXPECT_EQ(registro.titolo(), QString("REGISTRO dei BENI AMMORTIZZABILI"));
    const auto riga = registro.trovaDocumentoDelBene(0, scegli);
    ASSERT_TRUE(riga.has_value());
    EXPECT_EQ(registro.anno, 2023);
    EXPECT_EQ(registro.documenti[*riga][RegNumero], QString("V"));
    // Finding the document also leaves the asset view, since the row returned is a row of the
    // register.
    EXPECT_EQ(registro.vista, RegistroAcquisti::Vista::Registro);
    EXPECT_EQ(anniScelti, QList<int>{2023});

    // The document no longer there: back to the previous year, with a message.
    registro.CaricaLista(utente, 2024);
    // Changed in memory only, so that no document of 2023 matches the asset any more.
    registro.beni.righe[0][BeneNumero] = "altro";
    anniScelti.clear();
    EXPECT_FALSE(registro.trovaDocumentoDelBene(0, scegli).has_value());
    // The search has to open 2023 to find out that the document is missing, and then asks for 2024
    // again.
    EXPECT_EQ(anniScelti, (QList<int>{2023, 2024}));
    EXPECT_EQ(registro.anno, 2024);
    EXPECT_EQ(interazione.ultimoMessaggio(),
              QString("Il documento che contiene i dati relativi al rigo selezionato non è stato "
                      "registrato."));
}

TEST_F(RegistroAcquistiTest, VisteEFineUso) {
    EXPECT_FALSE(registro.cambiaVista());
    EXPECT_EQ(interazione.ultimoMessaggio(), QString("La lista dei Beni Ammortizzabili è vuota"));
    EXPECT_EQ(registro.vista, RegistroAcquisti::Vista::Registro);
    // The command is named after the view it leads to, not the one shown.
    EXPECT_EQ(registro.comandoVista(), QString("Registro Beni Ammortizzabili"));

    registra("10/01/2024", "10/01/2024", "A", "1000", "20");
    ASSERT_TRUE(registro.cambiaVista());
    EXPECT_EQ(registro.comandoVista(), QString("Registro Acquisti"));
    EXPECT_TRUE(registro.didascaliaApre().startsWith("Seleziona il Documento"));
    registro.beni.impostaFineUso(0, "30/06/2024", "rotto");
    registro.ricalcola();
    // The close command first goes back to the register, saving the assets.
    EXPECT_FALSE(registro.chiude());
    EXPECT_EQ(registro.titolo(), QString("REGISTRO   A C Q U I S T I"));
    EXPECT_TRUE(bytesDi(fileBeni()).contains("\t30/06/2024\trotto\t"));
    EXPECT_TRUE(registro.chiude());
}

TEST_F(RegistroAcquistiTest, RigheVuoteEDateACifreDueNelFile) {
    // A register of 2031 written by hand: "31" is 2031, a blank line holds nothing.
    QDir().mkpath(utente + "/2031");
    // The empty first line is an empty tax situation, and the padded X is a long field of blanks.
    // The issue date is in 2030, a year before the register's own.
    scriveBytes(fileRegistro(2031), "\r\n"
                                    "1\t05/01/31\t--/--/----\t9\t28/12/30\tX" +
                                        QByteArray(100, ' ') +
                                        "\t1,00\t\t1,00\t1,00\t20310105\r\n"
                                        "\r\n");
    registro.CaricaLista(utente, 2031);
    ASSERT_EQ(registro.numeroDocumenti(), 1);
    DocumentoAcquisto d(registro);
    d.ImpostaDocumento(true, 0);
    EXPECT_EQ(d.dataRegistrazione, QString("05/01/2031"));
    EXPECT_EQ(d.dataEmissione, QString("28/12/2030"));
    EXPECT_EQ(d.dataPagamento, DATA_NULLA);
    // Of the three line ends read, two are written back: the first line and the document. The
    // blank line at the end is dropped.
    EXPECT_EQ(registro.bytes().count("\r\n"), 2);
}

} // namespace
