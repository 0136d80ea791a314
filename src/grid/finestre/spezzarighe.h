#pragma once

#include <QStringList>

class QFont;

// SpezzaRighe: a text wrapped into the lines it shows in a box of that width
// (pixels) with that font, word by word as a multi-line text box wraps it (a
// word longer than the line is cut). The text is split at its line breaks
// (CR LF, or a lone LF) into paragraphs, each without its trailing blanks;
// the first line of every paragraph after the first keeps the CR LF before
// it, so that the lengths of the lines add up to positions in the text.
QStringList SpezzaRighe(const QString& testo, const QFont& font, int larghezza);
