#include "supporto/qt_gtest.h"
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
        const CifreArrotondate r = arrotondaCifre(valore, qMax(0, 14 - esponente));
        ASSERT_EQ((r.intere + r.decimali).toStdString().substr(0, 15), cifre)
            << std::to_string(valore);
    }
}
