#pragma once

#include <QString>
#include <QStringList>

// Texts and numbers as the electronic invoice admits them.

// A text of the "Latin" kinds (Basic Latin and Latin-1 Supplement), on one
// line, at most massimo characters: the characters of code page 1252
// outside Latin-1 get their plain form (the typographic apostrophe "'",
// "€" "EUR", the dashes "-"), any other character its letter without
// accents, control characters (line ends and TAB among them) a blank; runs
// of blanks become one.
QString testoLatino(const QString& testo, int massimo);
// The same text whole, in parts of at most massimo characters cut at a
// blank (inside a word only when the word alone is longer than a part).
QStringList testoLatinoInParti(const QString& testo, int massimo);
// The same in Basic Latin only (accented letters without their accents).
QString testoAscii(const QString& testo, int massimo);

// An amount with a point and two decimals ("1767.33", "-5.00", "0.00").
QString importoXml(double valore);
// A rate with a point and two decimals ("22.00", "10.50").
QString aliquotaXml(double valore);
