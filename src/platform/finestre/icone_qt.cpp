/*
 * Paints a calculator into a pixmap at run time; QPixmap needs the application object to exist
 * before the call.
 */
#include "platform/finestre/icone_qt.h"

#include <QPainter>
#include <QPixmap>

QIcon iconaCalcolatrice() {
    QPixmap disegno(32, 32);
    disegno.fill(Qt::transparent);
    QPainter p(&disegno);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(QColor(225, 225, 225));
    p.drawRoundedRect(QRectF(5.5, 2.5, 21, 27), 3, 3);
    p.setBrush(QColor(170, 210, 170));
    p.drawRect(QRectF(8.5, 5.5, 15, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 70, 70));
    // The last key ends at x 22.5 (19 + 3.5) and y 27 (24 + 3), inside the body.
    for (int riga = 0; riga < 3; ++riga)
        for (int colonna = 0; colonna < 3; ++colonna)
            p.drawRect(QRectF(9 + colonna * 5, 15 + riga * 4.5, 3.5, 3));
    return QIcon(disegno);
}
