#pragma once

#include <QStringList>

class QPrinter;

// "Stampa queste Note": plain text lines on a printer, 9 points, each line at
// column 5 (600 twips) and the first at line 5 (1200 twips), one line every
// 240 twips; a page that is full continues on the next one at line 5. A line
// too wide for the page shrinks the font so that nothing is cut off.
// False when the printer cannot be started.
bool stampaNote(QPrinter& stampante, const QStringList& righe);

// The same on the default printer. With no printer installed, or when it
// fails, the user is told and the result is false.
bool stampaNoteSuPredefinita(const QStringList& righe);
