/*
 * Makes a backup of a small archive with the command line tool, restores it to a new folder and
 * compares the bytes. The same test then tries the refusals, using the zip and the archive left by
 * the first steps. The settings location is an environment variable, so the fixture redirects it
 * before the test and puts it back afterwards.
 */
#include "supporto/cli_di_prova.h"
#include "supporto/sistema_di_prova.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {
// The tool keeps the date of the last backup in the settings store: a
// private one for the test.
class VerboCopiaSicurezza : public ::testing::Test {
protected:
    SistemaDiProva sistemaProva;
    // Read when the fixture is built, before SetUp overwrites the variable.
    QByteArray configurazionePrecedente = qgetenv("XDG_CONFIG_HOME");

    void SetUp() override { qputenv("XDG_CONFIG_HOME", (radice() + "/config").toLocal8Bit()); }
    void TearDown() override {
        // qgetenv gives an empty result both for an unset variable and for an empty one, so the
        // two cases end up unset.
        if (configurazionePrecedente.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", configurazionePrecedente);
    }
    QString radice() const { return sistemaProva.radice(); }
    UscitaCli esegue(const QStringList& argomenti) const {
        return eseguiCli(argomenti, sistemaProva.cartellaProgramma());
    }
};
} // namespace

TEST_F(VerboCopiaSicurezza, CopiaERipristino) {
    scriveBytes(radice() + "/Archivio/Id_Rossi/2026/Verdi_001_1503", "\x01\x01Verdi\r\n");
    const QString zip = radice() + "/copia.zip";

    const UscitaCli copia = esegue({"copia-sicurezza", radice() + "/Archivio", "-o", zip});
    EXPECT_EQ(copia.codice, 0) << copia.err.toStdString();
    // The nine bytes are two control bytes, five letters and CR LF. The two folders are Id_Rossi
    // and 2026: the archive's own root is not counted.
    EXPECT_EQ(copia.out, "Copia di sicurezza completata e verificata:\n«" + zip +
                             "»\n\n1 file in 2 cartelle (9 byte) riletti dalla copia e "
                             "confrontati con l'archivio.\n");
    EXPECT_TRUE(QFileInfo::exists(radice() + "/config/fatture/Orv_Fatture.ini"));

    const UscitaCli ripristino = esegue({"ripristina", zip, radice() + "/Nuovo"});
    EXPECT_EQ(ripristino.codice, 0) << ripristino.err.toStdString();
    EXPECT_EQ(bytesDi(radice() + "/Nuovo/Id_Rossi/2026/Verdi_001_1503"),
              QByteArray("\x01\x01Verdi\r\n"));

    // Never over a folder that holds something; wrong arguments.
    const UscitaCli sopra = esegue({"ripristina", zip, radice() + "/Archivio"});
    // The archive still holds its document, so restoring over it must fail even though the zip is
    // good.
    EXPECT_EQ(sopra.codice, 1);
    EXPECT_TRUE(sopra.err.contains("non è vuota")) << sopra.err.toStdString();
    EXPECT_EQ(esegue({"copia-sicurezza", radice() + "/Manca", "-o", zip}).codice, 1);
    EXPECT_EQ(esegue({"copia-sicurezza"}).codice, 2);
    // A restore without a destination is a usage error; no default folder is chosen.
    EXPECT_EQ(esegue({"ripristina", zip}).codice, 2);
}
