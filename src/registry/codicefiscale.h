#pragma once

#include "util/campo.h"

#include <QString>

// The fiscal code of a natural person: the base code of sixteen characters
// (no letter substitutions for coinciding codes).

// The letters of a surname or first name in upper case: letters with a
// diacritic become their base letter (À → A, Ç → C), Æ Œ Ø ß become AE, OE,
// O, SS; every other character (blanks, apostrophes, hyphens, digits) goes.
QString lettereDelNome(const QString& testo);

// Three letters: consonants, then vowels, then "X".
QString gruppoCognome(const QString& cognome);
// With four or more consonants the first, third and fourth; otherwise as the
// surname.
QString gruppoNome(const QString& nome);

// "A".."T" for the months 1 to 12; empty outside.
QString letteraMese(int mese);

// The check letter of the first fifteen characters (upper-case letters and
// digits).
QChar carattereControllo(const QString& quindici);

// The code from the boxes of the dialog: surname, first name, sex "M" or
// "F", date "dd/mm/yy" (digits only) and the four-character municipality
// code. The caller has checked the data.
QString codiceFiscale(const QString& cognome, const QString& nome, const QString& sesso,
                      const QString& data, const QString& codiceComune);

// True when the date box holds "dd/mm/yy" with digits only.
bool dataCompleta(const QString& data);

// The date box made compatible when it loses the focus: day above 31 → 31,
// 0 → 01; month above 12 → 12, 0 → 01; February up to 29 (28 when the
// two-digit year is not a multiple of 4); April, June, September, November
// up to 30. A pair read as its leading digits (none = 0); a pair that breaks
// no rule keeps its text.
QString dataCompatibile(const QString& data);

// Typing in the date box, in overwrite mode over "dd/mm/yy" (Campo holds
// the box): an accepted key replaces the character after the caret and the
// caret jumps over "/". Backspace (8) moves the caret left; Delete is
// disabled (the window does not pass it). Returns true when the text changed.
bool tastoData(Campo& campo, int codiceTasto);
// The caret moved by the arrow keys or a click: placed off a "/".
void cursoreData(Campo& campo, int posizione, bool versoSinistra);

// Typing in the sex box: "M" and "F" only (any case); a space toggles
// (empty or "F" → "M", "M" → "F"). Returns true when the text changed.
bool tastoSesso(Campo& campo, int codiceTasto);
