/*
 * Loads the Italian translations into the running application, then checks that standard message
 * box buttons carry Italian wording and that the default locale writes numbers the Italian way,
 * with "1.234,50" for 1234.5.
 */
#include "platform/finestre/traduzioni_qt.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(TraduzioniQt, ITestiDiQtSonoInItaliano) {
    ASSERT_TRUE(caricaTraduzioniQt(*qApp)) << "manca qt6-translations-l10n (make setup)";
    QMessageBox domanda;
    domanda.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(domanda.button(QMessageBox::Yes)->text(), QString("&Sì"));
    EXPECT_EQ(domanda.button(QMessageBox::Cancel)->text(), QString("Annulla"));
    EXPECT_EQ(QLocale().language(), QLocale::Italian);
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 2), QString("1.234,50"));
}
