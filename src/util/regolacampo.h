#pragma once

#include "util/campo.h"

#include <QString>

#include <functional>

// The rules a text box follows while the user types in it, as the box's
// Campo sees them. The windows bind them to their boxes (AdattatoreCampo);
// the logic that models a box without a window runs them on its Campo.
struct RegolaCampo {
    // A key press: the typed character in and out (0 swallows the key; a
    // changed character is typed instead). 8 is Backspace, 13 Enter (only
    // multi-line boxes hand Enter to the rule).
    std::function<void(Campo&, int& carattere)> tasto;
    // A key release (key code, shift state 1 Shift, 2 Ctrl, 4 Alt) or the
    // end of a paste made with the mouse (context menu or drop: the right
    // button, shift state -1).
    std::function<void(Campo&, int codice, int stato)> rilascio;
    // The final formatting of number fields, asked by the window.
    std::function<void(Campo&)> finale;

    // An amount field (EventiPrezzo) with an amount template such as
    // "-000.000.000" or a composed format; empty means the input dialog's
    // format.
    static RegolaCampo importo(const QString& modello = {});
    // A number field (EventiNumero) with a template such as "00000".
    static RegolaCampo numero(const QString& modello);
    // Free text: every typed character cleaned alone (PulisceTesto with the
    // extra refused characters), the whole text after a paste
    // (PulisceDopoIncolla), Enter a line break in a multi-line box, Tab
    // discarded.
    static RegolaCampo testo(const QString& extra = {});
    // Only the given characters, and Backspace, are accepted; a paste keeps
    // only those characters.
    static RegolaCampo soloCaratteri(const QString& ammessi);
};
