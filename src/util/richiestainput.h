#pragma once

#include "platform/interazione.h"
#include "util/campo.h"

#include <QString>

// The general input dialog (frmInput01): one value asked through one field
// whose typing rules depend on the mode. The window shows the caption, the
// prompt, the mode's field and "O.K." / "Annulla", and hands every key to
// this object.
enum class ModoInput { Numero = 0, Importo = 1, NomeFile = 2, Generico = 3 };

// Characters that a file name can never hold (mode 2), before the caller's own.
inline const QString CARATTERI_NOME_FILE = QStringLiteral("._\\/:*?<>|@, \"");

inline const QString MESSAGGIO_STRINGA_NULLA =
    QStringLiteral("La stringa nulla non può essere accettata.");
inline const QString MESSAGGIO_MAGGIORE =
    QStringLiteral("Il valore digitato non è valido perchè maggiore di quello consentito.");
inline const QString MESSAGGIO_MINORE =
    QStringLiteral("Il valore digitato non è valido perchè minore di quello consentito.");

class RichiestaInput {
public:
    // AvviaInput: prepares the dialog for a call (caption, prompt with its
    // hints, the field's text selected, bounds, length limit, rules).
    void AvviaInput(const DatiInput& dati);

    ModoInput modo() const { return modoCorrente; }
    const QString& titolo() const { return titoloDialogo; }
    // The prompt label: empty once the user cancelled.
    const QString& prompt() const { return promptDialogo; }
    // The caption of the field's design text: "Numero", "Importo", ...
    QString nomeCampo() const;
    // Maximum number of characters of the field (0 = no limit).
    int lunghezzaMassima() const { return lunghezza; }
    // The template (mode 0), the composed amount format (mode 1) or the
    // caller's extra refused characters (modes 2 and 3).
    const QString& FormatoInput() const { return formato; }
    double ValoreMassimo() const { return massimo; }
    double ValoreMinimo() const { return minimo; }

    // The field. The window copies its text box here before each key and
    // back afterwards.
    Campo& campo() { return casella; }
    const Campo& campo() const { return casella; }

    // A typed character (Backspace = 8): the mode's rule, then the text box's
    // own editing.
    void digita(int carattere);
    // A key release (key code and shift state) or a mouse release (button
    // and -1): the paste cleaning of the mode.
    void rilascia(int codice, int stato);

    // "O.K." (also Enter): false when a message keeps the dialog open.
    bool ok();
    // "Annulla" (also Esc and the close box): the prompt is emptied.
    void annulla();
    bool chiuso() const { return finito; }

    // When the dialog has closed: the caller's arguments. The prompt comes
    // back empty after "Annulla"; otherwise the format holds the field's text.
    void risultato(DatiInput& dati) const;

private:
    QString caratteriRifiutati() const;

    ModoInput modoCorrente = ModoInput::Numero;
    QString titoloDialogo;
    QString promptDialogo;
    QString formato;
    double massimo = 0;
    double minimo = 0;
    int lunghezza = 0;
    Campo casella;
    bool finito = false;
};
