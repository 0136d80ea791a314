#pragma once

#include "supporto/sistema_di_prova.h"
#include "util/cp1252.h"

#include <QString>

// A small municipalities file written by the test: records of 32 bytes.
inline QByteArray recordComune(const QString& nome, const QString& prov, const QString& codice,
                               const QString& cap) {
    return inCp1252(nome.leftJustified(20, ' ', true) + prov.leftJustified(2, ' ', true) +
                    codice.leftJustified(4, ' ', true) + cap.leftJustified(6, ' ', true));
}

// Same-named municipalities in two provinces (CALLIANO), a shared postal
// code (38060), a name longer than 20 characters, a foreign state.
inline QByteArray codFileDiProva() {
    return recordComune("ABANO TERME", "PD", "A001", "35031") +
           recordComune("CALLIANO", "AT", "B418", "14031") +
           recordComune("CALLIANO", "TN", "B419", "38060") +
           recordComune("ALDENO", "TN", "A178", "38060") +
           recordComune("ROMA", "RM", "H501", "00100") +
           recordComune("ROMANO CANAVESE", "TO", "H511", "10090") +
           recordComune("ABBADIA SAN SALVATORE", "SI", "A006", "53021") +
           recordComune("FORLÌ", "FC", "D704", "47100") +
           recordComune("GERMANIA", "EE", "Z112", "");
}

inline QString scriveCodFileDiProva(const SistemaDiProva& sistema) {
    const QString percorso = sistema.cartellaProgramma() + QStringLiteral("/CodFile");
    scriveBytes(percorso, codFileDiProva());
    return percorso;
}
