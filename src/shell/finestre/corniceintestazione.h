#pragma once

#include <QFrame>

// The frame around a letterhead's lines, in the main window's preview and in
// the letterhead editor: rounded and thicker when the letterhead is framed,
// thin and dotted otherwise. Painted here rather than by a style sheet, which
// would bring the whole style-sheet machinery into the program's start-up.
class CorniceIntestazione : public QFrame {
public:
    explicit CorniceIntestazione(QWidget* genitore = nullptr);
    void impostaRiquadrata(bool riquadrata);
    bool riquadrata() const { return conRiquadro; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    bool conRiquadro = false;
};
