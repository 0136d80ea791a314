#pragma once

#include <QByteArray>
#include <QString>

// A signed file ".p7m" (CAdES: CMS signed data with the content inside),
// as DER or as base64 text. The content comes out when the signature holds
// together with it; who signed is not checked (there is no trust store
// offline), so what shows it says "firmatario non verificato".
//
// OpenSSL's libcrypto does the work. It is loaded the first time a signed
// file is read, as libzip is, never at the programs' start.

struct ContenutoFirmato {
    QByteArray contenuto;
    QString errore; // why nothing came out, in Italian; empty when it did
};

// Whether the bytes look like a signed file (DER, or its base64) rather than XML.
bool sembraP7m(const QByteArray& bytes);
ContenutoFirmato sbustaP7m(const QByteArray& bytes);
// Why libcrypto cannot be used; empty when it is loaded.
QString erroreLibreriaCrittografia();
