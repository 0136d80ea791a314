#include "percorsi_test.h"
#include "codfile_di_prova.h"
#include "registry/comuni.h"
#include "supporto/sistema_di_prova.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {
class Comuni : public ::testing::Test {
protected:
    SistemaDiProva sistema;
    QString file = scriveCodFileDiProva(sistema);
};

const QString CODFILE_DISTRIBUITO = QStringLiteral(FATTURE_CARTELLA_PROGETTO "/data/CodFile");
} // namespace

TEST_F(Comuni, IlFileDelProgrammaENellaCartellaDelProgramma) {
    EXPECT_EQ(percorsoCodFile(), file);
    EXPECT_EQ(trovaComunePerCodice(percorsoCodFile(), "H501")->nome, "ROMA");
}

TEST_F(Comuni, PerNomeIgnorandoMaiuscoleSoloNomiInteri) {
    EXPECT_EQ(trovaComuneIgnorandoMaiuscole(file, "calliano"),
              (Comune{"CALLIANO", "AT", "B418", "14031"})); // the first in file order
    EXPECT_EQ(trovaComuneIgnorandoMaiuscole(file, "forlì")->cap, "47100");
    EXPECT_FALSE(trovaComuneIgnorandoMaiuscole(file, "ROM"));   // a prefix is not a name
    EXPECT_FALSE(trovaComuneIgnorandoMaiuscole(file, "ROMA ")); // the cell is not trimmed here
    // The archive compares the whole cell: a name cut in the file is not found.
    EXPECT_FALSE(trovaComuneIgnorandoMaiuscole(file, "Abbadia San Salvatore"));
    EXPECT_TRUE(trovaComuneIgnorandoMaiuscole(file, "Abbadia San Salvator"));
}

TEST_F(Comuni, PerNomeEProvincia) {
    // Without a province every same-named record is a candidate.
    RicercaComune r = cercaComunePerNomeEProvincia(file, " calliano ", "");
    EXPECT_FALSE(r.trovato);
    ASSERT_EQ(r.candidati.size(), 2);
    EXPECT_EQ(r.candidati[0].provincia, "AT");
    EXPECT_EQ(r.candidati[1].provincia, "TN");
    // With the province it goes straight to that record.
    r = cercaComunePerNomeEProvincia(file, "CALLIANO", "tn");
    ASSERT_TRUE(r.trovato);
    EXPECT_EQ(r.trovato->codice, "B419");
    EXPECT_TRUE(r.candidati.isEmpty());
    // A province that matches none of them: nothing at all.
    r = cercaComunePerNomeEProvincia(file, "CALLIANO", "MI");
    EXPECT_FALSE(r.trovato);
    EXPECT_TRUE(r.candidati.isEmpty());
    // The typed name is cut to 20 characters, as the file keeps it.
    r = cercaComunePerNomeEProvincia(file, "Abbadia San Salvatore", "SI");
    ASSERT_TRUE(r.trovato);
    EXPECT_EQ(r.trovato->codice, "A006");
}

TEST_F(Comuni, PerCapEPerCodiceIlPrimoInOrdineDiFile) {
    EXPECT_EQ(trovaComunePerCap(file, " 38060 ")->nome, "CALLIANO");
    EXPECT_EQ(comuniPerCap(file, "38060").size(), 2);
    EXPECT_EQ(trovaComunePerCodice(file, "Z112")->provincia, "EE");
    EXPECT_FALSE(trovaComunePerCodice(file, "z112")); // the caller's box is in upper case
    EXPECT_FALSE(trovaComunePerCap(file, "99999"));
}

TEST_F(Comuni, FileMancanteOCortoComeVuoto) {
    const QString mancante = sistema.radice() + "/non/esiste";
    EXPECT_FALSE(trovaComuneIgnorandoMaiuscole(mancante, "roma"));
    EXPECT_TRUE(cercaComunePerNomeEProvincia(mancante, "ROMA", "").candidati.isEmpty());

    const QString corto = sistema.radice() + "/corto";
    scriveBytes(corto, codFileDiProva().left(31));
    EXPECT_FALSE(trovaComunePerCap(corto, "35031"));
    // A broken last record is not read; the whole ones before it are.
    scriveBytes(corto, codFileDiProva().left(32 * 2 + 20));
    EXPECT_TRUE(trovaComunePerCodice(corto, "B418"));
    EXPECT_FALSE(trovaComunePerCodice(corto, "B419"));
}

TEST(CodFileDistribuito, InstallatoNellaCartellaDelProgramma) {
    SistemaDiProva sistema;
    EXPECT_TRUE(installaDatiDistribuiti(FATTURE_CARTELLA_PROGETTO "/data").contains("CodFile"));
    EXPECT_EQ(bytesDi(percorsoCodFile()), bytesDi(CODFILE_DISTRIBUITO));
    EXPECT_EQ(codFileDisponibile(), percorsoCodFile());
}

// The file shipped with the program, built from the public data.
TEST(CodFileDistribuito, RecordEComuniNoti) {
    const QFileInfo info(CODFILE_DISTRIBUITO);
    ASSERT_TRUE(info.exists());
    EXPECT_EQ(info.size() % LUNGHEZZA_RECORD_COMUNE, 0);
    int comuni = 0, stati = 0;
    scorreComuni(CODFILE_DISTRIBUITO, [&](const Comune& c) {
        (c.provincia == "EE" ? stati : comuni)++;
        return false;
    });
    EXPECT_GT(comuni, 7800);
    EXPECT_GT(stati, 190);
    EXPECT_EQ((comuni + stati) * LUNGHEZZA_RECORD_COMUNE, info.size());

    EXPECT_EQ(trovaComuneIgnorandoMaiuscole(CODFILE_DISTRIBUITO, "roma"),
              (Comune{"ROMA", "RM", "H501", "00100"}));
    EXPECT_EQ(trovaComuneIgnorandoMaiuscole(CODFILE_DISTRIBUITO, "milano")->cap, "20100");
    EXPECT_EQ(trovaComuneIgnorandoMaiuscole(CODFILE_DISTRIBUITO, "Forlì")->codice, "D704");
    EXPECT_EQ(trovaComunePerCodice(CODFILE_DISTRIBUITO, "Z112")->nome, "GERMANIA");
    const RicercaComune stessoNome =
        cercaComunePerNomeEProvincia(CODFILE_DISTRIBUITO, "SAN TEODORO", "");
    ASSERT_EQ(stessoNome.candidati.size(), 2);
    EXPECT_EQ(stessoNome.candidati[0].provincia, "ME");
    EXPECT_EQ(stessoNome.candidati[1].provincia, "SS");
}
