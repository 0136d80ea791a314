#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <limits>
#include <optional>

#include <zip.h>

// libzip, loaded the first time a backup is written or read rather than at
// the program's start: with it comes the cryptography library, whose loading
// alone would slow every start. The members carry libzip's own names and
// types.
struct LibreriaZip {
    decltype(&::zip_open) zip_open = nullptr;
    decltype(&::zip_close) zip_close = nullptr;
    decltype(&::zip_discard) zip_discard = nullptr;
    decltype(&::zip_strerror) zip_strerror = nullptr;
    decltype(&::zip_error_init_with_code) zip_error_init_with_code = nullptr;
    decltype(&::zip_error_strerror) zip_error_strerror = nullptr;
    decltype(&::zip_error_fini) zip_error_fini = nullptr;
    decltype(&::zip_get_error) zip_get_error = nullptr;
    decltype(&::zip_error_code_system) zip_error_code_system = nullptr;
    decltype(&::zip_error_system_type) zip_error_system_type = nullptr;
    decltype(&::zip_get_num_entries) zip_get_num_entries = nullptr;
    decltype(&::zip_get_name) zip_get_name = nullptr;
    decltype(&::zip_stat_init) zip_stat_init = nullptr;
    decltype(&::zip_stat_index) zip_stat_index = nullptr;
    decltype(&::zip_fopen_index) zip_fopen_index = nullptr;
    decltype(&::zip_fread) zip_fread = nullptr;
    decltype(&::zip_fclose) zip_fclose = nullptr;
    decltype(&::zip_dir_add) zip_dir_add = nullptr;
    decltype(&::zip_source_file) zip_source_file = nullptr;
    decltype(&::zip_source_buffer) zip_source_buffer = nullptr;
    decltype(&::zip_source_free) zip_source_free = nullptr;
    decltype(&::zip_file_add) zip_file_add = nullptr;
    decltype(&::zip_source_buffer_create) zip_source_buffer_create = nullptr;
    decltype(&::zip_open_from_source) zip_open_from_source = nullptr;
    decltype(&::zip_error_init) zip_error_init = nullptr;
};

// The library of the system, loaded once; null when it cannot be loaded, with
// the reason in `errore`.
const LibreriaZip* libreriaZip(QString* errore = nullptr);

// Loads the library of that file name (or path) into `libreria`; false, with
// the reason, when the file is missing or lacks one of the functions.
bool caricaLibreriaZip(const QString& nome, LibreriaZip& libreria, QString& errore);

// An open zip, discarded (nothing written) when it goes unless closed.
struct ScartaZip {
    void operator()(zip_t* z) const;
};
using ZipAperto = std::unique_ptr<zip_t, ScartaZip>;

// A zip already read into memory (the bytes must outlive it), read-only,
// its directory checked.
ZipAperto apreZipInMemoria(const QByteArray& dati, QString& errore);
// The content of an entry, or nothing when it cannot be read whole (its
// checksum verified) or it is larger than massimo bytes (checked before a
// byte is read: a hostile zip can announce anything).
std::optional<QByteArray> contenutoVoceZip(zip_t* z, zip_uint64_t indice,
                                           qint64 massimo = std::numeric_limits<int>::max());
// The size an entry announces; nothing when unknown.
std::optional<qint64> dimensioneVoceZip(zip_t* z, zip_uint64_t indice);
