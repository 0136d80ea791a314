#pragma once

#include "registry/archivioanagrafiche.h"
#include "registry/grigliaanagrafiche.h"

#include <QDialog>

#include <array>
#include <memory>
#include <optional>

class ComandiPrincipali;
class GestioneComandi;
class GrigliaTesto;
class PannelloAltriDati;
class QLabel;
class QPushButton;
class QRadioButton;
class StatoShell;

// The customer or supplier archive (frmCliente) over ArchivioAnagrafiche:
// the grid of the entries edited in place, the row commands, the copy
// between the main and the current archive, the hand-over button, the save
// bar, "Cerca tra i Comuni d'Italia" beside the cell editor on the
// municipality, province and postal code, the long-content field and the
// panel of further data (PannelloAltriDati). Every opening takes the
// archive's lock (asking what to do when another program holds it: a
// read-only archive shows its data and changes nothing), loads it sorted by
// name and selects the document's entry.
//
// How the windows reach it:
// - the main window's "Archivio Clienti" / "Archivio Fornitori": the window
//   made with the ComandiPrincipali, shown with exec(); a customer handed
//   over goes into the invoice open in the editor
//   (ComandiPrincipali::documentoAperto), which the caller then refreshes;
// - the invoice editor's customer block: the same command;
// - the purchase document's supplier block:
//     if (const auto fornitore = FinestraAnagrafiche::scegliFornitore(stato, stringaFornitore, this))
//         ... *fornitore is the supplier string (Name c160 Company c160 ... c3 VAT c1 CF c1)
//   the window opens as for a document being edited ("... e CHIUDE"), on the
//   entry of the document's supplier string; nothing when it was closed
//   without handing a supplier over.
//
// Closing: "Chiude"/"Salva e Chiude" saves first; the close box closes
// without saving and without asking; Esc presses the hand-over button.
class FinestraAnagrafiche : public QDialog {
    Q_OBJECT
public:
    FinestraAnagrafiche(TipoArchivio tipo, StatoShell& stato, ComandiPrincipali* comandi = nullptr,
                        QWidget* genitore = nullptr);
    ~FinestraAnagrafiche() override;

    // The toolbar's command: opens the window for the invoice being edited
    // (when a document is open) and gives it the customer handed over.
    int exec() override;
    // Opens the window modally for a document being edited (or none), on the
    // entry of its customer or supplier string. What the hand-over button
    // handed back; nothing when the window was closed otherwise, or not
    // opened (an archive in use that the user did not open read-only).
    std::optional<ConsegnaAnagrafica> apre(bool documentoInCorso, const QString& stringaDocumento);
    // The purchase document's supplier block (see above).
    static std::optional<QString> scegliFornitore(StatoShell& stato,
                                                  const QString& stringaFornitore,
                                                  QWidget* genitore = nullptr);

    TipoArchivio tipo() const { return tipoArchivio; }
    // While the window is open: the archive and the grid.
    ArchivioAnagrafiche* archivio() const { return aperto.get(); }
    GrigliaTesto* griglia() const { return FGrid1; }

protected:
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QWidget* creaComandi();
    QWidget* creaGriglia();
    // Every control from the logic.
    void aggiorna();
    // The activation: row 1, then the document's entry, the editor on it.
    void attiva();
    // The grid shown anew and the editor placed on the archive's current
    // cell, with the focus.
    void mostraCella();
    // Runs a command of the archive, then mostraCella and aggiorna.
    template <typename Comando>
    void esegue(Comando comando);
    void fuocoCambiato(QWidget* vecchio, QWidget* nuovo);
    void disponeColonne();
    void posizionaCerca();
    void comandoBarra(int indice);
    void consegna();

    TipoArchivio tipoArchivio;
    StatoShell& statoShell;
    ComandiPrincipali* comandiPrincipali;
    std::unique_ptr<ArchivioAnagrafiche> aperto;
    GrigliaAnagrafiche sorgente;
    bool documentoInCorso = false;
    QString stringaDocumento;
    std::optional<ConsegnaAnagrafica> consegnata;
    bool daAttivare = false;

    GestioneComandi* barra = nullptr;
    QPushButton* cmdAnnullaRigo = nullptr;
    QPushButton* cmdEliminaRigo = nullptr;
    QPushButton* cmdAggiunge = nullptr;
    QPushButton* cmdCopia = nullptr;
    std::array<QRadioButton*, 2> optCopia{};
    QPushButton* cmdHelpCopia = nullptr;
    QPushButton* cmdCarica = nullptr;
    QPushButton* cmdHelp = nullptr;
    QLabel* lbSolaLettura = nullptr;
    GrigliaTesto* FGrid1 = nullptr;
    QPushButton* cmdCercaComune = nullptr;
    QLabel* txtContenuto = nullptr;
    PannelloAltriDati* pannello = nullptr;
};
