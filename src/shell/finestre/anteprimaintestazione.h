#pragma once

#include "shell/intestazione.h"

#include <QFrame>

class CorniceIntestazione;

#include <array>

class QLabel;

// The preview of a letterhead as the document will start: in text mode the
// seven heading lines in their fonts and alignment inside a frame (rounded
// and thicker when the letterhead is framed), in logo mode the picture (or
// its caption when there is none), in the other two modes the mode's label
// ("STAMPA SU CARTA INTESTATA", "NESSUNA INTESTAZIONE"). A click anywhere
// on it is announced (it opens the letterhead editor). Screen readers read
// each line by its role ("Ragione Sociale", ...) with its text.
class AnteprimaIntestazione : public QFrame {
    Q_OBJECT
public:
    explicit AnteprimaIntestazione(QWidget* genitore = nullptr);

    void mostra(const Intestazione& intestazione);
    // The lines, the logo and the mode label take the focus with Tab, and
    // Enter or the space bar on them counts as a click.
    void attivabileDaTastiera();
    QLabel* riga(int indice) const { return righe[size_t(indice)]; }
    QLabel* logo() const { return picLogo; }
    QLabel* etichettaModo() const { return txtCartaIntestata; }

Q_SIGNALS:
    void cliccata();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    std::array<QLabel*, RIGHE_INTESTAZIONE> righe{};
    QLabel* picLogo = nullptr;
    QLabel* txtCartaIntestata = nullptr;
    CorniceIntestazione* cornice = nullptr;
};
