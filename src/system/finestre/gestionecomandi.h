#pragma once

#include <QString>
#include <QWidget>

class QPushButton;

// The save bar of the editing windows: a right-aligned row of buttons,
// index 0 rightmost. cmdOK(0) "Chiude" (clean) or "Salva e Chiude" (modified,
// or the caller's caption), cmdOK(1) "Annulla", cmdOK(2) "Salva", and an
// optional cmdOK(3) with a caption of the caller's. Clean: 1 and 2 disabled;
// modified: both enabled. Each button's objectName is prefisso + "_" + index.
class GestioneComandi : public QWidget {
    Q_OBJECT
public:
    explicit GestioneComandi(QWidget* genitore = nullptr, const QString& didascalia3 = {},
                             int larghezza3 = 0, const QString& prefisso = QStringLiteral("cmdOK"));

    QPushButton* cmdOK(int indice) const;

    // The clean state: "Chiude", "Annulla", "Salva", 1 and 2 disabled.
    void pulito();
    // The modified state: button 0 takes the caption (else "Salva e
    // Chiude"), 1 and 2 enabled.
    void modificato(const QString& didascalia0 = {});
    bool isModificato() const { return modifica; }

Q_SIGNALS:
    // A click on cmdOK(indice).
    void comando(int indice);

private:
    QPushButton* pulsanti[4] = {};
    bool modifica = false;
};
