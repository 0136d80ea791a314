#pragma once

#include "registry/comuni.h"

#include <QString>
#include <QStringList>

// What the fiscal code dialog does, without its window: the boxes as texts,
// the province choice list, the lookups in the municipalities file with
// their messages, the computation and the recomputation while typing. The
// window copies its boxes here, calls the operation and shows the result
// (texts, visible list, box to focus).
class DialogoCodiceFiscale {
public:
    enum class Casella { Nessuna, Cognome, Nome, Comune, Provincia, Sesso, Data, Cap, Codice };

    // codFile: the municipalities file; mostraAnnulla: opened from the
    // archive (the "Annulla" button is shown and the code is handed back).
    explicit DialogoCodiceFiscale(QString fileComuni, bool mostraAnnulla = false);

    // The boxes (the window keeps them in step).
    QString cognome, nome, comune, provincia, sesso, data, cap, codiceComune;
    QString codiceCalcolato;          // "Codice FISCALE" (read-only)
    QStringList listaProvince;        // items of the province choice list
    bool listaVisibile = false;       // the list and its label
    Casella fuoco = Casella::Cognome; // where the last operation put the focus

    bool mostraAnnulla() const { return conAnnulla; }
    // The code handed back to the caller (empty when none).
    const QString& codiceRestituito() const { return restituito; }

    // A change of a box typed by the user. A change of municipality or
    // province empties the code and forgets the last lookup; after a change
    // of surname, first name, municipality, province or sex the code is
    // computed again at once when the current municipality and province are
    // the ones last looked up.
    void cambia(Casella casella, const QString& testo);

    // The date box loses the focus: an impossible date is corrected, with a
    // message, and the focus goes back to the date. True when corrected.
    bool lasciaData();

    // "Calcola": checks the data, finds the municipality when needed and
    // computes the code. True when a code was computed.
    bool calcola();

    // A click on "Comune di nascita".
    void cliccaComune();

    // Find by name and province: the code, postal code and province boxes
    // are filled from the hit or the single candidate; with several
    // candidates the choice list is shown. daEtichetta empties the postal
    // code and municipality code boxes first. True on a hit or a single
    // candidate.
    bool cercaPerNome(bool daEtichetta);

    // The "OK" beside "C.Av.P." / "C.Com." (or Enter there).
    bool cercaPerCap();
    bool cercaPerCodice();

    // A click on an item of the province choice list.
    void scegliProvincia(int indice);

    // "?"
    void aiuto() const;

    // Typing in a box other than the date and the sex (which have rules of
    // their own): letters in upper case, the space accepted only in the
    // municipality box. carattere in and out, 0 = dropped.
    static void tasto(Casella casella, int& carattere);
    // The boxes' maximum lengths.
    static int lunghezzaMassima(Casella casella);

    // "O.K." (or Esc): the code computed in this opening stays handed back.
    void ok() {}
    // "Annulla": nothing is handed back.
    void annulla() { restituito.clear(); }

    // The item of the choice list for a record: the province, fifty blanks,
    // the six-character postal code field and the four-character code.
    static QString voceProvincia(const Comune& comune);
    // The record (province, postal code, code) an item stands for.
    static Comune comuneDaVoce(const QString& voce);

private:
    void scelto();
    void riempieDa(const Comune& comune);
    QString chiaveRicerca() const;

    QString codFile;
    bool conAnnulla;
    QString ultimaRicerca; // name (20 characters) + province last looked up
    QString restituito;
};

inline const QString TESTO_LISTA_PROVINCE =
    QStringLiteral("Selezionare la PROVINCIA e Clic su OK per uscire");
