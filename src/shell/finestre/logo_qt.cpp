#include "shell/finestre/logo_qt.h"

bool ImmagineLogoQt::carica(const QString& percorso) {
    QImage letta;
    if (!letta.load(percorso)) {
        immagine = QImage();
        return false;
    }
    immagine = letta;
    return true;
}
