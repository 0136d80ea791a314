#pragma once

#include <QString>

// The colours of the letterhead's windows, as style-sheet colours.
inline const QString GIALLO = QStringLiteral("#ffff00");       // the current line, APPLICA
inline const QString BIANCO = QStringLiteral("#ffffff");       // the other lines
inline const QString CIANO_CHIARO = QStringLiteral("#80ffff"); // "Explorer di Windows"
inline const QString BLU_SCURO = QStringLiteral("#000080");    // the mode's label, the title bar
