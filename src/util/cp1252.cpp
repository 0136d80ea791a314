/*
 * Converts between text and single-byte code page 1252 through one table for the bytes 0x80 to
 * 0x9F; the other bytes equal their code points. Both directions use that table, so bytes that are
 * decoded and encoded again come out unchanged.
 */
#include "util/cp1252.h"

#include <array>

namespace {
// Code points of the bytes 0x80..0x9F.
constexpr std::array<char16_t, 32> alti = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte of a code point, or -1 when the code page has none.
int byteDi(char16_t c) {
    // Code points 0x80 to 0x9F are left to the table, where only the five unassigned ones appear.
    // U+20AC is entry 0 and gives 0x80; U+0080 is not there and gives -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    for (int i = 0; i < 32; ++i)
        if (alti[size_t(i)] == c) return 0x80 + i;
    return -1;
}
} // namespace

QString daCp1252(QByteArrayView bytes) {
    QString testo(bytes.size(), Qt::Uninitialized);
    QChar* destinazione = testo.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        destinazione[i] = QChar(b >= 0x80 && b < 0xA0 ? alti[b - 0x80] : char16_t(b));
    }
    return testo;
}

QByteArray inCp1252(const QString& testo, int* nonRappresentabili) {
    // The text length is an upper bound, as a surrogate pair shrinks to one byte; the excess is
    // cut off at the end.
    QByteArray bytes(testo.size(), Qt::Uninitialized);
    int persi = 0;
    qsizetype n = 0;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const char16_t c = testo[i].unicode();
        int b = byteDi(c);
        if (b < 0) {
            ++persi;
            b = '?';
            // A pair of surrogates is one character: one "?".
            if (QChar::isHighSurrogate(c) && i + 1 < testo.size() &&
                QChar::isLowSurrogate(testo[i + 1].unicode()))
                ++i;
        }
        bytes[n++] = char(b);
    }
    bytes.truncate(n);
    if (nonRappresentabili) *nonRappresentabili = persi;
    return bytes;
}

bool rappresentabileCp1252(const QString& testo) {
    for (QChar c : testo)
        if (byteDi(c.unicode()) < 0) return false;
    return true;
}
