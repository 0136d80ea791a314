#pragma once

#include <QString>

// Amounts as texts. Every amount is shown, kept in grid cells, stored in files
// and printed in its display form (1.234,50: "." between thousands, "," before
// the decimals, an empty text for zero) and read back through its machine form
// (1234.50) and the leading-number rule.

// The currency of the selected year, shared by the whole program.
inline QString ValutaCorrente;   // "Euro" or "Lire"; empty until a year is chosen
inline QString SimboloValuta;    // "€" or "£"; printed beside totals
inline short DecimaliValuta = 2; // decimals of "Euro" and "Dollari"

// DecimaliValuta as the formatter reads it: 0 (or less) counts as 2.
int decimaliValuta();

// Sets the currency for a year: "Lire"/"£" before 2002, "Euro"/"€" from 2002 on.
void impostaValutaAnno(int anno);

// The currency that an empty name stands for: ValutaCorrente, else "Euro".
QString valutaEffettiva(const QString& valuta = {});

// Mask of a currency: "##,##" for "Lire", "##,##." and DecimaliValuta zeros
// for "Euro" and "Dollari", empty for anything else.
QString fMoneta(const QString& valuta);

// Decimals of a mask: the characters after its first "." (0 without one).
int decimaliMaschera(const QString& maschera);

// fValuta modes.
enum ModoValuta { ModoModifica = 0, ModoVisualizza = 1 };

// Mode 1 (display form): rounded to the mask's decimals through 15
// significant digits, halves away from zero; 0 gives "". Mode 0 (editing
// form): as display, but trailing decimal zeros dropped (12 gives "12,"), and
// below 1 the unrounded decimals (0.05 gives ",05").
QString fValuta(int modo, double valore, const QString& maschera);

// Display form of an amount in a currency (empty: the current one, else Euro).
QString Formatta(double valore, const QString& valuta = {});

// True when the display form cannot hold the amount: not a number, or more
// than 15 significant digits with the currency's decimals (at most
// 9.999.999.999.999,99 in Euro, 999.999.999.999.999 in Lire).
bool importoFuoriScala(double valore, const QString& valuta = {});
// The largest amount the display form holds, in display form.
QString importoMassimo(const QString& valuta = {});
// Formatta for computed totals: TESTO_FUORI_SCALA in place of an amount the
// display form cannot hold (never a blank or a wrong figure; read back as 0).
inline const QString TESTO_FUORI_SCALA = QStringLiteral("fuori scala");
QString formattaInScala(double valore, const QString& valuta = {});

// Machine form of an amount text, in place: trimmed, no non-breaking spaces,
// no ".", "," made ".". "1.234,50" becomes "1234.50".
void CompattaLire(QString& testo);

// An amount text read as a number: machine form, then the leading-number rule
// (numeroIniziale).
double valoreImporto(const QString& testo);

// A number rounded to a number of decimals through its 15 significant digits,
// halves away from zero, as plain digits.
struct CifreArrotondate {
    bool negativo = false;
    QString intere;   // no leading zeros, "0" at least
    QString decimali; // exactly as many as asked
    bool zero = true; // every digit is 0
};
CifreArrotondate arrotondaCifre(double valore, int decimali);

// A number as plain text with a "." before the decimals, at least
// cifreIntereMinime integer digits (leading zeros; 0 drops the lone "0" of
// magnitudes below 1) and exactly `decimali` decimals, rounded as above:
// 12 with 5 and 0 gives "00012", 12.5 with 1 and 3 gives "12.500".
QString formattaNumero(double valore, int cifreIntereMinime, int decimali);
