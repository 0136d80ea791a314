#include "../../fuzz/bersagli_acquisti.h"
#include "supporto/valuta_di_prova.h"

#include "supporto/corpus_fuzz.h"

#include <gtest/gtest.h>

// Every input kept from fuzzing the register and assets readers is read
// again here: none may crash, hang or break the read-back rules.
TEST(CorpusFuzzAcquisti, LeggeOgniInputSalvato) {
    ValutaDiProva euro;
    const QList<QByteArray> input = inputDelCorpus("fuzz_acquisti");
    ASSERT_FALSE(input.isEmpty());
    for (const QByteArray& dati : input) leggeRegistroEBeni(dati);
}
