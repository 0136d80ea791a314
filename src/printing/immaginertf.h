#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// A picture embedded in an RTF document (the letterhead's logo, placed at
// the start of the invoice above the header row): PNG and JPEG files go in
// as they are (\pngblip, \jpegblip), a Windows bitmap as a device-
// independent bitmap (\dibitmap0). The size is read from the file's own
// header, so no picture library is needed.
struct ImmagineRtf {
    enum class Formato { Png, Jpeg, Dib };
    Formato formato = Formato::Png;
    QByteArray dati; // the bytes the group carries (a bitmap without its file header)
    int larghezzaPx = 0;
    int altezzaPx = 0;
    double dpiX = 96; // resolution stated by the file, 96 when it states none
    double dpiY = 96;
};

// Recognises a PNG, JPEG or BMP picture; nothing for any other content.
std::optional<ImmagineRtf> leggeImmagineRtf(const QByteArray& bytes);
// The same from a file; nothing when it is missing, cannot be read (not a
// regular file, too large for a picture) or is not such a picture.
std::optional<ImmagineRtf> immagineRtfDaFile(const QString& percorso);

// The largest size the logo takes on the page: the text width of the
// invoice page and 4 cm of height. A larger picture is scaled down keeping
// its proportions; a smaller one keeps its own size.
inline constexpr int LARGHEZZA_MASSIMA_LOGO = 8503; // twips
inline constexpr int ALTEZZA_MASSIMA_LOGO = 2268;   // twips

// The picture's size on the page in twips (its own size from pixels and
// resolution, scaled down into the limits above).
struct DimensioniTwips {
    int larghezza = 0;
    int altezza = 0;
};
DimensioniTwips dimensioniSullaPagina(const ImmagineRtf& immagine);

// The {\pict ...} group, the picture's bytes in hexadecimal, 64 bytes a
// line. Every line is a fragment of its own.
QStringList gruppoPict(const ImmagineRtf& immagine);
