#pragma once

#include "invoice/dichiarazioni.h"
#include "platform/filesistema.h"
#include "shell/intestazione.h"

#include <QByteArray>
#include <QString>

class LettoreDati;
class ScrittoreDati;

// The user's defaults file "Default" in the user folder: the letterhead
// (options string and logo path in print form, then seven blocks of a heading
// text in print form and font, size, bold, italic, alignment in write form),
// the four rates, the regime code and the three standard texts with their
// print flags, in write form.

enum class FormatoPredefiniti {
    Mancante, // no file: only the options string becomes "01"
    Attuale,
    Antico // the older layout (LeggeDefaultOld); the next save rewrites it
};

// Reads the defaults file into the main window's letterhead and the rates
// dialog's values (the file part of LeggeDefault). Values the file lacks keep
// what the two held. The logo caption is taken as stored (the caller puts it
// in display form, IntestazioneDiDefault). A file that exists but cannot be
// read counts as missing; errore then tells why.
FormatoPredefiniti LeggeDefault(const QString& percorso, Intestazione& intestazione,
                                DatiDichiarazioni& dichiarazioni, QString* errore = nullptr);
FormatoPredefiniti leggePredefiniti(const QByteArray& bytes, Intestazione& intestazione,
                                    DatiDichiarazioni& dichiarazioni);

// Reads the older layout (LeggeDefaultOld), the first line already read.
void LeggeDefaultOld(LettoreDati& file, const QString& primaRiga, Intestazione& intestazione,
                     DatiDichiarazioni& dichiarazioni);

// Lines 1 to 44: the letterhead (SalvaGeneralità).
void SalvaGeneralità(const Intestazione& intestazione, ScrittoreDati& file);

// The declarations' six records (regime, details, bank and notice with their
// print flags), as the Default file and a document's tail hold them; a record
// the file lacks leaves the value as it was.
void leggeDichiarazioni(LettoreDati& file, DatiDichiarazioni& dichiarazioni);

// The whole file's bytes, and its atomic writing (SalvaDefault): a failure
// leaves the old file as it was.
QByteArray bytesPredefiniti(const Intestazione& intestazione,
                            const DatiDichiarazioni& dichiarazioni);
Esito SalvaDefault(const QString& percorso, const Intestazione& intestazione,
                   const DatiDichiarazioni& dichiarazioni);
