#pragma once

#include "registry/acquisti.h"
#include "registry/griglieacquisti.h"

#include <QDialog>

#include <array>

class GestioneComandi;
class GrigliaTesto;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

// The purchase document (frmAcquisti): a modal window over one
// DocumentoAcquisto, opened by the register. Above, the supplier, the kind
// and number, the three dates with their "same as" buttons, the protocol,
// the navigation among the register's documents and "Nuovo Documento";
// below, the row commands, the calculator, the help and the rows' grid
// ("Righi del documento": ten columns, the headings and the yellow totals
// on top); at the bottom the save bar. Esc acts as "Chiude" (saving what
// was changed); the window's close box as "Annulla" (asking first).
class FinestraAcquisto : public QDialog {
    Q_OBJECT
public:
    explicit FinestraAcquisto(DocumentoAcquisto& documento, QWidget* genitore = nullptr);

    DocumentoAcquisto& documento() { return doc; }
    GrigliaTesto* griglia() const { return FGrid1; }

    // Every control from the document, the editor placed on the current cell.
    void aggiorna();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QWidget* creaTestata();
    QWidget* creaNavigazione();
    QWidget* creaComandiRighi();
    void creaGriglia();
    QPushButton* pulsante(const QString& testo, const QString& nome);
    // The save bar and the window's enable states, after any change.
    void aggiornaStato();
    void vaiAlCursore();
    void disponeColonne();
    void scegliData(DocumentoAcquisto::QualeData quale);
    void naviga(DocumentoAcquisto::Verso verso);
    void comandoSalvataggio(int indice);

    DocumentoAcquisto& doc;
    GrigliaDocumentoAcquisto sorgente;
    bool inAggiornamento = false;

    QLabel* lbTitolo = nullptr;
    QPushButton* lbFornitore = nullptr;
    QLabel* txtFornitore = nullptr;
    QLabel* lbPartitaIva = nullptr;
    QLabel* txtPartitaIva = nullptr;
    QLabel* lbCodiceFiscale = nullptr;
    QLabel* txtCodiceFiscale = nullptr;
    std::array<QCheckBox*, 2> chTipo{}; // "Fattura", "Spese Documentate"
    QLabel* lbNumero = nullptr;
    QLineEdit* txtNumero = nullptr;
    // Emissione, Registrazione, Pagamento: the label and the field.
    std::array<QLabel*, 3> lbData{};
    std::array<QPushButton*, 3> txtData{};
    QLabel* txtProtocollo = nullptr;
    QPushButton* cmdVisualizza = nullptr; // the electronic invoice of an imported document
    std::array<QPushButton*, 4> cmdNaviga{}; // "I<<", "<----", "---->", ">>I"
    QScrollBar* VScroll1 = nullptr;
    GrigliaTesto* FGrid1 = nullptr;
    GestioneComandi* comandi = nullptr;
};
