#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The municipalities file "CodFile": fixed records of 32 bytes in code page
// 1252, no header, each field left-aligned and padded with spaces:
// name (20), province abbreviation (2), municipality code (4), postal code (6).
// Every lookup reads the file and scans it from its first record, stopping at
// its first hit; nothing is kept in memory between lookups. A missing or short file
// behaves as an empty one (the records are the file length divided by 32).

inline constexpr int LUNGHEZZA_RECORD_COMUNE = 32;

// One record, its fields trimmed.
struct Comune {
    QString nome;
    QString provincia;
    QString codice; // the four-character municipality code of the fiscal code
    QString cap;
    bool operator==(const Comune&) const = default;
};

// The municipalities file of the program folder.
QString percorsoCodFile();
// The same, or the file shipped with the program while the program folder
// has none yet (used by the command-line tool, which installs nothing).
QString codFileDisponibile();

// Why the file cannot be read (a folder or a device in its place, too large),
// empty when it can or when it is missing (a missing file is an empty one).
// Every lookup below searches such a file as an empty one.
QString erroreCodFile(const QString& percorso);
// What a lookup that found nothing tells the user: why the file cannot be
// read when that is the reason, else the lookup's own message.
QString messaggioNonTrovato(const QString& percorso, const QString& nonTrovato);

// Reads the records in file order and stops at the first one for which
// cerca returns true: that record is returned.
std::optional<Comune> scorreComuni(const QString& percorso,
                                   const std::function<bool(const Comune&)>& cerca);

// The archive's search: the first record whose name, in lower case, equals
// the given text in lower case (the text is not trimmed).
std::optional<Comune> trovaComuneIgnorandoMaiuscole(const QString& percorso, const QString& nome);

// The fiscal code dialog's search by name and province. The name is taken
// trimmed, in upper case and cut to 20 characters; the province trimmed and
// in upper case. A record of that name and province is the hit; with an
// empty province every record of that name is a candidate.
struct RicercaComune {
    std::optional<Comune> trovato;
    QList<Comune> candidati;
};
RicercaComune cercaComunePerNomeEProvincia(const QString& percorso, const QString& nome,
                                           const QString& provincia);

// The first record whose postal code (or municipality code), in upper case,
// equals the trimmed text.
std::optional<Comune> trovaComunePerCap(const QString& percorso, const QString& cap);
std::optional<Comune> trovaComunePerCodice(const QString& percorso, const QString& codice);

// Every record with that postal code (or municipality code), in file order.
QList<Comune> comuniPerCap(const QString& percorso, const QString& cap);
QList<Comune> comuniPerCodice(const QString& percorso, const QString& codice);

// The name as the file keeps it and the dialog compares it: trimmed, upper
// case, at most 20 characters.
QString nomeComuneDaCercare(const QString& nome);
