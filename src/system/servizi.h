#pragma once

#include "util/campo.h"

#include <QString>
#include <QStringList>

// Characters always removed by the text cleaner, after the caller's own.
inline const QString CARATTERI_SEMPRE_RIFIUTATI = QStringLiteral("¶œþ©¨·¿´");

// Cleans a text: the caller's extra characters and the fixed set are
// removed, "«" and "»" become a double quote, "\" becomes "/", "a'" "e'"
// "o'" "u'" become "à" "è" "ò" "ù", control characters go except CR LF pairs.
// When the extra characters hold two blanks, runs of blanks become one.
QString PulisceTesto(const QString& testo, const QString& extra = {});

// The same for one typed character: returns the character to type, or 0 when
// the key is to be swallowed (Backspace, code 8, always passes).
int PulisceTesto(int codiceTasto, const QString& extra = {});

// After a paste gesture (the release of Shift+Insert: key 45 with shift 1;
// of Ctrl+V: key 86 with shift 2; of the right mouse button: button 2 with
// shift -1) cleans the whole field and puts the caret back where it was.
void PulisceDopoIncolla(int codiceTasto, int shift, Campo& campo, const QString& extra = {});

// True for the three paste gestures above.
bool gestoIncolla(int codiceTasto, int shift);

// Splits the text at the separator into the entries of the list (entry 1 is
// lista[0]). An empty text leaves the list unchanged; surplus entries of a
// longer list become empty. Without mantieneSpazi each piece is trimmed.
void SuddivideTesto(const QString& testo, QStringList& lista, const QString& separatore,
                    bool mantieneSpazi = false);

// The folder part of a path, up to and including the last "/" (or "\").
QString cartellaDi(const QString& percorso);

// The whole file as text (code page 1252). A missing file gives the message
// "FILE " + path + " NON TROVATO" and an empty text.
QString leggeFileIntero(const QString& percorso);

// The save bar's confirmation: "Sicuro di volere annullare TUTTE le
// modifiche ..." (Yes/No); true on Yes.
bool confermaAnnullaModifiche();

// Opens a document or a folder with its default program (a folder in the
// file manager). When the platform refuses, the user is told and the result
// is false.
bool apreDocumento(const QString& percorso);

// Runs a program found on the PATH with the arguments; a program not found
// gives "Applicazione non trovata" and false.
bool avviaProgrammaDiSistema(const QString& programma, const QStringList& argomenti = {});
