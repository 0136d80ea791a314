#include "percorsi_test.h"
#include "shell/versione.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(Versione, IlNomeDelDesktopEQuelloDellaVoceDelMenu) {
    // The window is matched to the installed menu entry and its icon by name.
    const QString cartella = QStringLiteral(FATTURE_CARTELLA_PROGETTO "/packaging/");
    const QString nome = QString::fromUtf8(ID_DESKTOP);
    QFile voce(cartella + nome + QStringLiteral(".desktop"));
    ASSERT_TRUE(voce.open(QIODevice::ReadOnly)) << voce.fileName().toStdString();
    const QString testo = QString::fromUtf8(voce.readAll());
    EXPECT_TRUE(testo.contains(QStringLiteral("\nIcon=") + nome + QLatin1Char('\n')));
    EXPECT_TRUE(QFile::exists(cartella + nome + QStringLiteral(".svg")));
}
