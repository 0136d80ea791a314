#pragma once

#include <QPixmap>
#include <QProxyStyle>

// The program's style: the desktop's own, except that under Fusion the frame
// of a group box is drawn from Fusion's frame image read as the PNG it is.
// Fusion itself loads that image through the image-format plugins, which
// are all loaded (a few milliseconds) to ask whether they know the file: the
// main window's first paint paid for it. Everything looks the same.
class StileProgramma : public QProxyStyle {
public:
    // Over the given style (taken over), else over the application's default.
    explicit StileProgramma(QStyle* base = nullptr);

    void drawPrimitive(PrimitiveElement elemento, const QStyleOption* opzione, QPainter* pittore,
                       const QWidget* widget = nullptr) const override;

private:
    const QPixmap& corniceGruppo() const;
    mutable QPixmap cornice;
};
