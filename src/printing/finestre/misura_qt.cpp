/*
 * Measures texts with Qt's real font metrics, in twips. Both methods take their font from
 * fontInTwips, which makes one pixel stand for one twip, so widths can be compared directly with
 * the measuring box without knowing the screen's resolution.
 */
#include "printing/finestre/misura_qt.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace {
constexpr double TWIPS_PER_PUNTO = 20;

QFont fontInTwips(const QString& nome, double punti, bool grassetto, bool corsivo) {
    QFont font(nome);
    // 10.5 points become 210 pixels. The lower limit of 1 is there because Qt refuses a pixel size
    // of zero or less.
    font.setPixelSize(std::max(1, int(std::lround(punti * TWIPS_PER_PUNTO))));
    font.setBold(grassetto);
    font.setItalic(corsivo);
    return font;
}
} // namespace

double MisuraQt::larghezza(const QString& testo, const QString& font, double punti, bool grassetto,
                           bool corsivo) const {
    if (testo.isEmpty()) return 0;
    return QFontMetricsF(fontInTwips(font, punti, grassetto, corsivo)).horizontalAdvance(testo);
}

int MisuraQt::righeVisualizzate(const QString& testo) const {
    // CR LF comes first in the pattern so that it counts as one break and not two.
    static const QRegularExpression acapo(QStringLiteral("\r\n|\n|\r"));
    const QFont font = fontInTwips(QStringLiteral("Arial"), PUNTI_CASELLA_MISURA, false, false);
    QTextOption opzione;
    opzione.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    int righe = 0;
    for (const QString& paragrafo : testo.split(acapo)) {
        QTextLayout layout(paragrafo, font);
        layout.setTextOption(opzione);
        layout.beginLayout();
        int qui = 0;
        for (QTextLine riga = layout.createLine(); riga.isValid(); riga = layout.createLine()) {
            riga.setLineWidth(LARGHEZZA_CASELLA_MISURA);
            ++qui;
        }
        layout.endLayout();
        // An empty paragraph still takes a line: "a", a blank line and "b" give 3.
        righe += std::max(qui, 1);
    }
    return std::max(righe, 1);
}
