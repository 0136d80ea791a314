#pragma once

#include <QString>

// The main window's commands on the backup of the archive in use: they ask
// the user through the interaction (file dialog, folder browser, messages)
// and run the backup and the restore of copiasicurezza.h.

inline const QString TITOLO_COPIA_SICUREZZA = QStringLiteral("Copia di sicurezza");
inline const QString TITOLO_RIPRISTINO_COPIA = QStringLiteral("Ripristina copia di sicurezza");
inline const QString FILTRO_COPIA_SICUREZZA = QStringLiteral("Copie di sicurezza (*.zip)");

// "Copia di sicurezza": the zip chosen in the save dialog (proposed: the
// dated name in the documents folder; ".zip" added to a name without it),
// written and read back; the result or the reason in a message. True when
// the backup was written.
bool chiedeCopiaSicurezza(const QString& cartellaArchivio);

// "Ripristina copia di sicurezza": the zip chosen, then the new archive
// folder chosen with the folder browser (its O.K. only on a folder that may
// receive it: empty, outside the archive in use), the restore and its
// message. Returns the folder restored, empty when nothing was.
QString chiedeRipristinoCopia(const QString& cartellaArchivio);

// At start-up: the monthly reminder when it is due, with the offer to make
// the backup at once.
void promemoriaAllAvvio(const QString& cartellaArchivio);
