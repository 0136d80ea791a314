#include "printing/misura.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
// The width of one character of the ruler in the measuring box's font.
constexpr double TWIPS_PER_CARATTERE = double(LARGHEZZA_CASELLA_MISURA) / CARATTERI_RIGHELLO;
// A bold face is about a tenth wider.
constexpr double FATTORE_GRASSETTO = 1.1;

// Lines of one paragraph wrapped at the ruler's width: whole words move to
// the next line; a word longer than a line is cut.
int righeParagrafo(const QString& paragrafo) {
    int righe = 1;
    int lunghezza = 0;
    for (const QString& parola : paragrafo.split(QLatin1Char(' '))) {
        int n = int(parola.size());
        if (lunghezza > 0 && lunghezza + 1 + n <= CARATTERI_RIGHELLO) {
            lunghezza += 1 + n;
            continue;
        }
        if (lunghezza > 0) {
            ++righe;
            lunghezza = 0;
        }
        while (n > CARATTERI_RIGHELLO) {
            ++righe;
            n -= CARATTERI_RIGHELLO;
        }
        lunghezza = n;
    }
    return righe;
}

MisuraTesto misuraApprossimata;
MisuraTesto* misuraInUso = &misuraApprossimata;
} // namespace

double MisuraTesto::larghezza(const QString& testo, const QString&, double punti, bool grassetto,
                              bool) const {
    return double(testo.size()) * TWIPS_PER_CARATTERE * punti / PUNTI_CASELLA_MISURA *
           (grassetto ? FATTORE_GRASSETTO : 1.0);
}

int MisuraTesto::righeVisualizzate(const QString& testo) const {
    static const QRegularExpression acapo(QStringLiteral("\r\n|\n|\r"));
    int righe = 0;
    for (const QString& paragrafo : testo.split(acapo)) righe += righeParagrafo(paragrafo);
    return std::max(righe, 1);
}

MisuraTesto& misuraTesto() {
    return *misuraInUso;
}

void impostaMisuraTesto(MisuraTesto* nuova) {
    misuraInUso = nuova ? nuova : &misuraApprossimata;
}
