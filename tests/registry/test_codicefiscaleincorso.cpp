/*
 * Runs the dialog that works out an Italian fiscal code from personal data and looks up
 * municipalities by name, postal code or registry code. The boxes are plain fields that tests fill
 * directly, and calcola() then checks them, resolves the municipality and produces the code.
 * Outcomes are read from the dialog's fields, such as the focused box and the province list, and
 * from the scripted messages. Assigning a field triggers nothing, while cambia() acts like typing
 * and can recalculate a code already worked out.
 */
#include "codfile_di_prova.h"
#include "registry/codicefiscaleincorso.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/sistema_di_prova.h"

#include <gtest/gtest.h>

namespace {
using Casella = CodiceFiscaleInCorso::Casella;

// Gives each test a fresh dialog on its own municipality table. The table path is initialised
// before the dialog that receives it, so the order of the members matters.
class Dialogo : public ::testing::Test {
protected:
    SistemaDiProva sistema;
    InterazioneScriptata interazione;
    QString file = scriveCodFileDiProva(sistema);
    CodiceFiscaleInCorso dialogo{file, true};

    void persona(const char* cognome, const char* nome, const char* sesso, const char* data,
                 const char* comune, const char* provincia = "") {
        dialogo.cognome = cognome;
        dialogo.nome = nome;
        dialogo.sesso = sesso;
        dialogo.data = data;
        dialogo.comune = QString::fromUtf8(comune);
        dialogo.provincia = provincia;
    }
};
} // namespace

TEST_F(Dialogo, DatiMancantiNellOrdineConIlFuoco) {
    // Neither "' -" nor "2" contains a letter, so both names count as missing although the boxes
    // are not empty.
    persona("' -", "2", "", "01/01/80", "");
    // Each call stops at the first problem, gives one message and moves the focus there. The order
    // is names, municipality, sex, date, so the test fills in one item at a time to reach the next
    // check.
    EXPECT_FALSE(dialogo.calcola());
    EXPECT_EQ(interazione.ultimoMessaggio(), "Controllare Cognome e Nome");
    EXPECT_EQ(dialogo.fuoco, Casella::Cognome);
    dialogo.nome = "EVA";
    EXPECT_FALSE(dialogo.calcola());
    EXPECT_EQ(interazione.ultimoMessaggio(), "Digitare Comune");
    EXPECT_EQ(dialogo.fuoco, Casella::Comune);
    dialogo.comune = "ROMA";
    EXPECT_FALSE(dialogo.calcola());
    EXPECT_EQ(interazione.ultimoMessaggio(), "Digitare Sesso");
    EXPECT_EQ(dialogo.fuoco, Casella::Sesso);
    dialogo.sesso = "F";
    dialogo.data = "0=/==/80";
    EXPECT_FALSE(dialogo.calcola()); // a date still holding "=" gives no code
    EXPECT_EQ(interazione.ultimoMessaggio(), "Controllare Data di nascita");
    EXPECT_EQ(dialogo.fuoco, Casella::Data);
    EXPECT_TRUE(dialogo.codiceCalcolato.isEmpty());
    dialogo.data = "05/07/85";
    EXPECT_TRUE(dialogo.calcola());
    // Only the first name has letters: the surname group is "XXX".
    EXPECT_EQ(dialogo.codiceCalcolato.left(6), "XXXVEA");
    // A successful calculation also fills in the postal code and registry code of the municipality
    // found.
    EXPECT_EQ(dialogo.cap, "00100");
    EXPECT_EQ(dialogo.codiceComune, "H501");
}

TEST_F(Dialogo, ComuneInPiuProvinceChiedeLaProvinciaPrimaDelCodice) {
    persona("ROSSI", "MARIO", "M", "01/01/80", "CALLIANO");
    dialogo.cap = "x";
    // False without a message means a choice is pending, not an error: the name matches two
    // provinces and the list is opened instead.
    EXPECT_FALSE(dialogo.calcola());
    EXPECT_TRUE(interazione.messaggi().isEmpty());
    EXPECT_TRUE(dialogo.codiceCalcolato.isEmpty());
    EXPECT_TRUE(dialogo.listaVisibile);
    ASSERT_EQ(dialogo.listaProvince.size(), 2);
    // An entry holds the province, fifty blanks, then postal code and registry code. Choosing
    // index 1 puts these same three values in the boxes.
    EXPECT_EQ(dialogo.listaProvince[1], "TN" + QString(50, ' ') + "38060 B419");

    dialogo.scegliProvincia(1);
    EXPECT_EQ(dialogo.provincia, "TN");
    EXPECT_EQ(dialogo.cap, "38060");
    EXPECT_EQ(dialogo.codiceComune, "B419");
    // Choosing a province neither closes the list nor calculates; the second calcola() does both.
    EXPECT_TRUE(dialogo.listaVisibile);
    EXPECT_TRUE(dialogo.calcola());
    EXPECT_FALSE(dialogo.listaVisibile);
    // Compared with RSSMRA80A01H501U, the same person born in ROMA, only the municipality code and
    // the final check letter differ.
    EXPECT_EQ(dialogo.codiceCalcolato, "RSSMRA80A01B419G");
    EXPECT_EQ(dialogo.codiceRestituito(), dialogo.codiceCalcolato);
}

TEST_F(Dialogo, ProvinciaSbagliataComuneInesistente) {
    // A province already typed narrows the search. CALLIANO is not in MI, so the result is an
    // error and no list of the other provinces is offered.
    persona("ROSSI", "MARIO", "M", "01/01/80", "CALLIANO", "MI");
    EXPECT_FALSE(dialogo.calcola());
    EXPECT_EQ(interazione.messaggi(), QStringList{"Il Comune digitato non esiste."});
    EXPECT_EQ(dialogo.fuoco, Casella::Comune);
    EXPECT_FALSE(dialogo.listaVisibile);
}

TEST_F(Dialogo, UnSoloCandidatoESceltoDaSolo) {
    persona("ROSSI", "MARIO", "M", "01/01/80", "forlì");
    // QString::toUpper() also raises the accented letter, giving FORLÌ.
    dialogo.comune = dialogo.comune.toUpper();
    EXPECT_TRUE(dialogo.calcola());
    EXPECT_EQ(dialogo.provincia, "FC");
    // Six name characters and five for the birth date come first, so the municipality code starts
    // at index 11.
    EXPECT_EQ(dialogo.codiceCalcolato.mid(11, 4), "D704");
}

TEST_F(Dialogo, CorrezioniDopoIlCalcoloRicalcolanoSubito) {
    persona("ROSSI", "MARIO", "M", "05/03/70", "ROMA");
    // A first successful calculation is needed, because only then do later changes recalculate at
    // once.
    ASSERT_TRUE(dialogo.calcola());
    EXPECT_EQ(dialogo.codiceCalcolato, "RSSMRA70C05H501J");
    dialogo.cambia(Casella::Sesso, "F");
    // For a woman 40 is added to the day, so 05 becomes 45, and the check letter changes with it.
    EXPECT_EQ(dialogo.codiceCalcolato, "RSSMRA70C45H501N");
    dialogo.cambia(Casella::Nome, "EVA");
    EXPECT_EQ(dialogo.codiceCalcolato, "RSSVEA70C45H501X");
    EXPECT_EQ(dialogo.codiceRestituito(), dialogo.codiceCalcolato);

    // A new municipality empties the code and waits for "Calcola".
    dialogo.cambia(Casella::Comune, "CALLIANO");
    EXPECT_TRUE(dialogo.codiceCalcolato.isEmpty());
    dialogo.cambia(Casella::Cognome, "BIANCHI");
    // Changing the surname does not bring the code back while the new municipality is unresolved,
    // and no message interrupts the typing.
    EXPECT_TRUE(dialogo.codiceCalcolato.isEmpty());
    EXPECT_TRUE(interazione.messaggi().isEmpty());
}

TEST_F(Dialogo, DataImpossibileCorrettaConMessaggio) {
    dialogo.data = "31/02/97";
    // True reports that the date was changed. 1997 is not a leap year, so day 31 of February
    // becomes 28, while 1996 below allows 29.
    EXPECT_TRUE(dialogo.lasciaData());
    EXPECT_EQ(dialogo.data, "28/02/97");
    EXPECT_EQ(interazione.messaggi(),
              QStringList{"Attenzione ! La data è stata corretta con valori compatibili.\n"
                          "Controllare"});
    EXPECT_EQ(dialogo.fuoco, Casella::Data);
    dialogo.data = "30/02/96";
    EXPECT_TRUE(dialogo.lasciaData());
    EXPECT_EQ(dialogo.data, "29/02/96");
    interazione.azzera();
    // The corrected date is now valid, so leaving the box again changes nothing and stays silent.
    EXPECT_FALSE(dialogo.lasciaData());
    EXPECT_TRUE(interazione.messaggi().isEmpty());
}

TEST_F(Dialogo, RicercaDallEtichettaEPerCodici) {
    dialogo.cliccaComune();
    EXPECT_EQ(interazione.ultimoMessaggio(), "Digitare Comune");

    dialogo.comune = "ROMA";
    // Leftover values in both code boxes, to show that a lookup by name replaces them.
    dialogo.cap = "99999";
    dialogo.codiceComune = "X";
    dialogo.cliccaComune();
    EXPECT_EQ(dialogo.cap, "00100");
    EXPECT_EQ(dialogo.codiceComune, "H501");

    interazione.azzera();
    dialogo.cap = "";
    EXPECT_FALSE(dialogo.cercaPerCap());
    // A lone blank counts as an empty box.
    dialogo.codiceComune = " ";
    EXPECT_FALSE(dialogo.cercaPerCodice());
    dialogo.cap = "12345";
    EXPECT_FALSE(dialogo.cercaPerCap());
    EXPECT_EQ(interazione.messaggi(), (QStringList{"Digitare il Codice di Avviamento Postale.",
                                                   "Digitare il Codice anagrafico del Comune.",
                                                   "Codice anagrafico inesistente."}));

    dialogo.cap = "38060"; // shared: the first record in file order
    EXPECT_TRUE(dialogo.cercaPerCap());
    EXPECT_EQ(dialogo.comune, "CALLIANO");
    EXPECT_EQ(dialogo.provincia, "TN");
    EXPECT_EQ(dialogo.codiceComune, "B419");
    dialogo.codiceComune = "Z112";
    EXPECT_TRUE(dialogo.cercaPerCodice());
    EXPECT_EQ(dialogo.comune, "GERMANIA");
    EXPECT_EQ(dialogo.provincia, "EE");
    // GERMANIA has no postal code in the table, so the 38060 left by the previous search must be
    // cleared.
    EXPECT_EQ(dialogo.cap, "");
}

TEST_F(Dialogo, OkSenzaCalcoloNonRestituisceNullaAnnullaSvuota) {
    EXPECT_TRUE(dialogo.mostraAnnulla());
    dialogo.ok();
    // Confirming before any calculation returns an empty string, the same result as cancelling.
    EXPECT_TRUE(dialogo.codiceRestituito().isEmpty());
    persona("ROSSI", "MARIO", "M", "01/01/80", "ROMA");
    ASSERT_TRUE(dialogo.calcola());
    EXPECT_EQ(dialogo.codiceRestituito(), "RSSMRA80A01H501U");
    dialogo.annulla();
    // Cancelling also discards a code that was already calculated.
    EXPECT_TRUE(dialogo.codiceRestituito().isEmpty());
}

TEST_F(Dialogo, Aiuto) {
    dialogo.aiuto();
    EXPECT_EQ(interazione.ultimoMessaggio(),
              "Fare clic su \"Comune di nascita\" per avere i codici \"C.Av.P\" e \"C.Com.\" del "
              "Comune digitato.\n\nDigitare un codice di Avviamaneto Postatale in "
              "corrispondenza della casella  \"C.Av.P\" e fare clic sull'OK corrispondente per "
              "avere il nome del relativo Comune.\n\nDigitare un codice (anagrafico) in "
              "corrispondenza della casella  \"C.Com.\" e fare clic sull'OK corrispondente per "
              "avere il nome del relativo Comune.");
}

TEST(DialogoTasti, MaiuscoleESpazioSoloNelComune) {
    // tasto() changes the character through a reference. The lambda passes its own copy and
    // returns it, so the result can be compared in one expression.
    const auto tasto = [](Casella casella, int carattere) {
        CodiceFiscaleInCorso::tasto(casella, carattere);
        return carattere;
    };
    EXPECT_EQ(tasto(Casella::Cognome, 'r'), 'R');
    EXPECT_EQ(tasto(Casella::Nome, 0xE8), 0xC8); // è → È
    EXPECT_EQ(tasto(Casella::Comune, ' '), ' ');
    for (Casella c :
         {Casella::Cognome, Casella::Nome, Casella::Provincia, Casella::Cap, Casella::Codice})
        EXPECT_EQ(tasto(c, ' '), 0);
    // Backspace, code 8, has to pass unchanged or the box could not be corrected.
    EXPECT_EQ(tasto(Casella::Provincia, 8), 8);
    EXPECT_EQ(CodiceFiscaleInCorso::lunghezzaMassima(Casella::Comune), 25);
    EXPECT_EQ(CodiceFiscaleInCorso::lunghezzaMassima(Casella::Codice), 4);
}
