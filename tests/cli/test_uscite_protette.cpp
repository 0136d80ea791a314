/*
 * Runs the command-line tool with output destinations it must refuse and checks the exit code, the
 * error text and the files left on disk. The fixture first writes one invoice into the user's year
 * folder, so that each verb has real input and a refusal can come only from the destination.
 * Victim files get known bytes before a run and are read back after it, which also catches a tool
 * that reports an error but has already truncated the file. Refused arguments give exit code 2,
 * while a conflict over a single copy gives 1 and lets the run go on.
 */
#include "shell/filedocumento.h"
#include "supporto/cli_di_prova.h"
#include "supporto/sistema_di_prova.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

// What the tool writes for the user (a print, a backup, re-saved copies)
// never lands on a document or a data file of the program, nor inside the
// archive being copied.
namespace {
class UsciteProtette : public ::testing::Test {
protected:
    SistemaDiProva sistemaProva;
    // Read while the fixture is being constructed, hence before SetUp replaces the variable;
    // reading it in SetUp after qputenv would save the test's own value.
    QByteArray configurazionePrecedente = qgetenv("XDG_CONFIG_HOME");

    void SetUp() override {
        // Keeps the configuration of whoever runs the tests out of the result.
        qputenv("XDG_CONFIG_HOME", (radice() + "/config").toLocal8Bit());
        scriveBytes(anno(2024) + "/Verdi_001_0503", bytesDocumento(fattura()));
    }
    void TearDown() override {
        // qgetenv returns an empty array both for an unset variable and for an empty one, so both
        // end up unset here.
        if (configurazionePrecedente.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", configurazionePrecedente);
    }
    QString radice() const { return sistemaProva.radice(); }
    QString archivio() const { return radice() + "/Archivio"; }
    QString utente() const { return archivio() + "/Id_Rossi"; }
    QString anno(int a) const { return utente() + "/" + QString::number(a); }
    UscitaCli esegue(const QStringList& argomenti) const {
        return eseguiCli(argomenti, sistemaProva.cartellaProgramma());
    }
    static Documento fattura() {
        Documento d;
        // A hex escape takes in every hex digit that follows it. These fields start with V, S and
        // R, which are not hex digits; a field starting with A to F or a digit would need the
        // literal split after \x01.
        d.stringaCliente = "\x01Verdi Mario\x01Studio Verdi\x01Roma\x01RM\x01";
        d.dichiarazioni.aliquote = {"22", "4", "4", "20"};
        d.griglie[0].righe = {{"Progetto", "1.000,00"}};
        d.griglie[0].totale = 1000;
        return d;
    }
};

// The last entry repeats DatiClienti.txt in another letter case, so the comparison of names has to
// ignore case.
const QStringList FILE_DI_DATI = {
    "Default",          "0_Lst",    "DatiClienti.txt", "DatiFornitori.txt",
    "RegistroAcquisti.txt", "BeniAmmortizzabili.txt", "CodFile",
    "DatiFatturaElettronica.txt", "DatiClientiFatturaElettronica.txt", "datiClienti.TXT",
};
} // namespace

// Ten names by three verbs make thirty runs. The targets are in Altrove, outside the archive, so
// the refusal must rest on the name alone and not on the place.
TEST_F(UsciteProtette, NessunVerboScriveSuUnFileDiDati) {
    const QString documento = anno(2024) + "/Verdi_001_0503";
    for (const QString& nome : FILE_DI_DATI) {
        const QString dati = radice() + "/Altrove/" + nome;
        scriveBytes(dati, "dati dell'utente\r\n");
        for (const QStringList& argomenti :
             {QStringList{"copia-sicurezza", archivio(), "-o", dati},
              QStringList{"stampa", documento, "-o", dati},
              QStringList{"stampa-lista", utente(), "2024", "-o", dati}}) {
            const UscitaCli u = esegue(argomenti);
            EXPECT_EQ(u.codice, 2) << argomenti.join(' ').toStdString();
            EXPECT_TRUE(u.err.contains("ha il nome di un file di dati del programma: " + dati))
                << u.err.toStdString();
            EXPECT_EQ(bytesDi(dati), QByteArray("dati dell'utente\r\n")) << nome.toStdString();
        }
    }
    // A document's name too, and a name the tool cannot be given at all.
    UscitaCli u = esegue({"copia-sicurezza", archivio(), "-o", radice() + "/Bianchi_002_0404"});
    // No such file exists beforehand: the shape of the name is enough for the refusal, and the
    // last check of the test confirms that none was created.
    EXPECT_EQ(u.codice, 2);
    EXPECT_TRUE(u.err.contains("ha il nome di un documento")) << u.err.toStdString();
    u = esegue({"copia-sicurezza", ""});
    EXPECT_EQ(u.codice, 2);
    EXPECT_TRUE(u.err.startsWith("Errore: Indicare la cartella dell'archivio da copiare."));
    u = esegue({"copia-sicurezza", archivio(), "-o", ""});
    EXPECT_EQ(u.codice, 2);
    EXPECT_TRUE(u.err.startsWith("Errore: Indicare il nome del file della copia."));
    EXPECT_FALSE(QFileInfo::exists(radice() + "/Bianchi_002_0404"));
}

TEST_F(UsciteProtette, LaCopiaNonVaDentroLArchivioCheSiCopia) {
    // The link gives the archive a second path. A destination under alias shares no text prefix
    // with the archive's path, so it is recognised only once links are resolved.
    ASSERT_TRUE(QFile::link(archivio(), radice() + "/alias"));
    const QString registro = anno(2024) + "/appunti.zip";
    scriveBytes(registro, "un file dell'archivio");
    for (const QString& zip : {archivio() + "/copia.zip", registro,
                               radice() + "/alias/Id_Rossi/copia.zip"}) {
        const UscitaCli u = esegue({"copia-sicurezza", archivio(), "-o", zip});
        EXPECT_EQ(u.codice, 2) << zip.toStdString();
        EXPECT_TRUE(u.err.startsWith(
            "Errore: La copia non si può scrivere dentro l'archivio che si copia: «"))
            << u.err.toStdString();
    }
    EXPECT_EQ(bytesDi(registro), QByteArray("un file dell'archivio"));
    EXPECT_FALSE(QFileInfo::exists(archivio() + "/copia.zip"));
    // The counterpart of the refusals: the same file name beside the archive, instead of inside
    // it, is accepted.
    EXPECT_EQ(esegue({"copia-sicurezza", archivio(), "-o", radice() + "/copia.zip"}).codice, 0);
}

TEST_F(UsciteProtette, SalvaInNonSostituisceUnDocumentoGiaPresente) {
    scriveBytes(anno(2024) + "/Bianchi_002_0604", bytesDocumento(fattura()));
    // The destination already holds another archive's invoice of that name.
    const QString copie = radice() + "/Copie";
    scriveBytes(copie + "/2024/Verdi_001_0503", "fattura di un altro anno\r\n");
    const UscitaCli u = esegue({"verifica", utente(), "--salva-in", copie});
    EXPECT_EQ(u.codice, 1);
    // Comparing the whole trimmed text also proves that Bianchi_002_0604, copied in the same run,
    // gives no error.
    EXPECT_EQ(u.err.trimmed(),
              copie + "/2024/Verdi_001_0503: esiste già, non si sovrascrive");
    EXPECT_EQ(bytesDi(copie + "/2024/Verdi_001_0503"), QByteArray("fattura di un altro anno\r\n"));
    // The others are written all the same.
    EXPECT_TRUE(QFileInfo(copie + "/2024/Bianchi_002_0604").isFile());
}
