#include "shell/libreriazip.h"

#include <QLibrary>

namespace {
template <typename Funzione>
bool risolve(QLibrary& libreria, const char* simbolo, Funzione& funzione, QString& mancanti) {
    funzione = reinterpret_cast<Funzione>(libreria.resolve(simbolo));
    if (!funzione) mancanti += (mancanti.isEmpty() ? QString() : QStringLiteral(", ")) +
                               QString::fromLatin1(simbolo);
    return funzione != nullptr;
}
} // namespace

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
    risolve(libreria, "zip_source_free", z.zip_source_free, mancanti);
    risolve(libreria, "zip_file_add", z.zip_file_add, mancanti);
    if (!mancanti.isEmpty()) {
        errore = QStringLiteral("La libreria libzip (") + nome +
                 QStringLiteral(") non ha le funzioni: ") + mancanti;
        libreria.unload();
        z = LibreriaZip();
        return false;
    }
    return true;
}

const LibreriaZip* libreriaZip(QString* errore) {
    static LibreriaZip libreria;
    static QString motivo;
    static const bool caricata =
        caricaLibreriaZip(QString::fromUtf8(FATTURE_LIBZIP), libreria, motivo);
    if (!caricata && errore) *errore = motivo;
    return caricata ? &libreria : nullptr;
}
