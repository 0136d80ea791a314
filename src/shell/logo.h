#pragma once

#include <QString>

// The logo picture of a letterhead. The logic only decides which file to
// load and what the caption shows; the windows load the picture itself.
class ImmagineLogo {
public:
    virtual ~ImmagineLogo() = default;
    // Loads the picture; false when the file cannot be read as a picture
    // (the image is then empty).
    virtual bool carica(const QString& percorso) = 0;
    virtual void svuota() = 0;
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

// Loads the picture of a path given in stored form into the image
// (CaricaLogo). An empty path or one without separator clears the image.
// A missing file: the path gets CR LF CR LF "Questa Immagine non è stata
// trovata" and the image is cleared. A file that is not a picture: the
// message path + CR LF CR LF + "Il file selezionato non è un'Immagine
// riconosciuta dal Programma." and the image is cleared. On success the path
// is given back in display form. Returns true when a picture was loaded.
bool CaricaLogo(QString& percorso, ImmagineLogo* immagine);
