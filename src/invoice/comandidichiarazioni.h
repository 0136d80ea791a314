#pragma once

#include "invoice/dichiarazioni.h"

#include <QString>

class StatoShell;

// The commands of the rates dialog ("IVA - CONTRIBUTI - RITENUTA
// D'ACCONTO") on the one set of values of the whole run
// (StatoShell::dichiarazioni): with no document open they are the user's
// defaults, saved to the defaults file; with a document open they are the
// document's, which the editor takes when the dialog closes.
class ComandiDichiarazioni {
public:
    explicit ComandiDichiarazioni(StatoShell& statoShell) : stato(statoShell) {}

    Dichiarazioni& dichiarazioni();
    DatiDichiarazioni& valori() { return dichiarazioni().valori; }

    // "Carica Dati di Default" and "Salva come Default" are shown only while
    // a document is open.
    bool documentoAperto() const;

    // The dialog is shown: the snapshot for "Annulla" is taken.
    void mostra();
    // cmdOK(0), "Chiude" / "Salva e Chiude": after a change, with no document
    // open, the user's defaults are saved. False (after the message) when
    // they could not be: the dialog stays open with its changes.
    bool chiude();
    // cmdOK(1), "Annulla": the confirmation, then the snapshot back.
    bool annulla();
    // "Carica Dati di Default": the rates and texts of the user's defaults
    // file (a missing file changes nothing); a change marks the dialog.
    void caricaDefault();
    // "Salva come Default": the values saved as the user's defaults.
    bool salvaComeDefault();

    // What a rate box takes (besides Backspace), and its length.
    inline static const QString CARATTERI_ALIQUOTA = QStringLiteral("0123456789.");
    static constexpr int LUNGHEZZA_ALIQUOTA = 5;

    inline static const QString TITOLO = QStringLiteral("IVA - CONTRIBUTI - RITENUTA D'ACCONTO");

private:
    StatoShell& stato;
};
