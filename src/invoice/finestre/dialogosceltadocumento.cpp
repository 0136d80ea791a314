/*
 * Shows a SceltaDocumento as a window with a year list, a grid of documents and a read-only
 * preview of the selected one. Choosing a year or a row goes to the logic first, and the window is
 * then redrawn from it. The logic's modo decides which buttons appear and what they do, and it can
 * change while the dialog is open. inAggiornamento is set while aggiorna() writes to the controls,
 * so that their signals are not taken for the user's choices.
 */
#include "invoice/finestre/dialogosceltadocumento.h"

#include "grid/finestre/grigliatesto.h"
#include "grid/finestre/modellogriglia.h"
#include "shell/statoshell.h"
#include "util/finestre/pulsanti.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Integer division: px(2865) is 191 and px(7035) is 469.
constexpr int px(int twips) {
    return twips / 15;
}

// Turns CR LF into LF for the two preview boxes, working on its own copy of the text.
QString conAcapo(QString testo) {
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return testo;
}

} // namespace

// Keeps references to the logic and to the shell's state, so both must outlive the dialog. The
// controls are only laid out here; captions, rows and visibility come from aggiorna(), called by
// mostra().
DialogoSceltaDocumento::DialogoSceltaDocumento(SceltaDocumento& scelta, StatoShell& stato,
                                               QWidget* genitore)
    : QDialog(genitore), logica(scelta), statoShell(stato) {
    setObjectName(QStringLiteral("FrmVisualizza"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto* v = new QVBoxLayout(this);
    v->setSpacing(4);
    auto* sopra = new QHBoxLayout;
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setAccessibleName(QStringLiteral("Anno"));
    QFont grande = Combo1->font();
    grande.setPointSizeF(13.5);
    grande.setBold(true);
    Combo1->setFont(grande);
    Combo1->setStyleSheet(QStringLiteral("QComboBox { background-color: #ffff00; color: black; }"));
    sopra->addWidget(Combo1);
    // A new year replaces the whole view, so everything is redrawn before the logic's row is
    // scrolled into sight.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int indice) {
        if (inAggiornamento) return;
        logica.sceltaAnno(indice);
        aggiorna();
        int riga = logica.griglia.riga;
        FGrid1->MostraRiga(riga, 10);
    });

    cmdMove[1] = pulsante(QStringLiteral("COPIA il Cliente Selezionato ..."),
                          QStringLiteral("cmdMove_1"), this);
    sopra->addWidget(cmdMove[1]);
    // The three options share one parent widget, so aggiorna() can show or hide them together.
    opzioni = new QWidget(this);
    auto* h = new QHBoxLayout(opzioni);
    h->setContentsMargins(0, 0, 0, 0);
    gruppoOpzioni = new QButtonGroup(opzioni);
    const char* testi[3] = {"CON tutto il suo contenuto", "CON il contentuto di .....",
                            "V U O T O"};
    for (int k = 0; k < 3; ++k) {
        // k is the button's id in the group and also the value stored in logica.opzione, so the
        // order of the captions matters.
        Option1[size_t(k)] = new QRadioButton(QString::fromUtf8(testi[k]), opzioni);
        Option1[size_t(k)]->setObjectName(QStringLiteral("Option1_%1").arg(k));
        gruppoOpzioni->addButton(Option1[size_t(k)], k);
        h->addWidget(Option1[size_t(k)]);
        // toggled, not clicked: a screen reader's Toggle action ticks it too.
        connect(Option1[size_t(k)], &QRadioButton::toggled, this, [this, k](bool spuntata) {
            // toggled also fires for the option being unticked, and that one must not overwrite
            // the new choice.
            if (spuntata && !inAggiornamento) logica.opzione = k;
        });
    }
    sopra->addWidget(opzioni);
    // Created without a caption because its text depends on the mode and is set by aggiorna().
    cmdMove[0] = pulsante(QString(), QStringLiteral("cmdMove_0"), this);
    sopra->addWidget(cmdMove[0]);
    sopra->addStretch(1);
    cmdAnnulla = pulsante(QStringLiteral("Annulla"), QStringLiteral("cmdAnnulla"), this);
    sopra->addWidget(cmdAnnulla);
    v->addLayout(sopra);
    connect(cmdMove[1], &QPushButton::clicked, this, [this] { copiaCliente(); });
    connect(cmdMove[0], &QPushButton::clicked, this, [this] { cmdMove0(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, &DialogoSceltaDocumento::reject);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("Cliente del documento selezionato"));
    Text1->setReadOnly(true);
    // Room for two lines of text plus 12 pixels, as the box has no vertical scroll bar.
    Text1->setFixedHeight(Text1->fontMetrics().lineSpacing() * 2 + 12);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->addWidget(Text1);

    auto* sotto = new QHBoxLayout;
    txtFattura = new QPlainTextEdit(this);
    txtFattura->setObjectName(QStringLiteral("txtFattura"));
    txtFattura->setAccessibleName(QStringLiteral("Contenuto del documento selezionato"));
    txtFattura->setReadOnly(true);
    txtFattura->setFixedWidth(px(2865));
    sotto->addWidget(txtFattura);
    // The source must exist before the grid, which is built on a reference to it; the destructor
    // takes them down in the opposite order.
    sorgente = std::make_unique<SorgenteGrigliaLista>(logica.griglia, TipoGriglia::Scelta);
    FGrid1 = new GrigliaTesto(*sorgente, this);
    FGrid1->setObjectName(QStringLiteral("FGrid1"));
    FGrid1->setAccessibleName(QStringLiteral("Documenti"));
    FGrid1->impostaRegole(RegoleColonne::soloConsultazione());
    // The logic learns the row first, so that the preview is read for the new selection.
    // rigaCambiata goes out last, when the window already agrees with it.
    connect(FGrid1, &GrigliaTesto::cellaCambiata, this, [this](int riga, int) {
        if (inAggiornamento) return;
        logica.selezionaRiga(riga);
        FGrid1->aggiorna();
        aggiornaAnteprima();
        Q_EMIT rigaCambiata();
    });
    sotto->addWidget(FGrid1, 1);
    v->addLayout(sotto, 1);

    // The columns of the document list: the number with its kind's prefix,
    // the date, the key hidden, the customer and the amounts.
    const QFontMetrics metrica(FGrid1->font());
    // Widths are measured on sample texts in the grid's own font, so they follow a larger font
    // instead of cutting the figures.
    const int importo = metrica.horizontalAdvance(QStringLiteral("99.999.999,00 ")) + 10;
    QVector<int> larghezze{metrica.horizontalAdvance(QStringLiteral("- 00000")) + 10,
                           metrica.horizontalAdvance(QStringLiteral("00/00/00")) + 10, 0,
                           metrica.horizontalAdvance(QStringLiteral("Cliente del documento")) + 10};
    // The list is positional: the first four widths are given above, and each amount column from
    // ColImponibile to ColRitenuta adds one more.
    for (int k = ColImponibile; k <= ColRitenuta; ++k) larghezze << importo;
    FGrid1->impostaLarghezzeColonne(larghezze);
    // The frame and a scroll bar are counted with the columns, so that the columns fit beside
    // them.
    int larghezzaGriglia = 2 * FGrid1->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int l : larghezze) larghezzaGriglia += l;
    // The width stops at 1200: a grid of 900 gives 191 + 900 + 40 = 1131, while one of 1000 would
    // give 1231 and is cut to 1200.
    resize(qMin(px(2865) + larghezzaGriglia + 40, 1200), px(7035));
}

// Members are destroyed before the QWidget base deletes its children, so without this sorgente
// would go while the grid still refers to it. Only direct children are listed because each deletes
// its own; a full list would delete the nested ones twice.
DialogoSceltaDocumento::~DialogoSceltaDocumento() {
    // The grid goes before the source it shows.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

// Redraws everything from the logic, for any mode. The flag stays up until the preview is done and
// drops before rigaCambiata, so a listener that moves the selection is handled as usual.
void DialogoSceltaDocumento::aggiorna() {
    inAggiornamento = true;
    {
        const QSignalBlocker blocco(Combo1);
        // The list is rebuilt only when the number of years differs; otherwise the captions are
        // renewed in place. The blocker covers clear() and addItems(), which would change the
        // current index along the way.
        if (Combo1->count() != statoShell.anni.size()) {
            Combo1->clear();
            Combo1->addItems(statoShell.anni);
        } else {
            for (int i = 0; i < Combo1->count(); ++i)
                Combo1->setItemText(i, statoShell.anni[i]);
        }
        Combo1->setCurrentIndex(logica.indiceAnno);
    }
    // Listing one customer in all years: no year to choose.
    Combo1->setEnabled(logica.cliente.isEmpty());
    const SceltaDocumento::Modo modo = logica.modo;
    const bool copiaCliente = modo == SceltaDocumento::Modo::CopiaGeneralita;
    cmdMove[1]->setVisible(copiaCliente);
    opzioni->setVisible(copiaCliente);
    // The group keeps one option ticked unless it lets go for a moment: a
    // chooser opened again starts with none.
    gruppoOpzioni->setExclusive(false);
    // When opzione is outside 0 to 2 no comparison holds and all three stay unticked. The toggled
    // signals raised here are ignored because of inAggiornamento.
    for (int k = 0; k < 3; ++k) Option1[size_t(k)]->setChecked(logica.opzione == k);
    gruppoOpzioni->setExclusive(true);
    // One button serves two modes, with its caption chosen to match; in the other modes it is
    // hidden.
    cmdMove[0]->setVisible(modo == SceltaDocumento::Modo::CopiaContenuto ||
                           modo == SceltaDocumento::Modo::SceltaFattura);
    cmdMove[0]->setText(modo == SceltaDocumento::Modo::SceltaFattura
                            ? SceltaDocumento::DIDASCALIA_SCELTA_FATTURA
                            : logica.didascaliaCopiaContenuto());
    cmdAnnulla->setText(logica.didascaliaAnnulla());
    setWindowTitle(logica.didascalia());
    FGrid1->aggiorna();
    const int riga = logica.griglia.riga;
    // The grid is moved only if it is on another row. The cell change this causes does not go back
    // to the logic, since the flag is still up.
    if (FGrid1->riga() != riga) FGrid1->vaiACella(riga, ColCliente, isVisible());
    aggiornaAnteprima();
    inAggiornamento = false;
    Q_EMIT rigaCambiata();
}

// Both boxes are filled from a single call, so the document and the customer shown belong to the
// same selection.
void DialogoSceltaDocumento::aggiornaAnteprima() {
    const SceltaDocumento::Anteprima a = logica.anteprima();
    txtFattura->setPlainText(conAcapo(a.documento));
    Text1->setPlainText(conAcapo(a.cliente));
}

// The window is filled before exec(), which returns only when the dialog is closed.
void DialogoSceltaDocumento::mostra() {
    aggiorna();
    exec();
}

void DialogoSceltaDocumento::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // The row chosen by the list, with ten rows of context above it.
    int riga = logica.griglia.riga;
    FGrid1->MostraRiga(riga, 10);
    FGrid1->setFocus();
}

// True means the copy is done and the dialog closes. On false it stays open and is redrawn, with
// the focus on the grid so that a document can be picked.
void DialogoSceltaDocumento::copiaCliente() {
    if (logica.copiaCliente()) {
        accept();
        return;
    }
    aggiorna(); // "CON il contentuto di .....": the copy-content mode
    FGrid1->setFocus();
}

// The mode is read at the click because it may have changed since the dialog opened. A false
// result leaves the dialog open on the same list.
void DialogoSceltaDocumento::cmdMove0() {
    const bool scelto = logica.modo == SceltaDocumento::Modo::SceltaFattura ? logica.scegliFattura()
                                                                           : logica.copiaContenuto();
    if (scelto) accept();
}

// Reached from "Annulla" and from Esc alike. The logic is told before the base class closes the
// dialog, so the cancellation is already recorded when exec() returns.
void DialogoSceltaDocumento::reject() {
    logica.annulla();
    QDialog::reject();
}
