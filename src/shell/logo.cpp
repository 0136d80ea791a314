/*
 * Converts a logo caption to a file path and back, and loads the picture it names. CaricaLogo
 * joins the two: it cleans the path, tries the file and rewrites the caller's text to match the
 * outcome.
 */
#include "shell/logo.h"

#include "platform/filesistema.h"
#include "platform/interazione.h"
#include "printing/immaginertf.h"

bool FiguraLogo::carica(const QString& percorso) {
    // Cleared first, so a failed load never leaves the previous picture.
    dati.clear();
    // Read by the rules of every data file: a regular file of a picture's size.
    const FileLetto letto = leggeFile(percorso, TipoFile::Logo);
    if (!letto.letto() || !leggeImmagineRtf(letto.bytes)) return false;
    dati = letto.bytes;
    return true;
}

bool contieneSeparatore(const QString& testo) {
    return testo.contains(QLatin1Char('\\')) || testo.contains(QLatin1Char('/'));
}

QString formaPulitaLogo(const QString& didascalia) {
    QString percorso = didascalia;
    // The note goes before the separator test, or a "/" inside it would pass for a path. "/ logo/
    // a.png" with a note becomes "/logo/a.png".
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

bool CaricaLogo(QString& percorso, FiguraLogo& figura) {
    if (!contieneSeparatore(percorso)) {
        figura.svuota();
        return false;
    }
    const QString file = formaPulitaLogo(percorso);
    if (!esisteFile(file)) {
        percorso = file + QStringLiteral("\r\n\r\nQuesta Immagine non è stata trovata");
        figura.svuota();
        return false;
    }
    if (!figura.carica(file)) {
        MsgBox(file + QStringLiteral("\r\n\r\n") + NON_IMMAGINE);
        // No svuota needed: carica has already emptied the figure.
        return false;
    }
    percorso = formaVisualizzataLogo(file);
    return true;
}
