#pragma once

#include <QMainWindow>
#include <QVector>

class QLabel;
class QToolButton;
class QWidget;

// The main window: the toolbar of commands on top, the left panel (users,
// archives, letterhead, numbering), the work area for one child window and
// the footer with the version.
class MdiFatture : public QMainWindow {
    Q_OBJECT
public:
    explicit MdiFatture(QWidget* genitore = nullptr);

    // Toolbar button of index k (wlFile(k)); null for k = 2, which has none.
    QToolButton* wlFile(int indice) const { return pulsanti.value(indice); }

public Q_SLOTS:
    void wlFile_Click(int indice);

private:
    QWidget* creaBarra();
    QWidget* creaPannelloSinistro();
    QWidget* creaPiede();

    QVector<QToolButton*> pulsanti;
    QWidget* pannelloSinistro = nullptr;
    QWidget* areaDiLavoro = nullptr;
    QWidget* finestraCorrente = nullptr;
    QLabel* lbVersione = nullptr;
    QLabel* lbData = nullptr;
};
