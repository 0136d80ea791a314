#pragma once

#include "platform/sistema.h"
#include "supporto/qt_gtest.h"

#include <QTemporaryDir>

#include <functional>
#include <set>
#include <utility>
#include <vector>

// The test double of the machine: a fixed date, a private program folder,
// work folder and settings store, and a record of every file opened or
// program started (nothing is really opened). It installs itself while alive.
class SistemaDiProva : public Sistema {
public:
    explicit SistemaDiProva(QDate oggi = QDate(2026, 12, 16));
    ~SistemaDiProva() override;

    QDate oggi() const override { return data; }
    QString cartellaProgramma() const override;
    QString cartellaLavoro() const override;
    bool apreConProgrammaPredefinito(const QString& percorso) override;
    bool avviaProgramma(const QString& programma, const QStringList& argomenti) override;
    // Programs are found among programmiInstallati ("/usr/bin/" + name, or
    // the path asked when it ends with such a name); the
    // processes started get ids from 1001 on and run until the test removes
    // them from processiInCorso.
    QString trovaProgramma(const QString& nome) const override;
    qint64 avviaProcesso(const QString& programma, const QStringList& argomenti) override;
    bool processoInCorso(qint64 processo) const override;
    // Desktop, documents and shared folders under radice() ("Scrivania",
    // "Documenti", "Pubblici"; not created), and the volumes of `volumi`.
    QString cartellaDiSistema(CartellaDiSistema quale) const override;
    QList<VolumeMontato> volumiMontati() const override { return volumi; }
    // Recorded in eseguiti; the test's esecuzione plays the program (exit 0
    // without it).
    int eseguiProgramma(const QString& programma, const QStringList& argomenti,
                        int millisecondi) override;

    void impostaOggi(QDate nuova) { data = nuova; }
    // A folder of the test's own, removed at the end: radice() + "/" + nome.
    QString radice() const { return cartella.path(); }

    QDate data;
    std::vector<QString> aperti;
    std::vector<std::pair<QString, QStringList>> avviati;
    std::vector<std::pair<QString, QStringList>> eseguiti;
    std::function<int(const QString&, const QStringList&)> esecuzione;
    bool esitoApertura = true;
    QStringList programmiInstallati;
    std::set<qint64> processiInCorso;
    qint64 ultimoProcesso = 1000;
    QList<VolumeMontato> volumi;

private:
    QTemporaryDir cartella;
};

// Reads a whole file as bytes ("" when missing); writes bytes to a file,
// creating its folder.
QByteArray bytesDi(const QString& percorso);
void scriveBytes(const QString& percorso, const QByteArray& contenuto);
