/*
 * Checks the verbs that compute a document's totals and print it as RTF. The fixture writes one
 * worked invoice under a chosen relative path, and that path is part of the input: the folder
 * gives the year and so the currency, the file name gives number, date and kind. The tests compare
 * the printed text with amounts worked out by hand, then show how options override what the path
 * says and which failures must leave the output file as it was.
 */
#include "printing/rtf.h"
#include "shell/filedocumento.h"
#include "supporto/sistema_di_prova.h"
#include "util/cp1252.h"

#include "supporto/cli_di_prova.h"

#include <gtest/gtest.h>

namespace {
class VerbiStampa : public ::testing::Test {
protected:
    SistemaDiProva sistemaProva;
    QString radice() const { return sistemaProva.radice(); }

    UscitaCli esegue(const QStringList& argomenti) const {
        return eseguiCli(argomenti, sistemaProva.cartellaProgramma());
    }

    // The invoice of the worked example, stored in a year folder.
    QString scriveDocumento(const QString& relativo, const QString& importo = "1.000,00") const {
        Documento d;
        // Rates in percent: 22 is the VAT, the two 4s are the contributions and 20 is the
        // withholding tax.
        d.dichiarazioni.aliquote = {"22", "4", "4", "20"};
        d.griglie[0].righe = {{"Progetto", importo}, {"Direzione lavori", "500,00"}};
        // The total is stored beside the rows and set by hand, so it must be kept equal to their
        // sum, 1000 + 500, if the amounts change.
        d.griglie[0].totale = 1500;
        d.griglie[1].righe = {{"Bolli", "100,00"}};
        d.griglie[1].totale = 100;
        // The line break and the braces are there for the RTF test: braces are RTF syntax and have
        // to come out escaped.
        d.testoCliente = "Spett/le\r\nVerdi {Mario}";
        d.intestazione.righe[1].testo = "Ing. Mario Rossi";
        const QString file = radice() + "/Id_Rossi/" + relativo;
        scriveBytes(file, bytesDocumento(d));
        return file;
    }
};
} // namespace

TEST_F(VerbiStampa, TotaliDelDocumento) {
    const QString file = scriveDocumento("2024/Verdi_012_0503");
    const UscitaCli u = esegue({"totali", file});
    EXPECT_EQ(u.codice, 0) << u.err.toStdString();
    // Each base builds on the line before: 4% of 1.500,00 is 60,00; 4% of 1.560,00 is 62,40; 22%
    // of 1.622,40 is 356,928, rounded to 356,93; the sum is 1.979,33. The withholding is 20% of
    // 1.560,00, without the second contribution. To pay: 1.979,33 - 312,00 + 100,00 = 1.767,33.
    EXPECT_EQ(u.out.split('\n', Qt::SkipEmptyParts),
              (QStringList{
                  "TOTALE ONORARIO\t1.500,00",
                  "Contributo INPS il 4% su € 1.500,00\t60,00",
                  "Contributo ex Art 10 L. 6/81 il 4% su € 1.560,00\t62,40",
                  "I.V.A. il 22% su € 1.622,40\t356,93",
                  "TOTALE FATTURA click qui per calcolo a ritroso ->\t1.979,33",
                  "Ritenute di acconto il 20% su € 1.560,00  - in cifra tonda\t312,00",
                  "Spese\t100,00",
                  "Totale da Pagare\t1.767,33",
              }));
}

TEST_F(VerbiStampa, TotaliNellaValutaDellAnno) {
    // The folder 2001 makes this a document in lire, shown without decimals.
    const QString file = scriveDocumento("2001/Verdi_003_0101", "1.000");
    UscitaCli u = esegue({"totali", file});
    EXPECT_EQ(u.codice, 0) << u.err.toStdString();
    EXPECT_TRUE(u.out.startsWith("TOTALE ONORARIO\t1.500\n")) << u.out.toStdString();
    EXPECT_TRUE(u.out.contains("Contributo INPS il 4% su £ 1.500\t60\n"));
    // The option wins over the folder: the same file read as 2002 is in euro with two decimals.
    u = esegue({"totali", file, "--anno", "2002"});
    EXPECT_TRUE(u.out.contains("Contributo INPS il 4% su € 1.500,00\t60,00\n"));

    // A folder that is not a year: the current one.
    const QString altrove = scriveDocumento("copie/Verdi_003_0101");
    EXPECT_TRUE(esegue({"totali", altrove}).out.contains("€ 1.500,00"));

    EXPECT_EQ(esegue({"totali"}).codice, 2);
    // Malformed or missing arguments give 2, a file that is not there gives 1 with nothing on
    // standard output.
    EXPECT_EQ(esegue({"totali", file, "--anno", "01"}).codice, 2);
    u = esegue({"totali", radice() + "/manca"});
    EXPECT_EQ(u.codice, 1);
    EXPECT_TRUE(u.out.isEmpty());
}

TEST_F(VerbiStampa, StampaComeLaFinestraPrincipale) {
    const QString file = scriveDocumento("2024/Verdi_012_0503");
    const QString rtf = radice() + "/fattura.rtf";
    const UscitaCli u = esegue({"stampa", file, "-o", rtf});
    ASSERT_EQ(u.codice, 0) << u.err.toStdString();
    const QByteArray bytes = bytesDi(rtf);
    ASSERT_TRUE(bytes.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    // RTF is written in Windows-1252, where ° and € are single bytes, so it is decoded before
    // being compared with the UTF-8 literals.
    const QString testo = daCp1252(bytes);
    // The number 12 and the date 05/03/2024 come from the name Verdi_012_0503 and the folder 2024.
    // In the customer's text the CR LF has become \par and the braces carry a backslash.
    for (const char* atteso :
         {R"(FATTURA per PRESTAZIONE\par N°  }{\b\f1 12})", "{\\f1  del  }\r\n{\\b\\f1 05/03/2024}",
          R"({\f1 Spett/le \par Verdi \{Mario\}\cell })",
          R"({\b\f1 Totale da pagare\tab €\tab 1.767,33\par })",
          R"({La ritenuta d'acconto di € ________________________ )"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso;
    EXPECT_TRUE(bytes.endsWith("}\r\n"));

    // A credit note by its name.
    const QString nota = scriveDocumento("2024/Verdi_003_2011_NC");
    // In this name 2011 is a day and month, 20 November; the year still comes from the folder. The
    // output path is the one used before, so the earlier file has to be replaced.
    ASSERT_EQ(esegue({"stampa", nota, "-o", rtf}).codice, 0);
    EXPECT_TRUE(daCp1252(bytesDi(rtf)).contains(R"(NOTA DI CREDITO\par N°  }{\b\f1 3})"));
    EXPECT_TRUE(daCp1252(bytesDi(rtf)).contains(R"({\b\f1 20/11/2024})"));
}

TEST_F(VerbiStampa, StampaConLeOpzioni) {
    const QString file = scriveDocumento("2024/Verdi_012_0503");
    const QString rtf = radice() + "/fattura.rtf";
    // The options contradict the stored name, which says an invoice of 5 March 2024, so the
    // expected text can only come from them.
    const UscitaCli u = esegue({"stampa", file, "--tipo", "pf", "--numero", "7", "--data",
                                "01/02/2023", "--anno", "2023", "--anno-nel-numero", "-o", rtf});
    ASSERT_EQ(u.codice, 0) << u.err.toStdString();
    const QString testo = daCp1252(bytesDi(rtf));
    EXPECT_TRUE(testo.contains("Fattura ProForma\\par }\r\n{\\f1 /2023 del  }\r\n"
                               "{\\b\\f1 01/02/2023}"));
    EXPECT_TRUE(testo.contains("La fattura definitiva sarà emessa a liquidazione avvenuta"));
}

TEST_F(VerbiStampa, StampaRifiutaArgomentiSbagliati) {
    const QString file = scriveDocumento("2024/Verdi_012_0503");
    const QString rtf = radice() + "/fattura.rtf";
    // The first two cases lack the output or the document, the others have one bad option value
    // each. All must end with the usage line of this verb.
    for (const QStringList& argomenti :
         {QStringList{"stampa", file}, QStringList{"stampa", "-o", rtf},
          QStringList{"stampa", file, "-o", rtf, "--tipo", "ricevuta"},
          QStringList{"stampa", file, "-o", rtf, "--data", "1/2/23"},
          QStringList{"stampa", file, "-o", rtf, "--anno", "duemila"}}) {
        const UscitaCli u = esegue(argomenti);
        EXPECT_EQ(u.codice, 2) << argomenti.join(' ').toStdString();
        EXPECT_TRUE(u.err.contains("stampa FILE_DOCUMENTO -o FILE.rtf"));
    }
    // Checked after the loop, so it covers all the refused commands, three of which named a valid
    // output path.
    EXPECT_FALSE(QFile::exists(rtf));
    EXPECT_EQ(esegue({"stampa", radice() + "/manca", "-o", rtf}).codice, 1);

    // The word processor still holds the output: nothing is written.
    scriveBytes(rtf, "vecchio");
    // This is the name LibreOffice gives its lock file, placed beside the open document. Its
    // content here is a dummy: the presence of the file is enough to block the printing.
    scriveBytes(radice() + "/.~lock.fattura.rtf#", "x");
    const UscitaCli u = esegue({"stampa", file, "-o", rtf});
    EXPECT_EQ(u.codice, 1);
    EXPECT_TRUE(u.err.contains("Il Programma di VideoScrittura è ancora occupato con la lettura "
                               "del File fattura.rtf"))
        << u.err.toStdString();
    EXPECT_EQ(bytesDi(rtf), QByteArray("vecchio"));
}
