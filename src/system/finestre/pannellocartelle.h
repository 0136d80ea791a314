#pragma once

#include "system/gestionecartelle.h"

#include <QString>
#include <QWidget>

#include <functional>

class QListWidget;
class QPushButton;
class QStackedWidget;
class QTimer;
class QTreeWidget;

// The folders-and-files part of the folder browser, shown by every window
// that lets the user walk the folders (the folder browser, the letterhead
// editor's pictures): the special folders in "Cartelle di Sistema", the
// folder tree Dir1 (a single click, Enter or a double click opens a folder)
// or the drive chooser over it, and the files File1 under their heading,
// refreshed every second (Timer1) when the folder's files changed.
class PannelloCartelle : public QWidget {
    Q_OBJECT
public:
    PannelloCartelle(GestioneCartelle& gestione, const QString& intestazioneFile,
                     QWidget* genitore = nullptr);

    // Every control from the logic.
    void aggiorna();
    // Timer1: the file list anew when the folder's files changed.
    void aggiornaElenco();
    // A command of the logic, then the controls and cambiata().
    void esegue(const std::function<void()>& comando);

    QListWidget* elencoFile() const { return file1; }
    QTimer* timer() const { return timer1; }

Q_SIGNALS:
    // The tree moved, or the drive chooser opened or closed.
    void cambiata();
    // The user moved to a file of the list (its row), or opened it (a
    // double click or Enter).
    void fileSelezionato(int riga);
    void fileAttivato(int riga);

private:
    void componeAlbero();
    void componeFile();

    GestioneCartelle& gestione;
    QPushButton* cmdSpeciale[11] = {};
    QStackedWidget* pila = nullptr;
    QTreeWidget* dir1 = nullptr;
    QListWidget* lstDischi = nullptr;
    QListWidget* file1 = nullptr;
    QTimer* timer1 = nullptr;
    QString alberoMostrato;
};
