/*
 * Computes window positions and the free screen area from plain numbers, keeping no state.
 */
#include "system/posizioni.h"

#include <cmath>

Punto CentraFinestra(long larghezzaSchermo, long altezzaSchermo, long larghezza, long altezza,
                     long spostamentoX, long spostamentoY) {
    // Each half is a whole-number division: a 10200 window on a 15360 screen starts at 7680 - 5100
    // = 2580.
    return {double(larghezzaSchermo / 2 + spostamentoX - larghezza / 2),
            double(altezzaSchermo / 2 + spostamentoY - altezza / 2)};
}

Rettangolo CalcolaAreaDiLavoro(double barraSinistra, double barraAlto, double barraDestra,
                               double barraBasso, double twipsPerPixel, double sw, double sh) {
    const double sinistra = barraSinistra * twipsPerPixel;
    const double alto = barraAlto * twipsPerPixel;
    const double destra = barraDestra * twipsPerPixel;
    const double basso = barraBasso * twipsPerPixel;
    const double w = std::trunc(destra - sinistra);
    const double h = std::trunc(basso - alto);
    if (sinistra <= 0 && alto <= 0) {
        // A bar at the left and top edges is taken as vertical when it ends before 90% of the
        // screen width.
        if (destra < 0.9 * sw) { // a bar on the left
            // More than half of the bar lies off the screen, so only a strip of 50 is left for it.
            if (std::abs(sinistra) > w / 2) return {50, 0, sw - 50, sh};
            return {w, 0, sw - w, sh};
        }
        return {0, h, sw, sh - h}; // a bar at the top
    }
    if (sinistra <= 0) return {0, 0, sw, sh - h}; // at the bottom
    return {0, 0, sw - w, sh};                    // at the right
}

Punto posizioneNellAreaDiLavoro(const Rettangolo& area, long larghezza, long altezza) {
    const auto asse = [](double inizio, double spazio, long misura) {
        // A window that does not fit starts at the area's edge instead of before it.
        if (misura >= long(spazio)) return inizio;
        return inizio + double(long(spazio) / 2 - misura / 2);
    };
    return {asse(area.sinistra, area.larghezza, larghezza), asse(area.alto, area.altezza, altezza)};
}

// At least a quarter of the width stays on screen: with w 1000 and cw 5000, the left lies between
// -750 and 4750.
Punto tieneSulloSchermo(Punto p, double w, double h, double cw, double ch) {
    if (p.sinistra < -0.75 * w) p.sinistra = -0.75 * w;
    if (p.sinistra > cw - 0.25 * w) p.sinistra = cw - 0.25 * w;
    if (p.alto < -1) p.alto = 0;
    if (p.alto > ch - 0.5 * h) p.alto = ch - 0.5 * h;
    return p;
}
