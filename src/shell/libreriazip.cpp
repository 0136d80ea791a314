/*
 * Loads libzip at run time and reads zips held in memory through it. libreriaZip makes one attempt
 * for the whole run and keeps either the function table or the reason of the failure. The other
 * functions call through lz, which needs that attempt to have succeeded; apreZipInMemoria checks
 * this first and yields the handle that the two entry readers work on.
 */
#include "shell/libreriazip.h"

#include <QFile>
#include <QLibrary>

namespace {
// Notes a missing symbol and lets the caller go on, so the final message can list them all, as in
// "zip_open, zip_fread". The cast takes its type from the member passed in; nothing compares it
// with the library's real signature.
template <typename Funzione>
bool risolve(QLibrary& libreria, const char* simbolo, Funzione& funzione, QString& mancanti) {
    funzione = reinterpret_cast<Funzione>(libreria.resolve(simbolo));
    if (!funzione) mancanti += (mancanti.isEmpty() ? QString() : QStringLiteral(", ")) +
                               QString::fromLatin1(simbolo);
    return funzione != nullptr;
}
} // namespace

// Fills z as the symbols are found and writes errore only on failure.
bool caricaLibreriaZip(const QString& nome, LibreriaZip& z, QString& errore) {
    // Once loaded it stays for the rest of the run (QLibrary's destructor does
    // not unload it): the functions point into it.
    QLibrary libreria(nome);
    if (!libreria.load()) {
        errore = QStringLiteral("La libreria libzip (") + nome +
                 QStringLiteral(") non si può caricare: ") + libreria.errorString();
        return false;
    }
    QString mancanti;
    // A member added to LibreriaZip needs its line here as well: without it the pointer stays null
    // and the load still reports success.
    risolve(libreria, "zip_open", z.zip_open, mancanti);
    risolve(libreria, "zip_close", z.zip_close, mancanti);
    risolve(libreria, "zip_discard", z.zip_discard, mancanti);
    risolve(libreria, "zip_strerror", z.zip_strerror, mancanti);
    risolve(libreria, "zip_error_init_with_code", z.zip_error_init_with_code, mancanti);
    risolve(libreria, "zip_error_strerror", z.zip_error_strerror, mancanti);
    risolve(libreria, "zip_error_fini", z.zip_error_fini, mancanti);
    risolve(libreria, "zip_get_error", z.zip_get_error, mancanti);
    risolve(libreria, "zip_error_code_system", z.zip_error_code_system, mancanti);
    risolve(libreria, "zip_error_system_type", z.zip_error_system_type, mancanti);
    risolve(libreria, "zip_get_num_entries", z.zip_get_num_entries, mancanti);
    risolve(libreria, "zip_get_name", z.zip_get_name, mancanti);
    risolve(libreria, "zip_stat_init", z.zip_stat_init, mancanti);
    risolve(libreria, "zip_stat_index", z.zip_stat_index, mancanti);
    risolve(libreria, "zip_fopen_index", z.zip_fopen_index, mancanti);
    risolve(libreria, "zip_fread", z.zip_fread, mancanti);
    risolve(libreria, "zip_fclose", z.zip_fclose, mancanti);
    risolve(libreria, "zip_dir_add", z.zip_dir_add, mancanti);
    risolve(libreria, "zip_source_file", z.zip_source_file, mancanti);
    risolve(libreria, "zip_source_buffer", z.zip_source_buffer, mancanti);
    risolve(libreria, "zip_source_free", z.zip_source_free, mancanti);
    risolve(libreria, "zip_file_add", z.zip_file_add, mancanti);
    risolve(libreria, "zip_source_buffer_create", z.zip_source_buffer_create, mancanti);
    risolve(libreria, "zip_open_from_source", z.zip_open_from_source, mancanti);
    risolve(libreria, "zip_error_init", z.zip_error_init, mancanti);
    if (!mancanti.isEmpty()) {
        errore = QStringLiteral("La libreria libzip (") + nome +
                 QStringLiteral(") non ha le funzioni: ") + mancanti;
        // The pointers already found would lead into a library that may be gone, so the table goes
        // back to nulls.
        libreria.unload();
        z = LibreriaZip();
        return false;
    }
    return true;
}

const LibreriaZip* libreriaZip(QString* errore) {
    // Table and reason are declared before caricata because its initialiser fills them. Being
    // static, it runs once: a failed load is remembered and not tried again, and later callers get
    // the same reason.
    static LibreriaZip libreria;
    static QString motivo;
    static const bool caricata =
        caricaLibreriaZip(QString::fromUtf8(FATTURE_LIBZIP), libreria, motivo);
    if (!caricata && errore) *errore = motivo;
    return caricata ? &libreria : nullptr;
}

namespace {
// Only for use after a successful load, since the pointer is followed without a test.
const LibreriaZip& lz() {
    return *libreriaZip();
}
} // namespace

// unique_ptr calls this only for a non-null zip. A successful zip_close already frees the handle,
// so the owner must release it then, or it would be freed twice.
void ScartaZip::operator()(zip_t* z) const {
    lz().zip_discard(z);
}

ZipAperto apreZipInMemoria(const QByteArray& dati, QString& errore) {
    if (!libreriaZip(&errore)) return ZipAperto();
    zip_error_t problema;
    lz().zip_error_init(&problema);
    // The 0 tells libzip not to free the bytes, which stay the QByteArray's.
    zip_source_t* sorgente =
        lz().zip_source_buffer_create(dati.constData(), zip_uint64_t(dati.size()), 0, &problema);
    if (!sorgente) {
        errore = QString::fromLocal8Bit(lz().zip_error_strerror(&problema));
        lz().zip_error_fini(&problema);
        return ZipAperto();
    }
    zip_t* z = lz().zip_open_from_source(sorgente, ZIP_RDONLY | ZIP_CHECKCONS, &problema);
    if (!z) {
        // The text belongs to the error structure, so it is copied into errore before
        // zip_error_fini.
        errore = QString::fromLocal8Bit(lz().zip_error_strerror(&problema));
        // An opened archive takes over the source; after a failed opening it is still ours to
        // free.
        lz().zip_source_free(sorgente);
    }
    lz().zip_error_fini(&problema);
    return ZipAperto(z);
}

std::optional<qint64> dimensioneVoceZip(zip_t* z, zip_uint64_t indice) {
    zip_stat_t stato;
    lz().zip_stat_init(&stato);
    // The size field means something only when its bit is set in valid.
    if (lz().zip_stat_index(z, indice, 0, &stato) != 0 || !(stato.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    // A larger value would turn negative in a qint64 and slip under a caller's limit.
    if (stato.size > zip_uint64_t(std::numeric_limits<qint64>::max())) return std::nullopt;
    return qint64(stato.size);
}

std::optional<QByteArray> contenutoVoceZip(zip_t* z, zip_uint64_t indice, qint64 massimo) {
    const std::optional<qint64> dimensione = dimensioneVoceZip(z, indice);
    // The int limit holds even when the caller passes a larger massimo.
    if (!dimensione || *dimensione > massimo || *dimensione > std::numeric_limits<int>::max())
        return std::nullopt;
    zip_file_t* file = lz().zip_fopen_index(z, indice, 0);
    if (!file) return std::nullopt;
    // Left unfilled because the loop overwrites it; it is returned only when every byte has been
    // read.
    QByteArray dati(qsizetype(*dimensione), Qt::Uninitialized);
    qint64 letti = 0;
    // A read may give less than asked: of 10 bytes, after 6 the next call asks for 4 at offset 6.
    // An early end or an error stops the loop with letti short, and the entry is refused.
    while (letti < dati.size()) {
        const zip_int64_t n =
            lz().zip_fread(file, dati.data() + letti, zip_uint64_t(dati.size() - letti));
        if (n <= 0) break;
        letti += n;
    }
    // One more read reaches the end, where the checksum is verified.
    char resto = 0;
    // A byte still arriving here means the entry is longer than announced, which is refused too.
    // For an empty entry this is the only read.
    const bool completo = letti == dati.size() && lz().zip_fread(file, &resto, 1) == 0;
    lz().zip_fclose(file);
    if (!completo) return std::nullopt;
    return dati;
}
