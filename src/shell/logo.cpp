#include "shell/logo.h"

#include "platform/filesistema.h"
#include "platform/interazione.h"

namespace {
const QString NON_IMMAGINE =
    QStringLiteral("Il file selezionato non è un'Immagine riconosciuta dal Programma.");
}

bool contieneSeparatore(const QString& testo) {
    return testo.contains(QLatin1Char('\\')) || testo.contains(QLatin1Char('/'));
}

QString formaPulitaLogo(const QString& didascalia) {
    QString percorso = didascalia;
    const qsizetype cr = percorso.indexOf(QLatin1Char('\r'));
    if (cr >= 0) percorso.truncate(cr);
    percorso.replace(QStringLiteral("\\ "), QStringLiteral("\\"));
    percorso.replace(QStringLiteral("/ "), QStringLiteral("/"));
    if (!contieneSeparatore(percorso)) percorso.clear();
    return percorso;
}

QString formaVisualizzataLogo(const QString& percorso) {
    QString testo = formaPulitaLogo(percorso);
    testo.replace(QLatin1Char('\\'), QStringLiteral("\\ "));
    testo.replace(QLatin1Char('/'), QStringLiteral("/ "));
    return testo;
}

bool CaricaLogo(QString& percorso, ImmagineLogo* immagine) {
    const auto svuota = [&] {
        if (immagine) immagine->svuota();
    };
    if (!contieneSeparatore(percorso)) {
        svuota();
        return false;
    }
    const QString file = formaPulitaLogo(percorso);
    if (!esisteFile(file)) {
        percorso = file + QStringLiteral("\r\n\r\nQuesta Immagine non è stata trovata");
        svuota();
        return false;
    }
    if (!immagine) return false;
    if (!immagine->carica(file)) {
        MsgBox(file + QStringLiteral("\r\n\r\n") + NON_IMMAGINE);
        immagine->svuota();
        return false;
    }
    percorso = formaVisualizzataLogo(file);
    return true;
}
