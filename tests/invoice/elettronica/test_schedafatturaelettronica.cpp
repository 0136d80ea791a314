/*
 * Drives the electronic invoicing sheet without a window: tests change fields, look up a town,
 * save, cancel or close, and then read the stored data back. Changes stay in the sheet until salva
 * or chiude writes them, and annulla returns to what is stored. Questions and messages pass
 * through the scripted interaction, so an answer must be queued before the call that asks for it.
 * The customer's delivery details are a separate part, present after impostaCliente.
 */
#include "supporto/fatturapa_di_prova.h"
#include "invoice/elettronica/schedafatturaelettronica.h"

#include <gtest/gtest.h>

namespace {
using C = CampoFatturaElettronica;

class Scheda : public ::testing::Test {
protected:
    // Members are built in the order of declaration, and it matters here: archivio needs
    // sistemaProva, and scheda takes its user and file code from archivio.
    SistemaDiProva sistemaProva;
    InterazioneScriptata interazioneProva;
    ArchivioFatturaPA archivio{sistemaProva};
    SchedaFatturaElettronica scheda{archivio.utente, archivio.codFile};
};
} // namespace

TEST_F(Scheda, OgniValoreControllatoMentreSiScrive) {
    EXPECT_EQ(scheda.valore(C::PartitaIva), "01234567897");
    EXPECT_FALSE(scheda.modificato());
    EXPECT_EQ(scheda.testoPrimoPulsante(), "Chiude");

    // A wrong value is not rejected: cambia keeps it and returns the reason, which motivo goes on
    // giving until the field is corrected. The sheet counts as changed meanwhile, so the button
    // offers to save.
    EXPECT_EQ(scheda.cambia(C::PartitaIva, "0123456789"), "la Partita IVA deve avere 11 cifre");
    EXPECT_EQ(scheda.motivo(C::PartitaIva), "la Partita IVA deve avere 11 cifre");
    EXPECT_EQ(scheda.testoPrimoPulsante(), "Salva e Chiude");
    EXPECT_EQ(scheda.cambia(C::PartitaIva, "01234567897"), "");
    scheda.cambia(C::Iban, "IT61X0542811101000000123456");
    scheda.cambia(C::Cap, "");
    EXPECT_EQ(scheda.motivo(C::Cap), ""); // still to type: not shown as wrong
    EXPECT_EQ(scheda.daCompletare(),
              QStringList({"manca il C.A.P.",
                           "l'IBAN non è valido: le cifre di controllo non corrispondono"}));

    // A wrong value stops the saving, a missing one does not.
    EXPECT_FALSE(scheda.salva());
    EXPECT_EQ(interazioneProva.ultimoMessaggio(),
              "I dati non sono stati salvati: correggere prima\r\n\r\n- l'IBAN non è valido: le "
              "cifre di controllo non corrispondono");
    // The IBAN may be typed in lower case and with spaces; it is stored compact and in capitals.
    // Its check digits are 60, while the 61 tried above fails the check.
    scheda.cambia(C::Iban, "it60 x054 2811 1010 0000 0123 456");
    EXPECT_EQ(scheda.valore(C::Iban), "IT60X0542811101000000123456");
    EXPECT_TRUE(scheda.salva());
    EXPECT_FALSE(scheda.modificato());
    EXPECT_EQ(leggeDatiFatturaElettronica(archivio.utente).valore(C::Cap), "");
}

TEST_F(Scheda, ComuneCercatoEAnnulla) {
    scheda.cambia(C::Comune, "Roma");
    scheda.cercaComune();
    // The lookup goes by the town's name and overwrites both postcode and province. An unknown
    // name produces a message.
    EXPECT_EQ(scheda.valore(C::Cap), "00100");
    EXPECT_EQ(scheda.valore(C::Provincia), "RM");
    scheda.cambia(C::Comune, "Atlantide");
    scheda.cercaComune();
    EXPECT_EQ(interazioneProva.ultimoMessaggio(), "Il Comune digitato non esiste.");

    interazioneProva.risponde(Risposta::No);
    // Answering No makes annulla return false and leaves the typed town alone. Yes brings back the
    // stored values, including the postcode that the lookup had replaced.
    EXPECT_FALSE(scheda.annulla());
    EXPECT_EQ(scheda.valore(C::Comune), "Atlantide");
    interazioneProva.risponde(Risposta::Si);
    EXPECT_TRUE(scheda.annulla());
    EXPECT_EQ(scheda.valore(C::Comune), "Napoli");
    EXPECT_EQ(scheda.valore(C::Cap), "80134");
    EXPECT_FALSE(scheda.modificato());
}

TEST_F(Scheda, SalvandoINumeriGiaDatiRestano) {
    DatiFatturaElettronica dati = leggeDatiFatturaElettronica(archivio.utente);
    scheda.cambia(C::Indirizzo, "Via Chiaia 1");
    // Meanwhile an export gives a document its number.
    dati.progressivoDi({2024, TipoDocumento::Fattura, 12});
    ASSERT_TRUE(salvaDatiFatturaElettronica(archivio.utente, dati));
    // The sheet was loaded before the number was stored, so writing back its own old copy would
    // erase it. Closing must put the sheet's fields onto the data as they are now on disk: the new
    // address and the number both survive.
    ASSERT_TRUE(scheda.chiude());
    const DatiFatturaElettronica letti = leggeDatiFatturaElettronica(archivio.utente);
    EXPECT_EQ(letti.valore(C::Indirizzo), "Via Chiaia 1");
    EXPECT_NE(letti.invio({2024, TipoDocumento::Fattura, 12}), nullptr);
}

TEST_F(Scheda, CodiceDestinatarioEPecDelCliente) {
    scheda.impostaCliente("Verdi Mario", {});
    EXPECT_TRUE(scheda.conCliente());
    // A customer with no details yet starts from seven zeros, the code for those who have none.
    EXPECT_EQ(scheda.recapito().codiceDestinatario, "0000000");
    EXPECT_EQ(scheda.cambiaCodiceDestinatario("m5uxcr"),
              "il Codice Destinatario ha 7 lettere o cifre (0000000 se il cliente non ne ha uno)");
    EXPECT_EQ(scheda.cambiaCodiceDestinatario("m5uxcr1"), "");
    EXPECT_EQ(scheda.cambiaPec("verdi@pec"), "l'indirizzo PEC non è valido (es. nome@pec.it)");
    // A wrong PEC keeps the sheet open, since closing saves. Once it is corrected closing
    // succeeds, and the code typed as "m5uxcr1" comes out in capitals.
    EXPECT_FALSE(scheda.chiude());
    EXPECT_EQ(scheda.cambiaPec("verdi@pec.it"), "");
    EXPECT_TRUE(scheda.chiude());
    EXPECT_EQ(scheda.recapito(), (RecapitoFatturaElettronica{"M5UXCR1", "verdi@pec.it"}));

    // Without a user only the customer's part is there.
    SchedaFatturaElettronica soloCliente({}, archivio.codFile);
    EXPECT_FALSE(soloCliente.conUtente());
    EXPECT_TRUE(soloCliente.daCompletare().isEmpty());
}
