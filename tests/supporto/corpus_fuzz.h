#pragma once

#include "percorsi_test.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>

// The inputs kept from fuzzing one target (fuzz/corpus/<target>), in name
// order: the regression tests read each of them again.
inline QList<QByteArray> inputDelCorpus(const QString& bersaglio) {
    const QDir cartella(QStringLiteral(FATTURE_CARTELLA_PROGETTO "/fuzz/corpus/") + bersaglio);
    QList<QByteArray> input;
    for (const QString& nome : cartella.entryList(QDir::Files, QDir::Name)) {
        QFile file(cartella.filePath(nome));
        if (file.open(QIODevice::ReadOnly)) input << file.readAll();
    }
    return input;
}
