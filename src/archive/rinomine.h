#pragma once

#include "platform/filesistema.h"

#include <QString>
#include <QStringList>
#include <QVector>

// Renaming document files with their final prints. A document's number,
// date, customer and kind live only in its file name, so renumbering,
// renaming and changing a date are sequences of moves on disk; each is
// checked before the first move, so that no move meets an existing name.

// The final print of a document: "AttiDefinitivi/" + its name + ".Rtf" in
// the same folder.
QString stampaDelDocumento(const QString& percorsoDocumento);

// RinominaFile: moves the document file, then its final print when there is
// one. A failure tells which file could not be moved.
Esito RinominaFile(const QString& vecchio, const QString& nuovo);

struct Spostamento {
    QString da;
    QString a;
};

// Whether a path is taken on disk (letter case ignored, as on the file
// system of the older program).
bool percorsoOccupato(const QString& percorso);

// Checks a sequence of moves before any is made: each new name (of the
// document and of its print) must be free, or be freed by an earlier move
// of the sequence, or be among liberati (files removed before the moves).
// Returns the Italian message for the first that is not, empty when all are.
QString verificaSpostamenti(const QVector<Spostamento>& spostamenti,
                            const QStringList& liberati = {});

// Makes the moves in order and stops at the first that fails; returns the
// message naming the file (empty when all were made). fatti counts the
// moves made.
QString eseguiSpostamenti(const QVector<Spostamento>& spostamenti, int* fatti = nullptr);

// What is appended to a message when an operation stopped half way.
extern const QString OPERAZIONE_INTERROTTA;
