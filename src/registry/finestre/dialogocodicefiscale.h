#pragma once

#include "registry/codicefiscaleincorso.h"

#include <QDialog>
#include <QMap>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Genera Codice Fiscale" (frmCodiceFiscale): the fiscal code of a person
// from surname, first name, municipality and province of birth, sex and
// date of birth, over CodiceFiscaleInCorso. The municipality is found in
// the municipalities file by name (a click on "Comune di nascita", or
// "Calcola"), by postal code or by municipality code (the two "OK"); a name
// found in several provinces shows the province choice list.
//
// From the main window ("C.F."):  the dialog kept by the main window, exec().
// From the archive's panel:        QString codice = DialogoCodiceFiscale::calcola(this);
// Each opening starts afresh (the date preset, every other box empty). The
// dialog has no close box: "O.K." (or Esc) and, from the archive, "Annulla"
// close it.
class DialogoCodiceFiscale : public QDialog {
    Q_OBJECT
public:
    using Casella = CodiceFiscaleInCorso::Casella;

    explicit DialogoCodiceFiscale(QWidget* genitore = nullptr);
    ~DialogoCodiceFiscale() override;

    // Opens modally (the main window's command: no "Annulla").
    int exec() override;
    // Opens modally; with "Annulla" shown (from the archive) the code
    // computed is handed back on "O.K.". Returns the code handed back,
    // empty when none.
    QString apre(bool mostraAnnulla);
    // The archive's "<-- Calcola": the dialog with "Annulla", the code handed back.
    static QString calcola(QWidget* genitore);

    // While open: the logic, and the box of a field.
    CodiceFiscaleInCorso* logica() const { return codice.get(); }
    QLineEdit* casella(Casella quale) const { return caselle.value(quale); }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void reject() override; // Esc: "O.K."

private:
    QLineEdit* creaCasella(Casella quale, const QString& nome, const QString& accessibile);
    // The logic's fields onto the boxes, the code, the choice list; the focus
    // where the last operation put it.
    void aggiorna();
    // Runs an operation of the logic, then refreshes.
    template <typename Operazione>
    void esegue(Operazione operazione);
    void invio(Casella quale);
    void cursoreData(int prima, int dopo);

    std::unique_ptr<CodiceFiscaleInCorso> codice;
    QMap<Casella, QLineEdit*> caselle;
    QLineEdit* txtCodiceFiscale = nullptr;
    QPushButton* lbComune = nullptr;
    QLabel* lbProvince = nullptr;
    QListWidget* lstProvince = nullptr;
    QPushButton* cmdCalcola = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdCercaCap = nullptr;
    QPushButton* cmdCercaCodice = nullptr;
    bool inAggiornamento = false;
};
