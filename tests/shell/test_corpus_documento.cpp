#include "../../fuzz/bersagli_documento.h"
#include "shell/fixture_byte.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// Every input kept from fuzzing the document and defaults readers is read
// again here: none may crash, hang or break the save-and-read-back rule.
TEST(CorpusFuzzDocumento, LeggeOgniInputSalvato) {
    const QDir cartella(QStringLiteral(FATTURE_CARTELLA_PROGETTO "/fuzz/corpus/fuzz_documento"));
    const QStringList nomi = cartella.entryList(QDir::Files);
    ASSERT_FALSE(nomi.isEmpty());
    for (const QString& nome : nomi) {
        QFile file(cartella.filePath(nome));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        leggeDocumentoEPredefiniti(file.readAll());
    }
}
