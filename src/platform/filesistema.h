#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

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

// The whole file, or nothing when it cannot be read.
std::optional<QByteArray> leggeFile(const QString& percorso);
// The same, telling also whether the file is read-only (asked of the open
// file: no second look-up of the path).
std::optional<QByteArray> leggeFile(const QString& percorso, bool& soloLettura);

// Paths this program must leave as they are: a user folder or an archive
// file that another running program holds, opened here read-only. Every
// operation above that would change such a path, something inside it or a
// folder holding it fails, its message ending with the reason given.
void vietaScrittura(const QString& percorso, const QString& motivo);
void consenteScrittura(const QString& percorso);
// Why the path may not be changed; empty when it may.
QString scritturaVietata(const QString& percorso);

// Writes the whole file safely: the content goes to a temporary file in the
// same folder, which then replaces the old one, so a failure leaves the old
// file as it was. The content is forced to the disk before the replacement;
// a caller that writes many files at once may leave that out
// (sincronizza false) and call sincronizzaDisco once after the last.
Esito scriveFileAtomico(const QString& percorso, const QByteArray& contenuto,
                        bool sincronizza = true);
// Forces to the disk everything written on the file system of the folder.
Esito sincronizzaDisco(const QString& cartella);
