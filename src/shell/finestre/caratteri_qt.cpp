#include "shell/finestre/caratteri_qt.h"

#include "shell/caratteriintestazione.h"
#include "shell/intestazione.h"

#include <QFontDatabase>
#include <QFontInfo>

void installaSostitutiFont() {
    static bool fatto = false;
    if (fatto) return;
    fatto = true;
    for (const QString& nome : fontsConSostituti())
        QFont::insertSubstitutions(nome, sostitutiFont(nome));
}

QStringList famiglieInstallate() {
    return QFontDatabase::families();
}

QFont fontDellaRiga(const QString& famiglia, double punti, bool grassetto, bool corsivo) {
    installaSostitutiFont();
    QFont font(famiglia);
    font.setPointSizeF(punti > 0 ? punti : 10);
    font.setBold(grassetto);
    font.setItalic(corsivo);
    return font;
}

double dimensioneEffettiva(const QString& famiglia, double punti) {
    return QFontInfo(fontDellaRiga(famiglia, punti, false, false)).pointSizeF();
}

Qt::Alignment allineamentoDi(int allineamento) {
    switch (allineamento) {
    case AllineaSinistra:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case AllineaDestra:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    }
}
