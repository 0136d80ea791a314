#pragma once

#include "archive/ciclodocumenti.h"
#include "archive/comandilista.h"
#include "archive/disposizionelista.h"
#include "archive/sorgentilista.h"
#include "shell/finestre/finestrafiglia.h"

#include <array>
#include <functional>
#include <memory>

class ComandiPrincipali;
class DialogoSceltaDocumento;
class DivisoreLista;
class GrigliaTesto;
class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// The year's document list (frmListaDocumenti), the main window's permanent
// child: the invoices, credit notes and pro-forma invoices each in a grid
// under its heading, the overall totals strip, and beside them the period
// summary with the period buttons, the new-document buttons, the list's
// commands and, while they are open, the name panel of a new document and
// the by-customer panel. A view over ComandiPrincipali's list and its
// lifecycle (CicloDocumenti): every control calls the logic, then the window
// copies the logic onto the controls (aggiorna).
//
// The headings of the credit-note and pro-forma grids are splitters: dragged,
// they share the height between the grids (each keeps its minimum); the
// layout is kept in the settings store when the window goes.
class FinestraListaDocumenti : public FinestraFiglia {
    Q_OBJECT
public:
    explicit FinestraListaDocumenti(ComandiPrincipali& comandi, QWidget* genitore = nullptr);
    ~FinestraListaDocumenti() override;

    // The document grids 0 to 2 and the totals strip (3).
    GrigliaTesto* griglia(int indice) const { return FGrid1[size_t(indice)]; }
    GrigliaTesto* riepilogo() const { return FGrid2; }
    DialogoSceltaDocumento* dialogoScelta() const { return scelta; }

    void aggiorna() override;
    // The main window will not close while the list is shown: a document
    // being created is cancelled.
    void chiusuraRifiutata() override;

    // The main window's toolbar command (wlFile_Click): 0 opens the selected
    // document.
    void impostaComandoPrincipale(std::function<void(int)> comando);
    // Shows the final-save dialog after the list print (by default modally).
    void impostaMostraOpzioniStampe(std::function<void(OpzioniStampe&)> mostra);

    // The layout as it stands (twips), and a stored one applied.
    DisposizioneLista disposizione() const;
    void applicaDisposizione(const DisposizioneLista& disposizione);

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // --- construction (finestralistadocumenti.cpp) ---
    QWidget* creaGriglie();
    GrigliaTesto* creaGrigliaDocumenti(int indice);
    QWidget* creaColonnaDestra();
    QWidget* creaRiepilogo();
    QWidget* creaComandi();
    QWidget* creaPannelloNome();
    QWidget* creaPannelloPerNome();
    void disponeColonne();
    // The heights of the grids when the show boxes change: both shown, the
    // credit notes and pro-formas get their minimum, the invoices the rest.
    void altezzePredefinite();

    // --- refreshing and commands (finestralistadocumenti_comandi.cpp) ---
    void aggiornaGriglie();
    void aggiornaComandi();
    void dopoComando(); // refresh, and the main window too
    void sceltaDellUtente(int griglia, int riga);
    bool tastoGriglia(int griglia, QKeyEvent* evento);
    // The neighbouring grid shown, above (-1) or below (+1); -1 when none.
    int grigliaVicina(int griglia, int verso) const;
    void passaAllaGriglia(int griglia, bool ultimaRiga);
    void apreDocumento();
    void nuovo(int bottone);
    void stampaLista();
    void apreScelta(const RichiestaScelta& richiesta);
    void fuocoSullaGriglia();

    ComandiPrincipali& principale;
    ComandiLista comandiLista;
    std::function<void(int)> comandoPrincipale;
    std::function<void(OpzioniStampe&)> mostraOpzioniStampe;
    bool inAggiornamento = false;
    bool disposizioneApplicata = false;
    bool mostrata = false;
    int ultimeMostrate = -1; // the list's ultimeSelezionate last scrolled into view

    std::array<std::unique_ptr<SorgenteGrigliaLista>, 3> sorgenti;
    std::unique_ptr<SorgenteStriscia> sorgenteStriscia;
    std::unique_ptr<SorgenteRiepilogo> sorgenteRiepilogo;
    std::array<GrigliaTesto*, 4> FGrid1{};
    std::array<QLabel*, 3> lbLista{};
    DivisoreLista* divisore = nullptr;
    GrigliaTesto* FGrid2 = nullptr;
    std::array<QPushButton*, 17> cmdParziale{};
    QLabel* lbDocumento = nullptr;
    QPushButton* cmdVisualizza = nullptr;
    QPushButton* cmdElenca = nullptr;
    QStackedWidget* pannelli = nullptr; // the commands, the name panel, the by-customer panel
    std::array<QCheckBox*, 3> chTipo{};
    std::array<QCheckBox*, 3> chMostra{}; // 1 and 2
    std::array<QPushButton*, 3> cmdNuovo{};
    QPushButton* cmdRinomina = nullptr;
    QPushButton* cmdElimina = nullptr;
    QPushButton* cmdStampaLista = nullptr;
    QPushButton* cmdFatturaElettronica = nullptr;
    QPushButton* cmdCreaAnno = nullptr;
    QPushButton* cmdAiutoAnno = nullptr;
    // The name panel.
    QWidget* frmNome = nullptr;
    std::array<QRadioButton*, 2> optNome{};
    QLabel* lbSuggerimento = nullptr;
    QLineEdit* txtNome = nullptr;
    std::array<QPushButton*, 3> cmdNome{}; // A N N U L L A, SALVA vuoto, SALVA con il contenuto
    // The by-customer panel.
    QWidget* frmPerNome = nullptr;
    QLabel* lbClientePerNome = nullptr;
    std::array<QPushButton*, 2> cmdOK{};
    DialogoSceltaDocumento* scelta = nullptr;
};
