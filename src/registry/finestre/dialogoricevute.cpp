/*
 * Shows the received invoices held by an AnteprimaRicevute, lets the user include or exclude the
 * new ones, and opens a printable view of one. The grid draws straight from that object, and the
 * commands pass it the selected index, then call aggiorna() to bring grid, buttons and summary
 * back in step. Grid row 0 is the heading, so indiceCorrente() turns rows into list indexes for
 * the whole window. The second dialog works on finished HTML alone and prints it to a printer or,
 * through a temporary file, to a PDF.
 */
#include "registry/finestre/dialogoricevute.h"

#include "grid/finestre/grigliatesto.h"
#include "platform/filesistema.h"
#include "platform/interazione.h"
#include "registry/anteprimaricevute.h"
#include "util/finestre/pulsanti.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QVBoxLayout>

DialogoRicevute::DialogoRicevute(AnteprimaRicevute& anteprima, QWidget* genitore)
    : QDialog(genitore), logica(anteprima) {
    setObjectName(QStringLiteral("frmFattureRicevute"));
    setWindowTitle(TITOLO_IMPORTA_RICEVUTE);
    resize(1000, 500);
    auto* colonna = new QVBoxLayout(this);
    FGridRicevute = new GrigliaTesto(logica, this);
    FGridRicevute->setObjectName(QStringLiteral("FGridRicevute"));
    FGridRicevute->setAccessibleName(QStringLiteral("Fatture ricevute"));
    FGridRicevute->impostaRegole(RegoleColonne::soloConsultazione());
    FGridRicevute->impostaAltezzaRighe(QFontMetrics(FGridRicevute->font()).height() + 6);
    const QFontMetrics m(FGridRicevute->font());
    const int importo = m.horizontalAdvance(QStringLiteral("000.000,00")) + 12;
    const int larghezzaData = m.horizontalAdvance(QStringLiteral("00/00/0000")) + 12;
    // Twelve widths, in column order. Dates, amounts and the first column are measured on sample
    // text plus 12 pixels, so they follow the font; the other columns have fixed pixel widths.
    FGridRicevute->impostaLarghezzeColonne({m.horizontalAdvance(QStringLiteral("Registra")) + 12,
                                            220, 90, larghezzaData, importo, importo, importo, importo,
                                            importo, larghezzaData, 260, 300});
    // Returning true marks the space bar as handled; other keys get false and change nothing here.
    FGridRicevute->impostaFiltroTasti([this](QKeyEvent* e) {
        if (e->key() != Qt::Key_Space) return false;
        cambiaInclusione();
        return true;
    });
    connect(FGridRicevute, &GrigliaTesto::doppioClic, this, [this](int, int c) {
        if (c == AnteprimaRicevute::ColRegistra)
            cambiaInclusione();
        else
            visualizza();
    });
    // Moving to another row changes only whether the include button applies, so the full refresh
    // is not run. This is connected while cmdIncludi is still null: nothing may move the grid's
    // cell until the buttons below exist.
    connect(FGridRicevute, &GrigliaTesto::cellaCambiata, this, [this](int, int) {
        // The index is tested first, so -1 never reaches fatture().
        cmdIncludi->setEnabled(indiceCorrente() >= 0 &&
                               logica.fatture()[indiceCorrente()].stato == StatoRicevuta::Nuova);
    });
    colonna->addWidget(FGridRicevute, 1);
    lbRiepilogo = new QLabel(this);
    lbRiepilogo->setObjectName(QStringLiteral("lbRiepilogo"));
    colonna->addWidget(lbRiepilogo);

    auto* comandi = new QHBoxLayout;
    cmdIncludi = pulsante(QStringLiteral("Includi / Escludi"), QStringLiteral("cmdIncludi"), this);
    cmdVisualizza = pulsante(QStringLiteral("Visualizza"), QStringLiteral("cmdVisualizza"), this);
    cmdRegistra = pulsante(QStringLiteral("Registra"), QStringLiteral("cmdRegistra"), this);
    auto* chiude = pulsante(QStringLiteral("Chiude"), QStringLiteral("cmdChiude"), this);
    connect(cmdIncludi, &QPushButton::clicked, this, [this] { cambiaInclusione(); });
    connect(cmdVisualizza, &QPushButton::clicked, this, [this] { visualizza(); });
    connect(cmdRegistra, &QPushButton::clicked, this, [this] { registra(); });
    connect(chiude, &QPushButton::clicked, this, &QDialog::reject);
    comandi->addWidget(cmdIncludi);
    comandi->addWidget(cmdVisualizza);
    comandi->addStretch(1);
    comandi->addWidget(cmdRegistra);
    comandi->addWidget(chiude);
    colonna->addLayout(comandi);
    // Needs the grid, the summary label and the buttons, so it comes after all of them are built.
    aggiorna();
    // Row 1 is the first document. With an empty list there is no such row to go to.
    if (!logica.fatture().isEmpty()) FGridRicevute->vaiACella(1, AnteprimaRicevute::ColFornitore, false);
}

// Gives the position in fatture() of the selected row, or -1 when there is none. Row 1 gives 0,
// the heading row 0 gives -1, and with four documents row 5 gives 4, which is past the end and
// becomes -1 too.
int DialogoRicevute::indiceCorrente() const {
    const int r = FGridRicevute->riga() - 1;
    return r >= 0 && r < logica.fatture().size() ? r : -1;
}

void DialogoRicevute::aggiorna() {
    FGridRicevute->aggiorna();
    cmdRegistra->setEnabled(logica.registraAbilitato());
    cmdVisualizza->setEnabled(!logica.fatture().isEmpty());
    cmdIncludi->setEnabled(indiceCorrente() >= 0 &&
                           logica.fatture()[indiceCorrente()].stato == StatoRicevuta::Nuova);
    lbRiepilogo->setText(QStringLiteral("Documenti letti: ") +
                         QString::number(logica.fatture().size()) +
                         QStringLiteral("; da registrare: ") + QString::number(logica.daRegistrare()));
}

void DialogoRicevute::cambiaInclusione() {
    // The logic decides whether the row can change; the window is redrawn only when it reports
    // that it did.
    if (logica.cambiaInclusione(indiceCorrente())) aggiorna();
}

void DialogoRicevute::visualizza() {
    const QString html = logica.vista(indiceCorrente());
    // No HTML means there is nothing to show, and the command ends without a message.
    if (html.isEmpty()) return;
    DialogoVistaFattura vista(html, this);
    vista.exec();
}

void DialogoRicevute::registra() {
    const EsitoRegistrazioneRicevute esito = logica.registra();
    // Refreshed whatever the outcome, because the dialog stays open when esito.ok is false and
    // must then show the state the attempt left behind.
    aggiorna();
    if (esito.ok) accept();
}

// --- the readable view ---------------------------------------------------------------------

DialogoVistaFattura::DialogoVistaFattura(const QString& html, QWidget* genitore)
    : QDialog(genitore) {
    setObjectName(QStringLiteral("frmVistaFattura"));
    setWindowTitle(QStringLiteral("Fattura Elettronica"));
    resize(800, 700);
    auto* colonna = new QVBoxLayout(this);
    txtVista = new QTextBrowser(this);
    txtVista->setObjectName(QStringLiteral("txtVista"));
    txtVista->setAccessibleName(QStringLiteral("Fattura elettronica"));
    // A click on a link inside the invoice must not make the browser replace the document being
    // shown, which is also the one printed.
    txtVista->setOpenLinks(false);
    txtVista->setHtml(html);
    colonna->addWidget(txtVista, 1);
    auto* comandi = new QHBoxLayout;
    auto* cmdStampa = pulsante(QStringLiteral("Stampa"), QStringLiteral("cmdStampa"), this);
    auto* cmdPdf = pulsante(QStringLiteral("Salva PDF"), QStringLiteral("cmdSalvaPdf"), this);
    auto* chiude = pulsante(QStringLiteral("Chiude"), QStringLiteral("cmdChiude"), this);
    connect(cmdStampa, &QPushButton::clicked, this, [this] { stampa(); });
    connect(cmdPdf, &QPushButton::clicked, this, [this] {
        const QString file = interazione().scegliFile(SceltaFile::Salva, QStringLiteral("Salva PDF"),
                                                      QStringLiteral("Fattura.pdf"),
                                                      QStringLiteral("Documenti PDF (*.pdf)"));
        // An empty name means no file was chosen. The result of salvaPdf() can be dropped because
        // it reports its own failure.
        if (!file.isEmpty()) salvaPdf(file);
    });
    connect(chiude, &QPushButton::clicked, this, &QDialog::accept);
    comandi->addWidget(cmdStampa);
    comandi->addWidget(cmdPdf);
    comandi->addStretch(1);
    comandi->addWidget(chiude);
    colonna->addLayout(comandi);
}

void DialogoVistaFattura::stampa() {
    QPrinter stampante(QPrinter::HighResolution);
    QPrintDialog dialogo(&stampante, this);
    // The print dialog sets up the printer object it was given, so it must be accepted before
    // anything is printed.
    if (dialogo.exec() != QDialog::Accepted) return;
    txtVista->document()->print(&stampante);
}

bool DialogoVistaFattura::salvaPdf(const QString& percorso) {
    // Qt writes the PDF to a file of its own; its bytes then replace the
    // chosen file safely.
    QTemporaryDir cartella;
    // The folder and the file in it are removed when cartella goes out of scope, on success and on
    // failure alike.
    const QString provvisorio = cartella.path() + QStringLiteral("/vista.pdf");
    QPrinter stampante(QPrinter::HighResolution);
    stampante.setOutputFormat(QPrinter::PdfFormat);
    stampante.setOutputFileName(provvisorio);
    txtVista->document()->print(&stampante);
    // print() returns no result, so reading the file back is also how a failed PDF is noticed: an
    // unreadable file becomes an Esito with its message, and the chosen file is not touched.
    const FileLetto letto = leggeFile(provvisorio, TipoFile::Copia);
    const Esito esito = letto.letto() ? scriveFileAtomico(percorso, letto.bytes)
                                      : Esito::fallito(letto.messaggio(provvisorio));
    if (!esito) {
        MsgBox(QStringLiteral("Il PDF non è stato salvato.\n") + esito.errore);
        return false;
    }
    return true;
}
