#include "shell/finestre/logo_qt.h"

#include <QList>
#include <QPair>

QImage immagineLogo(const FiguraLogo& figura) {
    if (figura.vuota()) return {};
    // The main window's, the document's and the editor's letterhead: a few
    // pictures at most are on screen at once.
    constexpr qsizetype QUANTE = 4;
    static QList<QPair<QByteArray, QImage>> decodificate;
    for (qsizetype i = 0; i < decodificate.size(); ++i) {
        if (decodificate[i].first == figura.bytes()) {
            decodificate.move(i, 0);
            return decodificate.front().second;
        }
    }
    const QImage immagine = QImage::fromData(figura.bytes());
    decodificate.prepend({figura.bytes(), immagine});
    if (decodificate.size() > QUANTE) decodificate.removeLast();
    return immagine;
}
