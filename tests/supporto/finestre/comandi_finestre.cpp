#include "supporto/finestre/comandi_finestre.h"

#include <QTest>

void clicca(const QWidget& finestra, const QString& nome) {
    auto* pulsante = trova<QAbstractButton>(finestra, nome);
    if (!pulsante) return;
    EXPECT_TRUE(pulsante->isEnabled()) << "pulsante disabilitato: " << nome.toStdString();
    QTest::mouseClick(pulsante, Qt::LeftButton);
}
