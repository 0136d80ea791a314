/*
 * Keeps string settings in INI files, with a new QSettings object for each call. The functions get
 * theirs from apre, which picks the file, and address the section as a group in it. The folder set
 * by impostaCartellaImpostazioni is shared by all of them and affects only later calls, so it must
 * be set before the first access meant for it.
 */
#include "platform/impostazioni.h"

#include <QSettings>

#include <memory>

namespace {
QString cartellaPrivata;

std::unique_ptr<QSettings> apre(const QString& applicazione) {
    if (!cartellaPrivata.isEmpty())
        return std::make_unique<QSettings>(cartellaPrivata + QLatin1Char('/') + applicazione +
                                               QStringLiteral(".ini"),
                                           QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("fatture"), applicazione);
}
} // namespace

QString leggeImpostazione(const QString& applicazione, const QString& sezione,
                          const QString& chiave, const QString& predefinito) {
    auto s = apre(applicazione);
    s->beginGroup(sezione);
    return s->value(chiave, predefinito).toString();
}

void salvaImpostazione(const QString& applicazione, const QString& sezione, const QString& chiave,
                       const QString& valore) {
    auto s = apre(applicazione);
    s->beginGroup(sezione);
    // The value reaches the file at the latest when s is destroyed on return.
    s->setValue(chiave, valore);
}

QMap<QString, QString> leggeSezione(const QString& applicazione, const QString& sezione) {
    auto s = apre(applicazione);
    s->beginGroup(sezione);
    QMap<QString, QString> valori;
    for (const QString& chiave : s->childKeys()) valori.insert(chiave, s->value(chiave).toString());
    return valori;
}

void eliminaSezione(const QString& applicazione, const QString& sezione) {
    auto s = apre(applicazione);
    // Removing a group takes all its keys along; an empty section clears the application's whole
    // store.
    s->remove(sezione);
}

void impostaCartellaImpostazioni(const QString& cartella) {
    cartellaPrivata = cartella;
}
