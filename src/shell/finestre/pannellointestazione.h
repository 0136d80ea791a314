#pragma once

#include "shell/intestazione.h"

#include <QFrame>

#include <array>

class AnteprimaIntestazione;
class QCheckBox;
class QPushButton;
class QRadioButton;

// The main window's letterhead panel: the user's default letterhead under
// the title bar "INTESTAZIONE DOCUMENTO", the frame box "Riquadra
// intestazioni" and the alignment options (both only for text headings),
// the seven lines or the logo or the mode's label. The frame box and the
// alignment act at once; a click anywhere else, or Enter on a line, opens
// the letterhead editor.
class PannelloIntestazione : public QFrame {
    Q_OBJECT
public:
    explicit PannelloIntestazione(QWidget* genitore = nullptr);

    void mostra(const Intestazione& intestazione);
    AnteprimaIntestazione* anteprima() const { return vista; }

Q_SIGNALS:
    // The letterhead editor is asked for.
    void editorRichiesto();
    void riquadroCambiato(bool riquadro);
    void allineamentoCambiato(int allineamento);

protected:
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    QPushButton* titolo = nullptr;
    QCheckBox* chRiquadro = nullptr;
    AnteprimaIntestazione* vista = nullptr;
    QFrame* frmAllineamento = nullptr;
    std::array<QRadioButton*, 3> alOption{};
};
