#include "platform/filesistema.h"

#include "platform/blocco.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
QString motivo(const QString& azione, const QString& percorso, const QString& dettaglio = {}) {
    QString testo = azione + QStringLiteral(" «") + percorso + QStringLiteral("»");
    if (!dettaglio.isEmpty()) testo += QStringLiteral(": ") + dettaglio;
    return testo;
}

// The read-only paths with their reasons (cleaned, without trailing "/").
QList<std::pair<QString, QString>>& vietati() {
    static QList<std::pair<QString, QString>> elenco;
    return elenco;
}

QString chiaveVietata(const QString& percorso) {
    return QDir::cleanPath(QFileInfo(percorso).absoluteFilePath());
}

// One path is the other or lies inside it.
bool dentro(const QString& interno, const QString& esterno) {
    return interno.compare(esterno, Qt::CaseInsensitive) == 0 ||
           interno.startsWith(esterno + QLatin1Char('/'), Qt::CaseInsensitive);
}
} // namespace

void vietaScrittura(const QString& percorso, const QString& motivo) {
    consenteScrittura(percorso);
    vietati().append({chiaveVietata(percorso), motivo});
}

void consenteScrittura(const QString& percorso) {
    const QString chiave = chiaveVietata(percorso);
    vietati().removeIf([&](const auto& voce) { return voce.first == chiave; });
}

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

bool esisteFile(const QString& percorso) {
    const QFileInfo info(percorso);
    return !percorso.isEmpty() && info.exists() && !info.isDir();
}

bool esisteCartella(const QString& percorso) {
    return !percorso.isEmpty() && QFileInfo(percorso).isDir();
}

Esito creaCartella(const QString& percorso) {
    if (esisteCartella(percorso)) return Esito::riuscito();
    if (auto no = rifiuto(QStringLiteral("Impossibile creare la cartella"), percorso)) return *no;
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
        togliAttributi(it.filePath());
    }
    if (QDir(percorso).removeRecursively()) return Esito::riuscito();
    return Esito::fallito(motivo(QStringLiteral("Impossibile eliminare la cartella"), percorso));
}

Esito eliminaFile(const QString& percorso) {
    QFile file(percorso);
    if (!file.exists()) return Esito::riuscito();
    if (auto no = rifiuto(QStringLiteral("Impossibile eliminare il file"), percorso)) return *no;
    if (file.remove()) return Esito::riuscito();
    return Esito::fallito(
        motivo(QStringLiteral("Impossibile eliminare il file"), percorso, file.errorString()));
}

Esito sposta(const QString& da, const QString& a) {
    if (!esiste(da)) return Esito::fallito(motivo(QStringLiteral("Non esiste"), da));
    if (auto no = rifiuto(QStringLiteral("Impossibile spostare"), da)) return *no;
    if (auto no = rifiuto(QStringLiteral("Impossibile spostare in"), a)) return *no;
    // A change of letter case only is a rename of the same entry.
    const bool soloMaiuscole = da.compare(a, Qt::CaseInsensitive) == 0 && da != a;
    if (esiste(a) && !soloMaiuscole) return Esito::fallito(motivo(QStringLiteral("Esiste già"), a));
    if (QDir().rename(da, a)) return Esito::riuscito();
    // Across devices: copy, then remove the origin.
    const bool cartella = esisteCartella(da);
    Esito copia = cartella ? copiaCartella(da, a) : copiaFile(da, a, false);
    if (!copia) return copia;
    return cartella ? eliminaCartella(da) : eliminaFile(da);
}

Esito copiaFile(const QString& da, const QString& a, bool sovrascrive) {
    if (!esisteFile(da)) return Esito::fallito(motivo(QStringLiteral("Non esiste"), da));
    if (auto no = rifiuto(QStringLiteral("Impossibile copiare il file in"), a)) return *no;
    if (esiste(a)) {
        if (!sovrascrive) return Esito::fallito(motivo(QStringLiteral("Esiste già"), a));
        togliAttributi(a);
        if (!QFile::remove(a))
            return Esito::fallito(motivo(QStringLiteral("Impossibile sostituire il file"), a));
    }
    QFile origine(da);
    if (origine.copy(a)) return Esito::riuscito();
    return Esito::fallito(
        motivo(QStringLiteral("Impossibile copiare il file"), da, origine.errorString()));
}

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
    permessi |= QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    if (QFileInfo(percorso).isDir()) permessi |= QFile::ExeOwner | QFile::ExeUser;
    if (QFile::setPermissions(percorso, permessi)) return Esito::riuscito();
    return Esito::fallito(motivo(QStringLiteral("Impossibile cambiare gli attributi"), percorso));
}

QStringList elencaSottocartelle(const QString& cartella) {
    return QDir(cartella).entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                                    QDir::Name | QDir::IgnoreCase);
}

QStringList elencaFile(const QString& cartella, const QString& modello) {
    QStringList filtri = modello.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& filtro : filtri) {
        filtro = filtro.trimmed();
        if (filtro == QLatin1String("*.*")) filtro = QStringLiteral("*");
    }
    QDir dir(cartella);
    dir.setNameFilters(filtri);
    return dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
}

QString trovaPercorso(const QString& percorso) {
    if (percorso.isEmpty() || QFileInfo::exists(percorso)) return percorso;
    const bool assoluto = percorso.startsWith(QLatin1Char('/'));
    const QStringList parti = percorso.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString corrente = assoluto ? QStringLiteral("/") : QStringLiteral(".");
    QString risultato = assoluto ? QStringLiteral("/") : QString();
    for (int i = 0; i < parti.size(); ++i) {
        const QString& parte = parti[i];
        QString trovato;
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
        if (trovato.isEmpty()) return percorso;
        corrente += QLatin1Char('/') + trovato;
        if (!risultato.isEmpty() && !risultato.endsWith(QLatin1Char('/')))
            risultato += QLatin1Char('/');
        risultato += trovato;
    }
    if (percorso.endsWith(QLatin1Char('/'))) risultato += QLatin1Char('/');
    return risultato;
}

std::optional<QByteArray> leggeFile(const QString& percorso) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

std::optional<QByteArray> leggeFile(const QString& percorso, bool& soloLettura) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
#if defined(Q_OS_UNIX)
    struct stat stato;
    soloLettura = ::fstat(file.handle(), &stato) == 0 && !(stato.st_mode & S_IWUSR);
#else
    soloLettura = !(file.permissions() & QFile::WriteOwner);
#endif
    return file.readAll();
}

Esito scriveFileAtomico(const QString& percorso, const QByteArray& contenuto, bool sincronizza) {
    const auto fallito = [&](const QString& dettaglio) {
        return Esito::fallito(
            motivo(QStringLiteral("Impossibile scrivere il file"), percorso, dettaglio));
    };
    if (auto no = rifiuto(QStringLiteral("Impossibile scrivere il file"), percorso)) return *no;
    const QFileInfo info(percorso);
    // The new content goes to a temporary file beside the old one, with the
    // old one's permissions; only a complete write replaces the old file.
    QTemporaryFile temporaneo(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                              QStringLiteral(".XXXXXX"));
    if (!temporaneo.open()) return fallito(temporaneo.errorString());
    if (info.exists())
        temporaneo.setPermissions(QFile::permissions(percorso) | QFile::WriteOwner);
    else
        temporaneo.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                  QFile::ReadOther);
    qint64 scritti = 0;
    while (scritti < contenuto.size()) {
        const qint64 n =
            temporaneo.write(contenuto.constData() + scritti, contenuto.size() - scritti);
        if (n <= 0) return fallito(temporaneo.errorString());
        scritti += n;
    }
    if (!temporaneo.flush()) return fallito(temporaneo.errorString());
#if defined(Q_OS_UNIX)
    if (sincronizza && ::fsync(temporaneo.handle()) != 0)
        return fallito(QString::fromLocal8Bit(std::strerror(errno)));
#endif
    temporaneo.close();
#if defined(Q_OS_WIN)
    if (info.exists() && !QFile::remove(percorso)) return fallito(QStringLiteral("file in uso"));
#endif
    if (std::rename(QFile::encodeName(temporaneo.fileName()).constData(),
                    QFile::encodeName(percorso).constData()) != 0)
        return fallito(QString::fromLocal8Bit(std::strerror(errno)));
    temporaneo.setAutoRemove(false);
    return Esito::riuscito();
}

Esito sincronizzaDisco(const QString& cartella) {
#if defined(Q_OS_LINUX)
    const int descrittore = ::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_DIRECTORY);
    if (descrittore < 0)
        return Esito::fallito(motivo(QStringLiteral("Impossibile scrivere nella cartella"), cartella,
                                     QString::fromLocal8Bit(std::strerror(errno))));
    const int esito = ::syncfs(descrittore);
    const int errore = errno;
    ::close(descrittore);
    if (esito != 0)
        return Esito::fallito(motivo(QStringLiteral("Impossibile scrivere nella cartella"), cartella,
                                     QString::fromLocal8Bit(std::strerror(errore))));
#elif defined(Q_OS_UNIX)
    Q_UNUSED(cartella);
    ::sync();
#else
    Q_UNUSED(cartella);
#endif
    return Esito::riuscito();
}
