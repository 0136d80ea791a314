#pragma once

#include <QDialog>

class AnteprimaRicevute;
class GrigliaTesto;
class QLabel;
class QPushButton;
class QTextBrowser;

// "Importa Fatture Ricevute": the preview grid of the documents read
// (FGridRicevute), each new one with "Sì"/"No" in its first column ("Includi
// / Escludi", a double click or the space bar change it), "Visualizza" for
// the readable view of the selected row, "Registra" and "Chiude".
class DialogoRicevute : public QDialog {
    Q_OBJECT
public:
    explicit DialogoRicevute(AnteprimaRicevute& anteprima, QWidget* genitore = nullptr);

    void aggiorna();
    GrigliaTesto* griglia() const { return FGridRicevute; }

private:
    int indiceCorrente() const;
    void cambiaInclusione();
    void visualizza();
    void registra();

    AnteprimaRicevute& logica;
    GrigliaTesto* FGridRicevute = nullptr;
    QLabel* lbRiepilogo = nullptr;
    QPushButton* cmdIncludi = nullptr;
    QPushButton* cmdVisualizza = nullptr;
    QPushButton* cmdRegistra = nullptr;
};

// The readable view of an electronic invoice, with "Stampa" and "Salva PDF"
// (Qt's own PDF writer).
class DialogoVistaFattura : public QDialog {
    Q_OBJECT
public:
    DialogoVistaFattura(const QString& html, QWidget* genitore = nullptr);
    QTextBrowser* testo() const { return txtVista; }

    void stampa();
    // Writes the PDF safely (a temporary file replaced into place); false,
    // with a message, when it could not be written.
    bool salvaPdf(const QString& percorso);

private:
    QTextBrowser* txtVista = nullptr;
};
