#include "shell/finestre/caratteri_qt.h"

#include "shell/caratteriintestazione.h"
#include "shell/intestazione.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>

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
    // Asked for a missing family by name, Qt would search every font for it
    // (and for its stand-ins' own fall-backs) before taking the stand-in: a
    // slow search on each line's first paint. The choice is kept per name.
    static QHash<QString, QString> scelte;
    auto scelta = scelte.constFind(famiglia);
    if (scelta == scelte.cend())
        scelta = scelte.insert(famiglia, famigliaDaMostrare(famiglia, famiglieInstallate()));
    QFont font(*scelta);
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
