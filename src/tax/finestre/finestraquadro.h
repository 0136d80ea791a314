#pragma once

#include "shell/finestre/finestrafiglia.h"
#include "tax/grigliequadro.h"
#include "tax/quadro.h"

#include <array>

class ComandiPrincipali;
class GrigliaTesto;
class QLabel;
class QLineEdit;
class QRadioButton;

// The income tax window (frmQuadro, "SITUAZIONE CONTABILE"), a child of the
// main window over a QuadroContabile fed by the year's document list and
// register of ComandiPrincipali: the title "QUADRO CONTABILE anno ...", the
// accounting grid ("Quadro contabile"), the IRPEF grid ("IRPEF") and the
// paid amounts and deductions, typed in amount boxes (Enter and Down go to
// the next box shown, Up to the one before). What is typed is stored with
// the year's register when the main window shows another window, closes
// this one or changes the year (the main window's salvaAnticipi).
class FinestraQuadro : public FinestraFiglia {
    Q_OBJECT
public:
    explicit FinestraQuadro(ComandiPrincipali& comandi, QWidget* genitore = nullptr);
    ~FinestraQuadro() override;

    QuadroContabile& quadro() { return logica; }
    GrigliaTesto* griglia(int indice) const { return indice == 1 ? FGrid1 : FGrid2; }

    // AvviaForm: the year's stored values into the boxes, everything
    // computed, the focus on the first box.
    void AvviaForm();
    void aggiorna() override;

protected:
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QWidget* creaTitolo();
    QWidget* creaIrpef();
    QWidget* creaVersati();
    QWidget* creaDetrazioni();
    QLineEdit* creaCasella(int indice, const QString& nome, QWidget* genitore);
    QLabel* creaValore(const QString& nome, const QString& accessibile, QWidget* genitore);
    // The read-only values, the IRPEF grid's last rows, the boxes shown.
    void aggiornaVersamenti();
    void disponeColonne();

    ComandiPrincipali& principale;
    QuadroContabile logica;
    GrigliaQuadro sorgenteQuadro{logica};
    GrigliaIrpef sorgenteIrpef{logica};
    bool inAggiornamento = false;

    QLabel* lbTitolo = nullptr;
    GrigliaTesto* FGrid1 = nullptr; // the accounting grid
    GrigliaTesto* FGrid2 = nullptr; // the IRPEF grid
    std::array<QLineEdit*, QuadroContabile::CASELLE> txtImporto{};
    std::array<QRadioButton*, 2> optRate{};   // "Unica soluzione", "A rate"
    std::array<QRadioButton*, 2> optLavoro{}; // "per Lavoro Autonomo", "per Lavoro Dipendente"
    QLabel* txtRitenute = nullptr;        // A
    QLabel* txtRitenuteVersate = nullptr; // A - B
    QLabel* txtSommaRate = nullptr;       // the first advance's instalments
    QLabel* ugualeRate = nullptr;         // the "=" before their sum
};
