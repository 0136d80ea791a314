#pragma once

#include "registry/anagrafiche.h"
#include "util/campo.h"

#include <QString>
#include <QStringList>

// The panel of further data under the archive grid: the identifier boxes,
// the four phone boxes and the e-mail list of the selected row (columns 6,
// 7 and 8).

inline constexpr int LUNGHEZZA_PARTITA_IVA = 11;
inline constexpr int LUNGHEZZA_CODICE_FISCALE = 16;
// The last item of the e-mail list.
inline const QString FINE_LISTA_EMAIL = QString(20, QLatin1Char('-'));

struct AltriDati {
    QString partitaIva;
    QString codiceFiscale;
    QStringList telefoni = QStringList(TIPI_TELEFONO); // U, C, A, F
    QStringList email = {FINE_LISTA_EMAIL};            // addresses, then the end marker
    int emailSelezionata = -1;                         // -1: none
    QString localeEmail;                               // before "@"
    QString dominioEmail;                              // after "@"

    // Fills the boxes and the list from columns 6, 7 and 8 of a row.
    void riempie(const RigaAnagrafica& riga);

    // Column 6: the VAT box, ",", the fiscal code box.
    QString colonnaIdentificativi() const;
    // Validation of the phone boxes (each cleaned) and column 7 rebuilt.
    QString validaTelefoni();
    // Column 8: the items with "@", in list order, joined by ";".
    QString colonnaEmail() const;
    // The local part, "@", the domain.
    QString indirizzoComposto() const;

    // The focus enters an e-mail box: the end marker is selected when no item is.
    void entraInEmail();
    // A click on an item: an address is split at its first "@" into the boxes.
    void cliccaEmail(int indice);
    // The four buttons; true when the list changed (column 8 is then to be
    // rewritten).
    bool spostaEmailSu();
    bool spostaEmailGiu();
    bool aggiungeEmail();
    bool rimuoveEmail();
};

// Typing rules, as key presses: carattere is the typed character in and
// out; set to 0 the key is dropped, otherwise the box applies it. Backspace
// (8) always passes.

// "Partita IVA" (digits only) and "Cod.Fiscale" (anything but the space):
// letters turned to upper case.
void tastoPartitaIva(const Campo& campo, int& carattere);
void tastoCodiceFiscale(const Campo& campo, int& carattere);
// Phone boxes: digits and ";"; ",", "-", "." and "/" become ";"; a ";" is
// refused when the character after the caret is already ";".
void tastoTelefono(const Campo& campo, int& carattere);
// E-mail boxes: the space and "@" are refused.
void tastoEmail(const Campo& campo, int& carattere);
