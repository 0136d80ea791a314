#include "supporto/sistema_di_prova.h"

#include "platform/impostazioni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

SistemaDiProva::SistemaDiProva(QDate oggi) : data(oggi) {
    EXPECT_TRUE(cartella.isValid());
    QDir().mkpath(cartellaProgramma());
    QDir().mkpath(cartellaLavoro());
    QDir().mkpath(cartella.path() + QStringLiteral("/impostazioni"));
    impostaCartellaImpostazioni(cartella.path() + QStringLiteral("/impostazioni"));
    impostaSistema(this);
}

SistemaDiProva::~SistemaDiProva() {
    impostaSistema(nullptr);
    impostaCartellaImpostazioni({});
}

QString SistemaDiProva::cartellaProgramma() const {
    return cartella.path() + QStringLiteral("/programma");
}

QString SistemaDiProva::cartellaLavoro() const {
    return cartella.path() + QStringLiteral("/lavoro/");
}

bool SistemaDiProva::apreConProgrammaPredefinito(const QString& percorso) {
    aperti.push_back(percorso);
    return esitoApertura;
}

bool SistemaDiProva::avviaProgramma(const QString& programma, const QStringList& argomenti) {
    avviati.emplace_back(programma, argomenti);
    return esitoApertura;
}

QString SistemaDiProva::trovaProgramma(const QString& nome) const {
    const auto trovato = installati.find(nome);
    return trovato == installati.end() ? QString() : trovato->second;
}

int SistemaDiProva::eseguiProgramma(const QString& programma, const QStringList& argomenti,
                                    int) {
    eseguiti.emplace_back(programma, argomenti);
    return esecuzione ? esecuzione(programma, argomenti) : 0;
}

QByteArray bytesDi(const QString& percorso) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

void scriveBytes(const QString& percorso, const QByteArray& contenuto) {
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << percorso.toStdString();
    file.write(contenuto);
}
