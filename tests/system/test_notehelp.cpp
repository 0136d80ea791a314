#include "supporto/qt_gtest.h"
#include "system/notehelp.h"

#include <gtest/gtest.h>

TEST(NoteHelp, TaglioDelleRigheAllaCentesimaColonna) {
    // Character 100 inside a word: the word stays whole on the first line.
    const QString prima = QString(95, 'a') + " parola";             // 102 characters
    const QString seconda = QStringLiteral("resto della riga") + QString(31, 'z'); // remainder
    const QStringList righe = tagliaRigheNote(prima + "  " + seconda);
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[0], prima);
    EXPECT_EQ(righe[1], seconda);

    // The cut between two words: the rest loses its leading blanks.
    const QString esatta = QString(99, 'b') + " ";
    EXPECT_EQ(tagliaRigheNote(esatta + "   coda"), (QStringList{esatta, "coda"}));
    // 100 characters exactly: one line; 99: untouched.
    EXPECT_EQ(tagliaRigheNote(QString(100, 'c')), QStringList{QString(100, 'c')});
    EXPECT_EQ(tagliaRigheNote(QString(99, 'd')), QStringList{QString(99, 'd')});
    // Trailing blanks past the cut are dropped with the empty rest.
    EXPECT_EQ(tagliaRigheNote(QString(99, 'd') + "   "), QStringList{QString(99, 'd') + " "});

    // A long remainder is cut again; CR LF separate lines, empty lines stay.
    QString lunga;
    for (int i = 0; i < 25; ++i) lunga += "parola ";
    lunga += lunga; // 350 characters of words of seven
    const QStringList tagliate = tagliaRigheNote("titolo\r\n\r\n" + lunga.trimmed());
    ASSERT_EQ(tagliate.size(), 2 + 4);
    EXPECT_EQ(tagliate[0], QString("titolo"));
    EXPECT_EQ(tagliate[1], QString());
    for (int i = 2; i < tagliate.size(); ++i) {
        EXPECT_LE(tagliate[i].size(), 105) << i;
        EXPECT_FALSE(tagliate[i].startsWith(' ')) << i;
        EXPECT_TRUE(tagliate[i].endsWith("parola") || tagliate[i].endsWith("parola ")) << i;
    }
    EXPECT_EQ(tagliate.mid(2).join(' ').simplified(), lunga.simplified());
}

TEST(NoteHelp, ModiDidascalieEDimensioni) {
    NoteHelp predefinito("testo");
    EXPECT_EQ(predefinito.titolo(), QString("H E L P"));
    EXPECT_TRUE(predefinito.mostraOk());
    EXPECT_TRUE(predefinito.mostraStampa());
    EXPECT_FALSE(predefinito.mostraSiNo());
    EXPECT_EQ(predefinito.larghezzaTwips(), 10200); // 0.6 of 17000
    EXPECT_EQ(predefinito.altezzaTwips(), 7800);    // 0.6 of 13000
    EXPECT_EQ(predefinito.dimensioneCarattere(15), 10);
    EXPECT_EQ(predefinito.dimensioneCarattere(12), 8);

    NoteHelp soloOk("t", 1, 0.8, 0.4, "Avviso", false, 12);
    EXPECT_EQ(soloOk.titolo(), QString("Avviso"));
    EXPECT_TRUE(soloOk.mostraOk());
    EXPECT_FALSE(soloOk.mostraStampa());
    EXPECT_EQ(soloOk.larghezzaTwips(), 13600);
    EXPECT_EQ(soloOk.altezzaTwips(), 5200);
    EXPECT_EQ(soloOk.dimensioneCarattere(15), 12);
    EXPECT_FALSE(soloOk.grassetto());

    NoteHelp siNo("domanda", 2);
    EXPECT_TRUE(siNo.mostraSiNo());
    EXPECT_FALSE(siNo.mostraOk());
    EXPECT_EQ(siNo.didascaliaSi(), QString("SI"));
    EXPECT_EQ(siNo.didascaliaNo(), QString("NO"));
    NoteHelp okAnnulla("domanda", 3);
    EXPECT_EQ(okAnnulla.didascaliaSi(), QString("O.K."));
    EXPECT_EQ(okAnnulla.didascaliaNo(), QString("Annulla"));
}

TEST(NoteHelp, RisposteEChiusure) {
    NoteHelp si("domanda", 2);
    si.ok();
    EXPECT_TRUE(si.chiuso());
    EXPECT_EQ(si.risultato(), QString("domanda"));

    NoteHelp no("domanda", 2);
    no.no();
    EXPECT_EQ(no.risultato(), QString("annulla"));

    NoteHelp titolo("domanda", 2);
    titolo.chiudeDaTitolo();
    EXPECT_TRUE(titolo.chiuso());
    EXPECT_EQ(titolo.risultato(), QString("annulla"));

    // Esc never answers yes to a question; on notes it only closes.
    NoteHelp escDomanda("domanda", 3);
    escDomanda.esc();
    EXPECT_EQ(escDomanda.risultato(), QString("annulla"));
    NoteHelp escNote("note", 0);
    escNote.esc();
    EXPECT_TRUE(escNote.chiuso());
    EXPECT_EQ(escNote.risultato(), QString("note"));
}

TEST(NoteHelp, StampaConTitoloERigaVuota) {
    NoteHelp note("prima\r\nseconda", 0, 0, 0, "Guida");
    EXPECT_EQ(note.righeStampa(), (QStringList{"Guida", "", "prima", "seconda"}));
}

TEST(NoteHelp, AltezzaSoloRidotta) {
    EXPECT_EQ(altezzaAdattata(500, 80, 3, 16), 128); // three lines and the buttons
    EXPECT_EQ(altezzaAdattata(100, 80, 30, 16), 100); // never enlarged
    EXPECT_EQ(altezzaAdattata(500, 80, 0, 16), 96);   // one line at least
}
