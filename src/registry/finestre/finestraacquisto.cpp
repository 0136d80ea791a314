/*
 * Edits one purchase document of the register: supplier, kind, number, dates and rows. The
 * DocumentoAcquisto holds the state and the grid sees it through sorgente; nearly every command
 * calls the document and then aggiorna(), which copies everything back, so a refused command
 * simply shows the old values again. Typing takes a lighter path, through aggiornaStato(), which
 * touches only the arrows and the save commands. The flag inAggiornamento and the signal blockers
 * keep a refresh from being taken for user input. Closing, from the buttons, Esc or the close box,
 * goes through comandoSalvataggio().
 */
#include "registry/finestre/finestraacquisto.h"

#include "grid/finestre/grigliatesto.h"
#include "platform/finestre/icone_qt.h"
#include "grid/finestre/modellogriglia.h"
#include "platform/interazione.h"
#include "registry/fatturericevute.h"
#include "registry/finestre/dialogoricevute.h"
#include "registry/registro_acquisti.h"
#include "system/finestre/gestionecomandi.h"
#include "util/calcolatrice.h"
#include "util/finestre/adattatorecampo.h"
#include "util/finestre/pulsanti.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr int TWIPS_PER_PIXEL = 15;
// Integer division drops the remainder: px(2400) is 160 and px(700) is 46.
constexpr int px(int twips) {
    return twips / TWIPS_PER_PIXEL;
}

using Data = DocumentoAcquisto::QualeData;
// The position in this array is the k of lbData and txtData. etichetteDate and the date array in
// aggiorna() must keep the same order, or a label would open the picker of another date.
constexpr Data dateFinestra[3] = {Data::Emissione, Data::Registrazione, Data::Pagamento};
constexpr const char* etichetteDate[3] = {"Data di Emissione", "Data di Registrazione",
                                          "Data di Pagamento"};

// The width of a column: its design width, or what its widest sample needs.
int larghezza(const QFontMetrics& metrica, int twips, const QString& campione) {
    // With a design width of 1300 twips, px() gives 86 pixels; a sample 90 pixels wide needs 102,
    // and so 102 is used.
    return qMax(px(twips), metrica.horizontalAdvance(campione) + 12);
}
} // namespace

// The document is held by reference, both here and as the base of sorgente, so it must outlive the
// window.
FinestraAcquisto::FinestraAcquisto(DocumentoAcquisto& documento, QWidget* genitore)
    : QDialog(genitore), doc(documento), sorgente(documento) {
    setObjectName(QStringLiteral("frmAcquisti"));
    setModal(true);
    setMinimumSize(900, 560);
    resize(1000, 660);

    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(6, 6, 6, 6);
    colonna->setSpacing(4);
    lbTitolo = new QLabel(this);
    lbTitolo->setObjectName(QStringLiteral("lbTitolo"));
    QFont grande = lbTitolo->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.2);
    lbTitolo->setFont(grande);
    colonna->addWidget(lbTitolo);

    auto* sopra = new QHBoxLayout;
    // The build steps fill in the member pointers as they go: creaTestata() makes txtNumero and
    // creaGriglia() makes FGrid1, and both must exist before the tab order is set.
    sopra->addWidget(creaTestata(), 1);
    sopra->addWidget(creaNavigazione());
    colonna->addLayout(sopra);
    colonna->addWidget(creaComandiRighi());
    creaGriglia();
    colonna->addWidget(FGrid1, 1);

    comandi = new GestioneComandi(this);
    comandi->setObjectName(QStringLiteral("GestioneComandi"));
    connect(comandi, &GestioneComandi::comando, this,
            [this](int indice) { comandoSalvataggio(indice); });
    colonna->addWidget(comandi);

    // The number box hands Tab on to the grid.
    setTabOrder(txtNumero, FGrid1);
    // Comes last because it writes to widgets from every build step, the command bar included.
    aggiorna();
}

// --- building ------------------------------------------------------------------------------

QPushButton* FinestraAcquisto::pulsante(const QString& testo, const QString& nome) {
    auto* p = new QPushButton(testo, this);
    p->setObjectName(nome);
    // Keeps Enter in a text box from pressing a button, as auto-default buttons in a QDialog would
    // allow.
    p->setAutoDefault(false);
    return p;
}

QWidget* FinestraAcquisto::creaTestata() {
    auto* testata = new QGroupBox(this);
    testata->setObjectName(QStringLiteral("frmTestata"));
    auto* g = new QGridLayout(testata);
    g->setVerticalSpacing(3);
    // The label gets only the hand cursor and the event filter here. What a click does is decided
    // in eventFilter(), which compares pointers, so a label newly passed to this function needs
    // its own case there.
    const auto cliccabile = [this](QLabel* etichetta) {
        etichetta->setCursor(Qt::PointingHandCursor);
        etichetta->installEventFilter(this);
    };

    // The supplier: its caption, VAT number and fiscal code open the archive.
    lbFornitore = new QPushButton(QStringLiteral("Generalità' del FORNITORE"), testata);
    lbFornitore->setObjectName(QStringLiteral("lbFornitore"));
    lbFornitore->setFlat(true);
    lbFornitore->setAutoDefault(false);
    lbFornitore->setCursor(Qt::PointingHandCursor);
    lbFornitore->setStyleSheet(
        QStringLiteral("color: blue; text-decoration: underline; font-weight: bold;"));
    connect(lbFornitore, &QPushButton::clicked, this, [this] {
        doc.scegliFornitore();
        aggiorna();
    });
    txtFornitore = new QLabel(testata);
    txtFornitore->setObjectName(QStringLiteral("txtFornitore"));
    txtFornitore->setFrameShape(QFrame::StyledPanel);
    txtFornitore->setWordWrap(true);
    // The supplier's text is data: without this a QLabel could take characters such as "<" for
    // markup and not show them as they are.
    txtFornitore->setTextFormat(Qt::PlainText);
    // Room for two lines of text, so a short supplier caption does not make the header shrink.
    txtFornitore->setMinimumHeight(QFontMetrics(font()).height() * 2 + 6);
    // The Window colour set just below is painted only if the label fills its own background.
    txtFornitore->setAutoFillBackground(true);
    QPalette chiaro = txtFornitore->palette();
    chiaro.setColor(QPalette::Window, ModelloGriglia::colore(ColoriGriglia::GialloChiaro));
    txtFornitore->setPalette(chiaro);
    cliccabile(txtFornitore);
    g->addWidget(lbFornitore, 0, 0, Qt::AlignLeft);
    g->addWidget(txtFornitore, 1, 0, 1, 6);

    lbPartitaIva = new QLabel(QStringLiteral("P. IVA"), testata);
    lbPartitaIva->setObjectName(QStringLiteral("lbPartitaIva"));
    txtPartitaIva = new QLabel(testata);
    txtPartitaIva->setObjectName(QStringLiteral("txtPartitaIva"));
    lbCodiceFiscale = new QLabel(QStringLiteral("Codice Fiscale"), testata);
    lbCodiceFiscale->setObjectName(QStringLiteral("lbCodiceFiscale"));
    txtCodiceFiscale = new QLabel(testata);
    txtCodiceFiscale->setObjectName(QStringLiteral("txtCodiceFiscale"));
    for (QLabel* l : {lbPartitaIva, txtPartitaIva, lbCodiceFiscale, txtCodiceFiscale})
        cliccabile(l);
    for (QLabel* l : {txtPartitaIva, txtCodiceFiscale}) {
        l->setFrameShape(QFrame::StyledPanel);
        // Sixteen of the widest letters, the length of a personal fiscal code, so that the box
        // does not change size with its content.
        l->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("MMMMMMMMMMMMMMMM")));
    }
    g->addWidget(lbPartitaIva, 2, 0, Qt::AlignRight);
    g->addWidget(txtPartitaIva, 2, 1);
    g->addWidget(lbCodiceFiscale, 2, 2, Qt::AlignRight);
    g->addWidget(txtCodiceFiscale, 2, 3);

    // The kind and the number.
    auto* tipo = new QHBoxLayout;
    const char* tipi[2] = {"Fattura", "Spese Documentate"};
    for (int k = 0; k < 2; ++k) {
        chTipo[size_t(k)] = new QCheckBox(QString::fromUtf8(tipi[k]), testata);
        chTipo[size_t(k)]->setObjectName(QStringLiteral("chTipo_%1").arg(k));
        tipo->addWidget(chTipo[size_t(k)]);
        // The two boxes exclude each other: a click chooses its kind, or the
        // other one when it takes the tick away.
        quandoCambia(chTipo[size_t(k)], this, [this, k](bool spuntato) {
            // The argument is true for "Spese Documentate". Ticking box 1 gives true == true, so
            // true; clearing it gives false. Ticking box 0 gives true == false, so false; clearing
            // it gives false == false, so true. The refresh then sets the other box to match.
            doc.impostaTipo(spuntato == (k == 1));
            aggiorna();
        });
    }
    lbNumero = new QLabel(QStringLiteral("n°"), testata);
    lbNumero->setObjectName(QStringLiteral("lbNumero"));
    txtNumero = new QLineEdit(testata);
    txtNumero->setObjectName(QStringLiteral("txtNumero"));
    txtNumero->setAccessibleName(QStringLiteral("Numero del documento"));
    txtNumero->setMaximumWidth(px(2400));
    AdattatoreCampo::collega(txtNumero, RegolaCampo::testo());
    lbNumero->setBuddy(txtNumero);
    connect(txtNumero, &QLineEdit::textChanged, this, [this](const QString& testo) {
        // aggiorna() also sets this text, and that must not reach the document as if the user had
        // typed a number.
        if (inAggiornamento) return;
        doc.cambiaNumero(testo);
        // The full refresh is avoided here: it would redraw the grid and send it to its current
        // cell at each key typed in the number box.
        aggiornaStato();
    });
    tipo->addSpacing(12);
    tipo->addWidget(lbNumero);
    tipo->addWidget(txtNumero, 1);
    g->addLayout(tipo, 3, 0, 1, 4);

    // The three dates: a click on the field or on its label opens the picker.
    for (int k = 0; k < 3; ++k) {
        lbData[size_t(k)] = new QLabel(QString::fromUtf8(etichetteDate[k]), testata);
        lbData[size_t(k)]->setObjectName(QStringLiteral("lbData_%1").arg(k));
        cliccabile(lbData[size_t(k)]);
        txtData[size_t(k)] = new QPushButton(testata);
        txtData[size_t(k)]->setObjectName(QStringLiteral("txtData_%1").arg(k));
        txtData[size_t(k)]->setAutoDefault(false);
        txtData[size_t(k)]->setCursor(Qt::PointingHandCursor);
        txtData[size_t(k)]->setMinimumWidth(
            QFontMetrics(font()).horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
        // k is captured by value, so each button keeps the index it had in its own turn of the
        // loop.
        connect(txtData[size_t(k)], &QPushButton::clicked, this,
                [this, k] { scegliData(dateFinestra[k]); });
        g->addWidget(lbData[size_t(k)], 4 + k, 0, Qt::AlignRight);
        g->addWidget(txtData[size_t(k)], 4 + k, 1);
    }
    auto* comePagamento =
        pulsante(QStringLiteral("<--- Uguale alla data di pagamento"), QStringLiteral("cmdUguale_0"));
    auto* comeEmissione = pulsante(QStringLiteral("<----- Uguale alla data di emissione"),
                                   QStringLiteral("cmdUguale_1"));
    connect(comePagamento, &QPushButton::clicked, this, [this] {
        doc.registrazioneComePagamento();
        aggiorna();
    });
    connect(comeEmissione, &QPushButton::clicked, this, [this] {
        doc.pagamentoComeEmissione();
        aggiorna();
    });
    // Rows 5 and 6 are those of the registration and payment dates, so each button stands beside
    // the date it fills in.
    g->addWidget(comePagamento, 5, 2, 1, 2, Qt::AlignLeft);
    g->addWidget(comeEmissione, 6, 2, 1, 2, Qt::AlignLeft);
    // Column 4 holds no field of its own and takes the spare width, which keeps the fields on the
    // left together.
    g->setColumnStretch(4, 1);
    return testata;
}

QWidget* FinestraAcquisto::creaNavigazione() {
    auto* pannello = new QWidget(this);
    auto* h = new QHBoxLayout(pannello);
    h->setContentsMargins(0, 0, 0, 0);
    auto* v = new QVBoxLayout;
    auto* protocollo = new QLabel(QStringLiteral("Num. di Protocollo"), pannello);
    protocollo->setObjectName(QStringLiteral("lbProtocollo"));
    protocollo->setAlignment(Qt::AlignCenter);
    txtProtocollo = new QLabel(pannello);
    txtProtocollo->setObjectName(QStringLiteral("txtProtocollo"));
    txtProtocollo->setAlignment(Qt::AlignCenter);
    txtProtocollo->setFrameShape(QFrame::Box);
    QFont grande = txtProtocollo->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() * 1.5);
    txtProtocollo->setFont(grande);
    v->addWidget(protocollo);
    v->addWidget(txtProtocollo);

    auto* frecce = new QHBoxLayout;
    const char* testi[4] = {"I<<", "<----", "---->", ">>I"};
    const char* nomi[4] = {"Primo documento", "Documento precedente", "Documento successivo",
                           "Ultimo documento"};
    // Runs parallel to testi and nomi. The order also matters to aggiornaStato(), which treats
    // buttons 0 and 1 as going back and 2 and 3 as going forward.
    const DocumentoAcquisto::Verso versi[4] = {
        DocumentoAcquisto::Verso::Primo, DocumentoAcquisto::Verso::Precedente,
        DocumentoAcquisto::Verso::Successivo, DocumentoAcquisto::Verso::Ultimo};
    for (int k = 0; k < 4; ++k) {
        cmdNaviga[size_t(k)] = pulsante(QString::fromUtf8(testi[k]), QStringLiteral("cmdNaviga_%1").arg(k));
        cmdNaviga[size_t(k)]->setAccessibleName(QString::fromUtf8(nomi[k]));
        cmdNaviga[size_t(k)]->setToolTip(QString::fromUtf8(nomi[k]));
        const DocumentoAcquisto::Verso verso = versi[k];
        connect(cmdNaviga[size_t(k)], &QPushButton::clicked, this, [this, verso] { naviga(verso); });
        frecce->addWidget(cmdNaviga[size_t(k)]);
    }
    v->addLayout(frecce);
    auto* nuovo = pulsante(QStringLiteral("Nuovo Documento"), QStringLiteral("cmdNuovo"));
    connect(nuovo, &QPushButton::clicked, this, [this] {
        doc.nuovoDocumento();
        aggiorna();
    });
    v->addWidget(nuovo);
    cmdVisualizza = pulsante(QStringLiteral("Visualizza Fattura Elettronica"),
                             QStringLiteral("cmdVisualizza"));
    connect(cmdVisualizza, &QPushButton::clicked, this, [this] {
        QString errore;
        // The file is looked up again at the click, not remembered from the last refresh.
        const QString file = doc.fileFatturaElettronica();
        const QString html = vistaFileFatturaElettronica(file, errore);
        // An empty view stands for failure, and errore then supplies the reason shown in the
        // message.
        if (html.isEmpty()) {
            MsgBox(QStringLiteral("Il file «") + file + QStringLiteral("» non si può leggere: ") +
                   errore + QLatin1Char('.'));
            return;
        }
        DialogoVistaFattura vista(html, this);
        vista.exec();
    });
    v->addWidget(cmdVisualizza);
    v->addStretch(1);
    h->addLayout(v);

    // The scroll bar over the register's documents.
    VScroll1 = new QScrollBar(Qt::Vertical, pannello);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setAccessibleName(QStringLiteral("Documenti del registro"));
    // A click in the trough moves by one document, like the arrows; Qt's default page step is ten.
    VScroll1->setPageStep(1);
    // The bar's value is the zero-based position of a document in the register. Tracking is left
    // on, so dragging the handle asks for the documents it passes, not just for the one where it
    // is released.
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int valore) {
        if (inAggiornamento) return;
        doc.vaiA(valore);
        // Refused ("Annulla", or the date check): the bar returns to the document.
        aggiorna();
    });
    h->addWidget(VScroll1);
    return pannello;
}

QWidget* FinestraAcquisto::creaComandiRighi() {
    auto* riga = new QWidget(this);
    auto* h = new QHBoxLayout(riga);
    h->setContentsMargins(0, 0, 0, 0);
    auto* aggiunge = pulsante(QStringLiteral("Aggiunge Rigo"), QStringLiteral("cmdRigo_0"));
    auto* elimina = pulsante(QStringLiteral("Elimina Rigo"), QStringLiteral("cmdRigo_1"));
    auto* su = pulsante(QString(), QStringLiteral("cmdRigo_2"));
    auto* giu = pulsante(QString(), QStringLiteral("cmdRigo_3"));
    su->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    giu->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    su->setAccessibleName(QStringLiteral("Sposta il rigo in su"));
    giu->setAccessibleName(QStringLiteral("Sposta il rigo in giù"));
    su->setToolTip(su->accessibleName());
    giu->setToolTip(giu->accessibleName());
    // The row commands act on doc.rigoCorrente, which the grid's cellaCambiata handler keeps up to
    // date. Adding, deleting and moving can change both the rows and the current one, hence the
    // full refresh after each.
    connect(aggiunge, &QPushButton::clicked, this, [this] {
        doc.aggiungeRigo();
        aggiorna();
    });
    connect(elimina, &QPushButton::clicked, this, [this] {
        doc.eliminaRigo(doc.rigoCorrente);
        aggiorna();
    });
    // The second argument is the direction: -1 moves the row towards the top, +1 towards the
    // bottom.
    connect(su, &QPushButton::clicked, this, [this] {
        doc.spostaRigo(doc.rigoCorrente, -1);
        aggiorna();
    });
    connect(giu, &QPushButton::clicked, this, [this] {
        doc.spostaRigo(doc.rigoCorrente, +1);
        aggiorna();
    });
    auto* calcolatrice = pulsante(QString(), QStringLiteral("cmdCalcolatrice"));
    calcolatrice->setIcon(iconaCalcolatrice());
    calcolatrice->setAccessibleName(QStringLiteral("Calcolatrice"));
    calcolatrice->setToolTip(QStringLiteral("Calcolatrice"));
    connect(calcolatrice, &QPushButton::clicked, this, [] { ChiamaCalcolatrice(); });
    auto* aiuto = pulsante(QStringLiteral("?"), QStringLiteral("cmdHelp"));
    aiuto->setAccessibleName(QStringLiteral("Aiuto"));
    connect(aiuto, &QPushButton::clicked, this, [this] { doc.mostraHelp(); });
    for (QPushButton* p : {aggiunge, elimina, su, giu, calcolatrice, aiuto}) {
        // These buttons take focus by mouse only, so Tab passes over them on its way between the
        // number box and the grid.
        p->setFocusPolicy(Qt::ClickFocus);
        h->addWidget(p);
    }
    h->addStretch(1);
    return riga;
}

void FinestraAcquisto::creaGriglia() {
    FGrid1 = new GrigliaTesto(sorgente, this);
    FGrid1->setObjectName(QStringLiteral("FGrid1"));
    FGrid1->setAccessibleName(QStringLiteral("Righi del documento"));
    FGrid1->impostaRegole(RegoleColonne::acquisti());
    const QFontMetrics metrica(FGrid1->font());
    FGrid1->impostaAltezzaRighe(metrica.height() + 8);
    // The heading row is three text lines high, for captions that wrap in narrow columns.
    FGrid1->impostaAltezzaRigaFissa(0, metrica.height() * 3 + 8);

    // One editor for each kind of column, with its typing rules.
    const auto casella = [this](const QString& nome, const QString& accessibile, RegolaCampo regola,
                                Qt::Alignment allineamento) {
        auto* editor = new QLineEdit;
        editor->setObjectName(nome);
        editor->setAccessibleName(accessibile);
        editor->setAlignment(allineamento | Qt::AlignVCenter);
        // regola is taken by value, so it can be moved on without affecting the caller.
        AdattatoreCampo::collega(editor, std::move(regola));
        return editor;
    };
    // Six of the ten columns are given an editor: code, description, taxable amount, depreciation,
    // deductible share and VAT rate. No editor is set here for the other amount columns.
    FGrid1->impostaEditor(AcqCodice, casella(QStringLiteral("txtEd_0"), QStringLiteral("Codice"),
                                             RegolaCampo::testo(), Qt::AlignHCenter));
    FGrid1->impostaEditor(AcqDescrizione,
                          casella(QStringLiteral("txtEd_1"), QStringLiteral("Descrizione"),
                                  RegolaCampo::testo(), Qt::AlignLeft));
    FGrid1->impostaEditor(AcqImponibile,
                          casella(QStringLiteral("txtEd_2"), QStringLiteral("Imponibile"),
                                  RegolaCampo::importo(QStringLiteral("-000.000.000")),
                                  Qt::AlignRight));
    FGrid1->impostaEditor(AcqAmmortamento,
                          casella(QStringLiteral("txtEd_3"), QStringLiteral("Quota di ammortamento"),
                                  RegolaCampo::numero(QStringLiteral("000")), Qt::AlignHCenter));
    FGrid1->impostaEditor(AcqDeducibile,
                          casella(QStringLiteral("txtEd_4"), QStringLiteral("Aliquota deducibile"),
                                  RegolaCampo::numero(QStringLiteral("000")), Qt::AlignHCenter));
    FGrid1->impostaEditor(AcqAliquotaIva,
                          casella(QStringLiteral("txtEd_6"), QStringLiteral("Aliquota I.V.A."),
                                  RegolaCampo::numero(QStringLiteral("00")), Qt::AlignHCenter));
    FGrid1->impostaSelezionaTutto(AcqImponibile, true);

    // Keeps the document's cursor in step with the grid. The row is translated because grid rows
    // and document rows are numbered differently; the row commands and vaiAlCursore() both rely on
    // these two values.
    connect(FGrid1, &GrigliaTesto::cellaCambiata, this, [this](int r, int c) {
        doc.rigoCorrente = GrigliaDocumentoAcquisto::rigoDocumento(r);
        doc.colonnaCorrente = c;
    });
    connect(FGrid1, &GrigliaTesto::cellaModificata, this, [this](int r, int) {
        // The rules may have changed what was typed ("150" is "100"): the
        // editor shows the cell, the caret at its end.
        const CellaDigitata& esito = sorgente.ultimaDigitazione();
        if (esito.editorCambiato) {
            // The active editor may be missing or of another kind, in which case the cast gives
            // null and nothing is done. Comparing the texts first leaves the caret alone when the
            // editor already shows the result.
            if (auto* editor = qobject_cast<QLineEdit*>(FGrid1->editorAttivo());
                editor && editor->text() != esito.editor) {
                editor->setText(esito.editor);
                editor->setCursorPosition(int(esito.editor.size()));
            }
        }
        // Just the typed row and the totals are redrawn. A call to aggiorna() would rebuild the
        // whole window and go back to the current cell in the middle of typing.
        FGrid1->modello()->aggiornaRiga(r);
        FGrid1->modello()->aggiornaRiga(GrigliaDocumentoAcquisto::RIGA_TOTALI);
        aggiornaStato();
    });
}

// --- refreshing ----------------------------------------------------------------------------

void FinestraAcquisto::aggiorna() {
    // While this is true the handlers of the number box and of the scroll bar return at once. It
    // must be lowered again before the function ends, or typing a number would no longer reach the
    // document.
    inAggiornamento = true;
    lbTitolo->setText(doc.titolo());
    setWindowTitle(doc.titolo().trimmed());

    const DatiFornitore fornitore = doc.datiFornitore();
    txtFornitore->setText(fornitore.didascalia);
    txtFornitore->setAccessibleName(QStringLiteral("Fornitore: ") + fornitore.didascalia);
    txtPartitaIva->setText(fornitore.partitaIva);
    txtPartitaIva->setAccessibleName(QStringLiteral("P. IVA ") + fornitore.partitaIva);
    txtCodiceFiscale->setText(fornitore.codiceFiscale);
    txtCodiceFiscale->setAccessibleName(QStringLiteral("Codice Fiscale ") + fornitore.codiceFiscale);

    {
        // The boxes must not signal while they are set from the document: their handler calls
        // aggiorna() and would start it again from inside itself. The blockers let go at the
        // closing brace.
        const QSignalBlocker blocchi[] = {QSignalBlocker(chTipo[0]), QSignalBlocker(chTipo[1])};
        chTipo[0]->setChecked(!doc.speseDocumentate);
        chTipo[1]->setChecked(doc.speseDocumentate);
    }
    // The number belongs to invoices only. For documented expenses the label and the box are
    // hidden, though the text is still kept equal to doc.numero.
    lbNumero->setVisible(!doc.speseDocumentate);
    txtNumero->setVisible(!doc.speseDocumentate);
    // Setting an equal text would still move the caret to the end, and this also runs while the
    // user may be in the box.
    if (txtNumero->text() != doc.numero) txtNumero->setText(doc.numero);

    // In the order of dateFinestra, so that index k means the same date everywhere.
    const QString* date[3] = {&doc.dataEmissione, &doc.dataRegistrazione, &doc.dataPagamento};
    for (int k = 0; k < 3; ++k) {
        txtData[size_t(k)]->setText(*date[k]);
        txtData[size_t(k)]->setAccessibleName(QString::fromUtf8(etichetteDate[k]) +
                                              QStringLiteral(" ") + *date[k]);
    }
    // The side file is read here, when the document is shown, not at every key.
    cmdVisualizza->setEnabled(!doc.fileFatturaElettronica().isEmpty());
    txtProtocollo->setText(doc.protocollo);
    txtProtocollo->setAccessibleName(QStringLiteral("Num. di Protocollo ") + doc.protocollo);

    {
        // Narrowing the range can move the bar by itself, and without the blocker that would
        // signal a position nobody chose.
        const QSignalBlocker blocco(VScroll1);
        // Five documents give the range 0 to 4; an empty register gives 0 to 0, not -1. The range
        // is set before the value because the bar clamps its value to the range in force, and a
        // negative doc.riga is shown as 0.
        VScroll1->setRange(0, qMax(0, doc.documentiNelRegistro() - 1));
        VScroll1->setValue(qMax(0, doc.riga));
    }
    FGrid1->aggiorna();
    inAggiornamento = false;
    // Runs after the flag is lowered and completes the refresh with the part that typing also uses
    // on its own.
    aggiornaStato();
    vaiAlCursore();
}

// The cheap part of a refresh, run after each key: it reads a few answers from the document and
// rewrites no text field or cell.
void FinestraAcquisto::aggiornaStato() {
    cmdNaviga[0]->setEnabled(doc.puoTornare());
    cmdNaviga[1]->setEnabled(doc.puoTornare());
    cmdNaviga[2]->setEnabled(doc.puoAvanzare());
    cmdNaviga[3]->setEnabled(doc.puoAvanzare());
    if (doc.modificato)
        comandi->modificato();
    else
        comandi->pulito();
}

void FinestraAcquisto::vaiAlCursore() {
    // The current row may lie past the end after a deletion: with three rows left, 3 becomes 2.
    // doc.righi must hold at least one row, otherwise the upper bound would be -1, below the lower
    // one.
    const int rigo = qBound(0, doc.rigoCorrente, int(doc.righi.size()) - 1);
    // The last argument is false while the constructor runs, since the window is not yet on
    // screen, and true once it is shown.
    FGrid1->vaiACella(GrigliaDocumentoAcquisto::rigaGriglia(rigo), doc.colonnaCorrente,
                      isVisible());
}

void FinestraAcquisto::disponeColonne() {
    // The description takes what the other columns leave of the grid.
    const QFontMetrics metrica(FGrid1->font());
    const QString importo = QStringLiteral("-000.000.000,00");
    // The position in the list is the column number. The 0 stands for the description, so that
    // adding up the list gives the width of all the other columns.
    const QVector<int> fisse = {
        larghezza(metrica, 700, QStringLiteral("Codice")),
        0,
        larghezza(metrica, 1300, importo),
        larghezza(metrica, 700, QStringLiteral("Amm/to")),
        larghezza(metrica, 900, QStringLiteral("deducibile")),
        larghezza(metrica, 1300, importo),
        larghezza(metrica, 600, QStringLiteral("I.V.A.")),
        larghezza(metrica, 1200, importo),
        larghezza(metrica, 1300, importo),
        larghezza(metrica, 1300, importo),
    };
    int occupata = 0;
    for (int l : fisse) occupata += l;
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Takes away the frame on both sides, the room of a vertical scroll bar and two spare pixels.
    // A grid 1000 wide with a 1-pixel frame and a 16-pixel bar leaves 980.
    const int disponibile = FGrid1->width() - 2 * FGrid1->frameWidth() - barra - 2;
    QVector<int> larghezze = fisse;
    // With 980 available and 700 taken, the description gets 280. It never goes below px(2500),
    // which is 166, even if the columns together then exceed the grid.
    larghezze[AcqDescrizione] = qMax(px(2500), disponibile - occupata);
    FGrid1->impostaLarghezzeColonne(larghezze);
}

void FinestraAcquisto::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // The window covers the main window's client area.
    if (!evento->spontaneous() && parentWidget()) {
        const QWidget* principale = parentWidget()->window();
        resize(principale->size().expandedTo(minimumSize()));
        // Centres the window on the main one. The offset is normally zero, but when the minimum
        // size wins it turns negative: a main window 800 wide against 900 gives -50, so the excess
        // is shared by both sides.
        move(principale->mapToGlobal(QPoint(0, 0)) +
             QPoint((principale->width() - width()) / 2, (principale->height() - height()) / 2));
    }
    // The columns are laid out again now that the window has its size, and the cursor is placed
    // again because the constructor's call ran while the window was hidden.
    disponeColonne();
    vaiAlCursore();
}

void FinestraAcquisto::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    disponeColonne();
}

// --- commands ------------------------------------------------------------------------------

void FinestraAcquisto::scegliData(DocumentoAcquisto::QualeData quale) {
    doc.scegliData(quale);
    // Refreshes whether or not a date was picked, so the window need not know the outcome.
    aggiorna();
}

void FinestraAcquisto::naviga(DocumentoAcquisto::Verso verso) {
    doc.naviga(verso);
    // The document may refuse to move; the refresh then shows the same document again.
    aggiorna();
}

// Receives the index of the command bar's button, and also 0 from reject() and 1 from
// closeEvent(), so the numbers must stay in step with both.
void FinestraAcquisto::comandoSalvataggio(int indice) {
    switch (indice) {
    case 0: // "Chiude" / "Salva e Chiude"
        // Closes only if the document agrees. Otherwise the window stays open and is refreshed,
        // since the attempt may have changed the document.
        if (doc.chiudeSalvando()) QDialog::done(QDialog::Accepted);
        else aggiorna();
        return;
    case 1: // "Annulla"
        // done() of the base class is called directly: reject() is overridden here and would lead
        // back into this function as command 0.
        if (doc.annulla()) QDialog::done(QDialog::Rejected);
        return;
    case 2: // "Salva"
        doc.Salva();
        aggiorna();
        return;
    default:
        return;
    }
}

// QDialog calls this for Esc. The base version is not called, so the window stays open when the
// document cannot be closed.
void FinestraAcquisto::reject() {
    // Esc acts as "Chiude": what was changed is saved.
    comandoSalvataggio(0);
}

// Ignoring the event first keeps the window open by default; it goes away only through done(),
// once the document has accepted the cancellation.
void FinestraAcquisto::closeEvent(QCloseEvent* evento) {
    // The close box acts as "Annulla": nothing goes unsaved without asking.
    evento->ignore();
    comandoSalvataggio(1);
}

bool FinestraAcquisto::eventFilter(QObject* oggetto, QEvent* evento) {
    // Everything but the release of the left button goes to the base class. The type is tested
    // first, since the cast is valid only for a mouse event.
    if (evento->type() != QEvent::MouseButtonRelease ||
        static_cast<QMouseEvent*>(evento)->button() != Qt::LeftButton)
        return QDialog::eventFilter(oggetto, evento);
    // The supplier's box and the VAT number and fiscal code, with their captions, all lead to the
    // same choice as the lbFornitore button.
    if (oggetto == txtFornitore || oggetto == lbPartitaIva || oggetto == txtPartitaIva ||
        oggetto == lbCodiceFiscale || oggetto == txtCodiceFiscale) {
        doc.scegliFornitore();
        aggiorna();
        return true;
    }
    for (int k = 0; k < 3; ++k)
        if (oggetto == lbData[size_t(k)]) {
            // Returning true ends the event here, so the label does not handle the click as well.
            // The date fields themselves are buttons with their own clicked signal and need no
            // case here.
            scegliData(dateFinestra[k]);
            return true;
        }
    return QDialog::eventFilter(oggetto, evento);
}
