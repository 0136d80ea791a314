#include "grid/finestre/grigliatesto.h"
#include "invoice/finestre/finestrafattura.h"
#include "invoice/totali.h"
#include "platform/filesistema.h"
#include "platform/impostazioni.h"
#include "shell/comandiprincipali.h"
#include "shell/filedocumento.h"
#include "shell/statoshell.h"
#include "util/importi.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

// The invoice editor on a document of 200 service rows: the time from a key
// typed in an amount cell to the totals panel showing the new totals (the
// whole chain: the typing rules, the cell, the totals of 200 rows, the
// panel, then the window drawn anew), at most 2 ms; and the time to open the
// document in the editor (file read, window built, laid out and shown), at
// most 50 ms. The windows are drawn by Qt's offscreen platform.

namespace {
constexpr int RIGHE = 200;

QApplication& applicazione() {
    static int argc = 1;
    static char nome[] = "fatture-bench";
    static char* argv[] = {nome, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

Documento documentoLungo() {
    Documento d;
    d.stringaCliente = QStringLiteral("\x01Verdi\x01");
    d.dichiarazioni.aliquote = {QStringLiteral("22"), QStringLiteral("4"), QStringLiteral("4"),
                                QStringLiteral("20")};
    for (int r = 0; r < RIGHE; ++r)
        d.griglie[0].righe.push_back(
            {QStringLiteral("Prestazione professionale n. %1\r\ncon descrizione su due righe")
                 .arg(r),
             QStringLiteral("1.234,56")});
    d.griglie[1].righe.push_back({QStringLiteral("Bolli"), QStringLiteral("16,00")});
    d.testoCliente = QStringLiteral("Spett/le Verdi Mario\r\nVia Roma 1\r\n00100 Roma (RM)");
    // Saved as the editor saves it: the totals and the VAT text computed.
    CalcolaFattura(d, GrigliaSpese);
    CalcolaFattura(d, GrigliaPrestazioni);
    return d;
}

// The program started on a private archive holding the document, the
// year's list shown.
struct Ambiente {
    QTemporaryDir radice;
    std::unique_ptr<StatoShell> stato;
    std::unique_ptr<ComandiPrincipali> comandi;

    Ambiente() {
        applicazione();
        qputenv("FATTURE_CARTELLA_PROGRAMMA", radice.path().toUtf8() + "/programma");
        impostaCartellaImpostazioni(radice.path() + QStringLiteral("/impostazioni"));
        const int anno = QDate::currentDate().year();
        const QString cartella = radice.path() + QStringLiteral("/programma/Id_Bench/") +
                                 QString::number(anno) + QLatin1Char('/');
        creaCartella(cartella);
        SalvaDocumento(cartella + QStringLiteral("Verdi_001_0101"), documentoLungo());
        stato = std::make_unique<StatoShell>();
        stato->avvio();
        comandi = std::make_unique<ComandiPrincipali>(*stato);
        comandi->selezioneAnno(int(stato->anni.size()) - 1);
        comandi->wlFile_Click(0);
    }
    void apre() { comandi->wlFile_Click(0); }
    void chiude() { comandi->wlFile_Click(4); }
};

void tasto(QWidget* editor, Qt::Key codice, const QString& testo) {
    QKeyEvent premuto(QEvent::KeyPress, codice, Qt::NoModifier, testo);
    QCoreApplication::sendEvent(editor, &premuto);
    QKeyEvent rilasciato(QEvent::KeyRelease, codice, Qt::NoModifier, testo);
    QCoreApplication::sendEvent(editor, &rilasciato);
}
} // namespace

static void BM_EditorTastoInCellaImporto(benchmark::State& stato) {
    Ambiente ambiente;
    ambiente.apre();
    FinestraFattura finestra(*ambiente.comandi);
    finestra.resize(1000, 690);
    finestra.apre();
    finestra.show();
    QCoreApplication::processEvents();
    GrigliaTesto* griglia = finestra.griglia(0);
    griglia->vaiACella(RIGHE / 2, 1);
    QWidget* editor = griglia->editorAttivo();
    auto* onorario = finestra.findChild<QLabel*>(QStringLiteral("lbOnorario_1"));
    // The whole text selected: a digit replaces it, Backspace clears it.
    tasto(editor, Qt::Key_Backspace, QStringLiteral("\b"));
    bool cifra = true;
    for (auto _ : stato) {
        if (cifra)
            tasto(editor, Qt::Key_7, QStringLiteral("7"));
        else
            tasto(editor, Qt::Key_Backspace, QStringLiteral("\b"));
        // The panel and the cell drawn anew.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(onorario->text());
        cifra = !cifra;
    }
    // The panel followed: 199 rows of 1.234,56 and the last key's cell.
    const QString atteso = Formatta(1234.56 * (RIGHE - 1) + (cifra ? 0 : 7));
    if (onorario->text() != atteso) stato.SkipWithError("il pannello non segue i tasti");
}
BENCHMARK(BM_EditorTastoInCellaImporto)->Unit(benchmark::kMillisecond);

static void BM_EditorApreDocumento200Righe(benchmark::State& stato) {
    Ambiente ambiente;
    for (auto _ : stato) {
        ambiente.apre();
        auto finestra = std::make_unique<FinestraFattura>(*ambiente.comandi);
        finestra->resize(1000, 690);
        finestra->apre();
        finestra->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(finestra->griglia(0)->model()->rowCount());
        stato.PauseTiming();
        if (finestra->griglia(0)->model()->rowCount() != RIGHE)
            stato.SkipWithError("il documento non è stato aperto");
        finestra.reset();
        ambiente.chiude();
        stato.ResumeTiming();
    }
}
BENCHMARK(BM_EditorApreDocumento200Righe)->Unit(benchmark::kMillisecond);
