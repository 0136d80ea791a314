#include "printing/immaginertf.h"

// The logo picture is any file the user points at: its header is read to
// recognise it and to size it on the page.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione) {
    const auto immagine = leggeImmagineRtf(
        QByteArray::fromRawData(reinterpret_cast<const char*>(dati), qsizetype(dimensione)));
    if (immagine) {
        const DimensioniTwips d = dimensioniSullaPagina(*immagine);
        if (d.larghezza < 1 || d.altezza < 1 || d.larghezza > LARGHEZZA_MASSIMA_LOGO ||
            d.altezza > ALTEZZA_MASSIMA_LOGO)
            __builtin_trap();
        gruppoPict(*immagine);
    }
    return 0;
}
