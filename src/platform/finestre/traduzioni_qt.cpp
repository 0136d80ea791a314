#include "platform/finestre/traduzioni_qt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool caricaTraduzioniQt(QCoreApplication& applicazione) {
    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    QLocale::setDefault(italiano);
    auto* traduttore = new QTranslator(&applicazione);
    const QString cartella = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // "qt_it" gathers the catalogues of every Qt module; "qtbase_it" is the
    // one the widgets need.
    if (traduttore->load(italiano, QStringLiteral("qt"), QStringLiteral("_"), cartella) ||
        traduttore->load(italiano, QStringLiteral("qtbase"), QStringLiteral("_"), cartella)) {
        QCoreApplication::installTranslator(traduttore);
        return true;
    }
    delete traduttore;
    return false;
}
