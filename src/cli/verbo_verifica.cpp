#include "cli/comandi.h"
#include "cli/documenti_cli.h"

#include "platform/filesistema.h"
#include "shell/nomi.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {
// The document files under a folder, by relative path (sub-folders too, so
// that a whole archive can be checked).
QStringList documentiSotto(const QString& cartella) {
    QStringList trovati;
    QDirIterator it(cartella, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir radice(cartella);
    while (it.hasNext()) {
        const QString file = it.next();
        if (riconosceNomeDocumento(it.fileName())) trovati << radice.relativeFilePath(file);
    }
    trovati.sort();
    return trovati;
}

int verifica(const QStringList& argomenti) {
    Argomenti a;
    if (!a.analizza(argomenti, {QStringLiteral("salva-in")})) return usoErrato(a.errore);
    if (a.posizionali.size() != 1)
        return usoErrato(QStringLiteral("verifica vuole un file documento o una cartella"));
    const QString percorso = QDir::cleanPath(a.posizionali.front());
    const QString destinazione = a.ha(QStringLiteral("salva-in"))
                                     ? QDir::cleanPath(a.valore(QStringLiteral("salva-in")))
                                     : QString();
    if (a.ha(QStringLiteral("salva-in")) && destinazione.isEmpty())
        return usoErrato(QStringLiteral("manca la cartella di --salva-in"));

    QString radice;
    QStringList file;
    if (esisteCartella(percorso)) {
        radice = percorso;
        file = documentiSotto(percorso);
    } else if (esisteFile(percorso)) {
        radice = QFileInfo(percorso).absolutePath();
        file << QFileInfo(percorso).fileName();
    } else {
        scriveErrore(QStringLiteral("Il percorso ") + percorso + QStringLiteral(" non esiste."));
        return Fallito;
    }
    // The originals are never overwritten.
    if (!destinazione.isEmpty() &&
        QFileInfo(destinazione).absoluteFilePath() == QFileInfo(radice).absoluteFilePath())
        return usoErrato(QStringLiteral(
            "la cartella di --salva-in deve essere diversa da quella dei documenti"));
    if (file.isEmpty()) {
        scriveRiga(QStringLiteral("Nessun documento in ") + percorso);
        return Riuscito;
    }

    bool tuttiValidi = true;
    for (const QString& relativo : file) {
        const QString completo = radice + QLatin1Char('/') + relativo;
        const auto bytes = leggeFile(completo);
        if (!bytes) {
            scriveRiga(relativo + QStringLiteral(": NON VALIDO (il file non si può leggere)"));
            tuttiValidi = false;
            continue;
        }
        Documento documento;
        const PredefinitiDocumento predefiniti =
            predefinitiDelDocumento(completo, documento.dichiarazioni);
        const EsitoLetturaDocumento esito =
            leggeDocumento(*bytes, documento, true, true, predefiniti);
        if (esito.stato == StatoLettura::NonValido || esito.troncato) {
            scriveRiga(relativo + QStringLiteral(": NON VALIDO (") + esito.motivo +
                       QLatin1Char(')'));
            tuttiValidi = false;
            continue;
        }
        if (esito.stato == StatoLettura::Vuoto)
            scriveRiga(relativo + QStringLiteral(": OK (file vuoto: si apre con i valori "
                                                 "predefiniti dell'utente)"));
        else if (esito.antico())
            scriveRiga(relativo + QStringLiteral(": ANTICO (") + descriveFormato(esito) +
                       QLatin1Char(')'));
        else
            scriveRiga(relativo + QStringLiteral(": OK"));
        if (destinazione.isEmpty()) continue;
        // What saving the document would write.
        const QString bersaglio = destinazione + QLatin1Char('/') + relativo;
        int persi = 0;
        Esito scritto = creaCartella(QFileInfo(bersaglio).absolutePath());
        if (scritto) scritto = SalvaDocumento(bersaglio, documento, &persi);
        if (!scritto) {
            scriveErrore(scritto.errore);
            tuttiValidi = false;
        } else if (persi > 0) {
            scriveErrore(relativo +
                         QStringLiteral(": %1 caratteri non rappresentabili").arg(persi));
        }
    }
    return tuttiValidi ? Riuscito : Fallito;
}

RegistraVerbo verbo(QStringLiteral("verifica"),
                    QStringLiteral("verifica PERCORSO [--salva-in CARTELLA]"), verifica);
} // namespace
