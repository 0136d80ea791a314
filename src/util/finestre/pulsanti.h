#pragma once

#include <QString>

class QPushButton;
class QWidget;

// A push button of a window or dialog, named for the tests and the screen
// reader's tree; it never becomes the dialog's default button on its own
// (Enter in a field does not press it).
QPushButton* pulsante(const QString& testo, const QString& nome, QWidget* genitore);
