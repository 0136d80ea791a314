/*
 * Checks the text form of the data files in both directions. ScrittoreDati chains fields into
 * comma-separated records encoded in code page 1252, and LettoreDati reads them back one field per
 * call. The reader keeps its position and its failure between calls, so fields must be asked for
 * in the order they were written. The other tests cover the character conversion, the splitting
 * into lines and tabs, and the rule for a number at the start of a text.
 */
#include "supporto/qt_gtest.h"
#include "util/cp1252.h"
#include "util/filedati.h"

#include <gtest/gtest.h>

TEST(FileDati, NumeriScrittiComeIlVecchioProgramma) {
    const struct {
        double valore;
        const char* atteso;
    } casi[] = {
        {12, "12"},
        {14.25, "14.25"},
        {-5, "-5"},
        {1622.4, "1622.4"},
        {0.1 + 0.2, ".3"},
        {0.5, ".5"},
        {-0.25, "-.25"},
        {1e15, "1E+15"},
        {1e-5, "1E-05"},
        {0.0001, ".0001"},
        {0, "0"},
        {1.5e20, "1.5E+20"},
        {123456789012345.0, "123456789012345"},
        {-1234.5678, "-1234.5678"},
        {2.675, "2.675"},
        {1e100, "1E+100"},
    };
    // Fifteen significant digits are kept, which is why 0.1 + 0.2 gives ".3". The zero before the
    // point is dropped. The exponent form begins at 1E+15 and below .0001, with at least two
    // exponent digits.
    for (const auto& c : casi) EXPECT_EQ(testoNumero(c.valore), QString(c.atteso)) << c.valore;
    EXPECT_EQ(testoNumeroSingolo(14.25f), QString("14.25"));
    EXPECT_EQ(testoNumeroSingolo(8.1f), QString("8.1")); // not 8.10000038
    // A single has seven significant digits: 12345678 has eight, so it is rounded and goes to the
    // exponent form.
    EXPECT_EQ(testoNumeroSingolo(12345678.f), QString("1.234568E+07"));
}

TEST(FileDati, RecordInFormaWrite) {
    ScrittoreDati s;
    // A quote inside a text is written as byte 2, because a plain one would close the field. Line
    // breaks stay as they are inside the quotes.
    s.testo("Verdi \"Mario\"")
        .booleano(true)
        .booleano(false)
        .testo("Arial")
        .numeroSingolo(14.25f)
        .intero(2)
        .fineRecord();
    s.testo("").fineRecord();
    s.testo("riga 1\r\nriga 2").numero(1234.5).fineRecord();
    // Written without quotes, so its comma is plain text here and not a separator.
    s.riga("stampa, così");
    EXPECT_EQ(s.bytes(), QByteArray("\"Verdi \x02Mario\x02\",#TRUE#,#FALSE#,\"Arial\",14.25,2\r\n"
                                    "\"\"\r\n"
                                    "\"riga 1\r\nriga 2\",1234.5\r\n"
                                    "stampa, cos\xec\r\n"));
}

TEST(FileDati, LetturaCampoPerCampoAttraversoLeRighe) {
    // A comma and a line end both close a field, so the reads below run on across the records
    // without any call to change line.
    LettoreDati l(QByteArray("\"a, b\",12, .5 ,\"riga\r\nseconda\"\r\n#TRUE#,#FALSE#\n"
                             "\"x\"  dopo,0.5,+4,1E+15,-1.5e3\r\n  senza virgolette  \r\n"));
    EXPECT_EQ(l.testo(), QString("a, b"));
    EXPECT_EQ(l.intero(), 12);
    EXPECT_EQ(l.numero(), 0.5);
    EXPECT_EQ(l.testo(), QString("riga\r\nseconda"));
    EXPECT_EQ(l.booleano(), true);
    EXPECT_EQ(l.booleano(), false);
    EXPECT_EQ(l.testo(), QString("x")); // what follows the closing quote is skipped
    EXPECT_EQ(l.numero(), 0.5);
    EXPECT_EQ(l.numero(), 4.0);
    EXPECT_EQ(l.numero(), 1e15);
    EXPECT_EQ(l.numero(), -1500.0);
    EXPECT_EQ(l.testo(), QString("senza virgolette"));
    EXPECT_TRUE(l.finito());
    EXPECT_FALSE(l.fallito());
    EXPECT_EQ(l.testo(), std::nullopt); // past the end: fails and stays failed
    EXPECT_TRUE(l.fallito());
}

TEST(FileDati, FileTroncatoTieneCioCheHaLetto) {
    LettoreDati l(QByteArray("\"uno\",\"du"));
    EXPECT_EQ(l.testo(), QString("uno"));
    // The closing quote is missing, so the piece "du" is not returned as if it were a whole field.
    EXPECT_EQ(l.testo(), std::nullopt);
    EXPECT_TRUE(l.fallito());
    EXPECT_EQ(l.numero(), std::nullopt);
}

TEST(FileDati, GirataCompletaConCodice2) {
    const QString originale = "Studio \"Alfa\" à è € “x”";
    ScrittoreDati s;
    s.testo(originale).numero(-0.004).fineRecord();
    LettoreDati l(s.bytes());
    const auto letto = l.testo();
    ASSERT_TRUE(letto);
    // The reader leaves byte 2 in the text; turning it back into quotes is a separate step for the
    // caller.
    EXPECT_EQ(codice2InVirgolette(*letto), originale);
    EXPECT_EQ(l.numero(), -0.004);
    EXPECT_EQ(s.nonRappresentabili(), 0);
}

TEST(Cp1252, OgniByteTornaUguale) {
    QByteArray tutti;
    for (int b = 0; b < 256; ++b) tutti.append(char(b));
    const QString testo = daCp1252(tutti);
    EXPECT_EQ(testo[0x80], QChar(0x20AC));
    EXPECT_EQ(testo[0x92], QChar(0x2019));
    EXPECT_EQ(testo[0x96], QChar(0x2013));
    EXPECT_EQ(testo[0x81], QChar(0x81)); // unassigned: kept as is
    // Starts at -1 so that the 0 below proves the count was really written.
    int persi = -1;
    EXPECT_EQ(inCp1252(testo, &persi), tutti);
    EXPECT_EQ(persi, 0);
}

TEST(Cp1252, CarattereFuoriPaginaDiventaPuntoInterrogativoESegnalato) {
    int persi = 0;
    // The second foreign character takes two QChar in a QString, yet it becomes one "?" and counts
    // once, hence 2.
    EXPECT_EQ(inCp1252(QString::fromUtf8("a\u0416b\U0001F600c"), &persi), QByteArray("a?b?c"));
    EXPECT_EQ(persi, 2);
    EXPECT_FALSE(rappresentabileCp1252(QString::fromUtf8("\u0416")));
    ScrittoreDati s;
    s.testo(QString::fromUtf8("Ж\"")).fineRecord();
    EXPECT_EQ(s.bytes(), QByteArray("\"?\x02\"\r\n")); // the record stays whole
    EXPECT_EQ(s.nonRappresentabili(), 1);
}

TEST(FileDati, RigheEFormaTab) {
    EXPECT_EQ(righeDi(QByteArray("a\r\nb\nc")), (QStringList{"a", "b", "c"}));
    // A line end closes its line and opens no new one, so two of them give two lines, not three.
    EXPECT_EQ(righeDi(QByteArray("a\r\n\r\n")), (QStringList{"a", ""}));
    EXPECT_TRUE(righeDi(QByteArray()).isEmpty());
    EXPECT_EQ(bytesDiRighe({"x\ty", "€"}), QByteArray("x\ty\r\n\x80\r\n"));
    EXPECT_EQ(campiTab("1\t\t3"), (QStringList{"1", "", "3"}));
    EXPECT_EQ(rigaTab({"a", "b"}), QString("a\tb"));
}

TEST(FileDati, NumeroIniziale) {
    const struct {
        const char* testo;
        double atteso;
    } casi[] = {{"12abc", 12},  {" - 1 2", -12}, {".5", 0.5}, {"abc", 0}, {"", 0},
                {"1.2.3", 1.2}, {"1E+15", 1e15}, {"3E", 3},   {"-", 0},   {"1e999", 0}};
    // Blanks are skipped even between digits, so " - 1 2" is -12. Reading stops at the first
    // character that does not fit, an "E" without digits is ignored, and a value too large for a
    // double gives 0 rather than infinity.
    for (const auto& c : casi) EXPECT_EQ(numeroIniziale(c.testo), c.atteso) << c.testo;
}
