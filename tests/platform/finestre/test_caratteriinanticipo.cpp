#include "platform/finestre/caratteriinanticipo.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

#include <gtest/gtest.h>

// Started while the program is already measuring text (here the test's
// application exists): the second set-up of fontconfig meets the first one
// safely, waiting twice is harmless, and the fonts are still all there.
TEST(CaratteriInAnticipo, LaLetturaSulSecondoThreadLasciaICaratteriUsabili) {
    const QStringList prima = QFontDatabase::families();
    {
        CaratteriInAnticipo caratteri;
        QFont arial(QStringLiteral("Arial"), 12);
        EXPECT_GT(QFontMetrics(arial).horizontalAdvance(QStringLiteral("Parcella")), 0);
        caratteri.attende();
        caratteri.attende();
    }
    CaratteriInAnticipo ancora; // waited for when it goes
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
    EXPECT_EQ(QFontDatabase::families(), prima);
}
