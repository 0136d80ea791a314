#pragma once

#include <QDialog>

class FineUso;
class QLabel;
class QLineEdit;
class QPushButton;

// The end-of-use dialog (frmFineUso, "Cessazione Ammortamento per FINE USO
// FORZATO", no close box) over a FineUso: the date (a click on it or on
// either label opens the date picker), the reason, "Annulla Fine Uso",
// "ANNULLA" (Esc) and "O.K.".
class DialogoFineUso : public QDialog {
    Q_OBJECT
public:
    explicit DialogoFineUso(FineUso& fineUso, QWidget* genitore = nullptr);

    void aggiorna();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void scegliData();

    FineUso& logica;
    QLabel* lbData = nullptr;
    QPushButton* txtData = nullptr;
    QLabel* lbMotivazione = nullptr;
    QLineEdit* txtMotivazione = nullptr;
};
