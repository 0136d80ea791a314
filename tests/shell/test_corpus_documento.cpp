#include "../../fuzz/bersagli_documento.h"
#include "shell/fixture_byte.h"

#include "supporto/corpus_fuzz.h"

#include <gtest/gtest.h>

// Every input kept from fuzzing the document and defaults readers is read
// again here: none may crash, hang or break the save-and-read-back rule.
TEST(CorpusFuzzDocumento, LeggeOgniInputSalvato) {
    const QList<QByteArray> input = inputDelCorpus("fuzz_documento");
    ASSERT_FALSE(input.isEmpty());
    for (const QByteArray& dati : input) leggeDocumentoEPredefiniti(dati);
}
