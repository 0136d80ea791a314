/*
 * Passes each fuzzer input, without copying it, to the purchases-register checks.
 */
#include "bersagli_acquisti.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    leggeRegistroEBeni(
        QByteArray::fromRawData(reinterpret_cast<const char*>(dati), qsizetype(dimensione)));
    return 0;
}
