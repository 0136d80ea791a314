#include "supporto/qt_gtest.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct Esecuzione {
    int codice = -1;
    QString uscita;
    QString errori;
};

Esecuzione esegue(const QStringList& argomenti) {
    QProcess processo;
    processo.start(QStringLiteral(FATTURE_CLI), argomenti);
    Esecuzione e;
    if (!processo.waitForFinished(30000)) return e;
    e.codice = processo.exitCode();
    e.uscita = QString::fromUtf8(processo.readAllStandardOutput());
    e.errori = QString::fromUtf8(processo.readAllStandardError());
    return e;
}

TEST(VerboFormatta, StampaLaFormaDiVisualizzazione) {
    const struct {
        QStringList argomenti;
        const char* atteso;
    } casi[] = {
        {{"formatta", "1234567.891"}, "1.234.567,89\n"},
        {{"formatta", "--valuta", "Lire", "999.5"}, "1.000\n"},
        {{"formatta", "--", "-0.004"}, "-0,00\n"},
        {{"formatta", "--modo", "0", "12"}, "12,\n"},
        {{"formatta", "--valuta=Dollari", "--modo", "1", "2.675"}, "2,68\n"},
        {{"formatta", "0"}, "\n"},
    };
    for (const auto& caso : casi) {
        const Esecuzione e = esegue(caso.argomenti);
        EXPECT_EQ(e.codice, 0) << caso.argomenti.join(' ').toStdString() << ": "
                               << e.errori.toStdString();
        EXPECT_EQ(e.uscita, QString::fromUtf8(caso.atteso))
            << caso.argomenti.join(' ').toStdString();
    }
}

TEST(VerboFormatta, ArgomentiSbagliatiDannoUsoEdEsce2) {
    const QList<QStringList> casi = {
        {"formatta"},
        {"formatta", "12", "13"},
        {"formatta", "--valuta", "Sterline", "12"},
        {"formatta", "--modo", "2", "12"},
        {"formatta", "1,5"},
        {"formatta", "abc"},
        {"formatta", "--modo"},
        {"formatta", "--colore", "rosso", "12"},
    };
    for (const QStringList& argomenti : casi) {
        const Esecuzione e = esegue(argomenti);
        EXPECT_EQ(e.codice, 2) << argomenti.join(' ').toStdString();
        EXPECT_TRUE(e.uscita.isEmpty()) << argomenti.join(' ').toStdString();
        EXPECT_TRUE(e.errori.contains(QStringLiteral("Uso: fatture-cli")))
            << e.errori.toStdString();
        EXPECT_TRUE(e.errori.contains(QStringLiteral("formatta VALORE"))) << e.errori.toStdString();
    }
}

} // namespace
