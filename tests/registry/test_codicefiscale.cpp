#include "registry/codicefiscale.h"
#include "supporto/qt_gtest.h"

#include <gtest/gtest.h>

TEST(CodiceFiscale, GruppiDiCognomeENome) {
    const struct {
        const char* testo;
        const char* cognome;
        const char* nome;
    } casi[] = {
        {"DE ROSA", "DRS", "DRS"},
        {"GIANFRANCO", "GNF", "GFR"}, // four or more consonants: first, third, fourth
        {"EVA", "VEA", "VEA"},
        {"FO", "FOX", "FOX"},
        {"YU", "YUX", "YUX"},       // Y is a consonant
        {"D'ANGELO", "DNG", "DGL"}, // apostrophes and blanks ignored
        {"MARCO", "MRC", "MRC"},    // exactly three consonants, in order
        {"AIA", "AIA", "AIA"},      // no consonants: the vowels first
        {"MARIA-LUISA 2", "MRL", "MLS"},
        {"", "XXX", "XXX"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(gruppoCognome(QString::fromUtf8(c.testo)), c.cognome) << c.testo;
        EXPECT_EQ(gruppoNome(QString::fromUtf8(c.testo)), c.nome) << c.testo;
    }
}

TEST(CodiceFiscale, LettereConDiacriticiRidotteAllaLetteraDiBase) {
    EXPECT_EQ(lettereDelNome(QStringLiteral("Nicolò D'Alì-Çelik")), "NICOLODALICELIK");
    EXPECT_EQ(lettereDelNome(QStringLiteral("Ærø Straße")), "AEROSTRASSE");
    // Without the folding Ò would count as a fourth consonant.
    EXPECT_EQ(gruppoNome(QStringLiteral("NICOLÒ")), "NCL");
    EXPECT_EQ(gruppoCognome(QStringLiteral("MÜLLER")), "MLL");
}

// Expected codes checked against an independent implementation of the
// published rules.
TEST(CodiceFiscale, CodiciCompleti) {
    const struct {
        const char *cognome, *nome, *sesso, *data, *comune, *atteso;
    } casi[] = {
        {"ROSSI", "MARIO", "M", "01/01/80", "H501", "RSSMRA80A01H501U"},
        {"MORETTI", "MATTEO", "M", "09/04/25", "F205", "MRTMTT25D09F205Z"},
        {"DE ROSA", "GIANFRANCO", "M", "05/03/70", "H501", "DRSGFR70C05H501X"},
        {"ROSSI", "EVA", "F", "05/07/85", "F205", "RSSVEA85L45F205G"}, // day 5 + 40
        {"FO", "YU", "F", "31/12/99", "L219", "FOXYUX99T71L219W"},     // day 31 + 40
        {"D'ANGELO", "ANNA", "F", "31/01/60", "F839", "DNGNNA60A71F839J"},
        {"YU", "LI", "M", "01/01/01", "Z210", "YUXLIX01A01Z210B"},
        {"BIANCHI", "NICOLÒ", "M", "15/08/90", "A944", "BNCNCL90M15A944E"},
        {"MÜLLER", "CÉLINE", "F", "09/11/75", "Z112", "MLLCLN75S49Z112M"},
        {"AIA", "IO", "M", "28/02/97", "H501", "AIAIOX97B28H501R"},
        {"OE", "MARCO", "F", "01/10/50", "A001", "OEXMRC50R41A001K"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(codiceFiscale(QString::fromUtf8(c.cognome), QString::fromUtf8(c.nome), c.sesso,
                                c.data, c.comune),
                  c.atteso)
            << c.cognome << " " << c.nome;
}

TEST(CodiceFiscale, MesiEControllo) {
    QString lettere;
    for (int m = 1; m <= 12; ++m) lettere += letteraMese(m);
    EXPECT_EQ(lettere, "ABCDEHLMPRST");
    EXPECT_EQ(letteraMese(0), "");
    EXPECT_EQ(letteraMese(13), "");
    EXPECT_EQ(carattereControllo("RSSMRA80A01H501"), QChar('U'));
}

TEST(DataDiNascita, ResaCompatibile) {
    const struct {
        const char *testo, *atteso;
    } casi[] = {
        {"31/02/97", "28/02/97"}, {"30/02/96", "29/02/96"}, {"29/02/97", "28/02/97"},
        {"29/02/00", "29/02/00"}, {"31/04/80", "30/04/80"}, {"31/06/80", "30/06/80"},
        {"31/09/80", "30/09/80"}, {"31/11/80", "30/11/80"}, {"31/12/80", "31/12/80"},
        {"39/13/80", "31/12/80"}, {"00/00/80", "01/01/80"}, {"35/02/97", "28/02/97"},
        {"1=/05/80", "1=/05/80"}, // a pair that breaks no rule keeps its text
        {"==/==/==", "01/01/=="}, // no leading digit counts as 0
        {"15/1=/80", "15/1=/80"},
    };
    for (const auto& c : casi) EXPECT_EQ(dataCompatibile(c.testo), c.atteso) << c.testo;
    EXPECT_TRUE(dataCompleta("05/03/70"));
    EXPECT_FALSE(dataCompleta("05/0=/70"));
    EXPECT_FALSE(dataCompleta("5/3/70"));
}

TEST(DataDiNascita, DigitazioneASovrascritturaSaltaLeBarre) {
    Campo data{"==/==/==", 0, 0, false};
    const auto digita = [&](const char* tasti) {
        for (const char* t = tasti; *t; ++t) tastoData(data, *t);
    };
    digita("4"); // position 1: only 0-3 and "="
    EXPECT_EQ(data.testo, "==/==/==");
    digita("1");
    EXPECT_EQ(data.testo, "1=/==/==");
    EXPECT_EQ(data.cursore(), 1);
    digita("5"); // position 2 any digit; the caret jumps over "/"
    EXPECT_EQ(data.testo, "15/==/==");
    EXPECT_EQ(data.cursore(), 3);
    digita("2"); // position 4: only 0, 1, "="
    EXPECT_EQ(data.cursore(), 3);
    digita("13"); // after a 1 the month takes 0-2 only
    EXPECT_EQ(data.testo, "15/1=/==");
    digita("2");
    EXPECT_EQ(data.testo, "15/12/==");
    EXPECT_EQ(data.cursore(), 6);
    digita("x79");
    EXPECT_EQ(data.testo, "15/12/79");
    EXPECT_FALSE(tastoData(data, '1')); // at the end nothing is typed
    EXPECT_EQ(data.testo, "15/12/79");

    // Backspace moves left, over the "/", and changes nothing.
    data.poneCursore(6);
    tastoData(data, 8);
    EXPECT_EQ(data.cursore(), 4);
    EXPECT_EQ(data.testo, "15/12/79");

    // With "=" as first day character the second can only be "=".
    data.testo = "==/05/80";
    data.poneCursore(1);
    EXPECT_FALSE(tastoData(data, '3'));
    EXPECT_TRUE(tastoData(data, '='));
    EXPECT_EQ(data.testo, "==/05/80");
    // With "=" as first month digit the second can only be "=".
    data.testo = "01/=5/80";
    data.poneCursore(4);
    EXPECT_FALSE(tastoData(data, '5'));
}

TEST(Sesso, SoloMOFEloSpazioAlterna) {
    Campo sesso{"", 0, 0, false};
    EXPECT_FALSE(tastoSesso(sesso, 'x'));
    EXPECT_TRUE(tastoSesso(sesso, ' '));
    EXPECT_EQ(sesso.testo, "M");
    tastoSesso(sesso, ' ');
    EXPECT_EQ(sesso.testo, "F");
    tastoSesso(sesso, ' ');
    EXPECT_EQ(sesso.testo, "M");
    tastoSesso(sesso, 'f');
    EXPECT_EQ(sesso.testo, "F");
}
