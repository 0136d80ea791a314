/*
 * Carries out the rates dialog's commands on the values held in the shared StatoShell. mostra has
 * to come before annulla, which puts back the snapshot taken there.
 */
#include "invoice/comandidichiarazioni.h"

#include "shell/predefiniti.h"
#include "shell/statoshell.h"

Dichiarazioni& ComandiDichiarazioni::dichiarazioni() {
    return stato.dichiarazioni;
}

bool ComandiDichiarazioni::documentoAperto() const {
    return !stato.DocumentoCorrente.isEmpty();
}

void ComandiDichiarazioni::mostra() {
    dichiarazioni().mostra();
}

bool ComandiDichiarazioni::chiude() {
    // SalvaDefault is reached only after a change with no document open; when it fails, the
    // changed flag stays set.
    if (dichiarazioni().modificato() && !documentoAperto() && !stato.SalvaDefault()) return false;
    dichiarazioni().azzeraComandi();
    return true;
}

bool ComandiDichiarazioni::annulla() {
    return dichiarazioni().annulla();
}

void ComandiDichiarazioni::caricaDefault() {
    if (stato.CartellaUtente.isEmpty()) return;
    // Only the dialog's values: the letterheads stay as they are (with a
    // document open the letterhead editor holds the document's).
    Intestazione scarto = stato.intestazioneUtente;
    // valori() refers to the shared values that LeggeDefault overwrites, so a copy is needed for
    // the comparison. Loading equal values does not mark a change.
    const DatiDichiarazioni prima = valori();
    LeggeDefault(stato.CartellaUtente + QStringLiteral("Default"), scarto, valori());
    if (!(valori() == prima)) dichiarazioni().segnaModifica();
}

bool ComandiDichiarazioni::salvaComeDefault() {
    return stato.SalvaDefault();
}
