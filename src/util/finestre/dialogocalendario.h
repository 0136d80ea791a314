#pragma once

#include "util/calendario.h"

#include <QDialog>

class CasellaCampo;
class DialogoCalcolaGiorni;
class QLabel;
class QPushButton;

// The date picker (frmCalendario, "Gestione DATE"): day buttons "1".."31",
// month buttons "1".."12", the year box with "<--" and "-->", the date and
// its long form, and "Annulla" (also Esc), "O.K.", "CalcolaGiorni", "Data
// Odierna", "Data Nulla". The day calculator opens over it.
class DialogoCalendario : public QDialog {
    Q_OBJECT
public:
    // Without dataNulla the picker offers no "Data Nulla".
    explicit DialogoCalendario(Calendario& calendario, bool dataNulla = true,
                               QWidget* genitore = nullptr);

    DialogoCalcolaGiorni* calcolaGiorni() const { return calcolatore; }

    void reject() override;

private:
    void esegue(void (Calendario::*comando)());
    void aggiorna();

    Calendario& calendario;
    QPushButton* cmdGiorno[32] = {};
    QPushButton* cmdMese[13] = {};
    CasellaCampo* txtAnno = nullptr;
    QPushButton* cmdAnnoMeno = nullptr;
    QPushButton* cmdAnnoPiu = nullptr;
    QPushButton* cmdCalcolaGiorni = nullptr;
    QPushButton* cmdDataOdierna = nullptr;
    QLabel* lbData = nullptr;
    QLabel* lbDataEstesa = nullptr;
    DialogoCalcolaGiorni* calcolatore = nullptr;
};

// The day calculator (frmCalcolaGiorni, "Calcola Giorni"): the initial date,
// the number of days and the final date, with the three "Calcola" buttons.
// A click on a date box or on its caption picks that date with the picker.
class DialogoCalcolaGiorni : public QDialog {
    Q_OBJECT
public:
    DialogoCalcolaGiorni(Calendario& calendario, QWidget* genitore);

    void aggiorna();
    void reject() override;

Q_SIGNALS:
    // The calculator hid to let the picker pick a date, or closed.
    void cambiato();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void chiedeData(int indice);

    Calendario& calendario;
    CasellaCampo* txtData[2] = {};
    QLabel* lbData[2] = {};
    CasellaCampo* txtGiorni = nullptr;
};
