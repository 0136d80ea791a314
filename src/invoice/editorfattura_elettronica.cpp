// "Fattura Elettronica" in the invoice editor.

#include "invoice/editorfattura.h"

#include "invoice/elettronica/esportazione.h"
#include "invoice/sceltadocumento.h"
#include "platform/interazione.h"
#include "registry/comuni.h"
#include "shell/comandiprincipali.h"
#include "shell/nomi.h"
#include "shell/statoshell.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The invoice a credit note corrects, chosen among its customer's invoices:
// the one recorded at its last export selected first, else the newest one
// not after the credit note. Nothing, with annullata set, when the user
// cancelled; nothing when the customer has no invoice and the user chose to
// go on without naming one.
std::optional<FatturaCollegata> chiedeFatturaCorretta(const StatoShell& stato,
                                                      const NomeDocumento& nota, QDate dataNota,
                                                      const FatturaCollegata& registrata,
                                                      bool annoNelNumero, bool& annullata) {
    annullata = false;
    const QList<FatturaDelCliente> fatture = fattureDelCliente(stato, nota.nomeBreve);
    if (fatture.isEmpty()) {
        // Only an explicit yes goes on without a reference; every other answer counts as
        // cancelled. Both return nothing, so the caller must look at annullata to tell them apart.
        annullata = MsgBox(QStringLiteral("Negli anni dell'archivio non c'è alcuna fattura di ") +
                               nota.nomeBreve +
                               QStringLiteral(".\r\nScrivere la nota di credito senza il "
                                              "riferimento alla fattura che corregge?"),
                           Pulsanti::SiNo, TITOLO_FATTURA_ELETTRONICA) != Risposta::Si;
        return std::nullopt;
    }
    // voci and collegate grow in step, one entry per invoice, so the index of the chosen caption
    // also picks its reference.
    QStringList voci;
    std::vector<FatturaCollegata> collegate;
    int predefinita = -1;
    for (const FatturaDelCliente& fattura : fatture) {
        voci << fattura.descrizione;
        // An invoice whose file yields no reference still gets an empty entry, because skipping it
        // would shift the later indexes. Its empty number is caught after the choice.
        collegate.push_back(
            fatturaCollegataDa(fattura.percorso, annoNelNumero).value_or(FatturaCollegata{}));
        const FatturaCollegata& questa = collegate.back();
        // A recorded reference rules out the choice by date: if it matches no listed invoice,
        // predefinita stays -1 and the first entry is proposed. Without one, the first invoice in
        // list order dated on or before the note is kept.
        if (!registrata.numero.isEmpty() && questa == registrata)
            predefinita = int(voci.size()) - 1;
        else if (registrata.numero.isEmpty() && predefinita < 0 && questa.data <= dataNota)
            predefinita = int(voci.size()) - 1;
    }
    const int scelta = ScegliVoce(TITOLO_FATTURA_ELETTRONICA,
                                  QStringLiteral("La nota di credito n. ") +
                                      QString::number(nota.numero) +
                                      QStringLiteral(" corregge la fattura di ") + nota.nomeBreve +
                                      QStringLiteral(":"),
                                  voci, predefinita < 0 ? 0 : predefinita);
    // An index outside the list, negative ones included, and an entry without a number both end as
    // a cancelled choice.
    if (scelta < 0 || scelta >= int(collegate.size()) || collegate[size_t(scelta)].numero.isEmpty()) {
        annullata = true;
        return std::nullopt;
    }
    return collegate[size_t(scelta)];
}
} // namespace

// For a credit note the corrected invoice is settled first, because esporta takes it as an
// argument; the export then works on the open document in memory.
EsitoEsportazione EditorFattura::fatturaElettronica() {
    const QString percorso = stato().DocumentoCorrente;
    EsportazioneFatturaElettronica esportazione(stato().CartellaUtente, stato().CartellaArchivio,
                                                codFileDisponibile());
    esportazione.annoNelNumero = comandi.annoNelNumero;

    std::optional<FatturaCollegata> collegata;
    const auto nome = riconosceNomeDocumento(QFileInfo(percorso).fileName());
    const int anno = annoDellaCartella(percorso);
    // An unrecognised file name, another document type or a folder year before 2002 skips the
    // question, and esporta receives an empty collegata.
    if (nome && nome->tipo == TipoDocumento::NotaDiCredito && anno >= 2002) {
        // invio is null when the note has no recorded export; the empty FatturaCollegata passed
        // instead turns on the choice by date.
        const InvioRegistrato* invio =
            esportazione.dati().invio({anno, TipoDocumento::NotaDiCredito, nome->numero});
        bool annullata = false;
        collegata = chiedeFatturaCorretta(stato(), *nome, QDate(anno, nome->mese, nome->giorno),
                                          invio ? invio->collegata : FatturaCollegata{},
                                          comandi.annoNelNumero, annullata);
        // Returning before esporta means a cancelled question exports nothing.
        if (annullata) return {StatoEsportazione::Annullata, {}, {}, {}};
    }
    const EsitoEsportazione esito = esportazione.esporta(documento(), percorso, {}, collegata);
    // Only success is announced here; any other outcome goes back to the caller in esito.
    if (esito)
        MsgBox(QStringLiteral("La fattura elettronica è stata scritta:\r\n") +
                   QDir::toNativeSeparators(esito.file),
               Pulsanti::Ok, TITOLO_FATTURA_ELETTRONICA);
    return esito;
}
