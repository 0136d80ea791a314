#pragma once

#include "platform/blocco.h"
#include "registry/altridati.h"
#include "registry/anagrafiche.h"
#include "registry/recapiticlienti.h"

#include <QList>
#include <QString>

#include <optional>

// What the customer and supplier archive window does, without its window:
// the grid's rows, the current cell, the save bar state, the row commands
// with their questions, the sort by a heading, the municipality search, the
// copy between the main and the current archive and the hand-over to the
// document. Rows are indexed from 0 (the grid's first data row).

enum class TipoArchivio { Clienti, Fornitori };

// "DatiClienti.txt" / "DatiFornitori.txt".
QString nomeFileArchivio(TipoArchivio tipo);
// "GESTIONE ARCHIVIO CLIENTI" / "... FORNITORI".
QString titoloArchivio(TipoArchivio tipo);
// "Copia Archivio CLIENTI" / "... FORNITORI".
QString testoCopiaArchivio(TipoArchivio tipo);
// The hand-over button: "Carica CLIENTE Selezionato nel DOCUMENTO in corso di
// elaborazione", with " e CHIUDE" when a document is being edited.
QString testoConsegna(TipoArchivio tipo, bool documentoInCorso);
// The mode from the window's caption: customers when it holds "client".
TipoArchivio tipoDaTitolo(const QString& titolo);

// The grid's headings (fixed first row).
QStringList intestazioniArchivio();

// What the hand-over gives the document: for a customer the customer string,
// the caption line and the identifiers text; for a supplier the supplier
// string (the other two empty).
struct ConsegnaAnagrafica {
    QString stringa;
    QString intestazione;
    QString identificativi;
};

struct Documento;
// The hand-over of a customer into the invoice document being edited: its
// customer string, the customer block's caption and the identifiers line.
void caricaClienteNelDocumento(const ConsegnaAnagrafica& consegna, Documento& documento);

// The copy's direction (the two option buttons; none chosen at opening).
enum class DirezioneCopia { Nessuna, PrincipaleInCorrente, CorrenteInPrincipale };

class ArchivioAnagrafiche {
public:
    // archivio: the current archive folder; programma: the main archive's
    // folder; fileComuni: the municipalities file.
    ArchivioAnagrafiche(TipoArchivio tipo, QString archivio, QString programma,
                        QString fileComuni);

    TipoArchivio tipo() const { return tipoArchivio; }
    QString percorso() const;           // the working file (current archive)
    QString percorsoPrincipale() const; // the main archive's file

    // The archive file is shared by every user of the archive folder: it is
    // locked while its window edits it. When another running program holds
    // it, the user is asked whether to open it read-only (nothing can then
    // be saved); false when he gives up, and the window is not shown. The
    // lock goes with this object.
    bool apre();
    bool soloLettura() const { return blocco.inSolaLettura(); }
    // The lock taken without a question, for a command that adds entries on
    // its own: false, with the reason, when another running program holds it.
    bool apreSenzaChiedere(QString& motivo);
    // Why the loaded file must not be saved over (it exists but could not be
    // read); empty when it may.
    QString erroreDiLettura() const { return erroreLettura; }
    // A row added at the end as given (its cells already clean); the save
    // bar goes to its modified state.
    void aggiungeRiga(const RigaAnagrafica& nuova);

    // Loads the file: blank records are dropped (and the file rewritten at
    // once, unless read-only), older-layout lines converted, one empty row
    // when none, rows sorted by name. The save bar goes clean. A file that
    // exists but cannot be read (a folder or a device in its place, too
    // large) gives a message and an empty grid, and is never saved over.
    void carica();
    // Saves every row (the file replaced safely). False, with a message,
    // when the file could not be written: the changes stay.
    bool salva();

    // The grid.
    int righe() const { return int(righeGriglia.size()); }
    const RigaAnagrafica& riga(int indice) const { return righeGriglia[indice]; }
    QString cella(int r, int c) const { return righeGriglia[r][c]; }
    int rigaCorrente() const { return riga_; }
    int colonnaCorrente() const { return colonna_; }

    // The save bar and the row undo command.
    bool modificato() const { return modifiche; }
    bool annullaRigoAbilitato() const { return annullaRigo; }
    QString testoPrimoPulsante() const; // "Chiude" / "Salva e Chiude"
    QString testoIniziale() const { return rigaIniziale; }
    // The long-content field.
    QString contenutoEsteso() const { return esteso; }
    // "Cerca tra i Comuni d'Italia" is shown (columns 2, 3, 4).
    bool cercaComuneVisibile() const { return colonna_ >= 2 && colonna_ <= 4; }

    // The panel of further data of the current row.
    const AltriDati& altriDati() const { return pannello; }

    // The window's layout (at opening and after every resize): rows sorted by
    // name, ascending; the selection stays on its entry.
    void ordinaPerNome();
    // Activation: row 1, column 0, then the document's entry (name and
    // company of its customer or supplier string) when present.
    void selezionaDocumento(const QString& stringaDocumento);
    // The user moves to a cell; the panel is filled (the grid has the focus).
    void selezionaCella(int r, int c);
    // Fills the panel from the current row; a new row's starting text is taken.
    void riempiePannello();

    // A change of the cell editor: the text, trimmed, goes to the current cell.
    void modificaCella(const QString& testo);

    // Row commands (with their questions).
    void annullaModificheRigo();
    void eliminaRigo();
    void aggiunge();

    // A press on the heading of column 0, 1 or 2: descending the first time,
    // then in turn.
    void premeIntestazione(int colonna);

    // "Cerca tra i Comuni d'Italia": province and postal code from the
    // municipality of the current row.
    void cercaComune();

    // The copy button.
    void copiaArchivio(DirezioneCopia direzione);

    // The hand-over button; nothing when refused or stopped. The caller then
    // closes the window.
    std::optional<ConsegnaAnagrafica> consegna(bool documentoInCorso,
                                               const QString& stringaDocumento);

    // The save bar: "Chiude"/"Salva e Chiude" (true: the window may close),
    // "Salva", "Annulla" (with its question).
    bool chiude();
    void salvaSeModificato();
    void annullaTutto();

    // The panel's boxes.
    void cambiaPartitaIva(const QString& testo);
    void cambiaCodiceFiscale(const QString& testo);
    // "<-- Calcola": the code handed back by the fiscal code dialog.
    void codiceFiscaleCalcolato(const QString& codice);
    void cambiaTelefono(int tipo, const QString& testo);
    // The focus leaves a phone box: the boxes are cleaned and column 7 rebuilt.
    void validaTelefoni();
    void cambiaEmail(const QString& locale, const QString& dominio);
    void entraInEmail();
    void cliccaEmail(int indice);
    void spostaEmailSu();
    void spostaEmailGiu();
    void aggiungeEmail();
    void rimuoveEmail();

    // The current customer's recipient code and PEC for electronic invoices
    // (kept beside the archive file, saved with it).
    RecapitoFatturaElettronica recapito() const;
    void cambiaRecapito(const RecapitoFatturaElettronica& recapito);

    // The two "?" buttons.
    void aiutoCopia() const;
    void aiutoGenerale() const;

private:
    QString nome() const; // "cliente" / "fornitore"
    void modifica();
    void rigaModificata();
    void aggiornaEmail();
    void ordina(int colonna, bool discendente);
    void rimuoveRiga(int indice);

    TipoArchivio tipoArchivio;
    QString cartellaArchivio;
    QString cartellaProgramma;
    QString codFile;

    QList<RigaAnagrafica> righeGriglia;
    int riga_ = 0;
    int colonna_ = 0;
    int ultimaRiga = -1;
    QString rigaIniziale;
    RecapitoFatturaElettronica recapitoIniziale; // the starting row's, restored with it
    bool modifiche = false;
    bool annullaRigo = false;
    int ordine = 0; // 0 none, 1 descending, 2 ascending
    QString esteso;
    AltriDati pannello;
    QString erroreLettura; // the file exists but could not be read: it is not saved over
    Blocco blocco;
};
