/*
 * Compares conversions with references on random input: numeroIniziale with std::from_chars,
 * arrotondaCifre with std::to_chars, Formatta with a string built from arrotondaCifre, and
 * LettoreDati on bytes with LettoreDati on text. The display test therefore relies on digits that
 * the fifteen-digit test checks. Fixed seeds make a failure repeatable with the same standard
 * library.
 */
#include "supporto/qt_gtest.h"
#include "util/cp1252.h"
#include "util/filedati.h"
#include "util/importi.h"

#include <charconv>
#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

// The number reader and the amount formatter take short cuts for the usual
// values (short decimals; magnitudes from 1 to 1e15). These tests hold them
// to the general conversion on many values.

TEST(NumeriRapidi, LetturaDiDecimaliComeLaConversioneGenerale) {
    std::mt19937_64 caso(7);
    for (int i = 0; i < 200000; ++i) {
        const int intere = int(caso() % 13);
        // Whole and decimal digits together stay within 15: 12 whole digits leave 0 to 3 decimals.
        // With neither, one decimal is forced below, so the text never lacks a digit.
        const int decimali = int(caso() % (16 - intere));
        std::string testo = caso() % 2 ? "-" : "";
        for (int k = 0; k < intere; ++k) testo += char('0' + caso() % 10);
        if (decimali > 0 || intere == 0) {
            testo += '.';
            for (int k = 0; k < qMax(decimali, 1); ++k) testo += char('0' + caso() % 10);
        }
        double atteso = 0;
        std::from_chars(testo.data() + (testo[0] == '-'), testo.data() + testo.size(), atteso);
        if (testo[0] == '-') atteso = -atteso;
        ASSERT_EQ(numeroIniziale(QString::fromStdString(testo)), atteso) << testo;
    }
}

TEST(NumeriRapidi, QuindiciCifreComeLaConversioneGenerale) {
    std::mt19937_64 caso(11);
    std::uniform_real_distribution<double> ampiezza(0, 15);
    for (int i = 0; i < 200000; ++i) {
        double valore = std::pow(10.0, ampiezza(caso));
        if (i % 3 == 0) valore = std::round(valore * 100) / 100 * 1.04 * 0.2; // derived amounts
        // The 1.04 * 0.2 step can bring a small value below 1, as 2 becomes 0.416, outside the
        // range tested here.
        if (!(valore >= 1 && valore < 1e15)) continue;
        char testo[40];
        const auto fine =
            std::to_chars(testo, testo + sizeof testo, valore, std::chars_format::scientific, 14)
                .ptr;
        std::string cifre;
        const char* p = testo;
        for (; *p != 'e'; ++p)
            if (*p != '.') cifre += *p;
        const int esponente = std::atoi(std::string(p + 1, static_cast<const char*>(fine)).c_str());
        // Asks for the decimals that make 15 digits: 1234.5 has exponent 3, so 11 decimals follow
        // its 4 whole digits. A value just under 1e15 can round up to exponent 15 and 16 whole
        // digits, hence the floor at 0 and the cut to 15 characters.
        const CifreArrotondate r = arrotondaCifre(valore, qMax(0, 14 - esponente));
        ASSERT_EQ((r.intere + r.decimali).toStdString().substr(0, 15), cifre)
            << std::to_string(valore);
    }
}

// The reader works on a file's bytes, or on a text already decoded: both
// must read the same values in the same places.
TEST(NumeriRapidi, LettoreSuiByteComeSulTestoDecodificato) {
    std::mt19937_64 caso(3);
    const char alfabeto[] = {'"', ',', '\r', '\n', ' ', '\t',   '\x01', 'a',
                             '1', '.', '-',  'E',  '#', '\x80', '\xe0', '\x92'};
    for (int i = 0; i < 20000; ++i) {
        QByteArray dati;
        const int lunghezza = int(caso() % 40);
        for (int k = 0; k < lunghezza; ++k) dati += alfabeto[caso() % sizeof alfabeto];
        LettoreDati sulByte(dati);
        // Code page 1252 decodes each byte to one character, so positions in the two readers can
        // be compared directly.
        LettoreDati sulTesto(daCp1252(dati));
        // Up to 39 bytes, possibly none, meet 30 random calls, so reads at and past the end are
        // compared too.
        for (int passo = 0; passo < 30; ++passo) {
            switch (caso() % 4) {
            case 0:
                ASSERT_EQ(sulByte.testo(), sulTesto.testo()) << dati.toHex().toStdString();
                break;
            case 1:
                ASSERT_EQ(sulByte.numero(), sulTesto.numero()) << dati.toHex().toStdString();
                break;
            case 2:
                ASSERT_EQ(sulByte.riga(), sulTesto.riga()) << dati.toHex().toStdString();
                break;
            default:
                ASSERT_EQ(sulByte.salta(), sulTesto.salta()) << dati.toHex().toStdString();
            }
            ASSERT_EQ(sulByte.posizione(), sulTesto.posizione());
            ASSERT_EQ(sulByte.finito(), sulTesto.finito());
        }
    }
}

// The display form built from the rounded digits, as the formatter builds it
// for any value.
TEST(NumeriRapidi, FormaDiVisualizzazioneComeDalleCifreArrotondate) {
    const auto riferimento = [](double valore, int decimali) {
        const CifreArrotondate r = arrotondaCifre(valore, decimali);
        QString intere;
        for (int i = 0; i < r.intere.size(); ++i) {
            // A point goes in wherever a multiple of three digits remains: 1234567 gets one before
            // the 2 and one before the 5.
            if (i > 0 && (r.intere.size() - i) % 3 == 0) intere += '.';
            intere += r.intere[i];
        }
        // The sign comes from the value before rounding, so a negative amount that rounds to zero
        // keeps its minus.
        return (valore < 0 ? "-" : "") + intere + (decimali > 0 ? "," + r.decimali : QString());
    };
    std::mt19937_64 caso(5);
    // Exponents from -1 to 15.2 give magnitudes from 0.1 to about 1.6e15, on both sides of the
    // short cut's range.
    std::uniform_real_distribution<double> ampiezza(-1, 15.2);
    for (int i = 0; i < 200000; ++i) {
        double valore = std::pow(10.0, ampiezza(caso));
        if (i % 3 == 0) valore = std::round(valore * 100) / 100; // amounts as typed
        if (i % 5 == 0) valore = std::floor(valore) + 0.5;        // halves
        if (caso() % 2) valore = -valore;
        ASSERT_EQ(Formatta(valore, "Euro"), riferimento(valore, 2)) << std::to_string(valore);
        ASSERT_EQ(Formatta(valore, "Lire"), riferimento(valore, 0)) << std::to_string(valore);
    }
}
