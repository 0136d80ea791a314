#include "../../fuzz/bersagli.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Every input kept from fuzzing (those that found faults among them) is read
// again here: none may crash or hang the readers.
TEST(CorpusFuzz, LeggeOgniInputSalvato) {
    const QDir cartella(QStringLiteral(FATTURE_CARTELLA_PROGETTO "/fuzz/corpus/fuzz_filedati"));
    const QStringList nomi = cartella.entryList(QDir::Files);
    ASSERT_FALSE(nomi.isEmpty());
    for (const QString& nome : nomi) {
        QFile file(cartella.filePath(nome));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        leggeTuttoInFormaWrite(file.readAll());
    }
}
