#pragma once

#include <QString>

// The running processes as the locks and the calculator see them.

// This process's id.
qint64 processoCorrente();

// A mark that tells a process from a later one given the same id: on Linux
// the boot's id and the process's start time. Empty when no process has
// that id (or it has ended and waits to be collected).
QString marcaProcesso(qint64 processo);

// True while the process runs; with a mark, only while it is still the
// process that had that mark.
bool processoAttivo(qint64 processo, const QString& marca = {});

// This computer's name and the name the user logged in with.
QString nomeComputer();
QString nomeUtenteSistema();
