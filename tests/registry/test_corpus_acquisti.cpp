#include "../../fuzz/bersagli_acquisti.h"
#include "supporto/valuta_di_prova.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Every input kept from fuzzing the register and assets readers is read
// again here: none may crash, hang or break the read-back rules.
TEST(CorpusFuzzAcquisti, LeggeOgniInputSalvato) {
    ValutaDiProva euro;
    const QDir cartella(QStringLiteral(FATTURE_CARTELLA_PROGETTO "/fuzz/corpus/fuzz_acquisti"));
    const QStringList nomi = cartella.entryList(QDir::Files);
    ASSERT_FALSE(nomi.isEmpty());
    for (const QString& nome : nomi) {
        QFile file(cartella.filePath(nome));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        leggeRegistroEBeni(file.readAll());
    }
}
