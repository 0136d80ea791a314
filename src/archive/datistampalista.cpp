/*
 * Turns the list's grids, as texts already formatted for display, into the structure that the list
 * print takes. Document rows and the totals row of the invoice and credit-note grids are copied
 * separately; the pro-forma grid contributes only its `documenti()` value, and the strip becomes
 * the overall total.
 */
#include "archive/datistampalista.h"

namespace {
RigaStampaLista rigaStampa(const QStringList& celle) {
    RigaStampaLista riga;
    // `value()` yields an empty string for an index past the end, so a short row gives empty
    // fields.
    riga.numero = celle.value(ColNumero);
    riga.data = celle.value(ColData);
    riga.cliente = celle.value(ColCliente);
    riga.imponibile = celle.value(ColImponibile);
    riga.iva = celle.value(ColIva);
    riga.inps = celle.value(ColInps);
    riga.contributoL681 = celle.value(ColContributo);
    riga.ritenuta = celle.value(ColRitenuta);
    return riga;
}

GrigliaStampaLista grigliaStampa(const GrigliaLista& griglia) {
    GrigliaStampaLista stampa;
    for (int r = PRIMA_RIGA_DOCUMENTO; r < griglia.righe.size(); ++r)
        stampa.documenti.push_back(rigaStampa(griglia.righe[r].celle));
    // Indexed directly: the grid must have its totals row even when it holds no documents.
    stampa.totali = rigaStampa(griglia.righe[RIGA_TOTALI].celle);
    return stampa;
}
} // namespace

DatiStampaLista datiStampaLista(const ListaDocumenti& lista) {
    DatiStampaLista dati;
    dati.fatture = grigliaStampa(lista.griglie[GRIGLIA_FATTURE]);
    dati.noteDiCredito = grigliaStampa(lista.griglie[GRIGLIA_NOTE]);
    dati.documentiProforma = lista.griglie[GRIGLIA_PROFORMA].documenti();
    dati.complessivo = rigaStampa(lista.striscia);
    return dati;
}
