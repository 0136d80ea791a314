#pragma once

#include "invoice/dichiarazioni.h"
#include "platform/blocco.h"
#include "platform/filesistema.h"
#include "shell/documentodanneggiato.h"
#include "shell/filedocumento.h"
#include "shell/intestazione.h"
#include "shell/predefiniti.h"

#include <QString>
#include <QStringList>

#include <functional>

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
    FormatoPredefiniti formatoPredefiniti = FormatoPredefiniti::Mancante;

    // Inspection only (the command-line tool): nothing is created, moved or
    // written; the lists show what the program would show.
    bool soloLettura = false;

    // --- start-up and archive ---
    // The start-up steps: archive folder from the settings store (else the
    // program folder), user list, work folder, the selected user's lock, then
    // caricaUtente.
    void avvio();
    // The state after start-up for the selected user (CartellaUtente): its
    // defaults loaded, its years listed, the newest one loaded through
    // caricaAnno. Start-up, every change of user and every change of archive
    // end here.
    void caricaUtente();
    // The main window's year selection, called by caricaUtente with the
    // index of the newest year (-1 when no user is loaded): the year's lists
    // are composed.
    std::function<void(int)> caricaAnno;
    // "Archivio Principale": the program folder.
    void sceltaArchivioPrincipale();
    // "ALTRO Archivio": the folder browser, opened on the user folder (the
    // archive when no user is loaded), its O.K. only on an allowed folder;
    // "Annulla" changes nothing.
    void chiedeAltroArchivio();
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
    // The user selection (a click on the list): takes the user's lock,
    // writes the list and loads the user (caricaUtente). False when nothing
    // was loaded: ignored, or the user is in use by another program and the
    // user chose not to open it read-only; then the user loaded before stays
    // selected, or no user is when it is not listed any more.
    bool selezionaUtente(int indice);
    bool utenteCaricato() const { return !CartellaUtente.isEmpty() && utenteSelezionato >= 0; }

    // --- two programs on one archive ---
    // The loaded user's folder is locked while it is selected. When another
    // running program holds it, the user is asked whether to open it
    // read-only: then nothing in its folder can be changed here (every save
    // is refused with a message) and Elimina / Rinomina refuse it.
    bool utenteSoloLettura() const { return bloccoUtente.inSolaLettura(); }
    // Who holds the user opened read-only.
    const TitolareBlocco& titolareUtente() const { return bloccoUtente.titolare(); }
    // The question asked when the user is in use, and the reason a refused
    // change gives.
    static QString domandaUtenteInUso(const QString& nome, const TitolareBlocco& titolare,
                                      const QString& fileBlocco);
    static QString motivoSolaLettura(const QString& nome);
    QString nomeUtenteSelezionato() const;
    // The folder of a user: CartellaArchivio + "/Id_" + name + "/", as it
    // exists on disk when only the letter case differs; empty for an unsafe name.
    QString cartellaDiUtente(const QString& nome) const;
    // MostraArchivioCorrente: the two labels.
    QString testoCartella() const { return QStringLiteral(" ") + CartellaArchivio; }
    QString testoUtente() const;
    // The message of a click on the user labels: the user's folder and
    // whether it is in the main archive.
    QString messaggioCartellaUtente() const;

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
    // LeggeFattura on DocumentoCorrente, its logo picture loaded: an invalid
    // file empties it.
    EsitoLetturaDocumento LeggeFattura(Documento& documento, bool applicaCliente, bool applicaRighe);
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
    // Takes the lock of CartellaUtente, asking what to do when it is in use;
    // false when the user chose another user.
    bool bloccaUtenteSelezionato();
    // No user loaded: nothing selected, no user folder, no lock.
    void nessunUtente();
    // Refuses (with a message) a change of the user opened read-only.
    bool rifiutaSeSoloLettura(const QString& nome);
    // Nothing is written on disk: inspecting, or the user is read-only.
    bool nienteDaScrivere() const { return soloLettura || utenteSoloLettura(); }
    Blocco bloccoUtente;
    QString cartellaCaricata; // the user folder loaded by caricaUtente
    int inserisceSottoSelezionato(const QString& nome);
    // Shows the platform's report of a failed file operation; true when it worked.
    bool esitoOk(const Esito& esito);
    bool inSelezione = false;
};

inline const QString NOME_ESEMPIO = QStringLiteral("Esempio");
inline const QString NOME_UTENTE_PREDEFINITO = QStringLiteral("Utente");
