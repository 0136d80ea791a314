#pragma once

// Window placing arithmetic, in twips.

struct Rettangolo {
    double sinistra = 0, alto = 0, larghezza = 0, altezza = 0;
    bool operator==(const Rettangolo&) const = default;
};

struct Punto {
    double sinistra = 0, alto = 0;
    bool operator==(const Punto&) const = default;
};

// Left and top that centre a window on the screen, moved by the offsets
// (whole twips, halves by integer division).
Punto CentraFinestra(long larghezzaSchermo, long altezzaSchermo, long larghezza, long altezza,
                     long spostamentoX = 0, long spostamentoY = 0);

// The desktop area not covered by the taskbar. The taskbar's rectangle is in
// pixels (left, top, right, bottom) and is turned into twips with the
// screen's vertical twips per pixel.
Rettangolo CalcolaAreaDiLavoro(double barraSinistra, double barraAlto, double barraDestra,
                               double barraBasso, double twipsPerPixel, double larghezzaSchermo,
                               double altezzaSchermo);

// The main window's place in the work area (the desktop less the taskbar):
// in each direction at the area's start when the window is as large as the
// area or larger, otherwise centred in it (whole units, halves by integer
// division).
Punto posizioneNellAreaDiLavoro(const Rettangolo& area, long larghezza, long altezza);

// After a drag: pulls a window back so that at least a quarter of its width
// and half of its height stay inside the screen (or the parent).
Punto tieneSulloSchermo(Punto posizione, double larghezza, double altezza,
                        double larghezzaContenitore, double altezzaContenitore);
