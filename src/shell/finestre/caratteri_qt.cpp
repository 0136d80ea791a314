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

namespace {
// The family a letterhead font is shown in: itself when installed, else its
// first installed stand-in. Asked for by name, Qt would look for the missing
// family among all fonts (and its stand-ins' own fall-backs) before taking
// the stand-in: a slow search on every line's first paint.
QString famigliaDaMostrare(const QString& famiglia) {
    static QHash<QString, QString> scelte;
    if (const auto trovata = scelte.constFind(famiglia); trovata != scelte.cend()) return *trovata;
    static const QStringList installate = QFontDatabase::families();
    QString scelta = famiglia;
    if (!installate.contains(famiglia, Qt::CaseInsensitive))
        for (const QString& sostituto : sostitutiFont(famiglia))
            if (installate.contains(sostituto, Qt::CaseInsensitive)) {
                scelta = sostituto;
                break;
            }
    scelte.insert(famiglia, scelta);
    return scelta;
}
} // namespace

QFont fontDellaRiga(const QString& famiglia, double punti, bool grassetto, bool corsivo) {
    installaSostitutiFont();
    QFont font(famigliaDaMostrare(famiglia));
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
