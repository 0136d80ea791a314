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
};
