/*
 * Carries out the archive's file operations: creating, moving, copying and deleting, bounded
 * reads, replacing writes and flushes to disk. Operations that change a path first look it up in
 * one process-wide list of read-only paths, which vietaScrittura and consenteScrittura maintain.
 * Reads accept only regular files within the limits set for their kind, and scriveFileDati holds
 * content to the same limits before it is written. A write fills a temporary file and renames it
 * over the old one. A caller that writes many files can pass sincronizza as false and call
 * sincronizzaDisco once at the end.
 */
#include "platform/filesistema.h"

#include "platform/blocco.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#if defined(Q_OS_UNIX)
#include <dirent.h>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
// Declared ahead because copiaFile needs it before its definition among the reading helpers.
QString nonOrdinario(const QString& percorso);

// Builds the text of a failure: the action, the path in quotes and, after a colon, the detail if
// there is one.
QString motivo(const QString& azione, const QString& percorso, const QString& dettaglio = {}) {
    QString testo = azione + QStringLiteral(" «") + percorso + QStringLiteral("»");
    if (!dettaglio.isEmpty()) testo += QStringLiteral(": ") + dettaglio;
    return testo;
}

// The read-only paths with their reasons (cleaned, without trailing "/").
QList<std::pair<QString, QString>>& vietati() {
    // One list for the whole process, so a path forbidden through one Blocco is refused to every
    // caller of these operations.
    static QList<std::pair<QString, QString>> elenco;
    return elenco;
}

QString chiaveVietata(const QString& percorso) {
    // Works on the text alone: the path need not exist yet, and links are not resolved.
    return QDir::cleanPath(QFileInfo(percorso).absoluteFilePath());
}

// One path is the other or lies inside it.
bool dentro(const QString& interno, const QString& esterno) {
    // The added "/" keeps /a/bc from counting as inside /a/b. Letter case is ignored in both
    // comparisons.
    return interno.compare(esterno, Qt::CaseInsensitive) == 0 ||
           interno.startsWith(esterno + QLatin1Char('/'), Qt::CaseInsensitive);
}
} // namespace

void vietaScrittura(const QString& percorso, const QString& motivo) {
    // The earlier entry goes first, so a path has one entry and the latest reason is the one
    // shown.
    consenteScrittura(percorso);
    vietati().append({chiaveVietata(percorso), motivo});
}

void consenteScrittura(const QString& percorso) {
    const QString chiave = chiaveVietata(percorso);
    // Only the entry of this same path goes; a parent or a child of a forbidden path removes
    // nothing, and an unknown path is no error.
    vietati().removeIf([&](const auto& voce) { return voce.first == chiave; });
}

// Gives the reason of the refusal, or an empty text when the path may be changed; a reason passed
// to vietaScrittura must therefore not be empty. Both directions are checked, because moving or
// deleting a parent would change the forbidden folder too. With /arch/2024 forbidden,
// /arch/2024/x.txt and /arch are refused, while /arch/2025 is allowed.
QString scritturaVietata(const QString& percorso) {
    if (percorso.isEmpty() || vietati().isEmpty()) return {};
    const QString chiave = chiaveVietata(percorso);
    for (const auto& [vietato, perche] : vietati())
        if (dentro(chiave, vietato) || dentro(vietato, chiave)) return perche;
    return {};
}

namespace {
// The refusal of a change of a read-only path, when it is one.
std::optional<Esito> rifiuto(const QString& azione, const QString& percorso) {
    const QString perche = scritturaVietata(percorso);
    if (perche.isEmpty()) return std::nullopt;
    return Esito::fallito(motivo(azione, percorso, perche));
}
} // namespace

bool esiste(const QString& percorso) {
    return !percorso.isEmpty() && QFileInfo::exists(percorso);
}

// True for whatever exists and is not a folder, pipes and devices included; copiaFile therefore
// checks the type separately.
bool esisteFile(const QString& percorso) {
    const QFileInfo info(percorso);
    return !percorso.isEmpty() && info.exists() && !info.isDir();
}

bool esisteCartella(const QString& percorso) {
    return !percorso.isEmpty() && QFileInfo(percorso).isDir();
}

Esito creaCartella(const QString& percorso) {
    // An existing folder is a success even on a read-only path, since nothing would change.
    if (esisteCartella(percorso)) return Esito::riuscito();
    if (auto no = rifiuto(QStringLiteral("Impossibile creare la cartella"), percorso)) return *no;
    // mkpath also creates the missing parent folders.
    if (QDir().mkpath(percorso)) return Esito::riuscito();
    return Esito::fallito(motivo(QStringLiteral("Impossibile creare la cartella"), percorso));
}

Esito eliminaCartella(const QString& percorso) {
    if (!esisteCartella(percorso)) return Esito::riuscito();
    if (auto no = rifiuto(QStringLiteral("Impossibile eliminare la cartella"), percorso))
        return *no;
    // Read-only files would stop the removal half way: make them writable first.
    QDirIterator it(percorso, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // The result is not looked at: an entry that still cannot be removed makes
        // removeRecursively fail below.
        togliAttributi(it.filePath());
    }
    if (QDir(percorso).removeRecursively()) return Esito::riuscito();
    return Esito::fallito(motivo(QStringLiteral("Impossibile eliminare la cartella"), percorso));
}

Esito eliminaFile(const QString& percorso) {
    QFile file(percorso);
    // A file that is already gone counts as deleted, also under a read-only path.
    if (!file.exists()) return Esito::riuscito();
    if (auto no = rifiuto(QStringLiteral("Impossibile eliminare il file"), percorso)) return *no;
    if (file.remove()) return Esito::riuscito();
    return Esito::fallito(
        motivo(QStringLiteral("Impossibile eliminare il file"), percorso, file.errorString()));
}

Esito sposta(const QString& da, const QString& a) {
    if (!esiste(da)) return Esito::fallito(motivo(QStringLiteral("Non esiste"), da));
    // A move changes both places, so each end is checked against the read-only list.
    if (auto no = rifiuto(QStringLiteral("Impossibile spostare"), da)) return *no;
    if (auto no = rifiuto(QStringLiteral("Impossibile spostare in"), a)) return *no;
    // A change of letter case only is a rename of the same entry.
    const bool soloMaiuscole = da.compare(a, Qt::CaseInsensitive) == 0 && da != a;
    // Where the file system ignores case, renaming Rossi to rossi finds the target already there,
    // though it is the same entry.
    if (esiste(a) && !soloMaiuscole) return Esito::fallito(motivo(QStringLiteral("Esiste già"), a));
    if (QDir().rename(da, a)) return Esito::riuscito();
    // Across devices: copy, then remove the origin.
    const bool cartella = esisteCartella(da);
    Esito copia = cartella ? copiaCartella(da, a) : copiaFile(da, a, false);
    // The origin is deleted only after a complete copy; a failed one leaves it whole, with
    // whatever was already copied still at the target.
    if (!copia) return copia;
    return cartella ? eliminaCartella(da) : eliminaFile(da);
}

Esito copiaFile(const QString& da, const QString& a, bool sovrascrive) {
    if (!esisteFile(da)) return Esito::fallito(motivo(QStringLiteral("Non esiste"), da));
    if (auto no = rifiuto(QStringLiteral("Impossibile copiare il file in"), a)) return *no;
    // Copying reads the file: a pipe or a device would block or never end.
    if (const QString tipo = nonOrdinario(da); !tipo.isEmpty())
        return Esito::fallito(motivo(QStringLiteral("Impossibile copiare il file"), da, tipo));
    if (esiste(a)) {
        if (!sovrascrive) return Esito::fallito(motivo(QStringLiteral("Esiste già"), a));
        // QFile::copy refuses an existing target, so the old file has to go first, and a read-only
        // one is made writable for that.
        togliAttributi(a);
        if (!QFile::remove(a))
            return Esito::fallito(motivo(QStringLiteral("Impossibile sostituire il file"), a));
    }
    QFile origine(da);
    if (origine.copy(a)) return Esito::riuscito();
    return Esito::fallito(
        motivo(QStringLiteral("Impossibile copiare il file"), da, origine.errorString()));
}

// Copies into an existing folder as well: files of the same name are replaced and the others stay.
// The first failure ends the copy and leaves in place what was already copied.
Esito copiaCartella(const QString& da, const QString& a) {
    if (!esisteCartella(da)) return Esito::fallito(motivo(QStringLiteral("Non esiste"), da));
    if (auto no = rifiuto(QStringLiteral("Impossibile copiare nella cartella"), a)) return *no;
    if (Esito e = creaCartella(a); !e) return e;
    const QDir dir(da);
    for (const QFileInfo& voce :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (eFileDiBlocco(voce.fileName())) continue; // a lock belongs to its place
        const QString bersaglio = a + QLatin1Char('/') + voce.fileName();
        const Esito e = voce.isDir() ? copiaCartella(voce.filePath(), bersaglio)
                                     : copiaFile(voce.filePath(), bersaglio, true);
        if (!e) return e;
    }
    return Esito::riuscito();
}

Esito togliAttributi(const QString& percorso) {
    if (!esiste(percorso)) return Esito::riuscito();
    if (auto no = rifiuto(QStringLiteral("Impossibile cambiare gli attributi"), percorso))
        return *no;
    QFile::Permissions permessi = QFile::permissions(percorso);
    // Bits are only added, so the rights of group and others stay as they were: a file with mode
    // 0444 becomes 0644.
    permessi |= QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    // Without the execute bit a folder's entries cannot be reached, even if its list can be read.
    if (QFileInfo(percorso).isDir()) permessi |= QFile::ExeOwner | QFile::ExeUser;
    if (QFile::setPermissions(percorso, permessi)) return Esito::riuscito();
    return Esito::fallito(motivo(QStringLiteral("Impossibile cambiare gli attributi"), percorso));
}

QStringList elencaSottocartelle(const QString& cartella) {
    return QDir(cartella).entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                                    QDir::Name | QDir::IgnoreCase);
}

// modello may hold several patterns separated by ";", with spaces around them. An empty one sets
// no filter and lists every file.
QStringList elencaFile(const QString& cartella, const QString& modello) {
    QStringList filtri = modello.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& filtro : filtri) {
        filtro = filtro.trimmed();
        // Taken literally, this pattern would leave out names without a dot.
        if (filtro == QLatin1String("*.*")) filtro = QStringLiteral("*");
    }
    QDir dir(cartella);
    dir.setNameFilters(filtri);
    return dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
}

// Finds the existing path that differs from the given one only in letter case, one component at a
// time: /dati/CLIENTI.TXT becomes /dati/Clienti.txt if that is what the folder holds.
QString trovaPercorso(const QString& percorso) {
    if (percorso.isEmpty() || QFileInfo::exists(percorso)) return percorso;
    const bool assoluto = percorso.startsWith(QLatin1Char('/'));
    const QStringList parti = percorso.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // corrente is the path looked up on the disk and risultato the one returned. They differ for a
    // relative path: dati/x is looked up as ./dati/x but comes back without the "./".
    QString corrente = assoluto ? QStringLiteral("/") : QStringLiteral(".");
    QString risultato = assoluto ? QStringLiteral("/") : QString();
    for (int i = 0; i < parti.size(); ++i) {
        const QString& parte = parti[i];
        QString trovato;
        // An exact name wins over one that differs in case; the folder is listed only when there
        // is none.
        if (QFileInfo::exists(corrente + QLatin1Char('/') + parte)) {
            trovato = parte;
        } else {
            const QStringList voci = QDir(corrente).entryList(QDir::AllEntries | QDir::Hidden |
                                                              QDir::System | QDir::NoDotAndDotDot);
            for (const QString& voce : voci)
                if (voce.compare(parte, Qt::CaseInsensitive) == 0) {
                    trovato = voce;
                    break;
                }
        }
        // One component without a match gives back the whole path as it came, not a half corrected
        // one.
        if (trovato.isEmpty()) return percorso;
        corrente += QLatin1Char('/') + trovato;
        if (!risultato.isEmpty() && !risultato.endsWith(QLatin1Char('/')))
            risultato += QLatin1Char('/');
        risultato += trovato;
    }
    // The split dropped a final "/", so it is put back.
    if (percorso.endsWith(QLatin1Char('/'))) risultato += QLatin1Char('/');
    return risultato;
}

namespace {
constexpr qint64 MEBIBYTE = 1024 * 1024;

// Each row gives the kind, the words that name it in messages, the largest size in bytes and the
// largest number of lines, where 0 means that lines are not counted. Reading and writing both take
// their limits from here.
const std::array<LimiteFile, 15> LIMITI_FILE{{
    {TipoFile::Documento, "un documento", 1 * MEBIBYTE, 0},
    {TipoFile::Predefiniti, "un file Default", 1 * MEBIBYTE, 0},
    {TipoFile::ListaUtenti, "una lista degli utenti", 4 * MEBIBYTE, 0},
    {TipoFile::Archivio, "un archivio clienti o fornitori", 16 * MEBIBYTE, 50000},
    {TipoFile::Registro, "un registro acquisti", 16 * MEBIBYTE, 50000},
    {TipoFile::Beni, "un elenco di beni ammortizzabili", 16 * MEBIBYTE, 50000},
    {TipoFile::CodFile, "un file dei Comuni", 16 * MEBIBYTE, 0},
    {TipoFile::Logo, "un'immagine", 8 * MEBIBYTE, 0},
    {TipoFile::DatiFatturaElettronica, "i dati per la fattura elettronica", 1 * MEBIBYTE, 0},
    {TipoFile::Recapiti, "un file dei recapiti dei clienti", 16 * MEBIBYTE, 50000},
    {TipoFile::Copia, "un file della copia di sicurezza", 64 * MEBIBYTE, 0},
    {TipoFile::Stampa, "una stampa", 64 * MEBIBYTE, 0},
    {TipoFile::Testo, "un file di testo", 16 * MEBIBYTE, 0},
    {TipoFile::FatturaRicevuta, "una fattura elettronica", 5 * MEBIBYTE, 0},
    // A month of invoices of a busy office is a few megabytes; what its
    // entries expand to is bounded apart (each entry as a single invoice).
    {TipoFile::ZipFattureRicevute, "un archivio zip di fatture elettroniche", 64 * MEBIBYTE, 0},
}};

QString conPunti(qint64 n) {
    // Groups the digits the Italian way: 1048576 becomes 1.048.576.
    return QLocale(QLocale::Italian).toString(n);
}

QString troppoGrande(const LimiteFile& limite, qint64 dimensione) {
    return QStringLiteral("è troppo grande per ") + QString::fromUtf8(limite.nome) +
           QStringLiteral(" (") + conPunti(dimensione) + QStringLiteral(" byte; al massimo ") +
           conPunti(limite.byteMassimi) + QLatin1Char(')');
}

// Counts the line ends, plus a last line that lacks one: "a\nb" and "a\nb\n" both give 2, and
// empty content gives 0.
qint64 righeDelFile(const QByteArray& bytes) {
    qint64 righe = 0;
    const char* p = bytes.constData();
    const char* fine = p + bytes.size();
    while (p < fine) {
        const void* lf = std::memchr(p, '\n', size_t(fine - p));
        if (!lf) return righe + 1; // a last line without line end
        ++righe;
        p = static_cast<const char*>(lf) + 1;
    }
    return righe;
}

FileLetto nonLeggibile(const QString& motivo) {
    FileLetto f;
    f.stato = FileLetto::Stato::NonLeggibile;
    f.motivo = motivo;
    return f;
}

FileLetto mancante() {
    FileLetto f;
    f.stato = FileLetto::Stato::Mancante;
    f.motivo = QStringLiteral("non esiste");
    return f;
}

#if defined(Q_OS_UNIX)
QString erroreDiSistema(int codice) {
    return testoErroreDiSistema(codice);
}

// What a path that is not a regular file is.
QString tipoNonOrdinario(mode_t modo) {
    if (S_ISDIR(modo)) return QStringLiteral("è una cartella, non un file");
    if (S_ISCHR(modo) || S_ISBLK(modo)) return QStringLiteral("è un dispositivo, non un file");
    if (S_ISFIFO(modo)) return QStringLiteral("è una pipe (FIFO), non un file");
    if (S_ISSOCK(modo)) return QStringLiteral("è un socket, non un file");
    return QStringLiteral("non è un file ordinario");
}

// Reads the open regular file up to one byte past the limit (it may grow
// while it is read).
bool leggeDescrittore(int fd, qint64 limite, QByteArray& dati, int& errore) {
    constexpr qint64 BLOCCO = 64 * 1024;
    qint64 letti = 0;
    while (letti <= limite) {
        // The byte past the limit tells a file exactly at the limit from a longer one. With a
        // limit of 1048576, at most 1048577 bytes are read, in steps of up to 64 KiB.
        const qint64 voluti = std::min(BLOCCO, limite + 1 - letti);
        if (dati.size() < letti + voluti) dati.resize(letti + voluti);
        const ssize_t n = ::read(fd, dati.data() + letti, size_t(voluti));
        if (n < 0) {
            // A signal interrupted the call before it read anything, so it is repeated.
            if (errno == EINTR) continue;
            errore = errno;
            return false;
        }
        if (n == 0) break;
        letti += n;
    }
    // The buffer was enlarged before each read, so the unused tail is cut off.
    dati.resize(letti);
    return true;
}
#endif

// What an existing path is when it is not a regular file; empty when it is one.
QString nonOrdinario(const QString& percorso) {
#if defined(Q_OS_UNIX)
    struct stat stato;
    // stat follows links, so a link to a regular file counts as one. A path that cannot be
    // examined also gives an empty text, and the caller's own operation then reports the error.
    if (::stat(QFile::encodeName(percorso).constData(), &stato) != 0) return {};
    return S_ISREG(stato.st_mode) ? QString() : tipoNonOrdinario(stato.st_mode);
#else
    const QFileInfo info(percorso);
    return !info.exists() || info.isFile() ? QString() : QStringLiteral("non è un file ordinario");
#endif
}
} // namespace

QString testoErroreDiSistema(int codice) {
    // Errors likely when writing get a plain wording; the rest keep the system's own text.
    switch (codice) {
    case ENOSPC:
        return QStringLiteral("disco pieno");
#if defined(EDQUOT)
    case EDQUOT:
        return QStringLiteral("disco pieno (esaurito lo spazio concesso all'utente)");
#endif
    case EFBIG:
        return QStringLiteral("file troppo grande per il sistema");
    case ENAMETOOLONG:
        return QStringLiteral("nome troppo lungo per il sistema");
    default:
        return QString::fromLocal8Bit(std::strerror(codice));
    }
}

const std::array<LimiteFile, 15>& tabellaLimitiFile() {
    return LIMITI_FILE;
}

const LimiteFile& limiteFile(TipoFile tipo) {
    for (const LimiteFile& limite : LIMITI_FILE)
        if (limite.tipo == tipo) return limite;
    // A kind without a row gets the limits of the last one, so a new kind needs its own row.
    return LIMITI_FILE.back();
}

QString FileLetto::messaggio(const QString& percorso) const {
    if (stato == Stato::Mancante)
        return QStringLiteral("Il file «") + percorso + QStringLiteral("» non esiste.");
    return QStringLiteral("Il file «") + percorso + QStringLiteral("» non si può leggere: ") +
           motivo + QLatin1Char('.');
}

// Returns the content only in the state Letto; every refusal builds a fresh result, so bytes
// already read are not passed on with it. Mancante is kept apart from NonLeggibile because callers
// act on the difference: Blocco::prende writes its lock file again only when it is missing.
FileLetto leggeFile(const QString& percorso, TipoFile tipo) {
    const LimiteFile& limite = limiteFile(tipo);
    if (percorso.isEmpty()) return mancante();
    FileLetto f;
#if defined(Q_OS_UNIX)
    const QByteArray nome = QFile::encodeName(percorso);
    // The path is looked at before it is opened: opening a device or a pipe
    // can block or have effects of its own.
    struct stat stato;
    if (::stat(nome.constData(), &stato) != 0) {
        // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist
        // either. Other errors, such as denied access, say nothing of the kind.
        if (errno == ENOENT || errno == ENOTDIR) return mancante();
        return nonLeggibile(erroreDiSistema(errno));
    }
    if (!S_ISREG(stato.st_mode)) return nonLeggibile(tipoNonOrdinario(stato.st_mode));
    // Refuses a large file before reading it. The size may still grow, so the bytes actually read
    // are measured again below.
    if (stato.st_size > limite.byteMassimi) return nonLeggibile(troppoGrande(limite, stato.st_size));
    // Whatever the path names by the time it is opened is checked again on
    // the open file; O_NONBLOCK keeps a pipe put there meanwhile from blocking.
    const int fd = ::open(nome.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nonLeggibile(erroreDiSistema(errno));
    struct stat aperto;
    if (::fstat(fd, &aperto) != 0) {
        // Saved first, because close may change errno.
        const int errore = errno;
        ::close(fd);
        return nonLeggibile(erroreDiSistema(errore));
    }
    if (!S_ISREG(aperto.st_mode)) {
        ::close(fd);
        return nonLeggibile(tipoNonOrdinario(aperto.st_mode));
    }
    // Looks at the owner's write bit alone, not at whether this user could really write.
    f.soloLettura = !(aperto.st_mode & S_IWUSR);
    int errore = 0;
    const bool ok = leggeDescrittore(fd, limite.byteMassimi, f.bytes, errore);
    ::close(fd);
    if (!ok) return nonLeggibile(erroreDiSistema(errore));
#else
    const QFileInfo info(percorso);
    if (!info.exists()) return mancante();
    if (!info.isFile()) return nonLeggibile(QStringLiteral("non è un file ordinario"));
    if (info.size() > limite.byteMassimi) return nonLeggibile(troppoGrande(limite, info.size()));
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) return nonLeggibile(file.errorString());
    f.soloLettura = !(file.permissions() & QFile::WriteOwner);
    // As on Unix, one byte past the limit is asked for, so the check below can notice a longer
    // file.
    f.bytes = file.read(limite.byteMassimi + 1);
#endif
    if (f.bytes.size() > limite.byteMassimi)
        return nonLeggibile(troppoGrande(limite, f.bytes.size()));
    if (limite.righeMassime > 0) {
        const qint64 righe = righeDelFile(f.bytes);
        // With a limit of 50000, a file of exactly 50000 lines is accepted and one of 50001 is
        // refused.
        if (righe > limite.righeMassime)
            return nonLeggibile(QStringLiteral("ha troppe righe per ") +
                                QString::fromUtf8(limite.nome) + QStringLiteral(" (") +
                                conPunti(righe) + QStringLiteral("; al massimo ") +
                                conPunti(limite.righeMassime) + QLatin1Char(')'));
    }
    f.stato = FileLetto::Stato::Letto;
    return f;
}

Esito controllaCartella(const QString& percorso) {
    const auto fallito = [&](const QString& dettaglio) {
        return Esito::fallito(motivo(QStringLiteral("Impossibile leggere la cartella"), percorso,
                                     dettaglio));
    };
    if (percorso.isEmpty()) return fallito(QStringLiteral("non esiste"));
#if defined(Q_OS_UNIX)
    const QByteArray nome = QFile::encodeName(percorso);
    struct stat stato;
    if (::stat(nome.constData(), &stato) != 0)
        return fallito(errno == ENOENT || errno == ENOTDIR ? QStringLiteral("non esiste")
                                                           : erroreDiSistema(errno));
    if (!S_ISDIR(stato.st_mode)) return fallito(QStringLiteral("non è una cartella"));
    // stat succeeds even on a folder whose list may not be read; only opening it shows that.
    DIR* cartella = ::opendir(nome.constData());
    if (!cartella) return fallito(erroreDiSistema(errno));
    ::closedir(cartella);
#else
    const QFileInfo info(percorso);
    if (!info.exists()) return fallito(QStringLiteral("non esiste"));
    if (!info.isDir()) return fallito(QStringLiteral("non è una cartella"));
    if (!info.isReadable()) return fallito(QStringLiteral("accesso negato"));
#endif
    return Esito::riuscito();
}

// Two paths to the same file give the same text, through links or different spellings, because on
// Unix it is made of device and inode numbers. It is empty when the file cannot be found.
QString identitaFile(const QString& percorso) {
    if (percorso.isEmpty()) return {};
#if defined(Q_OS_UNIX)
    struct stat stato;
    if (::stat(QFile::encodeName(percorso).constData(), &stato) != 0) return {};
    return QString::number(quint64(stato.st_dev)) + QLatin1Char(':') +
           QString::number(quint64(stato.st_ino));
#else
    return QFileInfo(percorso).canonicalFilePath().toLower();
#endif
}

bool stessoFile(const QString& a, const QString& b) {
    const QString identita = identitaFile(a);
    // Without this check two missing files, both with an empty identity, would count as the same
    // one.
    return !identita.isEmpty() && identita == identitaFile(b);
}

bool percorsoTroppoLungo(const QString& percorso) {
#if defined(Q_OS_UNIX) && defined(PATH_MAX)
    // The limit counts encoded bytes, not characters, and includes the closing zero, so a path of
    // exactly PATH_MAX bytes is already too long.
    return QFile::encodeName(percorso).size() >= PATH_MAX;
#else
    return percorso.size() >= 260;
#endif
}

void ignoraSegnaleLimiteFile() {
#if defined(SIGXFSZ)
    // By default this signal ends the process when a write exceeds the file size limit. Once it is
    // ignored, the write fails with EFBIG, which testoErroreDiSistema puts into words.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

// Follows links to the file that is to be replaced, since a rename onto a link would replace the
// link and leave its target unchanged. On success destinazione names a regular file or a place
// where nothing exists yet.
Esito fileDaSostituire(const QString& percorso, QString& destinazione) {
    const auto fallito = [&](const QString& dettaglio) {
        return Esito::fallito(
            motivo(QStringLiteral("Impossibile scrivere il file"), percorso, dettaglio));
    };
    destinazione = percorso;
#if defined(Q_OS_UNIX)
    // As many links as the system itself follows before it gives up.
    for (int salti = 0;; ++salti) {
        struct stat stato;
        const QByteArray nome = QFile::encodeName(destinazione);
        if (::lstat(nome.constData(), &stato) != 0) {
            // The chain ends at a name not in use: the file will be created there.
            if (errno == ENOENT) return Esito::riuscito();
            return fallito(erroreDiSistema(errno));
        }
        if (!S_ISLNK(stato.st_mode)) {
            if (!S_ISREG(stato.st_mode)) return fallito(tipoNonOrdinario(stato.st_mode));
            return Esito::riuscito();
        }
        // Forty links are followed; if the path reached then is still a link, the chain is
        // refused, which also ends a loop of links.
        if (salti >= 40) return fallito(erroreDiSistema(ELOOP));
        QByteArray bersaglio(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlink(nome.constData(), bersaglio.data(), size_t(bersaglio.size()));
        if (n < 0) return fallito(erroreDiSistema(errno));
        // readlink adds no closing zero; the length it returns is the only end of the text.
        bersaglio.truncate(n);
        const QString testo = QFile::decodeName(bersaglio);
        // A relative target starts from the link's own folder: /a/l pointing to ../b/f gives
        // /a/../b/f.
        destinazione = QDir::isAbsolutePath(testo)
                           ? testo
                           : QFileInfo(destinazione).absolutePath() + QLatin1Char('/') + testo;
    }
#else
    const QFileInfo info(percorso);
    if (info.isSymLink()) destinazione = info.symLinkTarget();
    if (const QString tipo = nonOrdinario(destinazione); !tipo.isEmpty()) return fallito(tipo);
    return Esito::riuscito();
#endif
}

// Replaces the whole file or leaves the old one under its name while the new content is being
// prepared. richiesto may be a link; from here on percorso is the file it leads to.
Esito scriveFileAtomico(const QString& richiesto, const QByteArray& contenuto, bool sincronizza) {
    QString percorso;
    if (Esito e = fileDaSostituire(richiesto, percorso); !e) return e;
    const auto fallito = [&](const QString& dettaglio) {
        return Esito::fallito(
            motivo(QStringLiteral("Impossibile scrivere il file"), percorso, dettaglio));
    };
    // Checked on the resolved path, so a link lying elsewhere does not get round the read-only
    // list.
    if (auto no = rifiuto(QStringLiteral("Impossibile scrivere il file"), percorso)) return *no;
    const QFileInfo info(percorso);
    // The new content goes to a temporary file beside the old one, with the
    // old one's permissions; only a complete write replaces the old file.
    // Its name is a little longer than the file's: a name near the system's
    // limit gets a short one, or its failure would read "no such file".
    QString nomeTemporaneo = QStringLiteral(".") + info.fileName() + QStringLiteral(".XXXXXX");
    // The additions take 8 bytes, so a name of 250 bytes would reach 258 and gets the short form
    // instead.
    if (QFile::encodeName(nomeTemporaneo).size() > 255)
        nomeTemporaneo = QStringLiteral(".fatture.XXXXXX");
    // It must be in the same folder: a rename does not work across file systems.
    QTemporaryFile temporaneo(info.absolutePath() + QLatin1Char('/') + nomeTemporaneo);
    // Cleared first, so that a value other than zero after a failure comes from this attempt and
    // not from an earlier call.
    errno = 0;
    if (!temporaneo.open())
        return fallito(errno != 0 ? testoErroreDiSistema(errno) : temporaneo.errorString());
    if (info.exists())
        temporaneo.setPermissions(QFile::permissions(percorso) | QFile::WriteOwner);
    else
        temporaneo.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                  QFile::ReadOther);
    qint64 scritti = 0;
#if defined(Q_OS_UNIX)
    // Written straight to the descriptor: a full disk is then said as such.
    while (scritti < contenuto.size()) {
        // write may accept only part of the data, so the next round goes on from the bytes already
        // written.
        const ssize_t n = ::write(temporaneo.handle(), contenuto.constData() + scritti,
                                  size_t(contenuto.size() - scritti));
        if (n < 0 && errno == EINTR) continue;
        // A write that accepts nothing and reports no error is treated as a full disk, or the loop
        // would not end.
        if (n <= 0) return fallito(testoErroreDiSistema(n < 0 ? errno : ENOSPC));
        scritti += n;
    }
#else
    while (scritti < contenuto.size()) {
        const qint64 n =
            temporaneo.write(contenuto.constData() + scritti, contenuto.size() - scritti);
        if (n <= 0) return fallito(temporaneo.errorString());
        scritti += n;
    }
#endif
    if (!temporaneo.flush()) return fallito(temporaneo.errorString());
#if defined(Q_OS_UNIX)
    // The content must reach the disk before the rename does, or a power cut could leave the new
    // name on incomplete data.
    if (sincronizza && ::fsync(temporaneo.handle()) != 0) return fallito(testoErroreDiSistema(errno));
#endif
    temporaneo.close();
#if defined(Q_OS_WIN)
    // On Windows rename does not replace an existing file, so the old one is removed just before.
    if (info.exists() && !QFile::remove(percorso)) return fallito(QStringLiteral("file in uso"));
#endif
    // On Unix this replaces the old file in one step. QFile::rename would refuse a target that
    // exists.
    if (std::rename(QFile::encodeName(temporaneo.fileName()).constData(),
                    QFile::encodeName(percorso).constData()) != 0)
        return fallito(testoErroreDiSistema(errno));
    // Until this point every early return lets the destructor delete the temporary file. After the
    // rename there is nothing left to clean up.
    temporaneo.setAutoRemove(false);
#if defined(Q_OS_UNIX)
    // The new name lives in the folder: until the folder reaches the disk a
    // power cut can bring the old file back, or leave none. (Without
    // sincronizza the caller's sincronizzaDisco flushes the folder too.)
    const int cartella = !sincronizza ? -1
                                      : ::open(QFile::encodeName(info.absolutePath()).constData(),
                                               O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (cartella >= 0) {
        // Some file systems do not support fsync on a folder and answer with other errors, so only
        // a real input/output error counts. By then the new file is already in place under its
        // name.
        const bool errore = ::fsync(cartella) != 0 && errno == EIO;
        ::close(cartella);
        if (errore) return fallito(QString::fromLocal8Bit(std::strerror(EIO)));
    }
#endif
    return Esito::riuscito();
}

// Applies the limits of leggeFile to the content before the disk is touched, so a refusal leaves
// the existing file as it is. Content exactly at a limit passes here, as it does when read.
Esito scriveFileDati(const QString& percorso, const QByteArray& contenuto, TipoFile tipo,
                     bool sincronizza) {
    const LimiteFile& limite = limiteFile(tipo);
    QString oltre;
    if (contenuto.size() > limite.byteMassimi)
        oltre = troppoGrande(limite, contenuto.size());
    else if (limite.righeMassime > 0 && righeDelFile(contenuto) > limite.righeMassime)
        oltre = QStringLiteral("ha troppe righe per ") + QString::fromUtf8(limite.nome) +
                QStringLiteral(" (") + conPunti(righeDelFile(contenuto)) +
                QStringLiteral("; al massimo ") + conPunti(limite.righeMassime) + QLatin1Char(')');
    if (!oltre.isEmpty())
        return Esito::fallito(motivo(QStringLiteral("Impossibile scrivere il file"), percorso,
                                     QStringLiteral("il contenuto ") + oltre +
                                         QStringLiteral(", e il programma non potrebbe più "
                                                        "leggerlo. Il file resta com'era.")));
    return scriveFileAtomico(percorso, contenuto, sincronizza);
}

Esito sincronizzaDisco(const QString& cartella) {
#if defined(Q_OS_LINUX)
    const int descrittore = ::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_DIRECTORY);
    if (descrittore < 0)
        return Esito::fallito(motivo(QStringLiteral("Impossibile scrivere nella cartella"), cartella,
                                     testoErroreDiSistema(errno)));
    // Flushes the whole file system that holds the folder, files and folder entries alike, so one
    // call covers many writes made without sincronizza.
    const int esito = ::syncfs(descrittore);
    // Kept before close, which may overwrite it.
    const int errore = errno;
    ::close(descrittore);
    if (esito != 0)
        return Esito::fallito(motivo(QStringLiteral("Impossibile scrivere nella cartella"), cartella,
                                     testoErroreDiSistema(errore)));
#elif defined(Q_OS_UNIX)
    // sync acts on all file systems and returns no result, so this branch has no failure to
    // report.
    Q_UNUSED(cartella);
    ::sync();
#else
    // Nothing is flushed on the remaining platforms, and the result is still a success.
    Q_UNUSED(cartella);
#endif
    return Esito::riuscito();
}
