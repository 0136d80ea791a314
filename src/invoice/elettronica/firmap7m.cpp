/*
 * Takes the content out of a signed .p7m file, but only when the signature matches it. sbustaP7m
 * first asks crittografia for OpenSSL's functions, which loads libcrypto on the first call and
 * keeps the outcome for the rest of the process. Then der turns the input into binary, and the CMS
 * parsing and verification follow. Failures come back as an Italian text in the result. sembraP7m
 * needs no library, as it looks only at the opening bytes.
 */
#include "invoice/elettronica/firmap7m.h"

#include <QLibrary>

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>

namespace {

// The functions used, with libcrypto's own names and types.
struct LibreriaCrittografia {
    // decltype only reads the signature from the OpenSSL headers, so these members create no link
    // to libcrypto. They stay null until crittografia fills them.
    decltype(&::BIO_new_mem_buf) BIO_new_mem_buf = nullptr;
    decltype(&::BIO_s_mem) BIO_s_mem = nullptr;
    decltype(&::BIO_new) BIO_new = nullptr;
    decltype(&::BIO_ctrl) BIO_ctrl = nullptr;
    decltype(&::BIO_free) BIO_free = nullptr;
    decltype(&::d2i_CMS_bio) d2i_CMS_bio = nullptr;
    decltype(&::CMS_verify) CMS_verify = nullptr;
    decltype(&::CMS_ContentInfo_free) CMS_ContentInfo_free = nullptr;
    decltype(&::ERR_get_error) ERR_get_error = nullptr;
    decltype(&::ERR_error_string_n) ERR_error_string_n = nullptr;
    decltype(&::ERR_clear_error) ERR_clear_error = nullptr;
};

// Adds a missing name to mancanti rather than stopping, so one message can list them all, for
// instance "BIO_new, CMS_verify".
template <typename Funzione>
void risolve(QLibrary& libreria, const char* simbolo, Funzione& funzione, QString& mancanti) {
    funzione = reinterpret_cast<Funzione>(libreria.resolve(simbolo));
    if (!funzione)
        mancanti += (mancanti.isEmpty() ? QString() : QStringLiteral(", ")) +
                    QString::fromLatin1(simbolo);
}

// Returns the table only when every function was found, otherwise null with the reason in errore,
// which may itself be null. c and motivo come before caricata because its initialiser fills them.
// It runs once, so a failed load is not tried again until the program restarts.
const LibreriaCrittografia* crittografia(QString* errore) {
    static LibreriaCrittografia c;
    static QString motivo;
    static const bool caricata = [] {
        // Once loaded it stays: the functions point into it.
        QLibrary libreria(QStringLiteral("crypto"), 3);
        if (!libreria.load()) {
            motivo = QStringLiteral("La libreria di crittografia (libcrypto) non si può caricare: ") +
                     libreria.errorString();
            return false;
        }
        QString mancanti;
        risolve(libreria, "BIO_new_mem_buf", c.BIO_new_mem_buf, mancanti);
        risolve(libreria, "BIO_s_mem", c.BIO_s_mem, mancanti);
        risolve(libreria, "BIO_new", c.BIO_new, mancanti);
        risolve(libreria, "BIO_ctrl", c.BIO_ctrl, mancanti);
        risolve(libreria, "BIO_free", c.BIO_free, mancanti);
        risolve(libreria, "d2i_CMS_bio", c.d2i_CMS_bio, mancanti);
        risolve(libreria, "CMS_verify", c.CMS_verify, mancanti);
        risolve(libreria, "CMS_ContentInfo_free", c.CMS_ContentInfo_free, mancanti);
        risolve(libreria, "ERR_get_error", c.ERR_get_error, mancanti);
        risolve(libreria, "ERR_error_string_n", c.ERR_error_string_n, mancanti);
        risolve(libreria, "ERR_clear_error", c.ERR_clear_error, mancanti);
        if (!mancanti.isEmpty()) {
            motivo = QStringLiteral("La libreria di crittografia (libcrypto) non ha le funzioni: ") +
                     mancanti;
            return false;
        }
        return true;
    }();
    if (!caricata && errore) *errore = motivo;
    return caricata ? &c : nullptr;
}

// Takes the earliest error in OpenSSL's queue, then empties the queue so that leftovers do not
// turn up in a later message. A zero code means there was no error to report.
QString ultimoErrore(const LibreriaCrittografia& c) {
    const unsigned long codice = c.ERR_get_error();
    c.ERR_clear_error();
    if (codice == 0) return {};
    char testo[256] = {};
    c.ERR_error_string_n(codice, testo, sizeof testo);
    return QString::fromLatin1(testo);
}

// The DER of the file: as it is, or decoded from base64 (PEM armour and
// line breaks allowed).
QByteArray der(const QByteArray& bytes) {
    // 0x30 is the tag of a DER SEQUENCE. The base64 text of such data starts with M, so the two
    // forms cannot be confused here.
    if (!bytes.isEmpty() && quint8(bytes[0]) == 0x30) return bytes;
    QByteArray testo;
    for (const QByteArray& riga : bytes.split('\n')) {
        const QByteArray r = riga.trimmed();
        if (r.startsWith("-----")) continue;
        testo += r;
    }
    const auto decodificato = QByteArray::fromBase64Encoding(testo, QByteArray::AbortOnBase64DecodingErrors);
    return decodificato ? *decodificato : QByteArray();
}

} // namespace

bool sembraP7m(const QByteArray& bytes) {
    if (bytes.size() < 2) return false;
    // DER of a SEQUENCE with a long or indefinite length, or its base64 "MI..".
    if (quint8(bytes[0]) == 0x30 && (quint8(bytes[1]) & 0x80)) return true;
    // The bytes 0x30 0x82 encode to "MI": the first six bits, 001100, are 12 or M, the next six,
    // 001000, are 8 or I.
    const QByteArray inizio = bytes.left(64).trimmed();
    return inizio.startsWith("MI") || inizio.startsWith("-----BEGIN");
}

QString erroreLibreriaCrittografia() {
    QString errore;
    crittografia(&errore);
    return errore;
}

// Signed content that is empty gives an empty contenuto and no error, so callers should test
// errore.
ContenutoFirmato sbustaP7m(const QByteArray& bytes) {
    ContenutoFirmato esito;
    QString errore;
    const LibreriaCrittografia* c = crittografia(&errore);
    if (!c) {
        esito.errore = errore;
        return esito;
    }
    const QByteArray dati = der(bytes);
    if (dati.isEmpty()) {
        esito.errore = QStringLiteral("il file firmato non è in formato DER né base64");
        return esito;
    }
    // The BIO reads straight from dati without copying, so dati has to outlive ingresso.
    BIO* ingresso = c->BIO_new_mem_buf(dati.constData(), int(dati.size()));
    CMS_ContentInfo* cms = ingresso ? c->d2i_CMS_bio(ingresso, nullptr) : nullptr;
    if (!cms) {
        esito.errore = QStringLiteral("il file firmato non è leggibile (") + ultimoErrore(*c) +
                       QLatin1Char(')');
        if (ingresso) c->BIO_free(ingresso);
        return esito;
    }
    BIO* uscita = c->BIO_new(c->BIO_s_mem());
    // The signature against the content; the signer's certificate is not
    // checked against any authority.
    const int verificata = c->CMS_verify(cms, nullptr, nullptr, nullptr, uscita,
                                         CMS_NO_SIGNER_CERT_VERIFY | CMS_BINARY);
    if (verificata == 1) {
        char* p = nullptr;
        // p points into memory owned by uscita, hence the QByteArray copy before BIO_free. The
        // call is spelled out because BIO_get_mem_data is a macro, which cannot be resolved from a
        // library.
        const long n = c->BIO_ctrl(uscita, BIO_CTRL_INFO, 0, &p);
        esito.contenuto = QByteArray(p, qsizetype(n));
    } else {
        esito.errore = QStringLiteral("la firma non corrisponde al contenuto (") +
                       ultimoErrore(*c) + QLatin1Char(')');
    }
    c->BIO_free(uscita);
    c->CMS_ContentInfo_free(cms);
    c->BIO_free(ingresso);
    return esito;
}
