#include "cli/comandi.h"
#include "cli/stampa_cli.h"

#include "cli/documenti_cli.h"
#include "invoice/totali.h"

// totali FILE_DOCUMENTO [--anno AAAA] [--accetta-danneggiato]
// Prints the totals panel of a document as the editor shows it on opening:
// the lines that are shown, heading TAB amount, in panel order. A damaged
// document is refused (exit 1) unless --accetta-danneggiato.
namespace {
int totali(const QStringList& argomenti) {
    Argomenti a;
    if (!a.analizza(argomenti, {QStringLiteral("anno")}, {ACCETTA_DANNEGGIATO}))
        return usoErrato(a.errore);
    if (a.posizionali.size() != 1)
        return usoErrato(QStringLiteral("totali vuole un file documento"));
    const QString percorso = a.posizionali.front();
    QString errore;
    if (!annoDelDocumentoCli(percorso, a, errore)) return usoErrato(errore);
    const auto letto = leggeDocumentoCli(percorso, a.ha(ACCETTA_DANNEGGIATO));
    if (!letto) return Fallito;
    const Totali t = totaliDelDocumento(letto->documento);
    for (const RigaTotali& riga : t.pannello)
        if (riga.visibile) scriveCampi({riga.intestazione, riga.importo});
    return Riuscito;
}

RegistraVerbo verbo(QStringLiteral("totali"),
                    QStringLiteral("totali FILE_DOCUMENTO [--anno AAAA] [--accetta-danneggiato]"),
                    totali);
} // namespace
