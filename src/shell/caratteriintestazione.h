#pragma once

#include "shell/intestazione.h"

#include <QString>
#include <QStringList>

// The fonts of the letterhead's lines. Stored files and prints keep the
// older program's font names (Arial, MS Sans Serif, Times New Roman, ...),
// which this platform has under other names: on screen each shows through an
// installed family that stands in for it, and the editor's font list offers
// both.

// The useful fonts: the ones the editor's list shows unless every font is
// asked for.
const QStringList& fontsUtili();

// The installed families that may stand in for a font name, best first
// ("Arial": "Liberation Sans", "Arimo", "DejaVu Sans"); none for a name
// without a known stand-in. Names are compared without regard to case.
QStringList sostitutiFont(const QString& nome);

// The family a font name shows in on screen, among the installed ones: the
// font itself when installed, else its first installed stand-in, else the
// name as it is (the system then picks a font for it).
QString famigliaDaMostrare(const QString& nome, const QStringList& installati);

// Every font name that has stand-ins, for the windows to register them.
QStringList fontsConSostituti();

// The editor's font list (FontsUtili): with tutti every installed family,
// otherwise the useful fonts that are installed or have an installed
// stand-in, and those stand-ins; in both cases the useful fonts available
// through a stand-in and the fonts of the seven lines are there too. Sorted
// without regard to case, each name once.
QStringList FontsUtili(bool tutti, const QStringList& installati, const Intestazione& intestazione);

// The sample of the selected font ("esempio stile selezionato" and the same
// in capitals).
inline const QString ESEMPIO_STILE =
    QStringLiteral("esempio stile selezionato - ESEMPIO STILE SELEZIONATO");
