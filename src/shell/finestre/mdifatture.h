#pragma once

#include "shell/comandiprincipali.h"
#include "shell/statoshell.h"

#include <QMainWindow>
#include <QMap>
#include <QVector>

class FinestraFiglia;
class QCheckBox;
class PannelloIntestazione;
class QComboBox;
class QDialog;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QWidget;

// The main window (mdiFatture): the toolbar of commands with the year list
// and the selected document's labels on top, the left panel (users,
// archives, numbering), the work area showing one child window at a time
// and the footer with the version. It owns the shell's state and the main
// commands, runs the start-up when it is made and refreshes its controls
// from them after every action (aggiorna).
class MdiFatture : public QMainWindow {
    Q_OBJECT
public:
    // When the selected user's newest year is read at start-up: at once, or
    // (the program) right after the window's first paint, so that the window
    // appears without waiting for a full year's documents; any key, click or
    // command that comes first reads it before it acts.
    enum class LetturaAnno { Subito, DopoIlPrimoDisegno };
    explicit MdiFatture(QWidget* genitore = nullptr, LetturaAnno lettura = LetturaAnno::Subito);
    ~MdiFatture() override;

    StatoShell& stato() { return statoShell; }
    ComandiPrincipali& comandi() { return comandiPrincipali; }

    // Toolbar button of index k (wlFile(k)); null for k = 2, which has none.
    QPushButton* wlFile(int indice) const { return pulsanti.value(indice); }
    // The child window of a kind, when it has been made.
    FinestraFiglia* figlia(Finestra tipo) const { return figlie.value(tipo); }
    // The modal dialog of a toolbar command, made on first need and kept
    // for the run; null when that dialog is not available.
    QDialog* dialogo(ComandoFile comando);

    // Copies the state of the logic onto every control.
    void aggiorna();

public Q_SLOTS:
    // The toolbar command k; also called with 2 by the letterhead panel and
    // the invoice editor, and with 0 by the document list.
    void wlFile_Click(int indice);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    QWidget* creaBarra();
    QWidget* creaPannelloSinistro();
    QWidget* creaPiede();
    void collegaComandi();
    // The main window in the desktop's work area.
    void posiziona();
    // The first activation: the screen check.
    void primaAttivazione();
    // The child window of a kind, made on first need; null when that window
    // is not available.
    FinestraFiglia* finestraFiglia(Finestra tipo);
    // Shows FinestraCorrente in the work area (or the banner and the left
    // panel when none).
    void mostraFinestraCorrente();
    void aggiornaUtenti();
    void aggiornaBarra();
    // The year left unread at start-up, read now (nothing when none waits).
    void completaLetturaAnno();

    StatoShell statoShell;
    ComandiPrincipali comandiPrincipali{statoShell};
    QMap<Finestra, FinestraFiglia*> figlie;
    QMap<ComandoFile, QDialog*> dialoghi;
    bool attivata = false;

    // Toolbar.
    QVector<QPushButton*> pulsanti;
    QComboBox* combo1 = nullptr;
    QWidget* etichetteDocumento = nullptr;
    QLabel* lbFattura = nullptr;
    QPushButton* txtNumero = nullptr;
    QPushButton* txtData = nullptr;
    QPushButton* lbCliente1 = nullptr;
    // Left panel.
    QWidget* pannelloSinistro = nullptr;
    QListWidget* list3 = nullptr;
    QPushButton* command1[4] = {};
    QPushButton* cmdSuGiu[2] = {};
    QPushButton* cmdEsempio = nullptr;
    QPushButton* cmdDatiFatturaElettronica = nullptr;
    QPushButton* cmdAltro[2] = {};
    QPushButton* cmdHelp = nullptr;
    QLabel* lbCartella = nullptr;
    QPushButton* lbCliente0 = nullptr;
    QLabel* lbSolaLettura = nullptr;
    QPushButton* cmdCartellaWin = nullptr;
    QPushButton* image1 = nullptr;
    QPushButton* cmdCopiaSicurezza = nullptr;
    QPushButton* cmdRipristinaCopia = nullptr;
    QCheckBox* chPromemoriaCopia = nullptr;
    PannelloIntestazione* pannelloIntestazione = nullptr;
    // Work area and footer.
    QStackedWidget* areaDiLavoro = nullptr;
    QWidget* banner = nullptr;
    QWidget* piede = nullptr;
};
