#pragma once

#include "platform/filesistema.h"

#include <QDate>
#include <QString>

#include <optional>

// The backup of an archive: every folder and file below the archive folder
// (users, years, documents, final prints, customer and supplier archives,
// registers, assets) in one zip file, checked by reading it back; and its
// restore into a new archive folder, never over an existing one.

// What a backup or a restore handled.
struct RiepilogoCopia {
    int file = 0;
    int cartelle = 0;
    qint64 byte = 0; // the files' content, uncompressed
};

// The dated name proposed for a backup: "CopiaFatture_2026-12-16.zip".
QString nomeCopiaSicurezza(QDate giorno);

// Why a backup of that archive may not be written to that file: a name
// missing, the name of a document or of a data file, a file that holds a
// document, or a place inside the archive being copied (the zip would
// replace a file of it, or be left out of itself). Nothing when it may.
std::optional<QString> motivoCopiaNegata(const QString& cartellaArchivio, const QString& fileZip);

// Writes the zip (refused for motivoCopiaNegata): each entry named by its path below the archive folder
// ("/"-separated, UTF-8), empty folders included, symbolic links left out.
// Each file is read once (its bytes held until the zip is written, with
// their length and checksum); the zip is written beside its destination
// under a temporary name, read back in one pass, and every entry compared
// with what was read of its file; only then it takes
// its name (replacing an older file of that name). On success the date of
// the last backup is remembered for the monthly reminder. A failure leaves
// no zip behind and tells why, in Italian.
Esito scriveCopiaSicurezza(const QString& cartellaArchivio, const QString& fileZip,
                           RiepilogoCopia* riepilogo = nullptr);

// A folder may receive a restore when it does not exist or is empty, and
// lies neither inside the archive in use nor inside the program folder (the
// restored archive must be one that "ALTRO Archivio" can open) and is no
// user folder. Otherwise the reason, in Italian.
std::optional<QString> motivoRipristinoNegato(const QString& cartella,
                                              const QString& cartellaArchivio);

// Restores a backup into a new archive folder: every entry is checked first
// (no absolute path, no "..", at least one user folder "Id_..."), written
// into a temporary folder beside the destination, compared with the zip, and
// the folder then takes its name. A failure leaves nothing behind.
Esito ripristinaCopiaSicurezza(const QString& fileZip, const QString& cartellaNuova,
                               const QString& cartellaArchivio,
                               RiepilogoCopia* riepilogo = nullptr);

// The messages of the windows' commands.
QString messaggioCopiaRiuscita(const QString& fileZip, const RiepilogoCopia& riepilogo);
QString messaggioRipristinoRiuscito(const QString& cartella, const RiepilogoCopia& riepilogo);

// --- the monthly reminder -----------------------------------------------------
// Settings store: application "Orv_Fatture", section "CopiaSicurezza", keys
// "UltimaCopia" and "UltimoPromemoria" ("yyyy-MM-dd") and "Promemoria"
// ("0" turns the reminder off).

bool promemoriaAttivo();
void impostaPromemoria(bool attivo);
// The day of the last backup made (invalid when none is known).
QDate ultimaCopiaSicurezza();
void registraCopiaSicurezza(QDate giorno);

// At start-up: the reminder's text when it is due, and then it counts as
// shown. It is due when the reminder is on and neither a backup nor a
// reminder happened in the last month. The first start only begins the
// count (nothing to save yet).
std::optional<QString> promemoriaCopiaSicurezza();

inline const QString TITOLO_PROMEMORIA_COPIA = QStringLiteral("Copia di sicurezza");
