#pragma once

#include "invoice/comandidichiarazioni.h"

#include <QDialog>

class GestioneComandi;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class StatoShell;

// The rates dialog (frmDichiarazioni, "IVA - CONTRIBUTI - RITENUTA
// D'ACCONTO"): the four rates, the two exclusive exemption boxes, the three
// standard texts with their print boxes, the save bar and, while a document
// is open, "Carica Dati di Default" and "Salva come Default". One instance
// for the whole run: it only hides when closed ("Chiude" / "Salva e
// Chiude"), and its values live in StatoShell::dichiarazioni.
class DialogoDichiarazioni : public QDialog {
    Q_OBJECT
public:
    explicit DialogoDichiarazioni(StatoShell& stato, QWidget* genitore = nullptr);

    ComandiDichiarazioni& comandi() { return logica; }
    // The controls from the values.
    void aggiorna();

protected:
    void showEvent(QShowEvent* evento) override;
    void reject() override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void cambiato();
    void comandoBarra(int indice);
    void passaAlSuccessivo(QWidget* da);

    ComandiDichiarazioni logica;
    QLineEdit* Text1[5] = {};
    QCheckBox* chIVA = nullptr;
    QCheckBox* chRegimeForfettario = nullptr;
    QPlainTextEdit* txtGeneralita = nullptr;
    QPlainTextEdit* txtBanca = nullptr;
    QPlainTextEdit* txtInformativa = nullptr;
    QCheckBox* chBanca = nullptr;
    QCheckBox* chInformativa = nullptr;
    QPushButton* cmdDefault[2] = {};
    GestioneComandi* barra = nullptr;
};
