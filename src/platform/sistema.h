#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Special folders of the desktop session.
enum class CartellaDiSistema { Desktop, Documenti, Condivisi };

// A mounted volume as the machine reports it.
struct VolumeMontato {
    QString nome;       // the volume's label; may be empty
    QString percorso;   // where it is mounted
    QString fileSystem; // "ext4", "vfat", "nfs", "iso9660", ...
    bool pronto = true; // mounted and readable
};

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

    // The user's desktop, documents and shared ("Public") folders; a path
    // even when the folder does not exist.
    virtual QString cartellaDiSistema(CartellaDiSistema quale) const;

    // The mounted volumes (disks, removable drives, network shares).
    virtual QList<VolumeMontato> volumiMontati() const;
    // The full path of a program: the path itself when it names an
    // executable file, else the program of that name found on the PATH;
    // empty when there is none.
    virtual QString trovaProgramma(const QString& nome) const;

    // Starts a program that goes on by itself (it outlives this one); its
    // process id, 0 when it could not be started.
    virtual qint64 avviaProcesso(const QString& programma, const QStringList& argomenti);

    // True while a process started by avviaProcesso runs.
    virtual bool processoInCorso(qint64 processo) const;

    // Runs a program without a window and waits for it (at most millisecondi):
    // its exit code, or -1 when it could not start, crashed or did not end
    // in time (it is then stopped).
    virtual int eseguiProgramma(const QString& programma, const QStringList& argomenti,
                                int millisecondi);

private:
    // The marks of the processes started (see marcaProcesso), so that a
    // later process given the same id is not taken for them.
    QHash<qint64, QString> marcheAvviati;
};

Sistema& sistema();
void impostaSistema(Sistema* nuovo);

// Copies the shipped data (the municipalities file, the example user) into
// the program folder when missing there. Returns the names copied.
QStringList installaDatiDistribuiti(const QString& cartellaDati = {});
