#pragma once

#include "printing/misura.h"

// Text measured with the real fonts of the machine (the windows program
// installs it): the width of a heading line in its own font, size and
// weight, and the lines of the customer text wrapped in the measuring box
// (4872 twips wide, Arial 10,5 points). Sizes are set in pixels of one twip,
// so the metrics come out in twips whatever the screen.
class MisuraQt : public MisuraTesto {
public:
    double larghezza(const QString& testo, const QString& font, double punti, bool grassetto,
                     bool corsivo) const override;
    int righeVisualizzate(const QString& testo) const override;
};
