#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Windows code page 1252, one byte per character. The bytes 0x80-0x9F are
// that code page's printable characters; the five unassigned ones (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) map to the same-numbered code points both ways so
// that nothing read is lost when written back.
QString daCp1252(QByteArrayView bytes);

// A character the code page cannot hold is written as "?" and counted in
// nonRappresentabili (when given).
QByteArray inCp1252(const QString& testo, int* nonRappresentabili = nullptr);

// True when every character of the text can be written in code page 1252.
bool rappresentabileCp1252(const QString& testo);
