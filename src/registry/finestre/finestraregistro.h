#pragma once

#include "grid/riepilogo.h"
#include "registry/griglieacquisti.h"
#include "shell/finestre/finestrafiglia.h"

#include <array>
#include <functional>
#include <optional>

class ComandiPrincipali;
class DocumentoAcquisto;
class FineUso;
class GrigliaTesto;
class QKeyEvent;
class QLabel;
class QPushButton;
class QStackedLayout;
class RegistroAcquisti;

// The purchases register (frmRegistro), a child of the main window over the
// register of ComandiPrincipali: the title, the commands, the register grid
// ("Registro", FGrid1) or, in the second view, the assets grid ("Beni
// ammortizzabili", FGrid3), and beside them the annual summary ("Riepilogo",
// FGrid2) and the three depreciation totals, whose labels switch the view.
// A record opens in the purchase document window; an asset in the
// end-of-use dialog, or leads to its purchase document.
class FinestraRegistro : public FinestraFiglia {
    Q_OBJECT
public:
    explicit FinestraRegistro(ComandiPrincipali& comandi, QWidget* genitore = nullptr);

    RegistroAcquisti& registro();
    GrigliaTesto* griglia(int indice) const; // 1 register, 2 summary, 3 assets

    void aggiorna() override;

    // The supplier archive the purchase documents open (until it is given,
    // a document's supplier caption says the archive is not available).
    void impostaArchivioFornitori(
        std::function<std::optional<QString>(const QString& stringaFornitore)> archivio);

    // The commands (also the grid's double click, Enter and Delete).
    void aggiunge();
    void elimina();
    void apre();
    void cambiaVista();
    // "Importa Fatture Ricevute": the file chooser, the preview, and after
    // "Registra" the register reloaded with the first new row selected.
    void importaRicevute();

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    QWidget* creaComandi();
    QWidget* creaRiepilogo();
    void creaGriglie();
    bool tastoCursore(QKeyEvent* evento, bool registroVisibile);
    void apreDocumento(bool esistente);
    void fineUso();
    void selezionaDocumento();
    void disponeColonne();
    void vaiAlCursore();

    ComandiPrincipali& principale;
    GrigliaRegistro sorgenteRegistro;
    GrigliaBeni sorgenteBeni;
    SorgenteRiepilogo sorgenteRiepilogo;
    std::function<std::optional<QString>(const QString&)> archivioFornitori;

    QLabel* lbTitolo = nullptr;
    QPushButton* cmdAggiunge = nullptr;
    QPushButton* cmdElimina = nullptr;
    QPushButton* cmdApre = nullptr;
    QPushButton* cmdImportaRicevute = nullptr;
    QStackedLayout* pila = nullptr;
    GrigliaTesto* FGrid1 = nullptr;
    GrigliaTesto* FGrid2 = nullptr;
    GrigliaTesto* FGrid3 = nullptr;
    std::array<QPushButton*, 3> lbAmmortamento{};
    std::array<QLabel*, 3> txtAmmortamento{};
};
