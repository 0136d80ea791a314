/*
 * Turns received electronic invoice files, loose or inside zips, into documents ready for the
 * purchase register, each with a state and, where needed, a reason. leggeFileRicevuti gathers the
 * files and takes the XML out of signed ones; esaminaFileRicevuti then parses each file, maps
 * every invoice body with mappaCorpo and marks those addressed to someone else, already registered
 * or repeated in the same batch. A file that fails stays in the list with its error, so one bad
 * file does not stop the others. A single key of supplier VAT number, document number and date
 * links incoming documents, register rows and the index of stored files.
 */
#include "registry/fatturericevute.h"

#include "invoice/elettronica/datifatturaelettronica.h"
#include "invoice/elettronica/firmap7m.h"
#include "invoice/elettronica/vistafatturapa.h"
#include "platform/interazione.h"
#include "registry/acquisti.h"
#include "registry/acquisti_righi.h"
#include "registry/anagrafiche.h"
#include "registry/archivioanagrafiche.h"
#include "registry/registro_acquisti.h"
#include "registry/registro_campi.h"
#include "shell/libreriazip.h"
#include "system/servizi.h"
#include "util/cp1252.h"
#include "util/filedati.h"
#include "util/importi.h"

#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <map>
#include <memory>

namespace {

const QString EURO = QStringLiteral("Euro");
// What the description of a register row keeps of the invoice's first line.
constexpr int LUNGHEZZA_DESCRIZIONE = 40;

QString dueLivelli(const QString& zip, const QString& voce) {
    return zip + QStringLiteral(" » ") + voce;
}

bool nomeFinisceCon(const QString& nome, const char* estensione) {
    return nome.endsWith(QLatin1String(estensione), Qt::CaseInsensitive);
}

// The content and the XML stay empty. A filled errore is what makes estraeXml leave the entry
// alone and esaminaFileRicevuti report it without parsing.
FileRicevuto illeggibile(const QString& origine, const QString& nome, const QString& motivo) {
    FileRicevuto f;
    f.origine = origine;
    f.nome = nome;
    f.errore = motivo;
    return f;
}

QString troppoGrandePer(TipoFile tipo, qint64 dimensione) {
    const LimiteFile& limite = limiteFile(tipo);
    // The Italian locale is fixed so that the figures suit the Italian sentence whatever the
    // system's settings: 5242880 is written 5.242.880.
    const QLocale it(QLocale::Italian);
    return QStringLiteral("è troppo grande per ") + QString::fromUtf8(limite.nome) +
           QStringLiteral(" (") + it.toString(dimensione) + QStringLiteral(" byte; al massimo ") +
           it.toString(limite.byteMassimi) + QLatin1Char(')');
}

// Failures have two levels. One that concerns the whole zip adds a single entry under the zip's
// own name and ends the reading; one that concerns an entry is listed under "zip » entry" and the
// loop goes on.
void leggeZip(const QString& percorso, QList<FileRicevuto>& file) {
    const QString nomeZip = QFileInfo(percorso).fileName();
    const FileLetto letto = leggeFile(percorso, TipoFile::ZipFattureRicevute);
    if (!letto.letto()) {
        file << illeggibile(percorso, nomeZip, letto.motivo);
        return;
    }
    QString errore;
    const ZipAperto zip = apreZipInMemoria(letto.bytes, errore);
    if (!zip) {
        file << illeggibile(percorso, nomeZip,
                            QStringLiteral("non è un archivio zip leggibile: ") + errore);
        return;
    }
    const LibreriaZip& lz = *libreriaZip();
    const zip_int64_t voci = lz.zip_get_num_entries(zip.get(), 0);
    if (voci > VOCI_MASSIME_ZIP) {
        file << illeggibile(percorso, nomeZip,
                            QStringLiteral("contiene troppi file (") + QString::number(voci) +
                                QStringLiteral("; al massimo ") + QString::number(VOCI_MASSIME_ZIP) +
                                QLatin1Char(')'));
        return;
    }
    // What the entries expand to is bounded as the zip itself is: a zip bomb
    // stops at the limit instead of filling the memory or the time.
    const qint64 massimoVoce = limiteFile(TipoFile::FatturaRicevuta).byteMassimi;
    qint64 espansi = 0;
    for (zip_int64_t i = 0; i < voci; ++i) {
        const char* c = lz.zip_get_name(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        // An entry without a readable name becomes an empty text, which fails the extension test
        // below and is therefore listed as an error, not lost.
        const QString voce = c ? QString::fromUtf8(c) : QString();
        if (voce.endsWith(QLatin1Char('/'))) continue; // a folder
        // Only the last part of the path is judged, so invoices in sub-folders of the zip are
        // found. Service files and names starting with a dot, such as the ._ files macOS adds, are
        // skipped without an entry.
        const QString nome = voce.section(QLatin1Char('/'), -1);
        if (fileDiServizio(nome) || nome.startsWith(QLatin1Char('.'))) continue;
        const QString origine = dueLivelli(percorso, voce);
        if (!nomeFinisceCon(nome, ".xml") && !nomeFinisceCon(nome, ".p7m")) {
            file << illeggibile(origine, nome,
                                QStringLiteral("non è un file .xml né .p7m"));
            continue;
        }
        const std::optional<qint64> dimensione = dimensioneVoceZip(zip.get(), zip_uint64_t(i));
        if (!dimensione) {
            file << illeggibile(origine, nome, QStringLiteral("non si può leggere dall'archivio"));
            continue;
        }
        if (*dimensione > massimoVoce) {
            file << illeggibile(origine, nome, troppoGrandePer(TipoFile::FatturaRicevuta, *dimensione));
            continue;
        }
        // The sum is tested before the entry is extracted, so the one that would pass the limit is
        // never expanded. Entries refused above for their own size do not count, and the files
        // already read stay in the list.
        espansi += *dimensione;
        if (espansi > limiteFile(TipoFile::ZipFattureRicevute).byteMassimi) {
            file << illeggibile(percorso, nomeZip,
                                QStringLiteral("i file che contiene, estratti, superano ") +
                                    QLocale(QLocale::Italian).toString(
                                        limiteFile(TipoFile::ZipFattureRicevute).byteMassimi) +
                                    QStringLiteral(" byte: i restanti non sono stati letti"));
            return;
        }
        const std::optional<QByteArray> contenuto =
            contenutoVoceZip(zip.get(), zip_uint64_t(i), massimoVoce);
        if (!contenuto) {
            file << illeggibile(origine, nome,
                                QStringLiteral("non si può leggere dall'archivio (danneggiato)"));
            continue;
        }
        FileRicevuto f;
        f.origine = origine;
        f.nome = nome;
        f.contenuto = *contenuto;
        estraeXml(f);
        file << f;
    }
}

// The identifiers as compared: upper case, no blanks, a VAT number without
// its country code.
QString normalizzato(const QString& codice) {
    // Only ordinary blanks are removed and the country code stays; partitaIvaNormalizzata is the
    // one that drops it.
    QString c = codice.toUpper();
    c.remove(QLatin1Char(' '));
    return c;
}

// Builds the text by which two documents count as the same: "IT01234567890", "12/a" and a date
// give "01234567890", "12/A" and that date, joined by TABs. The number goes through
// testoPerRegistro because the register holds cleaned text, and an uncleaned number might not
// match it. The date is compared as written, so callers must pass it in one same form.
QString chiaveRicevuta(const QString& partitaIva, const QString& numero, const QString& data) {
    return partitaIvaNormalizzata(partitaIva) + QLatin1Char('\t') +
           testoPerRegistro(numero).toUpper() + QLatin1Char('\t') + data;
}

// The years of a user folder: its sub-folders named with four digits.
QList<int> anniDellaCartella(const QString& cartellaUtente) {
    QList<int> anni;
    static const QRegularExpression quattroCifre(QStringLiteral("^\\d{4}$"));
    for (const QString& nome : elencaSottocartelle(trovaPercorso(cartellaUtente)))
        if (quattroCifre.match(nome).hasMatch()) anni << nome.toInt();
    return anni;
}

// The documents already in the user's registers, by supplier VAT number,
// number and issue date.
QSet<QString> chiaviRegistrate(const QString& cartellaUtente) {
    QSet<QString> chiavi;
    for (int anno : anniDellaCartella(cartellaUtente)) {
        const FileLetto letto =
            leggeFile(percorsoRegistro(cartellaUtente, QString::number(anno)), TipoFile::Registro);
        // A year whose register is missing or cannot be read adds no keys.
        if (!letto.letto()) continue;
        RegistroAcquisti registro;
        registro.anno = anno;
        registro.caricaBytes(letto.bytes);
        for (int i = 0; i < registro.numeroDocumenti(); ++i) {
            const QStringList& d = registro.documenti[i];
            const QString partitaIva =
                partitaIvaDelFornitore(leggeCampoFornitore(d.value(RegFornitore)).fornitore);
            // Without a supplier identifier the key would hold only number and date, and "1" of
            // the same day from two different suppliers would look like one document.
            if (partitaIva.isEmpty()) continue;
            // The register's date is passed through dataLunga with the row's reference year,
            // because the key compares dates as plain text.
            chiavi.insert(chiaveRicevuta(
                partitaIva, d.value(RegNumero),
                dataLunga(d.value(RegDataEmissione), registro.annoRiferimento(i))));
        }
    }
    return chiavi;
}

QString accorciato(const QString& testo, int lunghezza) {
    if (testo.size() <= lunghezza) return testo;
    // The three dots count towards the length: with 40, at most 37 characters are kept, and a
    // blank left at the cut is removed before the dots.
    return testo.left(lunghezza - 3).trimmed() + QStringLiteral("...");
}

double somma(double a, const QString& testo) {
    // A missing or unreadable amount counts as zero, so it does not spoil the sum.
    return a + numeroXml(testo).value_or(0);
}

QString aliquotaIntera(const QString& aliquota) {
    // The rate is written with two decimals first ("22" gives "22.00") and then becomes the text
    // of a register cell. The description and the rate column both use this result, so they agree.
    const double valore = numeroXml(aliquota).value_or(0);
    return cellaDigitata(AcqAliquotaIva, QString::number(valore, 'f', 2)).cella;
}

} // namespace

// The current currency and symbol are globals. They are saved in the initialiser list, before
// impostaValutaAnno runs in the body, and the destructor puts them back however the scope is left.
// Objects of this type may be nested, since they are destroyed in reverse order.
InEuro::InEuro() : valuta(ValutaCorrente), simbolo(SimboloValuta) {
    impostaValutaAnno(2002);
}

InEuro::~InEuro() {
    ValutaCorrente = valuta;
    SimboloValuta = simbolo;
}

QString partitaIvaNormalizzata(const QString& partitaIva) {
    QString c = normalizzato(partitaIva);
    // "IT" is dropped only before a digit, so "IT01234567890" becomes "01234567890" while a fiscal
    // code that begins with the letters IT followed by another letter is kept whole. Other country
    // codes stay. The length test comes first because it protects the access to c[2].
    if (c.size() > 2 && c.startsWith(QLatin1String("IT")) && c[2].isDigit()) c = c.mid(2);
    return c;
}

QString partitaIvaDelFornitore(const QString& stringaFornitore) {
    const DatiFornitore fornitore = leggeFornitore(stringaFornitore);
    // The fiscal code stands in when the supplier has no VAT number; the result is empty only when
    // neither gives anything.
    return partitaIvaNormalizzata(fornitore.partitaIva.isEmpty() ? fornitore.codiceFiscale
                                                                 : fornitore.partitaIva);
}

bool fileDiServizio(const QString& nome) {
    // The pattern is tied to the end of the name: "IT01234567890_00001_MT_001.xml" is a service
    // file, "IT01234567890_00001.xml" is an invoice.
    static const QRegularExpression servizio(
        QStringLiteral("_(MT|RC|NS|MC|NE|DT|AT|EC|SE)_\\d+\\.xml(\\.p7m)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return servizio.match(nome).hasMatch();
}

void estraeXml(FileRicevuto& file) {
    if (!file.errore.isEmpty()) return;
    // The content is examined as well as the name, so a signed file that was renamed .xml is still
    // unwrapped.
    if (nomeFinisceCon(file.nome, ".p7m") || sembraP7m(file.contenuto)) {
        const ContenutoFirmato sbustato = sbustaP7m(file.contenuto);
        if (!sbustato.errore.isEmpty()) {
            file.errore = sbustato.errore;
            return;
        }
        // The limit is applied again because the earlier checks measured the signed envelope, not
        // what came out of it.
        if (sbustato.contenuto.size() > limiteFile(TipoFile::FatturaRicevuta).byteMassimi) {
            file.errore = troppoGrandePer(TipoFile::FatturaRicevuta, sbustato.contenuto.size());
            return;
        }
        file.xml = sbustato.contenuto;
        // Set only once the unwrapping has succeeded: it says that the file was in a signed
        // envelope, not that the signature was verified.
        file.firmato = true;
        return;
    }
    file.xml = file.contenuto;
}

QList<FileRicevuto> leggeFileRicevuti(const QStringList& percorsi) {
    QList<FileRicevuto> file;
    for (const QString& percorso : percorsi) {
        const QString nome = QFileInfo(percorso).fileName();
        if (nomeFinisceCon(nome, ".zip")) {
            leggeZip(percorso, file);
            continue;
        }
        // Outside a zip the extension is not tested: a file with another name is read, and whether
        // it is an invoice is decided by the parsing. The results keep the order of the paths,
        // with a zip's entries in the zip's place.
        if (fileDiServizio(nome)) continue;
        const FileLetto letto = leggeFile(percorso, TipoFile::FatturaRicevuta);
        if (!letto.letto()) {
            file << illeggibile(percorso, nome, letto.motivo);
            continue;
        }
        FileRicevuto f;
        f.origine = percorso;
        f.nome = nome;
        f.contenuto = letto.bytes;
        estraeXml(f);
        file << f;
    }
    return file;
}

QString testoStato(StatoRicevuta stato) {
    switch (stato) {
    case StatoRicevuta::Nuova: return QStringLiteral("nuova");
    case StatoRicevuta::GiaRegistrata: return QStringLiteral("già registrata");
    case StatoRicevuta::NonNostra: return QStringLiteral("non nostra");
    case StatoRicevuta::NonImportata: return QStringLiteral("non importata");
    case StatoRicevuta::Illeggibile: return QStringLiteral("illeggibile");
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new state lacks its text.
    return {};
}

QString testoPerRegistro(const QString& testo) {
    // Line breaks and TABs between words become blanks first: the cleaner
    // would drop them and glue the words.
    QString t = testo;
    for (QChar& c : t) {
        const ushort u = c.unicode();
        // 160 is the no-break space, which becomes an ordinary blank like the control characters.
        if (u < 32 || u == 160) c = QLatin1Char(' ');
    }
    t = PulisceTesto(t);
    // The register is written in code page 1252. The replacement goes one character at a time, so
    // only what the code page lacks, such as Ł, becomes a question mark and the rest of the text
    // is kept.
    if (!rappresentabileCp1252(t)) {
        QString sostituito;
        for (const QChar c : t)
            sostituito += rappresentabileCp1252(QString(c)) ? c : QLatin1Char('?');
        t = sostituito;
    }
    return testoSuUnaRiga(t);
}

FatturaRicevuta mappaCorpo(const FatturaLetta& fattura, int indice) {
    // Not otherwise used, but it must live to the end of the function: Formatta and
    // calcolaRigoAcquisto run while the currency is set to the euro.
    const InEuro euro;
    FatturaRicevuta f;
    f.corpo = indice;
    // indice must be a valid position in corpi; esaminaFileRicevuti takes it from its loop over
    // that list.
    const CorpoLetto& c = fattura.corpi[indice];
    const SoggettoLetto& s = fattura.cedente;
    f.tipoDocumento = c.tipoDocumento;
    f.partitaIva = testoPerRegistro(s.partitaIva);
    f.codiceFiscale = testoPerRegistro(s.codiceFiscale);
    f.nominativo = testoPerRegistro(s.nominativo());
    // A row in the layout of the supplier archive: the columns not assigned here stay as rigaVuota
    // made them.
    f.anagrafica = rigaVuota();
    f.anagrafica[0] = f.nominativo;
    f.anagrafica[2] = testoPerRegistro(s.comune);
    f.anagrafica[3] = testoPerRegistro(s.provincia);
    f.anagrafica[4] = testoPerRegistro(s.cap);
    f.anagrafica[5] = testoPerRegistro(s.indirizzoCompleto());
    f.anagrafica[COLONNA_IDENTIFICATIVI] = colonnaIdentificativi(f.partitaIva, f.codiceFiscale);
    f.numero = testoPerRegistro(c.numero);
    f.dataEmissione = dataXmlInItaliano(c.data);
    const QDate data = QDate::fromString(c.data.trimmed(), QStringLiteral("yyyy-MM-dd"));
    // Year 0 marks an invalid date and is what makes the document unreadable further down.
    f.anno = data.isValid() ? data.year() : 0;

    // TD04 is the credit note, whose amounts reduce the purchases: 100 taxable and 22 tax become
    // -100 and -22.
    const double segno = c.tipoDocumento == u"TD04" ? -1 : 1;
    const QString prima = c.linee.isEmpty() ? QString() : testoPerRegistro(c.linee.first().descrizione);
    // One register row for each VAT summary, all described by the invoice's first line. The limit
    // of 40 applies to that line alone, before the rate or the exemption code is added: "Toner"
    // with natura N4 gives "Toner N4" and an empty rate cell. With no lines the final trimmed
    // removes the leading blank.
    for (const RiepilogoLetto& r : c.riepiloghi) {
        QStringList rigo = rigoAcquistoVuoto();
        const QString aliquota =
            r.natura.isEmpty() ? QStringLiteral("IVA ") + aliquotaIntera(r.aliquotaIva) +
                                     QLatin1Char('%')
                               : testoPerRegistro(r.natura);
        rigo[AcqDescrizione] =
            (accorciato(prima, LUNGHEZZA_DESCRIZIONE) + QLatin1Char(' ') + aliquota).trimmed();
        rigo[AcqImponibile] = Formatta(segno * numeroXml(r.imponibile).value_or(0), EURO);
        rigo[AcqAliquotaIva] = r.natura.isEmpty() ? aliquotaIntera(r.aliquotaIva) : QString();
        // Called after the taxable amount and the rate are in the row, since the calculation works
        // on the row itself. f.iva below adds up the tax stated in the invoice instead.
        calcolaRigoAcquisto(rigo);
        f.righi << rigo;
        f.imponibile = somma(f.imponibile, r.imponibile);
        f.iva = somma(f.iva, r.imposta);
    }
    for (const RitenutaLetta& r : c.ritenute) f.ritenuta = somma(f.ritenuta, r.importo);
    f.bollo = numeroXml(c.bollo).value_or(0);
    // Without a readable total, taxable plus tax is used. This comes before the sign is applied:
    // for a credit note of 100 + 22 the total is 122 here and -122 after the lines below. Applying
    // the sign earlier would turn the fallback positive again.
    f.totale = numeroXml(c.totale).value_or(f.imponibile + f.iva);
    f.imponibile *= segno;
    f.iva *= segno;
    f.totale *= segno;
    // Only the first payment that has a due date counts; later instalments are not kept.
    for (const PagamentoLetto& p : c.pagamenti)
        if (!p.scadenza.isEmpty()) {
            f.scadenza = dataXmlInItaliano(p.scadenza);
            break;
        }

    static const QSet<QString> acquisti = {
        QStringLiteral("TD01"), QStringLiteral("TD02"), QStringLiteral("TD03"),
        QStringLiteral("TD04"), QStringLiteral("TD05"), QStringLiteral("TD06"),
        QStringLiteral("TD24"), QStringLiteral("TD25")};
    static const QSet<QString> integrazioni = {QStringLiteral("TD16"), QStringLiteral("TD17"),
                                               QStringLiteral("TD18"), QStringLiteral("TD19")};
    // The first test that applies gives the state and the reason. The document type comes before
    // the date and the summary, so a type that is not imported is reported as such even when its
    // date is invalid too.
    if (integrazioni.contains(c.tipoDocumento)) {
        f.stato = StatoRicevuta::NonImportata;
        f.motivo = c.tipoDocumento + QStringLiteral(": integrazione o autofattura, non è un acquisto "
                                                    "da registrare");
    } else if (!acquisti.contains(c.tipoDocumento)) {
        f.stato = StatoRicevuta::NonImportata;
        f.motivo = QStringLiteral("tipo di documento ") + c.tipoDocumento +
                   QStringLiteral(" non importato");
    } else if (f.anno <= 0) {
        f.stato = StatoRicevuta::Illeggibile;
        f.motivo = QStringLiteral("la data del documento «") + c.data +
                   QStringLiteral("» non è valida");
    } else if (c.riepiloghi.isEmpty()) {
        f.stato = StatoRicevuta::Illeggibile;
        f.motivo = QStringLiteral("il documento non ha il riepilogo IVA");
    } else {
        f.stato = StatoRicevuta::Nuova;
    }
    return f;
}

QList<FatturaRicevuta> esaminaFileRicevuti(const QList<FileRicevuto>& file,
                                           const QString& cartellaUtente) {
    const DatiFatturaElettronica dati = leggeDatiFatturaElettronica(cartellaUtente);
    const QString nostraPartitaIva =
        partitaIvaNormalizzata(dati.valore(CampoFatturaElettronica::PartitaIva));
    const QString nostroCodice = normalizzato(dati.valore(CampoFatturaElettronica::CodiceFiscale));
    // All the registers are read once, before the loop, whatever the number of files.
    QSet<QString> registrate = chiaviRegistrate(cartellaUtente);
    QSet<QString> inQuestaImportazione;

    QList<FatturaRicevuta> fatture;
    for (const FileRicevuto& f : file) {
        const auto base = [&] {
            FatturaRicevuta r;
            r.origine = f.origine;
            r.nomeFile = f.nome;
            r.contenuto = f.contenuto;
            r.firmato = f.firmato;
            return r;
        };
        // Here and after a failed parse only the reason is set; the state stays the one a new
        // FatturaRicevuta has.
        if (!f.errore.isEmpty()) {
            FatturaRicevuta r = base();
            r.motivo = f.errore;
            fatture << r;
            continue;
        }
        const FatturaLetta letta = leggeFatturaPA(f.xml);
        if (!letta.letta()) {
            FatturaRicevuta r = base();
            r.motivo = letta.errore;
            fatture << r;
            continue;
        }
        const QString suaPartitaIva = partitaIvaNormalizzata(letta.cessionario.partitaIva);
        const QString suoCodice = normalizzato(letta.cessionario.codiceFiscale);
        // Each of the user's identifiers is compared with both fields of the customer, because a
        // company's fiscal code is often the same number as its VAT number and may be given in
        // either. The tests for empty come first: otherwise a missing identifier on both sides
        // would count as a match.
        const bool nostra =
            (!nostraPartitaIva.isEmpty() &&
             (suaPartitaIva == nostraPartitaIva || suoCodice == nostraPartitaIva)) ||
            (!nostroCodice.isEmpty() && (suoCodice == nostroCodice || suaPartitaIva == nostroCodice));
        // One file can hold several invoices, and each becomes a document of its own carrying the
        // whole file's content.
        for (int i = 0; i < letta.corpi.size(); ++i) {
            FatturaRicevuta r = mappaCorpo(letta, i);
            const FatturaRicevuta b = base();
            r.origine = b.origine;
            r.nomeFile = b.nomeFile;
            r.contenuto = b.contenuto;
            r.firmato = b.firmato;
            // Only a document still new is changed, so a state and reason given by mappaCorpo are
            // not overwritten. The reason tells apart user data that was never filled in from an
            // invoice addressed to someone else.
            if (r.stato == StatoRicevuta::Nuova && !nostra) {
                r.stato = StatoRicevuta::NonNostra;
                r.motivo = nostraPartitaIva.isEmpty() && nostroCodice.isEmpty()
                               ? QStringLiteral("mancano Partita IVA e Codice Fiscale in \"") +
                                     TITOLO_DATI_FATTURA_ELETTRONICA + QLatin1Char('"')
                               : QStringLiteral("il committente non è l'utente (P. IVA ") +
                                     letta.cessionario.partitaIva + QStringLiteral(", C.F. ") +
                                     letta.cessionario.codiceFiscale + QLatin1Char(')');
            }
            // Of two copies in the same batch the first stays new and the second is marked as
            // registered, with a reason. Only new documents enter the set, so one that was refused
            // does not block a later copy.
            if (r.stato == StatoRicevuta::Nuova) {
                const QString chiave = chiaveRicevuta(r.partitaIva, r.numero, r.dataEmissione);
                if (registrate.contains(chiave)) {
                    r.stato = StatoRicevuta::GiaRegistrata;
                } else if (inQuestaImportazione.contains(chiave)) {
                    r.stato = StatoRicevuta::GiaRegistrata;
                    r.motivo = QStringLiteral("presente due volte nei file scelti");
                } else {
                    inQuestaImportazione.insert(chiave);
                }
            }
            fatture << r;
        }
    }
    return fatture;
}

QList<VoceIndiceRicevute> leggeIndiceRicevute(const QByteArray& bytes) {
    QList<VoceIndiceRicevute> voci;
    for (const QString& riga : righeDi(bytes)) {
        if (riga.isEmpty()) continue;
        const QStringList c = campiTab(riga);
        // value gives an empty text for a missing column, so a shorter row is still read. The
        // order of the columns must be the one bytesIndiceRicevute writes.
        voci << VoceIndiceRicevute{c.value(0), c.value(1), c.value(2), c.value(3), c.value(4),
                                   c.value(5), c.value(6), c.value(7), c.value(8)};
    }
    return voci;
}

QByteArray bytesIndiceRicevute(const QList<VoceIndiceRicevute>& voci) {
    QStringList righe;
    for (const VoceIndiceRicevute& v : voci)
        righe << rigaTab({v.partitaIva, v.numero, v.dataEmissione, v.file, v.ritenuta, v.bollo,
                          v.scadenza, v.totale, v.firma});
    // An empty list gives no bytes at all, which leggeIndiceRicevute is not asked to tell from an
    // empty line.
    return righe.isEmpty() ? QByteArray() : bytesDiRighe(righe);
}

// Returns an empty text on failure. errore is written only then, so the caller should pass it
// empty if it means to test it.
QString vistaFileFatturaElettronica(const QString& percorso, QString& errore) {
    const FileLetto letto = leggeFile(percorso, TipoFile::FatturaRicevuta);
    if (!letto.letto()) {
        errore = letto.motivo;
        return {};
    }
    FileRicevuto file;
    file.nome = QFileInfo(percorso).fileName();
    file.contenuto = letto.bytes;
    estraeXml(file);
    if (!file.errore.isEmpty()) {
        errore = file.errore;
        return {};
    }
    const FatturaLetta fattura = leggeFatturaPA(file.xml);
    if (!fattura.letta()) {
        errore = fattura.errore;
        return {};
    }
    return htmlFatturaPA(fattura, file.firmato ? FIRMATARIO_NON_VERIFICATO : QString());
}

QString fileRicevutoDi(const QString& cartellaUtente, int anno, const QString& partitaIva,
                       const QString& numero, const QString& dataEmissione) {
    // Each level is looked up before the next is added, so the year and the sub-folder are
    // searched inside the folder actually found.
    const QString cartella = trovaPercorso(trovaPercorso(trovaPercorso(cartellaUtente) + QLatin1Char('/') +
                                                         QString::number(anno)) +
                                           QLatin1Char('/') + CARTELLA_FATTURE_RICEVUTE);
    const FileLetto letto =
        leggeFile(trovaPercorso(cartella + QLatin1Char('/') + FILE_INDICE_RICEVUTE), TipoFile::Testo);
    // With an empty VAT number the key would be only number and date, and could pick another
    // supplier's file.
    if (!letto.letto() || partitaIva.isEmpty()) return {};
    const QString chiave = chiaveRicevuta(partitaIva, numero, dataEmissione);
    // The index rows go through the same key function as the request, so differences in case,
    // blanks or the IT prefix do not matter. The first match wins, and its path is returned
    // without checking that the file is there.
    for (const VoceIndiceRicevute& v : leggeIndiceRicevute(letto.bytes))
        if (chiaveRicevuta(v.partitaIva, v.numero, v.dataEmissione) == chiave)
            return cartella + QLatin1Char('/') + nomeFileSicuro(v.file);
    return {};
}
