#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

class GrigliaTesto;

// Finds a control of the window by its objectName; fails the test when none.
template <typename T = QWidget>
T* trova(const QWidget& finestra, const QString& nome) {
    T* controllo = finestra.findChild<T*>(nome);
    EXPECT_NE(controllo, nullptr) << "controllo non trovato: " << nome.toStdString();
    return controllo;
}

// A left click on the named button, check box or option button, as the
// user makes it.
void clicca(const QWidget& finestra, const QString& nome);

// The screen reader's "Toggle" action on the named check box or option
// button, as a screen reader sends it through the accessibility interface
// (no click); fails the test when the control does not offer it.
void attivaDaLettoreSchermo(const QWidget& finestra, const QString& nome);
// Whether the window's accessibility tree, as a screen reader walks it,
// holds a push button with that name.
bool pulsanteNellAlberoAccessibile(const QWidget& finestra, const QString& nomeAccessibile);

// The texts of the window's visible labels and buttons that do not fit in
// their widget as laid out now: a line wider than the room the widget gives
// its text (horizontalAdvance against the geometry), or more lines than fit
// its height. One entry per control: "name «text»: needs W×H, has w×h".
QStringList testiTagliati(const QWidget& finestra);

// What to do in the next modal dialog, once it is shown (the code that opens
// it then waits in its own event loop): the action gets the dialog; it must
// close it. Call it before the click that opens the dialog.
void quandoAppareDialogo(std::function<void(QWidget& dialogo)> azione);

// --- grids (GrigliaTesto), driven as the user drives them ---

// A click on a data cell (grid numbering: fixed rows first); the cell is
// scrolled into view first. The editor is then over it.
void cliccaCella(GrigliaTesto& griglia, int riga, int colonna);
// Clicks the cell, clears the editor (select all, Backspace) and types the
// text into it; "\n" is typed as Enter.
void scriveInCella(GrigliaTesto& griglia, int riga, int colonna, const QString& testo);
// Types into the editor where it stands ("\n" as Enter).
void digita(GrigliaTesto& griglia, const QString& testo);
// A key pressed (and released) in the grid's editor, or on the grid without one.
void premi(GrigliaTesto& griglia, Qt::Key tasto, Qt::KeyboardModifiers modificatori = {});
// The text of a cell and of the editor.
QString cella(const GrigliaTesto& griglia, int riga, int colonna);
QString testoEditor(const GrigliaTesto& griglia);
