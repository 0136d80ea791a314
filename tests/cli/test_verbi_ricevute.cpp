/*
 * Feeds received electronic invoices, plain and signed, to the command line tool and checks how
 * they are reported, entered in the purchase register and shown as HTML. Each test writes its
 * input files to an arrivals folder beside the archive and passes their paths to the tool. The
 * import test depends on its order: a trial run, a real one, then the same files again, which must
 * be recognised from the register the second run wrote.
 */
#include "supporto/cli_di_prova.h"
#include "supporto/fatturapa_di_prova.h"
#include "supporto/ricevute_di_prova.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {
class VerbiRicevute : public ::testing::Test {
protected:
    SistemaDiProva sistemaProva;
    ArchivioFatturaPA archivio{sistemaProva};
    // Uses sistemaProva, so it must follow it in the class. This is only the path; SetUp creates
    // the folder before a test writes to it.
    QString arrivi = sistemaProva.radice() + "/Arrivi/";

    void SetUp() override { QDir().mkpath(arrivi); }
    UscitaCli esegue(const QStringList& argomenti) const {
        return eseguiCli(argomenti, sistemaProva.cartellaProgramma());
    }
    // Returns the full path because the tool takes it as an argument and prints it back as the
    // first column.
    QString scrive(const QString& nome, const QByteArray& bytes) const {
        scriveBytes(arrivi + nome, bytes);
        return arrivi + nome;
    }
    // The register is looked for under 2026, the year of both invoices imported below.
    QString registro() const { return archivio.anno(2026) + "RegistroAcquisti.txt"; }
};
} // namespace

TEST_F(VerbiRicevute, ProvaPoiImporta) {
    const QString collega = scrive("IT09876543217_00042.xml", xmlFatturaPA(fatturaDelCollega()));
    const QString firmato = scrive("IT05555555555_A1.xml.p7m", firmaP7m(xmlAMano({CorpoAMano{}})));
    UscitaCli u = esegue({"importa-ricevute", archivio.utente, collega, firmato, "--prova"});
    ASSERT_EQ(u.codice, 0) << u.err.toStdString();
    const QStringList righe = u.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(righe.size(), 2) << u.out.toStdString();
    // Ten columns separated by tabs. The amounts agree with each other: 22% of 1.040,00 is 228,80
    // and together they make 1.268,80. The last two, empty here, hold the note on the signature
    // and the reason for a refusal.
    EXPECT_EQ(righe[0], collega + "\tnuova\tBianchi Luca\t7\t10/03/2026\t1.040,00\t228,80\t1.268,80\t\t");
    EXPECT_EQ(righe[1], firmato + "\tnuova\tCartoleria Esposito S.r.l.\tFT/12\t01/02/2026\t100,00\t22,00"
                                  "\t122,00\tfirmata, firmatario non verificato\t");
    // The trial run reports the files as new but must not create the register.
    EXPECT_FALSE(QFile::exists(registro()));

    u = esegue({"importa-ricevute", archivio.utente, collega, firmato});
    ASSERT_EQ(u.codice, 0) << u.err.toStdString();
    EXPECT_EQ(u.err, "2 fatture registrate\n");
    // Two invoices make three line ends, since the register has one more line besides theirs.
    EXPECT_EQ(bytesDi(registro()).count("\r\n"), 3);

    // Importing again is not an error: the exit code stays 0, the rows say the invoices are
    // already there and the count is 0.
    u = esegue({"importa-ricevute", archivio.utente, collega, firmato});
    ASSERT_EQ(u.codice, 0) << u.err.toStdString();
    EXPECT_TRUE(u.out.contains("\tgià registrata\t"));
    EXPECT_EQ(u.err, "0 fatture registrate\n");
}

TEST_F(VerbiRicevute, UnFileRifiutatoDaUscita1) {
    const QString rotto = scrive("rotto.xml", "<FatturaElettronica");
    const QString buono = scrive("buono.xml", xmlAMano({CorpoAMano{}}));
    // The broken file comes first, to show that it does not stop the import of the one after it.
    // The exit code is 1 all the same, so a caller must not take 1 to mean that nothing was
    // registered.
    const UscitaCli u = esegue({"importa-ricevute", archivio.utente, rotto, buono});
    EXPECT_EQ(u.codice, 1);
    // The seven columns between the state and the reason stay empty but are still printed, so the
    // reason is in the tenth column as for other rows.
    EXPECT_TRUE(u.out.startsWith(rotto + "\tilleggibile\t\t\t\t\t\t\t\til file non è un XML valido"))
        << u.out.toStdString();
    EXPECT_TRUE(u.out.contains(buono + "\tnuova\t"));
    EXPECT_EQ(u.err, "1 fatture registrate\n");
}

TEST_F(VerbiRicevute, MostraLaFatturaInHtml) {
    const QString collega = scrive("IT09876543217_00042.xml", xmlFatturaPA(fatturaDelCollega()));
    const QString html = arrivi + "vista.html";
    UscitaCli u = esegue({"mostra-fattura-elettronica", collega, "-o", html});
    ASSERT_EQ(u.codice, 0) << u.err.toStdString();
    const QString testo = QString::fromUtf8(bytesDi(html));
    EXPECT_TRUE(testo.contains("Fattura n. 7 del 10/03/2026"));
    EXPECT_TRUE(testo.contains("Contributo cassa TC22"));
    EXPECT_TRUE(testo.contains("Ritenuta d'acconto"));

    // Without -o the HTML goes to standard output.
    u = esegue({"mostra-fattura-elettronica", scrive("f.p7m", firmaP7m(xmlAMano({CorpoAMano{}}), true))});
    ASSERT_EQ(u.codice, 0) << u.err.toStdString();
    EXPECT_TRUE(u.out.contains("firmatario non verificato"));

    // The text is well-formed XML, so the refusal comes from its DOCTYPE and not from a parsing
    // error.
    u = esegue({"mostra-fattura-elettronica", scrive("no.xml", "<!DOCTYPE x []><x/>")});
    EXPECT_EQ(u.codice, 1);
    EXPECT_TRUE(u.err.contains("DTD"));
}
