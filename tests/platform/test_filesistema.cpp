#include "platform/filesistema.h"
#include "platform/impostazioni.h"
#include "supporto/disco_pieno.h"
#include "supporto/sistema_di_prova.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <unistd.h>

class FileSistema : public ::testing::Test {
protected:
    SistemaDiProva sistemaProva;
    QString percorso(const QString& nome) const { return sistemaProva.radice() + "/" + nome; }
};

TEST_F(FileSistema, ScritturaAtomicaSostituisceIlFileSoloQuandoRiesce) {
    const QString file = percorso("dati/Default");
    scriveBytes(file, "vecchio\r\n");
    ASSERT_TRUE(scriveFileAtomico(file, "nuovo\r\n"));
    EXPECT_EQ(bytesDi(file), QByteArray("nuovo\r\n"));

    // A folder that cannot be written: the old file stays as it was.
    if (geteuid() == 0) GTEST_SKIP() << "root scrive anche nelle cartelle di sola lettura";
    QFile::setPermissions(percorso("dati"), QFile::ReadOwner | QFile::ExeOwner);
    const Esito esito = scriveFileAtomico(file, "perso\r\n");
    QFile::setPermissions(percorso("dati"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(esito);
    EXPECT_FALSE(esito.errore.isEmpty());
    EXPECT_EQ(bytesDi(file), QByteArray("nuovo\r\n"));
}

TEST_F(FileSistema, ScritturaAtomicaSuDiscoPienoLasciaIlVecchioFile) {
    // A file-size limit makes every write past 16 bytes fail, as a full disk would.
    const QString file = percorso("pieno/Default");
    scriveBytes(file, "intatto");
    Esito esito;
    {
        DiscoPieno pieno(16);
        ASSERT_TRUE(pieno.attivo);
        esito = scriveFileAtomico(file, QByteArray(4096, 'x'));
    }
    EXPECT_FALSE(esito);
    EXPECT_EQ(bytesDi(file), QByteArray("intatto"));
    EXPECT_EQ(elencaFile(percorso("pieno")), QStringList{"Default"}); // no leftover
}

TEST_F(FileSistema, TrovaIlPercorsoSenzaRiguardoAlleMaiuscole) {
    scriveBytes(percorso("Archivio/Id_Verdi/2005/Rossi_001_0305F"), "x");
    EXPECT_EQ(trovaPercorso(percorso("archivio/id_verdi/2005/rossi_001_0305f")),
              percorso("Archivio/Id_Verdi/2005/Rossi_001_0305F"));
    EXPECT_EQ(trovaPercorso(percorso("archivio/Id_Bianchi")), percorso("archivio/Id_Bianchi"));
}

TEST_F(FileSistema, SpostaCopiaEliminaCartelle) {
    scriveBytes(percorso("a/Id_X/2005/f1"), "1");
    scriveBytes(percorso("a/Id_X/Default"), "d");
    ASSERT_TRUE(copiaCartella(percorso("a/Id_X"), percorso("a/Id_Y")));
    EXPECT_EQ(bytesDi(percorso("a/Id_Y/2005/f1")), QByteArray("1"));
    EXPECT_FALSE(sposta(percorso("a/Id_X"), percorso("a/Id_Y"))); // never onto an existing one
    ASSERT_TRUE(sposta(percorso("a/Id_X"), percorso("a/Id_Z")));
    EXPECT_FALSE(esiste(percorso("a/Id_X")));
    EXPECT_EQ(elencaSottocartelle(percorso("a")), (QStringList{"Id_Y", "Id_Z"}));
    ASSERT_TRUE(sposta(percorso("a/Id_Z"), percorso("a/id_z"))); // letter case only
    ASSERT_TRUE(eliminaCartella(percorso("a/Id_Y")));
    EXPECT_EQ(elencaSottocartelle(percorso("a")), QStringList{"id_z"});
    EXPECT_EQ(elencaFile(percorso("a/id_z"), "*.*"), QStringList{"Default"});
}

TEST_F(FileSistema, ImpostazioniInUnaCartellaPrivata) {
    EXPECT_EQ(leggeImpostazione("IngTorvi", "Comuni", "DirFatture"), QString());
    salvaImpostazione("IngTorvi", "Comuni", "DirFatture", "/tmp/altro");
    EXPECT_EQ(leggeImpostazione("IngTorvi", "Comuni", "DirFatture"), QString("/tmp/altro"));
    salvaImpostazione("Orv_Fatture", "Posizioni", "Posizione1", "10");
    EXPECT_EQ(leggeSezione("Orv_Fatture", "Posizioni").value("Posizione1"), QString("10"));
    eliminaSezione("Orv_Fatture", "Posizioni");
    EXPECT_TRUE(leggeSezione("Orv_Fatture", "Posizioni").isEmpty());
}
