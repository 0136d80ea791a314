#include "shell/finestre/logo_qt.h"

#include "platform/filesistema.h"

bool ImmagineLogoQt::carica(const QString& percorso) {
    // Read by the rules of every data file: a regular file of a picture's size.
    const FileLetto file = leggeFile(percorso, TipoFile::Logo);
    QImage letta;
    if (!file.letto() || !letta.loadFromData(file.bytes)) {
        immagine = QImage();
        return false;
    }
    immagine = letta;
    return true;
}
