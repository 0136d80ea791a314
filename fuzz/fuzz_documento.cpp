/*
 * Passes each fuzzer input, without copying it, to the document and defaults checks.
 */
#include "bersagli_documento.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    leggeDocumentoEPredefiniti(
        QByteArray::fromRawData(reinterpret_cast<const char*>(dati), qsizetype(dimensione)));
    return 0;
}
