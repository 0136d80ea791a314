#pragma once

#include "archive/sorgentilista.h"
#include "invoice/sceltadocumento.h"

#include <QDialog>

#include <array>
#include <memory>

class GrigliaTesto;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QButtonGroup;
class QRadioButton;
class StatoShell;

// The document chooser (FrmVisualizza): the year list and the buttons along
// the top, the selected document's customer below them, its plain-text
// preview on the left and the year's documents on the right (credit notes
// light cyan, pro-forma invoices light green). One window for the whole
// run, shown modally over SceltaDocumento each time the document list asks
// (new documents, "Visualizza", the by-customer listing, the invoice a
// credit note corrects); it only hides when closed.
class DialogoSceltaDocumento : public QDialog {
    Q_OBJECT
public:
    DialogoSceltaDocumento(SceltaDocumento& scelta, StatoShell& stato, QWidget* genitore = nullptr);
    ~DialogoSceltaDocumento() override;

    GrigliaTesto* griglia() const { return FGrid1; }
    // The controls from the logic, then shown modally until a choice or
    // "Annulla" hides it.
    void mostra();
    void aggiorna();

Q_SIGNALS:
    // The selected row changed (the document list's name field may follow it).
    void rigaCambiata();

protected:
    void reject() override;
    void showEvent(QShowEvent* evento) override;

private:
    void aggiornaAnteprima();
    void copiaCliente();
    void cmdMove0();

    SceltaDocumento& logica;
    StatoShell& statoShell;
    std::unique_ptr<SorgenteGrigliaLista> sorgente;
    bool inAggiornamento = false;

    QComboBox* Combo1 = nullptr;
    std::array<QPushButton*, 2> cmdMove{};
    std::array<QRadioButton*, 3> Option1{};
    QButtonGroup* gruppoOpzioni = nullptr;
    QWidget* opzioni = nullptr;
    QPushButton* cmdAnnulla = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QPlainTextEdit* txtFattura = nullptr;
    GrigliaTesto* FGrid1 = nullptr;
};
