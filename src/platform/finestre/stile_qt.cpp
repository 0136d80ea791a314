#include "platform/finestre/stile_qt.h"

#include <QGroupBox>
#include <QImageReader>
#include <QStyleOption>
#include <qdrawutil.h>

#include <algorithm>

namespace {
// Fusion's frame image, and the space it leaves above the frame.
const char* const IMMAGINE_CORNICE =
    ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";
constexpr int MARGINE_SUPERIORE = 3;
} // namespace

StileProgramma::StileProgramma(QStyle* base) : QProxyStyle(base) {}

const QPixmap& StileProgramma::corniceGruppo() const {
    if (cornice.isNull()) {
        // The format named and no guessing: no plugin is asked.
        QImageReader lettore(QString::fromLatin1(IMMAGINE_CORNICE), "png");
        lettore.setAutoDetectImageFormat(false);
        cornice = QPixmap::fromImage(lettore.read());
    }
    return cornice;
}

void StileProgramma::drawPrimitive(PrimitiveElement elemento, const QStyleOption* opzione,
                                   QPainter* pittore, const QWidget* widget) const {
    if (elemento == PE_FrameGroupBox && baseStyle()->name() == QLatin1String("fusion") &&
        !corniceGruppo().isNull()) {
        // As Fusion does: the frame starts below the title.
        const auto* gruppo = qobject_cast<const QGroupBox*>(widget);
        int sopra = MARGINE_SUPERIORE;
        if (!gruppo || gruppo->isCheckable() || !gruppo->title().isEmpty())
            sopra += std::max(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight),
                              opzione->fontMetrics.height());
        qDrawBorderPixmap(pittore, opzione->rect.adjusted(0, sopra, 0, 0), QMargins(6, 6, 6, 6),
                          corniceGruppo());
        return;
    }
    QProxyStyle::drawPrimitive(elemento, opzione, pittore, widget);
}
