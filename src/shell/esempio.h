#pragma once

#include "platform/filesistema.h"

#include <QByteArray>
#include <QString>

// The example user ("Esempio") ships the years 2002 and 2003. Once loaded,
// they become the current and the previous year: the year folders are
// renamed, and the dates inside them move by the same number of years, so
// that the example's purchases fall in their year and its asset is still
// being depreciated.

inline constexpr int ULTIMO_ANNO_ESEMPIO = 2003;

// ElencaAnni's ageing of the example user's folder (with a trailing "/") in
// the year `anno`: when the folder "2003" exists, any folder of the current
// year is deleted and "2003" takes its name; then the same for "2002" and
// the previous year. The register and final prints of each moved year, and
// the user's assets file, get their dates moved by anno - 2003 years.
// Nothing happens before 2004. The first failure stops and is returned.
Esito invecchiaEsempio(const QString& cartellaUtente, int anno);

// A date "dd/mm/yyyy" moved by a number of years (29 February becomes 28 in
// a year that has none); anything else is returned unchanged.
QString spostaData(const QString& data, int anni);

// The register file of a year with its records' dates moved: registration,
// payment and issue dates ("dd/mm/yy", read against annoRegistro) and the
// sort key. Dates not set, the tax situation line and the rows stay.
QByteArray spostaDateRegistro(const QByteArray& bytes, int annoRegistro, int anni);

// The assets file with the registration date, the end-of-use date and the
// sort key of every asset moved.
QByteArray spostaDateBeni(const QByteArray& bytes, int anni);

// An invoice print with the document's date (and the year after its number)
// moved.
QByteArray spostaDateStampa(const QByteArray& rtf, int anni);
