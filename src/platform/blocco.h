#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

// Who holds a lock, as its lock file tells.
struct TitolareBlocco {
    QString utente;   // the name its user logged in with
    QString computer; // the computer it runs on
    qint64 processo = 0;
    QDateTime dal;    // when the lock was taken
    QString marca;    // the process's mark (see marcaProcesso)
    QString percorso; // what it locked, as it named it

    // «mario» sul computer «ufficio» (processo 4321), il 16/12/2026 alle 10:15
    QString descrizione() const;
};

enum class StatoBlocco {
    Preso,          // the lock is this program's
    Occupato,       // another running program holds it: titolare() says who
    NonDisponibile, // no lock file can be written there (a read-only medium)
};

// A lock that running programs respect on a folder or a file of the
// archive, kept as the word processor keeps one beside the documents it
// opens: a small lock file holding the computer, the process, the time and
// the login name. A folder's lock file sits inside it (".~lock.fatture#"), a
// file's beside it (".~lock." + name + "#"). Released when the object goes;
// a lock left by a program that has died on this computer (or copied here
// from another folder of this computer) is taken over.
//
// After Occupato the caller may open the path read-only: every change of it
// through the archive's file operations is then refused, with a message
// naming the holder, until the lock is released.
class Blocco {
public:
    Blocco() = default;
    ~Blocco();
    Blocco(Blocco&& altro) noexcept;
    Blocco& operator=(Blocco&& altro) noexcept;
    Blocco(const Blocco&) = delete;
    Blocco& operator=(const Blocco&) = delete;

    // Takes the lock of the path (a folder or a file), releasing any other
    // held by this object.
    StatoBlocco prende(const QString& percorso);
    // After Occupato: the path stays read-only for this program, for the
    // reason given, until released.
    void apreInSolaLettura(const QString& motivo);
    void rilascia();
    // The locked folder was moved (a user renamed): the lock follows it.
    void segue(const QString& nuovoPercorso);

    const QString& percorso() const { return bloccato; }
    bool preso() const { return stato == Stato::Preso; }
    bool inSolaLettura() const { return stato == Stato::SolaLettura; }
    // The other program's lock after Occupato (empty fields when its file
    // could not be read yet).
    const TitolareBlocco& titolare() const { return altro; }

    // The lock file of a folder or a file.
    static QString fileDelBlocco(const QString& percorso);
    // The holder written in a lock file.
    static std::optional<TitolareBlocco> leggeTitolare(const QString& fileBlocco);

private:
    enum class Stato { Libero, Preso, SolaLettura };
    bool scrive(const QString& fileBlocco, bool nuovo);
    void lasciaSenzaRilasciare();

    Stato stato = Stato::Libero;
    QString bloccato;
    QByteArray scritto; // the content written, to remove only our own file
    TitolareBlocco altro;
    QString motivoSolaLettura;
};

// True for a lock file's name (".~lock." ... "#", the word processor's too):
// never data, never copied.
bool eFileDiBlocco(const QString& nome);
