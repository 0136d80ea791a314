#pragma once

#include "shell/intestazione.h"

#include <QByteArray>
#include <QString>

#include <array>

// The RTF files of the prints: written in one pass as a sequence of
// fragments, one fragment a line ended by CR LF, in code page 1252 (the
// characters above 127 as their code-page byte). Fragments are chosen so
// that every control word is complete within its fragment.

class ScrittoreRtf {
public:
    // One fragment, written as a line.
    ScrittoreRtf& operator<<(const QString& frammento);
    // The file's bytes (code page 1252; the user texts were escaped, so
    // every character is representable).
    QByteArray bytes() const;
    const QString& testo() const { return contenuto; }

private:
    QString contenuto;
};

// A user text (description, customer, heading line, font name, file name,
// standard text, amount) made safe for RTF: "\", "{" and "}" become "\\",
// "\{" and "\}", a TAB becomes "\tab ", the other control characters are
// dropped, and a character that code page 1252 cannot hold becomes "\uN?" (N
// the signed 16-bit code unit), so that no text can break or inject into the
// document. Line breaks (CR, LF) are left to the writer that uses the text.
QString testoRtf(const QString& testo);

// The invoice prolog (CaratteriRTF of the letterhead editor for a document
// of kind "Fatture"): font table with Arial as \f1 and the heading lines'
// fonts as \f2 to \f8, information group, A4 portrait page.
void CaratteriRTF(ScrittoreRtf& rtf, const Intestazione& intestazione, const QString& autore);

// The list prolog: fonts, colours, style sheet, information group and both
// page set-ups (portrait, then landscape, which wins).
void prologoLista(ScrittoreRtf& rtf, const QString& autore);

// ScriveRigaTabella: the definition of one bordered eight-column row of the
// document list. Offset in centimetres (-1: 0.25), twips per centimetre
// (-1: 567).
void ScriveRigaTabella(ScrittoreRtf& rtf, double scostamento = -1, double twipsPerCm = -1);

// The right edges of that row.
std::array<int, 8> bordiRigaTabella(double scostamento = -1, double twipsPerCm = -1);
