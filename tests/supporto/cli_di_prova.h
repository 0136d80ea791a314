#pragma once

#include <QString>
#include <QStringList>

// Runs the built fatture-cli with the arguments and collects what it did.
// With a program folder the tool runs with FATTURE_CARTELLA_PROGRAMMA set to it.
struct UscitaCli {
    int codice = -1; // -1 when the tool did not end in time
    QString out;
    QString err;
};

UscitaCli eseguiCli(const QStringList& argomenti, const QString& cartellaProgramma = {});
