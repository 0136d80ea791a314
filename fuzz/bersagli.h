#pragma once

// The readers that the fuzzers drive; the corpus regression test drives the
// same ones over the saved inputs.

#include "util/cp1252.h"
#include "util/filedati.h"

#include <QByteArray>

inline void leggeTuttoInFormaWrite(const QByteArray& dati) {
    LettoreDati lettore(dati);
    // Alternate the kinds of value so every conversion path runs.
    for (int i = 0; !lettore.fallito(); ++i) {
        switch (i % 4) {
        case 0:
            (void)lettore.testo();
            break;
        case 1:
            (void)lettore.numero();
            break;
        case 2:
            (void)lettore.intero();
            break;
        default:
            (void)lettore.booleano();
            break;
        }
        if (i > dati.size() + 2) __builtin_trap(); // every read must make progress
    }
    for (const QString& riga : righeDi(dati)) (void)campiTab(riga);
    (void)inCp1252(daCp1252(dati));
}
