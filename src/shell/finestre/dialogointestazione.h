#pragma once

#include "shell/editorintestazione.h"

#include <QDialog>
#include <QSize>

#include <array>
#include <functional>

class CorniceIntestazione;

class ComandiPrincipali;
class GestioneComandi;
class PannelloCartelle;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// The letterhead editor (frmGeneralità, "Generalità Utente") over
// EditorIntestazione: on top the four heading modes; on the left the
// letterhead as it will print, the seven line boxes with their role labels
// (the current one yellow) inside the frame, or the logo with "Ripristina
// immagine d'origine", or the mode's label; on the right, for text headings,
// the font list with "Visualizza tutti i Fonts disponibili" and the sample,
// the size options 7 to 16, "Grassetto" and "Corsivo", the alignment and the
// frame box, and for the logo the special folders, the folder tree and the
// picture files; the big command button under them; at the bottom "Carica
// Dati di Default" and "Salva come Default" (while a document is open) and
// the save bar. Made once and kept: closing it only hides it.
class DialogoIntestazione : public QDialog {
    Q_OBJECT
public:
    explicit DialogoIntestazione(ComandiPrincipali& comandi, QWidget* genitore = nullptr);

    EditorIntestazione& editor() { return logica; }
    // Every control from the logic.
    void aggiorna();

protected:
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QWidget* creaModi();
    QWidget* creaAnteprima();
    QWidget* creaStile();
    QWidget* creaCartelle();
    QWidget* creaComandi();
    // A command of the logic, then the controls.
    void esegue(const std::function<void()>& comando);
    void comandoBarra(int indice);
    void aggiornaRighe();
    void aggiornaStile();
    void aggiornaLogo();
    // Modes 2 and 3 show the letterhead only: the window shrinks to it and
    // is centred; the other modes give back the whole window.
    void adattaAlModo();
    void centra();
    void scorreFonts(int passi);

    EditorIntestazione logica;
    std::array<QRadioButton*, 4> Option1{};
    CorniceIntestazione* cornice = nullptr;
    std::array<QLabel*, RIGHE_INTESTAZIONE> lbUtente{};
    std::array<QLineEdit*, RIGHE_INTESTAZIONE> txtUtente{};
    QLabel* txtCartaIntestata = nullptr;
    QLabel* picLogo = nullptr;
    QPushButton* cmdRipristina = nullptr;
    QWidget* destra = nullptr;
    QStackedWidget* pannelli = nullptr;
    QListWidget* lstFonts = nullptr;
    QCheckBox* chTuttiFonts = nullptr;
    QLabel* lbEsempio = nullptr;
    std::array<QRadioButton*, 10> optDimensione{};
    QCheckBox* chGrassetto = nullptr;
    QCheckBox* chCorsivo = nullptr;
    std::array<QRadioButton*, 3> alOption{};
    QCheckBox* chRiquadro = nullptr;
    QPushButton* cmdComando = nullptr;
    PannelloCartelle* cartelle = nullptr;
    std::array<QPushButton*, 2> cmdDefault{};
    GestioneComandi* barra = nullptr;
    int modoMostrato = -1;
    QSize dimensioneCompleta;
    int restoRotella = 0;
};
