#pragma once

#include "shell/filedocumento.h"
#include "supporto/qt_gtest.h"

#include <QByteArray>
#include <QRegularExpression>

#include <ostream>

// Hand-written file contents: the text as the older program wrote it, with
// "<n>" standing for the byte of decimal code n (<1> the marker, <2> the
// stored double quote, <3> the field separator, <224> "à" in code page 1252).
inline QByteArray byteDi(const char* testo) {
    QByteArray risultato;
    const QByteArray sorgente(testo);
    static const QRegularExpression codice(QStringLiteral("^<(\\d{1,3})>"));
    for (qsizetype i = 0; i < sorgente.size(); ++i) {
        if (sorgente[i] == '<') {
            const auto m = codice.match(QString::fromLatin1(sorgente.mid(i, 6)));
            if (m.hasMatch()) {
                risultato.append(char(m.captured(1).toInt()));
                i += m.capturedLength() - 1;
                continue;
            }
        }
        risultato.append(sorgente[i]);
    }
    return risultato;
}

// A document in failure messages: the bytes it would be saved as.
inline void PrintTo(const Documento& documento, std::ostream* os) {
    PrintTo(bytesDocumento(documento), os);
}
