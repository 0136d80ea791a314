#pragma once

#include "shell/logo.h"

#include <QImage>

// The letterhead's logo picture held as an image (bitmap, JPEG and the other
// formats the platform reads).
class ImmagineLogoQt : public ImmagineLogo {
public:
    bool carica(const QString& percorso) override;
    void svuota() override { immagine = QImage(); }
    const QImage& figura() const { return immagine; }

private:
    QImage immagine;
};
