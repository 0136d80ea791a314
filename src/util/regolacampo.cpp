/*
 * Builds the typing rules of a text box as closures over a Campo. The amount and number rules pass
 * each event on to EventiPrezzo or EventiNumero, while the free-text and allowed-character rules
 * filter a typed key alone and go over the whole field after a paste. Templates and character
 * lists are captured by value, so a rule stays valid after the call that made it.
 */
#include "util/regolacampo.h"

#include "system/servizi.h"
#include "util/campo_importo.h"
#include "util/tasti.h"

RegolaCampo RegolaCampo::importo(const QString& modello) {
    RegolaCampo r;
    r.tasto = [modello](Campo& campo, int& carattere) {
        EventiPrezzo(EventoTasto, carattere, campo, carattere, modello);
    };
    r.rilascio = [modello](Campo& campo, int codice, int stato) {
        EventiPrezzo(EventoRilascio, codice, campo, stato, modello);
    };
    return r;
}

RegolaCampo RegolaCampo::numero(const QString& modello) {
    RegolaCampo r;
    r.tasto = [modello](Campo& campo, int& carattere) {
        EventiNumero(EventoTasto, carattere, campo, carattere, modello);
    };
    r.rilascio = [modello](Campo& campo, int codice, int stato) {
        EventiNumero(EventoRilascio, codice, campo, stato, modello);
    };
    r.finale = [modello](Campo& campo) {
        int nessuno = 0;
        EventiNumero(EventoFormattaFinale, 0, campo, nessuno, modello);
    };
    return r;
}

RegolaCampo RegolaCampo::testo(const QString& extra) {
    RegolaCampo r;
    r.tasto = [extra](Campo&, int& carattere) {
        if (carattere == TastoInvio) return; // a line break in a multi-line box
        if (carattere == TastoTabulazione) {
            carattere = TastoIgnorato;
            return;
        }
        carattere = PulisceTesto(carattere, extra);
    };
    r.rilascio = [extra](Campo& campo, int codice, int stato) {
        PulisceDopoIncolla(codice, stato, campo, extra);
    };
    return r;
}

RegolaCampo RegolaCampo::soloCaratteri(const QString& ammessi) {
    RegolaCampo r;
    r.tasto = [ammessi](Campo&, int& carattere) {
        // Backspace arrives as a character too, so it must pass even when the list lacks it, or
        // deleting would stop working.
        if (carattere != TastoBackspace && !ammessi.contains(QChar(carattere)))
            carattere = TastoIgnorato;
    };
    r.rilascio = [ammessi](Campo& campo, int codice, int stato) {
        if (!eGestoIncolla(codice, stato)) return;
        QString tenuti;
        int cursore = 0;
        for (int i = 0; i < campo.testo.size(); ++i) {
            if (!ammessi.contains(campo.testo[i])) continue;
            tenuti += campo.testo[i];
            // Counts the kept characters left of the cursor: with only digits allowed, "1a2b" and
            // the cursor at 3 give "12" and the cursor at 2.
            if (i < campo.cursore()) ++cursore;
        }
        if (tenuti == campo.testo) return;
        campo.testo = tenuti;
        campo.poneCursore(cursore);
    };
    return r;
}
