#pragma once

#include "util/cp1252.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The fragments of a print: its lines (every line of the file ends with
// CR LF, so the last split piece is empty and dropped).
inline QStringList frammenti(const QByteArray& rtf) {
    QStringList righe = daCp1252(rtf).split(QStringLiteral("\r\n"));
    if (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
    return righe;
}

// Where a run of consecutive fragments starts, -1 when it is not there.
inline qsizetype posizioneSequenza(const QStringList& righe, const QStringList& sequenza,
                                   qsizetype da = 0) {
    for (qsizetype i = da; i + sequenza.size() <= righe.size(); ++i) {
        bool uguale = true;
        for (qsizetype j = 0; j < sequenza.size() && uguale; ++j)
            uguale = righe[i + j] == sequenza[j];
        if (uguale) return i;
    }
    return -1;
}

// The depth of the RTF groups at the end (0 for a well-formed file) and
// whether the outer group closed before the end: escaped "\{", "\}" and
// "\\" do not count.
struct Gruppi {
    int finale = 0;
    bool chiusoPrimaDellaFine = false;
};
inline Gruppi gruppiRtf(const QByteArray& rtf) {
    Gruppi g;
    int profondita = 0;
    const QByteArray corpo = rtf.trimmed();
    for (qsizetype i = 0; i < corpo.size(); ++i) {
        const char c = corpo[i];
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '{') ++profondita;
        if (c == '}') {
            --profondita;
            if (profondita == 0 && i + 1 < corpo.size()) g.chiusoPrimaDellaFine = true;
        }
    }
    g.finale = profondita;
    return g;
}
