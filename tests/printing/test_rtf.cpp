/*
 * Checks the low-level pieces of the printed documents: text escaping, the writer that turns
 * fragments into code page 1252 bytes, the prolog and table row of the list, and text measurement.
 * The prolog and row tests share one path: output goes into a ScrittoreRtf, frammenti splits its
 * bytes into strings, and these are compared with literals, so spaces and split points count. The
 * measuring tests need no document and work on line counts and widths.
 */
#include "printing/misura.h"
#include "printing/rtf.h"
#include "printing/rtf_di_prova.h"
#include "supporto/qt_gtest.h"

#include <gtest/gtest.h>

TEST(Rtf, TestoDellUtenteProtetto) {
    struct Caso {
        QString testo;
        QString atteso;
    };
    const Caso casi[] = {
        {"Rossi & Figli", "Rossi & Figli"},
        {"{\\b x}", "\\{\\\\b x\\}"},
        {"C:\\Dati\\", "C:\\\\Dati\\\\"},
        {"città € 10° «»", "città € 10° «»"}, // code page 1252: left as it is
        {"Ω", "\\u937?"},                     // Greek capital omega
        {QString(QChar(0xFFFD)), "\\u-3?"},   // above 32767: negative
        {QString::fromUtf8("\xF0\x9F\x98\x80"), "\\u-10179?\\u-8704?"}, // a surrogate pair
        {"riga\r\nriga", "riga\r\nriga"}, // line breaks are the writer's business
    };
    for (const Caso& c : casi) EXPECT_EQ(testoRtf(c.testo), c.atteso) << c.testo.toStdString();
}

TEST(Rtf, FrammentiInCodePage1252ConCrLf) {
    ScrittoreRtf rtf;
    rtf << "{\\f1 € à}"
        << "}";
    // Each << closes its fragment with CR LF, the last one included. The euro sign and the
    // accented letter take one byte each, 0x80 and 0xE0.
    EXPECT_EQ(rtf.bytes(), QByteArray("{\\f1 \x80 \xe0}\r\n}\r\n"));
}

TEST(Rtf, RigaTabellaDellaLista) {
    EXPECT_EQ(bordiRigaTabella(),
              (std::array<int, 8>{595, 1701, 5103, 6577, 8051, 9525, 10999, 12473}));
    EXPECT_EQ(bordiRigaTabella(0, 567),
              (std::array<int, 8>{454, 1560, 4962, 6436, 7910, 9384, 10858, 12332}));
    // A negative argument selects that argument's own default: 567 for the second, and for the
    // first a value that puts the edges 141 twips further right than 0 does (595 against 454).
    EXPECT_EQ(bordiRigaTabella(0, -1), bordiRigaTabella(0, 567));
    EXPECT_EQ(bordiRigaTabella(-1, 567), bordiRigaTabella());

    ScrittoreRtf rtf;
    ScriveRigaTabella(rtf);
    const QStringList righe = frammenti(rtf.bytes());
    // Two fragments open the row, then each of the 8 cells takes a format fragment and its \cellx
    // edge. ASSERT stops on a wrong size before the loop uses those indexes.
    ASSERT_EQ(righe.size(), 2 + 8 * 2);
    EXPECT_EQ(righe[0], QString(R"(\trowd)"));
    EXPECT_EQ(
        righe[1],
        QString(
            R"(\trgaph70\trleft142\trbrdrt\brdrs\brdrw10\trbrdrl\brdrs\brdrw10\trbrdrb\brdrs\brdrw10\trbrdrr\brdrs\brdrw10\trbrdrh\brdrs\brdrw10\trbrdrv\brdrs\brdrw10)"));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(
            righe[2 + 2 * i],
            QString(
                R"(\clvertalc\clbrdrt\brdrs\brdrw10 \clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cltxlrtb)"));
        EXPECT_EQ(righe[3 + 2 * i], "\\cellx" + QString::number(bordiRigaTabella()[size_t(i)]));
    }
}

TEST(Rtf, PrologoDellaLista) {
    ScrittoreRtf rtf;
    prologoLista(rtf, "Studio");
    const QStringList righe = frammenti(rtf.bytes());
    // Styles refer to the colour table by position after the automatic colour, so its order
    // matters: \cf2 in Hyperlink is the second \red entry, pure blue, and \cf12 is the twelfth,
    // 128, 0, 128.
    const QStringList atteso{
        R"({\rtf1\ansi\ansicpg1252\uc1\deff0\deflang1033\deflangfe1040)",
        R"({\fonttbl)",
        R"({\f0\froman\fcharset0\fprq2{\*\panose 02020603050405020304}Times New Roman;})",
        R"({\f1\fswiss\fcharset0\fprq2{\*\panose 020b0604020202020204}Arial;})",
        R"({\f2\fmodern\fcharset0\fprq1{\*\panose 02070309020205020404}Courier New;})",
        R"(})",
        R"({\colortbl;\red0\green0\blue0;\red0\green0\blue255;\red0\green255\blue255;\red0\green255\blue0;\red255\green0\blue255;\red255\green0\blue0;\red255\green255\blue0;)",
        R"(\red255\green255\blue255;\red0\green0\blue128;\red0\green128\blue128;\red0\green128\blue0;\red128\green0\blue128;\red128\green0\blue0;\red128\green128\blue0;\red128\green128\blue128;\red192\green192\blue192;})",
        R"({\stylesheet)",
        R"({\nowidctlpar\widctlpar\adjustright \fs20\lang1040\cgrid \snext0 Normal;})",
        R"({\*\cs10 \additive Default Paragraph Font;})",
        R"({\s15\nowidctlpar\widctlpar\adjustright\f2\fs20\lang1040\cgrid\sbasedon0\snext15 Plain Text;})",
        R"({\*\cs16 \additive \ul\cf2 \sbasedon10)",
        R"(Hyperlink;}{\*\cs17 \additive \ul\cf12 \sbasedon10 FollowedHyperlink;})",
        R"(})",
        R"({\info)",
        R"({\title STAMPA DOCUMENTI PRODOTTA DAL PROGRAMMA DI CONTABILITA'})",
        R"({\author Studio}{\operator })",
        R"({\creatim\yr1998\mo2\dy28\hr3\min33})",
        R"({\revtim\yr1998\mo2\dy28\hr3\min33})",
        R"({\version2}{\edmins0}{\nofpages1}{\nofwords63}{\nofchars361}{\*\company  })",
        R"({\nofcharsws0}{\vern73})",
        R"(})",
        R"(\paperw11906\paperh16838\margl1985\margr851\margt1021\margb1134\deftab709\widowctrl\ftnbj\aenddoc\hyphhotz283\hyphcaps0\formshade\viewkind4\viewscale100\pgbrdrhead\pgbrdrfoot\fet0\sectd\linex0\headery709\footery709\colsx709\endnhere\sectdefaultcl)",
        R"(\paperw15842\paperh12242\margl1418\margr964\margt1134\margb1134\widowctrl\ftnbj\aenddoc\hyphhotz283\hyphcaps0\viewkind1\viewscale100\fet0\sectd\lndscpsxn\psz1\linex0\headery709\footery709\colsx709\sectdefaultcl)",
    };
    EXPECT_EQ(righe, atteso);
    // The colour table: the automatic colour and 16 entries.
    EXPECT_EQ((righe[6] + righe[7]).count("\\red"), 16);
}

TEST(Misura, ApprossimazioneDelRighello) {
    MisuraTesto m;
    // The ruler has 47 characters and fills one line, so a 48th starts a second line, and 100
    // letters without a space are cut 47 + 47 + 6.
    const QString righello = "123456789/123456789/123456789/123456789/1234567";
    EXPECT_EQ(m.righeVisualizzate(righello), 1);
    EXPECT_EQ(m.righeVisualizzate(righello + "8"), 2);
    EXPECT_EQ(m.righeVisualizzate(""), 1);
    EXPECT_EQ(m.righeVisualizzate("Spett/le\r\nVerdi Mario\r\nRoma"), 3);
    EXPECT_EQ(m.righeVisualizzate("Spett/le\r\n"), 2); // the caret line after a break
    // Whole words move to the next line.
    EXPECT_EQ(m.righeVisualizzate(QString(40, 'a') + " " + QString(10, 'b')), 2);
    // 30 + 1 + 16 is exactly 47, space included, and still fits; the case above needs 51.
    EXPECT_EQ(m.righeVisualizzate(QString(30, 'a') + " " + QString(16, 'b')), 1);
    EXPECT_EQ(m.righeVisualizzate(QString(100, 'a')), 3);
    // The ruler fills the measuring box; widths follow size and weight.
    EXPECT_NEAR(m.larghezza(righello, "Arial", 10.5, false, false), LARGHEZZA_CASELLA_MISURA, 1e-6);
    EXPECT_NEAR(m.larghezza(righello, "Arial", 21, false, false), 2 * LARGHEZZA_CASELLA_MISURA,
                1e-6);
    EXPECT_GT(m.larghezza("abc", "Arial", 10, true, false),
              m.larghezza("abc", "Arial", 10, false, false));
    EXPECT_EQ(m.larghezza("", "Arial", 10, true, false), 0);
}
