/*
 * Exercises EventiNumero, the handler of plain number fields, over its three events. On a key
 * press it only judges the character, handing it back as it is, turned into a point or as 0, and
 * the caller inserts it. On a release that is a paste it cleans and formats the text at once. The
 * final formatting rewrites the text by the template, which sets the padding, the decimals, the
 * sign and whether a zero stays visible.
 */
#include "supporto/qt_gtest.h"
#include "util/campo_importo.h"
#include "supporto/valuta_di_prova.h"

#include <gtest/gtest.h>

namespace {

Campo campoCon(const QString& testo, int cursore, int selezione = 0) {
    Campo c;
    c.testo = testo;
    c.inizioSelezione = cursore;
    c.lunghezzaSelezione = selezione;
    return c;
}

// The field before the key, the key, and the answer. No text is expected after it, since the
// handler must leave the field as it was.
struct CasoTasto {
    const char* modello;
    const char* testo;
    int cursore;
    int selezione;
    char tasto;
    char atteso; // the character handed back, 0 when swallowed
};

void PrintTo(const CasoTasto& c, std::ostream* os) {
    *os << c.modello << " \"" << c.testo << "\" at " << c.cursore << " key " << int(c.tasto);
}

class TastoNumero : public ::testing::TestWithParam<CasoTasto> {};

TEST_P(TastoNumero, Tabella) {
    const CasoTasto& c = GetParam();
    Campo campo = campoCon(QString::fromLatin1(c.testo), c.cursore, c.selezione);
    int carattere = c.tasto;
    // Passed as key code and as the variable that brings the answer back, so carattere holds the
    // verdict after the call.
    EventiNumero(EventoTasto, carattere, campo, carattere, QString::fromLatin1(c.modello));
    EXPECT_EQ(carattere, int(c.atteso));
    EXPECT_EQ(campo.testo, QString::fromLatin1(c.testo)); // key presses never edit themselves
}

// In "00.00" each side of the point has its own limit: 1 typed at the start of "12.3" is refused
// because two integer digits are there, while "1.3" still has room. After "12" a 3 is refused and
// only the separator may follow. A selection frees the places it covers, so 9 over the "12" of
// "12.34" goes in.
INSTANTIATE_TEST_SUITE_P(
    Numeri, TastoNumero,
    ::testing::Values(
        // Whole numbers: the picture's length is the limit.
        CasoTasto{"00000", "1234", 4, 0, '5', '5'}, CasoTasto{"00000", "12345", 5, 0, '6', 0},
        CasoTasto{"00000", "12345", 0, 5, '6', '6'}, CasoTasto{"00000", "12345", 5, 0, '\b', '\b'},
        CasoTasto{"00000", "12", 2, 0, ',', 0}, CasoTasto{"00000", "12", 2, 0, '.', 0},
        CasoTasto{"00000", "12", 2, 0, 'a', 0}, CasoTasto{"00000", "", 0, 0, '-', 0},
        CasoTasto{"-00000", "", 0, 0, '-', '-'}, CasoTasto{"00", "10", 2, 0, '0', 0},
        // With decimals "," lands as ".".
        CasoTasto{"00.00", "12", 2, 0, ',', '.'}, CasoTasto{"00.00", "12", 2, 0, '.', '.'},
        CasoTasto{"00.00", "12", 2, 0, '3', 0}, CasoTasto{"00.00", "12.5", 4, 0, '.', 0},
        CasoTasto{"00.00", "12.5", 4, 0, ',', 0}, CasoTasto{"00.00", "12.34", 5, 0, '5', 0},
        CasoTasto{"00.00", "12.3", 4, 0, '4', '4'}, CasoTasto{"00.00", "12.3", 0, 0, '1', 0},
        CasoTasto{"00.00", "1.3", 0, 0, '1', '1'}, CasoTasto{"00.00", "12.34", 0, 2, '9', '9'},
        // "0.3" allows three decimals.
        CasoTasto{"0.3", "1.23", 4, 0, '4', '4'}, CasoTasto{"0.3", "1.234", 5, 0, '5', 0}));

struct CasoFinale {
    const char* modello;
    const char* testo;
    const char* atteso;
};

void PrintTo(const CasoFinale& c, std::ostream* os) {
    *os << c.modello << " \"" << c.testo << '"';
}

class FormattazioneFinale : public ::testing::TestWithParam<CasoFinale> {};

TEST_P(FormattazioneFinale, Tabella) {
    const CasoFinale& c = GetParam();
    Campo campo = campoCon(QString::fromLatin1(c.testo), 0);
    // The fourth argument is a reference, so a variable is needed even though this event has no
    // character.
    int nessuno = 0;
    EventiNumero(EventoFormattaFinale, 0, campo, nessuno, QString::fromLatin1(c.modello));
    EXPECT_EQ(campo.testo, QString::fromLatin1(c.atteso));
    // The caret must end up after the last character, whatever length the new text has.
    EXPECT_EQ(campo.cursore(), campo.testo.size());
}

// The picture is a minimum here: "12" is padded to "00012" but "123456" stays whole. Rounding
// takes halves away from zero, 12.5 to 13 and -3.25 to -3.3. Under "0.3" up to three decimals are
// kept and at least one is shown, so 12 gives "12.0" and 1.2345 gives "1.235". With decimals the
// integer part is padded only after ">", without them it always is.
INSTANTIATE_TEST_SUITE_P(
    Numeri, FormattazioneFinale,
    ::testing::Values(
        CasoFinale{"00000", "12", "00012"}, CasoFinale{"00000", "123456", "123456"},
        CasoFinale{"00000", "12.5", "00013"}, CasoFinale{"00000", "12abc", "00012"},
        // Zero disappears unless "/" keeps it.
        CasoFinale{"00000", "", ""}, CasoFinale{"00000", "0", ""},
        CasoFinale{"00000/", "0", "00000"}, CasoFinale{"00.00/", "", "0.00"},
        // The sign stays only where the template has "-".
        CasoFinale{"00000", "-12", "00012"}, CasoFinale{"-00000", "-12", "-00012"},
        CasoFinale{"-0.0", "-3.25", "-3.3"},
        // Decimals: rounded to M, trailing zeros dropped down to the template's count.
        CasoFinale{"0.00", "12.5", "12.50"}, CasoFinale{"0.00", "2.675", "2.68"},
        CasoFinale{"0.3", "12.5", "12.5"}, CasoFinale{"0.3", "12", "12.0"},
        CasoFinale{"0.3", "1.2345", "1.235"}, CasoFinale{"000.00", "5.5", "5.50"},
        // ">" keeps the leading zeros of the picture's integer part.
        CasoFinale{">000.00", "5.5", "005.50"}, CasoFinale{"000", "7", "007"}));

TEST(CampoNumero, DigitareDodiciEConfermareDa00012) {
    // The input dialog's "Numero" mode with the template of document numbers.
    const QString modello = QStringLiteral("00000");
    Campo campo;
    for (char tasto : {'1', '2'}) {
        int carattere = tasto;
        EventiNumero(EventoTasto, carattere, campo, carattere, modello);
        // Stops the test at a refused key, since the formatted result would then say nothing about
        // the template.
        ASSERT_EQ(carattere, int(tasto));
        campo.applicaTasto(carattere);
    }
    int nessuno = 0;
    EventiNumero(EventoFormattaFinale, 0, campo, nessuno, modello);
    EXPECT_EQ(campo.testo, "00012");
}

TEST(CampoNumero, IncollaEPoiFormatta) {
    ValutaDiProva euro;
    const struct {
        const char* modello;
        const char* testo;
        int codice;
        int stato;
        const char* atteso;
    } casi[] = {
        {"00000", "nr 12", TastoV, StatoCtrl, "00012"},
        {"00000", "nr 12", PulsanteDestro, StatoMouse, "00012"},
        {"00000", "nr 12", TastoIns, StatoMaiuscolo, "00012"},
        {"-00.0", "-3,25", TastoV, StatoCtrl, "-3.3"},
        // A release that is no paste changes nothing.
        {"00000", "nr 12", TastoV, 0, "nr 12"},
        {"00000", "nr 12", 1, StatoMouse, "nr 12"},
    };
    // A single release does both steps: "nr 12" is cleaned to 12 and then padded to "00012". In
    // "-3,25" the comma is read as the decimal separator, and one decimal gives "-3.3".
    for (const auto& caso : casi) {
        Campo campo = campoCon(QString::fromLatin1(caso.testo), 0);
        int stato = caso.stato;
        EventiNumero(EventoRilascio, caso.codice, campo, stato, QString::fromLatin1(caso.modello));
        EXPECT_EQ(campo.testo, QString::fromLatin1(caso.atteso))
            << caso.testo << ' ' << caso.codice;
    }
}

} // namespace
