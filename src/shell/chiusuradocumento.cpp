/*
 * Settles what happens to a document's content when it is closed: compare with the disk, ask,
 * write, report the outcome. GestioneChiusura needs just a path and the new bytes; ChiudeFile
 * takes both from the editor's side and adds the step that sets a damaged file aside. On Annullato
 * the caller must keep the document open, because its changes exist nowhere else.
 */
#include "shell/chiusuradocumento.h"

#include "platform/filesistema.h"
#include "platform/interazione.h"
#include "shell/filedocumento.h"
#include "shell/statoshell.h"
#include "util/cp1252.h"

namespace {
// Only blanks are trimmed, as the older runtime's Trim did.
QString senzaSpaziAiLati(const QString& testo) {
    qsizetype inizio = 0, fine = testo.size();
    while (inizio < fine && testo[inizio] == QLatin1Char(' ')) ++inizio;
    while (fine > inizio && testo[fine - 1] == QLatin1Char(' ')) --fine;
    return testo.mid(inizio, fine - inizio);
}
} // namespace

QString domandaNuovoDocumento(const QString& percorso) {
    return QStringLiteral("Si vuole salvare il nuovo documento  « ") + percorso +
           QStringLiteral(" » ?.");
}

QString domandaDocumentoModificato(const QString& percorso) {
    return QStringLiteral("Il file  « ") + percorso +
           QStringLiteral(" »  è stato modificato.\r\nSalvare le modifiche ?");
}

EsitoChiusura GestioneChiusura(const QString& percorso, const QByteArray& contenuto,
                               const std::function<Esito()>& primaDiScrivere) {
    const QString suDisco = trovaPercorso(percorso);
    // A stored file that cannot be read counts as different from anything.
    const FileLetto salvato = leggeFile(suDisco, TipoFile::Documento);
    // Both sides are decoded and trimmed the same way, so a difference in outer blanks alone does
    // not count as a change.
    const QString testoSalvato = senzaSpaziAiLati(daCp1252(salvato.bytes));
    if (salvato.letto() && senzaSpaziAiLati(daCp1252(contenuto)) == testoSalvato)
        return EsitoChiusura::Invariato;
    // A file that exists but holds nothing except blanks is treated as new. One that cannot be
    // read gets the "modified" question, since it may have content.
    const QString domanda = salvato.mancante() || (salvato.letto() && testoSalvato.isEmpty())
                                ? domandaNuovoDocumento(percorso)
                                : domandaDocumentoModificato(percorso);
    switch (MsgBox(domanda, Pulsanti::SiNoAnnulla)) {
    // The && runs the write only after primaDiScrivere has succeeded, and scrittura keeps the
    // error of whichever step failed for the message.
    case Risposta::Si:
        // The stored file is replaced in one step: a failure leaves it as it
        // was, and the document stays open.
        if (Esito scrittura = primaDiScrivere ? primaDiScrivere() : Esito::riuscito();
            !scrittura || !(scrittura = scriveFileDati(suDisco, contenuto, TipoFile::Documento))) {
            MsgBox(scrittura.errore + QStringLiteral("\r\n\r\nIl documento resta aperto."));
            return EsitoChiusura::Annullato;
        }
        return EsitoChiusura::Salvato;
    case Risposta::No:
        return EsitoChiusura::NonSalvato;
    default:
        return EsitoChiusura::Annullato;
    }
}

bool ChiudeFile(StatoShell& stato, const Documento& documento, EsitoChiusura* esito) {
    // A copy, so that the question, the set-aside step and the write all use one path, whatever
    // happens to the state meanwhile.
    const QString ricordato = stato.DocumentoCorrente;
    const EsitoChiusura risultato =
        GestioneChiusura(ricordato, bytesDocumento(documento),
                         [&] { return stato.danneggiato.primaDelSalvataggio(ricordato); });
    stato.DocumentoCorrente = ricordato;
    if (esito) *esito = risultato;
    return risultato != EsitoChiusura::Annullato;
}
