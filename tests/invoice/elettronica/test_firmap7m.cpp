/*
 * Signs a small invoice XML, unwraps the result and checks that the content comes back only when
 * the signature still matches it. The same XML goes through sembraP7m and sbustaP7m as a binary
 * and as a base64 envelope. Altered or malformed input must give a reason in errore instead.
 */
#include "invoice/elettronica/firmap7m.h"
#include "supporto/ricevute_di_prova.h"

#include <gtest/gtest.h>

namespace {

TEST(FirmaP7m, IlContenutoEsceSeLaFirmaCorrisponde) {
    const QByteArray xml = xmlAMano({CorpoAMano{}});
    for (const bool base64 : {false, true}) {
        const QByteArray firmato = firmaP7m(xml, base64);
        EXPECT_TRUE(sembraP7m(firmato));
        const ContenutoFirmato esito = sbustaP7m(firmato);
        EXPECT_EQ(esito.errore, QString());
        EXPECT_EQ(esito.contenuto, xml);
    }
    EXPECT_FALSE(sembraP7m(xml));
}

TEST(FirmaP7m, UnContenutoAlteratoNonEsce) {
    const QByteArray xml = xmlAMano({CorpoAMano{}});
    QByteArray firmato = firmaP7m(xml);
    const qsizetype dove = firmato.indexOf("Carta per stampante");
    ASSERT_GT(dove, 0);
    // Swapping one letter keeps every length in the envelope intact, so the structure still parses
    // and the signature check has to catch it.
    firmato[dove] = 'K';
    const ContenutoFirmato esito = sbustaP7m(firmato);
    EXPECT_TRUE(esito.errore.startsWith("la firma non corrisponde al contenuto")) << esito.errore.toStdString();
    EXPECT_TRUE(esito.contenuto.isEmpty());
}

TEST(FirmaP7m, NonUnFileFirmato) {
    EXPECT_TRUE(sbustaP7m("MI non base64 !!").errore.startsWith("il file firmato non è in formato"));
    // The length is passed because the bytes contain a zero, which would otherwise end the string
    // after two of its 11 bytes.
    EXPECT_TRUE(sbustaP7m(QByteArray("\x30\x82\x00\x05garbage", 11)).errore.startsWith("il file firmato non è leggibile"));
}

} // namespace
