/*
 * Measures the import of a zip of generated supplier invoices, beside a plain read of the same zip
 * as a yardstick. dati builds the zip once in a temporary folder, and both benchmarks use that
 * file. The import passes it through reading, examination and registration, and each iteration
 * works on a new archive from nuovoUtente, so no invoice is already registered. Building the zip
 * and preparing the user stay outside the measured time.
 */
#include "invoice/elettronica/datifatturaelettronica.h"
#include "platform/filesistema.h"
#include "registry/fatturericevute.h"
#include "shell/libreriazip.h"
#include "supporto/firma_di_prova.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <zip.h>

// Received invoices: a zip of 1,000 suppliers' invoices (half of them signed
// .p7m) imported into an empty year of a user, every file written (register,
// supplier archive, copies, side file), against reading the same zip's
// bytes. Required: the whole import under 1 s.

namespace {
// With 100 suppliers, each one sends ten invoices, so the import meets both new suppliers and ones
// it has already seen.
constexpr int FATTURE = 1000;
constexpr int FORNITORI = 100;

QByteArray fattura(int n) {
    // An eleven-digit number per supplier: invoices 37, 137 and 237 all give 10000000037. The file
    // names in dati use the same formula, so the two must change together.
    const QString fornitore = QStringLiteral("%1").arg(10000000000LL + n % FORNITORI, 11, 10, QLatin1Char('0'));
    // Each arg call fills the lowest marker left, in all its places, so the calls must follow the
    // numbering; %2 serves both the supplier's name and the street number. Invoice 237 gets
    // supplier 37, date 2025-10-14 and number 237.
    QString x = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<p:FatturaElettronica versione=\"FPR12\" "
        "xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\">"
        "<FatturaElettronicaHeader><CedentePrestatore><DatiAnagrafici><IdFiscaleIVA><IdPaese>IT"
        "</IdPaese><IdCodice>%1</IdCodice></IdFiscaleIVA><Anagrafica><Denominazione>Fornitore %2 "
        "S.r.l.</Denominazione></Anagrafica><RegimeFiscale>RF01</RegimeFiscale></DatiAnagrafici>"
        "<Sede><Indirizzo>Via Roma</Indirizzo><NumeroCivico>%2</NumeroCivico><CAP>00100</CAP>"
        "<Comune>Roma</Comune><Provincia>RM</Provincia><Nazione>IT</Nazione></Sede>"
        "</CedentePrestatore><CessionarioCommittente><DatiAnagrafici><IdFiscaleIVA><IdPaese>IT"
        "</IdPaese><IdCodice>01234567897</IdCodice></IdFiscaleIVA><Anagrafica><Nome>Mario</Nome>"
        "<Cognome>Rossi</Cognome></Anagrafica></DatiAnagrafici><Sede><Indirizzo>Via Toledo 100"
        "</Indirizzo><CAP>80134</CAP><Comune>Napoli</Comune><Nazione>IT</Nazione></Sede>"
        "</CessionarioCommittente></FatturaElettronicaHeader><FatturaElettronicaBody><DatiGenerali>"
        "<DatiGeneraliDocumento><TipoDocumento>TD01</TipoDocumento><Divisa>EUR</Divisa><Data>"
        "2025-%3-%4</Data><Numero>%5</Numero><ImportoTotaleDocumento>172.00</ImportoTotaleDocumento>"
        "</DatiGeneraliDocumento></DatiGenerali><DatiBeniServizi>")
                    .arg(fornitore)
                    .arg(n % FORNITORI)
                    .arg(1 + n % 12, 2, 10, QLatin1Char('0'))
                    .arg(1 + n % 28, 2, 10, QLatin1Char('0'))
                    .arg(n);
    // Four lines of 25.00 at 22% and one of 40.00 at 10% make up the taxable 100.00 and 40.00 of
    // the summary below. Changing a price, a rate or the number of lines means changing that
    // summary as well.
    for (int l = 1; l <= 5; ++l)
        x += QStringLiteral("<DettaglioLinee><NumeroLinea>%1</NumeroLinea><Descrizione>Materiale "
                            "di consumo per l'ufficio, articolo %1</Descrizione><Quantita>1.00"
                            "</Quantita><PrezzoUnitario>%2</PrezzoUnitario><PrezzoTotale>%2"
                            "</PrezzoTotale><AliquotaIVA>%3</AliquotaIVA></DettaglioLinee>")
                 .arg(l)
                 .arg(l < 5 ? QStringLiteral("25.00") : QStringLiteral("40.00"))
                 .arg(l < 5 ? QStringLiteral("22.00") : QStringLiteral("10.00"));
    x += QStringLiteral(
        "<DatiRiepilogo><AliquotaIVA>22.00</AliquotaIVA><ImponibileImporto>100.00</ImponibileImporto>"
        "<Imposta>22.00</Imposta><EsigibilitaIVA>I</EsigibilitaIVA></DatiRiepilogo><DatiRiepilogo>"
        "<AliquotaIVA>10.00</AliquotaIVA><ImponibileImporto>40.00</ImponibileImporto><Imposta>4.00"
        "</Imposta><EsigibilitaIVA>I</EsigibilitaIVA></DatiRiepilogo></DatiBeniServizi>"
        "<DatiPagamento><CondizioniPagamento>TP02</CondizioniPagamento><DettaglioPagamento>"
        "<ModalitaPagamento>MP05</ModalitaPagamento><DataScadenzaPagamento>2025-12-31"
        "</DataScadenzaPagamento><ImportoPagamento>172.00</ImportoPagamento></DettaglioPagamento>"
        "</DatiPagamento></FatturaElettronicaBody></p:FatturaElettronica>\n");
    return x.toUtf8();
}

// The folder is the first member and so the last destroyed; the zip file lies in it and goes away
// with it.
struct Dati {
    QTemporaryDir radice;
    QString zip;
    QList<QByteArray> contenuti; // kept alive until the zip is closed
};

const Dati& dati() {
    static Dati d;
    // The initializer of a static runs once, so the first call builds the zip and later calls
    // return the same data.
    static const bool pronto = [] {
        d.zip = d.radice.path() + QStringLiteral("/fatture.zip");
        int errore = 0;
        // ZIP_CREATE makes the file if it does not exist, and ZIP_TRUNCATE starts from an empty
        // archive if it does.
        zip_t* z = zip_open(QFile::encodeName(d.zip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errore);
        for (int i = 0; i < FATTURE; ++i) {
            // Odd indexes are signed, 500 out of 1,000. The flag decides both the content and the
            // .p7m ending, which must agree.
            const bool firmata = i % 2 == 1;
            d.contenuti << (firmata ? firmaP7m(fattura(i)) : fattura(i));
            // The five-digit index keeps names unique within a supplier: index 237 gives
            // IT10000000037_00237.xml.p7m.
            const QByteArray nome = QStringLiteral("IT%1_%2.xml%3")
                                        .arg(10000000000LL + i % FORNITORI)
                                        .arg(i, 5, 10, QLatin1Char('0'))
                                        .arg(firmata ? QStringLiteral(".p7m") : QString())
                                        .toUtf8();
            // libzip keeps only the pointer, and the final 0 tells it not to free the memory.
            // Later additions to the list may move the QByteArray objects but not the bytes they
            // own, so the pointers stay valid.
            zip_source_t* s = zip_source_buffer(z, d.contenuti.last().constData(),
                                                zip_uint64_t(d.contenuti.last().size()), 0);
            zip_file_add(z, nome.constData(), s, ZIP_FL_ENC_UTF_8);
        }
        // libzip reads the buffers and writes the file at this point, not when the entries are
        // added.
        zip_close(z);
        return true;
    }();
    (void)pronto;
    return d;
}

// An empty user (his data for the e-invoices only) in a new archive folder.
QString nuovoUtente(const QTemporaryDir& archivio) {
    const QString utente = archivio.path() + QStringLiteral("/Id_Bench");
    creaCartella(utente);
    DatiFatturaElettronica d;
    // The same VAT number as the customer in the generated invoices, so these are addressed to
    // this user.
    d.imposta(CampoFatturaElettronica::PartitaIva, QStringLiteral("01234567897"));
    salvaDatiFatturaElettronica(utente, d);
    return utente;
}

void BM_ImportaZipRicevute(benchmark::State& stato) {
    const QString zip = dati().zip;
    // The archive of an iteration is removed at the start of the next one,
    // outside the time measured.
    std::unique_ptr<QTemporaryDir> archivio;
    for (auto _ : stato) {
        stato.PauseTiming();
        // The new folder is made before the assignment deletes the previous one, and both happen
        // while the clock is stopped.
        archivio = std::make_unique<QTemporaryDir>();
        const QString utente = nuovoUtente(*archivio);
        stato.ResumeTiming();
        QList<FatturaRicevuta> fatture = esaminaFileRicevuti(leggeFileRicevuti({zip}), utente);
        const EsitoRegistrazioneRicevute esito =
            registraFattureRicevute(fatture, utente, archivio->path());
        // Checked at every iteration, so an import that registers fewer than all the invoices
        // shows up as an error and not as a good time.
        if (!esito.ok || esito.registrate != FATTURE) stato.SkipWithError("import failed");
        benchmark::DoNotOptimize(esito);
    }
    stato.counters["fatture"] = FATTURE;
}
BENCHMARK(BM_ImportaZipRicevute)->Unit(benchmark::kMillisecond);

// The yardstick: the zip read and every entry's bytes taken out.
void BM_LeggeByteZipRicevute(benchmark::State& stato) {
    const QString zip = dati().zip;
    for (auto _ : stato) {
        const FileLetto letto = leggeFile(zip, TipoFile::ZipFattureRicevute);
        QString errore;
        const ZipAperto z = apreZipInMemoria(letto.bytes, errore);
        qint64 byte = 0;
        const zip_int64_t voci = libreriaZip()->zip_get_num_entries(z.get(), 0);
        // An entry whose content cannot be read adds zero bytes and the loop goes on.
        for (zip_int64_t i = 0; i < voci; ++i)
            byte += contenutoVoceZip(z.get(), zip_uint64_t(i)).value_or(QByteArray()).size();
        benchmark::DoNotOptimize(byte);
    }
}
BENCHMARK(BM_LeggeByteZipRicevute)->Unit(benchmark::kMillisecond);
} // namespace
