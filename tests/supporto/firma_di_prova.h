#pragma once

#include <QByteArray>

#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

// The content signed as a supplier's signed invoice is (CAdES attached,
// SHA-256) with a key and a self-signed certificate made once per run and
// thrown away: DER, or base64 text when base64. Header-only: the benchmarks
// sign their files with it too.

inline QByteArray firmaP7m(const QByteArray& contenuto, bool base64 = false) {
    // One key and certificate for the whole run (a 2048-bit key takes a
    // while to make), still referenced at exit.
    static EVP_PKEY* const chiave = EVP_RSA_gen(2048);
    static X509* const certificato = [] {
        X509* c = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(c), 1);
        X509_gmtime_adj(X509_getm_notBefore(c), 0);
        X509_gmtime_adj(X509_getm_notAfter(c), 3600);
        X509_set_pubkey(c, chiave);
        X509_NAME* nome = X509_get_subject_name(c);
        X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("Fornitore di prova"), -1,
                                   -1, 0);
        X509_set_issuer_name(c, nome);
        X509_sign(c, chiave, EVP_sha256());
        return c;
    }();
    BIO* dati = BIO_new_mem_buf(contenuto.constData(), int(contenuto.size()));
    CMS_ContentInfo* cms = CMS_sign(certificato, chiave, nullptr, dati, CMS_BINARY);
    BIO* uscita = BIO_new(BIO_s_mem());
    i2d_CMS_bio(uscita, cms);
    char* p = nullptr;
    const long n = BIO_get_mem_data(uscita, &p);
    QByteArray der(p, qsizetype(n));
    BIO_free(uscita);
    BIO_free(dati);
    CMS_ContentInfo_free(cms);
    return base64 ? der.toBase64(QByteArray::Base64Encoding) : der;
}
