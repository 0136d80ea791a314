#pragma once

#include <QWidget>

// A child window of the main window's work area (the document list, the
// invoice editor, the purchases register, the income tax window). The main
// window shows one at a time and refreshes it after each of its commands.
class FinestraFiglia : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Copies the logic's state onto the controls.
    virtual void aggiorna() {}
    // The main window refused to close while this window is shown: what the
    // window holds open is completed (the document list's editing panel).
    virtual void chiusuraRifiutata() {}

Q_SIGNALS:
    // Something the main window shows has changed (the selected document,
    // the year's lists): the main window refreshes itself.
    void cambiata();
};
