#pragma once

#include "system/gestionecartelle.h"

#include <QDialog>
#include <QPoint>

class GestioneComandi;
class PannelloCartelle;
class QLabel;

// The folder browser (frmGestioneCartelle, "Sfoglia Cartelle", no title
// bar): the folder shown, the special folders, the folder tree and the files
// under "Lista esistenti:" (PannelloCartelle), "Crea Cartella", the file
// manager button and the save bar as "O.K." / "Annulla". Dragged by its two
// labels, pulled back on screen after a drag.
class DialogoGestioneCartelle : public QDialog {
    Q_OBJECT
public:
    explicit DialogoGestioneCartelle(GestioneCartelle& gestione, QWidget* genitore = nullptr);

    // Timer1: the file list anew when the folder's files changed.
    void aggiornaElenco();

    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void aggiorna();

    GestioneCartelle& gestione;
    QLabel* lbTitolo = nullptr;
    QLabel* lbCartella = nullptr;
    PannelloCartelle* pannello = nullptr;
    GestioneComandi* barra = nullptr;
    QPoint presa;
    bool trascina = false;
};
