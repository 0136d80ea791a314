#pragma once

class QCoreApplication;

// Qt's own texts in Italian (the buttons of the message boxes, the standard
// dialogs, the context menus of the text boxes), from the translations
// installed with Qt (Debian's qt6-translations-l10n), and the Italian forms
// of dates and numbers in Qt's controls. False when the translations are not
// installed: Qt's texts then stay in English.
bool caricaTraduzioniQt(QCoreApplication& applicazione);
