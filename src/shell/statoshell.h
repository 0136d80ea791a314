#pragma once

#include "invoice/dichiarazioni.h"
#include "platform/filesistema.h"
#include "shell/documentodanneggiato.h"
#include "shell/filedocumento.h"
#include "shell/intestazione.h"
#include "shell/predefiniti.h"

#include <QString>
#include <QStringList>

class ImmagineLogo;

// The process-wide state of the shell and the logic of the archive, the
// users and the year folders. The main window shows it: the user list
// (List3), the year list (Combo1), the archive and user labels, the
// letterhead panel; the letterhead editor and the rates dialog keep their
// values here too. Paths use "/" and the user folder ends with "/".
class StatoShell {
public:
    // --- shared state ---
    QString CartellaArchivio;   // the archive folder, without trailing "/"
    QString FileUtenti;         // CartellaArchivio + "/0_Lst"
    QString CartellaUtente;     // CartellaArchivio + "/Id_" + name + "/"; empty when none
    QString DocumentoCorrente;  // the open document's path; empty when none
    QString FileRtfTemporaneo;  // work folder + "FileTemp.Rtf"
    bool InCaricamento = false; // the system itself is setting controls
    int IndiceAnno = -1;        // the loaded year's index; -1 forces a reload

    // --- the user list ---
    QStringList utenti; // in list order; "Esempio", when listed, is last
    int utenteSelezionato = -1;
    bool esempioCaricato = false; // the example user folder is in the main archive
    // Why the users list could not be read at the last LeggeUtenti (it was
    // then rebuilt from the user folders); empty when it was read or missing.
    QString erroreUtenti;

    // --- the year list (ascending: the last entry is the newest year) ---
    QStringList anni;
    int annoSelezionato = -1;
    QString testoCreaAnno; // "Crea anno " + the first missing year, for the document list

    // --- the letterheads and the rates dialog ---
    Intestazione intestazioneUtente = Intestazione::predefinita(); // the main window's panel
    Intestazione intestazioneEditor = Intestazione::predefinita(); // the letterhead editor
    Dichiarazioni dichiarazioni;                                   // the rates dialog
    ImmagineLogo* logoUtente = nullptr; // the main window's logo picture, when shown
    FormatoPredefiniti formatoPredefiniti = FormatoPredefiniti::Mancante;

    // Inspection only (the command-line tool): nothing is created, moved or
    // written; the lists show what the program would show.
    bool soloLettura = false;

    // --- start-up and archive ---
    // The start-up steps: archive folder from the settings store (else the
    // program folder), user list, work folder, defaults, years.
    void avvio();
    // "Archivio Principale": the program folder.
    void sceltaArchivioPrincipale();
    // "ALTRO Archivio" after the folder browser: false (and nothing changes)
    // when the folder is not allowed.
    bool sceltaAltroArchivio(const QString& cartella);
    // The folder browser's O.K. is enabled only on such a folder: no user
    // folder ("/id_" or "\id_" in its path), not the current archive, not the
    // program folder nor a folder below it.
    bool cartellaArchivioAmmessa(const QString& cartella) const;
    bool archivioPrincipale() const; // the archive is the program folder
    // "Archivio Principale" is enabled when the archive is not the program
    // folder (compared without regard to case).
    bool archivioPrincipaleAbilitato() const;

    // --- the user list ---
    void LeggeUtenti();
    void ListaVuota();
    Esito SalvaUtenti();
    // The user selection (a click on the list): loads the user's defaults,
    // writes the list, lists the years and selects the newest.
    void selezionaUtente(int indice);
    QString nomeUtenteSelezionato() const;
    // The folder of a user: CartellaArchivio + "/Id_" + name + "/", as it
    // exists on disk when only the letter case differs; empty for an unsafe name.
    QString cartellaDiUtente(const QString& nome) const;
    // MostraArchivioCorrente: the two labels.
    QString testoCartella() const { return QStringLiteral(" ") + CartellaArchivio; }
    QString testoUtente() const;

    // --- the four user commands, the moves and the example ---
    void aggiungiUtente();
    void eliminaUtente();
    void rinominaUtente();
    void copiaUtente();
    // ChiedeNomeUtente: the name typed, or empty when cancelled or refused.
    QString ChiedeNomeUtente(const QString& nomeAttuale, const QString& prompt);
    bool spostaSuAbilitato() const;
    bool spostaGiuAbilitato() const;
    void spostaUtente(bool su);
    bool esempioCaricabile() const { return archivioPrincipale() && !esempioCaricato; }
    void caricaEsempio();
    // "Elimina Utente", or "Elimina Esempio" for the example.
    QString didascaliaElimina() const;
    // "Rinomina Utente" and "Copia Utente" are disabled for the example.
    bool rinominaCopiaAbilitati() const;

    // --- the year folders ---
    // ElencaAnni: fills the year list, selects nothing; returns the text for
    // the year-creation button.
    QString ElencaAnni();
    // The year list anew with the newest year selected (IndiceAnno = -1).
    void elencaESelezionaAnni();

    // --- the user's defaults ---
    // LeggeDefault: the defaults of CartellaUtente into the main window's
    // letterhead and the rates dialog, the logo caption in display form, the
    // letterhead copied into the editor; InCaricamento ends false.
    void LeggeDefault();
    // SalvaDefault from the main window's letterhead and the rates dialog; a
    // failure is reported to the user.
    bool SalvaDefault();
    // The main window's letterhead panel acts at once (CambiaOpzioni): the
    // alignment option aligns its seven lines, the frame box writes position 2
    // of its options string; the editor takes the same value and the defaults
    // are saved. Nothing happens while InCaricamento is true.
    void allineamentoUtente(int allineamento);
    void riquadroUtente(bool riquadro);

    // --- the open document ---
    // What the document readers take from here.
    PredefinitiDocumento predefinitiDocumento() const;
    // LeggeFattura on DocumentoCorrente: an invalid file empties it.
    EsitoLetturaDocumento LeggeFattura(Documento& documento, bool applicaCliente, bool applicaRighe,
                                       ImmagineLogo* logo = nullptr);
    // SalvaDocumento: an empty path means DocumentoCorrente. Writing over a
    // damaged document first keeps a copy of its file (DocumentoDanneggiato).
    Esito SalvaDocumento(const Documento& documento, const QString& percorso = {});
    // The open document, when its file was damaged.
    DocumentoDanneggiato danneggiato;
    // The editor's document before anything is read into it: the rates
    // dialog's values and the user's letterhead.
    Documento documentoVuoto() const;

private:
    // Makes the folder the archive in use, reads its users and remembers it.
    void apreArchivio(const QString& cartella);
    int inserisceSottoSelezionato(const QString& nome);
    // Shows the platform's report of a failed file operation; true when it worked.
    bool esitoOk(const Esito& esito);
    bool inSelezione = false;
};

inline const QString NOME_ESEMPIO = QStringLiteral("Esempio");
inline const QString NOME_UTENTE_PREDEFINITO = QStringLiteral("Utente");
