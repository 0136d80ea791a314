#include "../../fuzz/bersagli.h"

#include "supporto/corpus_fuzz.h"

#include <gtest/gtest.h>

// Every input kept from fuzzing (those that found faults among them) is read
// again here: none may crash or hang the readers.
TEST(CorpusFuzz, LeggeOgniInputSalvato) {
    const QList<QByteArray> input = inputDelCorpus("fuzz_filedati");
    ASSERT_FALSE(input.isEmpty());
    for (const QByteArray& dati : input) leggeTuttoInFormaWrite(dati);
}
