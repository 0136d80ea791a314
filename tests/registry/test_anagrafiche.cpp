/*
 * Checks the conversions between the bytes of an address book file, rows of nine text cells, and
 * the strings a document carries. One reader turns bytes into rows and one writer turns rows back,
 * and the other tests cover the two columns that pack several values into one cell: identifiers
 * and phone groups. The tests share no state beyond a few separator characters. Each feeds literal
 * input to a function and compares the whole result, and the table-driven loops print the input
 * that failed.
 */
#include "registry/anagrafiche.h"
#include "supporto/qt_gtest.h"
#include "util/cp1252.h"

#include <gtest/gtest.h>

namespace {
const QChar C1(1), C3(3), C160(160);

RigaAnagrafica riga(const QString& testo) {
    return rigaDaTesto(testo);
}
} // namespace

TEST(FileArchivio, RigheVuoteSaltateERigheVecchieConvertite) {
    // The literals are split after some \x01 escapes because a hex escape swallows every hex digit
    // after it: "\x01" followed directly by "20100" would be read as one long number.
    const QByteArray file = inCp1252(
        "Rossi Mario\tRossi srl\tRoma\tRM\t00100\tVia Roma 1\t0123,RSSMRA\t(U)06123\ta@b.it\r\n"
        "\t\t \x01\t  \r\n"
        "Bianchi\x01Studio\x01Milano\x01MI\x01"
        "20100\x01Via X\x01"
        "456\x01 0212, 0213 ,\x01\r\n"
        "\r\n"
        "Verdi\tSpa\n"
        "Neri\x01\x01\x01\x01\x01\x01\x01(U)1,,2 ;(),3\x01x@y\x01"
        "extra\x01more\r\n");
    const LetturaArchivio l = leggeArchivio(file);
    EXPECT_TRUE(l.righeVuote);
    // Six lines go in and four rows come out. The line of tabs, blanks and code 1 counts as empty
    // just like the bare CRLF, and the Verdi line ends in LF alone yet is still a record.
    ASSERT_EQ(l.righe.size(), 4);
    EXPECT_EQ(l.righe[0][8], "a@b.it");
    // An older line: its fields were separated by code 1; a bare list of
    // numbers becomes a home phone group.
    EXPECT_EQ(l.righe[1], (QStringList{"Bianchi", "Studio", "Milano", "MI", "20100", "Via X", "456",
                                       "(A)0212;0213", ""}));
    // Missing trailing cells are empty.
    EXPECT_EQ(l.righe[2], (QStringList{"Verdi", "Spa", "", "", "", "", "", "", ""}));
    // "()" becomes the fax label, "," ";" and repeated ";" reduced; cells
    // past the ninth are ignored.
    EXPECT_EQ(l.righe[3][7], "(U)1;2;(F);3");
    EXPECT_EQ(l.righe[3][8], "x@y");
    // The CRLF that closes the last record does not count as an empty record after it.
    EXPECT_FALSE(leggeArchivio(inCp1252("a\tb\r\n")).righeVuote);
}

TEST(FileArchivio, TelefoniVecchi) {
    const struct {
        const char *da, *a;
    } casi[] = {
        {"0212, 0213", "(A)0212;0213"},
        {";0212;;;0213;", "(A)0212;0213"},
        {"(U) 06 12;(C)333", "(U)0612;(C)333"},
        {"()0612", "(F)0612"},
        {"", ""}, // an empty field gets no label
    };
    // Only a list without labels gets "(A)". Blanks inside numbers and semicolons at either end
    // disappear.
    for (const auto& c : casi) EXPECT_EQ(telefoniVecchi(c.da), c.a) << c.da;
}

TEST(FileArchivio, ScritturaTabCrLfSenzaDieciBarre) {
    // Slashes go in runs of ten: the first cell loses all of its ten, while fifteen in the second
    // leave five.
    QList<RigaAnagrafica> righe{riga("a//////////b\tc///////////////d\tè€"), rigaVuota()};
    const QByteArray atteso =
        QByteArray("ab\tc/////d\t\xe8\x80\t\t\t\t\t\t\r\n") + QByteArray(8, '\t') + "\r\n";
    EXPECT_EQ(bytesArchivio(righe), atteso);
    // Read back: the empty row is a blank record.
    EXPECT_EQ(leggeArchivio(atteso).righe.size(), 1);
}

TEST(Identificativi, ColonnaSei) {
    const struct {
        const char *colonna, *iva, *cf;
    } casi[] = {
        {"01234567890", "01234567890", ""},
        {"RSSMRA80A01H501U", "", "RSSMRA80A01H501U"}, // letters: a fiscal code
        {"0123,RSSMRA", "0123", "RSSMRA"},
        {",", "", ""},
        {"0123,", "0123", ""},
        {"", "", ""},
    };
    for (const auto& c : casi) {
        const Identificativi id = separaIdentificativi(c.colonna);
        EXPECT_EQ(id.partitaIva, c.iva) << c.colonna;
        EXPECT_EQ(id.codiceFiscale, c.cf) << c.colonna;
    }
    // The comma is written even between two empty values, and the table above shows that "," reads
    // back as two empty ones.
    EXPECT_EQ(colonnaIdentificativi("", ""), ",");
}

TEST(Identificativi, TestoPerLaFattura) {
    EXPECT_EQ(testoIdentificativi("0123", "RSS"), "P.IVA: 0123\r\nC.F.: RSS");
    // A single identifier is followed by a line break, whereas with both present the break only
    // separates them.
    EXPECT_EQ(testoIdentificativi("0123", ""), "P.IVA: 0123\r\n");
    EXPECT_EQ(testoIdentificativi("", "RSS"), "C.F.: RSS\r\n");
    EXPECT_EQ(testoIdentificativi("", ""), "");
}

TEST(StringheDocumento, ClienteFornitoreEIntestazione) {
    const RigaAnagrafica r = riga("Rossi\tSrl\tRoma\tRM\t00100\tVia Po 1\t0123,RSS\t(U)1\ta@b");
    // The customer layout puts code 1 before the first field and after each one. The identifiers
    // go in as one ready-made text, line break included.
    EXPECT_EQ(stringaCliente(r, "P.IVA: 0123\r\n"), QString(C1) + "Rossi" + C1 + "Srl" + C1 +
                                                        "Roma" + C1 + "RM" + C1 + "00100" + C1 +
                                                        "Via Po 1" + C1 + "P.IVA: 0123\r\n" + C1);
    EXPECT_EQ(stringaFornitore(r, "0123", "RSS"), QString("Rossi") + C160 + "Srl" + C160 + "Roma" +
                                                      C160 + "RM" + C160 + "00100" + C160 +
                                                      "Via Po 1" + C3 + "0123" + C1 + "RSS" + C1);
    // The caption leaves the postal code out.
    EXPECT_EQ(intestazioneCliente(r), "Spett/le Rossi, Srl, con sede in Roma (RM), Via Po 1");

    // The flag picks the layout to split: true for the customer string, false for the supplier
    // one.
    EXPECT_EQ(nomeERagioneSociale(stringaCliente(r, ""), true), (QStringList{"Rossi", "Srl"}));
    EXPECT_EQ(nomeERagioneSociale(stringaFornitore(r, "", ""), false),
              (QStringList{"Rossi", "Srl"}));
    EXPECT_TRUE(nomeERagioneSociale("", true).isEmpty());
}

TEST(Telefoni, ColonnaSetteInEFuori) {
    // Two office groups are merged; an unknown label is skipped.
    EXPECT_EQ(telefoniDaColonna("(U)061;062(C) 333 ;(Z)9(U)063;(F)064"),
              (QStringList{"061;062;063", "333", "", "064"}));
    // An empty column still gives four empty boxes, so callers can index them by position.
    EXPECT_EQ(telefoniDaColonna(""), QStringList(4));
    // Groups in U, C, A, F order, each box cleaned.
    EXPECT_EQ(colonnaTelefoni({"1,,2;", "", "3;;;;4", "5"}), "(U)1;2(A)3;4(F)5");
    EXPECT_EQ(colonnaTelefoni({"", "", "", ""}), "");
    // A single leading semicolon survives this cleaning, unlike in telefoniVecchi, which drops it.
    EXPECT_EQ(telefonoPulito(";1,2;;"), ";1;2");
}
