/*
 * Checks document names, composed from short name, number, day, month and type, and parsed back.
 * Underscores separate the fields, so a short name may not contain one. An unusable short name
 * gives an empty string, and a foreign file name gives no value.
 */
#include "shell/nomi.h"
#include "supporto/qt_gtest.h"

#include <gtest/gtest.h>

// Numbers take three digits up to 999 and five for 1234, which becomes "01234"; the sign is
// dropped, so -4 gives "004". An invoice has no suffix.
TEST(NomiDocumento, ComponeNumeroGiornoMeseETipo) {
    const struct {
        NomeDocumento nome;
        const char* atteso;
    } casi[] = {
        {{"Verdi", 12, 15, 3, TipoDocumento::Fattura}, "Verdi_012_1503"},
        {{"Verdi", 3, 20, 11, TipoDocumento::NotaDiCredito}, "Verdi_003_2011_NC"},
        {{"Bianchi", 7, 1, 2, TipoDocumento::Proforma}, "Bianchi_007_0102_PF"},
        {{"Rossi", 1234, 31, 12, TipoDocumento::Fattura}, "Rossi_01234_3112"},
        {{"Rossi", 999, 5, 5, TipoDocumento::Fattura}, "Rossi_999_0505"},
        {{"Rossi", -4, 5, 5, TipoDocumento::NotaDiCredito}, "Rossi_004_0505_NC"},
    };
    for (const auto& c : casi) EXPECT_EQ(componeNomeDocumento(c.nome), QString(c.atteso));
}

TEST(NomiDocumento, UnNomeBreveNonPuoUscireDallaCartella) {
    for (const char* nome : {"", "  ", "../Verdi", "a/b", "a\\b", "..", "Ver_di", "x\ty"})
        EXPECT_TRUE(componeNomeDocumento({nome, 1, 1, 1, TipoDocumento::Fattura}).isEmpty())
            << nome;
    // Absolute paths are refused in both the slash and the drive-letter style, while blanks, dots
    // and "&" remain allowed.
    EXPECT_FALSE(nomeSicuro("/assoluto"));
    EXPECT_FALSE(nomeSicuro("C:\\Windows"));
    EXPECT_TRUE(nomeSicuro("De Rossi & C."));
}

TEST(NomiDocumento, RiconosceSoloINomiDeiDocumenti) {
    // The suffix is recognised in lower case too.
    const auto nc = riconosceNomeDocumento("Verdi_003_2011_nc");
    ASSERT_TRUE(nc);
    EXPECT_EQ(nc->nomeBreve, QString("Verdi"));
    EXPECT_EQ(nc->numero, 3);
    EXPECT_EQ(nc->giorno, 20);
    EXPECT_EQ(nc->mese, 11);
    EXPECT_EQ(nc->tipo, TipoDocumento::NotaDiCredito);
    EXPECT_EQ(riconosceNomeDocumento("Bianchi_01234_0102_PF")->tipo, TipoDocumento::Proforma);
    EXPECT_EQ(riconosceNomeDocumento("Bianchi_01234_0102")->numero, 1234);
    // Refused here: an extension, an unknown suffix, missing or surplus fields, letters for the
    // number, and zero as number or date.
    for (const char* nome :
         {"Verdi_012_1503.rtf", "Verdi_012_1503_XX", "Verdi_012", "Verdi", "Verdi_000_1503",
          "Verdi_012_0000", "Verdi_abc_1503", "RegistroAcquisti.txt", "0_Lst", "a_b_c_d_e"})
        EXPECT_FALSE(riconosceNomeDocumento(nome)) << nome;
    // A composed name is always recognised as what it was made from.
    const NomeDocumento originale{"Neri", 45, 9, 7, TipoDocumento::Proforma};
    const auto riletto = riconosceNomeDocumento(componeNomeDocumento(originale));
    ASSERT_TRUE(riletto);
    EXPECT_EQ(componeNomeDocumento(*riletto), componeNomeDocumento(originale));
}
