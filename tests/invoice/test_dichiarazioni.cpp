/*
 * Checks the declaration data of an invoice and the dialog logic around it: built-in values, the
 * two regime boxes, undo, and the splitting of a combined text into fields. The regime code is
 * derived from the boxes, 0 for neither, 1 for exempt and 2 for flat-rate, and ticking either one
 * hides the VAT rate but keeps its text. In the dialog, mostra takes the snapshot that annulla
 * restores, so values set before it survive an undo.
 */
#include "invoice/dichiarazioni.h"
#include "supporto/interazione_scriptata.h"
#include "util/filedati.h"

#include <gtest/gtest.h>

TEST(Dichiarazioni, ValoriDiProgetto) {
    const DatiDichiarazioni d;
    EXPECT_EQ(d.aliquote, (std::array<QString, 4>{"21", "", "4", "20"}));
    EXPECT_EQ(d.codiceRegime(), 0);
    EXPECT_TRUE(d.stampaBanca);
    EXPECT_TRUE(d.stampaInformativa);
    EXPECT_TRUE(d.generalita.endsWith("C.F.______\r\n"));
    EXPECT_EQ(d.banca, QString("Pagamento a mezzo Bonifico Bancario presso .....\r\n"));
    EXPECT_EQ(d.informativa.count("\r\n"), 6);
    EXPECT_TRUE(d.informativa.endsWith("commerciali.\r\n"));
    EXPECT_TRUE(DIDASCALIA_REGIME_FORFETTARIO.contains(QChar(0x2019))); // code 146 in cp1252
}

TEST(Dichiarazioni, CaselleDiRegimeEscluseAVicenda) {
    DatiDichiarazioni d;
    d.aliquote[0] = "10,5";
    // The rate is kept as typed, with a decimal comma, and is converted to a number when asked
    // for: "10,5" gives 10.5.
    EXPECT_EQ(d.aliquotaIvaInVigore(), 10.5);
    d.spuntaEsenteIva(true);
    EXPECT_EQ(d.codiceRegime(), 1);
    EXPECT_FALSE(d.aliquotaIvaVisibile());
    EXPECT_EQ(d.aliquotaIvaInVigore(), 0.0);
    // The exempt box is still ticked here; ticking the other one has to clear it, or both would be
    // on at once.
    d.spuntaRegimeForfettario(true);
    EXPECT_FALSE(d.esenteIva);
    EXPECT_EQ(d.codiceRegime(), 2);
    EXPECT_FALSE(d.aliquotaIvaVisibile());
    d.spuntaRegimeForfettario(false);
    EXPECT_TRUE(d.aliquotaIvaVisibile());
    EXPECT_EQ(d.aliquote[0], QString("10,5")); // the rate comes back
    // Going upwards, the step from 1 to 2 also shows that the box set before is cleared.
    for (int codice : {0, 1, 2}) {
        d.impostaCodiceRegime(codice);
        EXPECT_EQ(d.codiceRegime(), codice);
        EXPECT_FALSE(d.esenteIva && d.regimeForfettario);
    }
    d.aliquote[0] = "abc";
    EXPECT_EQ(d.aliquotaIvaInVigore(), 0.0);
}

TEST(Dichiarazioni, AnnullaRipristinaLIstantaneaSoloSeConfermato) {
    InterazioneScriptata interazione;
    Dichiarazioni dialogo;
    // Set before mostra, so regime 2 belongs to the snapshot. Ticking the exempt box below clears
    // the flat-rate one, and the undo has to bring back both boxes.
    dialogo.valori.impostaCodiceRegime(2);
    dialogo.mostra();
    dialogo.valori.aliquote[3] = "0";
    dialogo.valori.spuntaEsenteIva(true);
    dialogo.valori.banca = "Contanti";
    dialogo.segnaModifica();
    EXPECT_EQ(dialogo.didascaliaChiude(), QString("Salva e Chiude"));

    interazione.risponde(Risposta::No);
    EXPECT_FALSE(dialogo.annulla());
    EXPECT_EQ(dialogo.valori.banca, QString("Contanti"));
    EXPECT_EQ(dialogo.didascaliaChiude(), QString("Salva e Chiude"));

    interazione.risponde(Risposta::Si);
    EXPECT_TRUE(dialogo.annulla());
    EXPECT_EQ(dialogo.valori, dialogo.istantanea());
    EXPECT_EQ(dialogo.valori.codiceRegime(), 2);
    EXPECT_EQ(dialogo.valori.aliquote[3], QString("20"));
    EXPECT_FALSE(dialogo.modificato());
    EXPECT_EQ(dialogo.didascaliaChiude(), QString("Chiude"));
    EXPECT_EQ(interazione.messaggi(),
              QStringList(2, "Sicuro di volere annullare le modifiche apportate alle intestazioni "
                             "non ancora salvate ??"));
}

// The fields are separated by CODICE3 in this order: personal data, payment text, its flag,
// privacy notice, its flag. An empty or missing text keeps the value already held, while a missing
// flag switches its box on, as stampaInformativa shows in the first case.
TEST(Dichiarazioni, ScomponeDatiAnagraficiDelTestoCombinato) {
    DatiDichiarazioni d;
    d.generalita = "dati di prima";
    d.informativa = "informativa di prima";
    d.stampaBanca = false;
    d.stampaInformativa = false;
    // Three fields: empty personal data, the payment text, its flag "1".
    ScomponeDatiAnagrafici(d, QString(CODICE3) + "Bonifico" + CODICE3 + "1");
    EXPECT_EQ(d.generalita, QString("dati di prima"));
    EXPECT_EQ(d.banca, QString("Bonifico"));
    EXPECT_EQ(d.informativa, QString("informativa di prima"));
    EXPECT_TRUE(d.stampaBanca);
    EXPECT_TRUE(d.stampaInformativa);

    // With the marker the last combined text read is used.
    impostaTestoCombinatoLetto(QString("Nato a Bari") + CODICE3 + CODICE3 + "0" + CODICE3 +
                               "Privacy" + CODICE3 + " 0 ");
    ScomponeDatiAnagrafici(d, "^*§°");
    EXPECT_EQ(d.generalita, QString("Nato a Bari"));
    EXPECT_EQ(d.banca, QString("Bonifico"));
    EXPECT_EQ(d.informativa, QString("Privacy"));
    EXPECT_FALSE(d.stampaBanca);
    // The flag was read as " 0 ", so blanks around it do not matter.
    EXPECT_FALSE(d.stampaInformativa);
}
