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

EsitoChiusura GestioneChiusura(const QString& percorso, const QString& temporaneo) {
    const QString suDisco = trovaPercorso(percorso);
    const QByteArray nuovo = leggeFile(temporaneo).value_or(QByteArray());
    const QByteArray salvato =
        esisteFile(suDisco) ? leggeFile(suDisco).value_or(QByteArray()) : QByteArray();
    const QString testoSalvato = senzaSpaziAiLati(daCp1252(salvato));
    if (senzaSpaziAiLati(daCp1252(nuovo)) == testoSalvato) {
        eliminaFile(temporaneo);
        return EsitoChiusura::Invariato;
    }
    const QString domanda = testoSalvato.isEmpty() ? domandaNuovoDocumento(percorso)
                                                   : domandaDocumentoModificato(percorso);
    const Risposta risposta = MsgBox(domanda, Pulsanti::SiNoAnnulla);
    EsitoChiusura esito = EsitoChiusura::Annullato;
    if (risposta == Risposta::Si) {
        // The stored file is replaced in one step: a failure leaves it as it
        // was, and the document stays open.
        if (const Esito scrittura = scriveFileAtomico(suDisco, nuovo); !scrittura) {
            MsgBox(scrittura.errore + QStringLiteral("\r\n\r\nIl documento resta aperto."));
            esito = EsitoChiusura::Annullato;
        } else {
            esito = EsitoChiusura::Salvato;
        }
    } else if (risposta == Risposta::No) {
        esito = EsitoChiusura::NonSalvato;
    }
    eliminaFile(temporaneo);
    return esito;
}

bool ChiudeFile(StatoShell& stato, const Documento& documento, EsitoChiusura* esito) {
    const QString ricordato = stato.DocumentoCorrente;
    EsitoChiusura risultato = EsitoChiusura::Annullato;
    if (const Esito scrittura = SalvaDocumento(stato.FileRtfTemporaneo, documento); !scrittura)
        MsgBox(scrittura.errore + QStringLiteral("\r\n\r\nIl documento resta aperto."));
    else
        risultato = GestioneChiusura(ricordato, stato.FileRtfTemporaneo);
    stato.DocumentoCorrente = ricordato;
    if (esito) *esito = risultato;
    return risultato != EsitoChiusura::Annullato;
}
