/*
 * Measures the export of a whole year from an archive on disk. cartellaUtente builds that archive
 * in a temporary folder on its first call: the user's own data, the client archive and the saved
 * invoices. The benchmark then runs the exporter over it and checks how many files were written.
 * Documents and client archive agree because both take their names from nomeCliente.
 */
#include "invoice/elettronica/datifatturaelettronica.h"
#include "invoice/elettronica/esportazione.h"
#include "platform/filesistema.h"
#include "registry/anagrafiche.h"
#include "shell/filedocumento.h"
#include "shell/nomi.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// The electronic invoices of a year: 1,000 invoices (each with five fee
// rows and two expense rows, contributions, VAT and withholding) exported
// with the year form, every file written. Required: under 2 s.

namespace {
constexpr int FATTURE = 1000;
constexpr int ANNO = 2024;
constexpr int CLIENTI = 200;

// Wraps around the number of clients, so each client gets five of the 1,000 invoices: 37, 237,
// 437, 637 and 837 all go to "Cliente37 Mario".
QString nomeCliente(int n) {
    return QStringLiteral("Cliente%1 Mario").arg(n % CLIENTI);
}

Documento fattura(int n) {
    // Starts from an empty row and fills cells by position; cell 1 is left as rigaVuota made it.
    RigaAnagrafica cliente = rigaVuota();
    cliente[0] = nomeCliente(n);
    cliente[2] = QStringLiteral("Roma");
    cliente[3] = QStringLiteral("RM");
    cliente[4] = QStringLiteral("00186");
    cliente[5] = QStringLiteral("Via del Corso 1");
    Documento d;
    d.stringaCliente =
        stringaCliente(cliente, testoIdentificativi(QStringLiteral("12345678903"), {}));
    d.dichiarazioni.aliquote = {QStringLiteral("22"), QStringLiteral("4"), QStringLiteral("4"),
                                QStringLiteral("20")};
    for (int r = 0; r < 5; ++r)
        d.griglie[0].righe.push_back(
            {QStringLiteral("Prestazione professionale n. %1\r\ncon descrizione su due righe")
                 .arg(r),
             QStringLiteral("1.000,00")});
    // Written by hand to match the rows: 5 x 1.000,00 here and 2 x 50,00 for the second grid. A
    // change in the number of rows needs a change here too.
    d.griglie[0].totale = 5000;
    for (int r = 0; r < 2; ++r)
        d.griglie[1].righe.push_back({QStringLiteral("Spesa %1").arg(r), QStringLiteral("50,00")});
    d.griglie[1].totale = 100;
    return d;
}

// The archive with the user folder (ending with "/"), built once.
const QString& cartellaUtente() {
    // Declared before utente, whose initializer uses its path. Being static, the folder lasts
    // until the program ends and is then removed with its contents.
    static QTemporaryDir radice;
    static const QString utente = [] {
        const QString u = radice.path() + QStringLiteral("/Id_Bench/");
        const QString anno = u + QString::number(ANNO) + QLatin1Char('/');
        creaCartella(anno);
        using C = CampoFatturaElettronica;
        DatiFatturaElettronica dati;
        dati.imposta(C::PartitaIva, QStringLiteral("01234567897"));
        dati.imposta(C::Nome, QStringLiteral("Mario"));
        dati.imposta(C::Cognome, QStringLiteral("Rossi"));
        dati.imposta(C::Indirizzo, QStringLiteral("Via Toledo 100"));
        dati.imposta(C::Cap, QStringLiteral("80134"));
        dati.imposta(C::Comune, QStringLiteral("Napoli"));
        dati.imposta(C::Provincia, QStringLiteral("NA"));
        // The documents ask for a bank transfer: the account is needed.
        dati.imposta(C::Iban, QStringLiteral("IT60X0542811101000000123456"));
        salvaDatiFatturaElettronica(u, dati);
        QList<RigaAnagrafica> clienti;
        for (int c = 0; c < CLIENTI; ++c) {
            RigaAnagrafica riga = rigaVuota();
            riga[0] = nomeCliente(c);
            clienti << riga;
        }
        // The client archive belongs one level above the user folder, in the folder that the
        // benchmark passes to the exporter as utente + "..".
        scriveFileAtomico(radice.path() + QStringLiteral("/DatiClienti.txt"),
                          bytesArchivio(clienti));
        for (int i = 0; i < FATTURE; ++i) {
            NomeDocumento nome;
            nome.nomeBreve = QStringLiteral("Cliente%1").arg(i % CLIENTI);
            nome.numero = i + 1;
            // Days 1 to 28 exist in every month; the month moves on every 28 invoices and returns
            // to January at index 336.
            nome.giorno = 1 + i % 28;
            nome.mese = 1 + (i / 28) % 12;
            SalvaDocumento(anno + componeNomeDocumento(nome), fattura(i));
        }
        return u;
    }();
    return utente;
}
} // namespace

static void BM_FattureElettronicheDellAnno(benchmark::State& stato) {
    // Called before the loop, so building the archive is not timed.
    const QString utente = cartellaUtente();
    // One output folder serves all iterations, so from the second one on the export finds the
    // files of the previous run there.
    QTemporaryDir uscita;
    qsizetype scritte = 0;
    for (auto _ : stato) {
        EsportazioneFatturaElettronica esportazione(utente, utente + QStringLiteral(".."), {});
        const EsitoEsportazioneAnno esito = esportazione.esportaAnno(ANNO, uscita.path());
        scritte = esito.scritti.size();
        benchmark::DoNotOptimize(scritte);
    }
    // Only the last iteration's count is checked. A short export is reported as an error, so that
    // a quick time cannot come from skipped invoices.
    if (scritte != FATTURE) stato.SkipWithError("non tutte le fatture sono state scritte");
    stato.counters["fatture"] = double(scritte);
}
BENCHMARK(BM_FattureElettronicheDellAnno)->Unit(benchmark::kMillisecond);
