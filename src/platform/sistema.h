#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// Today's date, the program's folders and the shell: what the logic needs of
// the machine it runs on. Tests install a double with a fixed date and
// private folders.
class Sistema {
public:
    virtual ~Sistema() = default;

    virtual QDate oggi() const;

    // The writable program folder (main archive, municipalities file,
    // example data): $FATTURE_CARTELLA_PROGRAMMA, else the per-user data
    // folder. No trailing "/".
    virtual QString cartellaProgramma() const;

    // The folder of temporary files, with a trailing "/".
    virtual QString cartellaLavoro() const;

    // Opens a file or folder with its default program; false when the
    // platform refused.
    virtual bool apreConProgrammaPredefinito(const QString& percorso);

    // Starts a program; false when it could not be started.
    virtual bool avviaProgramma(const QString& programma, const QStringList& argomenti);

    // The full path of a program found on the search path; empty when none.
    virtual QString trovaProgramma(const QString& nome) const;

    // Runs a program without a window and waits for it (at most millisecondi):
    // its exit code, or -1 when it could not start, crashed or did not end
    // in time (it is then stopped).
    virtual int eseguiProgramma(const QString& programma, const QStringList& argomenti,
                                int millisecondi);
};

Sistema& sistema();
void impostaSistema(Sistema* nuovo);

// Copies the shipped data (the municipalities file, the example user) into
// the program folder when missing there. Returns the names copied.
QStringList installaDatiDistribuiti(const QString& cartellaDati = {});
