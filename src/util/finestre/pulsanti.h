#pragma once

#include <QString>

#include <functional>

class QAbstractButton;
class QObject;
class QPushButton;
class QWidget;

// A push button of a window or dialog, named for the tests and the screen
// reader's tree; it never becomes the dialog's default button on its own
// (Enter in a field does not press it).
QPushButton* pulsante(const QString& testo, const QString& nome, QWidget* genitore);

// What a check box or an option button does, run when its state changes
// rather than on a click: a screen reader's "Toggle" action changes the
// state without any click, and must be applied as a click is. A check box
// acts on both changes (its new state given), an option button when it
// becomes ticked. A window that sets the state itself while refreshing
// blocks the button's signals meanwhile.
void quandoCambia(QAbstractButton* pulsante, QObject* contesto,
                  std::function<void(bool spuntato)> azione);
