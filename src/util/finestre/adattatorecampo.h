#pragma once

#include "util/campo.h"

#include <QObject>
#include <QString>

#include <functional>

class QContextMenuEvent;
class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// A text box as the typing rules see it (Campo): its text, caret, selection
// and read-only state. Works on a QLineEdit and on a QPlainTextEdit, whose
// line breaks the Campo holds as CR LF (as grid cells and files keep them);
// positions count the CR LF as two characters.
Campo leggeCampo(const QWidget* casella);
// Writes the Campo back: the text only when it changed, then the caret and
// the selection.
void scriveCampo(QWidget* casella, const Campo& campo);
// The text with CR LF line breaks, and its setting.
QString testoCasella(const QWidget* casella);
void impostaTestoCasella(QWidget* casella, const QString& testo);

// The rules a text box follows while the user types in it.
struct RegolaCampo {
    // A key press: the typed character in and out (0 swallows the key; a
    // changed character is typed instead). 8 is Backspace, 13 Enter (only
    // multi-line boxes hand Enter to the rule).
    std::function<void(Campo&, int& carattere)> tasto;
    // A key release (key code, shift state 1 Shift, 2 Ctrl, 4 Alt) or the
    // end of a paste made with the mouse (context menu or drop: the right
    // button, shift state -1).
    std::function<void(Campo&, int codice, int stato)> rilascio;
    // The final formatting of number fields, asked by the window.
    std::function<void(Campo&)> finale;

    // An amount field (EventiPrezzo) with an amount template such as
    // "-000.000.000"; empty means the input dialog's format.
    static RegolaCampo importo(const QString& modello = {});
    // A number field (EventiNumero) with a template such as "00000".
    static RegolaCampo numero(const QString& modello);
    // Free text: every typed character cleaned alone (PulisceTesto with the
    // extra refused characters), the whole text after a paste
    // (PulisceDopoIncolla), Enter a line break in a multi-line box, Tab
    // discarded.
    static RegolaCampo testo(const QString& extra = {});
    // Only the given characters, and Backspace, are accepted.
    static RegolaCampo soloCaratteri(const QString& ammessi);
};

// Binds a text box to its rules: key presses become the rules' characters,
// key releases and pastes (Shift+Insert, Ctrl+V, the context menu, drag and
// drop) reach the paste cleaning, and the caret and selection are kept as the
// rules leave them. Shortcuts (copy, select all, undo, ...) and the keys that
// type nothing (arrows, Home, Delete, Tab) are left to the box. A read-only
// box is left alone. The adapter belongs to the box.
class AdattatoreCampo : public QObject {
    Q_OBJECT
public:
    static AdattatoreCampo* collega(QLineEdit* casella, RegolaCampo regola);
    static AdattatoreCampo* collega(QPlainTextEdit* casella, RegolaCampo regola);
    // The adapter bound to a box, if any.
    static AdattatoreCampo* di(const QWidget* casella);

    void impostaRegola(RegolaCampo nuova) { regola = std::move(nuova); }
    // The final formatting of a number field (EventiNumero kind 4).
    void formattaFinale();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    AdattatoreCampo(QWidget* casella, RegolaCampo regola);
    bool tastoPremuto(QKeyEvent* evento);
    bool tastoRilasciato(QKeyEvent* evento);
    void menuContestuale(QContextMenuEvent* evento);
    void rilascia(int codice, int stato);
    void digita(int carattere);

    QWidget* casella;
    RegolaCampo regola;
    // The paste gesture pressed (key code and shift state), until the key
    // is released.
    int incollaCodice = 0;
    int incollaStato = 0;
    bool inRilascio = false;
};
