/*
 * Builds minimal PNG, JPEG and BMP heads in memory and checks how they are recognised, sized in
 * twips, written as an RTF picture group and placed in a printed invoice. The builders take the
 * pixel size, and for PNG and JPEG the resolution, so each expected measure follows from pixels /
 * dpi * 1440. The same path is followed throughout: leggeImmagineRtf reads the bytes,
 * dimensioniSullaPagina computes the printed size, gruppoPict writes the fragments. The invoice
 * test goes through the letterhead instead, with logoDaStampare deciding whether there is a
 * picture to print.
 */
#include "percorsi_test.h"
#include "printing/immaginertf.h"
#include "printing/rtf_di_prova.h"
#include "printing/stampa_di_prova.h"
#include "shell/logo.h"
#include "supporto/sistema_di_prova.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {
// PNG and JPEG store their numbers with the high byte first, BMP with the low byte first, hence
// the two families of helpers.
QByteArray grande32(quint32 v) {
    QByteArray b(4, 0);
    qToBigEndian(v, b.data());
    return b;
}
QByteArray piccolo32(quint32 v) {
    QByteArray b(4, 0);
    qToLittleEndian(v, b.data());
    return b;
}
QByteArray grande16(quint16 v) {
    QByteArray b(2, 0);
    qToBigEndian(v, b.data());
    return b;
}

// The head of a PNG file: signature, IHDR, optionally pHYs in metres.
QByteArray png(quint32 l, quint32 a, quint32 ppm = 0) {
    QByteArray b("\x89PNG\r\n\x1a\n", 8);
    // The IHDR length 13 is 4 + 4 for the sides plus the 5 bytes that follow. The length argument
    // of QByteArray is needed because the literal contains zero bytes. Checksums are written as
    // zero, so these heads are recognised only by a reader that does not verify them.
    b += grande32(13) + "IHDR" + grande32(l) + grande32(a) + QByteArray("\x08\x02\0\0\0", 5) +
         grande32(0);
    if (ppm) b += grande32(9) + "pHYs" + grande32(ppm) + grande32(ppm) + '\x01' + grande32(0);
    b += grande32(0) + "IEND" + grande32(0);
    return b;
}

// A JPEG head: JFIF in dots per inch, a quantisation segment, the frame.
QByteArray jpeg(quint16 l, quint16 a, quint16 dpi) {
    QByteArray b("\xFF\xD8", 2);
    // The segment length counts itself: 2 + 8 + 2 + 2 + 2 = 16. The last of the 8 bytes is the
    // unit, 1 for dots per inch.
    b += QByteArray("\xFF\xE0", 2) + grande16(16) + QByteArray("JFIF\0\x01\x01\x01", 8) +
         grande16(dpi) + grande16(dpi) + QByteArray(2, 0);
    b += QByteArray("\xFF\xDB", 2) + grande16(4) + QByteArray(2, 0);
    // In a JPEG frame the height comes before the width. The length is 2 + 1 + 2 + 2 + 4 = 11.
    b += QByteArray("\xFF\xC0", 2) + grande16(11) + '\x08' + grande16(a) + grande16(l) +
         QByteArray("\x01\x01\x11\x00", 4);
    b += QByteArray("\xFF\xD9", 2);
    return b;
}

QByteArray bmp(qint32 l, qint32 a) {
    QByteArray b("BM");
    // The pixels start at 54: 14 bytes of file header plus 40 of information header.
    b += piccolo32(0) + piccolo32(0) + piccolo32(54);
    b += piccolo32(40) + piccolo32(quint32(l)) + piccolo32(quint32(a)) +
         QByteArray("\x01\0\x18\0", 4) + piccolo32(0) + piccolo32(0) + piccolo32(3780) +
         piccolo32(3780) + piccolo32(0) + piccolo32(0);
    // A fixed filler that does not grow with the sides asked for: the size is to be read from the
    // header.
    b += QByteArray(12, '\xFF');
    return b;
}
} // namespace

TEST(ImmagineRtf_, FormatiRiconosciuti) {
    auto p = leggeImmagineRtf(png(300, 150, 11811)); // 300 dpi
    ASSERT_TRUE(p);
    EXPECT_EQ(p->formato, ImmagineRtf::Formato::Png);
    EXPECT_EQ(p->larghezzaPx, 300);
    EXPECT_EQ(p->altezzaPx, 150);
    EXPECT_NEAR(p->dpiX, 300, 0.01);
    // 300 pixels at 300 dpi are one inch, 1440 twips; the 150 of the height are half an inch, 720.
    EXPECT_EQ(dimensioniSullaPagina(*p).larghezza, 1440);
    EXPECT_EQ(dimensioniSullaPagina(*p).altezza, 720);

    auto j = leggeImmagineRtf(jpeg(200, 100, 72));
    ASSERT_TRUE(j);
    EXPECT_EQ(j->formato, ImmagineRtf::Formato::Jpeg);
    EXPECT_EQ(j->larghezzaPx, 200);
    EXPECT_EQ(j->altezzaPx, 100);
    // 200 / 72 * 1440 = 4000, and half of that for the height.
    EXPECT_EQ(dimensioniSullaPagina(*j).larghezza, 4000);
    EXPECT_EQ(dimensioniSullaPagina(*j).altezza, 2000);

    // A negative height only says that the rows run from the top down, so the picture reports 2
    // and not -2.
    auto b = leggeImmagineRtf(bmp(4, -2)); // top-down bitmap
    ASSERT_TRUE(b);
    EXPECT_EQ(b->formato, ImmagineRtf::Formato::Dib);
    EXPECT_EQ(b->larghezzaPx, 4);
    EXPECT_EQ(b->altezzaPx, 2);
    EXPECT_EQ(b->dati, bmp(4, -2).mid(14)); // no file header
    // 3780 pixels per metre * 0.0254 = 96.012 dpi.
    EXPECT_NEAR(b->dpiX, 96.012, 0.001);
}

TEST(ImmagineRtf_, ContenutiNonValidi) {
    // The cuts fall inside the fields that matter: 20 bytes of PNG end after the width, before the
    // height, and 30 bytes of JPEG end right after the length of the frame segment. The six-byte
    // JPEG announces a segment of 80 bytes that is not there.
    for (const QByteArray& b :
         {QByteArray(), QByteArray("GIF89a"), png(300, 150).left(20), png(0, 10),
          jpeg(200, 100, 72).left(30), QByteArray("\xFF\xD8\xFF\xC0\x00\x50", 6), bmp(0, 5),
          bmp(70000, 5), QByteArray("BM") + QByteArray(60, '\xFF')})
        EXPECT_FALSE(leggeImmagineRtf(b)) << b.toHex().toStdString();
}

TEST(ImmagineRtf_, RidottaNeiLimitiDellaPagina) {
    // 3000 x 600 pixels at 96 dpi: 45000 x 9000 twips, scaled by width.
    ImmagineRtf grande = *leggeImmagineRtf(png(3000, 600));
    DimensioniTwips d = dimensioniSullaPagina(grande);
    EXPECT_EQ(d.larghezza, LARGHEZZA_MASSIMA_LOGO);
    // The sides are 5 to 1, so the height is a fifth of the maximum width.
    EXPECT_EQ(d.altezza, 1701);
    // Tall: scaled by height.
    d = dimensioniSullaPagina(*leggeImmagineRtf(png(100, 1000)));
    // 100 x 1000 pixels give 1500 x 15000 twips; the 10 to 1 ratio leaves a width of about a tenth
    // of the maximum height.
    EXPECT_EQ(d.altezza, ALTEZZA_MASSIMA_LOGO);
    EXPECT_EQ(d.larghezza, 227);
}

TEST(ImmagineRtf_, GruppoPict) {
    const QByteArray dati = png(300, 150, 11811);
    const QStringList righe = gruppoPict(*leggeImmagineRtf(dati));
    EXPECT_EQ(righe.first(), QString(R"({\pict\pngblip\picw300\pich150\picwgoal1440\pichgoal720)"));
    EXPECT_EQ(righe.last(), QString("}"));
    // Between the opening fragment and the closing brace there are only hex digits; joined and
    // decoded they must give back the whole PNG, signature included.
    EXPECT_EQ(QByteArray::fromHex(righe.mid(1, righe.size() - 2).join("").toLatin1()), dati);
    // 128 digits are 64 bytes of picture per line.
    for (const QString& r : righe.mid(1, righe.size() - 2)) EXPECT_LE(r.size(), 128);
    EXPECT_TRUE(gruppoPict(*leggeImmagineRtf(bmp(4, 2)))
                    .first()
                    .startsWith(R"({\pict\dibitmap0\picw4\pich2)"));
    EXPECT_TRUE(
        gruppoPict(*leggeImmagineRtf(jpeg(2, 2, 96))).first().startsWith(R"({\pict\jpegblip)"));
}

TEST(ImmagineRtf_, LogoInTestaAllaFattura) {
    SistemaDiProva sistemaProva;
    ValutaDiProva valuta;
    impostaValutaAnno(2024);
    MisuraDiProva misura;
    const QString file = sistemaProva.radice() + "/loghi/studio.png";
    scriveBytes(file, png(300, 150, 11811));

    DatiStampaFattura dati = fatturaDiEsempio();
    dati.documento.intestazione.opzioni = "11";
    dati.documento.intestazione.didascaliaLogo = formaVisualizzataLogo(file);
    ASSERT_TRUE(dati.documento.intestazione.figuraLogo.carica(file));
    dati.logo = logoDaStampare(dati.documento.intestazione);
    ASSERT_TRUE(dati.logo);
    const QStringList righe = frammenti(rtfFattura(dati));
    // Right after the prolog, above the header row.
    EXPECT_EQ(
        righe[15],
        QString(R"({\pard\plain \ql\nowidctlpar\widctlpar\adjustright \fs20\lang1040\cgrid )"));
    EXPECT_EQ(righe[16], QString(R"({\pict\pngblip\picw300\pich150\picwgoal1440\pichgoal720)"));
    // Hex lines never equal a lone brace, so the first one found after the opening fragment closes
    // the picture group.
    const qsizetype fine = righe.indexOf("}", 17);
    EXPECT_EQ(righe[fine + 1], QString(R"(\par })"));
    EXPECT_TRUE(righe[fine + 2].startsWith(R"(\trowd\trgaph70\trleft-70)"));
    const Gruppi g = gruppiRtf(rtfFattura(dati));
    EXPECT_EQ(g.finale, 0);
    EXPECT_FALSE(g.chiusoPrimaDellaFine);

    // The picture the letterhead carries prints, even when its file has
    // gone since it was loaded.
    QFile::remove(file);
    EXPECT_TRUE(logoDaStampare(dati.documento.intestazione));
    // Other modes, or no picture loaded: nothing.
    dati.documento.intestazione.opzioni = "01";
    EXPECT_FALSE(logoDaStampare(dati.documento.intestazione));
    dati.documento.intestazione.opzioni = "11";
    dati.documento.intestazione.figuraLogo.svuota();
    EXPECT_FALSE(logoDaStampare(dati.documento.intestazione));
}

// The seeds of the picture fuzzer are real pictures: each is recognised.
TEST(ImmagineRtf_, SemiDelFuzzer) {
    const QDir cartella(QStringLiteral(FATTURE_CARTELLA_PROGETTO "/fuzz/corpus/fuzz_immagine"));
    const QStringList nomi = cartella.entryList(QDir::Files);
    // The exact count keeps the test from passing on an empty or missing folder, where the loop
    // would check nothing. A seed added to the folder needs this number updated, and must be 2 x 1
    // pixels as well.
    ASSERT_EQ(nomi.size(), 3);
    for (const QString& nome : nomi) {
        const auto immagine = immagineRtfDaFile(cartella.filePath(nome));
        ASSERT_TRUE(immagine) << nome.toStdString();
        EXPECT_EQ(immagine->larghezzaPx, 2);
        EXPECT_EQ(immagine->altezzaPx, 1);
    }
}
