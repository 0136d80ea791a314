/*
 * Checks text cleaning, text splitting, whole-file reading and window placement against literal
 * results. Cleaning is tried on whole strings, on a single typed code and on a field after a key
 * press. The file test needs both its fixtures alive: one gives the folder to write in, the other
 * collects the reader's messages.
 */
#include "supporto/interazione_scriptata.h"
#include "supporto/sistema_di_prova.h"
#include "system/posizioni.h"
#include "system/servizi.h"

#include <gtest/gtest.h>

TEST(PulisceTesto, TestiPuliti) {
    // These extras hold a lone blank before the quote as well as the final pair. With them "Verdi,
    // Mario" loses its blank altogether, while the pair alone turns "a   b" into "a b".
    const QString nomeFile = QStringLiteral("._\\/:*?<>|@, \"") + "  ";
    const struct {
        QString testo, extra, atteso;
    } casi[] = {
        {"perche'", "", "perchè"},
        {"l'a' e' o' u'", "", "l'à è ò ù"}, // an apostrophe after another letter stays
        {"c:\\dati\\x", "", "c:/dati/x"},
        {"a\tb\r\nc\nd\x01", "", "ab\r\ncd"}, // CR LF pairs stay, other controls go
        {"«citato»", "", "\"citato\""},
        {"¶œþ©¨·¿´ok", "", "ok"},
        {"\n  testo  ", "", "testo"},
        {"Verdi, Mario", nomeFile, "VerdiMario"},
        {"a   b", "  ", "a b"}, // two blanks among the extras: runs of blanks become one
        {"file e'.txt", "", "file è.txt"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(PulisceTesto(c.testo, c.extra), c.atteso) << c.testo.toStdString();
}

TEST(PulisceTesto, TastoDigitato) {
    EXPECT_EQ(PulisceTesto(8, "x"), 8); // Backspace always passes
    // A result of 0 means the character is refused, here because it is among the extras.
    EXPECT_EQ(PulisceTesto(int('x'), "x"), 0);
    EXPECT_EQ(PulisceTesto(int('\\')), int('/'));
    EXPECT_EQ(PulisceTesto(0xAB), int('"'));
    EXPECT_EQ(PulisceTesto(9), 0);
    EXPECT_EQ(PulisceTesto(int('a')), int('a'));
}

// Code and shift state decide together: 86 cleans with 2 but not with 0, 45 with 1 but not with 2.
TEST(PulisceTesto, DopoIncollaSoloConIGestiDiIncolla) {
    for (auto [tasto, shift, pulisce] : {std::tuple{45, 1, true},
                                         {86, 2, true},
                                         {2, -1, true},
                                         {86, 0, false},
                                         {45, 2, false},
                                         {1, -1, false}}) {
        Campo campo{"a\tb e'", 3, 0, false};
        PulisceDopoIncolla(tasto, shift, campo);
        EXPECT_EQ(campo.testo, QString(pulisce ? "ab è" : "a\tb e'")) << tasto;
        // The cursor keeps its index even when the tab before it goes and the text shrinks from
        // six characters to four.
        EXPECT_EQ(campo.cursore(), 3);
    }
}

TEST(SuddivideTesto, PezziEVociInPiu) {
    QStringList lista{"vecchio"};
    // The closing separator adds no third, empty piece.
    SuddivideTesto(QString("a") + QChar(1) + "b" + QChar(1), lista, QString(QChar(1)));
    EXPECT_EQ(lista, (QStringList{"a", "b"}));
    SuddivideTesto("", lista, ",");
    EXPECT_EQ(lista, (QStringList{"a", "b"})); // an empty text changes nothing
    SuddivideTesto(" x , y", lista, ",", true);
    EXPECT_EQ(lista, (QStringList{" x ", " y"}));
    // With fewer pieces than items the list keeps its length and the surplus is blanked.
    lista = QStringList{"1", "2", "3"};
    SuddivideTesto(" z ", lista, ",");
    EXPECT_EQ(lista, (QStringList{"z", "", ""}));
}

TEST(ServiziFile, CartellaELetturaIntera) {
    EXPECT_EQ(cartellaDi("/a/b/Verdi_001_0101"), QString("/a/b/"));
    EXPECT_EQ(cartellaDi("nome"), QString());
    SistemaDiProva sistemaProva;
    InterazioneScriptata prova;
    const QString file = sistemaProva.radice() + "/x.txt";
    EXPECT_EQ(leggeFileIntero(file), QString());
    EXPECT_EQ(prova.ultimoMessaggio(), "FILE " + file + " NON TROVATO");
    // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so it tells
    // the two decodings apart.
    scriveBytes(file, "caff\xe8\r\n\x80");
    EXPECT_EQ(leggeFileIntero(file), QString("caffè\r\n€"));
    EXPECT_EQ(prova.messaggi().size(), 1);
}

TEST(Posizioni, CentraEAreaDiLavoro) {
    // Odd sizes leave halves: 3179.5 and 2759.5 must come out as 3180 and 2760.
    EXPECT_EQ(CentraFinestra(15360, 11520, 9001, 6001), (Punto{3180, 2760}));
    EXPECT_EQ(CentraFinestra(15360, 11520, 9000, 6000, 100, -50), (Punto{3280, 2710}));
    // The main window in the work area: centred in it, or at its start
    // where it does not fit (a taskbar on the left, 50 wide).
    const Rettangolo area{50, 0, 1230, 990};
    EXPECT_EQ(posizioneNellAreaDiLavoro(area, 1024, 716), (Punto{153, 137}));
    EXPECT_EQ(posizioneNellAreaDiLavoro(area, 1230, 716), (Punto{50, 137}));
    EXPECT_EQ(posizioneNellAreaDiLavoro(area, 1024, 1200), (Punto{153, 0}));
    const double sw = 15360, sh = 11520; // 1024 x 768 at 15 twips per pixel
    // The bar is given in pixels, the result in twips: 768 - 738 = 30 pixels, times 15, takes 450
    // from the height.
    EXPECT_EQ(CalcolaAreaDiLavoro(0, 738, 1024, 768, 15, sw, sh), (Rettangolo{0, 0, sw, sh - 450}));
    EXPECT_EQ(CalcolaAreaDiLavoro(0, 0, 1024, 30, 15, sw, sh), (Rettangolo{0, 450, sw, sh - 450}));
    EXPECT_EQ(CalcolaAreaDiLavoro(0, 0, 60, 768, 15, sw, sh), (Rettangolo{900, 0, sw - 900, sh}));
    EXPECT_EQ(CalcolaAreaDiLavoro(-50, 0, 10, 768, 15, sw, sh), (Rettangolo{50, 0, sw - 50, sh}));
    EXPECT_EQ(CalcolaAreaDiLavoro(964, 0, 1024, 768, 15, sw, sh), (Rettangolo{0, 0, sw - 900, sh}));
}

TEST(Posizioni, TieneSulloSchermo) {
    // At least 1000 of the width stays in view: -4000 + 1000 = -3000 on the left, 15000 - 1000 =
    // 14000 on the right.
    EXPECT_EQ(tieneSulloSchermo({-5000, -10}, 4000, 2000, 15000, 11000), (Punto{-3000, 0}));
    EXPECT_EQ(tieneSulloSchermo({14500, 10500}, 4000, 2000, 15000, 11000), (Punto{14000, 10000}));
    EXPECT_EQ(tieneSulloSchermo({100, -1}, 4000, 2000, 15000, 11000), (Punto{100, -1}));
}
