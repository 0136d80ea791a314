/*
 * Builds the same set of documents on each call, since the content and name of each one derive
 * from its index alone. scriveAnnoAffollato makes the folder, then composes a file name per index
 * and saves documentoTipico of that index under it.
 */
#pragma once

#include "platform/filesistema.h"
#include "shell/filedocumento.h"
#include "shell/nomi.h"

#include <QString>

// A busy year: 5,000 document files (4,000 invoices, 500 credit notes, 500
// pro-forma invoices) of a typical size, shared by the list's benchmarks.

constexpr int DOCUMENTI_ANNO_AFFOLLATO = 5000;

inline Documento documentoTipico(int n) {
    Documento d;
    // The literal is split after the first \x01 because C is a hexadecimal digit: written
    // together, the escape would be read as \x01C.
    d.stringaCliente = QStringLiteral("\x01"
                                      "Cliente %1\x01Via Roma 1\x01Roma\x01RM\x01")
                           .arg(n);
    for (int i = 0; i < RIGHE_INTESTAZIONE; ++i)
        d.intestazione.righe[i].testo = QStringLiteral("Riga di intestazione %1").arg(i);
    d.dichiarazioni.aliquote = {QStringLiteral("22"), QStringLiteral("4"), QStringLiteral("4"),
                                QStringLiteral("20")};
    // This is 22% of 10,400, the ten rows' 10,000 plus 4%; it stays fixed while the total below
    // grows with n.
    d.testoIva = QStringLiteral("2.288,00");
    d.griglie[0].totale = 10000 + n;
    for (int r = 0; r < 10; ++r)
        d.griglie[0].righe.push_back(
            {QStringLiteral("Prestazione professionale n. %1\r\ncon descrizione su due righe")
                 .arg(r),
             QStringLiteral("1.000,00")});
    d.griglie[1].totale = 150;
    for (int r = 0; r < 3; ++r)
        d.griglie[1].righe.push_back({QStringLiteral("Spesa %1").arg(r), QStringLiteral("50,00")});
    d.testoCliente = QStringLiteral("Spett/le Cliente %1\r\nVia Roma 1\r\n00100 Roma (RM)").arg(n);
    d.testoIdentificativi = QStringLiteral("P.IVA 01234567890");
    return d;
}

// Writes the year's documents into a folder (ending with "/"), which is made.
inline void scriveAnnoAffollato(const QString& cartellaAnno) {
    creaCartella(cartellaAnno);
    for (int i = 0; i < DOCUMENTI_ANNO_AFFOLLATO; ++i) {
        NomeDocumento nome;
        nome.nomeBreve = QStringLiteral("Cliente%1").arg(i % 300);
        nome.tipo = i % 10 == 8   ? TipoDocumento::NotaDiCredito
                    : i % 10 == 9 ? TipoDocumento::Proforma
                                  : TipoDocumento::Fattura;
        // Runs from 1 to 5000 across the three kinds, so no two documents share a number.
        nome.numero = i + 1;
        // Days stop at 28, so every month accepts them: index 27 gives 28 January, 28 gives 1
        // February, and 336 is back at 1 January.
        nome.giorno = 1 + i % 28;
        nome.mese = 1 + (i / 28) % 12;
        SalvaDocumento(cartellaAnno + componeNomeDocumento(nome), documentoTipico(i));
    }
}
