/*
 * Tests how Calcolatrice chooses and starts an external calculator, using a fake system that lists
 * installed programs, records launches and tracks running processes. A call to chiama either
 * launches a program, shows a note that one is already open, or reports an error; a test checks
 * both the launches and the messages. A program named in the settings replaces the search among
 * the known ones.
 */
#include "platform/impostazioni.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/sistema_di_prova.h"
#include "util/calcolatrice.h"

#include <gtest/gtest.h>

class Calcolatrici : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so launches and messages start empty. The two
    // fakes are declared first and are therefore in place before the calculator is built.
    SistemaDiProva sistemaProva;
    InterazioneScriptata interazione;
    Calcolatrice calcolatrice;
};

TEST_F(Calcolatrici, AvviaLaPrimaTrovataEFinCheEApertaLoDice) {
    sistemaProva.programmiInstallati = {"xcalc", "kcalc"};
    calcolatrice.chiama();
    ASSERT_EQ(sistemaProva.avviati.size(), 1u);
    // kcalc wins although xcalc comes first in the installed list: the order of preference is the
    // calculator's own.
    EXPECT_EQ(sistemaProva.avviati[0].first, QString("/usr/bin/kcalc"));
    EXPECT_TRUE(interazione.eventi().empty());

    // While it runs: the note, and no second calculator.
    calcolatrice.chiama();
    EXPECT_EQ(sistemaProva.avviati.size(), 1u);
    ASSERT_EQ(interazione.eventi().size(), 1u);
    EXPECT_EQ(interazione.eventi()[0].tipo, InterazioneScriptata::Tipo::Help);
    EXPECT_EQ(interazione.eventi()[0].testo,
              QString("La calcolatrice è già aperta.\r\n"
                      "Se non è visibile fare Click sulla relativa icona presente nella barra "
                      "degli strumenti in basso."));

    // Closed by the user: the next click starts it again.
    sistemaProva.processiInCorso.clear();
    calcolatrice.chiama();
    EXPECT_EQ(sistemaProva.avviati.size(), 2u);
    EXPECT_EQ(interazione.eventi().size(), 1u);
}

TEST_F(Calcolatrici, NessunaCalcolatriceODiversaDaQuellaImpostata) {
    const auto rimossa = [](const QString& programma) {
        return "Impossibile caricare la calcolatrice perchè il programma che la gestisce \"" +
               programma +
               "\" è stato rimosso dalla sua posizione d'origine.\r\n"
               "Reinstallarlo oppure contattare il fornitore.";
    };
    // With nothing installed, the message names gnome-calculator.
    calcolatrice.chiama();
    EXPECT_EQ(interazione.messaggi(), QStringList{rimossa("gnome-calculator")});

    // The settings name another one: only that one is used.
    sistemaProva.programmiInstallati = {"gnome-calculator"};
    salvaImpostazione("Orv_Fatture", "Programmi", "Calcolatrice", "speedcrunch");
    // Drops the earlier message, since the next check compares the whole list.
    interazione.azzera();
    calcolatrice.chiama();
    EXPECT_EQ(interazione.messaggi(), QStringList{rimossa("speedcrunch")});
    EXPECT_TRUE(sistemaProva.avviati.empty());
    sistemaProva.programmiInstallati << "speedcrunch";
    calcolatrice.chiama();
    ASSERT_EQ(sistemaProva.avviati.size(), 1u);
    EXPECT_EQ(sistemaProva.avviati[0].first, QString("/usr/bin/speedcrunch"));

    // A calculator that does not start.
    sistemaProva.processiInCorso.clear();
    // The program is still found but its launch fails; the message then shows the full path, where
    // the one for a missing program shows the bare name.
    sistemaProva.esitoApertura = false;
    interazione.azzera();
    calcolatrice.chiama();
    EXPECT_EQ(interazione.messaggi(),
              QStringList{"Impossibile avviare la calcolatrice \"/usr/bin/speedcrunch\"."});
}
