#include "shell/copiasicurezza.h"

#include "platform/blocco.h"
#include "platform/impostazioni.h"
#include "platform/processi.h"
#include "platform/sistema.h"
#include "shell/libreriazip.h"
#include "shell/nomi.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace {

const QString APPLICAZIONE = QStringLiteral("Orv_Fatture");
const QString SEZIONE = QStringLiteral("CopiaSicurezza");
const QString FORMA_GIORNO = QStringLiteral("yyyy-MM-dd");

QString virgolettato(const QString& percorso) {
    return QStringLiteral("«") + QDir::toNativeSeparators(percorso) + QStringLiteral("»");
}

// The library, loaded by the first apreZip() that succeeded.
const LibreriaZip& lz() {
    return *libreriaZip();
}

struct ChiudeZip {
    void operator()(zip_t* z) const { lz().zip_discard(z); }
};
using Zip = std::unique_ptr<zip_t, ChiudeZip>;

QString erroreZip(int codice) {
    zip_error_t errore;
    lz().zip_error_init_with_code(&errore, codice);
    const QString testo = QString::fromLocal8Bit(lz().zip_error_strerror(&errore));
    lz().zip_error_fini(&errore);
    return testo;
}

// Why libzip failed on the zip: a full disk or a file past the system's
// limit in words, the rest as libzip says it.
QString motivoZip(zip_t* z) {
    zip_error_t* errore = lz().zip_get_error(z);
    if (errore && lz().zip_error_system_type(errore) == ZIP_ET_SYS) {
        const int codice = lz().zip_error_code_system(errore);
        if (codice == ENOSPC || codice == EFBIG
#if defined(EDQUOT)
            || codice == EDQUOT
#endif
        )
            return testoErroreDiSistema(codice);
    }
    return QString::fromLocal8Bit(lz().zip_strerror(z));
}

Zip apreZip(const QString& percorso, int modo, QString& errore, int* codiceErrore = nullptr) {
    if (!libreriaZip(&errore)) return Zip();
    int codice = 0;
    zip_t* z = lz().zip_open(QFile::encodeName(percorso).constData(), modo, &codice);
    if (!z) errore = erroreZip(codice);
    if (codiceErrore) *codiceErrore = z ? 0 : codice;
    return Zip(z);
}

// The entry names of a zip, as stored.
QStringList nomiVoci(zip_t* z) {
    QStringList nomi;
    const zip_int64_t numero = lz().zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < numero; ++i) {
        const char* nome = lz().zip_get_name(z, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        nomi << (nome ? QString::fromUtf8(nome) : QString());
    }
    return nomi;
}

// The first name that comes twice (a file and a folder of one name too);
// empty when none.
QString nomeRipetuto(const QStringList& nomi) {
    QSet<QString> visti;
    for (const QString& nome : nomi) {
        const QString senzaBarra = nome.endsWith(QLatin1Char('/')) ? nome.chopped(1) : nome;
        if (visti.contains(senzaBarra)) return nome;
        visti.insert(senzaBarra);
    }
    return {};
}

// An entry that is a running program's lock file.
bool voceDiBlocco(const QString& nome) {
    return !nome.endsWith(QLatin1Char('/')) && eFileDiBlocco(nome.section(QLatin1Char('/'), -1));
}

QString messaggioNomeRipetuto(const QString& nome) {
    return QStringLiteral("La copia contiene due volte il nome ") + nome +
           QStringLiteral("\r\nNulla è stato ripristinato.");
}

// A folder made for one restore under a name of its own (an existing one is
// never taken), with the user's normal mode since it becomes the restored
// archive; removed with its content unless kept.
class CartellaTemporanea {
public:
    explicit CartellaTemporanea(const QString& percorso) : cartella(percorso) {
        const QByteArray nome = QFile::encodeName(percorso);
        if (::mkdir(nome.constData(), 0777) == 0)
            valida = true;
        else
            errore = testoErroreDiSistema(errno);
    }
    ~CartellaTemporanea() {
        if (valida && rimuove) QDir(cartella).removeRecursively();
    }
    CartellaTemporanea(const CartellaTemporanea&) = delete;
    CartellaTemporanea& operator=(const CartellaTemporanea&) = delete;
    bool isValid() const { return valida; }
    QString errorString() const { return errore; }
    QString path() const { return cartella; }
    void setAutoRemove(bool si) { rimuove = si; }

private:
    QString cartella;
    QString errore;
    bool valida = false;
    bool rimuove = true;
};

// One entry of a backup: its name in the zip and its path on disk; for a
// file, what was read of it when the zip was written, so that the zip read
// back is compared with that and no file is read a second time.
struct Voce {
    QString nome; // "Id_Rossi/2026/Verdi_012_0503"; a folder ends with "/"
    QString percorso;
    bool cartella = false;
    quint32 crc = 0;
    qint64 byte = 0;
};

// Every folder and regular file below the archive folder, in a stable
// order; symbolic links are not followed nor stored; the files to skip
// (the zip being written) and the lock files of running programs are left
// out.
std::vector<Voce> vociArchivio(const QString& cartella, const QStringList& daSaltare) {
    std::vector<Voce> voci;
    const QDir radice(cartella);
    QDirIterator it(cartella, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink() || daSaltare.contains(info.absoluteFilePath())) continue;
        if (eFileDiBlocco(info.fileName())) continue; // a lock belongs to the running program
        if (!info.isDir() && !info.isFile()) continue;
        const QString relativo = radice.relativeFilePath(info.absoluteFilePath());
        voci.push_back({info.isDir() ? relativo + QLatin1Char('/') : relativo,
                        info.absoluteFilePath(), info.isDir()});
    }
    std::sort(voci.begin(), voci.end(),
              [](const Voce& a, const Voce& b) { return a.nome < b.nome; });
    return voci;
}

quint32 crcDi(quint32 crc, const char* dati, qint64 byte) {
    while (byte > 0) {
        const uInt parte = uInt(std::min<qint64>(byte, std::numeric_limits<uInt>::max()));
        crc = quint32(::crc32(crc, reinterpret_cast<const Bytef*>(dati), parte));
        dati += parte;
        byte -= parte;
    }
    return crc;
}

// Reads the zip back and compares every entry with the folder: the same
// names, every file with the same bytes.
Esito confrontaConCartella(const QString& fileZip, const QString& cartella, const std::vector<Voce>& voci) {
    QString errore;
    const Zip z = apreZip(fileZip, ZIP_RDONLY | ZIP_CHECKCONS, errore);
    if (!z)
        return Esito::fallito(QStringLiteral("La copia scritta non si può rileggere: ") + errore);
    const QStringList nomi = nomiVoci(z.get());
    if (nomi.size() - std::count_if(nomi.begin(), nomi.end(), voceDiBlocco) != qsizetype(voci.size()))
        return Esito::fallito(QStringLiteral("La copia riletta non contiene tutti i file."));
    for (qsizetype i = 0; i < nomi.size(); ++i) {
        const QString& testo = nomi[i];
        if (voceDiBlocco(testo)) continue; // never restored
        const QString percorso = cartella + QLatin1Char('/') + testo;
        if (testo.endsWith(QLatin1Char('/'))) {
            if (!QFileInfo(percorso).isDir())
                return Esito::fallito(QStringLiteral("Cartella diversa nella copia: ") + testo);
            continue;
        }
        const auto nellaCopia = contenutoVoceZip(z.get(), zip_uint64_t(i));
        const FileLetto suDisco = leggeFile(percorso, TipoFile::Copia);
        if (!suDisco.letto() && !suDisco.mancante()) return Esito::fallito(suDisco.messaggio(percorso));
        if (!nellaCopia || !suDisco.letto() || *nellaCopia != suDisco.bytes)
            return Esito::fallito(QStringLiteral("Il file ") + testo +
                                  QStringLiteral(" nella copia non è uguale all'originale."));
    }
    return Esito::riuscito();
}

// Whether an entry, decompressed in one pass, has the length and checksum
// of what was read from its file (libzip also checks the checksum it wrote
// when the entry's end is reached).
bool voceUguale(zip_t* z, zip_uint64_t indice, const Voce& voce) {
    zip_file_t* file = lz().zip_fopen_index(z, indice, 0);
    if (!file) return false;
    static thread_local std::vector<char> blocco(1 << 16);
    quint32 crc = quint32(::crc32(0, nullptr, 0));
    qint64 letti = 0;
    zip_int64_t n = 0;
    while ((n = lz().zip_fread(file, blocco.data(), blocco.size())) > 0) {
        crc = crcDi(crc, blocco.data(), n);
        letti += n;
        if (letti > voce.byte) break;
    }
    lz().zip_fclose(file);
    return n == 0 && letti == voce.byte && crc == voce.crc;
}

// Reads the zip back in one pass and compares every entry with what was
// read of its file when the zip was written: the same names in the same
// order, every file of the same length and checksum.
Esito confronta(const QString& fileZip, const std::vector<Voce>& voci) {
    QString errore;
    const Zip z = apreZip(fileZip, ZIP_RDONLY | ZIP_CHECKCONS, errore);
    if (!z)
        return Esito::fallito(QStringLiteral("La copia scritta non si può rileggere: ") + errore);
    const QStringList nomi = nomiVoci(z.get());
    if (nomi.size() != qsizetype(voci.size()))
        return Esito::fallito(QStringLiteral("La copia riletta non contiene tutti i file."));
    for (qsizetype i = 0; i < nomi.size(); ++i) {
        const Voce& voce = voci[size_t(i)];
        if (nomi[i] != voce.nome)
            return Esito::fallito(QStringLiteral("La copia riletta non contiene tutti i file."));
        if (!voce.cartella && !voceUguale(z.get(), zip_uint64_t(i), voce))
            return Esito::fallito(QStringLiteral("Il file ") + voce.nome +
                                  QStringLiteral(" nella copia non è uguale all'originale."));
    }
    return Esito::riuscito();
}

// Writes the zip, reading each file once: its bytes go to the zip as read,
// and their length and checksum are kept in the entry for the comparison.
// The bytes stay in memory until the zip is closed (libzip compresses them
// only then).
Esito scriveZip(const QString& fileZip, std::vector<Voce>& voci) {
    QString errore;
    Zip z = apreZip(fileZip, ZIP_CREATE | ZIP_TRUNCATE, errore);
    if (!z) return Esito::fallito(QStringLiteral("Impossibile creare la copia: ") + errore);
    std::vector<QByteArray> contenuti;
    contenuti.reserve(voci.size());
    for (Voce& v : voci) {
        const QByteArray nome = v.nome.toUtf8();
        if (v.cartella) {
            if (lz().zip_dir_add(z.get(), nome.constData(), ZIP_FL_ENC_UTF_8) < 0)
                return Esito::fallito(motivoZip(z.get()));
            continue;
        }
        FileLetto letto = leggeFile(v.percorso, TipoFile::Copia);
        if (!letto.letto()) {
            if (letto.mancante()) letto.motivo = QStringLiteral("non c'è più");
            return Esito::fallito(letto.messaggio(v.percorso));
        }
        contenuti.push_back(std::move(letto.bytes));
        const QByteArray& bytes = contenuti.back();
        v.byte = bytes.size();
        v.crc = crcDi(quint32(::crc32(0, nullptr, 0)), bytes.constData(), bytes.size());
        zip_source_t* sorgente =
            lz().zip_source_buffer(z.get(), bytes.constData(), zip_uint64_t(bytes.size()), 0);
        if (!sorgente ||
            lz().zip_file_add(z.get(), nome.constData(), sorgente, ZIP_FL_ENC_UTF_8) < 0) {
            const QString motivo = motivoZip(z.get());
            lz().zip_source_free(sorgente);
            return Esito::fallito(QStringLiteral("Impossibile copiare il file ") + v.nome +
                                  QStringLiteral(": ") + motivo);
        }
    }
    // The files are compressed and written now.
    if (lz().zip_close(z.get()) != 0)
        return Esito::fallito(QStringLiteral("Impossibile scrivere la copia: ") +
                              motivoZip(z.get()));
    z.release();
    return Esito::riuscito();
}

// An entry's name is safe to restore when every part of its path is a plain
// name: no absolute path, no "." or "..", no backslash, no control character
// (C0, DEL or C1).
bool nomeVoceSicuro(const QString& nome) {
    if (nome.isEmpty() || nome.startsWith(QLatin1Char('/'))) return false;
    QStringList parti = nome.split(QLatin1Char('/'));
    if (parti.last().isEmpty()) parti.removeLast(); // a folder
    if (parti.isEmpty()) return false;
    for (const QString& parte : parti) {
        if (parte.isEmpty() || parte == QLatin1String(".") || parte == QLatin1String(".."))
            return false;
        for (const QChar c : parte)
            if (c == QLatin1Char('\\') || c.category() == QChar::Other_Control) return false;
    }
    return true;
}

bool dentro(const QString& percorso, const QString& cartella) {
    if (cartella.isEmpty()) return false;
    const QString c = QDir::cleanPath(cartella);
    return percorso.compare(c, Qt::CaseInsensitive) == 0 ||
           percorso.startsWith(c + QLatin1Char('/'), Qt::CaseInsensitive);
}

// Whether the folder (or, when it does not exist yet, its nearest existing
// parent) is the other folder or lies inside it, compared as folders on
// disk, device and inode of every parent: whatever links or mounts lead
// there.
bool dentroSuDisco(const QString& percorso, const QString& cartella) {
    const QString cercata = identitaFile(cartella);
    if (cercata.isEmpty()) return false;
    QString risalita = percorso;
    while (!QFileInfo::exists(risalita)) {
        const QString sopra = QFileInfo(risalita).absolutePath();
        if (sopra == risalita) return false;
        risalita = sopra;
    }
    risalita = QFileInfo(risalita).canonicalFilePath();
    while (!risalita.isEmpty()) {
        if (identitaFile(risalita) == cercata) return true;
        const QString sopra = QFileInfo(risalita).absolutePath();
        if (sopra == risalita) return false;
        risalita = sopra;
    }
    return false;
}

QString assoluto(const QString& percorso) {
    return QDir::cleanPath(QDir::current().absoluteFilePath(percorso));
}

QString dimensione(qint64 byte) {
    if (byte < 1024) return QString::number(byte) + QStringLiteral(" byte");
    if (byte < 1024 * 1024) return QString::number((byte + 1023) / 1024) + QStringLiteral(" KB");
    return QString::number(double(byte) / (1024 * 1024), 'f', 1).replace(QLatin1Char('.'),
                                                                           QLatin1Char(',')) +
           QStringLiteral(" MB");
}

QString testoRiepilogo(const RiepilogoCopia& r) {
    return QString::number(r.file) + QStringLiteral(" file") +
           QStringLiteral(" in ") + QString::number(r.cartelle) +
           (r.cartelle == 1 ? QStringLiteral(" cartella") : QStringLiteral(" cartelle")) +
           QStringLiteral(" (") + dimensione(r.byte) + QStringLiteral(")");
}

RiepilogoCopia riepilogoDi(const std::vector<Voce>& voci) {
    RiepilogoCopia r;
    for (const Voce& v : voci) {
        if (v.cartella) {
            ++r.cartelle;
        } else {
            ++r.file;
            // What the backup read, or for a restore what it wrote.
            r.byte += v.byte > 0 ? v.byte : QFileInfo(v.percorso).size();
        }
    }
    return r;
}

QDate giornoImpostato(const QString& chiave) {
    return QDate::fromString(leggeImpostazione(APPLICAZIONE, SEZIONE, chiave), FORMA_GIORNO);
}

// The mark of a temporary name: this computer and this process, as a lock
// file names them, so that the next run knows a leftover of a run that
// was killed from one still working.
QString marcaTemporanea() {
    QString computer = nomeComputer();
    for (QChar& c : computer)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-')) c = QLatin1Char('_');
    return QLatin1Char('.') + computer + QLatin1Char('.') + QString::number(processoCorrente());
}

// Removes from the folder what killed runs left behind: the names with the
// given part followed by this computer's mark and a process that no longer
// runs. Another computer's leftovers are left alone: its process may run.
void togliAvanzi(const QString& cartella, const QString& parte) {
    QString computer = marcaTemporanea();
    computer.truncate(computer.lastIndexOf(QLatin1Char('.')) + 1); // ".computer."
    const QDir dir(cartella);
    for (const QString& nome :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const qsizetype dove = nome.indexOf(parte + computer);
        if (dove < 0) continue;
        bool numero = false;
        const qint64 processo = nome.mid(dove + parte.size() + computer.size()).toLongLong(&numero);
        if (!numero || processo == processoCorrente() || processoAttivo(processo)) continue;
        const QString percorso = dir.filePath(nome);
        if (QFileInfo(percorso).isDir() && !QFileInfo(percorso).isSymLink())
            eliminaCartella(percorso);
        else
            eliminaFile(percorso);
    }
}

} // namespace

QString nomeCopiaSicurezza(QDate giorno) {
    return QStringLiteral("CopiaFatture_") + giorno.toString(FORMA_GIORNO) + QStringLiteral(".zip");
}

std::optional<QString> motivoCopiaNegata(const QString& cartellaArchivio, const QString& fileZip) {
    if (cartellaArchivio.trimmed().isEmpty())
        return QStringLiteral("Indicare la cartella dell'archivio da copiare.");
    if (fileZip.trimmed().isEmpty())
        return QStringLiteral("Indicare il nome del file della copia.");
    if (const QString motivo = motivoUscitaNonAmmessa(fileZip); !motivo.isEmpty())
        return QStringLiteral("La copia non si può scrivere su quel file: ") + motivo;
    if (dentroSuDisco(QFileInfo(assoluto(fileZip)).absolutePath(), assoluto(cartellaArchivio)))
        return QStringLiteral("La copia non si può scrivere dentro l'archivio che si copia: ") +
               virgolettato(assoluto(fileZip));
    return std::nullopt;
}

Esito scriveCopiaSicurezza(const QString& cartellaArchivio, const QString& fileZip,
                           RiepilogoCopia* riepilogo) {
    if (const auto motivo = motivoCopiaNegata(cartellaArchivio, fileZip))
        return Esito::fallito(*motivo);
    const QString cartella = assoluto(cartellaArchivio);
    QString destinazione = assoluto(fileZip);
    if (!esisteCartella(cartella))
        return Esito::fallito(QStringLiteral("La cartella dell'archivio ") + virgolettato(cartella) +
                              QStringLiteral(" non esiste."));
    if (esisteCartella(destinazione))
        return Esito::fallito(virgolettato(destinazione) +
                              QStringLiteral(" è una cartella: indicare il nome del file .zip."));
    if (const QString padre = QFileInfo(destinazione).absolutePath(); !esisteCartella(padre))
        return Esito::fallito(QStringLiteral("La cartella ") + virgolettato(padre) +
                              QStringLiteral(" non esiste."));
    QString reale;
    if (Esito e = fileDaSostituire(destinazione, reale); !e) return e;
    destinazione = reale;
    // A link may lead into the archive.
    if (const auto motivo = motivoCopiaNegata(cartellaArchivio, destinazione))
        return Esito::fallito(*motivo);

    // Written under a temporary name: an older copy of the same name stays
    // until the new one has been read back whole and reached the disk, and
    // is then replaced in one step, never removed first.
    const QString padre = QFileInfo(destinazione).absolutePath();
    togliAvanzi(padre, QStringLiteral(".parziale"));
    const QString temporaneo = destinazione + QStringLiteral(".parziale") + marcaTemporanea();
    std::vector<Voce> voci = vociArchivio(cartella, {destinazione, temporaneo});
    if (std::none_of(voci.begin(), voci.end(), [](const Voce& v) { return !v.cartella; }))
        return Esito::fallito(QStringLiteral("L'archivio ") + virgolettato(cartella) +
                              QStringLiteral(" non contiene alcun file."));
    QFile::remove(temporaneo);
    Esito esito = scriveZip(temporaneo, voci);
    if (esito) esito = confronta(temporaneo, voci);
    if (esito) esito = sincronizzaDisco(padre);
    if (esito && std::rename(QFile::encodeName(temporaneo).constData(),
                             QFile::encodeName(destinazione).constData()) != 0)
        esito = Esito::fallito(QStringLiteral("Impossibile dare il nome ") +
                               virgolettato(destinazione) + QStringLiteral(" alla copia: ") +
                               testoErroreDiSistema(errno));
    if (esito) esito = sincronizzaDisco(padre);
    if (!esito) {
        QFile::remove(temporaneo);
        return esito;
    }
    registraCopiaSicurezza(sistema().oggi());
    if (riepilogo) *riepilogo = riepilogoDi(voci);
    return Esito::riuscito();
}

std::optional<QString> motivoRipristinoNegato(const QString& cartella,
                                              const QString& cartellaArchivio) {
    if (cartella.trimmed().isEmpty())
        return QStringLiteral("Indicare la cartella in cui ripristinare la copia.");
    const QString percorso = assoluto(cartella);
    const QFileInfo info(percorso);
    if (info.exists() && !info.isDir())
        return virgolettato(percorso) + QStringLiteral(" è un file, non una cartella.");
    if (info.isDir() && !QDir(percorso).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                QDir::NoDotAndDotDot))
        return QStringLiteral("La cartella ") + virgolettato(percorso) +
               QStringLiteral(" non è vuota: la copia si ripristina solo in una cartella nuova.");
    if (dentro(percorso, assoluto(cartellaArchivio)) ||
        dentroSuDisco(percorso, assoluto(cartellaArchivio)))
        return QStringLiteral("La copia non si può ripristinare dentro l'archivio in uso.");
    if (dentro(percorso, sistema().cartellaProgramma()) ||
        dentroSuDisco(percorso, sistema().cartellaProgramma()))
        return QStringLiteral("La copia non si può ripristinare dentro la cartella del programma.");
    if ((percorso.toLower() + QLatin1Char('/')).contains(QStringLiteral("/id_")))
        return QStringLiteral("La copia non si può ripristinare dentro la cartella di un utente.");
    return std::nullopt;
}

Esito ripristinaCopiaSicurezza(const QString& fileZip, const QString& cartellaNuova,
                               const QString& cartellaArchivio, RiepilogoCopia* riepilogo) {
    if (const auto motivo = motivoRipristinoNegato(cartellaNuova, cartellaArchivio))
        return Esito::fallito(*motivo);
    const QString destinazione = assoluto(cartellaNuova);
    QString errore;
    int codice = 0;
    const Zip z = apreZip(assoluto(fileZip), ZIP_RDONLY | ZIP_CHECKCONS, errore, &codice);
    if (!z && codice == ZIP_ER_EXISTS) {
        // libzip refuses a name stored twice without saying which.
        QString altroErrore;
        if (const Zip tollerante = apreZip(assoluto(fileZip), ZIP_RDONLY, altroErrore))
            if (const QString ripetuto = nomeRipetuto(nomiVoci(tollerante.get()));
                !ripetuto.isEmpty())
                return Esito::fallito(messaggioNomeRipetuto(ripetuto));
    }
    if (!z)
        return Esito::fallito(QStringLiteral("Il file ") + virgolettato(fileZip) +
                              QStringLiteral(" non è una copia leggibile: ") + errore);
    if (const QString ripetuto = nomeRipetuto(nomiVoci(z.get())); !ripetuto.isEmpty())
        return Esito::fallito(messaggioNomeRipetuto(ripetuto));

    // Every name is checked before anything is written.
    std::vector<QString> nomi;
    bool conUtente = false;
    const zip_int64_t numero = lz().zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < numero; ++i) {
        const char* nome = lz().zip_get_name(z.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString testo = nome ? QString::fromUtf8(nome) : QString();
        if (!nomeVoceSicuro(testo))
            return Esito::fallito(QStringLiteral("La copia contiene un nome non ammesso: ") + testo +
                                  QStringLiteral("\r\nNulla è stato ripristinato."));
        // A size no file of an archive has (a backup could not have read it
        // back) is refused before anything is written or read.
        zip_stat_t stato;
        lz().zip_stat_init(&stato);
        const qint64 massimo = limiteFile(TipoFile::Copia).byteMassimi;
        if (lz().zip_stat_index(z.get(), zip_uint64_t(i), 0, &stato) == 0 &&
            (stato.valid & ZIP_STAT_SIZE) && stato.size > zip_uint64_t(massimo)) {
            const QLocale italiano(QLocale::Italian);
            return Esito::fallito(
                QStringLiteral("Il file ") + testo + QStringLiteral(" della copia dichiara ") +
                italiano.toString(quint64(stato.size)) +
                QStringLiteral(" byte, più di qualsiasi file di un archivio (al massimo ") +
                italiano.toString(massimo) + QStringLiteral(").\r\nNulla è stato ripristinato."));
        }
        conUtente = conUtente || testo.startsWith(QLatin1String("Id_"), Qt::CaseInsensitive);
        nomi.push_back(testo);
    }
    if (!conUtente)
        return Esito::fallito(QStringLiteral("Il file ") + virgolettato(fileZip) +
                              QStringLiteral(" non contiene un archivio di Fatture (nessun utente)."));

    // Into a temporary folder beside the destination, which takes its name
    // only when everything was written and compared.
    const QString padre = QFileInfo(destinazione).absolutePath();
    if (Esito e = creaCartella(padre); !e) return e;
    togliAvanzi(padre, QStringLiteral("-ripristino"));
    CartellaTemporanea temporanea(padre + QStringLiteral("/.") + QFileInfo(destinazione).fileName() +
                                  QStringLiteral("-ripristino") + marcaTemporanea());
    if (!temporanea.isValid())
        return Esito::fallito(QStringLiteral("Impossibile creare una cartella in ") +
                              virgolettato(padre) + QStringLiteral(": ") + temporanea.errorString());
    std::vector<Voce> voci;
    for (size_t i = 0; i < nomi.size(); ++i) {
        // A lock belongs to the program that held the archive, not to the copy.
        if (voceDiBlocco(nomi[i])) continue;
        const QString percorso = temporanea.path() + QLatin1Char('/') + nomi[i];
        const bool cartella = nomi[i].endsWith(QLatin1Char('/'));
        voci.push_back({nomi[i], percorso, cartella});
        if (cartella) {
            if (Esito e = creaCartella(percorso); !e) return e;
            continue;
        }
        const auto contenuto = contenutoVoceZip(z.get(), zip_uint64_t(i));
        if (!contenuto)
            return Esito::fallito(QStringLiteral("Il file ") + nomi[i] +
                                  QStringLiteral(" della copia è danneggiato.\r\nNulla è stato "
                                                 "ripristinato."));
        if (Esito e = creaCartella(QFileInfo(percorso).absolutePath()); !e) return e;
        QFile file(percorso);
        if (!file.open(QIODevice::WriteOnly) || file.write(*contenuto) != contenuto->size() ||
            !file.flush())
            return Esito::fallito(QStringLiteral("Impossibile scrivere ") + virgolettato(percorso) +
                                  QStringLiteral(": ") + file.errorString());
    }
    if (Esito e = confrontaConCartella(assoluto(fileZip), temporanea.path(), voci); !e) return e;
    if (Esito e = sincronizzaDisco(temporanea.path()); !e) return e;
    if (esisteCartella(destinazione) && !QDir().rmdir(destinazione))
        return Esito::fallito(QStringLiteral("Impossibile sostituire la cartella vuota ") +
                              virgolettato(destinazione));
    if (!QDir().rename(temporanea.path(), destinazione))
        return Esito::fallito(QStringLiteral("Impossibile creare la cartella ") +
                              virgolettato(destinazione));
    temporanea.setAutoRemove(false);
    if (Esito e = sincronizzaDisco(padre); !e) return e;
    if (riepilogo) {
        for (Voce& v : voci) v.percorso.replace(0, temporanea.path().size(), destinazione);
        *riepilogo = riepilogoDi(voci);
    }
    return Esito::riuscito();
}

QString messaggioCopiaRiuscita(const QString& fileZip, const RiepilogoCopia& riepilogo) {
    return QStringLiteral("Copia di sicurezza completata e verificata:\r\n") +
           virgolettato(fileZip) + QStringLiteral("\r\n\r\n") + testoRiepilogo(riepilogo) +
           QStringLiteral(" riletti dalla copia e confrontati con l'archivio.");
}

QString messaggioRipristinoRiuscito(const QString& cartella, const RiepilogoCopia& riepilogo) {
    return QStringLiteral("Copia di sicurezza ripristinata in\r\n") + virgolettato(cartella) +
           QStringLiteral("\r\n\r\n") + testoRiepilogo(riepilogo) +
           QStringLiteral(".\r\nLa si apre con \"ALTRO Archivio\".");
}

// --- the monthly reminder -----------------------------------------------------

bool promemoriaAttivo() {
    return leggeImpostazione(APPLICAZIONE, SEZIONE, QStringLiteral("Promemoria")) !=
           QLatin1String("0");
}

void impostaPromemoria(bool attivo) {
    salvaImpostazione(APPLICAZIONE, SEZIONE, QStringLiteral("Promemoria"),
                      attivo ? QStringLiteral("1") : QStringLiteral("0"));
}

QDate ultimaCopiaSicurezza() {
    return giornoImpostato(QStringLiteral("UltimaCopia"));
}

void registraCopiaSicurezza(QDate giorno) {
    salvaImpostazione(APPLICAZIONE, SEZIONE, QStringLiteral("UltimaCopia"),
                      giorno.toString(FORMA_GIORNO));
}

std::optional<QString> promemoriaCopiaSicurezza() {
    if (!promemoriaAttivo()) return std::nullopt;
    const QDate oggi = sistema().oggi();
    const QDate copia = ultimaCopiaSicurezza();
    const QDate promemoria = giornoImpostato(QStringLiteral("UltimoPromemoria"));
    const auto registraPromemoria = [&] {
        salvaImpostazione(APPLICAZIONE, SEZIONE, QStringLiteral("UltimoPromemoria"),
                          oggi.toString(FORMA_GIORNO));
    };
    if (!copia.isValid() && !promemoria.isValid()) {
        registraPromemoria();
        return std::nullopt;
    }
    const auto nellUltimoMese = [&](QDate giorno) {
        return giorno.isValid() && giorno.addMonths(1) > oggi;
    };
    if (nellUltimoMese(copia) || nellUltimoMese(promemoria)) return std::nullopt;
    registraPromemoria();
    const QString quando =
        copia.isValid()
            ? QStringLiteral("L'ultima copia di sicurezza dell'archivio risale al ") +
                  copia.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(".")
            : QStringLiteral("Non risulta alcuna copia di sicurezza dell'archivio.");
    return quando +
           QStringLiteral("\r\n\r\nI documenti degli anni passati sono i dati che più importa non "
                          "perdere: con \"Copia di sicurezza\" si scrive l'intero archivio in un "
                          "solo file .zip, da conservare su un disco esterno o una chiavetta."
                          "\r\n\r\nQuesto promemoria compare una volta al mese; si disattiva "
                          "togliendo la spunta a \"Promemoria mensile\".");
}
