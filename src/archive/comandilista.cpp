/*
 * Both commands reach the shell through `principale`: they ask the document cycle whether the
 * command is enabled, then read the list and the folders of the shell state. Printing passes the
 * list's data and the shared `opzioni` to StampaLista. The export names the selected document by
 * its file path and, for a credit note, first runs the chooser to obtain the linked invoice.
 */
#include "archive/comandilista.h"

#include "archive/datistampalista.h"
#include "platform/interazione.h"
#include "registry/comuni.h"
#include "shell/comandiprincipali.h"
#include "shell/statoshell.h"

ComandiLista::ComandiLista(ComandiPrincipali& comandi) : principale(comandi) {}

QString ComandiLista::titoloSceltaFattura(const QString& numeroNota) {
    return QStringLiteral("Scegliere la Fattura corretta dalla Nota di Credito n° ") + numeroNota;
}

QString ComandiLista::messaggioScritta(const QString& file) {
    return QStringLiteral("La Fattura Elettronica è stata scritta nel file\r\n") + file;
}

EsitoStampa ComandiLista::stampaLista() {
    if (!principale.ciclo.comandoAbilitato(ComandoLista::StampaLista)) return EsitoStampa::Vuota;
    const StatoShell& stato = principale.stato;
    const ListaDocumenti& lista = principale.lista;
    // The temporary file goes into `opzioni` before the print call, which receives that object;
    // `opzioniStampe()` hands out the same one.
    opzioni.impostaFileTemporaneo(fileStampaTemporaneo(stato.FileRtfTemporaneo));
    return StampaLista(datiStampaLista(lista), opzioni,
                       stato.CartellaUtente + QString::number(lista.anno));
}

EsitoEsportazione ComandiLista::fatturaElettronica() {
    EsitoEsportazione esito;
    esito.stato = StatoEsportazione::Annullata;
    CicloDocumenti& ciclo = principale.ciclo;
    if (!ciclo.comandoAbilitato(ComandoLista::FatturaElettronica)) return esito;
    const ListaDocumenti& lista = principale.lista;
    const int riga = lista.rigaDocumentoSelezionata();
    // Row 0 means that no document is selected.
    if (riga == 0) {
        MsgBox(QStringLiteral("Nessun Documento Selezionato"));
        return esito;
    }
    const QString percorso = lista.ComponeFile(lista.GrigliaCorrente, riga);
    StatoShell& stato = principale.stato;
    // Stays empty for an invoice, and for a credit note of a year before 2002.
    std::optional<FatturaCollegata> collegata;
    // (A year in Lire is refused by the export without asking.)
    if (lista.GrigliaCorrente == GRIGLIA_NOTE && lista.anno >= 2002) {
        // The invoice that the credit note corrects, from the chooser.
        if (!ciclo.apreScelta) return esito;
        RichiestaScelta richiesta;
        richiesta.modo = RichiestaScelta::Modo::FatturaCollegata;
        richiesta.indiceAnno = stato.annoSelezionato;
        richiesta.titolo = titoloSceltaFattura(lista.corrente().cella(riga, ColNumero));
        ciclo.apreScelta(richiesta);
        // The choice comes back through this shared field, so `apreScelta` must return only after
        // the chooser has closed. It is emptied once read, or a later cancelled choice would find
        // the old invoice.
        const QString fattura = principale.scelta.fatturaScelta;
        principale.scelta.fatturaScelta.clear();
        if (fattura.isEmpty()) return esito;
        collegata = fatturaCollegataDa(fattura, principale.annoNelNumero);
        // `esito` is still Annullata here, so a choice that cannot be converted ends like a
        // cancellation.
        if (!collegata) return esito;
    }
    EsportazioneFatturaElettronica esportazione(stato.CartellaUtente, stato.CartellaArchivio,
                                                codFileDisponibile());
    esportazione.annoNelNumero = principale.annoNelNumero;
    esito = esportazione.esportaFile(percorso, {}, collegata);
    if (esito) MsgBox(messaggioScritta(esito.file), Pulsanti::Ok, TITOLO_FATTURA_ELETTRONICA);
    return esito;
}
