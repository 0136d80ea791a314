/*
 * Holds the process-wide currency settings for the length of a scope: the constructor saves four
 * globals and sets a known state, the destructor writes them back. Nested instances must end in
 * reverse order.
 */
#pragma once

#include "util/campo_importo.h"
#include "util/importi.h"

// Sets the process-wide currency for one test and puts the old one back.
class ValutaDiProva {
public:
    explicit ValutaDiProva(const QString& valutaDellaProva = QStringLiteral("Euro"))
        : valuta(ValutaCorrente), simbolo(SimboloValuta), decimali(DecimaliValuta),
          formatoInput(FormatoImportoInput) {
        ValutaCorrente = valutaDellaProva;
        DecimaliValuta = 2;
        FormatoImportoInput.clear();
    }
    ~ValutaDiProva() {
        ValutaCorrente = valuta;
        SimboloValuta = simbolo;
        DecimaliValuta = decimali;
        FormatoImportoInput = formatoInput;
    }
    // A copy would write the saved values back a second time.
    ValutaDiProva(const ValutaDiProva&) = delete;
    ValutaDiProva& operator=(const ValutaDiProva&) = delete;

private:
    QString valuta, simbolo;
    short decimali;
    QString formatoInput;
};
