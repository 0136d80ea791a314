/*
 * Builds in memory, without reading a file, a purchases register of a chosen size for the
 * benchmarks. Each turn of the loop adds a document and its asset, tied together by protocol,
 * number and date, while the amounts repeat unchanged.
 */
#pragma once

#include "registry/registro_acquisti.h"
#include "registry/registro_campi.h"
#include "util/importi.h"

#include <QDate>

// A register of n documents, one a day from 1 January 2024, each with one
// depreciable row, and its assets.
inline RegistroAcquisti registroDiProva(int n) {
    // This is a global, not a member of the register: the value the caller had is replaced.
    ValutaCorrente = QStringLiteral("Euro");
    RegistroAcquisti r;
    r.anno = 2024;
    const QDate inizio(2024, 1, 1);
    for (int i = 0; i < n; ++i) {
        // 2024 has 366 days, so i = 366 starts again from 1 January while the protocol goes on to
        // 367.
        const QDate giorno = inizio.addDays(i % 366);
        const QString data = giorno.toString(QStringLiteral("dd/MM/yyyy"));
        QStringList rigo{QString(),
                         QStringLiteral("Bene %1").arg(i),
                         QStringLiteral("1.000,00"),
                         QStringLiteral("20"),
                         QString(),
                         QStringLiteral("200,00"),
                         QStringLiteral("22"),
                         QStringLiteral("220,00"),
                         QStringLiteral("420,00"),
                         QStringLiteral("1.220,00")};
        const QString protocollo = QString::number(i + 1);
        const QString numero = QStringLiteral("F/%1").arg(i);
        r.documenti << QStringList{protocollo,
                                   dataBreve(data),
                                   dataBreve(data),
                                   numero,
                                   dataBreve(data),
                                   scriveCampoFornitore(QStringLiteral("Ditta"), {rigo}),
                                   QStringLiteral("200,00"),
                                   QStringLiteral("220,00"),
                                   QStringLiteral("420,00"),
                                   QStringLiteral("1.220,00"),
                                   chiaveData(data)};
        // The asset's key holds the date in full, whereas the document's cells hold the dataBreve
        // form.
        r.beni.aggiunge({protocollo, numero, data}, QStringLiteral("1.000,00"), {},
                        QStringLiteral("20"));
    }
    return r;
}
