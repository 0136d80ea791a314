/*
 * Holds a year's purchase documents as lists of text fields and keeps the user's depreciable
 * assets in step with them. CaricaLista comes first: it sets the folder and year that saving, date
 * reading and depreciation rely on, fills the records through caricaBytes and then recomputes
 * totals and summary. Assets are tied to documents by protocol, number and registration date, so a
 * method that renumbers records takes the old keys before it writes new protocols, then passes the
 * changes to beni. Saving writes the register first and the assets after it.
 */
#include "registry/registro_acquisti.h"

#include "platform/filesistema.h"
#include "platform/interazione.h"
#include "registry/registro_campi.h"
#include "util/filedati.h"
#include "util/importi.h"

#include <algorithm>
#include <numeric>

namespace {

// Pads or cuts a record to CAMPI_REGISTRO fields: a line with nine gains two empty ones, a line
// with thirteen loses its last two. Assignments by index, such as documento[RegProtocollo], need
// the field to exist.
QStringList recordCompleto(QStringList campi) {
    while (campi.size() < CAMPI_REGISTRO) campi << QString();
    while (campi.size() > CAMPI_REGISTRO) campi.removeLast();
    return campi;
}

} // namespace

QString percorsoRegistro(const QString& cartellaUtente, const QString& anno) {
    // The folder is resolved level by level, so the file name is appended to the year folder as it
    // was found on disk.
    const QString cartellaAnno =
        trovaPercorso(trovaPercorso(cartellaUtente) + QLatin1Char('/') + anno);
    return trovaPercorso(cartellaAnno + QLatin1Char('/') + FILE_REGISTRO);
}

// The order must follow CampoRegistro from 0 to 9. "Data" stands twice: first for the registration
// date, then for the issue date. RegChiave has no heading.
QStringList intestazioniRegistro() {
    return {
        QStringLiteral("Prot."),
        QStringLiteral("Data"),
        QStringLiteral("Data di pagamento"),
        QStringLiteral("Num."),
        QStringLiteral("Data"),
        QStringLiteral("Fornitore"),
        QStringLiteral("Imponibile"),
        QStringLiteral("I.V.A."),
        QStringLiteral("Totale deducibile"),
        QStringLiteral("Totale documento"),
    };
}

bool RegistroAcquisti::CaricaLista(const QString& cartella, int annoScelto) {
    // The assets belong to the user folder, not to a year, so a change of year keeps those in
    // memory. The flag is needed because an empty folder name would otherwise equal the initial
    // cartellaBeniCaricati and skip the first load.
    if (!beniCaricati || cartella != cartellaBeniCaricati) {
        if (!beni.caricaDaCartella(cartella)) MsgBox(beni.erroreLettura);
        cartellaBeniCaricati = cartella;
        beniCaricati = true;
        RiepilogoPeriodi(riepilogo, QStringLiteral("imposta"));
    }
    cartellaUtente = cartella;
    anno = annoScelto;
    const QString percorso = percorsoRegistro(cartellaUtente, QString::number(anno));
    const FileLetto letto = leggeFile(percorso, TipoFile::Registro);
    // A missing file is no error and gives an empty register. Text left here makes SalvaRegistro
    // refuse to write this year's file.
    erroreRegistro = letto.letto() || letto.mancante() ? QString() : letto.messaggio(percorso);
    if (!erroreRegistro.isEmpty()) MsgBox(erroreRegistro);
    caricaBytes(letto.bytes);
    ricalcola();
    // The last record becomes current; an empty register gives -1.
    rigaCorrente = int(documenti.size()) - 1;
    // An error in the assets file also gives false, even when the register itself was read.
    return erroreLettura().isEmpty();
}

QString RegistroAcquisti::erroreLettura() const {
    if (!erroreRegistro.isEmpty()) return erroreRegistro;
    return beni.erroreLettura;
}

void RegistroAcquisti::caricaBytes(const QByteArray& contenuto) {
    documenti.clear();
    situazioneContabile.clear();
    const QStringList linee = righeDi(contenuto);
    if (linee.isEmpty()) return;
    situazioneContabile = linee.first();
    for (qsizetype i = 1; i < linee.size(); ++i) {
        // A blank line holds no document: it is not shown and goes at the next save.
        if (linee[i].isEmpty()) continue;
        documenti << recordCompleto(campiTab(linee[i]));
    }
}

QByteArray RegistroAcquisti::bytes() const {
    // The tax situation line is written even when empty; without it the first record would be
    // taken for that line at the next load.
    QStringList linee{situazioneContabile};
    for (const QStringList& documento : documenti) linee << rigaTab(recordCompleto(documento));
    return bytesDiRighe(linee);
}

bool RegistroAcquisti::SalvaRegistro(const QString& annoTesto) {
    const QString percorso =
        percorsoRegistro(cartellaUtente, annoTesto.isEmpty() ? QString::number(anno) : annoTesto);
    // A register that could not be read is never replaced: its records would be lost.
    if (!erroreRegistro.isEmpty() && (annoTesto.isEmpty() || annoTesto == QString::number(anno))) {
        MsgBox(erroreRegistro + NON_SOVRASCRITTO);
        return false;
    }
    const Esito esito = documenti.isEmpty() && situazioneContabile.isEmpty()
                            ? eliminaFile(percorso)
                            : scriveFileDati(percorso, bytes(), TipoFile::Registro);
    // After a failure here the assets file is left as it was, since its save comes later.
    if (!esito) {
        MsgBox(esito.errore);
        return false;
    }
    return SalvaBeniAmmortizzabili();
}

bool RegistroAcquisti::SalvaBeniAmmortizzabili() {
    return beni.SalvaBeniAmmortizzabili(cartellaUtente);
}

void RegistroAcquisti::CalcolaAmmortamenti() {
    totali = beni.CalcolaAmmortamenti(anno);
}

// The rows are built from the payment date, taxable amount, VAT and document total, so a change to
// one of these fields in a record needs this method to run again.
void RegistroAcquisti::aggiornaRiepilogo() {
    RiepilogoPeriodi(riepilogo, QStringLiteral("imposta"));
    RiepilogoPeriodi(riepilogo, QString(),
                     righeDaGriglia(documenti, 0, RegDataPagamento,
                                    {RegImponibile, RegIva, RegTotaleDocumento}));
}

int RegistroAcquisti::aggiungeRigaVuota() {
    // The new record has an empty key, which sorts before any date. Until its date and key are
    // filled in, ordinaERinumera would move it to the front without a protocol.
    documenti << QStringList(CAMPI_REGISTRO);
    rigaCorrente = int(documenti.size()) - 1;
    return rigaCorrente;
}

QString RegistroAcquisti::dataRegistrazione(int indice) const {
    const QStringList& d = documenti[indice];
    return dataLunga(d.value(RegDataRegistrazione), annoRiferimento(indice));
}

int RegistroAcquisti::annoRiferimento(int indice) const {
    const QString chiave = documenti[indice].value(RegChiave);
    // Key "20240305" gives 2024. The key for no date is excluded, or its year 3000 would become
    // the reference for the record's two-digit years.
    const int annoChiave = chiave.left(4).toInt();
    if (chiave.size() == 8 && chiave != CHIAVE_SENZA_DATA && annoChiave > 0) return annoChiave;
    return anno;
}

// The result changes as soon as the record's protocol, number or date does, so callers matching
// assets must take it before editing.
ChiaveDocumento RegistroAcquisti::chiaveDi(int indice) const {
    const QStringList& d = documenti[indice];
    return {d.value(RegProtocollo), d.value(RegNumero), dataRegistrazione(indice)};
}

int RegistroAcquisti::ordinaERinumera(int indice) {
    // The documents' keys before any change: the assets are matched on them.
    QVector<ChiaveDocumento> chiavi;
    for (int i = 0; i < documenti.size(); ++i) chiavi << chiaveDi(i);

    QVector<int> ordine(documenti.size());
    std::iota(ordine.begin(), ordine.end(), 0);
    // Positions are sorted instead of records, so the old index stays known. Keys 20240310,
    // 20240105, 20240310 give the order 1, 0, 2, and with dates set the protocols 1, 2, 3 in that
    // order.
    std::stable_sort(ordine.begin(), ordine.end(), [&](int a, int b) {
        return documenti[a].value(RegChiave) < documenti[b].value(RegChiave);
    });

    QVector<QStringList> ordinati;
    QVector<NuovoProtocollo> cambi;
    int nuovaPosizione = -1;
    for (int n = 0; n < ordine.size(); ++n) {
        const int vecchio = ordine[n];
        QStringList documento = documenti[vecchio];
        const QString protocollo = dataImpostata(documento.value(RegDataRegistrazione))
                                       ? QString::number(n + 1)
                                       : QString();
        // Only documents that have assets and get a different protocol are reported, each with its
        // key from before the sort.
        if (protocollo != documento.value(RegProtocollo) &&
            campoConBeni(documento.value(RegFornitore)))
            cambi << NuovoProtocollo{chiavi[vecchio], protocollo};
        documento[RegProtocollo] = protocollo;
        ordinati << documento;
        if (vecchio == indice) nuovaPosizione = n;
    }
    documenti = ordinati;
    beni.rinumera(cambi);
    // Stays -1 when `indice` matches no record. The current row and the files are not touched
    // here.
    return nuovaPosizione;
}

bool RegistroAcquisti::elimina(int indice) {
    if (indice < 0 || indice >= documenti.size()) return false;
    if (MsgBox(QStringLiteral("Sicuro di volere eliminare il rigo selezionato ??"),
               Pulsanti::SiNo) != Risposta::Si)
        return false;
    // The assets are removed while the record is still in the list, because chiaveDi reads the key
    // from it.
    if (campoConBeni(documenti[indice].value(RegFornitore))) beni.rimuove(chiaveDi(indice));

    QVector<NuovoProtocollo> cambi;
    // Deleting the second of protocols 1, 2, 3, 4 turns 3 into 2 and 4 into 3. An empty protocol
    // stays empty.
    for (int i = indice + 1; i < documenti.size(); ++i) {
        const QString protocollo = documenti[i].value(RegProtocollo);
        if (toglieSpazi(protocollo).isEmpty()) continue;
        const QString nuovo = QString::number(
            qint64(interoLimitato(numeroIniziale(protocollo), -999999999, 999999999)) - 1);
        // The key must be taken before the new protocol is stored below, or the asset's old key
        // would be lost.
        if (campoConBeni(documenti[i].value(RegFornitore)))
            cambi << NuovoProtocollo{chiaveDi(i), nuovo};
        documenti[i][RegProtocollo] = nuovo;
    }
    beni.rinumera(cambi);
    documenti.removeAt(indice);
    // The record that moves into the freed place becomes current, or the new last one: deleting
    // index 3 of four records gives 2.
    rigaCorrente = documenti.isEmpty() ? -1 : std::min(indice, int(documenti.size()) - 1);

    const bool salvato = SalvaRegistro();
    // The record is already gone from memory even if the save failed, so totals and summary are
    // recomputed either way.
    ricalcola();
    return salvato;
}

bool RegistroAcquisti::cambiaVista() {
    if (vista == Vista::Registro) {
        if (beni.righe.isEmpty()) {
            MsgBox(QStringLiteral("La lista dei Beni Ammortizzabili è vuota"));
            return false;
        }
        vista = Vista::Beni;
        // Turns the initial -1 into 0 and brings an index beyond the end back to the last asset.
        beneCorrente = qBound(0, beneCorrente, int(beni.righe.size()) - 1);
        return true;
    }
    vista = Vista::Registro;
    SalvaBeniAmmortizzabili();
    return true;
}

bool RegistroAcquisti::chiude() {
    if (vista == Vista::Beni) {
        // Going back also saves the assets, so closing from the assets view takes a second call.
        cambiaVista();
        return false;
    }
    return true;
}

QString RegistroAcquisti::titolo() const {
    return vista == Vista::Beni ? QStringLiteral("REGISTRO dei BENI AMMORTIZZABILI")
                                : QStringLiteral("REGISTRO   A C Q U I S T I");
}

// The answer depends on the view and on the list sizes, so it must be asked again after a load, a
// deletion or a change of view.
bool RegistroAcquisti::apreAbilitato() const {
    return vista == Vista::Beni ? !beni.righe.isEmpty() : !documenti.isEmpty();
}

bool RegistroAcquisti::eliminaAbilitato() const {
    return vista == Vista::Registro && !documenti.isEmpty();
}

bool RegistroAcquisti::aggiungeAbilitato() const {
    return vista == Vista::Registro || !beni.righe.isEmpty();
}

QString RegistroAcquisti::didascaliaAggiunge() const {
    return vista == Vista::Beni
               ? QStringLiteral("Fine Uso Anticipato per il Bene Selezionato\nData e Motivazione")
               : QStringLiteral("Aggiunge");
}

QString RegistroAcquisti::didascaliaApre() const {
    return vista == Vista::Beni
               ? QStringLiteral("Seleziona il Documento che contiene i dati del Rigo Selezionato")
               : QStringLiteral("Apre ed Edita il Documento Selezionato");
}

QString RegistroAcquisti::comandoVista() const {
    return vista == Vista::Beni ? QStringLiteral("Registro Acquisti")
                                : QStringLiteral("Registro Beni Ammortizzabili");
}

std::optional<int>
RegistroAcquisti::trovaDocumentoDelBene(int indiceBene,
                                        const std::function<bool(int)>& selezionaAnno) {
    if (indiceBene < 0 || indiceBene >= beni.righe.size()) return std::nullopt;
    // Key and previous year are kept in locals because selezionaAnno loads the register again,
    // replacing the records and anno.
    const ChiaveDocumento chiave = BeniAmmortizzabili::chiaveDi(beni.righe[indiceBene]);
    const int annoPrecedente = anno;
    // The year is the end of the long date: "05/03/2022" gives 2022.
    const int annoBene =
        interoLimitato(numeroIniziale(toglieSpazi(chiave.dataRegistrazione).right(4)), 0, 9999);
    bool annoCambiato = false;
    if (annoBene != anno && selezionaAnno) annoCambiato = selezionaAnno(annoBene);

    for (int i = 0; i < documenti.size(); ++i)
        if (chiaveDi(i) == chiave) {
            // Set after the year selection, since loading moves the current row to the last
            // record.
            rigaCorrente = i;
            if (vista == Vista::Beni) cambiaVista();
            return i;
        }
    // Needed only if the year really changed; otherwise the original records are still loaded.
    if (annoCambiato) selezionaAnno(annoPrecedente);
    MsgBox(QStringLiteral("Il documento che contiene i dati relativi al rigo selezionato non è "
                          "stato registrato."));
    return std::nullopt;
}
