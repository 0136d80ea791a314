#pragma once

#include "system/gestionecartelle.h"

#include <QDialog>
#include <QPoint>

class GestioneComandi;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

// The folder browser (frmGestioneCartelle, "Sfoglia Cartelle", no title
// bar): the special folders in "Cartelle di Sistema", the folder tree Dir1
// (or the drive chooser over it), the files File1 under "Lista esistenti:"
// refreshed every second, "Crea Cartella", the file manager button and the
// save bar as "O.K." / "Annulla". Dragged by its two labels, pulled back on
// screen after a drag.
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
    void componeAlbero();
    void componeFile();
    void esegue(const std::function<void()>& comando);

    GestioneCartelle& gestione;
    QLabel* lbTitolo = nullptr;
    QLabel* lbCartella = nullptr;
    QPushButton* cmdSpeciale[11] = {};
    QStackedWidget* pila = nullptr;
    QTreeWidget* dir1 = nullptr;
    QListWidget* lstDischi = nullptr;
    QListWidget* file1 = nullptr;
    GestioneComandi* barra = nullptr;
    QTimer* timer1 = nullptr;
    QString alberoMostrato;
    QPoint presa;
    bool trascina = false;
};
