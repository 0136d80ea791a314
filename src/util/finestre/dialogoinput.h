#pragma once

#include "util/richiestainput.h"

#include <QDialog>

class CasellaCampo;
class QLabel;
class QPushButton;

// The general input dialog (frmInput01): the prompt, the mode's field and
// "O.K." / "Annulla". Enter is "O.K.", Esc and the close box "Annulla".
class DialogoInput : public QDialog {
    Q_OBJECT
public:
    // The request must have been prepared with AvviaInput.
    explicit DialogoInput(RichiestaInput& richiesta, QWidget* genitore = nullptr);

    // The field of mode m (txtInput_0 .. txtInput_3).
    CasellaCampo* casella(ModoInput modo) const { return caselle[int(modo)]; }

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    CasellaCampo* casellaAttiva() const { return caselle[int(richiesta.modo())]; }
    void aggiorna();

    RichiestaInput& richiesta;
    QLabel* lbPrompt = nullptr;
    CasellaCampo* caselle[4] = {};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;
};
