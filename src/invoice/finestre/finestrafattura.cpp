/*
 * Builds the window in which one document is edited and keeps it in step with the logic object,
 * which holds the state. The constructor only creates the controls; apre() has the logic load and
 * then fills them. From there a user action calls a method of the logic, and aggiorna(), or
 * aggiornaTotali() when only amounts change, reads the result back into the controls. Clicks on
 * labels and read-only boxes have no signal of their own and come in through eventFilter().
 * Commands that belong to the main window go through the replaceable function comandoPrincipale,
 * and the grids, the totals row and the logic share one current cell.
 */
#include "invoice/finestre/finestrafattura.h"

#include "grid/finestre/grigliatesto.h"
#include "grid/finestre/modellogriglia.h"
#include "grid/finestre/spezzarighe.h"
#include "invoice/elettronica/esportazione.h"
#include "invoice/finestre/dialogodichiarazioni.h"
#include "printing/finestre/dialogoopzionistampe.h"
#include "registry/finestre/finestraanagrafiche.h"
#include "shell/comandiprincipali.h"
#include "shell/finestre/anteprimaintestazione.h"
#include "shell/statoshell.h"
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
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {
constexpr int TWIPS_PER_PIXEL = 15;
// Integer division drops the fraction: px(2895) is 193, px(4000) is 266 and px(50) is 3.
constexpr int px(int twips) {
    return twips / TWIPS_PER_PIXEL;
}

// The colours of the window.
const QString GIALLO = QStringLiteral("#ffff00");
const QString GIALLO_CHIARO = QStringLiteral("#ffffc0");
const QString CIANO = QStringLiteral("#00ffff");

// The sheet has no selector, so it also reaches the children of the widget, and it replaces any
// sheet set on it before.
void colora(QWidget* w, const QString& colore) {
    w->setStyleSheet(QStringLiteral("background-color: %1;").arg(colore));
}

// The controls of the totals panel, line by line: heading and amount names.
struct NomiRiga {
    const char* intestazione;
    const char* importo;
};
// The index is the panel row, the same one used for the logic's pannello and for the RigaRitenuta
// and RigaTotaleFattura constants, so the order of the pairs matters. If RIGHE_PANNELLO grows
// without a new pair here, the added entry holds null pointers and its labels get empty object
// names.
constexpr NomiRiga nomiPannello[RIGHE_PANNELLO] = {
    {"lbOnorario_0", "lbOnorario_1"}, {"lbArt10_0", "lbArt10_1"},   {"lbArt10_2", "lbArt10_3"},
    {"lbIVA_0", "lbIVA_1"},           {"lbFat_0", "lbFat_1"},       {"lbRitenuta_0", "lbRitenuta_1"},
    {"lbAnticipaz_0", "lbAnticipaz_1"}, {"lbTotale_0", "lbTotale_1"},
};

// A multi-line text shown on one line.
QString suUnaRiga(QString testo) {
    // The pair must go before the single line feed: "a\r\nb" becomes "a b", while the reverse
    // order would leave the carriage return in the text. An empty line still yields two blanks,
    // and only blanks at the ends are trimmed.
    testo.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    testo.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return testo.trimmed();
}

// Reduces each CR LF pair to one line feed, keeping the line breaks, for labels that show several
// lines.
QString conAcapo(QString testo) {
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return testo;
}

// A QLabel has no clicked signal, so the click is caught by the event filter of filtro. That
// filter recognises the label by its pointer: a new clickable label does nothing until
// eventFilter() also tests for it.
QLabel* etichettaCliccabile(const QString& testo, const QString& nome, QWidget* genitore,
                            QObject* filtro) {
    auto* etichetta = new QLabel(testo, genitore);
    etichetta->setObjectName(nome);
    etichetta->setCursor(Qt::PointingHandCursor);
    etichetta->installEventFilter(filtro);
    return etichetta;
}

// Buttons keep their mouse click but leave the Tab order to the editors.
QPushButton* pulsanteSenzaTab(const QString& testo, const QString& nome, QWidget* genitore) {
    auto* p = new QPushButton(testo, genitore);
    p->setObjectName(nome);
    // In a dialog an auto-default button is pressed by Enter while it has the focus, and Enter is
    // needed for editing.
    p->setAutoDefault(false);
    p->setFocusPolicy(Qt::ClickFocus);
    return p;
}
} // namespace

FinestraFattura::FinestraFattura(ComandiPrincipali& comandi, QWidget* genitore)
    : FinestraFiglia(genitore), logica(comandi), principale(comandi) {
    setObjectName(QStringLiteral("frmFatture"));
    setAccessibleName(QStringLiteral("Documento"));
    // The numbers are those of the main window's commands. 1 and 3 open dialogs owned by this
    // window; the others, such as 4 sent by chiude(), are passed on unchanged. Callers read the
    // member at the moment of the click, so a function set later through
    // impostaComandoPrincipale() takes effect for them too.
    comandoPrincipale = [this](int k) {
        if (k == 1)
            mostraArchivioClienti();
        else if (k == 3)
            mostraDichiarazioni();
        else
            principale.wlFile_Click(k);
    };
    // The list's row of the document is refreshed from this panel when the
    // document is closed.
    principale.totaliEditor = [this] { return logica.totali(); };
    // The dialog works on the caller's object by reference. This holds because exec() returns only
    // when the dialog is closed, so the dialog never outlives the reference.
    mostraOpzioniStampe = [this](OpzioniStampe& opzioni) {
        DialogoOpzioniStampe dialogo(opzioni, this);
        dialogo.exec();
    };

    // Above: the commands and the customer, beside the grids. In the middle:
    // the header preview, beside the totals panel (its right edge under the
    // grid's, less the scroll bar). Along the bottom: the texts area.
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(4, 4, 4, 4);
    colonna->setSpacing(4);
    auto* sopra = new QHBoxLayout;
    sopra->setSpacing(6);
    sopra->addWidget(creaColonnaSinistra());
    sopra->addWidget(creaAreaGriglie(), 1);
    colonna->addLayout(sopra, 1);
    auto* mezzo = new QHBoxLayout;
    mezzo->setSpacing(6);
    mezzo->addWidget(creaIntestazione(), 1);
    mezzo->addWidget(creaPannelloTotali());
    mezzo->addSpacing(style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    colonna->addLayout(mezzo);
    // Kept in a member because mostraDichiarazioni() hides this area while its dialog is open.
    areaTesti = creaAreaTesti();
    colonna->addWidget(areaTesti);
}

FinestraFattura::~FinestraFattura() {
    // The function installed by the constructor captures this window, so it is replaced before the
    // window goes. The new one reaches the ComandiPrincipali object without going through this
    // window and works out the totals from the open document. It follows that the
    // ComandiPrincipali object must outlive the window.
    ComandiPrincipali& comandi = principale;
    comandi.totaliEditor = [&comandi] { return totaliDelDocumento(comandi.documentoAperto); };
    // The grids (and a rates dialog of its own) go before the editor's
    // logic that they show.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

// --- the left column -------------------------------------------------------------------------

QWidget* FinestraFattura::creaColonnaSinistra() {
    auto* colonna = new QWidget(this);
    // 193 pixels, the same measure as the minimum width of the first column in creaAreaTesti();
    // change the two together to keep them lined up.
    colonna->setFixedWidth(px(2895));
    auto* v = new QVBoxLayout(colonna);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);

    auto* primaRiga = new QHBoxLayout;
    cmdComandi[1] = pulsanteSenzaTab(QStringLiteral("SALVA"), QStringLiteral("cmdComandi_1"), colonna);
    cmdComandi[3] = pulsanteSenzaTab(QStringLiteral("CHIUDE"), QStringLiteral("cmdComandi_3"), colonna);
    // Stretch factors count only as a ratio: SALVA gets 1485 parts of 2790, about 53 percent of
    // the row, as far as the size hints allow.
    primaRiga->addWidget(cmdComandi[1], 1485);
    primaRiga->addWidget(cmdComandi[3], 1305);
    v->addLayout(primaRiga);
    cmdComandi[2] =
        pulsanteSenzaTab(QStringLiteral("STAMPA Documento"), QStringLiteral("cmdComandi_2"), colonna);
    colora(cmdComandi[2], GIALLO);
    v->addWidget(cmdComandi[2]);
    auto* elettronica = pulsanteSenzaTab(QStringLiteral("Fattura Elettronica"),
                                 QStringLiteral("cmdFatturaElettronica"), colonna);
    elettronica->setToolTip(
        QStringLiteral("Scrive il documento come fattura elettronica (FatturaPA)"));
    connect(elettronica, &QPushButton::clicked, this, [this] { logica.fatturaElettronica(); });
    v->addWidget(elettronica);
    // Each button passes its own index to comando(): 1 saves, 2 prints, 3 closes. Element 0 of the
    // array is not set here, so loops over it start from 1.
    for (int k = 1; k <= 3; ++k)
        connect(cmdComandi[size_t(k)], &QPushButton::clicked, this, [this, k] { comando(k); });

    // "?" beside the row commands.
    auto* righe = new QHBoxLayout;
    auto* aiuto = pulsanteSenzaTab(QStringLiteral("?"), QStringLiteral("cmdHelp"), colonna);
    aiuto->setAccessibleName(QStringLiteral("Aiuto"));
    QFont grande = aiuto->font();
    grande.setPointSize(18);
    aiuto->setFont(grande);
    aiuto->setFixedSize(px(405), px(645));
    connect(aiuto, &QPushButton::clicked, this, [this] { logica.aiuto(); });
    righe->addWidget(aiuto);
    auto* comandiRighe = new QGridLayout;
    comandiRighe->setSpacing(1);
    cmdSuGiu[2] = pulsanteSenzaTab(QStringLiteral("Aggiunge Rigo"), QStringLiteral("cmdSuGiu_2"), colonna);
    cmdSuGiu[3] = pulsanteSenzaTab(QStringLiteral("Elimina Rigo"), QStringLiteral("cmdSuGiu_3"), colonna);
    cmdSuGiu[0] = pulsanteSenzaTab(QString(), QStringLiteral("cmdSuGiu_0"), colonna);
    cmdSuGiu[1] = pulsanteSenzaTab(QString(), QStringLiteral("cmdSuGiu_1"), colonna);
    cmdSuGiu[0]->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    cmdSuGiu[1]->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    cmdSuGiu[0]->setAccessibleName(QStringLiteral("Sposta il rigo in su"));
    cmdSuGiu[1]->setAccessibleName(QStringLiteral("Sposta il rigo in giù"));
    cmdSuGiu[0]->setFixedWidth(px(375));
    cmdSuGiu[1]->setFixedWidth(px(375));
    comandiRighe->addWidget(cmdSuGiu[2], 0, 0);
    comandiRighe->addWidget(cmdSuGiu[0], 0, 1);
    comandiRighe->addWidget(cmdSuGiu[3], 1, 0);
    comandiRighe->addWidget(cmdSuGiu[1], 1, 1);
    righe->addLayout(comandiRighe, 1);
    v->addLayout(righe);
    // The index is the command number given to the logic: 0 and 1 move the row up and down, 2 adds
    // one, 3 deletes one. The current row may have changed afterwards, so the whole window is
    // refreshed and the cell taken again from the logic.
    for (int k = 0; k < 4; ++k)
        connect(cmdSuGiu[size_t(k)], &QPushButton::clicked, this, [this, k] {
            logica.cmdSuGiu_Click(k);
            aggiorna();
        });

    auto* esplora =
        pulsanteSenzaTab(QStringLiteral("Explorer di WINDOWS"), QStringLiteral("cmdCartellaWin"), colonna);
    colora(esplora, CIANO);
    connect(esplora, &QPushButton::clicked, this, [this] { logica.apreCartellaAnno(); });
    v->addWidget(esplora);

    // The customer block.
    Frame1 = new QGroupBox(QStringLiteral("Generalità Cliente"), colonna);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // The selector limits the sheet to the title; without it the labels inside the box would turn
    // blue and underlined as well.
    Frame1->setStyleSheet(
        QStringLiteral("QGroupBox#Frame1::title { color: blue; text-decoration: underline; }"));
    Frame1->setCursor(Qt::PointingHandCursor);
    // This covers the title and the empty parts of the box; the two labels inside install the same
    // filter for themselves.
    Frame1->installEventFilter(this);
    auto* cliente = new QVBoxLayout(Frame1);
    txtCliente = etichettaCliccabile(QString(), QStringLiteral("txtCliente"), Frame1, this);
    txtCliente->setFont(QFont(QStringLiteral("Verdana"), 9));
    txtCliente->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txtCliente->setWordWrap(true);
    // Customer data is shown literally. With the default automatic format, a text that looks like
    // HTML would be rendered as markup.
    txtCliente->setTextFormat(Qt::PlainText);
    txtCF = etichettaCliccabile(QString(), QStringLiteral("txtCF"), Frame1, this);
    txtCF->setWordWrap(true);
    txtCF->setTextFormat(Qt::PlainText);
    cliente->addWidget(txtCliente);
    cliente->addWidget(txtCF);
    cliente->addStretch(1);
    // px(2505) is 167 and the integer division by 3 gives 55 pixels; the stretch factor below lets
    // the box grow beyond that.
    Frame1->setMinimumHeight(px(2505) / 3);
    v->addWidget(Frame1, 1);
    return colonna;
}

// --- the header preview ----------------------------------------------------------------------

QWidget* FinestraFattura::creaIntestazione() {
    auto* colonna = new QWidget(this);
    colonna->setObjectName(QStringLiteral("intestazione"));
    // The width may range from 150 to 360 pixels.
    colonna->setMinimumWidth(px(2250));
    colonna->setMaximumWidth(px(5400));
    auto* v = new QVBoxLayout(colonna);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    anteprima = new AnteprimaIntestazione(colonna);
    anteprima->setCursor(Qt::PointingHandCursor);
    // The letterhead editor on the document's letterhead; once it is closed
    // the document takes it back and the preview shows it.
    connect(anteprima, &AnteprimaIntestazione::cliccata, this, [this] {
        comandoPrincipale(int(ComandoFile::Intestazione));
        logica.riprendeIntestazione();
        aggiorna();
    });
    chRiquadro = new QCheckBox(QStringLiteral("Riquadra intestazioni"), colonna);
    chRiquadro->setObjectName(QStringLiteral("chRiquadro"));
    chRiquadro->setFocusPolicy(Qt::ClickFocus);
    // The refresh sets this same box again, but under a signal blocker, so the handler does not
    // call itself.
    quandoCambia(chRiquadro, this, [this](bool spuntato) {
        logica.chRiquadro_Click(spuntato);
        aggiorna();
    });
    v->addWidget(chRiquadro);
    v->addWidget(anteprima, 1);
    frmAllineamento = new QGroupBox(colonna);
    frmAllineamento->setObjectName(QStringLiteral("frmAllineamento"));
    frmAllineamento->setAccessibleName(QStringLiteral("Allineamento delle intestazioni"));
    auto* allinea = new QHBoxLayout(frmAllineamento);
    allinea->setContentsMargins(4, 2, 4, 2);
    const char* didascalie[3] = {"a Sinistra", "a Destra", "Centrato"};
    auto* gruppo = new QButtonGroup(this);
    // The position in the array is the alignment value: it goes to alOption_Click() and aggiorna()
    // uses the stored value as an index to find the button to check. Reordering the captions would
    // change the meaning of stored documents.
    for (int k = 0; k < 3; ++k) {
        alOption[size_t(k)] = new QRadioButton(QString::fromUtf8(didascalie[k]), frmAllineamento);
        alOption[size_t(k)]->setObjectName(QStringLiteral("alOption_%1").arg(k));
        alOption[size_t(k)]->setFocusPolicy(Qt::ClickFocus);
        gruppo->addButton(alOption[size_t(k)], k);
        allinea->addWidget(alOption[size_t(k)]);
        quandoCambia(alOption[size_t(k)], this, [this, k](bool) {
            logica.alOption_Click(k);
            aggiorna();
        });
    }
    v->addWidget(frmAllineamento);
    return colonna;
}

// --- the grids, the totals row and the panel -------------------------------------------------

void FinestraFattura::creaGriglia(int indice) {
    // Makes one of the two editable grids over the logic's own grid data. Column 0 is the
    // description, edited in a multi-line box, and column 1 the amount, edited in a single-line
    // field; each grid gets its own pair of editors.
    auto* g = new GrigliaTesto(logica.griglia(indice), this);
    g->setObjectName(QStringLiteral("FGrid1_%1").arg(indice));
    g->setAccessibleName(indice == GrigliaPrestazioni ? QStringLiteral("Prestazioni")
                                                      : QStringLiteral("Spese"));
    g->impostaRegole(RegoleColonne::modificabili());
    QFont intestazione = g->font();
    intestazione.setPointSize(10);
    intestazione.setBold(true);
    g->horizontalHeader()->setFont(intestazione);
    // The row height follows the bold header font, with 8 pixels to spare. The totals row later
    // copies it from grid 0.
    g->impostaAltezzaRighe(QFontMetrics(intestazione).height() + 8);

    auto* descrizione = new QPlainTextEdit;
    descrizione->setObjectName(QStringLiteral("txtEd_0"));
    descrizione->setAccessibleName(QStringLiteral("Descrizione"));
    // With the bar shown all the time, the viewport width does not depend on the length of the
    // text, and neither does the wrapping that tastoDescrizione() works out from it.
    descrizione->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    descrizione->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AdattatoreCampo::collega(descrizione, RegolaCampo::testo());
    auto* importo = new QLineEdit;
    importo->setObjectName(QStringLiteral("txtEd_1"));
    importo->setAccessibleName(QStringLiteral("Importo"));
    importo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The amount field follows the format defined by the logic, so that what is typed agrees with
    // what the logic expects.
    AdattatoreCampo::collega(importo, RegolaCampo::importo(EditorFattura::MODELLO_IMPORTO));
    g->impostaEditor(0, descrizione);
    g->impostaEditor(1, importo);
    g->impostaSelezionaTutto(1, true);
    // The current row is tall enough for a description of several lines.
    g->impostaAltezzaRigaCorrente(px(900));
    // The filter is told which grid it serves and answers true when it has dealt with the key
    // itself.
    g->impostaFiltroTasti([this, indice](QKeyEvent* evento) {
        return tastoDescrizione(indice, evento);
    });

    // Both grids are connected and both are refreshed by aggiorna(), but the logic keeps a single
    // position, which refers to the active grid. Without the test, a cell change in the hidden
    // grid would overwrite it.
    connect(g, &GrigliaTesto::cellaCambiata, this, [this, indice](int r, int c) {
        if (indice == logica.grigliaAttiva()) logica.posizionaCella(r, c);
    });
    // A changed description leaves the sums as they are, so only the amount column refreshes the
    // totals. The call reads totals that the logic already holds and calculates nothing.
    connect(g, &GrigliaTesto::cellaModificata, this, [this](int, int c) {
        if (c == 1) aggiornaTotali();
    });
    FGrid1[size_t(indice)] = g;
}

// Puts the two editable grids on top of each other, with the buttons that switch between them
// above and a one-row totals grid below. The order of creation matters: the totals row and the
// width of the amount column are both measured on grid 0.
QWidget* FinestraFattura::creaAreaGriglie() {
    auto* area = new QWidget(this);
    auto* v = new QVBoxLayout(area);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);

    // The two toggles on a yellow strip.
    auto* striscia = new QWidget(area);
    striscia->setObjectName(QStringLiteral("strisciaGriglie"));
    striscia->setAutoFillBackground(true);
    QPalette giallo = striscia->palette();
    giallo.setColor(QPalette::Window, QColor(GIALLO));
    striscia->setPalette(giallo);
    auto* h = new QHBoxLayout(striscia);
    h->setContentsMargins(6, 2, 6, 2);
    auto* gruppo = new QButtonGroup(this);
    const char* didascalie[2] = {"Prestazioni", "Spese"};
    for (int k = 0; k < 2; ++k) {
        Option2[size_t(k)] = new QRadioButton(QString::fromUtf8(didascalie[k]), striscia);
        Option2[size_t(k)]->setObjectName(QStringLiteral("Option2_%1").arg(k));
        Option2[size_t(k)]->setFocusPolicy(Qt::ClickFocus);
        gruppo->addButton(Option2[size_t(k)], k);
        h->addWidget(Option2[size_t(k)], k == 0 ? 2535 : 4275);
        // The button number is also the grid number: aggiorna() uses the active grid's index for
        // Option2 and FGrid1 alike.
        quandoCambia(Option2[size_t(k)], this, [this, k](bool) {
            logica.Option2_Click(k);
            aggiorna();
        });
    }
    h->addStretch(1);
    v->addWidget(striscia);

    pila = new QStackedLayout;
    creaGriglia(GrigliaPrestazioni);
    creaGriglia(GrigliaSpese);
    pila->addWidget(FGrid1[0]);
    pila->addWidget(FGrid1[1]);
    v->addLayout(pila, 1);

    auto* totale = new GrigliaTesto(logica.rigaTotali(), area);
    totale->setObjectName(QStringLiteral("FGrid1_2"));
    totale->setAccessibleName(QStringLiteral("Totale griglia"));
    totale->senzaEditor();
    totale->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    totale->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    totale->impostaAltezzaRighe(FGrid1[0]->altezzaRighe());
    // Exactly one row plus the frame above and below: with rows of 24 pixels and a frame of 1 the
    // height is 26. The scroll bars are off, so nothing else needs room.
    totale->setFixedHeight(FGrid1[0]->altezzaRighe() + 2 * totale->frameWidth());
    FGrid1[2] = totale;
    v->addWidget(totale);

    // The amount column keeps its design width: "Importo" and 18 blanks.
    larghezzaImporto =
        FGrid1[0]->fontMetrics().horizontalAdvance(QStringLiteral("Importo") + QString(18, ' ')) +
        12;
    return area;
}

QWidget* FinestraFattura::creaPannelloTotali() {
    // Lays out the panel in three columns: heading, the rounding box on its single row, amount.
    // The labels are made once and stay; aggiornaTotali() only changes their texts and visibility.
    auto* pannello = new QFrame(this);
    pannello->setObjectName(QStringLiteral("Picture1"));
    pannello->setAccessibleName(QStringLiteral("Totali"));
    pannello->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(pannello);
    g->setContentsMargins(6, 4, 6, 4);
    g->setVerticalSpacing(2);
    const int altezzaRiga = px(285);
    // The headings' column is as wide as a long heading, so that the panel
    // keeps its place while the amounts in the headings change.
    const QFontMetrics metrica(pannello->font());
    const int larghezzaIntestazioni = qMax(
        px(4000), metrica.horizontalAdvance(QStringLiteral(
                      "Ritenute di acconto il 20% su € 9.999,99  - in cifra tonda")));
    for (int r = 0; r < RIGHE_PANNELLO; ++r) {
        auto* intestazione = new QLabel(pannello);
        intestazione->setObjectName(QString::fromUtf8(nomiPannello[r].intestazione));
        intestazione->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        intestazione->setMinimumWidth(larghezzaIntestazioni);
        auto* importo = new QLabel(pannello);
        importo->setObjectName(QString::fromUtf8(nomiPannello[r].importo));
        importo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        importo->setFrameShape(QFrame::Box);
        importo->setFixedSize(px(1455), altezzaRiga);
        // A plain QLabel leaves its background to the parent; with this set, it paints the Window
        // colour of its palette, which the invoice total below turns yellow.
        importo->setAutoFillBackground(true);
        if (r == RigaTotaleFattura) {
            QPalette p = importo->palette();
            p.setColor(QPalette::Window, QColor(GIALLO));
            importo->setPalette(p);
            // Heading and amount of this row both react to a click, and eventFilter() treats them
            // as one target.
            for (QLabel* cliccabile : {intestazione, importo}) {
                cliccabile->setCursor(Qt::PointingHandCursor);
                cliccabile->installEventFilter(this);
            }
        }
        intestazioni[size_t(r)] = intestazione;
        importi[size_t(r)] = importo;
        g->addWidget(intestazione, r, 0);
        g->addWidget(importo, r, 2);
        // The minimum belongs to the row and not to its labels, so a row hidden by
        // aggiornaTotali() keeps its place and those below do not move up.
        g->setRowMinimumHeight(r, altezzaRiga);
    }
    Check1 = new QCheckBox(pannello);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setAccessibleName(QStringLiteral("Ritenuta in cifra tonda"));
    Check1->setFocusPolicy(Qt::ClickFocus);
    g->addWidget(Check1, RigaRitenuta, 1);
    // Only the totals are read again here, so the current cell of the grid is not moved as a full
    // refresh would do.
    quandoCambia(Check1, this, [this](bool spuntato) {
        logica.Check1_Click(spuntato);
        aggiornaTotali();
    });
    return pannello;
}

// --- the texts area --------------------------------------------------------------------------

QWidget* FinestraFattura::creaAreaTesti() {
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("areaTesti"));
    auto* g = new QGridLayout(area);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(1);
    g->setColumnMinimumWidth(0, px(2895));

    const char* testi[5] = {"Dati anagrafici e Codice fiscale, da \r\nfornire in caso di Ritenuta "
                            "d'Acconto ",
                            "Tipo di Pagamento, Coordinate Bancarie o altro",
                            "Stampa tipo di Pagamento ", "Stampa Informativa ", "-->"};
    // The index decides what a click does in eventFilter(): 0, 1 and 4 open the declarations
    // dialog, while 2 and 3 go to the logic as the captions of the two check boxes. The first text
    // holds a CR LF pair, hence conAcapo().
    for (int k = 0; k < 5; ++k) {
        Label1[size_t(k)] = etichettaCliccabile(conAcapo(QString::fromUtf8(testi[k])),
                                                QStringLiteral("Label1_%1").arg(k), area, this);
    }
    // The boxes only display: they are read-only and take no focus, and a click on one opens the
    // dialog in which the text is edited. The captures by reference are sound because the lambda
    // is used only inside this method.
    const auto vista = [&](const QString& nome, const QString& accessibile) {
        auto* casella = new QLineEdit(area);
        casella->setObjectName(nome);
        casella->setAccessibleName(accessibile);
        casella->setReadOnly(true);
        casella->setFocusPolicy(Qt::NoFocus);
        casella->setCursor(Qt::PointingHandCursor);
        colora(casella, GIALLO_CHIARO);
        casella->installEventFilter(this);
        return casella;
    };
    txtGeneralita = vista(QStringLiteral("txtGeneralità"),
                          QStringLiteral("Dati anagrafici e codice fiscale"));
    txtBanca = vista(QStringLiteral("txtBanca"), QStringLiteral("Tipo di pagamento"));
    txtInformativa = vista(QStringLiteral("txtInformativa"), QStringLiteral("Informativa"));
    chBanca = new QCheckBox(area);
    chBanca->setObjectName(QStringLiteral("chBanca"));
    chBanca->setAccessibleName(QStringLiteral("Stampa tipo di Pagamento"));
    chInformativa = new QCheckBox(area);
    chInformativa->setObjectName(QStringLiteral("chInformativa"));
    chInformativa->setAccessibleName(QStringLiteral("Stampa Informativa"));
    for (QCheckBox* c : {chBanca, chInformativa}) c->setFocusPolicy(Qt::ClickFocus);
    quandoCambia(chBanca, this, [this](bool spuntato) {
        logica.chBanca_Click(spuntato);
        aggiorna();
    });
    quandoCambia(chInformativa, this, [this](bool spuntato) {
        logica.chInformativa_Click(spuntato);
        aggiorna();
    });

    auto* primaRiga = new QHBoxLayout;
    primaRiga->addWidget(Label1[0], 1);
    primaRiga->addWidget(Label1[4]);
    g->addLayout(primaRiga, 0, 0);
    g->addWidget(txtGeneralita, 0, 2);
    g->addWidget(Label1[1], 1, 2);
    g->addWidget(Label1[2], 2, 0, Qt::AlignRight);
    g->addWidget(chBanca, 2, 1);
    g->addWidget(txtBanca, 2, 2);
    g->addWidget(Label1[3], 3, 0, Qt::AlignRight);
    g->addWidget(chInformativa, 3, 1);
    g->addWidget(txtInformativa, 3, 2);
    // The extra width goes to the text column; captions and check boxes keep their size.
    g->setColumnStretch(2, 1);
    return area;
}

// --- refreshing ------------------------------------------------------------------------------

void FinestraFattura::apre() {
    // The logic must load before the refresh, which reads the document, the active grid and the
    // current cell from it.
    logica.carica();
    aggiorna();
}

// Copies into the panel the totals already held by the logic. Whoever changes something that
// affects them must have the logic recalculate first, as mostraDichiarazioni() does.
void FinestraFattura::aggiornaTotali() {
    const Totali& t = logica.totali();
    for (int r = 0; r < RIGHE_PANNELLO; ++r) {
        const RigaTotali& riga = t.pannello[size_t(r)];
        QLabel* intestazione = intestazioni[size_t(r)];
        QLabel* importo = importi[size_t(r)];
        // Labels are written only when something differs, and the accessible name is renewed along
        // with them. A row whose two texts are empty from the start matches the new labels and
        // therefore gets no accessible name.
        if (intestazione->text() != riga.intestazione || importo->text() != riga.importo) {
            intestazione->setText(riga.intestazione);
            importo->setText(riga.importo);
            // A screen reader reads each amount with its heading.
            importo->setAccessibleName(riga.intestazione + QStringLiteral(": ") + riga.importo);
        }
        intestazione->setVisible(riga.visibile);
        importo->setVisible(riga.visibile);
    }
    {
        // Without the blocker, setChecked() would run the handler of the box, which calls the
        // logic and then this method again.
        const QSignalBlocker blocco(Check1);
        Check1->setChecked(logica.arrotondamento());
    }
    Check1->setVisible(t.arrotondamentoVisibile());
    FGrid1[2]->modello()->aggiornaRiga(0);
}

// Rebuilds the whole display from the logic and is meant to be called after any change made there.
// Controls that have handlers are set under signal blockers. The current cell comes last, once the
// right grid is on top, its rows are refreshed and its columns have their widths.
void FinestraFattura::aggiorna() {
    const int attiva = logica.grigliaAttiva();
    {
        // The controls take the logic's state without acting on it again.
        const QSignalBlocker blocchi[] = {QSignalBlocker(Option2[0]), QSignalBlocker(Option2[1])};
        // Checking one button makes the exclusive group uncheck the other, which would signal too;
        // that is why both are blocked.
        Option2[size_t(attiva)]->setChecked(true);
    }
    pila->setCurrentWidget(FGrid1[size_t(attiva)]);
    FGrid1[0]->aggiorna();
    FGrid1[1]->aggiorna();
    FGrid1[2]->aggiorna();
    aggiornaTotali();
    cmdSuGiu[3]->setEnabled(logica.eliminaAbilitato());

    const Documento& d = logica.documento();
    // The labels keep the line breaks, while the accessible names further down put the same text
    // on one line to be read aloud.
    txtCliente->setText(conAcapo(d.testoCliente));
    txtCF->setText(conAcapo(d.testoIdentificativi));
    txtCliente->setAccessibleName(QStringLiteral("Cliente: ") + suUnaRiga(d.testoCliente));
    txtCF->setAccessibleName(QStringLiteral("Partita IVA e codice fiscale: ") +
                             suUnaRiga(d.testoIdentificativi));

    anteprima->mostra(d.intestazione);
    {
        const QSignalBlocker blocco(chRiquadro);
        chRiquadro->setChecked(d.intestazione.riquadrata());
    }
    // The frame option is offered only for a letterhead in text mode.
    chRiquadro->setVisible(d.intestazione.modo() == ModoTestuale);
    frmAllineamento->setVisible(logica.allineamentoVisibile());
    // Only the first heading line is looked at. The value becomes an index into three buttons, so
    // it is held within range: -1 gives 0 and 5 gives 2.
    const int allineamento = qBound(0, d.intestazione.righe[0].allineamento, 2);
    {
        const QSignalBlocker blocchi[] = {QSignalBlocker(alOption[0]), QSignalBlocker(alOption[1]),
                                          QSignalBlocker(alOption[2])};
        alOption[size_t(allineamento)]->setChecked(true);
    }

    txtGeneralita->setText(suUnaRiga(d.dichiarazioni.generalita));
    txtBanca->setText(suUnaRiga(d.dichiarazioni.banca));
    txtInformativa->setText(suUnaRiga(d.dichiarazioni.informativa));
    // setText() leaves the cursor at the end, so a long text would show its last part; position 0
    // brings its beginning into view.
    for (QLineEdit* vista : {txtGeneralita, txtBanca, txtInformativa}) vista->setCursorPosition(0);
    {
        const QSignalBlocker blocchi[] = {QSignalBlocker(chBanca), QSignalBlocker(chInformativa)};
        chBanca->setChecked(d.dichiarazioni.stampaBanca);
        chInformativa->setChecked(d.dichiarazioni.stampaInformativa);
    }

    disponeColonne();
    // The last argument tells the grid whether the window is visible. If it is not yet,
    // showEvent() goes to the same cell again later.
    FGrid1[size_t(attiva)]->vaiACella(logica.riga(), logica.colonna(), isVisible());
}

void FinestraFattura::disponeColonne() {
    // Column 0 takes the grid's width less the amount column, the scroll bar
    // and a small margin; the totals row copies the widths of the grid.
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int larghezza = FGrid1[0]->width() - 2 * FGrid1[0]->frameWidth();
    // With a grid 800 pixels wide, a frame of 1, an amount column of 150 and a scroll bar of 16,
    // this gives 798 - 150 - 16 - 3 = 629. In a narrow window the description stops shrinking at
    // 100 pixels.
    const int descrizione = qMax(px(1500), larghezza - larghezzaImporto - barra - px(50));
    for (GrigliaTesto* g : FGrid1) g->impostaLarghezzeColonne({descrizione, larghezzaImporto});
}

// Widths worked out before the first show rest on sizes that the layout has not settled yet, so
// the columns and the current cell are set again here.
void FinestraFattura::showEvent(QShowEvent* evento) {
    FinestraFiglia::showEvent(evento);
    disponeColonne();
    FGrid1[size_t(logica.grigliaAttiva())]->vaiACella(logica.riga(), logica.colonna());
}

// Needs the three grids in place; the constructor creates them before the window can be shown or
// resized by its layout.
void FinestraFattura::resizeEvent(QResizeEvent* evento) {
    FinestraFiglia::resizeEvent(evento);
    disponeColonne();
}

// --- keys of the description editor ----------------------------------------------------------

bool FinestraFattura::tastoDescrizione(int indice, QKeyEvent* evento) {
    // Decides whether Up or Down moves within the description or leaves it for another row. True
    // means the key has been used up here; false leaves it to the normal handling.
    GrigliaTesto* g = FGrid1[size_t(indice)];
    auto* editor = qobject_cast<QPlainTextEdit*>(g->editorAttivo());
    // The cast gives null when no editor is open or when it is the single-line amount field.
    // Combinations such as Shift+Up are left alone too, so that selecting text with the keyboard
    // still works.
    if (!editor || evento->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
        return false;
    if (evento->key() != Qt::Key_Up && evento->key() != Qt::Key_Down) return false;
    const bool su = evento->key() == Qt::Key_Up;
    // The text wrapped as the editor shows it.
    const int margine = int(editor->document()->documentMargin());
    // The width really available to the text: with a viewport of 400, a margin of 4 and a cursor
    // of 1 it is 391. If it differed from the editor's own, the lines computed below would break
    // elsewhere than those on screen.
    const int larghezza = editor->viewport()->width() - 2 * margine - editor->cursorWidth();
    Campo campo = leggeCampo(editor);
    const QStringList righe = SpezzaRighe(campo.testo, editor->font(), larghezza);
    // The decision rests on the wrapped lines, not on the line feeds, since a paragraph without
    // any can still fill several lines on screen. The outcome either moves the cursor by a line,
    // takes it to one end of the text, or hands the arrow to the grid.
    switch (frecciaDescrizione(su, righe, campo.testo, campo.cursore())) {
    case EsitoFreccia::NelTesto:
        editor->moveCursor(su ? QTextCursor::Up : QTextCursor::Down);
        return true;
    case EsitoFreccia::AllInizio:
        // The field is a copy of the editor's state; the new cursor position has no effect until
        // scriveCampo() writes it back.
        campo.poneCursore(0);
        scriveCampo(editor, campo);
        return true;
    case EsitoFreccia::AllaFine:
        campo.poneCursore(int(campo.testo.size()));
        scriveCampo(editor, campo);
        return true;
    case EsitoFreccia::RigaSopra:
        g->TastiGriglia(TastoSu, 0);
        return true;
    case EsitoFreccia::RigaSotto:
        g->TastiGriglia(TastoGiu, 0);
        return true;
    }
    // Reached only for an outcome not listed above; the key then goes its normal way.
    return false;
}

// --- clicks ------------------------------------------------------------------------------------

bool FinestraFattura::eventFilter(QObject* oggetto, QEvent* evento) {
    // The type is tested first, so the cast is made only for an event that really is a mouse
    // event. Anything other than a left button release goes to the base class.
    if (evento->type() != QEvent::MouseButtonRelease ||
        static_cast<QMouseEvent*>(evento)->button() != Qt::LeftButton)
        return FinestraFiglia::eventFilter(oggetto, evento);
    if (oggetto == Frame1 || oggetto == txtCliente || oggetto == txtCF) {
        // The customer archive, as the toolbar's "Archivio Clienti": the
        // customer handed over is in the document; the focus comes back.
        comandoPrincipale(1);
        aggiorna();
        FGrid1[size_t(logica.grigliaAttiva())]->vaiACella(logica.riga(), logica.colonna());
        return true;
    }
    if (oggetto == intestazioni[RigaTotaleFattura] || oggetto == importi[RigaTotaleFattura]) {
        logica.lbFat_Click();
        aggiorna();
        return true;
    }
    if (oggetto == txtGeneralita || oggetto == txtBanca || oggetto == txtInformativa ||
        oggetto == Label1[0] || oggetto == Label1[1] || oggetto == Label1[4]) {
        // No refresh follows, because mostraDichiarazioni(), which the default command runs, does
        // its own.
        comandoPrincipale(3);
        return true;
    }
    if (oggetto == Label1[2] || oggetto == Label1[3]) {
        // The number passed is the index of the caption. The check box beside it is not touched
        // here: aggiorna() sets it from the document.
        logica.Label1_Click(oggetto == Label1[2] ? 2 : 3);
        aggiorna();
        return true;
    }
    return FinestraFiglia::eventFilter(oggetto, evento);
}

void FinestraFattura::comando(int indice) {
    switch (indice) {
    case 1:
        logica.salva();
        break;
    case 2:
        stampa();
        return;
    case 3:
        // Closing may destroy this window, so the method returns at once instead of going on to
        // the grid below.
        chiude();
        return;
    default:
        break;
    }
    // After saving, the focus that the click took goes back to the current cell, so that typing
    // can continue.
    FGrid1[size_t(logica.grigliaAttiva())]->vaiACella(logica.riga(), logica.colonna());
}

void FinestraFattura::stampa() {
    // The print options appear only when the logic reports the document as written; any other
    // outcome ends here without a dialog.
    if (logica.stampa() == EsitoStampa::Scritta) mostraOpzioniStampe(logica.opzioniStampe());
}

void FinestraFattura::chiude() {
    // The main window may take the editor away while it closes the document.
    const QPointer<FinestraFattura> questa(this);
    comandoPrincipale(4);
    // The pointer is tested first because principale is a member and cannot be read once the
    // window is gone. If the document is still the current window after the command, it has not
    // been closed and no signal is sent.
    if (questa && principale.FinestraCorrente != Finestra::Documento) Q_EMIT chiusa();
}

// --- the rates dialog ----------------------------------------------------------------------------

void FinestraFattura::impostaDialogoDichiarazioni(DialogoDichiarazioni* dialogo) {
    // Only a dialog made by mostraDichiarazioni() is deleted here; one passed in remains the
    // caller's and must stay alive while this window can open it. Passing null makes the next
    // opening create a new one.
    if (dichiarazioniProprie) delete dichiarazioni;
    dichiarazioni = dialogo;
    dichiarazioniProprie = false;
}

void FinestraFattura::impostaComandoPrincipale(std::function<void(int)> comandoFinestra) {
    // The function must not be empty: calling an empty std::function throws
    // std::bad_function_call.
    comandoPrincipale = std::move(comandoFinestra);
}

void FinestraFattura::impostaMostraOpzioniStampe(std::function<void(OpzioniStampe&)> mostra) {
    mostraOpzioniStampe = std::move(mostra);
}

// Returns true when the command has been carried out here and false when the caller still has to
// deal with it. Only the declarations command is taken.
bool FinestraFattura::comandoBarra(int indice) {
    if (indice != int(ComandoFile::Dichiarazioni)) return false;
    mostraDichiarazioni();
    return true;
}

// Returns when the archive is closed and refreshes nothing by itself; the click handler that leads
// here calls aggiorna() afterwards.
void FinestraFattura::mostraArchivioClienti() {
    FinestraAnagrafiche archivio(TipoArchivio::Clienti, principale.stato, &principale, this);
    archivio.exec();
}

void FinestraFattura::mostraDichiarazioni() {
    // Created at the first use and then kept for the next ones. As a child of this window it is
    // deleted by the destructor while the logic whose state it uses still exists.
    if (!dichiarazioni) {
        dichiarazioni = new DialogoDichiarazioni(logica.stato(), this);
        dichiarazioniProprie = true;
    }
    areaTesti->hide();
    dichiarazioni->exec();
    // The result of exec() is not looked at, so the recalculation takes place however the dialog
    // was closed. The VAT update comes before the calculation, so that the totals are based on the
    // current rates, and aggiorna() then shows them.
    logica.AggiornaIva();
    logica.CalcolaFattura();
    areaTesti->show();
    aggiorna();
}
