#include "supporto/interazione_scriptata.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(Interazione, IlCopioneRispondeERegistraITesti) {
    InterazioneScriptata prova;
    prova.risponde(Risposta::Si).scrive("Verdi").annullaInput();
    EXPECT_EQ(MsgBox("Avviso"), Risposta::Ok); // OK boxes need no answer
    EXPECT_EQ(MsgBox("Domanda ?", Pulsanti::SiNo), Risposta::Si);

    QString prompt = "NOME", titolo, formato = "  \\40";
    EXPECT_TRUE(AvviaInput(2, "", prompt, titolo, formato));
    EXPECT_EQ(formato, QString("Verdi"));
    prompt = "NOME";
    formato = "  \\40";
    // Cancelling empties the prompt but leaves formato as it was passed.
    EXPECT_FALSE(AvviaInput(2, "", prompt, titolo, formato));
    EXPECT_TRUE(prompt.isEmpty());
    EXPECT_EQ(formato, QString("  \\40"));

    EXPECT_EQ(prova.messaggi(), (QStringList{"Avviso", "Domanda ?"}));
    EXPECT_TRUE(prova.copioneFinito());
}

TEST(Interazione, UnaDomandaNonPrevistaFallisceIlTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            InterazioneScriptata prova;
            MsgBox("Salvare ?", Pulsanti::SiNoAnnulla);
        },
        "non prevista dal copione");
}
