/*
 * Puts one temporary folder in place of the real machine and makes the object the current Sistema
 * from constructor to destructor. The folders it names lie under that root; calls that open files
 * or start programs only add to lists the tests read later. esitoApertura decides whether opening
 * and starting report success, and processiInCorso holds the ids counted as running. Two free
 * helpers read and write whole files for the tests.
 */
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
    // This body runs before the members are destroyed, so the global pointer goes while the
    // temporary folder still exists.
    impostaSistema(nullptr);
    impostaCartellaImpostazioni({});
}

QString SistemaDiProva::cartellaProgramma() const {
    return cartella.path() + QStringLiteral("/programma");
}

// Ends with a slash, unlike cartellaProgramma().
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
    // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole name; "/opt/x/sh" becomes
    // "sh".
    const QString breve = nome.mid(nome.lastIndexOf(QLatin1Char('/')) + 1);
    if (!programmiInstallati.contains(breve)) return {};
    return nome.contains(QLatin1Char('/')) ? nome : QStringLiteral("/usr/bin/") + nome;
}

qint64 SistemaDiProva::avviaProcesso(const QString& programma, const QStringList& argomenti) {
    avviati.emplace_back(programma, argomenti);
    // A refused start is still recorded in avviati, but uses up no id.
    if (!esitoApertura) return 0;
    processiInCorso.insert(++ultimoProcesso);
    return ultimoProcesso;
}

bool SistemaDiProva::processoInCorso(qint64 processo) const {
    return processiInCorso.count(processo) > 0;
}

QString SistemaDiProva::cartellaDiSistema(CartellaDiSistema quale) const {
    switch (quale) {
    case CartellaDiSistema::Desktop:
        return cartella.path() + QStringLiteral("/Scrivania");
    case CartellaDiSistema::Documenti:
        return cartella.path() + QStringLiteral("/Documenti");
    case CartellaDiSistema::Condivisi:
        return cartella.path() + QStringLiteral("/Pubblici");
    }
    return {};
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
    // ASSERT_TRUE leaves only this helper; the calling test goes on, marked as failed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << percorso.toStdString();
    file.write(contenuto);
}
