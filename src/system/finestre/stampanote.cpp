/*
 * Draws a list of text lines on a QPrinter, turning a layout fixed in twips into device units.
 * stampaNote does the drawing and tells of failure through its result alone, while
 * stampaNoteSuPredefinita finds the printer, calls it and shows the messages. The font size is
 * settled from the widest line before anything is drawn, so the whole job has one size.
 */
#include "system/finestre/stampanote.h"

#include "platform/interazione.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace {
constexpr double TWIPS_PER_POLLICE = 1440;
constexpr double COLONNA_INIZIALE = 600; // column 5 of 120 twips
constexpr double RIGA_INIZIALE = 1200;   // line 5 of 240 twips
constexpr double ALTEZZA_RIGA = 240;
} // namespace

bool stampaNote(QPrinter& stampante, const QStringList& righe) {
    QPainter pittore;
    if (!pittore.begin(&stampante)) return false;
    const double scala = stampante.resolution() / TWIPS_PER_POLLICE; // device units a twip
    const QRectF pagina = stampante.pageRect(QPrinter::DevicePixel);
    const double sinistra = COLONNA_INIZIALE * scala;
    const double riga = ALTEZZA_RIGA * scala;

    QFont carattere;
    carattere.setPointSizeF(9);
    pittore.setFont(carattere);
    const double disponibile = pagina.width() - 2 * sinistra;
    double piuLarga = 0;
    const QFontMetricsF misure(pittore.font(), &stampante);
    for (const QString& r : righe) piuLarga = std::max(piuLarga, misure.horizontalAdvance(r));
    if (piuLarga > disponibile && disponibile > 0) {
        carattere.setPointSizeF(std::max(5.0, 9 * disponibile / piuLarga));
        pittore.setFont(carattere);
    }
    const double ascendente = QFontMetricsF(pittore.font(), &stampante).ascent();

    double alto = RIGA_INIZIALE * scala;
    for (const QString& r : righe) {
        // Tested before drawing, so a new page starts only when a line is left to go on it.
        if (alto + riga > pagina.height()) {
            stampante.newPage();
            alto = RIGA_INIZIALE * scala;
        }
        // drawText takes the baseline, so the ascent is added to put the top of the text at alto.
        pittore.drawText(QPointF(sinistra, alto + ascendente), r);
        alto += riga;
    }
    return pittore.end();
}

bool stampaNoteSuPredefinita(const QStringList& righe) {
    const QPrinterInfo predefinita = QPrinterInfo::defaultPrinter();
    if (predefinita.isNull()) {
        MsgBox(QStringLiteral("Nessuna stampante predefinita è installata: le note non sono "
                              "state stampate."));
        return false;
    }
    QPrinter stampante(predefinita);
    // value(0) gives an empty name for an empty list, where righe[0] would be out of range.
    stampante.setDocName(righe.value(0));
    if (!stampaNote(stampante, righe)) {
        MsgBox(QStringLiteral("La stampante \"") + predefinita.printerName() +
               QStringLiteral("\" non ha accettato la stampa delle note."));
        return false;
    }
    return true;
}
