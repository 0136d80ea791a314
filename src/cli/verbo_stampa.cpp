#include "cli/comandi.h"
#include "cli/documenti_cli.h"
#include "cli/stampa_cli.h"

#include "platform/filesistema.h"
#include "printing/opzionistampe.h"
#include "printing/stampafattura.h"
#include "shell/nomi.h"
#include "util/importi.h"

#include <QFileInfo>
#include <QRegularExpression>

// stampa FILE_DOCUMENTO -o FILE.rtf [--tipo fattura|nc|pf] [--numero N]
//        [--data GG/MM/AA] [--anno AAAA] [--anno-nel-numero] [--accetta-danneggiato]
// Writes the print of a document. The output is never the document itself
// nor any other document. A damaged document is refused (exit 1) unless
// --accetta-danneggiato. Kind, number and date come from the file
// name as the main window shows them (number without leading zeros, date
// "dd/mm/yy"); the options override them. Text widths are those of the
// 47-character ruler approximation (no fonts are read), so the output is the
// same on every machine.
namespace {
const QString USO = QStringLiteral(
    "stampa FILE_DOCUMENTO -o FILE.rtf [--tipo fattura|nc|pf] [--numero N] [--data GG/MM/AA] "
    "[--anno AAAA] [--anno-nel-numero] [--accetta-danneggiato]");

std::optional<TipoDocumento> tipoDa(const QString& testo) {
    const QString t = testo.toLower();
    if (t == QLatin1String("fattura")) return TipoDocumento::Fattura;
    if (t == QLatin1String("nc")) return TipoDocumento::NotaDiCredito;
    if (t == QLatin1String("pf")) return TipoDocumento::Proforma;
    return std::nullopt;
}

int stampa(const QStringList& argomenti) {
    Argomenti a;
    if (!a.analizza(conOpzioneBreve(argomenti),
                    {QStringLiteral("o"), QStringLiteral("tipo"), QStringLiteral("numero"),
                     QStringLiteral("data"), QStringLiteral("anno")},
                    {QStringLiteral("anno-nel-numero"), ACCETTA_DANNEGGIATO}))
        return usoErrato(a.errore);
    if (a.posizionali.size() != 1)
        return usoErrato(QStringLiteral("stampa vuole un file documento"));
    const QString uscita = a.valore(QStringLiteral("o"));
    if (uscita.isEmpty())
        return usoErrato(QStringLiteral("manca il file da scrivere (-o FILE.rtf)"));
    const QString percorso = a.posizionali.front();
    if (stessoFile(uscita, percorso))
        return usoErrato(QStringLiteral("il file da scrivere è il documento stesso: ") + uscita);
    if (const QString errore = motivoUscitaNonAmmessa(uscita); !errore.isEmpty())
        return usoErrato(errore);

    DatiStampaFattura dati;
    const auto nome = riconosceNomeDocumento(QFileInfo(percorso).fileName());
    if (nome) dati.tipo = nome->tipo;
    if (a.ha(QStringLiteral("tipo"))) {
        const auto tipo = tipoDa(a.valore(QStringLiteral("tipo")));
        if (!tipo)
            return usoErrato(QStringLiteral("tipo sconosciuto: ") +
                             a.valore(QStringLiteral("tipo")) +
                             QStringLiteral(" (ammessi: fattura, nc, pf)"));
        dati.tipo = *tipo;
    }
    QString errore;
    const auto anno = annoDelDocumentoCli(percorso, a, errore);
    if (!anno) return usoErrato(errore);
    dati.anno = *anno;
    if (nome) {
        dati.numero = QString::number(nome->numero);
        dati.data = QStringLiteral("%1/%2/%3")
                        .arg(nome->giorno, 2, 10, QLatin1Char('0'))
                        .arg(nome->mese, 2, 10, QLatin1Char('0'))
                        .arg(dati.anno % 100, 2, 10, QLatin1Char('0'));
    }
    if (a.ha(QStringLiteral("numero"))) dati.numero = a.valore(QStringLiteral("numero"));
    if (a.ha(QStringLiteral("data"))) {
        static const QRegularExpression forma(
            QStringLiteral("^[0-9]{2}/[0-9]{2}/([0-9]{2}|[0-9]{4})$"));
        dati.data = a.valore(QStringLiteral("data"));
        if (!forma.match(dati.data).hasMatch())
            return usoErrato(QStringLiteral("data non valida: ") + dati.data +
                             QStringLiteral(" (scrivere GG/MM/AA o GG/MM/AAAA)"));
    }
    dati.annoNelNumero = a.ha(QStringLiteral("anno-nel-numero"));

    const auto letto = leggeDocumentoCli(percorso, a.ha(ACCETTA_DANNEGGIATO), true);
    if (!letto) return Fallito;
    dati.documento = letto->documento;
    dati.totali = totaliDelDocumento(dati.documento);
    AggiornaIva(dati.documento, dati.documento.dichiarazioni);
    dati.simbolo = SimboloValuta;
    dati.logo = logoDaStampare(dati.documento.intestazione);

    if (!AprePerWord(uscita)) return Fallito; // the word processor holds it
    const Esito esito = scriveFileAtomico(uscita, rtfFattura(dati));
    if (!esito) {
        scriveErrore(QStringLiteral("Il file ") + uscita +
                     QStringLiteral(" non si può scrivere: ") + esito.errore);
        return Fallito;
    }
    return Riuscito;
}

RegistraVerbo verbo(QStringLiteral("stampa"), USO, stampa);
} // namespace
