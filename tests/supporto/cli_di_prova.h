#pragma once

#include <QString>
#include <QStringList>

// Runs the built fatture-cli with the arguments and collects what it did.
// With a program folder the tool runs with FATTURE_CARTELLA_PROGRAMMA set to it.
struct UscitaCli {
    int codice = -1; // -1 when the tool did not end in time (or was killed)
    QString out;
    QString err;
    long piccoMemoriaKb = -1; // peak resident memory (eseguiCliMisurato only)
    int segnale = 0;          // the signal that ended it, 0 when it exited
};

UscitaCli eseguiCli(const QStringList& argomenti, const QString& cartellaProgramma = {});

// The same with the choices of the harder tests: the working folder the tool
// starts in, a file-size limit (RLIMIT_FSIZE, with the default action of its
// signal), the time allowed; the peak resident memory is measured.
struct OpzioniCli {
    QString cartellaProgramma;
    QString cartellaLavoro;
    long limiteDimensioneFile = -1; // bytes; -1 none
    int secondi = 30;
};
UscitaCli eseguiCliMisurato(const QStringList& argomenti, const OpzioniCli& opzioni = {});

// True in a build with AddressSanitizer: memory figures mean nothing there.
bool conSanitizer();
