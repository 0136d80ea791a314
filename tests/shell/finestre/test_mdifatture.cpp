#include "shell/finestre/mdifatture.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/sistema_di_prova.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

TEST(FinestraPrincipale, MostraComandiEVersioneEChiudeConChiude) {
    SistemaDiProva sistemaProva;
    InterazioneScriptata interazioneProva;
    MdiFatture finestra;
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));

    const std::pair<int, const char*> attesi[] = {
        {0, "Gestione Fatture Clienti"},
        {1, "Archivio Clienti"},
        {3, "IVA, Contributi ed  Altro"},
        {4, "CHIUDE"},
        {5, "C.F."},
        {6, "Registro Acquisti"},
        {7, "Archivio Fornitori"},
        {8, "Calcolo IRPEF"},
    };
    for (const auto& [indice, testo] : attesi) {
        ASSERT_NE(finestra.wlFile(indice), nullptr) << indice;
        EXPECT_EQ(finestra.wlFile(indice)->text(), QString::fromUtf8(testo));
    }
    EXPECT_EQ(finestra.wlFile(2), nullptr);
    EXPECT_EQ(finestra.findChild<QLabel*>(QStringLiteral("lbVersione"))->text(),
              QStringLiteral("Versione 8.6"));
    EXPECT_EQ(finestra.findChild<QLabel*>(QStringLiteral("lbDataVersione"))->text(),
              QStringLiteral("10.05.2017"));

    QTest::mouseClick(finestra.wlFile(4), Qt::LeftButton);
    EXPECT_FALSE(finestra.isVisible());
}
