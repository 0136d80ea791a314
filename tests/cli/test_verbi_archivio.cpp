/*
 * Checks the verbs that read an archive: mostra prints one document field by field, verifica
 * classifies documents and can write them back elsewhere, and utenti lists users and years. Inputs
 * come from two sources, a Documento turned into bytes by the program's own writer and a
 * hand-written record sequence in the older layout. Results are judged from the printed lines and
 * exit codes, and also from the bytes on disk; the converted old document is parsed again with
 * leggeDocumento, to see that its content survived.
 */
#include "shell/filedocumento.h"
#include "shell/fixture_byte.h"
#include "supporto/sistema_di_prova.h"

#include <QDir>
#include <QFileInfo>

#include "supporto/cli_di_prova.h"

#include <gtest/gtest.h>

namespace {
class VerbiArchivio : public ::testing::Test {
protected:
    SistemaDiProva sistemaProva;
    QString radice() const { return sistemaProva.radice(); }

    UscitaCli esegue(const QStringList& argomenti) const {
        return eseguiCli(argomenti, sistemaProva.cartellaProgramma());
    }

    // Holds values that are easy to lose in a round trip: quotes inside the client string, a line
    // break inside a cell, an empty rate, a rate that is not a plain number (20/1) and a grid
    // whose only row is blank.
    static Documento documento() {
        Documento d;
        d.stringaCliente = "\x01Verdi \"Mario\"\x01Roma\x01";
        d.intestazione.opzioni = "01000";
        // Index 1 is printed as "riga 1", while row 0 of a grid is printed as "riga 1" too:
        // heading lines are numbered from 0 and grid rows from 1. The values true and 2 come out
        // as grassetto and centrato, and the false adds nothing.
        d.intestazione.righe[1] = {"Ing. Mario Rossi", "Arial", 14.25f, true, false, 2};
        d.dichiarazioni.aliquote = {"22", "", "4", "20/1"};
        d.testoIva = "176,00";
        d.griglie[0].totale = 800;
        d.griglie[0].righe = {{"Progetto\r\nesecutivo", "800,00"}};
        // A blank row still counts: mostra must report one row for this grid, not zero.
        d.griglie[1].righe = {{"", ""}};
        d.testoCliente = "Spett/le Verdi";
        return d;
    }
    // The same document in the layout of the older versions (options and
    // logo in record 2, five heading lines, no tail after the rounding flag).
    static QByteArray documentoAntico() {
        // The 010 in the second record is the options text that the converted document must return
        // on its own.
        QByteArray b = byteDi("\"<1><1>Bianchi<1>\"\r\n\"<1>4,010,\"\r\n");
        for (int i = 0; i < 5; ++i) b += "\"riga\",#FALSE#,#FALSE#,\"Arial\",10\r\n";
        // The first four records are the rates, with 19 as the fourth. Further on, 100 and 1 are
        // the first grid's total and row count, followed by the two cells of that row; 0 and 0 are
        // the same pair for the second grid, which has no cells to follow.
        b +=
            "\"20\"\r\n\"\"\r\n\"2\"\r\n\"19\"\r\n2,2,\"\"\r\n"
            "100\r\n1\r\n\"Rilievo\"\r\n\"100\"\r\n0\r\n0\r\n\"Spett/le Bianchi\"\r\n\"\"\r\n0\r\n";
        return b;
    }
};
} // namespace

TEST_F(VerbiArchivio, MostraStampaIlDocumentoUnCampoARiga) {
    const QString file = radice() + "/Id_Rossi/2024/Verdi_001_1503";
    scriveBytes(file, bytesDocumento(documento()));
    const UscitaCli u = esegue({"mostra", file});
    EXPECT_EQ(u.codice, 0) << u.err.toStdString();
    const QStringList righe = u.out.split('\n');
    // Each expected text must equal a whole output line, but order and additional lines are not
    // checked. Control characters show as numbers, so the line break inside the cell becomes
    // <13><10> and the row stays on one line.
    for (const char* attesa :
         {"formato: attuale", "cliente: <1>Verdi \"Mario\"<1>Roma<1>", "opzioni: 01000",
          "riga 1 (Nome e Cognome): Ing. Mario Rossi [Arial 14.25 grassetto centrato]",
          "aliquota IVA: 22", "aliquota ritenuta: 20/1", "IVA: 176,00",
          "griglia 0 (prestazioni): totale 800, righe 1",
          "  riga 1: Progetto<13><10>esecutivo | 800,00", "griglia 1 (spese): totale 0, righe 1",
          "testo cliente: Spett/le Verdi", "stampa informativa: sì"})
        EXPECT_TRUE(righe.contains(QString::fromUtf8(attesa))) << attesa << "\n"
                                                               << u.out.toStdString();
}

TEST_F(VerbiArchivio, MostraRifiutaCioCheNonEUnDocumento) {
    const QString file = radice() + "/appunti";
    // Quoted like a real record, but without the character of code 1 that a document's first
    // record starts with.
    scriveBytes(file, "\"Lista della spesa\"\r\n");
    UscitaCli u = esegue({"mostra", file});
    EXPECT_EQ(u.codice, 1);
    EXPECT_TRUE(u.out.isEmpty());
    EXPECT_EQ(u.err.trimmed(), "Il file chiamato non è valido: " + file);
    // A missing argument gives the usage text and code 2; an unreadable or absent document gives
    // code 1.
    u = esegue({"mostra"});
    EXPECT_EQ(u.codice, 2);
    EXPECT_TRUE(u.err.contains("mostra FILE_DOCUMENTO"));
    EXPECT_EQ(esegue({"mostra", radice() + "/manca"}).codice, 1);
}

TEST_F(VerbiArchivio, VerificaUnArchivioEScriveCioCheSalverebbe) {
    const QString archivio = radice() + "/Archivio";
    const QString anno = archivio + "/Id_Rossi/2024";
    scriveBytes(anno + "/Verdi_001_1503", bytesDocumento(documento()));
    scriveBytes(anno + "/Bianchi_002_1604", documentoAntico());
    // An empty file counts as valid, since it opens with the user's defaults; only Rotto makes
    // this run exit with 1.
    scriveBytes(anno + "/Vuoto_003_1705_PF", "");
    scriveBytes(anno + "/Rotto_004_1806_NC", "\"non un documento\"\r\n");
    // This file and the Rtf below are not documents, and verifica must pass over them without a
    // word.
    scriveBytes(anno + "/RegistroAcquisti.txt", "non si guarda");
    scriveBytes(anno + "/AttiDefinitivi/Verdi_001_1503.Rtf", "{\\rtf1}");
    const QString uscita = radice() + "/Convertiti";

    const UscitaCli u = esegue({"verifica", archivio, "--salva-in", uscita});
    EXPECT_EQ(u.codice, 1) << u.err.toStdString();
    // The exact list proves that the two extra files are skipped and that documents come in name
    // order, whatever the order in which they were created.
    EXPECT_EQ(u.out.split('\n', Qt::SkipEmptyParts),
              (QStringList{
                  "Id_Rossi/2024/Bianchi_002_1604: ANTICO (intestazione con opzioni e logo in un "
                  "solo record; senza regime e testi di chiusura)",
                  "Id_Rossi/2024/Rotto_004_1806_NC: NON VALIDO (il primo record non comincia con "
                  "il carattere di codice 1)",
                  "Id_Rossi/2024/Verdi_001_1503: OK",
                  "Id_Rossi/2024/Vuoto_003_1705_PF: OK (file vuoto: si apre con i valori "
                  "predefiniti dell'utente)"}));
    // A current document is written back byte for byte; an old one in the
    // current layout; an invalid one not at all; the originals stay.
    EXPECT_EQ(bytesDi(uscita + "/Id_Rossi/2024/Verdi_001_1503"), bytesDocumento(documento()));
    EXPECT_FALSE(QFileInfo::exists(uscita + "/Id_Rossi/2024/Rotto_004_1806_NC"));
    EXPECT_EQ(bytesDi(anno + "/Bianchi_002_1604"), documentoAntico());
    const QByteArray convertito = bytesDi(uscita + "/Id_Rossi/2024/Bianchi_002_1604");
    Documento riletto;
    const EsitoLetturaDocumento esito =
        leggeDocumento(convertito, riletto, true, true, PredefinitiDocumento());
    // The old document was reported as ANTICO, so false here shows that the copy really is in the
    // current layout. The checks below follow three values through the conversion: the options,
    // the grid row and the fourth rate.
    EXPECT_FALSE(esito.antico());
    EXPECT_EQ(riletto.intestazione.opzioni, QString("010"));
    EXPECT_EQ(riletto.griglie[0].righe, (std::vector<QStringList>{{"Rilievo", "100"}}));
    EXPECT_EQ(riletto.dichiarazioni.aliquote[3], QString("19"));

    // Only valid documents: exit 0.
    QFile::remove(anno + "/Rotto_004_1806_NC");
    EXPECT_EQ(esegue({"verifica", anno}).codice, 0);
    // Paths are printed relative to the argument; for a single file only its name remains.
    EXPECT_EQ(esegue({"verifica", anno + "/Verdi_001_1503"}).out.trimmed(),
              QString("Verdi_001_1503: OK"));
    // The originals' folder is never the destination.
    EXPECT_EQ(esegue({"verifica", anno, "--salva-in", anno}).codice, 2);
}

TEST_F(VerbiArchivio, UtentiMostraLElencoEGliAnniSenzaToccareNulla) {
    // The tool runs on the real date: the years are made around it.
    const int anno = QDate::currentDate().year();
    const QString archivio = radice() + "/Chiavetta";
    // The gap is deliberate. If the current year were 2024, the folders would be 2024, 2023 and
    // 2021: the output lists 2023 and 2024, offers to create 2022 and does not show 2021.
    for (int a : {anno, anno - 1, anno - 3})
        QDir().mkpath(archivio + "/Id_Rossi/" + QString::number(a));
    QDir().mkpath(archivio + "/Id_Bianchi");
    QDir().mkpath(archivio + "/Id_Verdi");
    // The first record names the current user, marked with an asterisk in the output. Verdi has a
    // folder but is missing from the second record, and must be listed all the same.
    scriveBytes(archivio + "/0_Lst", byteDi("\"Rossi\"\r\n\"Bianchi<1>Rossi<1>\"\r\n"));
    const UscitaCli u = esegue({"utenti", archivio});
    EXPECT_EQ(u.codice, 0) << u.err.toStdString();
    EXPECT_EQ(
        u.out.split('\n', Qt::SkipEmptyParts),
        (QStringList{"archivio: " + archivio, "utenti:", "  Bianchi", "* Rossi", "  Verdi",
                     "anni di Rossi:", "  " + QString::number(anno - 1),
                     "  " + QString::number(anno), "Crea anno " + QString::number(anno - 2)}));
    // Showing Verdi must not add him to the list file, nor may the offered year or a folder for
    // him be created.
    EXPECT_EQ(bytesDi(archivio + "/0_Lst"), byteDi("\"Rossi\"\r\n\"Bianchi<1>Rossi<1>\"\r\n"));
    EXPECT_FALSE(QFileInfo::exists(archivio + "/Id_Verdi/" + QString::number(anno)));
    EXPECT_EQ(esegue({"utenti", radice() + "/manca"}).codice, 1);
    EXPECT_EQ(esegue({"utenti"}).codice, 2);
}
