/*
 * Builds the window: three document grids in a splitter, the totals strip and a shared scroll bar
 * on the left, the period summary and a stack of three command panels on the right. The data live
 * in `principale`; the grids show them through source objects owned by the window. Most controls
 * follow one path: the handler calls the list or the document cycle, then `dopoComando`, and where
 * needed places the focus. The stored layout is read at construction for its flags, applied in
 * full at the first show and saved on destruction.
 */
#include "archive/finestre/finestralistadocumenti.h"

#include "archive/finestre/divisorelista.h"
#include "grid/finestre/grigliatesto.h"
#include "grid/finestre/modellogriglia.h"
#include "invoice/finestre/dialogosceltadocumento.h"
#include "printing/finestre/dialogoopzionistampe.h"
#include "shell/comandiprincipali.h"
#include "util/finestre/adattatorecampo.h"
#include "util/finestre/pulsanti.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

// The list's controls and their layout. What they do is in
// finestralistadocumenti_comandi.cpp.

namespace {
// There are 15 twips to a pixel at 96 dpi. The division drops the remainder: 1485 gives 99, 2640
// gives 176 and 470 gives 31.
constexpr int px(int twips) {
    return twips / 15;
}

// The accessible names of the grids.
const char* const NOMI_GRIGLIE[4] = {"Fatture", "Note di Credito", "Fatture Proforma",
                                     "Totali dell'anno"};
const char* const NOMI_TIPI[3] = {"FATTURE", "NOTE di Credito", "Fatture Proforma"};

} // namespace

FinestraListaDocumenti::FinestraListaDocumenti(ComandiPrincipali& comandi, QWidget* genitore)
    : FinestraFiglia(genitore), principale(comandi), comandiLista(comandi) {
    setObjectName(QStringLiteral("frmListaDocumenti"));
    setAccessibleName(QStringLiteral("Lista dei Documenti"));
    comandoPrincipale = [this](int k) { principale.wlFile_Click(k); };
    // The dialog is modal and works directly on the options it is given, so the caller continues
    // only after it has closed.
    mostraOpzioniStampe = [this](OpzioniStampe& opzioni) {
        DialogoOpzioniStampe dialogo(opzioni, this);
        dialogo.exec();
    };

    auto* riga = new QHBoxLayout(this);
    riga->setContentsMargins(4, 4, 4, 4);
    riga->setSpacing(6);
    // The stretch of 1 gives all spare width to the grids; the right column has a fixed width.
    riga->addWidget(creaGriglie(), 1);
    riga->addWidget(creaColonnaDestra());

    // The chooser answers the list's requests (new documents, "Visualizza",
    // the by-customer listing, the invoice a credit note corrects).
    principale.ciclo.apreScelta = [this](const RichiestaScelta& r) { apreScelta(r); };
    // Only the two flags are taken here, so that the first refresh already knows them. The heights
    // wait for `showEvent`, when the splitter has a real size to divide.
    if (const auto salvata = leggeDisposizioneLista()) {
        principale.lista.mostraNote = salvata->mostraNote;
        principale.lista.mostraProforma = salvata->mostraProforma;
    }
    aggiorna();
}

// --- the grids -----------------------------------------------------------------------------

GrigliaTesto* FinestraListaDocumenti::creaGrigliaDocumenti(int indice) {
    const GrigliaLista& dati = principale.lista.griglie[size_t(indice)];
    // The grid receives a reference to its source, so the source must exist first and outlive the
    // grid. The destructor keeps that order.
    sorgenti[size_t(indice)] =
        std::make_unique<SorgenteGrigliaLista>(dati, tipoDellaGriglia(indice));
    // Created without a parent: the splitter or the layout that it is added to takes ownership.
    auto* g = new GrigliaTesto(*sorgenti[size_t(indice)]);
    g->setObjectName(QStringLiteral("FGrid1_%1").arg(indice));
    g->setAccessibleName(QString::fromUtf8(NOMI_GRIGLIE[indice]));
    g->impostaRegole(RegoleColonne::listaDocumenti());
    // Together with the splitter's non-collapsible children this is what stops a heading from
    // being dragged too far.
    g->setMinimumHeight(px(DisposizioneLista::ALTEZZA_MINIMA[size_t(indice)]));
    // The grid's own bar is hidden but keeps its range and value, which the common bar under the
    // grids reads and sets.
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The selected document stays in sight when the grid is shown or resized.
    g->impostaCorrenteSempreVisibile(true);
    g->impostaFiltroTasti([this, indice](QKeyEvent* evento) { return tastoGriglia(indice, evento); });
    // The cell under the editor in the colours of the selected row.
    QPalette selezione = g->palette();
    selezione.setColor(QPalette::Highlight, ModelloGriglia::colore(ColoriLista::Selezione));
    selezione.setColor(QPalette::HighlightedText, Qt::white);
    g->setPalette(selezione);
    connect(g, &GrigliaTesto::cellaCambiata, this,
            [this, indice](int r, int) { sceltaDellUtente(indice, r); });
    connect(g, &GrigliaTesto::doppioClic, this, [this, indice](int r, int) {
        // A double click above the first document row, such as on a heading, opens nothing.
        if (r < PRIMA_RIGA_DOCUMENTO) return;
        // The row is made the selected one before opening, since `apreDocumento` takes no
        // argument.
        sceltaDellUtente(indice, r);
        apreDocumento();
    });
    // Entering a grid makes it the current one.
    g->installEventFilter(this);
    // An editor has the keyboard focus in place of its grid while it is in use, so it needs the
    // filter as well. Columns without an editor give null.
    for (int c = 0; c < COLONNE_LISTA; ++c)
        if (QWidget* editor = g->editor(c)) editor->installEventFilter(this);
    FGrid1[size_t(indice)] = g;
    return g;
}

QWidget* FinestraListaDocumenti::creaGriglie() {
    auto* area = new QWidget(this);
    auto* colonna = new QVBoxLayout(area);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(2);

    divisore = new DivisoreLista(area);
    divisore->setObjectName(QStringLiteral("divisoreLista"));
    // Grid 0 with its own heading; the headings of grids 1 and 2 are the
    // splitter's handles.
    auto* sezione = new QWidget(divisore);
    auto* v = new QVBoxLayout(sezione);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    lbLista[0] = new QLabel(sezione);
    lbLista[0]->setAutoFillBackground(true);
    lbLista[0]->setMargin(2);
    v->addWidget(lbLista[0]);
    // The stretch makes the grid, not its heading, absorb every change in the height of the
    // section.
    v->addWidget(creaGrigliaDocumenti(GRIGLIA_FATTURE), 1);
    divisore->addWidget(sezione);
    divisore->addWidget(creaGrigliaDocumenti(GRIGLIA_NOTE));
    divisore->addWidget(creaGrigliaDocumenti(GRIGLIA_PROFORMA));
    // The handles exist only now that the three widgets have been added. Handle 1 stands above
    // widget 1 and handle 2 above widget 2; handle 0 is hidden by Qt, which is why the first
    // heading is a label of its own.
    lbLista[1] = divisore->etichetta(1);
    lbLista[2] = divisore->etichetta(2);
    for (int i = 0; i < 3; ++i) {
        lbLista[size_t(i)]->setObjectName(QStringLiteral("lbLista_%1").arg(i));
        QFont grassetto = lbLista[size_t(i)]->font();
        grassetto.setBold(true);
        lbLista[size_t(i)]->setFont(grassetto);
        lbLista[size_t(i)]->setText(QStringLiteral("LISTA"));
    }
    // The 3 pixels are the top margin inside the handle's layout. The height is taken after the
    // loop above, so it is that of the bold font.
    divisore->setHandleWidth(lbLista[0]->sizeHint().height() + 3);
    // When the window changes height the invoices take the difference and the other two grids keep
    // theirs.
    for (int i = 0; i < 3; ++i) divisore->setStretchFactor(i, i == 0 ? 1 : 0);
    colonna->addWidget(divisore, 1);

    // Grid 3: the overall totals, one row under the grids, its first four
    // cells one text.
    sorgenteStriscia = std::make_unique<SorgenteStriscia>(principale.lista.striscia);
    auto* striscia = new GrigliaTesto(*sorgenteStriscia, area);
    striscia->setObjectName(QStringLiteral("FGrid1_3"));
    striscia->setAccessibleName(QString::fromUtf8(NOMI_GRIGLIE[3]));
    striscia->senzaEditor();
    striscia->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    striscia->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    striscia->setSpan(0, 0, 1, ColCliente + 1);
    // Exactly one row plus the upper and lower frame; with both scroll bars off, a lower strip
    // would cut the text.
    striscia->setFixedHeight(striscia->altezzaRighe() + 2 * striscia->frameWidth());
    FGrid1[3] = striscia;
    colonna->addWidget(striscia);

    // One horizontal scroll bar for the four grids, under them.
    auto* barra = new QScrollBar(Qt::Horizontal, area);
    barra->setObjectName(QStringLiteral("scorrimentoOrizzontale"));
    barra->setAccessibleName(QStringLiteral("Scorrimento delle colonne"));
    colonna->addWidget(barra);
    // Grid 0 serves as the model for the common bar, since `disponeColonne` gives the four grids
    // the same widths apart from the strip's last column. A maximum of 0 means that all columns
    // fit, and the bar disappears.
    const auto segue = [this, barra] {
        const QScrollBar* guida = FGrid1[0]->horizontalScrollBar();
        barra->setRange(guida->minimum(), guida->maximum());
        barra->setPageStep(guida->pageStep());
        barra->setVisible(guida->maximum() > 0);
    };
    connect(FGrid1[0]->horizontalScrollBar(), &QScrollBar::rangeChanged, this, segue);
    // The bar moves the grids and, by the connections below, each grid moves the bar, so that
    // scrolling one grid from the keyboard carries the others along. The circle ends by itself
    // because a scroll bar signals only a value that has changed.
    connect(barra, &QScrollBar::valueChanged, this, [this](int valore) {
        for (GrigliaTesto* g : FGrid1) g->horizontalScrollBar()->setValue(valore);
    });
    for (GrigliaTesto* g : FGrid1)
        connect(g->horizontalScrollBar(), &QScrollBar::valueChanged, barra, &QScrollBar::setValue);
    // Hidden until a change of range shows that there is something to scroll.
    barra->hide();
    return area;
}

// Runs at each show and each resize, because the customer column depends on the current width of
// grid 0.
void FinestraListaDocumenti::disponeColonne() {
    // Number and date as wide as their texts, the key hidden, every amount
    // as wide as "99.999.999,00 ", the customer the rest.
    const QFontMetrics metrica(FGrid1[0]->font());
    const int margine = 10;
    const int numero = metrica.horizontalAdvance(QStringLiteral("00000")) + margine;
    const int larghezzaData = metrica.horizontalAdvance(QStringLiteral("00/00/00")) + margine;
    const int importo = metrica.horizontalAdvance(QStringLiteral("99.999.999,00 ")) + margine;
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The room of the vertical scroll bar is always set aside, so the columns do not shift when
    // the bar appears.
    const int disponibile = FGrid1[0]->width() - 2 * FGrid1[0]->frameWidth() - barra;
    // With a grid 1000 wide, frame 1, bar 16, number 45, date 60 and amounts of 90, the customer
    // gets 982 - 45 - 60 - 630 = 247. In a narrow window the text's width is the lower limit; the
    // columns then exceed the grid and the common scroll bar comes into use. The factor 7 must
    // agree with the number of columns added by the loop below.
    const int cliente = qMax(metrica.horizontalAdvance(QStringLiteral("Cliente in archivio")),
                             disponibile - numero - larghezzaData - 7 * importo);
    QVector<int> larghezze{numero, larghezzaData, 0, cliente};
    for (int k = ColImponibile; k <= ColRitenuta; ++k) larghezze << importo;
    for (GrigliaTesto* g : FGrid1) g->impostaLarghezzeColonne(larghezze);
    // The strip has no scroll bar: its last column takes its place.
    FGrid1[3]->impostaLarghezzaColonna(ColRitenuta, importo + barra);
}

// --- the right column ----------------------------------------------------------------------

QWidget* FinestraListaDocumenti::creaRiepilogo() {
    auto* area = new QWidget(this);
    auto* v = new QVBoxLayout(area);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    sorgenteRiepilogo = std::make_unique<SorgenteRiepilogo>(principale.lista.riepilogo);
    FGrid2 = new GrigliaTesto(*sorgenteRiepilogo, area);
    FGrid2->setObjectName(QStringLiteral("FGrid2"));
    FGrid2->setAccessibleName(QStringLiteral("Riepilogo"));
    FGrid2->senzaEditor();
    FGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FGrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QFontMetrics metrica(FGrid2->font());
    // Set before the fixed size is computed, which multiplies this row height.
    FGrid2->impostaAltezzaRighe(metrica.height() + 4);
    // Wide enough for the longest quarter label with its padding, and at least 31 pixels.
    const int etichette = qMax(px(470), metrica.horizontalAdvance(QStringLiteral("  4° Trim.")) + 12);
    const int somme = metrica.horizontalAdvance(QStringLiteral("9.999.999,00")) + 10;
    // Columns 1 and 2 fill the grid; column 3 is kept for its readers only.
    FGrid2->impostaLarghezzeColonne({etichette, somme, somme, 0});
    // The grid cannot scroll, so its size must hold every row and both sum columns; the last 2
    // pixels are slack.
    FGrid2->setFixedSize(etichette + 2 * somme + 2 * FGrid2->frameWidth() + 2,
                         GrigliaRiepilogo::RIGHE * FGrid2->altezzaRighe() +
                             2 * FGrid2->frameWidth() + 2);
    // The period buttons lie over the labels of their rows.
    for (int k = 1; k <= 16; ++k) {
        // Buttons 1 to 12 are the months and 13 to 16 the quarters: 14 goes to the row of quarter
        // 2.
        const int r = k <= 12 ? rigaDelMese(k) : rigaDelTrimestre(k - 12);
        auto* b = new QPushButton(principale.lista.riepilogo.cella(r, 0), FGrid2);
        b->setObjectName(QStringLiteral("cmdParziale_%1").arg(k));
        b->setFlat(true);
        // A click leaves the keyboard focus where it was, for instance in a grid.
        b->setFocusPolicy(Qt::NoFocus);
        // The active period's button is disabled and marked.
        b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding-left: 3px; "
                                        "border: none; }"
                                        "QPushButton[attivo=\"true\"] { color: #000080; "
                                        "font-weight: bold; text-decoration: underline; }"));
        // The view takes ownership of the button and keeps it over the cell as the rows are laid
        // out.
        FGrid2->setIndexWidget(FGrid2->modello()->indice(r, 0), b);
        cmdParziale[size_t(k)] = b;
    }
    v->addWidget(FGrid2, 0, Qt::AlignHCenter);

    auto* righe = new QHBoxLayout;
    // Button 0, the whole year, stands outside the grid because the summary loop above covers only
    // periods 1 to 16. It must be created before the loop that connects all seventeen.
    cmdParziale[0] = pulsante(QStringLiteral("Intero Anno"), QStringLiteral("cmdParziale_0"), area);
    cmdVisualizza = pulsante(QStringLiteral("Visualizza"), QStringLiteral("cmdVisualizza"), area);
    righe->addWidget(cmdParziale[0]);
    righe->addWidget(cmdVisualizza);
    v->addLayout(righe);
    for (int k = 0; k <= 16; ++k)
        connect(cmdParziale[size_t(k)], &QPushButton::clicked, this, [this, k] {
            // The index of the button is also the period number that the list expects: 0 the year,
            // 1 to 12 months, 13 to 16 quarters.
            principale.lista.cmdParziale_Click(k);
            dopoComando();
        });
    connect(cmdVisualizza, &QPushButton::clicked, this, [this] {
        principale.ciclo.visualizza();
        dopoComando();
    });
    return area;
}

QWidget* FinestraListaDocumenti::creaComandi() {
    auto* pagina = new QWidget(this);
    pagina->setObjectName(QStringLiteral("paginaComandi"));
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);

    auto* riquadro = new QGroupBox(QStringLiteral("NUOVO DOCUMENTO:"), pagina);
    riquadro->setObjectName(QStringLiteral("frmNuovo"));
    auto* g = new QGridLayout(riquadro);
    g->setContentsMargins(4, 4, 4, 4);
    g->setVerticalSpacing(1);
    // The index `i` is at once the row of the box, the kind of document and the number of the
    // grid, so the order of NOMI_TIPI must follow that of the grids.
    for (int i = 0; i < 3; ++i) {
        chTipo[size_t(i)] = new QCheckBox(QString::fromUtf8(NOMI_TIPI[i]), riquadro);
        chTipo[size_t(i)]->setObjectName(QStringLiteral("chTipo_%1").arg(i));
        g->addWidget(chTipo[size_t(i)], i, 0);
        // The new state of the tick is ignored: whichever way the box went, the click names grid
        // `i`.
        quandoCambia(chTipo[size_t(i)], this, [this, i](bool) {
            principale.lista.sceltaGriglia(i);
            dopoComando();
            fuocoSullaGriglia();
        });
        // The invoice grid cannot be hidden, so `chMostra[0]` is not created here and loops over
        // these boxes must begin at 1.
        if (i == 0) continue;
        chMostra[size_t(i)] = new QCheckBox(riquadro);
        chMostra[size_t(i)]->setObjectName(QStringLiteral("chMostra_%1").arg(i));
        chMostra[size_t(i)]->setAccessibleName(QStringLiteral("Mostra ") +
                                               QString::fromUtf8(NOMI_TIPI[i]));
        chMostra[size_t(i)]->setToolTip(QStringLiteral("Mostra o nasconde la lista"));
        g->addWidget(chMostra[size_t(i)], i, 1);
        quandoCambia(chMostra[size_t(i)], this, [this, i](bool spuntato) {
            // The flag in the list changes first, since `altezzePredefinite` reads it to divide
            // the height.
            principale.lista.mostraGriglia(i, spuntato);
            altezzePredefinite();
            dopoComando();
        });
    }
    cmdNuovo[0] = pulsante(QString(), QStringLiteral("cmdNuovo_0"), riquadro);
    QFont grande = cmdNuovo[0]->font();
    grande.setBold(true);
    cmdNuovo[0]->setFont(grande);
    g->addWidget(cmdNuovo[0], 3, 0, 1, 2);
    auto* piccoli = new QHBoxLayout;
    cmdNuovo[1] = pulsante(QString(), QStringLiteral("cmdNuovo_1"), riquadro);
    cmdNuovo[2] = pulsante(QString(), QStringLiteral("cmdNuovo_2"), riquadro);
    piccoli->addWidget(cmdNuovo[1]);
    piccoli->addWidget(cmdNuovo[2]);
    g->addLayout(piccoli, 4, 0, 1, 2);
    g->setColumnStretch(0, 1);
    // The button number is passed on to `nuovo`, one handler for the three buttons.
    for (int k = 0; k < 3; ++k)
        connect(cmdNuovo[size_t(k)], &QPushButton::clicked, this, [this, k] { nuovo(k); });
    v->addWidget(riquadro);

    auto* comandi = new QGridLayout;
    comandi->setSpacing(3);
    cmdRinomina = pulsante(QStringLiteral("Rinomina"), QStringLiteral("cmdRinomina"), pagina);
    cmdElimina = pulsante(QStringLiteral("Elimina"), QStringLiteral("cmdElimina"), pagina);
    cmdElenca =
        pulsante(QStringLiteral("Elenca per Nome"), QStringLiteral("cmdElencaPerNome"), pagina);
    cmdStampaLista =
        pulsante(QStringLiteral("Stampa Lista"), QStringLiteral("cmdStampaLista"), pagina);
    cmdFatturaElettronica = pulsante(QStringLiteral("Fattura Elettronica"),
                                     QStringLiteral("cmdFatturaElettronica"), pagina);
    cmdFatturaElettronica->setToolTip(QStringLiteral(
        "Scrive la fattura o la nota di credito selezionata come Fattura Elettronica "
        "(cartella \"FattureElettroniche\" dell'anno)"));
    comandi->addWidget(cmdRinomina, 0, 0);
    comandi->addWidget(cmdElimina, 0, 1);
    comandi->addWidget(cmdElenca, 1, 0);
    comandi->addWidget(cmdStampaLista, 1, 1);
    comandi->addWidget(cmdFatturaElettronica, 2, 0, 1, 2);
    v->addLayout(comandi);
    auto* anno = new QHBoxLayout;
    cmdCreaAnno = pulsante(QString(), QStringLiteral("cmdCreaAnno"), pagina);
    cmdAiutoAnno = pulsante(QStringLiteral("?"), QStringLiteral("cmdAiutoAnno"), pagina);
    cmdAiutoAnno->setAccessibleName(QStringLiteral("Aiuto sulla creazione degli anni"));
    // Limits the button to about a square, leaving the rest of the row to its neighbour.
    cmdAiutoAnno->setMaximumWidth(cmdAiutoAnno->sizeHint().height() + 4);
    anno->addWidget(cmdCreaAnno, 1);
    anno->addWidget(cmdAiutoAnno);
    v->addLayout(anno);
    v->addStretch(1);

    connect(cmdRinomina, &QPushButton::clicked, this, [this] {
        principale.ciclo.rinomina();
        dopoComando();
    });
    connect(cmdElimina, &QPushButton::clicked, this, [this] {
        // The refresh comes after the command, so it shows the list as the deletion left it, and
        // the focus moves last, from the clicked button back to the grid.
        principale.ciclo.elimina();
        dopoComando();
        fuocoSullaGriglia();
    });
    connect(cmdElenca, &QPushButton::clicked, this, [this] {
        principale.ciclo.apriElencoPerNome();
        dopoComando();
    });
    connect(cmdStampaLista, &QPushButton::clicked, this, [this] { stampaLista(); });
    connect(cmdFatturaElettronica, &QPushButton::clicked, this, [this] {
        // The result is not needed: the command itself announces a written file, and a cancelled
        // export changes nothing that must be told.
        comandiLista.fatturaElettronica();
        dopoComando();
    });
    connect(cmdCreaAnno, &QPushButton::clicked, this, [this] {
        principale.creaAnno();
        dopoComando();
    });
    connect(cmdAiutoAnno, &QPushButton::clicked, this, [this] { principale.aiutoCreaAnno(); });
    return pagina;
}

QWidget* FinestraListaDocumenti::creaPannelloNome() {
    frmNome = new QGroupBox(QStringLiteral("NUOVO DOCUMENTO"), this);
    frmNome->setObjectName(QStringLiteral("frmNome"));
    auto* v = new QVBoxLayout(frmNome);
    v->setSpacing(4);
    // The group makes the two options exclusive; as a child of the panel it is deleted with it.
    auto* gruppo = new QButtonGroup(frmNome);
    const char* opzioni[2] = {"Cliente Nuovo", "Cliente in Archivio"};
    for (int k = 0; k < 2; ++k) {
        optNome[size_t(k)] = new QRadioButton(QString::fromUtf8(opzioni[k]), frmNome);
        optNome[size_t(k)]->setObjectName(QStringLiteral("optNome_%1").arg(k));
        gruppo->addButton(optNome[size_t(k)], k);
        v->addWidget(optNome[size_t(k)]);
        // `txtNome` is created further down. The handler reads the member when it runs, so neither
        // option may be changed before the text box exists.
        quandoCambia(optNome[size_t(k)], this, [this, k](bool) {
            principale.ciclo.sceltaOpzione(k == 0 ? OpzioneNome::ClienteNuovo
                                                  : OpzioneNome::ClienteInArchivio);
            dopoComando();
            txtNome->setFocus();
        });
    }
    lbSuggerimento = new QLabel(frmNome);
    lbSuggerimento->setObjectName(QStringLiteral("lbSuggerimento"));
    lbSuggerimento->setWordWrap(true);
    v->addWidget(lbSuggerimento);
    txtNome = new QLineEdit(frmNome);
    txtNome->setObjectName(QStringLiteral("txtNome"));
    txtNome->setAccessibleName(QStringLiteral("Nome del nuovo documento"));
    txtNome->setMaxLength(40);
    // Characters that cannot be part of a file name are refused as typed
    // (Enter does nothing in a one-line box).
    AdattatoreCampo::collega(txtNome, RegolaCampo::testo(QStringLiteral(" _\\/:*?\"<>|.")));
    connect(txtNome, &QLineEdit::textChanged, this, [this](const QString& testo) {
        // While the flag is set, a change of text is not passed to the cycle as if the user had
        // typed it.
        if (inAggiornamento) return;
        principale.ciclo.impostaNome(testo);
        // Typing refreshes the grids alone, not the whole window as the commands do, with the name
        // already passed on.
        aggiornaGriglie();
    });
    v->addWidget(txtNome);
    const char* testi[3] = {"A N N U L L A", "SALVA\ncome file vuoto",
                            "SALVA\ncon il contenuto di ..."};
    for (int k = 0; k < 3; ++k) {
        cmdNome[size_t(k)] =
            pulsante(QString::fromUtf8(testi[k]), QStringLiteral("cmdNome_%1").arg(k), frmNome);
        v->addWidget(cmdNome[size_t(k)]);
    }
    // `annullaNuovo` comes first, so the refresh that follows finds the cycle as the cancellation
    // left it.
    connect(cmdNome[0], &QPushButton::clicked, this, [this] {
        principale.ciclo.annullaNuovo();
        dopoComando();
        fuocoSullaGriglia();
    });
    connect(cmdNome[1], &QPushButton::clicked, this, [this] {
        // The result is kept across the refresh because it decides the focus: the grid after a
        // save, the name box when saving failed and the document is still being named. If it
        // failed and the naming has ended, the focus is not moved.
        const bool fatto = principale.ciclo.salvaVuoto();
        dopoComando();
        if (fatto)
            fuocoSullaGriglia();
        else if (principale.ciclo.inCreazione())
            txtNome->setFocus();
    });
    connect(cmdNome[2], &QPushButton::clicked, this, [this] {
        // Here success is judged by the state of the cycle: still in creation means that nothing
        // was concluded and the name can be corrected.
        principale.ciclo.salvaConContenuto();
        dopoComando();
        if (principale.ciclo.inCreazione())
            txtNome->setFocus();
        else
            fuocoSullaGriglia();
    });
    v->addStretch(1);
    return frmNome;
}

// The panel only asks for confirmation of the customer. The cycle holds the state of the request,
// and both buttons end by refreshing the window from it.
QWidget* FinestraListaDocumenti::creaPannelloPerNome() {
    frmPerNome = new QGroupBox(QStringLiteral("Elenca per Nome"), this);
    frmPerNome->setObjectName(QStringLiteral("frmPerNome"));
    auto* v = new QVBoxLayout(frmPerNome);
    auto* spiegazione = new QLabel(CicloDocumenti::SPIEGAZIONE_PER_NOME, frmPerNome);
    spiegazione->setObjectName(QStringLiteral("lbSpiegazione"));
    spiegazione->setWordWrap(true);
    v->addWidget(spiegazione);
    lbClientePerNome = new QLabel(frmPerNome);
    lbClientePerNome->setObjectName(QStringLiteral("lbClientePerNome"));
    lbClientePerNome->setFrameShape(QFrame::Box);
    lbClientePerNome->setMinimumHeight(lbClientePerNome->sizeHint().height() + 6);
    QFont grassetto = lbClientePerNome->font();
    grassetto.setBold(true);
    lbClientePerNome->setFont(grassetto);
    v->addWidget(lbClientePerNome);
    auto* riga = new QHBoxLayout;
    cmdOK[0] = pulsante(QStringLiteral("O.K."), QStringLiteral("cmdOK_0"), frmPerNome);
    cmdOK[1] = pulsante(QStringLiteral("Annulla"), QStringLiteral("cmdOK_1"), frmPerNome);
    riga->addWidget(cmdOK[0]);
    riga->addWidget(cmdOK[1]);
    v->addLayout(riga);
    v->addStretch(1);
    connect(cmdOK[0], &QPushButton::clicked, this, [this] {
        // Unlike the cancel button, this one does not send the focus back to the grid.
        principale.ciclo.okElencoPerNome();
        dopoComando();
    });
    connect(cmdOK[1], &QPushButton::clicked, this, [this] {
        principale.ciclo.annullaElencoPerNome();
        dopoComando();
        fuocoSullaGriglia();
    });
    return frmPerNome;
}

QWidget* FinestraListaDocumenti::creaColonnaDestra() {
    auto* colonna = new QWidget(this);
    colonna->setObjectName(QStringLiteral("colonnaDestra"));
    auto* v = new QVBoxLayout(colonna);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    lbDocumento = new QLabel(colonna);
    lbDocumento->setObjectName(QStringLiteral("lbDocumento"));
    lbDocumento->setAlignment(Qt::AlignCenter);
    lbDocumento->setAccessibleDescription(QStringLiteral("Documento selezionato"));
    QFont grassetto = lbDocumento->font();
    grassetto.setBold(true);
    lbDocumento->setFont(grassetto);
    v->addWidget(lbDocumento);
    // The summary must be built before the end of this method, where its width fixes that of the
    // column.
    v->addWidget(creaRiepilogo());
    pannelli = new QStackedWidget(colonna);
    pannelli->setObjectName(QStringLiteral("pannelli"));
    // The order of insertion numbers the pages: 0 the commands, 1 the naming of a new document, 2
    // the listing by name. Code that selects a page by its number depends on it.
    pannelli->addWidget(creaComandi());
    pannelli->addWidget(creaPannelloNome());
    pannelli->addWidget(creaPannelloPerNome());
    v->addWidget(pannelli, 1);
    // The wider of the summary and 240 pixels (3600 twips), plus 4 for slack.
    colonna->setFixedWidth(qMax(FGrid2->width(), px(3600)) + 4);
    return colonna;
}

// --- the layout ----------------------------------------------------------------------------

DisposizioneLista FinestraListaDocumenti::disposizione() const {
    // Pixels go back to twips with the inverse of `px`: 99 pixels give 1485. The height of grid 0
    // is measured without its heading, which `applicaDisposizione` adds again.
    std::array<int, 3> altezze{};
    for (int i = 0; i < 3; ++i) altezze[size_t(i)] = FGrid1[size_t(i)]->height() * 15;
    return DisposizioneLista::daAltezze(lbLista[0]->height() * 15, altezze,
                                        principale.lista.mostraNote,
                                        principale.lista.mostraProforma);
}

// Uses the heights and the flags only; the stored tops are not needed, because the splitter places
// the grids one under the other.
void FinestraListaDocumenti::applicaDisposizione(const DisposizioneLista& d) {
    principale.lista.mostraNote = d.mostraNote;
    principale.lista.mostraProforma = d.mostraProforma;
    QList<int> altezze;
    for (int i = 0; i < 3; ++i) {
        int altezza = px(d.altezzaGriglia[size_t(i)]);
        // The first widget of the splitter holds heading and grid together. A stored 2640 becomes
        // 176 pixels, and with a heading of 20 the section asks for 196.
        if (i == 0) altezza += lbLista[0]->sizeHint().height();
        altezze << altezza;
    }
    // If the sum differs from the room available, QSplitter shares out the difference, so a layout
    // saved in a window of another size still fits.
    divisore->setSizes(altezze);
    aggiorna();
}

// Called when a grid is shown or hidden and at the first show without a stored layout. The
// invoices get what the others leave: in 600 pixels with handles of 20 and both grids shown, 99
// and 99 leave 600 - 198 - 40 = 362.
void FinestraListaDocumenti::altezzePredefinite() {
    const ListaDocumenti& lista = principale.lista;
    const int totale = divisore->height();
    const int minima = px(DisposizioneLista::ALTEZZA_MINIMA[GRIGLIA_NOTE]);
    // Both shown: each its minimum. One shown: it keeps its height.
    const bool entrambe = lista.mostraNote && lista.mostraProforma;
    // Read before the visibility changes below, which make the splitter lay itself out again.
    const QList<int> attuali = divisore->sizes();
    const auto altezza = [&](int i, bool visibile) {
        if (!visibile) return 0;
        // With only one grid shown, a height of 150 stays 150, while anything under 99 is raised
        // to 99.
        return entrambe ? minima : qMax(minima, attuali.value(i));
    };
    QList<int> altezze{0, altezza(1, lista.mostraNote), altezza(2, lista.mostraProforma)};
    const int maniglie = (lista.mostraNote ? 1 : 0) + (lista.mostraProforma ? 1 : 0);
    // Only the handles of visible grids take up room. The lower limit of 0 covers a splitter too
    // low for the minimum heights.
    altezze[0] = qMax(0, totale - altezze[1] - altezze[2] - maniglie * divisore->handleWidth());
    // Visibility is settled before the sizes are set, so that the splitter divides its height
    // among the widgets that really stand in it.
    divisore->widget(1)->setVisible(lista.mostraNote);
    divisore->widget(2)->setVisible(lista.mostraProforma);
    divisore->setSizes(altezze);
}

void FinestraListaDocumenti::showEvent(QShowEvent* evento) {
    FinestraFiglia::showEvent(evento);
    // Only the first show applies a layout; on a later one the heights that the user has dragged
    // are kept.
    if (!disposizioneApplicata) {
        disposizioneApplicata = true;
        if (const auto salvata = leggeDisposizioneLista())
            applicaDisposizione(*salvata);
        else
            altezzePredefinite();
    }
    // From here on the heights are real, and the destructor may save them.
    mostrata = true;
    // Comes after the layout has been applied, since the column widths are computed from the
    // grid's actual width.
    disponeColonne();
}

void FinestraListaDocumenti::resizeEvent(QResizeEvent* evento) {
    FinestraFiglia::resizeEvent(evento);
    disponeColonne();
}

// The order matters. The layout is measured while the grids still exist, and the children are
// deleted by hand at the end because the members, the sources among them, are destroyed before the
// QWidget base would delete its children.
FinestraListaDocumenti::~FinestraListaDocumenti() {
    // The layout outlives the window (a window never shown has none).
    if (mostrata) salvaDisposizioneLista(disposizione());
    // The callback captures this window, so it must not stay in the cycle, which the window does
    // not own. An empty `apreScelta` makes `fatturaElettronica` give up the export of a credit
    // note.
    if (principale.ciclo.apreScelta) principale.ciclo.apreScelta = nullptr;
    // The grids go before the sources they show.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}
