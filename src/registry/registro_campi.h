#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The pieces of a purchases register record ("RegistroAcquisti.txt"): its
// dates, the supplier string handed over by the supplier archive, and field 5,
// which carries the supplier and the document's rows.

// A date that is not set, as the windows and the register show it.
inline const QString DATA_NULLA = QStringLiteral("--/--/----");
// Sort key of a document without a registration date (31/12/3000).
inline const QString CHIAVE_SENZA_DATA = QStringLiteral("30001231");
// Field 3 of a set of documented expenses.
inline const QString SPESE_DOCUMENTATE = QStringLiteral("spese docum.");

// Blanks trimmed at both ends, and only blanks: the code-160 separators of the
// supplier string must survive.
QString toglieSpazi(const QString& testo);

// "dd/mm/yy" of a window date "dd/mm/yyyy"; DATA_NULLA stays as it is.
QString dataBreve(const QString& dataLunga);
// The window date "dd/mm/yyyy" of a register date "dd/mm/yy": of the years
// ending with those two digits, the one nearest to annoRiferimento (so a
// register of 2031 reads "05/01/31" as 2031, not 1931). A date that already
// has four digits of year, and DATA_NULLA, stay as they are; anything
// unreadable gives DATA_NULLA.
QString dataLunga(const QString& dataBreve, int annoRiferimento);
// "yyyymmdd" of a window date; CHIAVE_SENZA_DATA for DATA_NULLA.
QString chiaveData(const QString& dataLunga);
// "yyyy/mm/dd" of a window date, the form the date check compares.
QString dataConfrontabile(const QString& dataLunga);
// True for a window date that is set (not DATA_NULLA, not empty).
bool dataImpostata(const QString& data);

// The supplier string: the six fields name, company, municipality, province,
// postal code and address separated by code 160, then code 3, the VAT number,
// code 1, the fiscal code, code 1.
struct DatiFornitore {
    QStringList campi; // always six
    QString partitaIva;
    QString codiceFiscale;
    QString didascalia; // the caption shown by the purchase document and the register
};
DatiFornitore leggeFornitore(const QString& stringaFornitore);
// The caption: name, ", ", company, ", ", municipality, " (", province, "), ",
// address; every " ()" removed, every ", ," made ",", a trailing "," dropped.
// The postal code is not shown. A supplier string without name, company,
// municipality, province, postal code and address has an empty caption.
QString didascaliaFornitore(const QString& stringaFornitore);

// Field 5 of a record: the caption, one hundred blanks, the supplier string,
// then for each stored row "|", code 160 and its ten cells joined by code 2
// (code 4 at the end of a depreciation cell that is not empty).
inline constexpr int CELLE_RIGO_ACQUISTO = 10;
struct CampoFornitore {
    QString fornitore;          // the supplier string
    QVector<QStringList> righi; // ten cells each, code 4 removed
    bool conBeni = false;       // the record has depreciable rows (code 4)
};
CampoFornitore leggeCampoFornitore(const QString& campo);
QString scriveCampoFornitore(const QString& fornitore, const QVector<QStringList>& righi);
// The caption at the start of field 5 (what the register's column shows).
QString didascaliaCampo(const QString& campo);
// True when field 5 holds depreciable rows.
bool campoConBeni(const QString& campo);
