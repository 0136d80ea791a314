/*
 * Turns the bytes of a logo file into the lines of an RTF picture group. leggeImmagineRtf offers
 * the bytes to the PNG, JPEG and BMP readers in turn; they check the signature and take size and
 * resolution from the headers, without decoding pixels. dimensioniSullaPagina converts the result
 * to twips and gruppoPict writes it out. These last two divide by the resolution and the sides
 * without checking them: they rely on the readers refusing a zero side and keeping 96 dpi when no
 * usable resolution is stated.
 */
#include "printing/immaginertf.h"

#include "platform/filesistema.h"

#include <algorithm>
#include <cmath>

namespace {
// Most significant byte first, as PNG and JPEG store numbers: 00 00 01 2C is 300. The casts to
// quint8 keep bytes from 0x80 up from being extended as negative. The caller must have checked
// that the bytes exist.
quint32 grande32(const QByteArray& b, qsizetype i) {
    return (quint32(quint8(b[i])) << 24) | (quint32(quint8(b[i + 1])) << 16) |
           (quint32(quint8(b[i + 2])) << 8) | quint32(quint8(b[i + 3]));
}
quint16 grande16(const QByteArray& b, qsizetype i) {
    return quint16((quint8(b[i]) << 8) | quint8(b[i + 1]));
}
// Least significant byte first, as in bitmap files: 2C 01 00 00 is 300.
quint32 piccolo32(const QByteArray& b, qsizetype i) {
    return quint32(quint8(b[i])) | (quint32(quint8(b[i + 1])) << 8) |
           (quint32(quint8(b[i + 2])) << 16) | (quint32(quint8(b[i + 3])) << 24);
}

// Turns pixels per metre into dots per inch: 3780 gives about 96.
constexpr double POLLICI_PER_METRO = 0.0254;
constexpr int LATO_MASSIMO = 65535; // pixels: anything larger is not a logo

bool latiValidi(qint64 l, qint64 a) {
    return l > 0 && a > 0 && l <= LATO_MASSIMO && a <= LATO_MASSIMO;
}

std::optional<ImmagineRtf> png(const QByteArray& b) {
    static const QByteArray firma("\x89PNG\r\n\x1a\n", 8);
    // 33 bytes are the signature (8) and the whole IHDR chunk (25), so the sides at 16 and 20 can
    // be read without further checks.
    if (!b.startsWith(firma) || b.size() < 33 || b.mid(12, 4) != "IHDR") return std::nullopt;
    ImmagineRtf im;
    im.formato = ImmagineRtf::Formato::Png;
    // Limited before the conversion to int, where a huge value could turn negative; 65536 is still
    // refused by latiValidi.
    im.larghezzaPx = int(std::min<quint32>(grande32(b, 16), LATO_MASSIMO + 1));
    im.altezzaPx = int(std::min<quint32>(grande32(b, 20), LATO_MASSIMO + 1));
    if (!latiValidi(im.larghezzaPx, im.altezzaPx)) return std::nullopt;
    // The resolution, when a pHYs chunk in metres states it.
    qsizetype i = 8;
    // A chunk is length, type, data and checksum: 12 bytes besides the data.
    while (i + 12 <= b.size()) {
        const quint32 lunghezza = grande32(b, i);
        const QByteArray tipo = b.mid(i + 4, 4);
        if (tipo == "pHYs" && lunghezza == 9 && i + 17 <= b.size() && b[i + 16] == 1) {
            const double x = grande32(b, i + 8) * POLLICI_PER_METRO;
            const double y = grande32(b, i + 12) * POLLICI_PER_METRO;
            if (x >= 1 && y >= 1) {
                im.dpiX = x;
                im.dpiY = y;
            }
        }
        // pHYs has to come before the image data, so the search ends there. A length beyond the
        // file also ends it, before the index is moved by it.
        if (tipo == "IDAT" || tipo == "IEND" || lunghezza > quint32(b.size())) break;
        i += 12 + qsizetype(lunghezza);
    }
    im.dati = b;
    return im;
}

std::optional<ImmagineRtf> jpeg(const QByteArray& b) {
    if (b.size() < 4 || quint8(b[0]) != 0xFF || quint8(b[1]) != 0xD8) return std::nullopt;
    ImmagineRtf im;
    im.formato = ImmagineRtf::Formato::Jpeg;
    qsizetype i = 2;
    // Walks the marker segments up to the frame header, the one that holds the size.
    while (i + 4 <= b.size()) {
        if (quint8(b[i]) != 0xFF) return std::nullopt;
        const quint8 marcatore = quint8(b[i + 1]);
        if (marcatore == 0xFF) { // fill byte
            ++i;
            continue;
        }
        // These markers stand alone, with no length field to skip by.
        if (marcatore == 0xD8 || (marcatore >= 0xD0 && marcatore <= 0xD7) || marcatore == 0x01) {
            i += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker's, hence the 2 added whenever the
        // segment's end is worked out.
        const quint16 lunghezza = grande16(b, i + 2);
        if (lunghezza < 2 || i + 2 + lunghezza > b.size()) return std::nullopt;
        if (marcatore == 0xE0 && lunghezza >= 16 && b.mid(i + 4, 5) == QByteArray("JFIF\0", 5)) {
            const quint8 unita = quint8(b[i + 11]);
            const double x = grande16(b, i + 12), y = grande16(b, i + 14);
            // Unit 1 is dots per inch, 2 dots per centimetre (118 becomes about 300); with other
            // values the numbers are only a pixel ratio and 96 dpi stays.
            const double fattore = unita == 1 ? 1.0 : unita == 2 ? 2.54 : 0.0;
            if (fattore > 0 && x >= 1 && y >= 1) {
                im.dpiX = x * fattore;
                im.dpiY = y * fattore;
            }
        }
        // C0 to CF start a frame, except C4, C8 and CC, which have other uses in the same range.
        const bool inizioFrame = marcatore >= 0xC0 && marcatore <= 0xCF && marcatore != 0xC4 &&
                                 marcatore != 0xC8 && marcatore != 0xCC;
        if (inizioFrame && lunghezza >= 7) {
            // After the length comes one byte of sample precision, then the height before the
            // width.
            im.altezzaPx = grande16(b, i + 5);
            im.larghezzaPx = grande16(b, i + 7);
            if (!latiValidi(im.larghezzaPx, im.altezzaPx)) return std::nullopt;
            im.dati = b;
            return im;
        }
        if (marcatore == 0xDA) break; // image data without a frame header
        i += 2 + lunghezza;
    }
    return std::nullopt;
}

std::optional<ImmagineRtf> bmp(const QByteArray& b) {
    if (b.size() < 54 || !b.startsWith("BM")) return std::nullopt;
    const quint32 intestazione = piccolo32(b, 14);
    // A header below 40 bytes is of an older kind, without the fields read further on.
    if (intestazione < 40 || 14 + qsizetype(intestazione) > b.size()) return std::nullopt;
    ImmagineRtf im;
    im.formato = ImmagineRtf::Formato::Dib;
    const qint64 l = qint32(piccolo32(b, 18));
    // A negative height marks rows stored from the top down. It is widened to 64 bits first
    // because the lowest 32-bit value has no positive counterpart.
    const qint64 a = std::llabs(qint64(qint32(piccolo32(b, 22))));
    if (!latiValidi(l, a)) return std::nullopt;
    im.larghezzaPx = int(l);
    im.altezzaPx = int(a);
    const double x = qint32(piccolo32(b, 38)) * POLLICI_PER_METRO;
    const double y = qint32(piccolo32(b, 42)) * POLLICI_PER_METRO;
    if (x >= 1 && y >= 1) {
        im.dpiX = x;
        im.dpiY = y;
    }
    im.dati = b.mid(14); // a device-independent bitmap: no file header
    return im;
}
} // namespace

// The three signatures differ in their first byte, so no more than one reader can accept the
// content and the order does not affect the result.
std::optional<ImmagineRtf> leggeImmagineRtf(const QByteArray& bytes) {
    if (auto im = png(bytes)) return im;
    if (auto im = jpeg(bytes)) return im;
    return bmp(bytes);
}

std::optional<ImmagineRtf> immagineRtfDaFile(const QString& percorso) {
    const FileLetto file = leggeFile(percorso, TipoFile::Logo);
    if (!file.letto()) return std::nullopt;
    return leggeImmagineRtf(file.bytes);
}

DimensioniTwips dimensioniSullaPagina(const ImmagineRtf& immagine) {
    double l = immagine.larghezzaPx * 1440.0 / immagine.dpiX;
    double a = immagine.altezzaPx * 1440.0 / immagine.dpiY;
    // One factor for both sides keeps the proportions, and the 1.0 prevents enlarging. 1600 x 400
    // pixels at 96 dpi are 24000 x 6000 twips; the width asks for the smaller factor, about 0.354,
    // and the result is 8503 x 2126.
    const double scala = std::min({1.0, LARGHEZZA_MASSIMA_LOGO / l, ALTEZZA_MASSIMA_LOGO / a});
    l *= scala;
    a *= scala;
    return {std::max(1, int(std::lround(l))), std::max(1, int(std::lround(a)))};
}

QStringList gruppoPict(const ImmagineRtf& immagine) {
    const DimensioniTwips d = dimensioniSullaPagina(immagine);
    QString tipo;
    switch (immagine.formato) {
    case ImmagineRtf::Formato::Png:
        tipo = QStringLiteral("\\pngblip");
        break;
    case ImmagineRtf::Formato::Jpeg:
        tipo = QStringLiteral("\\jpegblip");
        break;
    case ImmagineRtf::Formato::Dib:
        tipo = QStringLiteral("\\dibitmap0");
        break;
    }
    QStringList righe;
    // picw and pich are in pixels, the two goal values in twips: the goals decide the size on the
    // page.
    righe << QStringLiteral("{\\pict") + tipo + QStringLiteral("\\picw") +
                 QString::number(immagine.larghezzaPx) + QStringLiteral("\\pich") +
                 QString::number(immagine.altezzaPx) + QStringLiteral("\\picwgoal") +
                 QString::number(d.larghezza) + QStringLiteral("\\pichgoal") +
                 QString::number(d.altezza);
    constexpr qsizetype PER_RIGA = 64;
    for (qsizetype i = 0; i < immagine.dati.size(); i += PER_RIGA)
        righe << QString::fromLatin1(immagine.dati.mid(i, PER_RIGA).toHex());
    righe << QStringLiteral("}");
    return righe;
}
