/*
 * Keeps a copy of a damaged document before a save replaces it. The state runs from apertura,
 * which records the reason and warns the user, through primaDelSalvataggio, which must be called
 * before the file is written, to chiusura, which forgets it. The recorded reason doubles as the
 * sign that a damaged document is open.
 */
#include "shell/documentodanneggiato.h"

#include "platform/interazione.h"

#include <QFileInfo>

namespace {
const QString ESTENSIONE = QStringLiteral(".danneggiato");
}

QString percorsoCopiaDanneggiata(const QString& percorso) {
    const QString base = percorso + ESTENSIONE;
    QString candidato = base;
    // The link test also skips a symbolic link whose target is gone, which an existence test alone
    // can take for a free name. With "a.danneggiato" taken, the next candidate is
    // "a.danneggiato.2".
    for (int n = 2; esiste(candidato) || QFileInfo(candidato).isSymLink(); ++n)
        candidato = base + QLatin1Char('.') + QString::number(n);
    return candidato;
}

QString avvisoDocumentoDanneggiato(const QString& percorso, const QString& motivo) {
    const QString nome = QFileInfo(percorso).fileName();
    return QStringLiteral("Attenzione: il documento «") + nome +
           QStringLiteral("» è danneggiato:\r\n") + motivo +
           QStringLiteral(".\r\n\r\nSono stati caricati solo i dati leggibili: controllarli prima "
                          "di salvare. Al primo salvataggio il file danneggiato sarà conservato "
                          "accanto al documento come «") +
           nome + ESTENSIONE + QStringLiteral("».");
}

bool DocumentoDanneggiato::apertura(const QString& percorso, const EsitoLetturaDocumento& esito) {
    // Clears what the previous document left, so that opening a whole one ends with attivo()
    // false.
    chiusura();
    if (!esito.danneggiato()) return false;
    motivo_ = esito.motivo;
    MsgBox(avvisoDocumentoDanneggiato(percorso, motivo_));
    return true;
}

void DocumentoDanneggiato::chiusura() {
    motivo_.clear();
    copia_.clear();
    copiaFatta = false;
}

Esito DocumentoDanneggiato::primaDelSalvataggio(const QString& percorso) {
    if (!attivo() || copiaFatta) return Esito::riuscito();
    const QString suDisco = trovaPercorso(percorso);
    // Nothing there (the document was moved away): nothing is replaced.
    if (!esisteFile(suDisco)) return Esito::riuscito();
    const QString destinazione = percorsoCopiaDanneggiata(suDisco);
    const auto fallito = [](const QString& perche) {
        return Esito::fallito(QStringLiteral("Il documento non è stato salvato: la copia del "
                                             "file danneggiato non si può fare.\r\n") +
                              perche);
    };
    const FileLetto originale = leggeFile(suDisco, TipoFile::Documento);
    if (!originale.letto()) return fallito(originale.messaggio(suDisco));
    if (const Esito esito = scriveFileAtomico(destinazione, originale.bytes); !esito)
        return fallito(esito.errore);
    // Set only once the copy is written: after a failure the next save tries again instead of
    // going ahead without one.
    copia_ = destinazione;
    copiaFatta = true;
    return Esito::riuscito();
}
