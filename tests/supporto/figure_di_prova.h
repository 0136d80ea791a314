#pragma once

#include <QByteArray>
#include <QtEndian>

// A real PNG picture of the given size, one colour, made without a picture
// library: the letterhead's logo in tests of the logic and of the windows.
inline QByteArray pngDiProva(int larghezza, int altezza, char rosso = '\x20') {
    const auto grande32 = [](quint32 v) {
        QByteArray b(4, 0);
        qToBigEndian(v, b.data());
        return b;
    };
    const auto crc = [](const QByteArray& dati) {
        quint32 c = 0xFFFFFFFFu;
        for (char byte : dati) {
            c ^= quint8(byte);
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return c ^ 0xFFFFFFFFu;
    };
    const auto blocco = [&](const QByteArray& tipo, const QByteArray& dati) {
        return grande32(quint32(dati.size())) + tipo + dati + grande32(crc(tipo + dati));
    };
    QByteArray righe;
    for (int y = 0; y < altezza; ++y) {
        righe += '\0'; // no filter
        for (int x = 0; x < larghezza; ++x) righe += QByteArray(1, rosso) + "\x80\xC0";
    }
    const QByteArray intestazione = grande32(quint32(larghezza)) + grande32(quint32(altezza)) +
                                    QByteArray("\x08\x02\0\0\0", 5); // 8-bit RGB
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + blocco("IHDR", intestazione) +
           blocco("IDAT", qCompress(righe).mid(4)) + blocco("IEND", {});
}
