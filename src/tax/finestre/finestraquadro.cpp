/*
 * Builds the tax window and keeps its widgets in step with the calculation object logica, which
 * holds the values. A typed amount goes from the box into logica.caselle, is recomputed there and
 * comes back through aggiornaVersamenti; a full reload goes through AvviaForm and aggiorna. The
 * flag inAggiornamento separates the two directions: while it is set, changes made by the code are
 * not taken for typing. The main window reaches this one through two callbacks, set in the
 * constructor and cleared in the destructor. The values are loaded when the window is shown, not
 * when it is built.
 */
#include "tax/finestre/finestraquadro.h"

#include "grid/finestre/grigliatesto.h"
#include "grid/finestre/modellogriglia.h"
#include "shell/comandiprincipali.h"
#include "util/finestre/adattatorecampo.h"
#include "util/importi.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr int TWIPS_PER_PIXEL = 15;
constexpr int px(int twips) {
    return twips / TWIPS_PER_PIXEL;
}

const QString MODELLO_IMPORTO = QStringLiteral("000.000.000");
// Serves only as a sample text for measuring the width of amounts; the boxes take their input rule
// from MODELLO_IMPORTO.
const QString IMPORTO = QStringLiteral("-000.000.000,00");

// What each box holds, as a screen reader names it.
const char* const nomiCaselle[QuadroContabile::CASELLE] = {
    "Crediti anni precedenti",
    "Eventuali ritenute non versate",
    "1° Acconto",
    "1° Acconto, seconda rata",
    "1° Acconto, terza rata",
    "1° Acconto, quarta rata",
    "1° Acconto, quinta rata",
    "2° Acconto",
    "Detrazione per lavoro",
    "Ulteriori detrazioni",
};
} // namespace

FinestraQuadro::FinestraQuadro(ComandiPrincipali& comandi, QWidget* genitore)
    : FinestraFiglia(genitore), principale(comandi) {
    setObjectName(QStringLiteral("frmQuadro"));
    setAccessibleName(QStringLiteral("SITUAZIONE CONTABILE"));
    // The main window saves the typed values when it shows another window,
    // closes this one or changes the year, and has them recomputed after a
    // change of year.
    principale.salvaAnticipi = [this] { logica.SalvaAcconti(principale.registro); };
    principale.ricalcolaQuadro = [this] { AvviaForm(); };

    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(4, 4, 4, 4);
    colonna->setSpacing(4);
    auto* sopra = new QHBoxLayout;
    sopra->addWidget(creaTitolo(), 0, Qt::AlignTop);
    FGrid1 = new GrigliaTesto(sorgenteQuadro, this);
    FGrid1->setObjectName(QStringLiteral("FGrid1"));
    FGrid1->setAccessibleName(QStringLiteral("Quadro contabile"));
    FGrid1->senzaEditor();
    FGrid1->setFocusPolicy(Qt::ClickFocus);
    FGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FGrid1->impostaAltezzaRighe(QFontMetrics(FGrid1->font()).height() + 3);
    FGrid1->setMinimumHeight(FGrid1->altezzaRighe() * 8);
    sopra->addWidget(FGrid1, 1);
    colonna->addLayout(sopra, 1);

    auto* sotto = new QGridLayout;
    // The IRPEF grid on the left; what was paid and the deductions stacked on
    // the right, so that the accounting grid keeps the height of its rows.
    sotto->addWidget(creaIrpef(), 0, 0, 2, 1, Qt::AlignTop);
    sotto->addWidget(creaVersati(), 0, 1);
    sotto->addWidget(creaDetrazioni(), 1, 1);
    // Column 2 is empty and takes the spare width, so the frames stay together on the left.
    sotto->setColumnStretch(2, 1);
    colonna->addLayout(sotto);
}

FinestraQuadro::~FinestraQuadro() {
    // Without this the main window would keep callbacks that point to a destroyed window. It must
    // therefore outlive this one.
    principale.salvaAnticipi = nullptr;
    principale.ricalcolaQuadro = nullptr;
}

// --- building ------------------------------------------------------------------------------

QWidget* FinestraQuadro::creaTitolo() {
    auto* colonna = new QWidget(this);
    auto* v = new QVBoxLayout(colonna);
    v->setContentsMargins(0, 0, 0, 0);
    lbTitolo = new QLabel(colonna);
    lbTitolo->setObjectName(QStringLiteral("lbTitolo"));
    lbTitolo->setAlignment(Qt::AlignCenter);
    QFont grande = lbTitolo->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    lbTitolo->setFont(grande);
    v->addWidget(lbTitolo);
    // Printing the situation is not part of the program: the button stays off.
    auto* stampa = new QPushButton(QStringLiteral("Stampa"), colonna);
    stampa->setObjectName(QStringLiteral("cmdStampa"));
    stampa->setEnabled(false);
    v->addWidget(stampa);
    return colonna;
}

QWidget* FinestraQuadro::creaIrpef() {
    auto* cornice = new QGroupBox(QStringLiteral("I R P E F"), this);
    cornice->setObjectName(QStringLiteral("frmIrpef"));
    auto* v = new QVBoxLayout(cornice);
    FGrid2 = new GrigliaTesto(sorgenteIrpef, cornice);
    FGrid2->setObjectName(QStringLiteral("FGrid2"));
    FGrid2->setAccessibleName(QStringLiteral("IRPEF"));
    FGrid2->senzaEditor();
    FGrid2->setFocusPolicy(Qt::ClickFocus);
    FGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FGrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QFontMetrics metrica(FGrid2->font());
    FGrid2->impostaAltezzaRighe(metrica.height() + 3);
    // The heading "Aliquote (%)" takes two lines, so row 0 is higher than the others.
    FGrid2->impostaAltezzaRigaFissa(0, metrica.height() * 2 + 4);
    const int importo = metrica.horizontalAdvance(IMPORTO) + 12;
    const int etichetta = metrica.horizontalAdvance(QStringLiteral("Importi già versati ")) + 12;
    FGrid2->impostaLarghezzeColonne(
        {etichetta, metrica.horizontalAdvance(QStringLiteral("00,000")) + 16, importo, importo});
    // The sum of the four column widths above plus the frame. With both scroll bars off, a column
    // made wider there has to be made wider here too, or the last one is cut.
    FGrid2->setFixedWidth(etichetta + metrica.horizontalAdvance(QStringLiteral("00,000")) + 16 +
                          2 * importo + 2 * FGrid2->frameWidth() + 2);
    v->addWidget(FGrid2);
    return cornice;
}

// Makes one amount box and ties it to the slot of the same index in logica.caselle, nomiCaselle
// and txtImporto. Every slot of txtImporto has to be filled before aggiorna or aggiornaVersamenti
// runs, since both use the pointers without a test; creaVersati and creaDetrazioni do this during
// construction.
QLineEdit* FinestraQuadro::creaCasella(int indice, const QString& nome, QWidget* genitore) {
    auto* casella = new QLineEdit(genitore);
    casella->setObjectName(nome);
    casella->setAccessibleName(QString::fromUtf8(nomiCaselle[indice]));
    casella->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    casella->setFixedWidth(QFontMetrics(font()).horizontalAdvance(IMPORTO) + 12);
    AdattatoreCampo::collega(casella, RegolaCampo::importo(MODELLO_IMPORTO));
    casella->installEventFilter(this);
    connect(casella, &QLineEdit::textChanged, this, [this, indice](const QString& testo) {
        // textChanged also fires on setText. Without this test, filling the boxes in aggiorna
        // would start a recomputation for each box while others still showed old values.
        if (inAggiornamento) return;
        logica.caselle[size_t(indice)] = testo;
        logica.calcolaVersamenti();
        aggiornaVersamenti();
    });
    txtImporto[size_t(indice)] = casella;
    return casella;
}

QLabel* FinestraQuadro::creaValore(const QString& nome, const QString& accessibile,
                                   QWidget* genitore) {
    auto* valore = new QLabel(genitore);
    valore->setObjectName(nome);
    valore->setAccessibleName(accessibile);
    valore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    valore->setFrameShape(QFrame::Box);
    // The same width as in creaCasella, so that values and boxes line up in their column.
    valore->setFixedWidth(QFontMetrics(font()).horizontalAdvance(IMPORTO) + 12);
    // As high as an amount box, whatever the height of its caption.
    valore->setFixedHeight(QLineEdit().sizeHint().height());
    return valore;
}

QWidget* FinestraQuadro::creaVersati() {
    auto* cornice = new QGroupBox(QStringLiteral("Importi già versati"), this);
    cornice->setObjectName(QStringLiteral("frmVersati"));
    auto* g = new QGridLayout(cornice);
    g->setVerticalSpacing(3);
    const auto etichetta = [cornice](const QString& testo, QLineEdit* casella) {
        auto* l = new QLabel(testo, cornice);
        if (casella) l->setBuddy(casella);
        return l;
    };
    auto* crediti = creaCasella(QuadroContabile::CreditiPrecedenti, QStringLiteral("txtImporto_0"), cornice);
    g->addWidget(etichetta(QStringLiteral("Crediti anni precedenti"), crediti), 0, 0);
    g->addWidget(crediti, 0, 1);

    auto* ritenute = new QLabel(QStringLiteral("Ritenute d'Acconto\nCome da fatture emesse"), cornice);
    txtRitenute = creaValore(QStringLiteral("txtRitenute"),
                             QStringLiteral("Ritenute d'Acconto come da fatture emesse"), cornice);
    g->addWidget(ritenute, 1, 0);
    g->addWidget(txtRitenute, 1, 1);

    auto* nonVersate =
        creaCasella(QuadroContabile::RitenuteNonVersate, QStringLiteral("txtImporto_1"), cornice);
    g->addWidget(etichetta(QStringLiteral("Eventuali ritenute non versate"), nonVersate), 2, 0);
    g->addWidget(nonVersate, 2, 1);
    txtRitenuteVersate = creaValore(QStringLiteral("txtRitenuteVersate"),
                                    QStringLiteral("Ritenute versate"), cornice);
    g->addWidget(new QLabel(QStringLiteral("="), cornice), 2, 2, Qt::AlignCenter);
    g->addWidget(txtRitenuteVersate, 2, 3);

    auto* primo = creaCasella(QuadroContabile::PrimoAcconto, QStringLiteral("txtImporto_2"), cornice);
    g->addWidget(etichetta(QStringLiteral("1° Acconto"), primo), 3, 0);
    g->addWidget(primo, 3, 1);
    auto* opzioni = new QHBoxLayout;
    auto* gruppo = new QButtonGroup(this);
    const char* testi[2] = {"Unica soluzione", "A rate"};
    for (int k = 0; k < 2; ++k) {
        optRate[size_t(k)] = new QRadioButton(QString::fromUtf8(testi[k]), cornice);
        optRate[size_t(k)]->setObjectName(QStringLiteral("optRate_%1").arg(k));
        gruppo->addButton(optRate[size_t(k)], k);
        opzioni->addWidget(optRate[size_t(k)]);
        connect(optRate[size_t(k)], &QRadioButton::toggled, this, [this, k](bool acceso) {
            // A change of choice fires toggled on both buttons; only the one going on counts, so
            // the recomputation runs once.
            if (inAggiornamento || !acceso) return;
            logica.aRate = k == 1;
            logica.calcolaVersamenti();
            aggiornaVersamenti();
        });
    }
    g->addLayout(opzioni, 3, 2, 1, 2);
    auto* rate = new QHBoxLayout;
    // Boxes 3 to 6 are the second to fifth instalments; the first is box 2, in the row above.
    for (int i = 3; i <= 6; ++i)
        rate->addWidget(creaCasella(i, QStringLiteral("txtImporto_%1").arg(i), cornice));
    txtSommaRate = creaValore(QStringLiteral("txtSommaRate"),
                              QStringLiteral("1° Acconto, totale delle rate"), cornice);
    ugualeRate = new QLabel(QStringLiteral("="), cornice);
    rate->addWidget(ugualeRate);
    rate->addWidget(txtSommaRate);
    rate->addStretch(1);
    // One layout across four columns, so that the instalments do not set the column widths of the
    // rows above.
    g->addLayout(rate, 4, 0, 1, 4);

    auto* secondo =
        creaCasella(QuadroContabile::SecondoAcconto, QStringLiteral("txtImporto_7"), cornice);
    g->addWidget(etichetta(QStringLiteral("2° Acconto"), secondo), 5, 0);
    g->addWidget(secondo, 5, 1);
    g->setColumnStretch(4, 1);
    return cornice;
}

QWidget* FinestraQuadro::creaDetrazioni() {
    auto* cornice = new QGroupBox(QStringLiteral("Detrazioni"), this);
    cornice->setObjectName(QStringLiteral("frmDetrazioni"));
    auto* g = new QGridLayout(cornice);
    auto* opzioni = new QVBoxLayout;
    auto* gruppo = new QButtonGroup(this);
    const char* testi[2] = {"per Lavoro Autonomo", "per Lavoro Dipendente"};
    for (int k = 0; k < 2; ++k) {
        optLavoro[size_t(k)] = new QRadioButton(QString::fromUtf8(testi[k]), cornice);
        optLavoro[size_t(k)]->setObjectName(QStringLiteral("optLavoro_%1").arg(k));
        gruppo->addButton(optLavoro[size_t(k)], k);
        opzioni->addWidget(optLavoro[size_t(k)]);
        connect(optLavoro[size_t(k)], &QRadioButton::toggled, this, [this, k](bool acceso) {
            if (inAggiornamento || !acceso) return;
            // Unlike the instalment buttons, this only stores the choice and starts no
            // recomputation.
            logica.lavoroDipendente = k == 1;
        });
    }
    g->addLayout(opzioni, 0, 0);
    g->addWidget(creaCasella(QuadroContabile::DetrazioneLavoro, QStringLiteral("txtImporto_8"),
                             cornice),
                 0, 1);
    auto* ulteriori = creaCasella(QuadroContabile::UlterioriDetrazioni,
                                  QStringLiteral("txtImporto_9"), cornice);
    auto* etichetta = new QLabel(QStringLiteral("Ulteriori detrazioni"), cornice);
    etichetta->setBuddy(ulteriori);
    g->addWidget(etichetta, 1, 0);
    g->addWidget(ulteriori, 1, 1);
    return cornice;
}

// --- refreshing ----------------------------------------------------------------------------

void FinestraQuadro::AvviaForm() {
    // The logic has to load first, because aggiorna only copies what it holds. What was typed and
    // not yet saved to the register is replaced here.
    logica.AvviaForm(principale.lista, principale.registro);
    aggiorna();
    // The main window can call this through ricalcolaQuadro while the window is hidden; the focus
    // is then left alone.
    if (isVisible()) txtImporto[0]->setFocus(Qt::OtherFocusReason);
}

void FinestraQuadro::aggiorna() {
    // Set while boxes and buttons are filled, so that their signals do not write back into logica.
    // It is cleared before aggiornaVersamenti, which changes labels and visibility but no box
    // text.
    inAggiornamento = true;
    lbTitolo->setText(QStringLiteral("QUADRO\nCONTABILE\nanno ") +
                      QString::number(principale.registro.anno));
    // A box whose text is already right is skipped, because setText would move its caret to the
    // end and drop its undo history.
    for (int i = 0; i < QuadroContabile::CASELLE; ++i)
        if (txtImporto[size_t(i)]->text() != logica.caselle[size_t(i)])
            txtImporto[size_t(i)]->setText(logica.caselle[size_t(i)]);
    // Checking one button is enough: the exclusive group switches the other off.
    optRate[logica.aRate ? 1 : 0]->setChecked(true);
    optLavoro[logica.lavoroDipendente ? 1 : 0]->setChecked(true);
    inAggiornamento = false;
    FGrid1->aggiorna();
    FGrid2->aggiorna();
    aggiornaVersamenti();
}

void FinestraQuadro::aggiornaVersamenti() {
    // Runs at every typed character, so it must not set the text of a box: that would disturb the
    // caret of the one being typed in.
    txtRitenute->setText(Formatta(logica.ritenute));
    txtRitenuteVersate->setText(logica.ritenuteVersate);
    txtSommaRate->setText(logica.sommaRate);
    for (int i = 0; i < QuadroContabile::CASELLE; ++i)
        txtImporto[size_t(i)]->setVisible(logica.casellaVisibile(i));
    txtSommaRate->setVisible(logica.aRate);
    ugualeRate->setVisible(logica.aRate);

    // The IRPEF grid: its rows follow the brackets of the year, the result's
    // label spans the first three columns.
    FGrid2->aggiorna();
    // The result row moves when the number of brackets changes; a span left from before would
    // cover cells of another row.
    FGrid2->clearSpans();
    // The view counts its rows without the fixed heading, the source with it: with one heading
    // row, source row 8 is view row 7.
    const int risultato = sorgenteIrpef.rigaRisultato() - sorgenteIrpef.righeFisse();
    FGrid2->setSpan(risultato, 0, 1, 3);
    const int righe = sorgenteIrpef.righe() - sorgenteIrpef.righeFisse();
    // The vertical scroll bar is off, so the grid has to be exactly as high as its rows. The
    // height is set again here because the row count follows the brackets.
    FGrid2->setFixedHeight(FGrid2->horizontalHeader()->sizeHint().height() +
                           righe * FGrid2->altezzaRighe() + 2 * FGrid2->frameWidth() + 2);
}

void FinestraQuadro::disponeColonne() {
    // Column 0 as wide as "Credito inizio anno  "; the eight values share the rest.
    const QFontMetrics metrica(FGrid1->font());
    const int periodo = metrica.horizontalAdvance(QStringLiteral("Credito inizio anno  ")) + 8;
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The scroll bar's width is taken off even when the bar is not shown, so the columns keep
    // their width when it appears.
    const int interna = FGrid1->width() - 2 * FGrid1->frameWidth() - barra;
    // With 782 pixels inside, 130 for column 0 and px(70) = 4 in reserve, each value gets (782 -
    // 130 - 4) / 8 = 81. In a narrow window the width stops at half the sample amount.
    const int valore = qMax(metrica.horizontalAdvance(IMPORTO) / 2, (interna - periodo - px(70)) / 8);
    QVector<int> larghezze(QuadroContabile::COLONNE, valore);
    larghezze[0] = periodo;
    FGrid1->impostaLarghezzeColonne(larghezze);
}

void FinestraQuadro::showEvent(QShowEvent* evento) {
    FinestraFiglia::showEvent(evento);
    disponeColonne();
    // Shown by the main window (not merely restored with it): started anew.
    if (!evento->spontaneous()) AvviaForm();
}

void FinestraQuadro::resizeEvent(QResizeEvent* evento) {
    FinestraFiglia::resizeEvent(evento);
    disponeColonne();
}

bool FinestraQuadro::eventFilter(QObject* oggetto, QEvent* evento) {
    int casella = -1;
    for (int i = 0; i < QuadroContabile::CASELLE; ++i)
        if (oggetto == txtImporto[size_t(i)]) casella = i;
    // Still -1: the event belongs to something other than an amount box.
    if (casella < 0) return FinestraFiglia::eventFilter(oggetto, evento);
    if (evento->type() == QEvent::FocusOut) {
        // Left: the box shows its amount formatted.
        logica.riformattaCasella(casella);
        inAggiornamento = true;
        txtImporto[size_t(casella)]->setText(logica.caselle[size_t(casella)]);
        inAggiornamento = false;
    } else if (evento->type() == QEvent::KeyPress) {
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        const bool avanti = tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter ||
                            tasto->key() == Qt::Key_Down;
        if (avanti || tasto->key() == Qt::Key_Up) {
            // Moving the focus sends FocusOut to the box being left, so the branch above formats
            // its amount. casellaSuccessiva picks the target, and returning true keeps the key
            // from the line edit.
            txtImporto[size_t(logica.casellaSuccessiva(casella, avanti))]->setFocus(
                Qt::OtherFocusReason);
            return true;
        }
    }
    return FinestraFiglia::eventFilter(oggetto, evento);
}
