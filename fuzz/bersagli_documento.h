#pragma once

// The readers of the document file and of the user's defaults, driven by the
// fuzzer and, over the saved inputs, by the corpus regression test.

#include "shell/filedocumento.h"
#include "shell/predefiniti.h"

#include <QByteArray>

// Reads the bytes as a document and as a defaults file. The check that takes
// no texts (the year's list) gives the same outcome and damage report as the
// reader. What a document reader accepts is saved; the saved file reads back
// whole in the current layout (an amount out of the display form's range
// stays one), and from the second save on the bytes no longer change:
// reading never produces a value the writer cannot keep.
inline void leggeDocumentoEPredefiniti(const QByteArray& dati) {
    {
        Documento documento;
        const EsitoLetturaDocumento letto =
            leggeDocumento(dati, documento, true, true, PredefinitiDocumento());
        const EsitoLetturaDocumento visto = verificaDocumento(dati);
        if (letto.stato != visto.stato || letto.troncato != visto.troncato ||
            letto.importiFuoriScala != visto.importiFuoriScala || letto.motivo != visto.motivo)
            __builtin_trap();
    }
    const auto salvaERilegge = [](const QByteArray& bytes) {
        Documento documento;
        const EsitoLetturaDocumento esito =
            leggeDocumento(bytes, documento, true, true, PredefinitiDocumento());
        if (esito.stato != StatoLettura::Letto || esito.troncato || esito.antico())
            __builtin_trap();
        return bytesDocumento(documento);
    };
    for (const bool applica : {true, false}) {
        Documento documento;
        const EsitoLetturaDocumento esito =
            leggeDocumento(dati, documento, applica, applica, PredefinitiDocumento());
        if (esito.stato == StatoLettura::NonValido) continue;
        const QByteArray secondo = salvaERilegge(bytesDocumento(documento));
        if (salvaERilegge(secondo) != secondo) __builtin_trap();
    }
    Intestazione intestazione;
    DatiDichiarazioni dichiarazioni;
    leggePredefiniti(dati, intestazione, dichiarazioni);
    (void)bytesPredefiniti(intestazione, dichiarazioni);
}
