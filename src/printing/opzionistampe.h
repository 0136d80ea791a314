#pragma once

#include "platform/filesistema.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The final save and the hand-over to the word processor
// (frmOpzioniStampe, "Opzioni per la stampa definitiva del documento"): a
// print has written the temporary print file; the user opens it directly or
// first copies it as the final document into the folder "AttiDefinitivi"
// and opens that copy. Opening goes through sistema(): the system never
// names or starts a word processor itself. Paths use "/".

// The author text of the information groups of every print.
inline const QString AUTORE_STAMPE = QStringLiteral("Programma Fatture");

// The temporary print file: FileRtfTemporaneo followed by ".rtf".
QString fileStampaTemporaneo(const QString& FileRtfTemporaneo);

// The lock file that LibreOffice keeps beside a document it holds open:
// ".~lock." + file name + "#".
QString fileBloccoWord(const QString& percorso);

// ControllaWord: when the word processor holds the file (its lock file
// exists) shows "Il Programma di VideoScrittura è ancora occupato con la
// lettura del File ..." and empties the path; otherwise leaves it as it is.
void ControllaWord(QString& percorso);

// AprePerWord: true when the temporary print file may be written (the word
// processor does not hold it); false after the busy message.
bool AprePerWord(const QString& fileTemporaneo);

// Writes a print into the temporary print file; a failure is shown to the
// user and gives false.
bool scriveStampa(const QString& fileTemporaneo, const QByteArray& rtf);

inline const QString TITOLO_OPZIONI_STAMPE =
    QStringLiteral("Opzioni per la stampa definitiva del documento");
inline const QString CARTELLA_DEFINITIVI = QStringLiteral("AttiDefinitivi");
inline const QString DOMANDA_SOVRASCRIVE =
    QStringLiteral("Un file con lo stesso nome già esiste. Lo si vuole sovrascrivere ?");
inline const QString MESSAGGIO_FILE_ELIMINATO = QStringLiteral("il file è stato eliminato.");
inline const QString TESTO_SALVA_PDF = QStringLiteral("Salva come PDF");
inline const QString MESSAGGIO_SENZA_LIBREOFFICE = QStringLiteral(
    "Per salvare come PDF occorre LibreOffice, che non risulta installato.\r\n"
    "Installarlo (il pacchetto \"libreoffice-writer\") e riprovare; intanto il documento si "
    "può salvare come definitivo in RTF.");
// The longest wait for the conversion, in milliseconds.
inline constexpr int ATTESA_CONVERSIONE_PDF = 120000;
inline const QString NOTA_SALTO_PAGINA = QStringLiteral(
    "N.B.: Se il documento da salvare come definitivo presenta un salto pagina non desiderato, "
    "basta cancellare uno o più righi per normalizzare il formato.");

enum class EsitoStampa {
    Scritta,  // written into the temporary print file, final-save dialog prepared
    Vuota,    // nothing to print: the message was shown, nothing written
    Occupata, // the word processor holds the temporary file: nothing written
    Errore    // the file could not be written (the reason was shown)
};

// The state and commands of the final-save dialog.
class OpzioniStampe {
public:
    // fileTemporaneo: the temporary print file; documentoCorrente: the open
    // document's path (empty when none).
    OpzioniStampe(const QString& fileTemporaneo = {}, const QString& documentoCorrente = {});

    void impostaFileTemporaneo(const QString& percorso) { temporaneo = percorso; }
    void impostaDocumentoCorrente(const QString& percorso) { documento = percorso; }
    const QString& fileTemporaneo() const { return temporaneo; }

    // SalvaComeDOC: prepares the dialog for a document name, a kind (2 for
    // both prints) and a note. cartella is the dialog's tag, the year folder
    // (CartellaUtente + year), used when no document is open.
    void SalvaComeDOC(const QString& nome, int tipo, const QString& nota,
                      const QString& cartella = {});

    int tipo() const { return tipoDocumento; }
    const QString& nome() const { return nomeDocumento; }
    // Caption of Command1(0).
    QString didascaliaSalva() const;
    // The text of lbNote.
    QString note() const;
    // The final folder (with a trailing "/") and the final path.
    const QString& cartellaDefinitiva() const { return cartellaFinale; }
    const QString& percorsoDefinitivo() const { return percorsoFinale; }

    // The fixed texts of Label2 and Label3.
    static QString testoElenco();
    static QString testoCartella();

    // The final documents of the folder (pattern "*.rtf; *.doc"), in name
    // order; empty when the folder does not exist.
    QStringList elencoFile() const;

    // Command1(0), save as final: false when nothing was copied and opened
    // (busy, overwrite refused, temporary file missing, a file operation
    // failed). A copy already there is replaced only by a complete new one:
    // on any failure it stays as it was, and the message says why.
    bool salvaDefinitivo();
    // Command1(2), "Salva come PDF": saved as final as above, then converted
    // by LibreOffice without a window into a PDF beside it (the final name
    // with ".pdf"), which is opened. False, with a message, when LibreOffice
    // is not installed (nothing is copied then) or the conversion failed.
    bool salvaPdf();
    // The PDF's path: the final path with ".pdf" in place of its extension.
    QString percorsoPdf() const;
    // Command1(1): opens the temporary print file.
    bool apreTemporaneo();
    // Double click on a listed file.
    bool apreElencato(const QString& nomeFile);
    // "EXPLORER di WINDOWS": creates the final folder when missing and opens
    // it in the system file manager.
    bool apreCartella();

private:
    bool apre(const QString& percorso);
    // Steps 1 to 5 of saving as final: the temporary print file read, then
    // written to the final path (after the busy check and the overwrite
    // question) under a temporary name that replaces the old copy at once.
    bool copiaDefinitivo(bool ancheIlPdf);

    QString temporaneo;
    QString documento;
    QString nomeDocumento;
    QString notaDocumento;
    int tipoDocumento = 2;
    QString cartellaFinale;
    QString percorsoFinale;
};
