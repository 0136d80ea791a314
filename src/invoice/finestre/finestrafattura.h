#pragma once

#include "invoice/editorfattura.h"

#include <QWidget>

#include <array>
#include <functional>

class AnteprimaIntestazione;
class ComandiPrincipali;
class DialogoDichiarazioni;
class GrigliaTesto;
class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedLayout;

// The invoice editor (frmFatture): a widget for the main window's work area
// over EditorFattura and the document the main window has opened
// (ComandiPrincipali::documentoAperto). On the left the commands, the
// customer block and the header preview; on the right the two line grids
// ("Prestazioni", "Spese", one shown at a time) with their in-place editors,
// the totals row and the totals panel; along the bottom the texts area.
//
// What belongs to the main window goes through comandoPrincipale (by default
// the logic's own command): "CHIUDE" is its command 4 (close the document,
// with the question whether to save) and the texts area opens the rates
// dialog as its command 3 (mostraDichiarazioni).
class FinestraFattura : public QWidget {
    Q_OBJECT
public:
    explicit FinestraFattura(ComandiPrincipali& comandi, QWidget* genitore = nullptr);
    ~FinestraFattura() override;

    EditorFattura& editor() { return logica; }
    GrigliaTesto* griglia(int indice) const { return FGrid1[size_t(indice)]; }

    // The document the main window has just opened: taken into the editor
    // (rates from the rates dialog, the services grid shown, the totals).
    void apre();
    // Every control from the logic, the editor placed on the current cell.
    void aggiorna();
    // The rates dialog for this document: the texts area hidden while it is
    // shown, then the rates taken again and the totals recomputed.
    void mostraDichiarazioni();

    // The one rates dialog of the program (the window makes its own when
    // none is given).
    void impostaDialogoDichiarazioni(DialogoDichiarazioni* dialogo);
    // The main window's toolbar command (wlFile_Click).
    void impostaComandoPrincipale(std::function<void(int)> comando);
    // Shows the final-save dialog after a print (by default modally).
    void impostaMostraOpzioniStampe(std::function<void(OpzioniStampe&)> mostra);

Q_SIGNALS:
    // "CHIUDE" closed the document.
    void chiusa();

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QWidget* creaColonnaSinistra();
    QWidget* creaIntestazione();
    QWidget* creaAreaGriglie();
    QWidget* creaPannelloTotali();
    QWidget* creaAreaTesti();
    void creaGriglia(int indice);
    void aggiornaTotali();
    void disponeColonne();
    bool tastoDescrizione(int indice, QKeyEvent* evento);
    void comando(int indice);
    void stampa();
    void chiude();

    EditorFattura logica;
    ComandiPrincipali& principale;
    std::function<void(int)> comandoPrincipale;
    std::function<void(OpzioniStampe&)> mostraOpzioniStampe;
    DialogoDichiarazioni* dichiarazioni = nullptr;
    bool dichiarazioniProprie = false;

    std::array<GrigliaTesto*, 3> FGrid1{};
    QStackedLayout* pila = nullptr; // the visible line grid
    std::array<QRadioButton*, 2> Option2{};
    std::array<QPushButton*, 4> cmdSuGiu{};
    std::array<QPushButton*, 4> cmdComandi{}; // 1 SALVA, 2 STAMPA, 3 CHIUDE
    QGroupBox* Frame1 = nullptr;
    QLabel* txtCliente = nullptr;
    QLabel* txtCF = nullptr;
    AnteprimaIntestazione* anteprima = nullptr;
    QCheckBox* chRiquadro = nullptr;
    QGroupBox* frmAllineamento = nullptr;
    std::array<QRadioButton*, 3> alOption{};
    // The totals panel: heading and amount of each line.
    std::array<QLabel*, RIGHE_PANNELLO> intestazioni{};
    std::array<QLabel*, RIGHE_PANNELLO> importi{};
    QCheckBox* Check1 = nullptr;
    QWidget* areaTesti = nullptr;
    std::array<QLabel*, 5> Label1{};
    QLineEdit* txtGeneralita = nullptr;
    QLineEdit* txtBanca = nullptr;
    QLineEdit* txtInformativa = nullptr;
    QCheckBox* chBanca = nullptr;
    QCheckBox* chInformativa = nullptr;
    int larghezzaImporto = 0; // the amount column's design width
};
