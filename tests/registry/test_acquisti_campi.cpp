/*
 * Checks the text formats and the arithmetic behind a purchase record, without any window. A
 * supplier string and its rows are packed into one field of the register line and must come back
 * unchanged, while dates pass between short, long and sortable forms. Rows are then computed,
 * totalled and judged worth saving or not, and typed text is turned into the value a cell keeps.
 * Most checks run over tables of cases, where each entry pairs an input with the exact text
 * expected.
 */
#include "registry/acquisti_righi.h"
#include "registry/anagrafiche.h"
#include "registry/registro_campi.h"
#include "supporto/qt_gtest.h"
#include "supporto/valuta_di_prova.h"
#include "util/filedati.h"

#include <gtest/gtest.h>

namespace {

// Puts a supplier string together by hand, so that the reading functions are checked against the
// layout itself and not against their own writer. The list must hold six fields: name, company,
// town, province, postal code, address.
QString fornitore(const QStringList& sei, const QString& iva, const QString& cf) {
    return sei.join(CODICE160) + CODICE3 + iva + CODICE1 + cf + CODICE1;
}

TEST(FornitoreAcquisto, DidascaliaEIdentificativi) {
    const struct {
        QStringList campi;
        const char* didascalia;
    } casi[] = {
        {{"Rossi Mario", "Srl", "Roma", "RM", "00100", "Via Po 1"},
         "Rossi Mario, Srl, Roma (RM), Via Po 1"},
        // No company: ", ," becomes ",".
        {{"Rossi Mario", "", "Roma", "RM", "00100", "Via Po 1"},
         "Rossi Mario, Roma (RM), Via Po 1"},
        // No province: " ()" goes.
        {{"Bianchi", "Spa", "Parigi", "", "", "Rue 2"}, "Bianchi, Spa, Parigi, Rue 2"},
        // No address: the trailing comma goes.
        {{"Verdi", "Sas", "Milano", "MI", "20100", ""}, "Verdi, Sas, Milano (MI)"},
    };
    // The identifiers are the same in all cases; only the six fields vary, and with them the
    // punctuation of the caption.
    for (const auto& caso : casi) {
        const QString stringa = fornitore(caso.campi, "01234567890", "RSRLWX43Y41X667P");
        const DatiFornitore dati = leggeFornitore(stringa);
        EXPECT_EQ(dati.didascalia, QString::fromUtf8(caso.didascalia));
        EXPECT_EQ(dati.partitaIva, QString("01234567890"));
        EXPECT_EQ(dati.codiceFiscale, QString("RSRLWX43Y41X667P"));
        // The fields come back as given, including the postal code, which the caption leaves out.
        EXPECT_EQ(dati.campi, caso.campi);
    }
    EXPECT_EQ(didascaliaFornitore(QString()), QString());
    // A VAT number alone gives no caption: it is built from the six fields, and the separators
    // left between empty ones must vanish too.
    EXPECT_EQ(didascaliaFornitore(fornitore({"", "", "", "", "", ""}, "0123", "")), QString());
    EXPECT_EQ(leggeFornitore(QString()).partitaIva, QString());
}

TEST(FornitoreAcquisto, LaStringaDellArchivioFornitori) {
    // The string that the supplier archive hands over, read back.
    RigaAnagrafica riga = rigaVuota();
    riga[0] = "Neri Ugo";
    riga[2] = QString::fromUtf8("Forlì");
    riga[3] = "FC";
    riga[4] = "47121";
    riga[5] = "Corso Diaz 3";
    // Cell 1, the company, was left empty, so the caption goes from the name straight to the town.
    const DatiFornitore dati = leggeFornitore(stringaFornitore(riga, "02345678901", ""));
    EXPECT_EQ(dati.didascalia, QString::fromUtf8("Neri Ugo, Forlì (FC), Corso Diaz 3"));
    EXPECT_EQ(dati.partitaIva, QString("02345678901"));
    EXPECT_EQ(dati.codiceFiscale, QString());
    EXPECT_EQ(dati.campi, riga.mid(0, 6));
}

TEST(CampoFornitore, AndataERitornoConBeniERigheVuote) {
    // QString counts code 160 as white space, so a plain trimmed() while reading would remove this
    // first separator and shift the other fields one place to the left.
    const QString stringa = fornitore({"", "ACME", "Roma", "RM", "00100", "Via X"}, "",
                                      "CF1"); // no name: starts with 160
    const QVector<QStringList> righi = {
        {"A1", "Computer \"portatile\"", "1.000,00", "20", "", "200,00", "22", "220,00", "420,00",
         "1.220,00"},
        {"", "Cancelleria", "50,00", "", "50", "25,00", "22", "5,50", "30,50", "61,00"},
    };
    const QString campo = scriveCampoFornitore(stringa, righi);
    // The whole field is one column of a tab-separated line; a tab inside it would shift the
    // columns that follow.
    EXPECT_FALSE(campo.contains(QLatin1Char('\t')));
    // Without a name the caption keeps its leading ", ", as the older program showed it.
    EXPECT_TRUE(campo.startsWith(QStringLiteral(", ACME, Roma (RM), Via X") + QString(100, ' ')));
    // CODICE4 follows the depreciation rate and marks the row as an asset. The second row has no
    // rate, hence a single mark in the field.
    EXPECT_TRUE(campo.contains(QStringLiteral("20") + CODICE4 + CODICE2));
    EXPECT_EQ(campo.count(CODICE4), 1);
    // The hundred spaces after the caption are padding and are dropped when it is read back.
    EXPECT_EQ(didascaliaCampo(campo), QString(", ACME, Roma (RM), Via X"));
    EXPECT_TRUE(campoConBeni(campo));

    const CampoFornitore letto = leggeCampoFornitore(campo);
    EXPECT_EQ(letto.fornitore, stringa); // the leading code 160 survives the trimming
    // Equality covers the rate as well: it returns as "20", without the mark added in writing.
    EXPECT_EQ(letto.righi, righi);
    EXPECT_TRUE(letto.conBeni);

    const CampoFornitore soloFornitore = leggeCampoFornitore(scriveCampoFornitore(stringa, {}));
    EXPECT_EQ(soloFornitore.fornitore, stringa);
    EXPECT_TRUE(soloFornitore.righi.isEmpty());
    EXPECT_FALSE(soloFornitore.conBeni);
    EXPECT_TRUE(leggeCampoFornitore(QStringLiteral("   ")).fornitore.isEmpty());
}

// Tabs and line breaks separate the fields and records of the file, so they must not survive
// inside a cell. The tab becomes a space: "a\tb" is read back as "a b".
TEST(CampoFornitore, UnaCellaNonRompeIlRecord) {
    const QString campo =
        scriveCampoFornitore({}, {{"a\tb", "riga\r\nnuova", "", "", "", "", "", "", "", ""}});
    EXPECT_FALSE(campo.contains(QLatin1Char('\t')));
    EXPECT_FALSE(campo.contains(QLatin1Char('\n')));
    // value() returns an empty default when a row or cell is missing, so a failed reading shows up
    // as a mismatch and not as an access out of range.
    EXPECT_EQ(leggeCampoFornitore(campo).righi.value(0).value(0), QString("a b"));
}

TEST(DateRegistro, FormeEdAnnoDiRiferimento) {
    EXPECT_EQ(dataBreve("05/03/2024"), QString("05/03/24"));
    EXPECT_EQ(dataBreve(DATA_NULLA), DATA_NULLA);
    EXPECT_EQ(dataLunga("05/03/24", 2024), QString("05/03/2024"));
    // Two digits leave the century open and the reference year settles it: 99 seen from 2000 gives
    // 1999, one year away, rather than 2099.
    EXPECT_EQ(dataLunga("28/12/99", 2000), QString("28/12/1999"));
    EXPECT_EQ(dataLunga("05/01/31", 2031), QString("05/01/2031")); // not 1931
    EXPECT_EQ(dataLunga("05/01/31", 1931), QString("05/01/1931"));
    // A year already in four digits is kept, however far it is from the reference.
    EXPECT_EQ(dataLunga("05/01/2031", 1990), QString("05/01/2031"));
    EXPECT_EQ(dataLunga(DATA_NULLA, 2024), DATA_NULLA);
    // Text that is no date gives the null date, not an empty string.
    EXPECT_EQ(dataLunga("xx", 2024), DATA_NULLA);
    EXPECT_EQ(chiaveData("05/03/2024"), QString("20240305"));
    // The key orders dates as plain text, year first. A null date gets a key beyond any ordinary
    // one, so undated records sort last.
    EXPECT_EQ(chiaveData(DATA_NULLA), QString("30001231"));
    // Compared as written, "31/12/2023" would come after "01/01/2024".
    EXPECT_LT(dataConfrontabile("31/12/2023"), dataConfrontabile("01/01/2024"));
}

// The depreciation rate reduces the taxable amount but not the VAT: 1.000,00 at 20 % gives 200,00
// plus the full 220,00. The share reduces both: 100,00 at 50 % with 10 % VAT gives 50,00 plus
// 5,00. The document total ignores both. A share of 0 leaves the deductible columns empty, and a
// VAT that rounds to nothing keeps its sign, as "-0,00".
TEST(RigoAcquisto, CalcoloDegliImporti) {
    ValutaDiProva euro;
    const struct {
        QStringList ingresso; // amount, depreciation, share, VAT
        QStringList atteso;   // columns 5, 7, 8, 9
    } casi[] = {
        {{"1.000,00", "20", "", "22"}, {"200,00", "220,00", "420,00", "1.220,00"}},
        {{"1.000,00", "", "0", "22"}, {"", "", "", "1.220,00"}},
        {{"1.000,00", "0", "", "22"}, {"1.000,00", "220,00", "1.220,00", "1.220,00"}},
        {{"100,00", "", "50", "10"}, {"50,00", "5,00", "55,00", "110,00"}},
        {{"-0,01", "", "", "22"}, {"-0,01", "-0,00", "-0,01", "-0,01"}},
        {{"33,33", "", "", "22"}, {"33,33", "7,33", "40,66", "40,66"}},
    };
    for (const auto& caso : casi) {
        // A new row for each case, so that no computed column is carried over from the one before.
        QStringList rigo = rigoAcquistoVuoto();
        rigo[AcqImponibile] = caso.ingresso[0];
        rigo[AcqAmmortamento] = caso.ingresso[1];
        rigo[AcqDeducibile] = caso.ingresso[2];
        rigo[AcqAliquotaIva] = caso.ingresso[3];
        calcolaRigoAcquisto(rigo);
        const QStringList calcolati = {rigo[AcqImponibileDeducibile], rigo[AcqIvaDeducibile],
                                       rigo[AcqTotaleDeducibile], rigo[AcqTotaleDocumento]};
        EXPECT_EQ(calcolati, caso.atteso) << caso.ingresso.join('|').toStdString();
        // A rate of 0 is erased from the row, which is then deducted in full like one that never
        // had a rate.
        if (caso.ingresso[1] == QLatin1String("0")) {
            EXPECT_EQ(rigo[AcqAmmortamento], QString());
        }
    }
}

TEST(RigoAcquisto, TotaliEdEsclusioni) {
    ValutaDiProva euro;
    QStringList a = rigoAcquistoVuoto(), b = rigoAcquistoVuoto();
    a[AcqImponibile] = "1.000,00";
    a[AcqAliquotaIva] = "22";
    b[AcqImponibile] = "-100,00";
    calcolaRigoAcquisto(a);
    calcolaRigoAcquisto(b);
    // 1.220,00 with VAT and -100,00 without: the negative row lowers the totals, 900,00 taxable
    // and 1.120,00 for the documents.
    const QStringList totali = totaliAcquisto({a, b});
    EXPECT_EQ(totali[AcqDescrizione], QString("TOTALI ---> "));
    EXPECT_EQ(totali[AcqImponibile], QString("900,00"));
    EXPECT_EQ(totali[AcqTotaleDocumento], QString("1.120,00"));
    // With no rows the totals are empty text, not "0,00".
    EXPECT_EQ(totaliAcquisto({})[AcqImponibile], QString());

    // The same row is changed step by step below, so each check depends on the cells set or
    // cleared before it.
    QStringList r = rigoAcquistoVuoto();
    EXPECT_TRUE(rigoSenzaDati(r));
    EXPECT_TRUE(rigoDaNonSalvare(r));
    r[AcqCodice] = "X"; // a one-character code alone
    EXPECT_TRUE(rigoSenzaDati(r));
    EXPECT_TRUE(rigoDaNonSalvare(r));
    r[AcqImponibile] = "5,00"; // ... with an amount is a purchase
    EXPECT_FALSE(rigoSenzaDati(r));
    EXPECT_FALSE(rigoDaNonSalvare(r));
    r[AcqImponibile].clear();
    r[AcqAmmortamento] = "20"; // ... and so with a depreciation rate
    EXPECT_FALSE(rigoDaNonSalvare(r));
    r[AcqAmmortamento].clear();
    r[AcqAliquotaIva] = "22"; // a VAT rate alone brings no amount
    EXPECT_TRUE(rigoDaNonSalvare(r));
    r[AcqDescrizione] = "nota";
    EXPECT_FALSE(rigoDaNonSalvare(r));
    // Starts from a new row because "r" still holds a code and a VAT rate.
    QStringList soloNota = rigoAcquistoVuoto();
    soloNota[AcqDescrizione] = "annotazione"; // rows without amounts may be plain notes
    EXPECT_FALSE(rigoDaNonSalvare(soloNota));
    EXPECT_FALSE(rigoSenzaDati(soloNota));
}

// Each case gives the typed text, the value the cell keeps and what the editor must show
// afterwards. Percentages stop at 100 and lose their decimals: "12,7" becomes 12, not 13. A share
// of 100 or more is stored as blank, which means fully deductible, while 0 stays "0" because it
// means the opposite. In texts, angle quotes become straight ones, the paragraph sign goes, and
// code 160 and tabs become spaces.
TEST(RigoAcquisto, RegoleDiDigitazione) {
    ValutaDiProva euro;
    const struct {
        int colonna;
        const char* editor;
        const char* cella;
        const char* editorDopo; // nullptr: the editor stays as typed
    } casi[] = {
        {AcqAliquotaIva, "150", "100", "100"},
        {AcqAliquotaIva, "22", "22", nullptr},
        {AcqAliquotaIva, "0", "", nullptr},
        {AcqAmmortamento, "12,7", "12", nullptr},
        {AcqAmmortamento, "101", "100", "100"},
        {AcqDeducibile, "100", "", ""},
        {AcqDeducibile, "250", "", ""},
        {AcqDeducibile, "0", "0", nullptr},
        {AcqDeducibile, "", "", nullptr},
        {AcqDeducibile, "40", "40", nullptr},
        {AcqImponibile, "1.234,5", "1.234,50", nullptr},
        {AcqImponibile, "-12", "-12,00", nullptr},
        {AcqDescrizione,
         "Carta \xc2\xab"
         "A4\xc2\xbb \xc2\xb6",
         "Carta \"A4\" ", "Carta \"A4\" "},
        // A "|" followed by code 160 would split the stored row in two.
        {AcqDescrizione, "Toner |\xc2\xa0nero", "Toner | nero", "Toner | nero"},
        {AcqCodice, "A|\xc2\xa0\t1", "A|  1", "A|  1"},
    };
    for (const auto& caso : casi) {
        // The literals hold UTF-8 bytes, so they are decoded explicitly both here and in the
        // comparisons.
        const CellaDigitata esito = cellaDigitata(caso.colonna, QString::fromUtf8(caso.editor));
        EXPECT_EQ(esito.cella, QString::fromUtf8(caso.cella)) << caso.colonna << " " << caso.editor;
        // Tests the pointer, not the text: "" is a real expectation, an editor that has been
        // emptied, as with a share of 100.
        if (caso.editorDopo) {
            EXPECT_TRUE(esito.editorCambiato) << caso.editor;
            EXPECT_EQ(esito.editor, QString::fromUtf8(caso.editorDopo));
        } else {
            EXPECT_FALSE(esito.editorCambiato) << caso.editor;
        }
    }
}

} // namespace
