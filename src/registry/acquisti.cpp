/*
 * Edits one purchase document held as a record of the year's register. ImpostaDocumento copies a
 * record into the public fields, the editing methods change only those fields and set modificato,
 * and registra turns them back into a record, replacing the old one together with its depreciable
 * assets. Salva adds the writing of the files. Navigation first passes through lasciaDocumento and
 * closing ends in chiusura; both remove the empty record of a new document that was never saved.
 * The field riga ties the document to its record, so it must follow each sort or removal.
 */
#include "registry/acquisti.h"

#include "platform/interazione.h"
#include "platform/sistema.h"
#include "registry/fatturericevute.h"
#include "registry/registro_acquisti.h"
#include "shell/messaggiprincipali.h"
#include "util/filedati.h"
#include "util/giorni.h"
#include "util/importi.h"

namespace {

// The nearest protocol that is not empty in the records before `riga`.
QString protocolloSopra(const RegistroAcquisti& registro, int riga) {
    // The row directly above may have no protocol, since registra leaves it empty for documents
    // without a registration date; hence the walk upwards.
    for (int i = riga - 1; i >= 0; --i) {
        const QString protocollo = toglieSpazi(registro.documenti[i].value(RegProtocollo));
        if (!protocollo.isEmpty()) return protocollo;
    }
    return {};
}

// Works on its own copy and replaces one character with one blank, so a tab or a line break
// becomes a space and the length stays the same.
QString senzaControlli(QString testo) {
    for (QChar& c : testo)
        if (c.unicode() < 32) c = QLatin1Char(' ');
    return testo;
}

} // namespace

DocumentoAcquisto::DocumentoAcquisto(RegistroAcquisti& r) : registro(r) {
    // The totals of no rows, so that the totals row is already filled before the first
    // ImpostaDocumento.
    totali = totaliAcquisto({});
}

QString DocumentoAcquisto::titolo() const {
    return QStringLiteral(" A N N O  ") + QString::number(registro.anno) +
           QStringLiteral("  - Procedura per la Registrazione di Acquisti e/o Spese documentate.");
}

QString DocumentoAcquisto::primaDataRegistrazione() const {
    // A register of another year must not get today's date: its documents
    // would be registered (and their assets depreciated) in the wrong year.
    const QDate oggi = sistema().oggi();
    // A register without a valid year also gets today's date. A 2023 register opened in 2024
    // proposes 31/12/2023.
    if (oggi.year() == registro.anno || registro.anno <= 0) return scriveData(oggi);
    return scriveData(QDate(registro.anno, 12, 31));
}

// Documented expenses have no number of their own: the fixed text takes its place in the record,
// and ImpostaDocumento recognises the kind by that text when reading it back.
QString DocumentoAcquisto::numeroRegistrato() const {
    return speseDocumentate ? SPESE_DOCUMENTATE : numero;
}

// The row is not checked for an existing document: the caller must pass a valid index, as naviga
// and vaiA do. All the fields are reset first, so nothing of the previous document survives, its
// asset key included.
void DocumentoAcquisto::ImpostaDocumento(bool esistente, int r) {
    riga = r;
    fornitore.clear();
    numero.clear();
    speseDocumentate = false;
    righi.clear();
    conBeni = false;
    chiaveBeni = {};
    rigoCorrente = 0;
    colonnaCorrente = AcqDescrizione;
    dataEmissione = dataPagamento = DATA_NULLA;

    if (!esistente) {
        const QString sopra = protocolloSopra(registro, r);
        // The number taken from the nearest protocol above is limited to 999999999 before one is
        // added. It is only a proposal, since sorting renumbers the register.
        protocollo =
            QString::number(qint64(interoLimitato(numeroIniziale(sopra), 0, 999999999)) + 1);
        // A new document continues with the registration date of the row above; only the first row
        // of the register needs a proposed one.
        dataRegistrazione = r > 0 ? registro.dataRegistrazione(r - 1) : primaDataRegistrazione();
        righi << rigoAcquistoVuoto();
        calcolaTotali();
        nuovo = true;
        // A new document counts as modified before anything is typed, so leaving it asks the user
        // and chiudeSalvando saves it.
        modificato = true;
        return;
    }

    const QStringList& record = registro.documenti[r];
    protocollo = toglieSpazi(record.value(RegProtocollo));
    // An unregistered document shows the protocol above it. That borrowed value reaches the record
    // only if the user sets a registration date.
    if (protocollo.isEmpty() && r > 0) protocollo = protocolloSopra(registro, r);

    // The record keeps payment and emission dates in short form, so a reference year is needed to
    // make them long again.
    const int annoRiferimento = registro.annoRiferimento(r);
    dataRegistrazione = registro.dataRegistrazione(r);
    dataPagamento = dataLunga(record.value(RegDataPagamento), annoRiferimento);
    dataEmissione = dataLunga(record.value(RegDataEmissione), annoRiferimento);

    const CampoFornitore campo = leggeCampoFornitore(record.value(RegFornitore));
    conBeni = campo.conBeni;
    fornitore = campo.fornitore;
    righi = campo.righi;
    // The document keeps at least one row, so that the caret at row 0 has cells to stand on;
    // eliminaRigo keeps the same rule.
    if (righi.isEmpty()) righi << rigoAcquistoVuoto();
    calcolaTotali();

    numero = record.value(RegNumero);
    if (numero == SPESE_DOCUMENTATE) {
        speseDocumentate = true;
        numero.clear();
    }
    // The key is taken from the stored values before any editing. If the user then changes number
    // or date, registra can still find and remove the assets recorded under the old ones.
    if (conBeni) chiaveBeni = {protocollo, record.value(RegNumero), dataRegistrazione};
    nuovo = false;
    modificato = false;
}

void DocumentoAcquisto::calcolaRigo(int rigo) {
    if (rigo < 0 || rigo >= righi.size()) return;
    calcolaRigoAcquisto(righi[rigo]);
}

void DocumentoAcquisto::calcolaTotali() {
    totali = totaliAcquisto(righi);
}

CellaDigitata DocumentoAcquisto::cambiaCella(int rigo, int colonna, const QString& testoEditor) {
    if (rigo < 0 || rigo >= righi.size() || colonna < 0 || colonna >= COLONNE_ACQUISTO) return {};
    switch (colonna) {
    case AcqImponibileDeducibile:
    case AcqIvaDeducibile:
    case AcqTotaleDeducibile:
    case AcqTotaleDocumento:
        // The computed cell's own content is handed back, and the document is not marked as
        // modified.
        return {righi[rigo][colonna], righi[rigo][colonna], false};
    default:
        break;
    }
    const CellaDigitata esito = cellaDigitata(colonna, testoEditor);
    righi[rigo][colonna] = esito.cella;
    modificato = true;
    if (colonna == AcqImponibile || colonna == AcqAmmortamento || colonna == AcqDeducibile ||
        colonna == AcqAliquotaIva) {
        // The row comes first, because the totals are taken from the rows as they stand, computed
        // cells included.
        calcolaRigo(rigo);
        calcolaTotali();
    }
    return esito;
}

void DocumentoAcquisto::aggiungeRigo() {
    righi << rigoAcquistoVuoto();
    rigoCorrente = int(righi.size()) - 1;
    colonnaCorrente = AcqDescrizione;
    modificato = true;
}

bool DocumentoAcquisto::eliminaRigo(int rigo) {
    if (rigo < 0 || rigo >= righi.size()) return false;
    if (!rigoSenzaDati(righi[rigo]) &&
        MsgBox(QStringLiteral("Sicuro di volere eliminare il rigo selezionato ??"),
               Pulsanti::SiNo) != Risposta::Si)
        return false;
    righi.removeAt(rigo);
    if (righi.isEmpty()) righi << rigoAcquistoVuoto();
    // The caret keeps its index and so lands on the row that followed. After deleting the last of
    // three rows (index 2) it moves to index 1.
    rigoCorrente = qBound(0, rigo, int(righi.size()) - 1);
    calcolaTotali();
    modificato = true;
    return true;
}

bool DocumentoAcquisto::spostaRigo(int rigo, int verso) {
    // Only the sign of verso counts, and zero means down. Moving row 0 up gives -1 and is refused.
    const int altro = rigo + (verso < 0 ? -1 : 1);
    if (rigo < 0 || rigo >= righi.size() || altro < 0 || altro >= righi.size()) return false;
    righi.swapItemsAt(rigo, altro);
    rigoCorrente = altro;
    modificato = true;
    return true;
}

void DocumentoAcquisto::cambiaFornitore(const QString& stringa) {
    if (stringa == fornitore) return;
    fornitore = stringa;
    modificato = true;
}

bool DocumentoAcquisto::scegliFornitore() {
    if (!archivioFornitori) {
        MsgBox(finestraNonDisponibile(QStringLiteral("Archivio Fornitori")));
        return false;
    }
    const std::optional<QString> scelto = archivioFornitori(fornitore);
    // Handing back no supplier and handing back the same one both count as no change.
    if (!scelto || *scelto == fornitore) return false;
    cambiaFornitore(*scelto);
    return true;
}

void DocumentoAcquisto::cambiaNumero(const QString& testo) {
    // The text is cleaned before the comparison, so what is compared is what would be stored.
    const QString pulito = senzaControlli(testo);
    if (pulito == numero) return;
    numero = pulito;
    modificato = true;
}

void DocumentoAcquisto::impostaTipo(bool spese) {
    if (spese == speseDocumentate) return;
    speseDocumentate = spese;
    // The kind is stored in the record (field 3): a change of kind alone must
    // not be lost on closing.
    modificato = true;
}

void DocumentoAcquisto::cambiaData(QualeData quale, const QString& data) {
    // A reference to the chosen member, so that the assignment below changes the document's own
    // date.
    QString& campo = quale == QualeData::Emissione       ? dataEmissione
                     : quale == QualeData::Registrazione ? dataRegistrazione
                                                         : dataPagamento;
    // Whatever is not a set date becomes DATA_NULLA, so an unset date has one form and clearing it
    // twice does not mark the document as modified.
    const QString nuova = dataImpostata(data) ? toglieSpazi(data) : DATA_NULLA;
    if (nuova == campo) return;
    campo = nuova;
    modificato = true;
}

bool DocumentoAcquisto::scegliData(QualeData quale) {
    const QString attuale = quale == QualeData::Emissione       ? dataEmissione
                            : quale == QualeData::Registrazione ? dataRegistrazione
                                                                : dataPagamento;
    // The registration date stays in the register's year, whatever date the
    // picker opens on.
    const bool registrazione = quale == QualeData::Registrazione;
    const QString scelta = ScegliData(attuale, registrazione, registrazione ? registro.anno : 0);
    if (scelta.isEmpty()) return false;
    // The picker answers with an empty string for no choice and with "/" to clear the date. True
    // means that a choice was made, even if it equals the date already there.
    cambiaData(quale, scelta == QLatin1String("/") ? DATA_NULLA : scelta);
    return true;
}

void DocumentoAcquisto::registrazioneComePagamento() {
    // An unset payment date is copied too and clears the registration date.
    cambiaData(QualeData::Registrazione, dataPagamento);
}

void DocumentoAcquisto::pagamentoComeEmissione() {
    cambiaData(QualeData::Pagamento, dataEmissione);
}

bool DocumentoAcquisto::controllaDate() const {
    struct Regola {
        const QString& prima;
        const QString& seconda;
        const char* frase;
    };
    // The rules are tried in this order and the first one broken gives the only message. Equal
    // dates pass. With emission on 10/03 and registration on 05/03 the first rule stops the check,
    // whatever the payment date is.
    const Regola regole[] = {
        {dataEmissione, dataRegistrazione,
         "La data di Emissione è posteriore a quella di Registrazione."},
        {dataPagamento, dataRegistrazione,
         "La data di Pagamento è posteriore a quella di Registrazione."},
        {dataEmissione, dataPagamento, "La data del Emissione è posteriore a quella di Pagamento."},
    };
    for (const Regola& regola : regole) {
        // A rule compares two set dates: a document may be unpaid, or not yet
        // registered.
        if (!dataImpostata(regola.prima) || !dataImpostata(regola.seconda)) continue;
        if (dataConfrontabile(regola.prima) > dataConfrontabile(regola.seconda)) {
            MsgBox(QStringLiteral("Attenzione, date non corrette !!\n") +
                   QString::fromUtf8(regola.frase));
            return false;
        }
    }
    return true;
}

bool DocumentoAcquisto::Salva() {
    if (!registra()) return false;
    // If the writing fails, the register in memory already holds the new record and nuovo is
    // false. Since modificato stays true, saving again replaces that same record and tries the
    // files once more.
    modificato = !registro.SalvaRegistro();
    return !modificato;
}

bool DocumentoAcquisto::registra(bool ordina) {
    if (!controllaDate()) return false;
    // An index equal to the number of records is accepted: there is nothing to remove then, and
    // the record is appended.
    if (riga < 0 || riga > registro.documenti.size()) return false;

    if (riga < registro.documenti.size()) registro.documenti.removeAt(riga);
    // The old assets go, under the key they were stored with, before the current ones are added;
    // otherwise each save would leave the previous set in place.
    if (conBeni) registro.beni.rimuove(chiaveBeni);

    // Rows not worth saving are left out of the record but stay in righi, so the open document
    // still shows them.
    QVector<QStringList> salvati;
    for (const QStringList& rigo : righi)
        if (!rigoDaNonSalvare(rigo)) salvati << rigo;

    // Without a registration date the document gets no protocol and adds no assets, even if its
    // rows carry a depreciation rate.
    const bool registrato = dataImpostata(dataRegistrazione);
    const QString numeroCampo = senzaControlli(numeroRegistrato());
    if (registrato)
        for (const QStringList& rigo : salvati)
            if (!rigo.value(AcqAmmortamento).isEmpty())
                registro.beni.aggiunge({protocollo, numeroCampo, dataRegistrazione},
                                       rigo.value(AcqImponibile), rigo.value(AcqDeducibile),
                                       rigo.value(AcqAmmortamento));

    // These totals cover all the rows on screen; the ones for the record are computed apart, just
    // below.
    calcolaTotali();
    // The record's totals are those of the rows it holds: the register, the
    // summary and the income tax add up what can be read back.
    const QStringList totaliSalvati = totaliAcquisto(salvati);
    const QString campoFornitore = scriveCampoFornitore(fornitore, salvati);
    // The position of each value is its field index: ImpostaDocumento reads the same places back
    // through the Reg constants, so the order here must not change on its own.
    const QStringList record = {
        registrato ? protocollo : QString(),
        dataBreve(dataRegistrazione),
        dataBreve(dataPagamento),
        numeroCampo,
        dataBreve(dataEmissione),
        campoFornitore,
        totaliSalvati[AcqImponibileDeducibile],
        totaliSalvati[AcqIvaDeducibile],
        totaliSalvati[AcqTotaleDeducibile],
        totaliSalvati[AcqTotaleDocumento],
        chiaveData(dataRegistrazione),
    };
    registro.documenti.insert(riga, record);
    if (ordina) {
        // Sorting may move the record, so riga takes its new position. All that follows, and the
        // navigation afterwards, relies on it.
        riga = registro.ordinaERinumera(riga);
        registro.beni.ordina();
    }

    // From now on the document is the saved record at its new place.
    nuovo = false;
    // Renumbering may have changed the protocol, so it is read back from the record.
    if (registrato) protocollo = registro.documenti[riga][RegProtocollo];
    conBeni = campoConBeni(campoFornitore);
    // The key is rebuilt from the saved record, ready for the next registra to remove these
    // assets. It is emptied when no depreciable row was saved.
    chiaveBeni = conBeni ? ChiaveDocumento{registro.documenti[riga][RegProtocollo], numeroCampo,
                                           dataRegistrazione}
                         : ChiaveDocumento{};
    registro.rigaCorrente = riga;
    return true;
}

QString DocumentoAcquisto::fileFatturaElettronica() const {
    // Only a saved invoice with an emission date can be looked up: supplier's VAT number, document
    // number and emission date together identify the file.
    if (nuovo || speseDocumentate || !dataImpostata(dataEmissione)) return {};
    return fileRicevutoDi(registro.cartellaUtente, registro.anno, partitaIvaDelFornitore(fornitore),
                          numero, dataEmissione);
}

void DocumentoAcquisto::chiusura() {
    if (nuovo && riga >= 0 && riga < registro.documenti.size()) {
        registro.documenti.removeAt(riga);
        nuovo = false;
        // With riga at -1 the current row falls back to the last record. If a new document at
        // index 5 is dropped, records 0 to 4 remain and row 4 becomes current; an empty register
        // gives -1.
        riga = -1;
    }
    const int ultima = int(registro.documenti.size()) - 1;
    registro.rigaCorrente = (riga >= 0 && riga <= ultima) ? riga : ultima;
    registro.ricalcola();
}

bool DocumentoAcquisto::chiudeSalvando() {
    // When the date check or the writing fails, the window stays open and chiusura is not reached,
    // so a new document's record is not dropped.
    if (modificato && !Salva()) return false;
    chiusura();
    return true;
}

bool DocumentoAcquisto::annulla() {
    if (modificato &&
        MsgBox(QStringLiteral("Sicuro di voler chiudere questa procedura senza salvare le "
                              "modifiche ??"),
               Pulsanti::SiNo) != Risposta::Si)
        return false;
    // Nothing has to be undone: edits live in this object's fields and reach the register only
    // through registra.
    chiusura();
    return true;
}

DocumentoAcquisto::Uscita DocumentoAcquisto::lasciaDocumento() {
    if (!modificato) return Uscita::Prosegue;
    const Risposta risposta =
        MsgBox(QStringLiteral("Il documento è stato modificato. Salvare le modifiche ??"),
               Pulsanti::SiNoAnnulla);
    if (risposta == Risposta::Si) return Salva() ? Uscita::Prosegue : Uscita::Resta;
    // Any answer other than Yes or No, such as Cancel, keeps the user on the document.
    if (risposta != Risposta::No) return Uscita::Resta;
    modificato = false;
    // A new document left without saving does not stay as an empty record.
    if (nuovo && riga >= 0 && riga < registro.documenti.size()) {
        registro.documenti.removeAt(riga);
        nuovo = false;
        return Uscita::DocumentoScartato;
    }
    return Uscita::Prosegue;
}

bool DocumentoAcquisto::puoAvanzare() const {
    return riga >= 0 && riga < registro.documenti.size() - 1;
}

int DocumentoAcquisto::documentiNelRegistro() const {
    return registro.numeroDocumenti();
}

bool DocumentoAcquisto::naviga(Verso verso) {
    const Uscita uscita = lasciaDocumento();
    if (uscita == Uscita::Resta) return false;
    // Counted only after leaving the document, because that may have removed a record. Saving may
    // also have changed riga through the sort, so previous and next start from the new place.
    const int ultima = int(registro.documenti.size()) - 1;
    int destinazione = -1;
    switch (verso) {
    case Verso::Primo:
        destinazione = 0;
        break;
    case Verso::Precedente:
        destinazione = riga - 1;
        break;
    case Verso::Successivo:
        // A discarded new document was the last one: nothing follows it.
        destinazione = uscita == Uscita::DocumentoScartato ? ultima : riga + 1;
        break;
    case Verso::Ultimo:
        destinazione = ultima;
        break;
    }
    // Covers both ends of the register and an empty one: previous from row 0 gives -1, and the
    // document shown stays.
    if (destinazione < 0 || destinazione > ultima) return false;
    ImpostaDocumento(true, destinazione);
    return true;
}

bool DocumentoAcquisto::vaiA(int destinazione) {
    if (destinazione == riga || destinazione < 0) return false;
    const int prima = riga;
    const Uscita uscita = lasciaDocumento();
    if (uscita == Uscita::Resta) return false;
    // The discarded new document's row is gone: the rows after it moved up.
    if (uscita == Uscita::DocumentoScartato && destinazione > prima) --destinazione;
    // Checked after the removal: leaving a discarded row 3 for row 5 goes to 4, which must still
    // exist.
    if (destinazione >= registro.documenti.size()) return false;
    ImpostaDocumento(true, destinazione);
    return true;
}

bool DocumentoAcquisto::nuovoDocumento() {
    // Unlike navigation, this refuses without offering to save. As a new document starts out
    // modified, a second one cannot be added before the first has been saved.
    if (modificato) {
        MsgBox(QStringLiteral("Prima di passare ad un Nuovo Documento occorre Salvare le modifiche "
                              "apportate al Documento in elaborazione"));
        return false;
    }
    // The empty row is added before ImpostaDocumento runs, and its index becomes riga: the row
    // must exist for registra to replace it or for leaving to remove it.
    ImpostaDocumento(false, registro.aggiungeRigaVuota());
    return true;
}

QString DocumentoAcquisto::testoHelp() {
    const QStringList righe = {
        QStringLiteral("Il documento deve contenere quanto necessario per calcolare gli importi "
                       "deducibili e l'I.V.A.."),
        QStringLiteral("Scriverlo in modo più o meno dettagliato dipende dalla quantità di "
                       "informazioni che l'Utente desidera avere quando lo visualizza."),
        QString(),
        QStringLiteral("Sostanzialmente ogni rigo può essere utilizzato per:"),
        QStringLiteral("- Imponibili con aliquote IVA diverse"),
        QStringLiteral("- Eventuali arrotondamenti positivi (vedi bollette ENEL)"),
        QStringLiteral("- Eventuali arrotondamenti negativi"),
        QStringLiteral("- Spese varie, ecc..."),
        QString(),
        QStringLiteral("Per quanto riguarda l'\"Aliquota deducibile\", si fa presente che:"),
        QStringLiteral("- Nessun valore corrisponde a 100%"),
        QStringLiteral("- digitare \"0\" se invece, l'intero importo non è deducibile"),
        QStringLiteral("L'utente può anche NON inserire la Percentuale di Deducibilità, ma SOLO la "
                       "parte deducibile degli Importi.") +
            QStringLiteral(" Farlo non cambia la situazione contabile, ma consente di essere "
                           "informati non solo sull'entità degli importi Imponibili e "
                           "dell'I.V.A., ma anche sull'entità complessiva delle spese "
                           "sostenute."),
        QString(),
        QStringLiteral("N.B.:I righi, senza importi, possono anche essere utilizzati per "
                       "eventuali semplici annotazioni."),
    };
    // The empty entries become blank lines between the paragraphs of the note.
    return righe.join(ACAPO);
}

void DocumentoAcquisto::mostraHelp() const {
    ImpostaHelp(testoHelp());
}
