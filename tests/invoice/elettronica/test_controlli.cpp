/*
 * Tests the checks on single invoice values and the conversion of texts and numbers to the form
 * written in the XML. A check returns an empty string for a good value and otherwise the reason
 * for refusing it, so callers test for emptiness and can show the result directly. Normalising a
 * code is a separate step from checking it. The text functions replace or cut what does not fit
 * instead of refusing it.
 */
#include "invoice/elettronica/controlli.h"
#include "invoice/elettronica/testifatturapa.h"
#include "registry/codfile_di_prova.h"
#include "supporto/qt_gtest.h"

#include <gtest/gtest.h>

// Each check on good and bad values; a bad value gives its reason.
TEST(ControlliFatturaElettronica, ValoriBuoniESbagliati) {
    // The checks share one signature, so a single table can hold them all through a function
    // pointer. For a VAT number the last digit depends on the first ten: in 1234567890 the odd
    // places add up to 25 and the doubled even places, with 9 taken off any result above 9, to 22.
    // The total of 47 needs 3 to reach a multiple of ten, so 12345678903 passes and 12345678901
    // does not.
    const struct {
        QString (*controllo)(const QString&);
        const char* valore;
        bool buono;
    } casi[] = {
        {controllaPartitaIva, "12345678903", true},
        {controllaPartitaIva, "01234567897", true},
        {controllaPartitaIva, "12345678901", false}, // check digit
        {controllaPartitaIva, "01234567890", false},
        {controllaPartitaIva, "00000000000", false}, // passes the sum, is no number
        {controllaPartitaIva, "1234567890", false},
        {controllaPartitaIva, "1234567890A", false},
        {controllaPartitaIva, "", false},
        {controllaCodiceFiscale, "MRTMTT25D09F205Z", true},
        {controllaCodiceFiscale, "RSSMRA70A01F839U", true},
        {controllaCodiceFiscale, "MRTMTT25D09F205A", false}, // check character
        {controllaCodiceFiscale, "MRTMTT25D09F2051", false},
        {controllaCodiceFiscale, "MRTMTT25D09F205", false},
        {controllaCodiceFiscale, "12345678903", true}, // a company's: checked as a VAT number
        {controllaCodiceFiscale, "12345678901", false},
        {controllaCap, "80134", true},
        {controllaCap, "8013", false},
        {controllaCap, "8013A", false},
        {controllaIban, "IT60X0542811101000000123456", true},
        {controllaIban, "IT61X0542811101000000123456", false}, // check digits
        {controllaIban, "IT60X054281110100000012345", false},  // 26 characters
        {controllaIban, "DE89370400440532013000", true},
        {controllaIban, "6060X0542811101000000123456", false},
        {controllaCodiceDestinatario, "0000000", true},
        {controllaCodiceDestinatario, "M5UXCR1", true},
        {controllaCodiceDestinatario, "M5UXCR", false},
        {controllaCodiceDestinatario, "m5uxcr1", false}, // stored in upper case
        {controllaPec, "studio.verdi@pec.it", true},
        {controllaPec, "studio verdi@pec.it", false},
        {controllaPec, "studio@pec", false},
        {controllaPec, "a@b.it", false}, // the schema wants 7 characters at least
        {controllaPec, "studio@@pec.it", false},
        {controllaPec, "studio@pec..it", false},
        {controllaPec, "stùdio@pec.it", false},
        {controllaProgressivo, "0000A", true},
        {controllaProgressivo, "1", true},
        {controllaProgressivo, "000001", false},
        {controllaProgressivo, "0000-", false},
    };
    for (const auto& c : casi) {
        // The table holds plain bytes and one address contains an accented letter, so the
        // conversion names UTF-8 explicitly.
        const QString motivo = c.controllo(QString::fromUtf8(c.valore));
        EXPECT_EQ(motivo.isEmpty(), c.buono) << c.valore << ": " << motivo.toStdString();
    }
    // The table only proves that a reason exists; here its exact wording is fixed too.
    EXPECT_EQ(controllaPartitaIva("12345678901"),
              "la Partita IVA non è valida: l'ultima cifra (di controllo) non corrisponde alle "
              "altre");
}

TEST(ControlliFatturaElettronica, FormeNormaliDeiCodici) {
    // Spaces, dots, hyphens and the country prefix are dropped from a VAT number. The general form
    // below keeps the letters, in upper case, because in an IBAN the country code is part of the
    // value.
    EXPECT_EQ(normalizzaPartitaIva(" it 012.345-678 97 "), "01234567897");
    EXPECT_EQ(normalizzaCodice("it60 x054 2811"), "IT60X0542811");
}

TEST(ControlliFatturaElettronica, ProvinciaNellElencoDeiComuni) {
    SistemaDiProva sistemaProva;
    const QString codFile = scriveCodFileDiProva(sistemaProva);
    EXPECT_TRUE(controllaProvincia("RM", codFile).isEmpty());
    // XX has the right form, two letters, and is refused only because the list lacks it. R1 fails
    // on form alone, with no file needed.
    EXPECT_EQ(controllaProvincia("XX", codFile),
              "la Provincia XX non è nell'elenco dei Comuni d'Italia");
    EXPECT_FALSE(controllaProvincia("R1").isEmpty());
    // Without the file (or with an empty one) the form alone is checked.
    EXPECT_TRUE(controllaProvincia("XX").isEmpty());
    EXPECT_TRUE(controllaProvincia("XX", sistemaProva.radice() + "/manca").isEmpty());
}

TEST(TestiFatturaElettronica, CaratteriAmmessiELunghezze) {
    // Typographic signs become their plain counterparts. The euro sign turns into three letters,
    // so a text can grow during conversion.
    EXPECT_EQ(testoLatino(QString::fromUtf8("d\u2019opera \u201cfinita\u201d \u2013 100 \u20ac"), 100),
              "d'opera \"finita\" - 100 EUR");
    // A line break or a run of spaces becomes one space, and the tab and control character at the
    // end vanish. Accented letters within Latin-1 stay.
    EXPECT_EQ(testoLatino(QString::fromUtf8("Città\r\ndi  Forlì\t\x01"), 100),
              QString::fromUtf8("Città di Forlì"));
    // Outside Latin-1: the letter without its mark, else "?".
    EXPECT_EQ(testoLatino(QString::fromUtf8("\u0106iri\u0107 \u4e2d"), 100), "Ciric ?");
    EXPECT_EQ(testoLatino(QString(120, 'x'), 100).size(), 100);
    // The ASCII form is stricter: the degree sign becomes "o" and the accented letter loses its
    // mark.
    EXPECT_EQ(testoAscii(QString::fromUtf8("N° 12 perché"), 20), "No 12 perche");
}

TEST(TestiFatturaElettronica, ImportiEAliquote) {
    EXPECT_EQ(importoXml(1767.33), "1767.33");
    EXPECT_EQ(importoXml(0), "0.00");
    // An amount that rounds to zero must also lose its minus sign, or "-0.00" would be written.
    EXPECT_EQ(importoXml(-0.001), "0.00");
    EXPECT_EQ(importoXml(-5), "-5.00");
    EXPECT_EQ(importoXml(0.5), "0.50");
    // Half a cent rounds up, and no thousands separator is written.
    EXPECT_EQ(importoXml(1234567.895), "1234567.90");
    EXPECT_EQ(aliquotaXml(22), "22.00");
    EXPECT_EQ(aliquotaXml(10.5), "10.50");
}
