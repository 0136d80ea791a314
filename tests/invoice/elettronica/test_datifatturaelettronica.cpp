/*
 * Follows the user's electronic invoicing data from entry to file and back. DatiFatturaElettronica
 * keeps the values by field, the send number given to each document, and the split of full names
 * into surname and first name. Asking for a document's number assigns one on the first request and
 * moves the counter on; later requests return the same one. Saving writes tab-separated lines, and
 * reading restores both the values and the numbering, so a document keeps its number between
 * sessions.
 */
#include "invoice/elettronica/datifatturaelettronica.h"
#include "registry/codfile_di_prova.h"
#include "supporto/qt_gtest.h"
#include "supporto/sistema_di_prova.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {
using C = CampoFatturaElettronica;
}

TEST(DatiFatturaElettronica, FileInFormaTabConNumeriENominativi) {
    SistemaDiProva sistemaProva;
    const QString utente = sistemaProva.radice() + "/Id_Rossi";
    QDir().mkpath(utente);
    DatiFatturaElettronica dati;
    EXPECT_TRUE(dati.imposta(C::PartitaIva, "IT 01234567897").isEmpty());
    // The line break in the name becomes a space, as the file gives each value a single line.
    dati.imposta(C::Denominazione, QString::fromUtf8("Studio Rossi & Città\r\nassociati"));
    EXPECT_EQ(dati.progressivoDi({2024, TipoDocumento::Fattura, 12}), "00001");
    EXPECT_EQ(dati.progressivoDi({2024, TipoDocumento::NotaDiCredito, 1}), "00002");
    // The linked document joins the send record created just above for this credit note, so both
    // end up on one Invio line.
    dati.registraCollegata({2024, TipoDocumento::NotaDiCredito, 1}, {"12 /2024", {2024, 3, 5}, {}});
    dati.registraNominativo("De Rossi Maria Grazia", {"De Rossi", "Maria Grazia"});
    // The folder is given with a final slash here and without one when reading; both forms must
    // work.
    ASSERT_TRUE(salvaDatiFatturaElettronica(utente + "/", dati));

    const QByteArray bytes = bytesDi(utente + "/DatiFatturaElettronica.txt");
    EXPECT_TRUE(bytes.startsWith("PartitaIVA\t01234567897\r\n"));
    EXPECT_TRUE(bytes.contains("Denominazione\tStudio Rossi & Citt\xe0 associati\r\n")); // cp1252
    // Two numbers have been given out, so the counter stored is already the next free one.
    EXPECT_TRUE(bytes.contains("ProssimoInvio\t00003\r\n"));
    EXPECT_TRUE(bytes.contains("Invio\t2024\tFT\t12\t00001\r\n"));
    EXPECT_TRUE(bytes.contains("Invio\t2024\tNC\t1\t00002\t12 /2024\t2024-03-05\r\n"));
    EXPECT_TRUE(bytes.contains("Nominativo\tDe Rossi Maria Grazia\tDe Rossi\tMaria Grazia\r\n"));

    // Read back equal; a line of a kind this version does not know is kept.
    scriveBytes(utente + "/DatiFatturaElettronica.txt", bytes + "Futuro\tx\ty\r\n");
    DatiFatturaElettronica letti = leggeDatiFatturaElettronica(utente);
    EXPECT_EQ(letti.valore(C::Denominazione), dati.valore(C::Denominazione));
    EXPECT_EQ(letti.progressivoDi({2024, TipoDocumento::Fattura, 12}), "00001");
    // The record is returned as a pointer that is null for an unknown document, so the test must
    // stop here before using it.
    ASSERT_NE(letti.invio({2024, TipoDocumento::NotaDiCredito, 1}), nullptr);
    EXPECT_EQ(letti.invio({2024, TipoDocumento::NotaDiCredito, 1})->collegata.numero, "12 /2024");
    EXPECT_EQ(letti.nominativo("De Rossi Maria Grazia")->nome, "Maria Grazia");
    // The unknown line comes out again on writing, so saving does not lose it.
    EXPECT_TRUE(letti.bytes().endsWith("Futuro\tx\ty\r\n"));

    // No file: empty values, numbering from 00001.
    EXPECT_EQ(leggeDatiFatturaElettronica(sistemaProva.radice() + "/Id_Nessuno")
                  .valore(C::ProssimoInvio),
              "00001");
}

TEST(DatiFatturaElettronica, NumeriDiInvioMaiDatiDueVolte) {
    // Numbers count in base 36, digits before letters: 9 is followed by A, and Z carries to the
    // next place. After ZZZZZ the count restarts at 00001, passing over 00000, and short values
    // are padded to five places.
    EXPECT_EQ(progressivoSeguente("00009"), "0000A");
    EXPECT_EQ(progressivoSeguente("0000Z"), "00010");
    EXPECT_EQ(progressivoSeguente("0ZZZZ"), "10000");
    EXPECT_EQ(progressivoSeguente("ZZZZZ"), "00001");
    EXPECT_EQ(progressivoSeguente("7"), "00008");

    DatiFatturaElettronica dati;
    dati.imposta(C::ProssimoInvio, "0000z");
    EXPECT_EQ(dati.valore(C::ProssimoInvio), "0000Z");
    EXPECT_EQ(dati.progressivoDi({2024, TipoDocumento::Fattura, 1}), "0000Z");
    EXPECT_EQ(dati.progressivoDi({2024, TipoDocumento::Fattura, 2}), "00010");
    // The user types the next number back: numbers already given are skipped.
    dati.imposta(C::ProssimoInvio, "0000Z");
    // 0000Z belongs to document 1 and 00010 to document 2, so the search from the retyped value
    // ends at 00011.
    EXPECT_EQ(dati.progressivoDi({2024, TipoDocumento::Fattura, 3}), "00011");
    // A document that already has a number gets it back, wherever the counter stands.
    EXPECT_EQ(dati.progressivoDi({2024, TipoDocumento::Fattura, 1}), "0000Z");
}

TEST(DatiFatturaElettronica, ControlliDiOgniValoreEDatiMancanti) {
    SistemaDiProva sistemaProva;
    const QString codFile = scriveCodFileDiProva(sistemaProva);
    DatiFatturaElettronica dati;
    // Only missing required values are listed here. The tax code, the IBAN and the province are
    // empty too but are not reported.
    EXPECT_EQ(dati.problemi(codFile),
              QStringList({"manca la Partita IVA", "manca il Nome", "manca il Cognome",
                           "manca l'Indirizzo", "manca il C.A.P.", "manca il Comune"}));
    // A returned reason does not mean the value was rejected: imposta stores it in normal form
    // anyway, so the user can see and correct it.
    EXPECT_FALSE(dati.imposta(C::CodiceFiscale, "mrtmtt25d09f205a").isEmpty());
    EXPECT_EQ(dati.valore(C::CodiceFiscale), "MRTMTT25D09F205A"); // kept, shown wrong
    EXPECT_TRUE(dati.imposta(C::CodiceFiscale, "mrtmtt25d09f205z").isEmpty());
    EXPECT_FALSE(dati.imposta(C::Cap, "0018").isEmpty());
    // Two letters are enough for the form, so this fails only because the list of towns is passed
    // in.
    EXPECT_FALSE(dati.imposta(C::Provincia, "xx", codFile).isEmpty());
    EXPECT_TRUE(dati.imposta(C::Provincia, "rm", codFile).isEmpty());
    EXPECT_FALSE(dati.imposta(C::Iban, "IT61 X054 2811 1010 0000 0123 456").isEmpty());
    // A company needs no first name and surname; both together are refused.
    dati.imposta(C::Denominazione, "Studio Tecnico Associato");
    EXPECT_TRUE(dati.controlla(C::Nome).isEmpty());
    dati.imposta(C::Nome, "Mario");
    // This check looks at other fields as well: Nome is required, optional or refused depending on
    // whether Denominazione is filled.
    EXPECT_EQ(dati.controlla(C::Nome),
              "indicare la Denominazione oppure Nome e Cognome, non entrambi");
}

// completaComune looks up the town without regard to case and fills in postal code and province,
// leaving the town's name alone.
TEST(DatiFatturaElettronica, ComuneCercatoNellElenco) {
    SistemaDiProva sistemaProva;
    const QString codFile = scriveCodFileDiProva(sistemaProva);
    DatiFatturaElettronica dati;
    dati.imposta(C::Comune, "abano terme");
    EXPECT_TRUE(completaComune(dati, codFile));
    EXPECT_EQ(dati.valore(C::Cap), "35031");
    EXPECT_EQ(dati.valore(C::Provincia), "PD");
    EXPECT_EQ(dati.valore(C::Comune), "abano terme"); // as typed
    dati.imposta(C::Comune, "Atlantide");
    EXPECT_FALSE(completaComune(dati, codFile));
    // A failed lookup returns false and changes nothing, so the postal code found for the previous
    // town is still there.
    EXPECT_EQ(dati.valore(C::Cap), "35031");
}
