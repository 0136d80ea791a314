#include "archive/listadocumenti.h"
#include "platform/filesistema.h"
#include "shell/filedocumento.h"
#include "shell/nomi.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// The document list of a busy year: 5,000 document files (4,000 invoices,
// 500 credit notes, 500 pro-forma invoices) of a typical size. The list
// must take at most twice the time of merely reading the same files' bytes;
// both are measured here, in the same run, on the same folder.

namespace {
constexpr int DOCUMENTI = 5000;
constexpr int ANNO = 2024;

Documento documentoTipico(int n) {
    Documento d;
    d.stringaCliente = QStringLiteral("\x01"
                                      "Cliente %1\x01Via Roma 1\x01Roma\x01RM\x01")
                           .arg(n);
    for (int i = 0; i < RIGHE_INTESTAZIONE; ++i)
        d.intestazione.righe[i].testo = QStringLiteral("Riga di intestazione %1").arg(i);
    d.dichiarazioni.aliquote = {QStringLiteral("22"), QStringLiteral("4"), QStringLiteral("4"),
                                QStringLiteral("20")};
    d.testoIva = QStringLiteral("2.288,00");
    d.griglie[0].totale = 10000 + n;
    for (int r = 0; r < 10; ++r)
        d.griglie[0].righe.push_back(
            {QStringLiteral("Prestazione professionale n. %1\r\ncon descrizione su due righe")
                 .arg(r),
             QStringLiteral("1.000,00")});
    d.griglie[1].totale = 150;
    for (int r = 0; r < 3; ++r)
        d.griglie[1].righe.push_back({QStringLiteral("Spesa %1").arg(r), QStringLiteral("50,00")});
    d.testoCliente = QStringLiteral("Spett/le Cliente %1\r\nVia Roma 1\r\n00100 Roma (RM)").arg(n);
    d.testoIdentificativi = QStringLiteral("P.IVA 01234567890");
    return d;
}

// The user folder (ending with "/"), built once.
const QString& cartellaUtente() {
    static QTemporaryDir radice;
    static const QString utente = [] {
        const QString u = radice.path() + QStringLiteral("/Id_Bench/");
        const QString anno = u + QString::number(ANNO) + QLatin1Char('/');
        creaCartella(anno);
        for (int i = 0; i < DOCUMENTI; ++i) {
            NomeDocumento nome;
            nome.nomeBreve = QStringLiteral("Cliente%1").arg(i % 300);
            nome.tipo = i % 10 == 8   ? TipoDocumento::NotaDiCredito
                        : i % 10 == 9 ? TipoDocumento::Proforma
                                      : TipoDocumento::Fattura;
            nome.numero = i + 1;
            nome.giorno = 1 + i % 28;
            nome.mese = 1 + (i / 28) % 12;
            SalvaDocumento(anno + componeNomeDocumento(nome), documentoTipico(i));
        }
        return u;
    }();
    return utente;
}
} // namespace

// The floor: list the year folder and read every file's bytes.
static void BM_ListaSoloLetturaByte(benchmark::State& stato) {
    const QString cartella = cartellaUtente() + QString::number(ANNO) + QLatin1Char('/');
    qint64 byte = 0;
    for (auto _ : stato) {
        byte = 0;
        for (const QString& nome : elencaFile(cartella))
            if (const FileLetto f = leggeFile(cartella + nome, TipoFile::Documento); f.letto())
                byte += f.bytes.size();
        benchmark::DoNotOptimize(byte);
    }
    stato.counters["file"] = DOCUMENTI;
    stato.SetBytesProcessed(stato.iterations() * byte);
}
BENCHMARK(BM_ListaSoloLetturaByte)->Unit(benchmark::kMillisecond);

// ComponeLista over the same folder: names, amounts, sorting, totals, summary.
static void BM_ListaComponeLista(benchmark::State& stato) {
    ListaDocumenti lista{cartellaUtente()};
    lista.anno = ANNO;
    for (auto _ : stato) {
        lista.ComponeLista();
        benchmark::DoNotOptimize(lista.striscia);
    }
    stato.counters["file"] = DOCUMENTI;
}
BENCHMARK(BM_ListaComponeLista)->Unit(benchmark::kMillisecond);
