#pragma once

#include <QString>

// A text field as the typing rules see it: its text, the caret (the start of
// the selection) and the selection's length, and whether it is read-only.
// Windows copy their line edit into a Campo, run the rule and copy it back.
struct Campo {
    QString testo;
    int inizioSelezione = 0;
    int lunghezzaSelezione = 0;
    bool soloLettura = false;

    int cursore() const { return inizioSelezione; }
    void poneCursore(int posizione) {
        inizioSelezione = qBound(0, posizione, int(testo.size()));
        lunghezzaSelezione = 0;
    }
    void selezionaTutto() {
        inizioSelezione = 0;
        lunghezzaSelezione = int(testo.size());
    }
    QString selezione() const { return testo.mid(inizioSelezione, lunghezzaSelezione); }

    // What a text box does with a key that the rules let through: Backspace
    // deletes the selection or the character before the caret; any other
    // character replaces the selection. With lunghezzaMassima > 0 a
    // character that would make the text longer is dropped.
    void applicaTasto(int carattere, int lunghezzaMassima = 0) {
        if (carattere == 0 || soloLettura) return;
        const int inizio = qBound(0, inizioSelezione, int(testo.size()));
        const int lunghezza = qBound(0, lunghezzaSelezione, int(testo.size()) - inizio);
        if (carattere == 8) {
            if (lunghezza > 0) {
                testo.remove(inizio, lunghezza);
                poneCursore(inizio);
            } else if (inizio > 0) {
                testo.remove(inizio - 1, 1);
                poneCursore(inizio - 1);
            }
            return;
        }
        if (lunghezzaMassima > 0 && testo.size() - lunghezza >= lunghezzaMassima) return;
        testo.replace(inizio, lunghezza, QChar(carattere));
        poneCursore(inizio + 1);
    }
};
