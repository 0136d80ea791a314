/*
 * Paints the letterhead's border, choosing the outline from one flag whose change asks for a
 * repaint.
 */
#include "shell/finestre/corniceintestazione.h"

#include <QPainter>

CorniceIntestazione::CorniceIntestazione(QWidget* genitore) : QFrame(genitore) {
    setObjectName(QStringLiteral("cornice"));
}

void CorniceIntestazione::impostaRiquadrata(bool riquadrata) {
    if (riquadrata == conRiquadro) return;
    conRiquadro = riquadrata;
    update();
}

void CorniceIntestazione::paintEvent(QPaintEvent* evento) {
    QFrame::paintEvent(evento);
    QPainter p(this);
    if (conRiquadro) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 2));
        // Half of the 2-pixel pen falls outside its path, so the 1-pixel inset keeps the stroke
        // inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    } else {
        p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
