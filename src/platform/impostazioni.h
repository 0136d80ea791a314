#pragma once

#include <QMap>
#include <QString>

// The per-user settings store, addressed as application, section and key.
QString leggeImpostazione(const QString& applicazione, const QString& sezione,
                          const QString& chiave, const QString& predefinito = {});
void salvaImpostazione(const QString& applicazione, const QString& sezione, const QString& chiave,
                       const QString& valore);
QMap<QString, QString> leggeSezione(const QString& applicazione, const QString& sezione);
void eliminaSezione(const QString& applicazione, const QString& sezione);

// Keeps the store in another folder (tests use a private one).
void impostaCartellaImpostazioni(const QString& cartella);
