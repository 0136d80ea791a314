#pragma once

#include "registry/acquisti_righi.h"
#include "registry/ammortamenti.h"
#include "registry/registro_campi.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

class RegistroAcquisti;

// One purchase document of the year: a supplier's invoice or a set of
// documented expenses. It has no file of its own: it is one record of the
// year's purchases register, which it reads and writes directly, together
// with the user's depreciable assets.
class DocumentoAcquisto {
public:
    explicit DocumentoAcquisto(RegistroAcquisti& registro);

    // " A N N O  " + year + "  - Procedura per la Registrazione di Acquisti e/o
    // Spese documentate."
    QString titolo() const;

    // ImpostaDocumento: fills the document from the register's record at
    // `riga`, or prepares a new document at that row (the register has just
    // added an empty row there).
    void ImpostaDocumento(bool esistente, int riga);

    // Row computation and totals.
    void calcolaRigo(int rigo);
    void calcolaTotali();

    // A change of the cell editor on a data row: the cell is stored (see
    // cellaDigitata), the row and the totals recomputed for the amount and
    // rate columns. Computed columns cannot be edited (nothing changes).
    CellaDigitata cambiaCella(int rigo, int colonna, const QString& testoEditor);

    // Row commands.
    void aggiungeRigo();
    // Asks "Sicuro di volere eliminare il rigo selezionato ??" when the row
    // holds data; false when the user said No.
    bool eliminaRigo(int rigo);
    // Swaps the row with its neighbour above (-1) or below (+1).
    bool spostaRigo(int rigo, int verso);

    // The supplier string handed back by the supplier archive.
    void cambiaFornitore(const QString& stringaFornitore);
    // The supplier archive, opened in supplier mode on the document's
    // supplier string (this document counting as the one being edited): the
    // string handed back, or nothing when the user handed none back.
    std::function<std::optional<QString>(const QString& stringaFornitore)> archivioFornitori;
    // A click on the supplier's caption, its labels, the VAT number or the
    // fiscal code: the archive, then the supplier it hands back. Without an
    // archive window the user is told it is not available. True when the
    // supplier changed.
    bool scegliFornitore();
    DatiFornitore datiFornitore() const { return leggeFornitore(fornitore); }
    void cambiaNumero(const QString& testo);
    // "Fattura" or "Spese Documentate".
    void impostaTipo(bool spese);

    enum class QualeData { Emissione, Registrazione, Pagamento };
    void cambiaData(QualeData quale, const QString& data);
    // Opens the date picker on the date (the registration date's year locked).
    bool scegliData(QualeData quale);
    // "<--- Uguale alla data di pagamento" and "<----- Uguale alla data di emissione".
    void registrazioneComePagamento();
    void pagamentoComeEmissione();

    // The date check: false (with its message) when the dates are inconsistent.
    bool controllaDate() const;
    // "Salva": false when the date check refused or a file could not be
    // written (the document then stays modified).
    bool Salva();
    // Saving without writing the files: the record (and its assets) put in
    // the register in memory, sorted and renumbered; false when the date
    // check refused. Several documents registered together are then written
    // with one SalvaRegistro; without ordina the record stays where it was
    // put, and the caller sorts and renumbers the register once at the end.
    bool registra(bool ordina = true);
    // The registration date proposed for the first document of the register:
    // today in the current year's register, 31/12 of the register's year in
    // any other.
    QString primaDataRegistrazione() const;
    // "Chiude" / "Salva e Chiude" / Esc: saves when modified; true when the
    // window may close.
    bool chiudeSalvando();
    // "Annulla": asks when modified; true when the window may close.
    bool annulla();

    // Navigation among the register's documents.
    enum class Verso { Primo, Precedente, Successivo, Ultimo };
    bool naviga(Verso verso);
    // The scroll bar: the document at that position of the register.
    bool vaiA(int riga);
    bool puoTornare() const { return riga > 0; }
    bool puoAvanzare() const;
    // The documents of the register (the scroll bar's range).
    int documentiNelRegistro() const;

    // "Nuovo Documento".
    bool nuovoDocumento();

    // The electronic invoice a saved document was imported from (its copy
    // in the year's FattureRicevute); empty for a typed one.
    QString fileFatturaElettronica() const;

    // The help notes.
    static QString testoHelp();
    void mostraHelp() const;

    // What the window shows.
    QString protocollo;
    QString fornitore; // the supplier string; empty when none
    bool speseDocumentate = false;
    QString numero;
    QString dataEmissione = DATA_NULLA;
    QString dataRegistrazione = DATA_NULLA;
    QString dataPagamento = DATA_NULLA;
    QVector<QStringList> righi; // the data rows, ten cells each
    QStringList totali;         // the totals row
    bool nuovo = false;
    bool conBeni = false;       // opened with depreciable rows
    ChiaveDocumento chiaveBeni; // its assets' key when conBeni
    bool modificato = false;    // the save bar's state
    int riga = -1;              // the record in the register
    int rigoCorrente = 0;       // the caret: data row and column
    int colonnaCorrente = AcqDescrizione;

private:
    // The navigation question: save, discard (a new document's empty record
    // goes) or stay.
    enum class Uscita { Resta, Prosegue, DocumentoScartato };
    Uscita lasciaDocumento();
    void chiusura();
    QString numeroRegistrato() const;

    RegistroAcquisti& registro;
};
