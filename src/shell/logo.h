#pragma once

#include <QByteArray>
#include <QString>

// The letterhead's logo picture as loaded: the bytes of its file, a picture
// the program knows (PNG, JPEG or a Windows bitmap, the formats the print
// can embed). It travels inside the letterhead value, so the main window's
// letterhead, the document's and the editor's each carry their picture and
// show and print the same one; copies share the bytes. The windows decode
// it for the screen.
class FiguraLogo {
public:
    // Reads the file: false, and no picture, when it cannot be read or is
    // not such a picture.
    bool carica(const QString& percorso);
    void svuota() { dati.clear(); }
    bool vuota() const { return dati.isEmpty(); }
    const QByteArray& bytes() const { return dati; }

    bool operator==(const FiguraLogo&) const = default;

private:
    QByteArray dati;
};

// The logo caption keeps the picture's path in display form: a blank after
// every folder separator ("\" in the older program's files, "/" here), so
// that a label can wrap it, possibly followed by CR and a note.

// True when the text holds a folder separator.
bool contieneSeparatore(const QString& testo);
// The path of a caption: cut before its first CR, every "\ " and "/ " turned
// back into "\" and "/"; empty when it holds no separator.
QString formaPulitaLogo(const QString& didascalia);
// The display form of a path: a blank after every separator (the path is
// first taken in clean form, so a caption never gets doubled blanks).
QString formaVisualizzataLogo(const QString& percorso);

// Loads the picture of a path given in stored form (CaricaLogo). An empty
// path or one without separator clears the picture. A missing file: the
// path gets CR LF CR LF "Questa Immagine non è stata trovata" and the picture
// is cleared. A file that is not a picture: the message path + CR LF CR LF +
// "Il file selezionato non è un'Immagine riconosciuta dal Programma." and the
// picture is cleared. On success the path is given back in display form.
// Returns true when a picture was loaded.
bool CaricaLogo(QString& percorso, FiguraLogo& figura);

inline const QString NON_IMMAGINE =
    QStringLiteral("Il file selezionato non è un'Immagine riconosciuta dal Programma.");
