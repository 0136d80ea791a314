#pragma once

// The readers of the purchases register and of the assets file, driven by the
// fuzzer and, over the saved inputs, by the corpus regression test.

#include "registry/acquisti.h"
#include "registry/registro_acquisti.h"
#include "registry/registro_campi.h"
#include "tax/quadro.h"
#include "util/importi.h"

#include <QByteArray>

// Reads the bytes as a register file and as an assets file, sets every
// document up, computes the depreciation, the summary and the tax situation.
// What is read is written back unchanged: the register and the assets read
// back to the same records, field 5 and the tax line are stable after one
// rewrite.
inline void leggeRegistroEBeni(const QByteArray& dati) {
    if (ValutaCorrente.isEmpty()) ValutaCorrente = QStringLiteral("Euro");
    RegistroAcquisti registro;
    registro.anno = 2024;
    registro.caricaBytes(dati);
    registro.beni.carica(dati);

    RegistroAcquisti riletto;
    riletto.caricaBytes(registro.bytes());
    if (riletto.documenti != registro.documenti ||
        riletto.situazioneContabile != registro.situazioneContabile)
        __builtin_trap();
    BeniAmmortizzabili beni;
    beni.carica(registro.beni.bytes());
    if (beni.righe != registro.beni.righe) __builtin_trap();

    for (int i = 0; i < registro.numeroDocumenti(); ++i) {
        DocumentoAcquisto documento(registro);
        documento.ImpostaDocumento(true, i);
        (void)documento.datiFornitore();
        const QString campo = registro.documenti[i][RegFornitore];
        const CampoFornitore primo = leggeCampoFornitore(campo);
        const CampoFornitore secondo =
            leggeCampoFornitore(scriveCampoFornitore(primo.fornitore, primo.righi));
        const CampoFornitore terzo =
            leggeCampoFornitore(scriveCampoFornitore(secondo.fornitore, secondo.righi));
        if (terzo.fornitore != secondo.fornitore || terzo.righi != secondo.righi) __builtin_trap();
    }
    for (const int anno : {0, 1999, 2024, 9999}) {
        registro.anno = anno;
        registro.ricalcola();
    }
    registro.ordinaERinumera(0);

    QuadroContabile quadro;
    quadro.caricaRiga(registro.situazioneContabile);
    quadro.SommaImporti(2024, registro.riepilogo, {QStringLiteral("1,00")}, registro.riepilogo,
                        testiTotali(registro.totali)[0].second);
    const QString riga = quadro.rigaSalvata();
    QuadroContabile ricaricato;
    ricaricato.caricaRiga(riga);
    if (ricaricato.rigaSalvata() != riga) __builtin_trap();
}
