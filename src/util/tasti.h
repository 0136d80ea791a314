#pragma once

// Key codes, mouse buttons and shift states as the older program's fields
// received them; the windows translate their events into these.

// What happened to a field.
enum EventoCampo {
    EventoRilascio = 0,       // key release or mouse button release
    EventoTasto = 3,          // key press: the typed character
    EventoFormattaFinale = 4, // number fields: final formatting
};

constexpr int TastoBackspace = 8;   // the typed character of Backspace
constexpr int TastoTabulazione = 9; // the typed character of Tab
constexpr int TastoInvio = 13;      // the typed character of Enter
constexpr int TastoIns = 45;        // key code of Insert
constexpr int TastoV = 86;          // key code of "V"
constexpr int PulsanteDestro = 2;   // mouse button
constexpr int StatoMaiuscolo = 1;   // Shift held
constexpr int StatoCtrl = 2;        // Ctrl held
constexpr int StatoMouse = -1;      // shift state of a mouse release in number fields
constexpr int TastoIgnorato = 0;    // a swallowed key's character

// A release that follows a paste: Shift+Insert, Ctrl+V or the right button.
constexpr bool eGestoIncolla(int codice, int stato) {
    return (codice == TastoIns && stato == StatoMaiuscolo) ||
           (codice == TastoV && stato == StatoCtrl) || codice == PulsanteDestro;
}
