/*
 * Supplies the PrintTo overloads that googletest finds by argument-dependent lookup, so failed
 * assertions show Qt strings, bytes and lists as readable text.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

// Readable Qt values in the messages of failed assertions.
inline void PrintTo(const QString& testo, std::ostream* os) {
    *os << '"' << testo.toStdString() << '"';
}
inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
    *os << '"';
    // Bytes outside printable ASCII come out in hexadecimal without padding: 0xC0 as \xc0, a tab
    // as \x9.
    for (char c : bytes) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u == '\r')
            *os << "\\r";
        else if (u == '\n')
            *os << "\\n";
        else if (u < 32 || u >= 127)
            *os << "\\x" << std::hex << int(u) << std::dec;
        else
            *os << c;
    }
    *os << '"';
}
inline void PrintTo(const QStringList& lista, std::ostream* os) {
    *os << '[';
    for (qsizetype i = 0; i < lista.size(); ++i) {
        if (i) *os << ", ";
        PrintTo(lista[i], os);
    }
    *os << ']';
}
