#pragma once

#include "util/campo.h"
#include "util/tasti.h"

#include <QString>

// Typing rules of amount fields and number fields. A key press hands the
// typed character in and out: set to 0 (TastoIgnorato) the key is swallowed,
// otherwise the field's own editing applies it.

// Amount template: an optional "-" (negative amounts allowed) and the picture
// of the integer part, such as "000.000.000" or "-000.000.000", optionally
// followed by a mask of its own from the first "#". Composed format: sign,
// total width in two characters and the currency mask, as "+14##,##.00".

// The composed amount format of the input dialog, used by amount fields that
// name no template. The dialog sets it when it asks for an amount.
inline QString FormatoImportoInput;

// What the field rules read from a composed format.
struct FormatoImporto {
    bool negativi = false;    // first character "-"
    int larghezza = 0;        // W: characters 2 and 3
    bool conDecimali = false; // the mask has a "."
    int decimali = 0;         // D
    int larghezzaIntera = 0;  // IW: W - D - 1 with decimals, else W
    int cifreIntere = 0;      // N = IW - Int(IW / 4), for the paste cleaning
    QString maschera;         // from the fourth character
};
FormatoImporto leggeFormatoImporto(const QString& composto);

// True for a text already in composed form (sign, width, mask).
bool eFormatoComposto(const QString& formato);

// The composed format that a field uses: an empty text means
// FormatoImportoInput, an amount template is composed, a composed format is
// taken as it is.
QString formatoCompostoDi(const QString& modello);

// Turns a template into its composed format (in place). With action 1 it then
// treats a paste gesture on the field (FormatImportoEsplode action 1).
void FormatImportoCompone(QString& modello);
void FormatImportoCompone(QString& modello, int azione, int codiceTasto, int stato, Campo& campo);

// Key press (evento 3) or release (evento 0) in an amount field. carattere is
// the typed character on a key press (in and out), the shift state on a
// release; codice is the key code or mouse button of a release.
void EventiPrezzo(int evento, int codice, Campo& campo, int& carattere,
                  const QString& modello = {});

// Decides a key press in an amount field. gestito is false when the key is an
// edit of the integer part that the caller still has to carry out.
void DecimaliPrezzo(int evento, Campo& campo, int& carattere, bool& gestito,
                    const QString& formato);

// Typing over a selection of an amount field; carattere stays set only for a
// "-" that must go on to the usual rules.
void SostituisceSelezione(Campo& campo, int& carattere, const QString& formato);

// Re-normalises an amount field after a selection was replaced or deleted.
void RiformattaImporto(Campo& campo, const QString& formato);

// Cleans the field after a paste: action 1 only after a paste gesture
// (Shift+Insert, Ctrl+V, right button), action 2 always.
void FormatImportoEsplode(const QString& formato, int azione, int codice, int stato, Campo& campo);

// Keeps the digits of a pasted text around its last "." or ",". With w = 0
// (number fields) the field gets the plain number; otherwise its integer part
// is cut to |w| characters and the field shows it in display form. A minus
// before the first digit counts only with w <= 0.
void RipulisceIncollato(Campo& campo, int w);

// Number fields (document numbers, quantities, rates) with a template such as
// "00000": evento 3 key press, 0 release, 4 final formatting. On a release
// carattere is the shift state (-1 for the mouse).
void EventiNumero(int evento, int codice, Campo& campo, int& carattere, const QString& modello);
