#pragma once

#include "printing/opzionistampe.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// The final-save dialog (frmOpzioniStampe), shown modally after a print:
// the final documents already in "AttiDefinitivi" (double click opens one),
// the notes, "save as final", "temporary file", "save as PDF", the file
// manager on the folder and "E S C E ". The list is compared with the folder every second.
class DialogoOpzioniStampe : public QDialog {
    Q_OBJECT
public:
    // The options must have been prepared by SalvaComeDOC.
    explicit DialogoOpzioniStampe(OpzioniStampe& opzioniStampe, QWidget* genitore = nullptr);

    QPushButton* comando(int indice) const { return comandi[indice]; }
    QPushButton* esce() const { return cmdAnnulla; }
    QPushButton* cartella() const { return cmdCartellaWin; }
    QListWidget* elenco() const { return file1; }
    QPlainTextEdit* note() const { return lbNote; }

    // Timer1: the list anew from the folder, keeping the selected position.
    void aggiornaElenco();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void doppioClick(QListWidgetItem* voce);

    OpzioniStampe& opzioni;
    QListWidget* file1 = nullptr;
    QPlainTextEdit* lbNote = nullptr;
    QPushButton* comandi[3] = {nullptr, nullptr, nullptr};
    QPushButton* cmdAnnulla = nullptr;
    QPushButton* cmdCartellaWin = nullptr;
    QTimer* timer1 = nullptr;
};
