/*
 * Drives the amount field through key presses, pastes and reformatting on a plain Campo value, and
 * compares the text and caret it leaves. In digita, EventiPrezzo sees each key first and may edit
 * the field or change the character, then applicaTasto gets whatever character came back. The
 * paste tests start from a field that already holds the pasted text and send only the release.
 * Templates such as "000.000.000" are composed into a sign, a width and a mask according to the
 * current currency, which is global state, so a ValutaDiProva has to stand before a raw template
 * is used.
 */
#include "supporto/qt_gtest.h"
#include "util/campo_importo.h"
#include "supporto/valuta_di_prova.h"

#include <gtest/gtest.h>

namespace {

// Eleven places, nine digits and two points. In euro ".00" adds three more, hence the width of 14
// in the composed form.
const QString Positivo = QStringLiteral("000.000.000");
// The leading "-" allows negative amounts but is not counted in the width: both templates compose
// to 14 in euro and to 11 in lire.
const QString ConSegno = QStringLiteral("-000.000.000");

// Positions count from 0 and lie between characters: in "1.234," caret 2 is just after the point.
// With a selection, cursore is its start.
Campo campoCon(const QString& testo, int cursore, int selezione = 0) {
    Campo c;
    c.testo = testo;
    c.inizioSelezione = cursore;
    c.lunghezzaSelezione = selezione;
    return c;
}

// Types keys into an amount field ("\b" is Backspace).
void digita(Campo& c, const QString& tasti, const QString& modello) {
    for (QChar t : tasti) {
        int carattere = t.unicode();
        // The character goes in twice: the second argument is the key code, the fourth is a
        // variable the handler may change.
        EventiPrezzo(EventoTasto, carattere, c, carattere, modello);
        // Must come second and must use the character handed back, not the key typed. Otherwise a
        // digit that EventiPrezzo has already placed among the groups would go in twice, and a
        // refused one would still get in.
        c.applicaTasto(carattere);
    }
}

TEST(CampoImporto, ComposizioneDelFormato) {
    ValutaDiProva euro;
    // Takes the template by value because FormatImportoCompone rewrites its argument in place; the
    // shared constants must stay raw for the next check.
    const auto composto = [](QString modello) {
        FormatImportoCompone(modello);
        return modello;
    };
    // The composed form is a sign, a width in two columns and the mask. "+" means no negatives,
    // and 14 is the 11 places of the picture plus 3 for ".00".
    EXPECT_EQ(composto(Positivo), "+14##,##.00");
    EXPECT_EQ(composto(ConSegno), "-14##,##.00");
    // Outer blanks do not count: 3 zeros plus 3 for ".00" give 6. A one-digit width is padded with
    // a blank, so the mask still begins at the fourth character.
    EXPECT_EQ(composto(QStringLiteral("  000 ")), "+6 ##,##.00");
    EXPECT_EQ(composto(QStringLiteral("+000")), "+6 ##,##.00");
    // A template with a mask of its own keeps it whatever the currency.
    EXPECT_EQ(composto(QStringLiteral("000.000.000##,##")), "+11##,##");
    // The picture "00.000" has 6 places and the template's own ".0" adds 2, so the width is 8 even
    // though the currency asks for two decimals.
    EXPECT_EQ(composto(QStringLiteral("-00.000 ##,##.0")), "-8 ##,##.0");
    // Three decimals take four places with their point: 11 + 4 = 15.
    DecimaliValuta = 3;
    EXPECT_EQ(composto(Positivo), "+15##,##.000");

    // Switches the current currency while the euro one is still in scope. The lire mask has no
    // decimals, so the width is the picture's 11 alone.
    ValutaDiProva lire(QStringLiteral("Lire"));
    EXPECT_EQ(composto(Positivo), "+11##,##");
    EXPECT_EQ(composto(ConSegno), "-11##,##");
}

TEST(CampoImporto, LetturaDelFormatoComposto) {
    // Reading needs no currency, because a composed format carries its own sign, width and mask.
    const FormatoImporto euro = leggeFormatoImporto(QStringLiteral("+14##,##.00"));
    EXPECT_FALSE(euro.negativi);
    EXPECT_EQ(euro.larghezza, 14);
    EXPECT_TRUE(euro.conDecimali);
    EXPECT_EQ(euro.decimali, 2);
    // The width less the decimals and their point: 14 - 3 = 11. Those 11 places hold 9 digits,
    // since two of them go to the group points.
    EXPECT_EQ(euro.larghezzaIntera, 11);
    EXPECT_EQ(euro.cifreIntere, 9);
    EXPECT_EQ(euro.maschera, "##,##.00");

    const FormatoImporto lire = leggeFormatoImporto(QStringLiteral("-11##,##"));
    EXPECT_TRUE(lire.negativi);
    EXPECT_FALSE(lire.conDecimali);
    EXPECT_EQ(lire.larghezzaIntera, 11);
    // Still nine although negatives are allowed: the sign costs a digit only once it is in the
    // field.
    EXPECT_EQ(lire.cifreIntere, 9);

    const FormatoImporto corto = leggeFormatoImporto(QStringLiteral("+6 ##,##.00"));
    EXPECT_EQ(corto.larghezza, 6);
    EXPECT_EQ(corto.larghezzaIntera, 3);

    EXPECT_TRUE(eFormatoComposto(QStringLiteral("+14##,##.00")));
    EXPECT_TRUE(eFormatoComposto(QStringLiteral("+6 ##,##.00")));
    // A sign followed by digits is not enough. Taken for a composed format, this template would
    // never get its real width and mask.
    EXPECT_FALSE(eFormatoComposto(ConSegno));
    EXPECT_FALSE(eFormatoComposto(QStringLiteral("000.000.000##,##")));
}

TEST(CampoImporto, DigitazioneDiUnImportoPassoPasso) {
    ValutaDiProva euro;
    Campo c;
    const struct {
        const char* tasto;
        const char* testo;
        int cursore;
    } passi[] = {{"1", "1,", 1},       {"2", "12,", 2},     {"3", "123,", 3},
                 {"4", "1.234,", 5},   {",", "1.234,", 6},  {"5", "1.234,5", 7},
                 {"6", "1.234,56", 8}, {"7", "1.234,56", 8}};
    // One field lives through the whole loop, so each row starts from what the row before left and
    // the order matters. The first digit brings the comma, with the caret kept before it. At "4"
    // the caret goes from 3 to 5, one place for the digit and one for the new point. The typed ","
    // only steps over the comma already there, and "7" is dropped because both decimals are taken.
    for (const auto& p : passi) {
        digita(c, QString::fromLatin1(p.tasto), Positivo);
        EXPECT_EQ(c.testo, QString::fromLatin1(p.testo)) << "after " << p.tasto;
        EXPECT_EQ(c.cursore(), p.cursore) << "after " << p.tasto;
    }
}

// One row of the typing table: the field before, the keys pressed one after the other, and the
// field after the last of them.
struct CasoDigitazione {
    const char* descrizione;
    const char* valuta;
    const char* modello;
    const char* testo;
    // The caret, or the start of the selection when selezione is not 0.
    int cursore;
    int selezione;
    const char* tasti;
    const char* atteso;
    // Checked apart from the text because some keys only move the caret: Backspace after the point
    // of "1.234," leaves the text alone and goes from 2 to 1.
    int cursoreAtteso;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type. Without it a failing row would be shown as raw bytes.
void PrintTo(const CasoDigitazione& c, std::ostream* os) {
    *os << c.descrizione;
}

class Digitazione : public ::testing::TestWithParam<CasoDigitazione> {};

TEST_P(Digitazione, Tabella) {
    const CasoDigitazione& c = GetParam();
    // Must exist before the keys are typed: the rows give raw templates, and the currency decides
    // whether they get decimals.
    ValutaDiProva valuta(QString::fromLatin1(c.valuta));
    Campo campo = campoCon(QString::fromUtf8(c.testo), c.cursore, c.selezione);
    digita(campo, QString::fromLatin1(c.tasti), QString::fromLatin1(c.modello));
    EXPECT_EQ(campo.testo, QString::fromUtf8(c.atteso));
    EXPECT_EQ(campo.cursore(), c.cursoreAtteso);
}

INSTANTIATE_TEST_SUITE_P(
    Importi, Digitazione,
    ::testing::Values(
        // Backspace.
        CasoDigitazione{"backspace dopo il punto sposta solo il cursore", "Euro", "000.000.000",
                        "1.234,", 2, 0, "\b", "1.234,", 1},
        CasoDigitazione{"backspace sull'unica cifra di 5, svuota", "Euro", "000.000.000", "5,", 1,
                        0, "\b", "", 0},
        CasoDigitazione{"backspace dopo la virgola la scavalca", "Euro", "000.000.000", "1.234,5",
                        6, 0, "\b", "1.234,5", 5},
        CasoDigitazione{"backspace sui decimali li lascia alla casella", "Euro", "000.000.000",
                        "1.234,5", 7, 0, "\b", "1.234,", 6},
        CasoDigitazione{"backspace sulla parte intera raggruppa di nuovo", "Euro", "000.000.000",
                        "1.234,", 3, 0, "\b", "134,", 1},
        CasoDigitazione{"backspace sulla prima cifra", "Euro", "000.000.000", "1.234,", 1, 0, "\b",
                        "234,", 0},
        CasoDigitazione{"backspace all'inizio non fa nulla", "Euro", "000.000.000", "12,", 0, 0,
                        "\b", "12,", 0},
        // Digits on the integer side keep the tail after the caret.
        CasoDigitazione{"cifra in mezzo", "Euro", "000.000.000", "1.234,", 1, 0, "5", "15.234,", 2},
        CasoDigitazione{"cifra in testa", "Euro", "000.000.000", "123,", 0, 0, "5", "5.123,", 2},
        // Nine integer digits, eight when the sign takes its place.
        CasoDigitazione{"nove cifre intere", "Euro", "000.000.000", "", 0, 0, "1234567890",
                        "123.456.789,", 11},
        CasoDigitazione{"nove cifre anche dove il segno e' ammesso", "Euro", "-000.000.000", "", 0,
                        0, "1234567890", "123.456.789,", 11},
        CasoDigitazione{"otto cifre con il segno", "Euro", "-000.000.000", "", 0, 0, "-123456789",
                        "-12.345.678,", 11},
        CasoDigitazione{"nove cifre in lire", "Lire", "000.000.000", "", 0, 0, "1234567890",
                        "123.456.789", 11},
        // Decimals.
        CasoDigitazione{"al massimo due decimali", "Euro", "000.000.000", "1,23", 4, 0, "4", "1,23",
                        4},
        CasoDigitazione{"punto e virgola sono la virgola", "Euro", "000.000.000", "", 0, 0, ".5",
                        ",5", 2},
        CasoDigitazione{"virgola con la virgola altrove", "Euro", "000.000.000", "12,5", 1, 0, ",",
                        "12,5", 1},
        CasoDigitazione{"seconda virgola in fondo", "Euro", "000.000.000", "12,5", 4, 0, ".",
                        "12,5", 4},
        CasoDigitazione{"in lire la virgola non entra", "Lire", "000.000.000", "12", 2, 0, ",",
                        "12", 2},
        // The sign.
        CasoDigitazione{"segno non ammesso", "Euro", "000.000.000", "", 0, 0, "-", "", 0},
        CasoDigitazione{"segno e cifra", "Euro", "-000.000.000", "", 0, 0, "-5", "-5,", 2},
        CasoDigitazione{"segno solo all'inizio", "Euro", "-000.000.000", "12,", 1, 0, "-", "12,",
                        1},
        CasoDigitazione{"segno davanti a un importo", "Euro", "-000.000.000", "12,", 0, 0, "-",
                        "-12,", 1},
        CasoDigitazione{"secondo segno", "Euro", "-000.000.000", "-12,", 0, 0, "-", "-12,", 0},
        CasoDigitazione{"backspace lascia il segno solo", "Euro", "-000.000.000", "-5,", 2, 0, "\b",
                        "-", 1},
        // Other keys.
        CasoDigitazione{"lettere scartate", "Euro", "000.000.000", "12,", 2, 0, "a ", "12,", 2},
        // Zero amounts.
        CasoDigitazione{"in lire uno zero da solo sparisce", "Lire", "000.000.000", "", 0, 0, "0",
                        "", 0},
        CasoDigitazione{"in euro lo zero resta per i decimali", "Euro", "000.000.000", "", 0, 0,
                        "0,5", "0,5", 3},
        CasoDigitazione{"importo zero con decimali e poi una cifra", "Euro", "000.000.000", "5,00",
                        1, 0, "\b1", "1,", 1},
        // Selections.
        CasoDigitazione{"selezionata la sola virgola, la cifra la sostituisce", "Euro",
                        "000.000.000", "1.234,50", 5, 1, "7", "1.234750", 6},
        CasoDigitazione{"selezione sostituita da una cifra", "Euro", "000.000.000", "1.234,5", 2, 3,
                        "9", "19,5", 2},
        CasoDigitazione{"selezione cancellata", "Euro", "000.000.000", "12.345,6", 1, 3, "\b",
                        "145,6", 1},
        CasoDigitazione{"tutto selezionato e cancellato", "Euro", "000.000.000", "1.234,50", 0, 8,
                        "\b", "", 0},
        CasoDigitazione{"tutto selezionato e riscritto", "Euro", "000.000.000", "1.234,50", 0, 8,
                        "7", "7,", 1},
        CasoDigitazione{"selezione con la virgola e virgola", "Euro", "000.000.000", "1.234,50", 3,
                        4, ",", ",", 1},
        CasoDigitazione{"selezione senza virgola e virgola", "Euro", "000.000.000", "1.234,50", 0,
                        2, ",", "1.234,50", 0},
        CasoDigitazione{"selezione dall'inizio e segno", "Euro", "-000.000.000", "1.234,5", 0, 3,
                        "-", "-34,5", 1},
        CasoDigitazione{"selezione e segno non ammesso", "Euro", "000.000.000", "1.234,5", 0, 3,
                        "-", "1.234,5", 0},
        CasoDigitazione{"selezione e lettera", "Euro", "000.000.000", "1.234,5", 0, 3, "x",
                        "1.234,5", 0},
        CasoDigitazione{"sostituzione tagliata alla larghezza", "Euro", "000.000.000",
                        "123.456.789,", 3, 1, "5", "12.354.567,", 3},
        CasoDigitazione{"selezione nei decimali", "Euro", "000.000.000", "1.234,56", 6, 2, "7",
                        "1.234,7", 7}));

TEST(CampoImporto, CampoDiSolaLetturaNonCambia) {
    ValutaDiProva euro;
    Campo c = campoCon(QStringLiteral("12,"), 2);
    c.soloLettura = true;
    int carattere = '5';
    // Called without applicaTasto, so the test sees only what EventiPrezzo itself does to a
    // read-only field.
    EventiPrezzo(EventoTasto, carattere, c, carattere, Positivo);
    EXPECT_EQ(c.testo, "12,");
    EXPECT_EQ(c.cursore(), 2);
}

TEST(CampoImporto, FormatoGiaCompostoOQuelloDelDialogo) {
    ValutaDiProva euro;
    // An already composed format is not composed a second time.
    Campo c;
    digita(c, QStringLiteral("1234,5"), QStringLiteral("+14##,##.00"));
    EXPECT_EQ(c.testo, "1.234,5");
    // No template: the input dialog's format, here one without decimals.
    FormatoImportoInput = QStringLiteral("+11##,##");
    Campo d;
    // A null template selects FormatImportoInput. Its mask has no decimals, so the comma is
    // refused and the 5 joins the integer part, 12345, even with the euro as current currency.
    digita(d, QStringLiteral("1234,5"), QString());
    EXPECT_EQ(d.testo, "12.345");
}

TEST(CampoImporto, DecimaliPrezzoLasciaLaModificaAlChiamante) {
    const QString formato = QStringLiteral("+14##,##.00");
    Campo c = campoCon(QStringLiteral("12,"), 2);
    int carattere = '3';
    // Starts as true so that the check below proves it was set to false, not just left alone.
    bool gestito = true;
    // The answer comes back in two variables: gestito tells whether the key is settled, carattere
    // what is left to insert. A digit before the comma is not settled here, because adding it
    // means regrouping, and that is the caller's work.
    DecimaliPrezzo(EventoTasto, c, carattere, gestito, formato);
    EXPECT_FALSE(gestito);
    EXPECT_EQ(carattere, '3');
    EXPECT_EQ(c.testo, "12,");

    carattere = '.';
    // Past the comma of "12,". A typed point stands for the comma, and as the text already has one
    // it is swallowed.
    c.poneCursore(3);
    DecimaliPrezzo(EventoTasto, c, carattere, gestito, formato);
    EXPECT_TRUE(gestito);
    EXPECT_EQ(carattere, TastoIgnorato);

    c = campoCon(QStringLiteral("12,"), 3);
    carattere = '4';
    // A digit among the decimals moves no group, so it counts as settled and yet comes back
    // unchanged, to be inserted as it is.
    DecimaliPrezzo(EventoTasto, c, carattere, gestito, formato);
    EXPECT_TRUE(gestito);
    EXPECT_EQ(carattere, '4');
}

TEST(CampoImporto, RiformattaImporto) {
    const QString formato = QStringLiteral("+14##,##.00");
    const struct {
        const char* testo;
        const char* atteso;
    } casi[] = {{"1.2345,678", "12.345,67"},
                {"12345678901234", "12.345.678,"},
                {"-0,5", "-,5"},
                {"", ""},
                {",", ""},
                {"1.9,5", "19,5"},
                {"000.012,10", "12,1"}};
    // Old points are thrown away and the integer part is grouped afresh, so "1.2345,678" gives
    // 12.345. Extra decimals are cut, not rounded: 678 becomes 67. Leading zeros and trailing
    // decimal zeros go, and a text with no digits becomes empty. The fourteen-digit row keeps
    // eight digits, because the cut at 11 places counts the points too. The sign stays even under
    // a "+" format.
    for (const auto& caso : casi) {
        Campo c = campoCon(QString::fromLatin1(caso.testo), 0);
        RiformattaImporto(c, formato);
        EXPECT_EQ(c.testo, QString::fromLatin1(caso.atteso)) << caso.testo;
    }
    Campo lire = campoCon(QStringLiteral("1.234,5"), 0);
    // With no decimals in the mask the comma and what follows are cut: 1234,5 stays 1.234 and is
    // not rounded up to 1.235.
    RiformattaImporto(lire, QStringLiteral("+11##,##"));
    EXPECT_EQ(lire.testo, "1.234");
}

struct CasoIncolla {
    const char* valuta;
    const char* modello;
    const char* incollato;
    // The key or mouse button being released. Together with stato it decides whether the release
    // counts as a paste.
    int codice;
    int stato;
    const char* atteso;
};

void PrintTo(const CasoIncolla& c, std::ostream* os) {
    *os << '"' << c.incollato << "\" " << c.codice << '/' << c.stato;
}

class Incolla : public ::testing::TestWithParam<CasoIncolla> {};

TEST_P(Incolla, RilascioDopoIncolla) {
    const CasoIncolla& c = GetParam();
    ValutaDiProva valuta(QString::fromLatin1(c.valuta));
    // The field already holds the pasted text: the handler works on the release, when the paste is
    // done, and cleans what it finds.
    Campo campo = campoCon(QString::fromUtf8(c.incollato), 0);
    // A copy, because the handler takes this argument by reference and the row is const. On a
    // release it carries the state, on a key press the character.
    int stato = c.stato;
    EventiPrezzo(EventoRilascio, c.codice, campo, stato, QString::fromLatin1(c.modello));
    EXPECT_EQ(campo.testo, QString::fromUtf8(c.atteso));
}

// Unlike RiformattaImporto, a paste is rounded and padded: "1.234,567" gives "1.234,57" and ",5"
// gives "0,50". When both separators occur the last one is the decimal one, so "1,234.5" is
// 1234.5. An integer part that is too long loses its last digits but keeps the decimals. In lire a
// point before exactly three digits is a group, so "1.234" stays, while "1234.56" has decimals and
// rounds to "1.235".
INSTANTIATE_TEST_SUITE_P(
    Importi, Incolla,
    ::testing::Values(
        CasoIncolla{"Euro", "000.000.000", "€ 1.234,567", TastoV, StatoCtrl, "1.234,57"},
        CasoIncolla{"Euro", "000.000.000", "1,234.5", TastoIns, StatoMaiuscolo, "1.234,50"},
        // A lone point pasted is the decimal point.
        CasoIncolla{"Euro", "000.000.000", "1.234", PulsanteDestro, 0, "1,23"},
        CasoIncolla{"Euro", "000.000.000", ",5", TastoV, StatoCtrl, "0,50"},
        CasoIncolla{"Euro", "000.000.000", "abc", TastoV, StatoCtrl, ""},
        CasoIncolla{"Euro", "000.000.000", "1234567890123,45", TastoV, StatoCtrl, "123.456.789,45"},
        // The sign counts only where negatives are allowed, and takes a digit's room.
        CasoIncolla{"Euro", "000.000.000", "-1.234,5", TastoV, StatoCtrl, "1.234,50"},
        CasoIncolla{"Euro", "-000.000.000", "-1.234,5", TastoV, StatoCtrl, "-1.234,50"},
        CasoIncolla{"Euro", "-000.000.000", "-1234567890,5", TastoV, StatoCtrl, "-12.345.678,50"},
        // Releases that are no paste leave the field alone.
        CasoIncolla{"Euro", "000.000.000", "1.234", TastoV, 0, "1.234"},
        CasoIncolla{"Euro", "000.000.000", "1.234", TastoV, StatoCtrl | StatoMaiuscolo, "1.234"},
        CasoIncolla{"Euro", "000.000.000", "1.234", TastoIns, StatoCtrl, "1.234"},
        CasoIncolla{"Euro", "000.000.000", "1.234", 1, 0, "1.234"},
        // Lire: the groups of an amount are not taken for decimals.
        CasoIncolla{"Lire", "000.000.000", "1.234.567", PulsanteDestro, 0, "1.234.567"},
        CasoIncolla{"Lire", "000.000.000", "1.234", TastoV, StatoCtrl, "1.234"},
        CasoIncolla{"Lire", "000.000.000", "1234.56", TastoV, StatoCtrl, "1.235"},
        CasoIncolla{"Lire", "000.000.000", "1,234.5", TastoV, StatoCtrl, "1.235"},
        CasoIncolla{"Lire", "000.000.000", "£ 2.500,4", TastoV, StatoCtrl, "2.500"}));

TEST(CampoImporto, PulituraAllaConfermaDelDialogo) {
    ValutaDiProva euro;
    // Action 2 cleans whatever the key.
    Campo c = campoCon(QStringLiteral("1.234,5"), 7);
    // The two zeros are the key code and the state: no key is involved, yet the decimals are
    // filled up to "1.234,50".
    FormatImportoEsplode(QStringLiteral("+14##,##.00"), 2, 0, 0, c);
    EXPECT_EQ(c.testo, "1.234,50");
    // Compose with action 1 treats a paste right away.
    QString modello = Positivo;
    Campo d = campoCon(QStringLiteral("EUR 12,3"), 0);
    // Does both jobs in one call: the template is rewritten in its composed form, and the field is
    // cleaned as a euro amount with two decimals.
    FormatImportoCompone(modello, 1, TastoV, StatoCtrl, d);
    EXPECT_EQ(modello, "+14##,##.00");
    EXPECT_EQ(d.testo, "12,30");
}

TEST(CampoImporto, PulituraSenzaLarghezzaLasciaIlNumero) {
    ValutaDiProva euro;
    const struct {
        const char* testo;
        const char* atteso;
    } casi[] = {{"€ -1.234,5", "-1234.5"},
                {"n° 12", "12"},
                {"n. 12", "0.12"},
                {",75", "0.75"},
                {"- 5", "5"},
                {"1.2.3", "12.3"},
                {"x", ""}};
    for (const auto& caso : casi) {
        Campo c = campoCon(QString::fromUtf8(caso.testo), 0);
        // Width 0 asks for the bare number: a point for decimals, no groups, no padding. The last
        // separator is the decimal one, so "1.2.3" gives "12.3", and the point of "n. 12" makes 12
        // the decimals, "0.12". A "-" counts only right before the number, which is why "- 5"
        // loses it.
        RipulisceIncollato(c, 0);
        EXPECT_EQ(c.testo, QString::fromUtf8(caso.atteso)) << caso.testo;
    }
}

} // namespace
