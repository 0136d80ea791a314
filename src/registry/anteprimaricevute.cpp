/*
 * Holds the list of received invoices read from the chosen files and serves it as a grid with a
 * heading row. caricaFile() fills the list, cambiaInclusione() flips which new documents are to be
 * registered, and registra() passes the whole list on and then updates the states shown. The grid
 * methods compute their answers from the list at each call, so a changed state shows at the next
 * redraw without further bookkeeping. Grid rows are one ahead of list indexes: row 1 is elenco[0].
 */
#include "registry/anteprimaricevute.h"

#include "invoice/elettronica/vistafatturapa.h"
#include "platform/interazione.h"
#include "util/importi.h"

namespace {
QString importo(double valore) {
    return Formatta(valore, QStringLiteral("Euro"));
}
} // namespace

AnteprimaRicevute::AnteprimaRicevute(QString utente, QString archivio)
    : cartellaUtente(std::move(utente)), cartellaArchivio(std::move(archivio)) {}

// A cancelled choice leaves the list already loaded as it was.
bool AnteprimaRicevute::scegliFile(const QString& cartellaIniziale) {
    const QStringList scelti = interazione().scegliFileMultipli(TITOLO_IMPORTA_RICEVUTE,
                                                                cartellaIniziale,
                                                                FILTRO_FATTURE_RICEVUTE);
    if (scelti.isEmpty()) return false;
    caricaFile(scelti);
    return true;
}

// Replaces the whole list, so earlier inclusions are lost, and clears the outcome, which belonged
// to the previous list.
void AnteprimaRicevute::caricaFile(const QStringList& percorsi) {
    elenco = esaminaFileRicevuti(leggeFileRicevuti(percorsi), cartellaUtente);
    ultimoEsito = {};
}

QString AnteprimaRicevute::cella(int riga, int colonna) const {
    if (riga == 0) {
        // The order must follow the Colonna enum, since the column number is the index here.
        // value() gives an empty text for a column beyond the list.
        static const QStringList intestazioni = {
            QStringLiteral("Registra"), QStringLiteral("Fornitore"),  QStringLiteral("Numero"),
            QStringLiteral("Data"),     QStringLiteral("Imponibile"), QStringLiteral("I.V.A."),
            QStringLiteral("Totale"),   QStringLiteral("Ritenuta"),   QStringLiteral("Bollo"),
            QStringLiteral("Scadenza"), QStringLiteral("Stato"),      QStringLiteral("File")};
        return intestazioni.value(colonna);
    }
    // The row is not checked: it must be below righe().
    const FatturaRicevuta& f = elenco[riga - 1];
    // A document without a type counts as not read; its taxable amount, tax and total stay blank
    // instead of showing as zero amounts.
    const bool letta = !f.tipoDocumento.isEmpty();
    switch (colonna) {
    case ColRegistra:
        // Only a new document can be included or left out, so the other states show neither
        // answer.
        if (f.stato != StatoRicevuta::Nuova) return {};
        return f.inclusa ? QStringLiteral("Sì") : QStringLiteral("No");
    case ColFornitore: return f.nominativo;
    case ColNumero: return f.numero;
    case ColData: return f.dataEmissione;
    case ColImponibile: return letta ? importo(f.imponibile) : QString();
    case ColIva: return letta ? importo(f.iva) : QString();
    case ColTotale: return letta ? importo(f.totale) : QString();
    case ColRitenuta: return importo(f.ritenuta);
    case ColBollo: return importo(f.bollo);
    case ColScadenza: return f.scadenza;
    case ColStato:
        return testoStato(f.stato) + (f.motivo.isEmpty() ? QString() : QStringLiteral(": ") + f.motivo);
    case ColFile:
        return f.origine + (f.firmato ? QStringLiteral(" (") + FIRMATARIO_NON_VERIFICATO +
                                            QLatin1Char(')')
                                      : QString());
    default: return {};
    }
}

ColoreCella AnteprimaRicevute::sfondo(int riga, int) const {
    if (riga == 0) return ColoriGriglia::Grigio;
    const FatturaRicevuta& f = elenco[riga - 1];
    switch (f.stato) {
    // A new document that was left out takes the same colour as the states under default, so a row
    // without colour is one that will be registered.
    case StatoRicevuta::Nuova: return f.inclusa ? NESSUN_COLORE : ColoriGriglia::GialloChiaro;
    case StatoRicevuta::Illeggibile: return ColoriGriglia::RosaChiaro;
    default: return ColoriGriglia::GialloChiaro;
    }
}

AllineamentoCella AnteprimaRicevute::allineamento(int riga, int colonna) const {
    // The range relies on the amount columns being contiguous in the enum, from ColImponibile to
    // ColBollo. A column inserted between them would be aligned right too.
    if (riga > 0 && colonna >= ColImponibile && colonna <= ColBollo) return AllineamentoCella::Destra;
    if (colonna == ColRegistra || colonna == ColData || colonna == ColScadenza)
        return AllineamentoCella::Centro;
    return AllineamentoCella::Sinistra;
}

// The text is the cell's own, with the reason of the state or the signer note included; headings
// and other columns have none.
QString AnteprimaRicevute::suggerimento(int riga, int colonna) const {
    if (riga == 0 || (colonna != ColStato && colonna != ColFile)) return {};
    return cella(riga, colonna);
}

bool AnteprimaRicevute::cambiaInclusione(int indice) {
    // The bounds are tested first so that elenco is never indexed out of range. The index is the
    // list's, one less than the grid row.
    if (indice < 0 || indice >= elenco.size() || elenco[indice].stato != StatoRicevuta::Nuova)
        return false;
    elenco[indice].inclusa = !elenco[indice].inclusa;
    return true;
}

int AnteprimaRicevute::daRegistrare() const {
    int n = 0;
    // registra() marks rows with this same condition; the two must change together, or the count
    // would no longer match what gets marked.
    for (const FatturaRicevuta& f : elenco)
        if (f.stato == StatoRicevuta::Nuova && f.inclusa) ++n;
    return n;
}

bool AnteprimaRicevute::registraAbilitato() const {
    return daRegistrare() > 0;
}

EsitoRegistrazioneRicevute AnteprimaRicevute::registra() {
    // With nothing to register a default outcome is returned without a message, and esito() keeps
    // the previous one.
    if (!registraAbilitato()) return {};
    ultimoEsito = registraFattureRicevute(elenco, cartellaUtente, cartellaArchivio);
    // On failure the states stay untouched, so the same rows are still included and can be tried
    // again.
    if (!ultimoEsito.ok) {
        MsgBox(ultimoEsito.errore);
        return ultimoEsito;
    }
    // Once marked, these rows no longer count in daRegistrare(), so a second press does not
    // register them again.
    for (FatturaRicevuta& f : elenco)
        if (f.stato == StatoRicevuta::Nuova && f.inclusa) f.stato = StatoRicevuta::GiaRegistrata;
    MsgBox(QStringLiteral("Registrate ") + QString::number(ultimoEsito.registrate) +
           QStringLiteral(" fatture ricevute."));
    return ultimoEsito;
}

// The file is extracted and parsed again from the bytes kept in the row, so the view does not
// depend on the chosen file still being on disk.
QString AnteprimaRicevute::vista(int indice) const {
    if (indice < 0 || indice >= elenco.size()) return {};
    const FatturaRicevuta& f = elenco[indice];
    FileRicevuto file;
    file.nome = f.nomeFile;
    file.contenuto = f.contenuto;
    estraeXml(file);
    const FatturaLetta fattura = file.errore.isEmpty() ? leggeFatturaPA(file.xml) : FatturaLetta{};
    // The order matters: an extraction error comes first; then, for a row without content, the
    // reason noted when it was loaded; the parser's error only counts when there was something to
    // parse.
    const QString errore = !file.errore.isEmpty() ? file.errore
                           : f.contenuto.isEmpty() ? f.motivo
                                                   : fattura.errore;
    if (!errore.isEmpty()) {
        MsgBox(QStringLiteral("Il file «") + f.origine + QStringLiteral("» non si può leggere: ") +
               errore + QLatin1Char('.'));
        return {};
    }
    return htmlFatturaPA(fattura, file.firmato ? FIRMATARIO_NON_VERIFICATO : QString());
}
