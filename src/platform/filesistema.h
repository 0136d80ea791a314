#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// File-system operations of the archive. Each returns an Esito that tells
// whether it worked and, when not, the platform's reason in Italian.
struct Esito {
    bool ok = true;
    QString errore;
    explicit operator bool() const { return ok; }
    static Esito riuscito() { return {}; }
    static Esito fallito(const QString& motivo) { return {false, motivo}; }
};

bool esiste(const QString& percorso); // file or folder
bool esisteFile(const QString& percorso);
bool esisteCartella(const QString& percorso);

// Creates the folder and any missing parent.
Esito creaCartella(const QString& percorso);
// Deletes the folder with its whole content.
Esito eliminaCartella(const QString& percorso);
Esito eliminaFile(const QString& percorso);
// Moves (renames) a file or folder; the destination must not exist.
Esito sposta(const QString& da, const QString& a);
Esito copiaFile(const QString& da, const QString& a, bool sovrascrive = true);
// Copies a folder with its content into a (created when missing), overwriting
// files. Lock files (eFileDiBlocco) are never copied.
Esito copiaCartella(const QString& da, const QString& a);
// Clears read-only and similar attributes: the file becomes writable.
Esito togliAttributi(const QString& percorso);

// Names (not paths) of the sub-folders and of the files matching the
// wildcard pattern ("*.*" = all; several patterns separated by ";", as in
// "*.bmp;*.jpg"; letter case does not count), in name order.
QStringList elencaSottocartelle(const QString& cartella);
QStringList elencaFile(const QString& cartella, const QString& modello = QStringLiteral("*"));

// The path as it exists on disk when it differs only in letter case from an
// existing one (the older program's file system ignored case); the path
// itself when nothing matches.
QString trovaPercorso(const QString& percorso);

// The kinds of data file the program reads. Each has its limits in one
// table: far above any real file of its kind, far below what could exhaust
// memory, so that a damaged or hostile file is refused before it is read.
enum class TipoFile {
    Documento,   // a document of a year folder: a few kilobytes
    Predefiniti, // a user's Default file: a few kilobytes
    ListaUtenti, // the users list 0_Lst: a few hundred bytes
    Archivio,    // DatiClienti.txt, DatiFornitori.txt: a few hundred lines
    Registro,    // RegistroAcquisti.txt: a few hundred lines
    Beni,        // BeniAmmortizzabili.txt: a few hundred lines
    CodFile,     // the municipalities file: about 260 kilobytes
    Logo,        // the letterhead's picture: a few hundred kilobytes
    DatiFatturaElettronica, // a user's DatiFatturaElettronica.txt: a few hundred bytes
    Recapiti,    // DatiClientiFatturaElettronica.txt: a line per customer
    Copia,       // any file of the archive, read back to check a backup
    Stampa,      // a print (RTF with its pictures, or PDF) copied as final
    Testo,       // any other text read whole
    FatturaRicevuta, // a received electronic invoice (.xml, .p7m): the exchange system takes up to 5 MB
    ZipFattureRicevute, // a zip of received invoices as the tax portal gives it
};

struct LimiteFile {
    TipoFile tipo;
    const char* nome;    // what the file is, in messages: "il documento"
    qint64 byteMassimi;  // size
    qint64 righeMassime; // lines, for files of one record a line (0: no limit)
};

// The table, one row per kind.
const std::array<LimiteFile, 15>& tabellaLimitiFile();
const LimiteFile& limiteFile(TipoFile tipo);

// A file read whole by the rules every reader follows: only a regular file
// (after following links) is opened, never a folder, a device, a pipe or a
// socket, which could block the program or never end; and only within the
// limits of its kind.
struct FileLetto {
    enum class Stato {
        Letto,
        Mancante,    // no such file (a missing file is not an error for most readers)
        NonLeggibile // it exists but is not a regular file, is too large or cannot be read
    };
    Stato stato = Stato::Mancante;
    QByteArray bytes;
    bool soloLettura = false; // asked of the open file
    QString motivo;           // why it was not read, in Italian: "è una cartella"

    bool letto() const { return stato == Stato::Letto; }
    bool mancante() const { return stato == Stato::Mancante; }
    // "Il file «percorso» non si può leggere: motivo."
    QString messaggio(const QString& percorso) const;
};
FileLetto leggeFile(const QString& percorso, TipoFile tipo);

// Appended to FileLetto::messaggio when a save would have replaced a file
// that could not be read: the save is refused, so nothing it holds is lost.
inline const QString NON_SOVRASCRITTO =
    QStringLiteral("\r\nIl file non viene sovrascritto: le modifiche non sono state salvate.");

// The system's error code in words: a full disk, a file past the system's
// size limit and a name too long said in Italian, the others as the system
// says them.
QString testoErroreDiSistema(int codice);

// Whether a folder exists and its content can be listed; the reason when not.
Esito controllaCartella(const QString& percorso);

// True when the two paths name the same file or folder on disk (the same
// device and inode, whatever links or aliases lead there).
bool stessoFile(const QString& a, const QString& b);
// The identity stessoFile compares ("device:inode"); empty when the path
// names nothing.
QString identitaFile(const QString& percorso);
// Whether the path is too long for the system to open (it must be reached
// through a shorter one).
bool percorsoTroppoLungo(const QString& percorso);

// A file-size limit makes the system stop the program with a signal at the
// first write past it; ignored, the write fails and is reported like a full
// disk. The programs call this once at start.
void ignoraSegnaleLimiteFile();

// Paths this program must leave as they are: a user folder or an archive
// file that another running program holds, opened here read-only. Every
// operation above that would change such a path, something inside it or a
// folder holding it fails, its message ending with the reason given.
void vietaScrittura(const QString& percorso, const QString& motivo);
void consenteScrittura(const QString& percorso);
// Why the path may not be changed; empty when it may.
QString scritturaVietata(const QString& percorso);

// The file a write to the path replaces: symbolic links in its last part
// are followed to their target, so that the new content goes where the link
// leads and the link stays a link; an existing target that is not a regular
// file (a folder, a device such as /dev/null, a FIFO, a socket) is refused
// with its reason, since a rename would put a file in its place.
Esito fileDaSostituire(const QString& percorso, QString& destinazione);

// Writes the whole file safely (at fileDaSostituire's destination): the content goes to a temporary file in the
// same folder, which then replaces the old one, so a failure leaves the old
// file as it was. The content, and then the folder with its new name, are
// forced to the disk, so that after a power cut the folder holds either the
// old or the new file; a caller that writes many files at once may leave
// that out (sincronizza false) and call sincronizzaDisco once after the last.
Esito scriveFileAtomico(const QString& percorso, const QByteArray& contenuto,
                        bool sincronizza = true);
// scriveFileAtomico for a data file of a kind: content that leggeFile would
// refuse for that kind (too large, too many lines) is refused here, with the
// reason, and the old file stays: what the program writes it can read back.
Esito scriveFileDati(const QString& percorso, const QByteArray& contenuto, TipoFile tipo,
                     bool sincronizza = true);

// Forces to the disk everything written on the file system of the folder.
Esito sincronizzaDisco(const QString& cartella);
