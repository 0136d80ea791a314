/*
 * Enters the chosen received invoices in the purchase registers of their years, adding suppliers
 * that the archive does not have yet. registraFattureRicevute builds registers, indexes and the
 * list of file copies in memory, and an error in that phase returns before Scrittura has written
 * anything. The writing then follows the order in which things depend on each other: folders,
 * copies, indexes, supplier archive, registers. From there on every failure goes through fallisce,
 * which undoes the changes recorded so far. At the end the new records are looked up again,
 * because sorting has moved them.
 */
#include "registry/fatturericevute.h"

#include "platform/interazione.h"
#include "registry/acquisti.h"
#include "registry/anagrafiche.h"
#include "registry/archivioanagrafiche.h"
#include "registry/registro_acquisti.h"
#include "registry/registro_campi.h"
#include "util/importi.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QMultiHash>

#include <map>
#include <memory>

// Registering is done in memory first (registers, supplier archive, side
// files), then written file by file; the bytes each file had are kept, so
// that a failure half-way puts every file back as it was.

namespace {

const QString EURO = QStringLiteral("Euro");

// A file about to be replaced: what it held (nothing when it did not exist).
struct Ripristino {
    QString percorso;
    // No value and an empty value differ: the first makes annulla delete the file, the second
    // writes it back empty.
    std::optional<QByteArray> prima;
};

// A journal of the changes made on disk. Nothing is undone by itself when the object goes away:
// the caller must call annulla on failure, as fallisce does.
class Scrittura {
public:
    bool scrive(const QString& percorso, const QByteArray& bytes, TipoFile tipo, QString& errore,
                bool sincronizza = true) {
        const FileLetto letto = leggeFile(percorso, TipoFile::Copia);
        // A file that exists but cannot be read stops the writing, since its old bytes could not
        // be put back later.
        if (!letto.letto() && !letto.mancante()) {
            errore = letto.messaggio(percorso) + NON_SOVRASCRITTO;
            return false;
        }
        // Recorded before the write, so that a write that fails half-way is undone as well.
        fatti.push_back({percorso, letto.letto() ? std::optional(letto.bytes) : std::nullopt});
        const Esito esito = scriveFileDati(percorso, bytes, tipo, sincronizza);
        if (!esito) {
            errore = esito.errore;
            return false;
        }
        return true;
    }
    bool creaCartella(const QString& percorso, QString& errore) {
        // A folder that was already there is not recorded, so annulla does not try to remove it.
        if (esisteCartella(percorso)) return true;
        const Esito esito = ::creaCartella(percorso);
        if (!esito) {
            errore = esito.errore;
            return false;
        }
        cartelle.push_back(percorso);
        return true;
    }
    // A file replaced by someone else's safe writing.
    void fatto(const QString& percorso, std::optional<QByteArray> prima) {
        fatti.push_back({percorso, std::move(prima)});
    }
    // Everything back as it was, the last change first.
    void annulla() {
        for (auto it = fatti.rbegin(); it != fatti.rend(); ++it) {
            if (it->prima) scriveFileAtomico(it->percorso, *it->prima);
            else eliminaFile(it->percorso);
        }
        // Folders go after the files they hold, and in reverse: the year's folder was created
        // before FattureRicevute inside it, so the inner one is removed first.
        for (auto it = cartelle.rbegin(); it != cartelle.rend(); ++it) eliminaCartella(*it);
        // Emptied so that a second call finds nothing to undo.
        fatti.clear();
        cartelle.clear();
    }

private:
    std::vector<Ripristino> fatti;
    std::vector<QString> cartelle;
};

QString cartellaAnno(const QString& cartellaUtente, int anno) {
    return trovaPercorso(trovaPercorso(cartellaUtente) + QLatin1Char('/') + QString::number(anno));
}

// The name the file gets in FattureRicevute: its own, unless another file
// of that name is there already (then "_2", "_3" ... before the extension).
QString nomeLibero(const QString& cartella, const QString& nome, const QByteArray& contenuto,
                   const QSet<QString>& presi, bool& giaPresente) {
    giaPresente = false;
    // The extension starts at the first dot, so "fattura.xml.p7m" becomes "fattura_2.xml.p7m" and
    // keeps both its parts.
    const qsizetype punto = nome.indexOf(QLatin1Char('.'));
    const QString radice = punto < 0 ? nome : nome.left(punto);
    const QString estensione = punto < 0 ? QString() : nome.mid(punto);
    // No upper limit: the search ends at the first name that is free or that already holds the
    // same bytes.
    for (int n = 1;; ++n) {
        const QString candidato =
            n == 1 ? nome : radice + QLatin1Char('_') + QString::number(n) + estensione;
        // Names given earlier in this run are not on disk yet, because the copies are written at
        // the end. They are compared in lower case, so that "A.xml" and "a.xml" do not end up as
        // one file where the file system ignores case.
        if (presi.contains(candidato.toLower())) {
            continue;
        }
        const QString percorso = cartella + QLatin1Char('/') + candidato;
        if (!esiste(percorso)) return candidato;
        const FileLetto letto = leggeFile(percorso, TipoFile::Copia);
        // The same name with the same bytes is a copy already made: it is reused and not written
        // again. Other bytes, or a file that cannot be read, lead to the next number.
        if (letto.letto() && letto.bytes == contenuto) {
            giaPresente = true;
            return candidato;
        }
    }
}

QString importoOVuoto(double valore) {
    return valore == 0 ? QString() : Formatta(valore, EURO);
}

} // namespace

EsitoRegistrazioneRicevute registraFattureRicevute(QList<FatturaRicevuta>& fatture,
                                                   const QString& cartellaUtente,
                                                   const QString& cartellaArchivio) {
    const InEuro euro;
    EsitoRegistrazioneRicevute esito;
    // These point into the caller's list, which must not grow or shrink until the function
    // returns.
    QList<FatturaRicevuta*> daRegistrare;
    for (FatturaRicevuta& f : fatture)
        if (f.inclusa && f.stato == StatoRicevuta::Nuova) daRegistrare << &f;
    // Nothing to register counts as success, and neither the archive nor the registers are opened.
    if (daRegistrare.isEmpty()) {
        esito.ok = true;
        return esito;
    }

    // The supplier archive: each supplier found by its VAT number (or fiscal
    // code), the others added through the archive's own save.
    ArchivioAnagrafiche archivio(TipoArchivio::Fornitori, cartellaArchivio, cartellaArchivio, {});
    QString motivo;
    if (!archivio.apreSenzaChiedere(motivo)) {
        esito.errore = motivo;
        return esito;
    }
    archivio.carica();
    // Going on with an archive that was not read would later save it over the suppliers in the
    // file.
    if (!archivio.erroreDiLettura().isEmpty()) {
        esito.errore = archivio.erroreDiLettura() + NON_SOVRASCRITTO;
        return esito;
    }
    // Gives the first archive row that matches, or -1. VAT numbers are compared in normalised
    // form, and a row without one also matches when its fiscal code is the same number. The
    // invoice's own fiscal code is used only when it has no VAT number, and there case does not
    // matter.
    const auto trovaFornitore = [&](const FatturaRicevuta& f) -> int {
        for (int i = 0; i < archivio.righe(); ++i) {
            const Identificativi id =
                separaIdentificativi(archivio.cella(i, COLONNA_IDENTIFICATIVI));
            const QString cercata = partitaIvaNormalizzata(f.partitaIva);
            if (!cercata.isEmpty() && (partitaIvaNormalizzata(id.partitaIva) == cercata ||
                                       (id.partitaIva.isEmpty() &&
                                        partitaIvaNormalizzata(id.codiceFiscale) == cercata)))
                return i;
            if (f.partitaIva.isEmpty() && !f.codiceFiscale.isEmpty() &&
                id.codiceFiscale.compare(f.codiceFiscale, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    };

    std::map<int, std::unique_ptr<RegistroAcquisti>> registri;
    std::map<int, QList<VoceIndiceRicevute>> indici;
    std::map<int, QSet<QString>> nomiPresi;
    QList<QPair<QString, QByteArray>> copie; // path, bytes
    for (FatturaRicevuta* f : daRegistrare) {
        int riga = trovaFornitore(*f);
        // The added row is taken to be the last one. Later invoices search it too, so two invoices
        // with the same new VAT number share one row once the first has added it.
        if (riga < 0) {
            archivio.aggiungeRiga(f->anagrafica);
            riga = archivio.righe() - 1;
        }
        const Identificativi id = separaIdentificativi(archivio.cella(riga, COLONNA_IDENTIFICATIVI));
        // Built from the archive's row and not from the invoice, so the register carries the
        // supplier as the archive knows it.
        const QString stringa = stringaFornitore(archivio.riga(riga), id.partitaIva, id.codiceFiscale);

        // A new year gives an empty pointer here, and only then are its register and index read;
        // later invoices of that year add to the same objects.
        auto& registro = registri[f->anno];
        if (!registro) {
            registro = std::make_unique<RegistroAcquisti>();
            registro->cartellaUtente = cartellaUtente;
            registro->anno = f->anno;
            const QString percorso = percorsoRegistro(cartellaUtente, QString::number(f->anno));
            const FileLetto letto = leggeFile(percorso, TipoFile::Registro);
            // A missing file is accepted, as the year may have no register yet. One that exists
            // but cannot be read stops everything, because it would be replaced at the end; the
            // index below follows the same rule.
            if (!letto.letto() && !letto.mancante()) {
                esito.errore = letto.messaggio(percorso) + NON_SOVRASCRITTO;
                return esito;
            }
            registro->caricaBytes(letto.bytes);
            const QString indice = cartellaAnno(cartellaUtente, f->anno) + QLatin1Char('/') +
                                   CARTELLA_FATTURE_RICEVUTE + QLatin1Char('/') +
                                   FILE_INDICE_RICEVUTE;
            const FileLetto giaScritto = leggeFile(trovaPercorso(indice), TipoFile::Testo);
            if (!giaScritto.letto() && !giaScritto.mancante()) {
                esito.errore = giaScritto.messaggio(indice) + NON_SOVRASCRITTO;
                return esito;
            }
            indici[f->anno] = leggeIndiceRicevute(giaScritto.bytes);
        }

        DocumentoAcquisto documento(*registro);
        const int nuova = registro->aggiungeRigaVuota();
        documento.ImpostaDocumento(false, nuova);
        documento.fornitore = stringa;
        documento.numero = f->numero;
        documento.dataEmissione = f->dataEmissione;
        // The payment date starts as the null date; the invoice's due date goes only into the
        // index entry below.
        documento.dataPagamento = DATA_NULLA;
        documento.dataRegistrazione = documento.primaDataRegistrazione();
        // A document dated after the day proposed (issued later today's
        // year) is registered on its own date: the date check would refuse it.
        if (dataConfrontabile(documento.dataEmissione) > dataConfrontabile(documento.dataRegistrazione))
            documento.dataRegistrazione = documento.dataEmissione;
        documento.righi = f->righi;
        // Sorted once for all at the end: sorting at each of a thousand
        // documents would cost a thousand times the whole register.
        if (!documento.registra(false)) {
            // Scrittura has not begun, so a plain return is enough: the changed registers and the
            // added suppliers exist only in memory.
            esito.errore = QStringLiteral("Il documento ") + f->numero +
                           QStringLiteral(" non si può registrare: date non corrette.");
            return esito;
        }

        const QString cartella = cartellaAnno(cartellaUtente, f->anno) + QLatin1Char('/') +
                                 CARTELLA_FATTURE_RICEVUTE;
        bool giaPresente = false;
        const QString nome =
            nomeLibero(cartella, nomeFileSicuro(f->nomeFile), f->contenuto, nomiPresi[f->anno], giaPresente);
        if (!giaPresente && !nomiPresi[f->anno].contains(nome.toLower()))
            copie << qMakePair(cartella + QLatin1Char('/') + nome, f->contenuto);
        // In lower case, the form in which nomeLibero looks names up.
        nomiPresi[f->anno].insert(nome.toLower());
        // An entry is added even when the copy was already there. Withholding and stamp are left
        // blank at zero, while the total is written in any case.
        indici[f->anno] << VoceIndiceRicevute{f->partitaIva,
                                              f->numero,
                                              f->dataEmissione,
                                              nome,
                                              importoOVuoto(f->ritenuta),
                                              importoOVuoto(f->bollo),
                                              f->scadenza,
                                              Formatta(f->totale, EURO),
                                              f->firmato ? FIRMATARIO_NON_VERIFICATO : QString()};
    }

    // From here the row indices given by aggiungeRigaVuota no longer hold, as sorting moves the
    // records.
    for (auto& [anno, registro] : registri) {
        registro->ordinaERinumera(-1);
        registro->beni.ordina();
    }

    // The writing, undone as a whole when any part fails.
    Scrittura scrittura;
    // Undoes the recorded changes and returns the outcome with the reason, so a failing step needs
    // only to return its result.
    const auto fallisce = [&](const QString& errore) {
        scrittura.annulla();
        esito.errore = errore + QStringLiteral("\r\nNessuna fattura è stata registrata.");
        return esito;
    };
    QString errore;
    for (const auto& [anno, registro] : registri)
        if (!scrittura.creaCartella(cartellaAnno(cartellaUtente, anno), errore) ||
            !scrittura.creaCartella(cartellaAnno(cartellaUtente, anno) + QLatin1Char('/') +
                                        CARTELLA_FATTURE_RICEVUTE,
                                    errore))
            return fallisce(errore);
    // The copies are forced to the disk together, before anything points at them.
    for (const auto& [percorso, bytes] : copie)
        if (!scrittura.scrive(percorso, bytes, TipoFile::FatturaRicevuta, errore, false))
            return fallisce(errore);
    // The copies were written with sincronizza false; one call for each year stands in for a sync
    // of every file. It has to come before the indexes, which after a power cut could otherwise
    // name files that never reached the disk.
    for (const auto& [anno, registro] : registri)
        if (const Esito sincronizzato = sincronizzaDisco(cartellaAnno(cartellaUtente, anno)); !sincronizzato)
            return fallisce(sincronizzato.errore);
    for (const auto& [anno, voci] : indici)
        if (!scrittura.scrive(cartellaAnno(cartellaUtente, anno) + QLatin1Char('/') +
                                  CARTELLA_FATTURE_RICEVUTE + QLatin1Char('/') + FILE_INDICE_RICEVUTE,
                              bytesIndiceRicevute(voci), TipoFile::Testo, errore))
            return fallisce(errore);
    if (archivio.modificato()) {
        // The old bytes are read before the save, because the archive writes its own file and
        // Scrittura does not see what was there.
        const FileLetto prima = leggeFile(archivio.percorso(), TipoFile::Archivio);
        // The archive's own save (a failure is shown to the user by it).
        if (!archivio.salva())
            return fallisce(QStringLiteral("L'archivio dei fornitori non è stato salvato."));
        // Without this record, a failure in the registers below would leave the new suppliers in
        // the archive.
        scrittura.fatto(archivio.percorso(),
                        prima.letto() ? std::optional(prima.bytes) : std::nullopt);
    }
    // The registers come last, when the copies, indexes and suppliers that belong to their records
    // are in place.
    for (const auto& [anno, registro] : registri)
        if (!scrittura.scrive(percorsoRegistro(cartellaUtente, QString::number(anno)),
                              registro->bytes(), TipoFile::Registro, errore))
            return fallisce(errore);

    esito.ok = true;
    esito.registrate = int(daRegistrare.size());
    // Where the new records stand once sorted: found by their supplier,
    // number and issue date (each record's key computed once).
    std::map<int, QMultiHash<QString, int>> posizioni;
    for (const auto& [anno, registro] : registri) {
        QMultiHash<QString, int>& righe = posizioni[anno];
        // From the last row to the first, because find on a QMultiHash gives the latest value
        // inserted for a key. With equal records in rows 4 and 9, row 9 goes in first and row 4 is
        // found first.
        for (int i = registro->numeroDocumenti() - 1; i >= 0; --i) {
            const QStringList& d = registro->documenti[i];
            // This key and the one looked up below must be put together in the same way. The
            // register's date passes through dataLunga with the register's year, to match the form
            // of the invoice's issue date.
            righe.insert(partitaIvaDelFornitore(leggeCampoFornitore(d.value(RegFornitore)).fornitore) +
                             QLatin1Char('\t') + d.value(RegNumero) + QLatin1Char('\t') +
                             dataLunga(d.value(RegDataEmissione), anno),
                         i);
        }
    }
    for (const FatturaRicevuta* f : daRegistrare) {
        QMultiHash<QString, int>& righe = posizioni[f->anno];
        const QString chiave = partitaIvaNormalizzata(f->partitaIva) + QLatin1Char('\t') +
                               f->numero + QLatin1Char('\t') + f->dataEmissione;
        const auto trovata = righe.find(chiave);
        // A record that is not found again is only left out of nuoveRighe: the files are already
        // written and registrate still counts it.
        if (trovata == righe.end()) continue;
        esito.nuoveRighe << qMakePair(f->anno, trovata.value());
        // Removed once used, so that a second invoice with the same supplier, number and date gets
        // the next row and not this one again.
        righe.erase(trovata);
    }
    return esito;
}
