#pragma once

#include <QString>

// How wide a text is and how many lines it takes: the invoice print needs
// the width of the widest heading line (for the letterhead cell) and the
// display lines of the customer text in the measuring box (4872 twips wide,
// Arial 10,5 points, word wrap), for its page padding. The logic runs
// without fonts: this base class approximates by the 47-character ruler
// that fills the measuring box ("123456789/123456789/123456789/123456789/
// 1234567"); the windows install a measure made with the real fonts.
class MisuraTesto {
public:
    virtual ~MisuraTesto() = default;

    // Width in twips of a text in a font of that size (points) and weight.
    virtual double larghezza(const QString& testo, const QString& font, double punti,
                             bool grassetto, bool corsivo) const;

    // Lines the text occupies in the measuring box (at least 1); CR LF
    // starts a new line.
    virtual int righeVisualizzate(const QString& testo) const;
};

// The measuring box.
inline constexpr int LARGHEZZA_CASELLA_MISURA = 4872; // twips
inline constexpr double PUNTI_CASELLA_MISURA = 10.5;
inline constexpr int CARATTERI_RIGHELLO = 47;

// The measure in use; never null (the approximation until one is installed).
MisuraTesto& misuraTesto();
void impostaMisuraTesto(MisuraTesto* nuova);
