/*
 * Shows the purchases register in one of two views and turns buttons, keys and double clicks into
 * commands on it. The data stays in the RegistroAcquisti held by ComandiPrincipali, including the
 * current view and the current row of each view, so the window keeps little beyond its widgets and
 * grid sources. Commands change the register first and then call aggiorna, which reads captions,
 * enabled states, grids and totals back from it and puts the cursor on the current row. Moving in
 * a grid goes the other way and writes the new row into the register. Documents, end of use and
 * the import run in modal dialogs, and the refresh comes after they close.
 */
#include "registry/finestre/finestraregistro.h"

#include "grid/finestre/grigliatesto.h"
#include "grid/finestre/modellogriglia.h"
#include "registry/acquisti.h"
#include "registry/anteprimaricevute.h"
#include "registry/finestre/dialogoricevute.h"
#include "registry/fineuso.h"
#include "registry/finestre/dialogofineuso.h"
#include "registry/finestre/finestraacquisto.h"
#include "registry/registro_acquisti.h"
#include "shell/comandiprincipali.h"
#include "util/finestre/pulsanti.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr int TWIPS_PER_PIXEL = 15;
// Integer division drops the remainder: 470 twips give 31 pixels, 700 give 46.
constexpr int px(int twips) {
    return twips / TWIPS_PER_PIXEL;
}

// The width of a column: its design width, or what its widest sample needs.
int larghezza(const QFontMetrics& metrica, int twips, const QString& campione) {
    // The 12 pixels leave room around the text. With 1095 twips the design width is 73 pixels; if
    // the sample measures 80, the column becomes 92.
    return qMax(px(twips), metrica.horizontalAdvance(campione) + 12);
}

// Only measured, never shown: it sets the least width of the amount columns in the three grids.
const QString IMPORTO = QStringLiteral("000.000.000,00");
} // namespace

// The grids must exist before they enter the stack, so creaGriglie runs before pila is filled;
// FGrid2 comes later, from creaRiepilogo. The title and two button captions are still empty at the
// end of the constructor, because aggiorna writes them and nothing here calls it.
FinestraRegistro::FinestraRegistro(ComandiPrincipali& comandi, QWidget* genitore)
    : FinestraFiglia(genitore), principale(comandi), sorgenteRegistro(comandi.registro),
      sorgenteBeni(comandi.registro), sorgenteRiepilogo(comandi.registro.riepilogo) {
    setObjectName(QStringLiteral("frmRegistro"));
    setAccessibleName(QStringLiteral("Registro Acquisti"));

    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(4, 4, 4, 4);
    colonna->setSpacing(4);
    colonna->addWidget(creaComandi());
    auto* corpo = new QHBoxLayout;
    creaGriglie();
    pila = new QStackedLayout;
    pila->addWidget(FGrid1);
    pila->addWidget(FGrid3);
    corpo->addLayout(pila, 1);
    corpo->addWidget(creaRiepilogo());
    colonna->addLayout(corpo, 1);
}

RegistroAcquisti& FinestraRegistro::registro() {
    return principale.registro;
}

// An index outside 1 to 3 gives nullptr, so a caller with a computed index has to check the
// result.
GrigliaTesto* FinestraRegistro::griglia(int indice) const {
    switch (indice) {
    case 1:
        return FGrid1;
    case 2:
        return FGrid2;
    case 3:
        return FGrid3;
    default:
        return nullptr;
    }
}

void FinestraRegistro::impostaArchivioFornitori(
    std::function<std::optional<QString>(const QString&)> archivio) {
    // Stored for later: apreDocumento hands it to each document it opens, so a document already
    // open does not see a new archive.
    archivioFornitori = std::move(archivio);
}

// --- building ------------------------------------------------------------------------------

QWidget* FinestraRegistro::creaComandi() {
    // The title above the commands: the long captions of the assets view
    // need the whole width at 1024 x 768.
    auto* riga = new QWidget(this);
    auto* v = new QVBoxLayout(riga);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    auto* h = new QHBoxLayout;
    lbTitolo = new QLabel(riga);
    lbTitolo->setObjectName(QStringLiteral("lbTitolo"));
    QFont grande = lbTitolo->font();
    grande.setBold(true);
    // Relative to the inherited font, so a 10 point font gives a 14 point title.
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    lbTitolo->setFont(grande);
    v->addWidget(lbTitolo);
    v->addLayout(h);
    // The captions of cmdAggiunge and cmdApre depend on the view, so they start empty and aggiorna
    // sets them.
    cmdAggiunge = pulsante(QString(), QStringLiteral("cmdAggiunge"), riga);
    cmdElimina = pulsante(QStringLiteral("Elimina"), QStringLiteral("cmdElimina"), riga);
    cmdApre = pulsante(QString(), QStringLiteral("cmdApre"), riga);
    // Printing the register is not part of the program: the button stays off.
    auto* stampa = pulsante(QStringLiteral("S T A M P A"), QStringLiteral("cmdStampa"), riga);
    stampa->setEnabled(false);
    connect(cmdAggiunge, &QPushButton::clicked, this, [this] { aggiunge(); });
    connect(cmdElimina, &QPushButton::clicked, this, [this] { elimina(); });
    connect(cmdApre, &QPushButton::clicked, this, [this] { apre(); });
    cmdImportaRicevute =
        pulsante(TITOLO_IMPORTA_RICEVUTE, QStringLiteral("cmdImportaRicevute"), riga);
    connect(cmdImportaRicevute, &QPushButton::clicked, this, [this] { importaRicevute(); });
    // The stretch factors add up to 9. The open button gets 3 of them, about a third of the row,
    // since its caption changes with the view and can be long.
    h->addWidget(cmdAggiunge, 2);
    h->addWidget(cmdElimina, 1);
    h->addWidget(cmdApre, 3);
    h->addWidget(cmdImportaRicevute, 2);
    h->addWidget(stampa, 1);
    return riga;
}

void FinestraRegistro::creaGriglie() {
    // Setup shared by the register and assets grids. The summary is left out because it opens
    // nothing and has its own fixed size.
    const auto prepara = [this](GrigliaTesto* g, const QString& nome, const QString& accessibile) {
        g->setObjectName(nome);
        g->setAccessibleName(accessibile);
        g->impostaRegole(RegoleColonne::soloConsultazione());
        g->impostaAltezzaRighe(QFontMetrics(g->font()).height() + 6);
        connect(g, &GrigliaTesto::doppioClic, this, [this] { apre(); });
    };
    FGrid1 = new GrigliaTesto(sorgenteRegistro, this);
    prepara(FGrid1, QStringLiteral("FGrid1"), QStringLiteral("Registro"));
    FGrid1->impostaFiltroTasti([this](QKeyEvent* e) { return tastoCursore(e, true); });
    // Grid rows count the fixed heading rows and the register's index does not, so the first data
    // row becomes 0. vaiAlCursore adds the same constant back; the two must change together.
    connect(FGrid1, &GrigliaTesto::cellaCambiata, this, [this](int r, int) {
        registro().rigaCorrente = r - GrigliaRegistro::RIGHE_FISSE;
    });

    FGrid3 = new GrigliaTesto(sorgenteBeni, this);
    prepara(FGrid3, QStringLiteral("FGrid3"), QStringLiteral("Beni ammortizzabili"));
    // The headings stand on three lines (700 twips).
    FGrid3->impostaAltezzaRigaFissa(0, qMax(px(700), QFontMetrics(FGrid3->font()).height() * 3 + 6));
    FGrid3->impostaFiltroTasti([this](QKeyEvent* e) { return tastoCursore(e, false); });
    // One heading row here, hence the 1, matched by the + 1 in vaiAlCursore.
    connect(FGrid3, &GrigliaTesto::cellaCambiata, this,
            [this](int r, int) { registro().beneCorrente = r - 1; });
}

QWidget* FinestraRegistro::creaRiepilogo() {
    auto* colonna = new QWidget(this);
    auto* v = new QVBoxLayout(colonna);
    v->setContentsMargins(0, 0, 0, 0);
    auto* titolo = new QLabel(QStringLiteral("Riepilogo Annuale"), colonna);
    titolo->setObjectName(QStringLiteral("lbRiepilogo"));
    titolo->setAlignment(Qt::AlignCenter);
    QFont grassetto = titolo->font();
    grassetto.setBold(true);
    titolo->setFont(grassetto);
    v->addWidget(titolo);

    FGrid2 = new GrigliaTesto(sorgenteRiepilogo, colonna);
    FGrid2->setObjectName(QStringLiteral("FGrid2"));
    FGrid2->setAccessibleName(QStringLiteral("Riepilogo"));
    FGrid2->senzaEditor();
    // Without scroll bars nothing could bring a hidden cell into view, so the fixed size below has
    // to hold the whole summary.
    FGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FGrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QFontMetrics metrica(FGrid2->font());
    const int altezza = metrica.height() + 4;
    FGrid2->impostaAltezzaRighe(altezza);
    const int etichette = larghezza(metrica, 470, QStringLiteral("  4° Trim."));
    const int importi = larghezza(metrica, 1300, IMPORTO);
    // Column 3 (the document totals) is kept for the income tax window only.
    FGrid2->impostaLarghezzeColonne({etichette, importi, importi, 0});
    // Sum of the visible columns, the frame on both sides and 2 spare pixels: labels of 60,
    // amounts of 100 and a frame of 1 give 60 + 200 + 2 + 2 = 264. A change to the column widths
    // above must be carried over here.
    FGrid2->setFixedSize(etichette + 2 * importi + 2 * FGrid2->frameWidth() + 2,
                         GrigliaRiepilogo::RIGHE * altezza + 2 * FGrid2->frameWidth() + 2);
    v->addWidget(FGrid2);
    v->addSpacing(8);

    // The three totals: a click on a label switches the view.
    const QStringList etichetteTotali = {QStringLiteral("Accantonamento Totale dell' esercizio"),
                                         QStringLiteral("Totale accantonato"),
                                         QStringLiteral("Patrimonio Aziendale")};
    // The index k ties a label to its value box, in the object names and in the two arrays;
    // aggiorna fills the boxes in the same order.
    for (int k = 0; k < 3; ++k) {
        auto* etichetta = new QPushButton(etichetteTotali[k], colonna);
        etichetta->setObjectName(QStringLiteral("lbAmmortamento_%1").arg(k));
        etichetta->setFlat(true);
        etichetta->setAutoDefault(false);
        etichetta->setCursor(Qt::PointingHandCursor);
        etichetta->setStyleSheet(QStringLiteral("text-align: left; color: blue;"));
        // The three labels do the same thing, so k is not captured.
        connect(etichetta, &QPushButton::clicked, this, [this] { cambiaVista(); });
        auto* valore = new QLabel(colonna);
        valore->setObjectName(QStringLiteral("txtAmmortamento_%1").arg(k));
        valore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valore->setFrameShape(QFrame::Box);
        valore->setMinimumHeight(altezza + 4);
        lbAmmortamento[size_t(k)] = etichetta;
        txtAmmortamento[size_t(k)] = valore;
        v->addWidget(etichetta);
        v->addWidget(valore);
    }
    v->addStretch(1);
    // The side column is as wide as the summary grid; the stack beside it has the stretch and
    // takes the remaining width.
    colonna->setFixedWidth(FGrid2->width());
    return colonna;
}

// --- refreshing ----------------------------------------------------------------------------

void FinestraRegistro::aggiorna() {
    // Safe to repeat, since it only copies the register's state to the widgets. The order matters
    // at the end: the view is chosen and the grids are read again before the columns are laid out
    // and the cursor is placed.
    RegistroAcquisti& r = registro();
    const bool beni = r.vista == RegistroAcquisti::Vista::Beni;
    lbTitolo->setText(r.titolo());
    cmdAggiunge->setText(r.didascaliaAggiunge());
    cmdApre->setText(r.didascaliaApre());
    cmdAggiunge->setEnabled(r.aggiungeAbilitato());
    cmdElimina->setEnabled(r.eliminaAbilitato());
    cmdApre->setEnabled(r.apreAbilitato());
    // Received invoices are imported into the register view only; importaRicevute checks the same
    // condition again.
    cmdImportaRicevute->setEnabled(!beni);
    pila->setCurrentWidget(beni ? FGrid3 : FGrid1);
    FGrid1->aggiorna();
    FGrid3->aggiorna();
    FGrid2->aggiorna();
    const auto totali = testiTotali(r.totali);
    // testiTotali must give at least three pairs of label and text. The accessible name joins
    // both, so a screen reader says what the amount is.
    for (int k = 0; k < 3; ++k) {
        txtAmmortamento[size_t(k)]->setText(totali[k].second);
        txtAmmortamento[size_t(k)]->setAccessibleName(totali[k].first + QStringLiteral(" ") +
                                                     totali[k].second);
    }
    disponeColonne();
    vaiAlCursore();
}

void FinestraRegistro::vaiAlCursore() {
    RegistroAcquisti& r = registro();
    // While the window is hidden the cursor is placed without asking for the focus; showEvent
    // calls this again once it is visible.
    const bool fuoco = isVisible();
    if (r.vista == RegistroAcquisti::Vista::Beni) {
        if (r.beni.righe.isEmpty()) return;
        // After a deletion or a reload the index may lie past the end. With 5 assets an index of 7
        // becomes 4, which is grid row 5. An empty list returns earlier, because qBound would have
        // no valid range.
        r.beneCorrente = qBound(0, r.beneCorrente, int(r.beni.righe.size()) - 1);
        // The column is kept, since apre decides by it what to open; a negative one becomes 0.
        FGrid3->vaiACella(r.beneCorrente + 1, qMax(0, FGrid3->colonna()), fuoco);
        return;
    }
    if (r.documenti.isEmpty()) return;
    r.rigaCorrente = qBound(0, r.rigaCorrente, int(r.documenti.size()) - 1);
    FGrid1->vaiACella(r.rigaCorrente + GrigliaRegistro::RIGHE_FISSE, RegFornitore, fuoco);
}

void FinestraRegistro::disponeColonne() {
    // Both grids are measured with the font of FGrid1. The zeros in the two lists add nothing to
    // the sums, so the flexible column can be worked out from what the others leave.
    const QFontMetrics metrica(FGrid1->font());
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int importo = larghezza(metrica, 1095, IMPORTO);
    const int larghezzaData = larghezza(metrica, 870, QStringLiteral("00/00/00"));
    QVector<int> registroLarghezze = {
        larghezza(metrica, 435, QStringLiteral("0000")),
        larghezzaData,
        larghezza(metrica, 920, QStringLiteral("pagamento")),
        larghezza(metrica, 1065, QStringLiteral("spese docum.")),
        larghezzaData,
        0,
        importo,
        importo,
        importo,
        importo,
        0,
    };
    int occupata = 0;
    for (int l : registroLarghezze) occupata += l;
    const int interna = FGrid1->width() - 2 * FGrid1->frameWidth();
    // The supplier takes the rest, less the scroll bar and 100 twips.
    registroLarghezze[RegFornitore] = qMax(px(1500), interna - occupata - barra - px(100));
    FGrid1->impostaLarghezzeColonne(registroLarghezze);

    const int dataLunga = larghezza(metrica, 1050, QStringLiteral("00/00/0000"));
    QVector<int> beniLarghezze = {
        larghezza(metrica, 400, QStringLiteral("000")),
        larghezza(metrica, 1050, QStringLiteral("spese docum.")),
        larghezza(metrica, 1100, QStringLiteral("Registrazione")),
        larghezza(metrica, 1050, IMPORTO),
        larghezza(metrica, 820, QStringLiteral("deducibile")),
        larghezza(metrica, 1050, IMPORTO),
        larghezza(metrica, 750, QStringLiteral("Amm/to")),
        qMax(larghezza(metrica, 970, QStringLiteral("Fine Uso")), dataLunga),
        0,
        larghezza(metrica, 1050, IMPORTO),
        larghezza(metrica, 1050, QStringLiteral("ammortizzare")),
        0,
    };
    occupata = 0;
    for (int l : beniLarghezze) occupata += l;
    // The reason column is the flexible one here, by the same reckoning and with the same floor of
    // 100 pixels.
    beniLarghezze[BeneMotivazione] =
        qMax(px(1500), FGrid3->width() - 2 * FGrid3->frameWidth() - occupata - barra - 2);
    FGrid3->impostaLarghezzeColonne(beniLarghezze);
}

void FinestraRegistro::resizeEvent(QResizeEvent* evento) {
    FinestraFiglia::resizeEvent(evento);
    // The flexible columns depend on the grids' width, so they are worked out again at each change
    // of size.
    disponeColonne();
}

void FinestraRegistro::showEvent(QShowEvent* evento) {
    FinestraFiglia::showEvent(evento);
    // Before the first showing the grids may not have their final width, and a refresh done while
    // hidden did not ask for the focus; both are made good here.
    disponeColonne();
    vaiAlCursore();
}

// --- commands ------------------------------------------------------------------------------

bool FinestraRegistro::tastoCursore(QKeyEvent* evento, bool registroVisibile) {
    // Returning true tells the grid that the key has been used. Combinations with Ctrl or Alt are
    // left alone; Shift is not checked, so Shift+Enter opens too.
    if (evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        apre();
        return true;
    case Qt::Key_Delete:
        // Only documents can be deleted. In the assets view the result is false and the key goes
        // on to the grid.
        if (registroVisibile) elimina();
        return registroVisibile;
    default:
        return false;
    }
}

void FinestraRegistro::aggiunge() {
    // The same button serves both views: the end of use of the current asset, or a new purchase
    // document.
    if (registro().vista == RegistroAcquisti::Vista::Beni)
        fineUso();
    else
        apreDocumento(false);
}

void FinestraRegistro::elimina() {
    RegistroAcquisti& r = registro();
    // The Delete key arrives here without passing through the button, so its disabled state alone
    // would not stop it.
    if (!r.eliminaAbilitato()) return;
    r.elimina(r.rigaCorrente);
    aggiorna();
}

void FinestraRegistro::apre() {
    RegistroAcquisti& r = registro();
    // Enter and the double click also bypass the button, hence the same check.
    if (!r.apreAbilitato()) return;
    if (r.vista == RegistroAcquisti::Vista::Registro) {
        apreDocumento(true);
        return;
    }
    // The end-of-use date and reason open the end-of-use dialog; the rest of
    // an asset's row leads to its purchase document.
    const int c = FGrid3->colonna();
    if (c == BeneDataFineUso || c == BeneMotivazione)
        fineUso();
    else
        selezionaDocumento();
}

void FinestraRegistro::cambiaVista() {
    registro().cambiaVista();
    // Refreshed before the signal, so a receiver finds the window already in the new view.
    aggiorna();
    // The main window's command names the other view.
    Q_EMIT cambiata();
}

void FinestraRegistro::importaRicevute() {
    RegistroAcquisti& r = registro();
    if (r.vista != RegistroAcquisti::Vista::Registro || r.cartellaUtente.isEmpty()) return;
    // Cleaning removes a trailing slash, which would change the parent folder taken below: for
    // "/dati/utente/" absolutePath gives "/dati/utente", for "/dati/utente" it gives "/dati".
    const QString utente = QDir::cleanPath(r.cartellaUtente);
    AnteprimaRicevute anteprima(utente, QFileInfo(utente).absolutePath());
    if (!anteprima.scegliFile(QDir::homePath())) return;
    DialogoRicevute dialogo(anteprima, this);
    dialogo.exec();
    // What the dialog did is read from the preview it worked on, not from the value of exec. If
    // nothing was registered the list is not reloaded and the current row stays.
    const EsitoRegistrazioneRicevute& esito = anteprima.esito();
    if (!esito.ok || esito.registrate == 0) return;
    // The register of the year shown is read again: the new records are
    // in its file; the first of them becomes the current row.
    r.CaricaLista(r.cartellaUtente, r.anno);
    // Rows of other years are skipped. With 2024 shown and new rows (2023, 40), (2024, 12) and
    // (2024, 13), row 12 becomes current; the break keeps 13 from replacing it.
    for (const auto& [anno, riga] : esito.nuoveRighe)
        if (anno == r.anno) {
            r.rigaCorrente = riga;
            break;
        }
    aggiorna();
}

void FinestraRegistro::apreDocumento(bool esistente) {
    RegistroAcquisti& r = registro();
    // Checked before the document is built: with an empty register or a stale row there is nothing
    // to open.
    if (esistente && (r.rigaCorrente < 0 || r.rigaCorrente >= r.numeroDocumenti())) return;
    DocumentoAcquisto documento(r);
    documento.archivioFornitori = archivioFornitori;
    // An existing document is loaded from its row. For a new one aggiungeRigaVuota first adds a
    // row to the register, and the document works on the index it returns.
    if (esistente)
        documento.ImpostaDocumento(true, r.rigaCorrente);
    else
        documento.ImpostaDocumento(false, r.aggiungeRigaVuota());
    // The window works on documento, so documento is declared first and is destroyed after it.
    FinestraAcquisto finestra(documento, this);
    finestra.exec();
    // Closed: the depreciation and the summary follow what was saved.
    aggiorna();
}

void FinestraRegistro::fineUso() {
    RegistroAcquisti& r = registro();
    // With no assets the list is empty, any index fails the check and the command does nothing.
    if (r.beneCorrente < 0 || r.beneCorrente >= r.beni.righe.size()) return;
    FineUso logica(r, r.beneCorrente);
    DialogoFineUso dialogo(logica, this);
    dialogo.exec();
    aggiorna();
}

void FinestraRegistro::selezionaDocumento() {
    RegistroAcquisti& r = registro();
    // The asset may come from another year's purchase, so the search receives a function that asks
    // the main window to select a year. It takes the asset's index, not a document's.
    r.trovaDocumentoDelBene(r.beneCorrente,
                            [this](int anno) { return principale.selezionaAnnoDelCalendario(anno); });
    aggiorna();
    // The year list and the view's command follow.
    Q_EMIT cambiata();
}
