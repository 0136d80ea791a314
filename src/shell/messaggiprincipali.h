#pragma once

#include <QString>

// Texts of the main window that depend on no state of the archive.

// The screen check of the first activation: message A when the desktop's
// scaling is neither 100 % nor 125 % (scala 1 or 1.25, the two of twelve and
// fifteen twips per pixel), message B when the screen is narrower than 1024
// pixels; empty when neither applies.
QString testoControlloSchermo(double scala, int larghezzaPixel);
// The font size of that note: 10 at 100 %, else 8.
int dimensioneControlloSchermo(double scala);

// "?" beside the archive buttons.
extern const QString AIUTO_ARCHIVI;

// A command whose window is not part of the program yet.
QString finestraNonDisponibile(const QString& nome);
