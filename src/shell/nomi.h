#pragma once

#include "shell/documento.h"

#include <QString>

#include <optional>

// A name that becomes part of a path (a user's name after "Id_", a
// document's short name) must stay inside its folder: it is not empty and
// holds no "/", no "\", no ".." and no control character.
bool nomeSicuro(const QString& nome);

// The parts of a document file's name: short name, number, day and month,
// and "NC" or "PF" for a credit note or a pro-forma invoice, joined by "_".
struct NomeDocumento {
    QString nomeBreve;
    int numero = 0;
    int giorno = 0;
    int mese = 0;
    TipoDocumento tipo = TipoDocumento::Fattura;
};

// Composes the file name: the number with at least three digits ("000"), or
// five above 999; day and month two digits each. Empty when the short name
// is not safe or holds a "_" (the name could not be read back).
QString componeNomeDocumento(const NomeDocumento& nome);

// Recognises a document's file name: three parts, or four whose fourth is
// "nc" or "pf" (any case); the second and third parts are non-zero numbers
// and the third holds no ".". Anything else is not a document.
std::optional<NomeDocumento> riconosceNomeDocumento(const QString& nomeFile);

// The names of the program's data files other than the documents: the users
// list, a user's defaults, the customer and supplier archives, the purchases
// register, the assets, the municipalities file and the electronic-invoice
// data (letter case does not count, as on the older program's disks).
bool nomeFileDati(const QString& nomeFile);

// Why a file the program writes for the user (a print, a backup) may not go
// to that path: it bears the name of a document or of a data file, or it
// already holds a document under another name, which the write would
// replace. Empty when it may.
QString motivoUscitaNonAmmessa(const QString& uscita);
