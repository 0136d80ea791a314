/*
 * Checks that whole-line reads and single-value reads share one position in the data, so they can
 * be mixed, and that a failed read stays failed.
 */
#include "supporto/qt_gtest.h"
#include "util/filedati.h"

#include <gtest/gtest.h>

TEST(LettoreRighe, RigheInteReValoriSiAlternano) {
    // A print-form line, then write-form values, then another whole line.
    LettoreDati l(QByteArray("01000\r\nTesto, con \"virgolette\"\r\n\"Arial\"\r\n14.25\r\n"
                             "#TRUE#\r\n\r\nultima senza a capo"));
    EXPECT_EQ(l.riga(), QString("01000"));
    EXPECT_EQ(l.riga(), QString("Testo, con \"virgolette\""));
    EXPECT_EQ(l.testo(), QString("Arial"));
    EXPECT_EQ(l.numero(), 14.25);
    EXPECT_EQ(l.booleano(), true);
    EXPECT_EQ(l.riga(), QString(""));
    EXPECT_EQ(l.riga(), QString("ultima senza a capo"));
    // The last line counts although no line end follows it; only the read after it fails.
    EXPECT_FALSE(l.fallito());
    EXPECT_EQ(l.riga(), std::nullopt);
    EXPECT_TRUE(l.fallito());
}

TEST(LettoreRighe, AccettaLfDaSoloERestaFallito) {
    LettoreDati l(QByteArray("uno\ndue\r\n"));
    EXPECT_EQ(l.riga(), QString("uno"));
    EXPECT_EQ(l.riga(), QString("due"));
    // The final line end opens no empty third line, so this read already fails.
    EXPECT_EQ(l.testo(), std::nullopt);
    EXPECT_EQ(l.riga(), std::nullopt);
}
