#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The letterhead's fonts on this platform's screen.

// Registers the installed families that stand in for the older program's
// font names (Arial: Liberation Sans, ...), so that a line stored in Arial
// shows in Liberation Sans. Done once; later calls do nothing.
void installaSostitutiFont();

// The installed font families.
QStringList famiglieInstallate();

// The font of a letterhead line on screen.
QFont fontDellaRiga(const QString& famiglia, double punti, bool grassetto, bool corsivo);

// The size a font really takes when asked for that size.
double dimensioneEffettiva(const QString& famiglia, double punti);

// A letterhead line's alignment (AllineaSinistra, AllineaDestra, centred
// otherwise) on screen.
Qt::Alignment allineamentoDi(int allineamento);
