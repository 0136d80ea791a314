#pragma once

#include "util/campo.h"

#include <QLineEdit>

#include <functional>

// A text box whose keys go through the typing rules of a field (amount and
// number fields, cleaned texts): each typed character and each key or mouse
// release is handed, with the box copied into a Campo, to the window's rule,
// and the Campo is copied back. A paste from the keyboard (Ctrl+V,
// Shift+Insert), from the context menu, by dropping or with the middle button
// reaches the rule as the release of a paste gesture. Keys that type nothing
// (arrows, Home, End, Delete, Enter, Esc, Tab, shortcuts) keep the box's own
// behaviour.
class CasellaCampo : public QLineEdit {
    Q_OBJECT
public:
    // A typed character (Backspace = 8): the rule applies it to the Campo
    // (Campo::applicaTasto for the box's own editing).
    using RegolaTasto = std::function<void(Campo& campo, int carattere)>;
    // A key release (key code, shift state 1 Shift, 2 Ctrl, 4 Alt) or a mouse
    // release (button, -1).
    using RegolaRilascio = std::function<void(Campo& campo, int codice, int stato)>;

    explicit CasellaCampo(QWidget* genitore = nullptr);

    void impostaRegole(RegolaTasto tasto, RegolaRilascio rilascio);

    Campo campo() const;
    void impostaCampo(const Campo& campo);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void keyReleaseEvent(QKeyEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void contextMenuEvent(QContextMenuEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;

private:
    void rilascio(int codice, int stato);

    RegolaTasto regolaTasto;
    RegolaRilascio regolaRilascio;
};
