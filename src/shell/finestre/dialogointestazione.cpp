/*
 * Builds and drives the letterhead dialog as a thin view over the logica member, which holds the
 * letterhead and takes the decisions. The constructor makes the widgets once; after that a
 * control's handler runs a command of the logic through esegue, and aggiorna then copies the whole
 * state back onto the widgets. A refresh writes to the same controls that report the user's
 * changes, so it blocks their signals while it does so. The window's size follows the mode in
 * adattaAlModo, which must come after aggiorna because it measures what is visible. Since the
 * object survives closing, showEvent reopens the logic and starts the geometry afresh.
 */
#include "shell/finestre/dialogointestazione.h"

#include "shell/caratteriintestazione.h"
#include "shell/comandiprincipali.h"
#include "shell/finestre/caratteri_qt.h"
#include "shell/finestre/colori.h"
#include "shell/finestre/corniceintestazione.h"
#include "shell/finestre/logo_qt.h"
#include "shell/statoshell.h"
#include "system/finestre/gestionecomandi.h"
#include "system/finestre/pannellocartelle.h"
#include "util/finestre/pulsanti.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace {
constexpr int TWIPS_PER_PIXEL = 15;
// Integer division, so a remainder is dropped: px(4000) gives 266, while px(5205) is exactly 347.
constexpr int px(int twips) {
    return twips / TWIPS_PER_PIXEL;
}

// The pages of the right side.
enum Pagina { PaginaStile = 0, PaginaCartelle = 1, PaginaVuota = 2 };
} // namespace

// The final aggiorna has to stay last: it dereferences controls made by all five builder methods
// without testing them for null.
DialogoIntestazione::DialogoIntestazione(ComandiPrincipali& comandi, QWidget* genitore)
    : QDialog(genitore), logica(comandi) {
    installaSostitutiFont();
    setObjectName(QStringLiteral("frmGeneralità"));
    setWindowTitle(EditorIntestazione::TITOLO);
    setModal(true);
    // The logic gets the installed families and the size function from here, before the first
    // refresh asks it for its font list.
    logica.impostaFontsInstallati(famiglieInstallate());
    logica.impostaDimensioneEffettiva(dimensioneEffettiva);

    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(creaModi());
    auto* centro = new QHBoxLayout;
    centro->addWidget(creaAnteprima(), 1);
    // This wrapper holds both the stacked pages and the command button, so a single setVisible in
    // aggiorna takes away the whole right side and lets the window shrink.
    destra = new QWidget(this);
    auto* colonnaDestra = new QVBoxLayout(destra);
    colonnaDestra->setContentsMargins(0, 0, 0, 0);
    pannelli = new QStackedWidget(destra);
    // The pages are added in the order of Pagina, because aggiorna selects them by index: style is
    // 0, folders 1, and the plain empty widget 2, for modes that need neither.
    pannelli->addWidget(creaStile());
    pannelli->addWidget(creaCartelle());
    pannelli->addWidget(new QWidget(pannelli));
    colonnaDestra->addWidget(pannelli, 1);
    cmdComando = pulsante(QString(), QStringLiteral("cmdComando"), destra);
    QFont grassetto = cmdComando->font();
    grassetto.setBold(true);
    cmdComando->setFont(grassetto);
    // One button serves both the text and the logo modes. The logic decides what a click does and
    // aggiorna supplies the caption, which is why the button is made with an empty text.
    connect(cmdComando, &QPushButton::clicked, this,
            [this] { esegue([this] { logica.comando_Click(); }); });
    colonnaDestra->addWidget(cmdComando);
    centro->addWidget(destra, 2);
    colonna->addLayout(centro, 1);
    colonna->addWidget(creaComandi());

    // The width of the picture panel, the height of the seven lines with
    // the style panel; usable at 1024 x 768.
    resize(px(14400), px(7800));
    // This is 400 x 300 pixels, and also the least size that adattaAlModo will shrink to.
    setMinimumSize(px(6000), px(4500));
    // Recorded before any shrinking, so that even a first opening in a small mode has a full size
    // to go back to.
    dimensioneCompleta = size();
    aggiorna();
}

// --- the controls ---------------------------------------------------------------------

QWidget* DialogoIntestazione::creaModi() {
    // The number k is at once the button's id, the mode passed to Option1_Click and the index by
    // which aggiorna ticks the current mode. Captions and mode values must therefore keep the same
    // order.
    auto* modi = new QGroupBox(QStringLiteral("Intestazioni"), this);
    modi->setObjectName(QStringLiteral("frmModi"));
    auto* riga = new QHBoxLayout(modi);
    const char* didascalie[4] = {"Testuali", "Logo", "Carta Intestata", "Nessuna intestazione"};
    auto* gruppo = new QButtonGroup(this);
    for (int k = 0; k < 4; ++k) {
        auto* opzione = new QRadioButton(QString::fromUtf8(didascalie[k]), modi);
        opzione->setObjectName(QStringLiteral("Option1_%1").arg(k));
        gruppo->addButton(opzione, k);
        riga->addWidget(opzione);
        quandoCambia(opzione, this, [this, k](bool) {
            // Refresh first, resize second: esegue ends by showing and hiding the panels for the
            // new mode, and adattaAlModo then measures the result.
            esegue([this, k] { logica.Option1_Click(k); });
            adattaAlModo();
        });
        Option1[size_t(k)] = opzione;
    }
    riga->addStretch(1);
    return modi;
}

// The left side stacks its alternative views in one column: the mode's label, the framed lines and
// the logo. aggiorna shows those that suit the mode, and a hidden widget takes no room in the
// layout.
QWidget* DialogoIntestazione::creaAnteprima() {
    auto* anteprima = new QWidget(this);
    anteprima->setObjectName(QStringLiteral("anteprima"));
    auto* colonna = new QVBoxLayout(anteprima);
    colonna->setContentsMargins(0, 0, 0, 0);

    txtCartaIntestata = new QLabel(anteprima);
    txtCartaIntestata->setObjectName(QStringLiteral("txtCartaIntestata"));
    QFont grande = txtCartaIntestata->font();
    grande.setPointSizeF(13.5);
    grande.setBold(true);
    txtCartaIntestata->setFont(grande);
    txtCartaIntestata->setStyleSheet(QStringLiteral("color: %1;").arg(BLU_SCURO));
    txtCartaIntestata->setAlignment(Qt::AlignCenter);
    txtCartaIntestata->setMinimumSize(px(5205), px(1500));
    colonna->addWidget(txtCartaIntestata, 1);

    cornice = new CorniceIntestazione(anteprima);
    auto* righe = new QGridLayout(cornice);
    righe->setVerticalSpacing(2);
    for (int k = 0; k < RIGHE_INTESTAZIONE; ++k) {
        auto* etichetta = new QLabel(ETICHETTE_RIGHE_INTESTAZIONE[size_t(k)], cornice);
        etichetta->setObjectName(QStringLiteral("lbUtente_%1").arg(k));
        auto* casella = new QLineEdit(cornice);
        casella->setObjectName(QStringLiteral("txtUtente_%1").arg(k));
        casella->setAccessibleName(ETICHETTE_RIGHE_INTESTAZIONE[size_t(k)]);
        casella->setMinimumWidth(px(4000));
        // Lets eventFilter see the box's focus changes and its arrow and Enter keys before the box
        // does.
        casella->installEventFilter(this);
        etichetta->setBuddy(casella);
        // textEdited reports the user's edits and not calls of setText, so neither the correction
        // below nor aggiornaRighe can start this handler again.
        connect(casella, &QLineEdit::textEdited, this, [this, k, casella](const QString& testo) {
            // The logic answers with the text it accepts; the box is rewritten only when that
            // differs from what was typed.
            const QString pulito = logica.txtUtente_Change(k, testo);
            if (pulito != testo) {
                const QSignalBlocker blocco(casella);
                // Computed before setText, which moves the cursor to the end. The cursor goes back
                // by the number of characters removed: with 12 typed, 10 kept and the cursor at 12
                // it lands on 10. With the cursor at 1 the result would be -1, which becomes 0
                // below.
                const int cursore = casella->cursorPosition() - int(testo.size() - pulito.size());
                casella->setText(pulito);
                casella->setCursorPosition(qMax(0, cursore));
            }
            aggiorna();
        });
        righe->addWidget(etichetta, k, 0);
        righe->addWidget(casella, k, 1);
        lbUtente[size_t(k)] = etichetta;
        txtUtente[size_t(k)] = casella;
    }
    righe->setColumnStretch(1, 1);
    colonna->addWidget(cornice);

    picLogo = new QLabel(anteprima);
    picLogo->setObjectName(QStringLiteral("PicLogo"));
    picLogo->setAccessibleName(QStringLiteral("Logo"));
    picLogo->setAlignment(Qt::AlignCenter);
    picLogo->setWordWrap(true);
    picLogo->setFrameShape(QFrame::StyledPanel);
    // 292 x 139 pixels, which is also the box into which aggiornaLogo scales the picture.
    picLogo->setMinimumSize(px(4380), px(2085));
    colonna->addWidget(picLogo, 1);
    cmdRipristina = pulsante(QStringLiteral("Ripristina immagine d'origine"),
                             QStringLiteral("cmdRipristina"), anteprima);
    connect(cmdRipristina, &QPushButton::clicked, this, [this] {
        // Of the folder panel, the refresh inside esegue touches only the timer, so the panel is
        // asked separately to follow the restored picture.
        esegue([this] { logica.ripristinaImmagine(); });
        cartelle->aggiorna();
    });
    colonna->addWidget(cmdRipristina);
    colonna->addStretch(0);
    return anteprima;
}

QWidget* DialogoIntestazione::creaStile() {
    auto* stile = new QWidget(this);
    stile->setObjectName(QStringLiteral("pannelloStile"));
    auto* griglia = new QGridLayout(stile);
    griglia->setContentsMargins(0, 0, 0, 0);

    auto* lbFonts = new QLabel(QStringLiteral("Caratteri:"), stile);
    griglia->addWidget(lbFonts, 0, 0);
    lstFonts = new QListWidget(stile);
    lstFonts->setObjectName(QStringLiteral("lstFonts"));
    lstFonts->setAccessibleName(QStringLiteral("Caratteri"));
    // In this mode one unit of the scroll bar is one row, which scorreFonts relies on when it adds
    // whole steps to the bar's value.
    lstFonts->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // A scrolling view receives its wheel events on the viewport, not on the list itself, so the
    // filter has to be installed there.
    lstFonts->viewport()->installEventFilter(this);
    lbFonts->setBuddy(lstFonts);
    // Fires for the arrow keys as well as for clicks. aggiornaStile blocks it while refilling the
    // list, since clearing the entries would otherwise reach the logic as a new selection.
    connect(lstFonts, &QListWidget::currentRowChanged, this,
            [this](int riga) { esegue([this, riga] { logica.selezionaFont(riga); }); });
    // The list spans rows 1 to 3, beside the size box, the bold box and the italic box. Row 3
    // receives the spare height, so the list grows with the window.
    griglia->addWidget(lstFonts, 1, 0, 3, 1);
    chTuttiFonts = new QCheckBox(QStringLiteral("Visualizza tutti i Fonts disponibili"), stile);
    chTuttiFonts->setObjectName(QStringLiteral("chTuttiFonts"));
    quandoCambia(chTuttiFonts, this, [this](bool tutti) {
        esegue([this, tutti] { logica.tuttiIFonts_Click(tutti); });
    });
    griglia->addWidget(chTuttiFonts, 4, 0);

    auto* dimensioni = new QGroupBox(QStringLiteral("Dimensione"), stile);
    dimensioni->setObjectName(QStringLiteral("frmDimensione"));
    auto* grigliaDimensioni = new QGridLayout(dimensioni);
    auto* gruppoDimensioni = new QButtonGroup(this);
    // Ten options for the sizes 7 to 16, filled downwards with five to a column: k = 7 is size 14,
    // at row 2 and column 1. The logic is given k, not the size.
    for (int k = 0; k < int(optDimensione.size()); ++k) {
        auto* opzione = new QRadioButton(QString::number(7 + k), dimensioni);
        opzione->setObjectName(QStringLiteral("optDimensione_%1").arg(k));
        opzione->setAccessibleName(QStringLiteral("Dimensione ") + QString::number(7 + k));
        gruppoDimensioni->addButton(opzione, k);
        grigliaDimensioni->addWidget(opzione, k % 5, k / 5);
        quandoCambia(opzione, this,
                     [this, k](bool) { esegue([this, k] { logica.opzioneDimensione_Click(k); }); });
        optDimensione[size_t(k)] = opzione;
    }
    griglia->addWidget(dimensioni, 1, 1);
    chGrassetto = new QCheckBox(QStringLiteral("Grassetto"), stile);
    chGrassetto->setObjectName(QStringLiteral("chGrassetto"));
    quandoCambia(chGrassetto, this,
                 [this](bool si) { esegue([this, si] { logica.grassetto_Click(si); }); });
    chCorsivo = new QCheckBox(QStringLiteral("Corsivo"), stile);
    chCorsivo->setObjectName(QStringLiteral("chCorsivo"));
    quandoCambia(chCorsivo, this,
                 [this](bool si) { esegue([this, si] { logica.corsivo_Click(si); }); });
    griglia->addWidget(chGrassetto, 2, 1);
    // Row 3 is the one that stretches; without the top alignment the box would drift away from the
    // bold one as the window grows.
    griglia->addWidget(chCorsivo, 3, 1, Qt::AlignTop);

    lbEsempio = new QLabel(ESEMPIO_STILE, stile);
    lbEsempio->setObjectName(QStringLiteral("lbEsempio"));
    lbEsempio->setAccessibleName(QStringLiteral("Esempio del carattere"));
    lbEsempio->setFrameShape(QFrame::StyledPanel);
    lbEsempio->setAlignment(Qt::AlignCenter);
    lbEsempio->setWordWrap(true);
    lbEsempio->setMinimumHeight(px(900));
    griglia->addWidget(lbEsempio, 5, 0, 1, 2);

    auto* allineamento = new QGroupBox(QStringLiteral("Allineamento"), stile);
    allineamento->setObjectName(QStringLiteral("frmAllineamento"));
    auto* rigaAllineamento = new QHBoxLayout(allineamento);
    const char* didascalie[3] = {"a Sinistra", "a Destra", "Centrato"};
    auto* gruppoAllineamento = new QButtonGroup(this);
    for (int k = 0; k < 3; ++k) {
        // The index is 0 for left, 1 for right and 2 for centred, the same numbering that
        // aggiornaStile reads back from the logic.
        auto* opzione = new QRadioButton(QString::fromUtf8(didascalie[k]), allineamento);
        opzione->setObjectName(QStringLiteral("alOption_%1").arg(k));
        gruppoAllineamento->addButton(opzione, k);
        rigaAllineamento->addWidget(opzione);
        quandoCambia(opzione, this,
                     [this, k](bool) { esegue([this, k] { logica.allineamento_Click(k); }); });
        alOption[size_t(k)] = opzione;
    }
    griglia->addWidget(allineamento, 6, 0);
    chRiquadro = new QCheckBox(QStringLiteral("Riquadra intestazioni"), stile);
    chRiquadro->setObjectName(QStringLiteral("chRiquadro"));
    quandoCambia(chRiquadro, this,
                 [this](bool si) { esegue([this, si] { logica.chRiquadro_Click(si); }); });
    griglia->addWidget(chRiquadro, 6, 1);
    griglia->setColumnStretch(0, 1);
    griglia->setRowStretch(3, 1);
    return stile;
}

QWidget* DialogoIntestazione::creaCartelle() {
    auto* pagina = new QWidget(this);
    pagina->setObjectName(QStringLiteral("pannelloCartelle"));
    auto* colonna = new QVBoxLayout(pagina);
    colonna->setContentsMargins(0, 0, 0, 0);
    auto* invito = new QLabel(EditorIntestazione::INVITO_IMMAGINI, pagina);
    invito->setObjectName(QStringLiteral("lbInvito"));
    invito->setWordWrap(true);
    colonna->addWidget(invito);
    // The panel is handed the logic's own cartelle(), so a selection needs to carry nothing but
    // its row number to File1_Click.
    cartelle = new PannelloCartelle(logica.cartelle(), QStringLiteral("Immagini:"), pagina);
    connect(cartelle, &PannelloCartelle::fileSelezionato, this,
            [this](int riga) { esegue([this, riga] { logica.File1_Click(riga); }); });
    colonna->addWidget(cartelle, 1);
    return pagina;
}

QWidget* DialogoIntestazione::creaComandi() {
    auto* comandi = new QWidget(this);
    auto* riga = new QHBoxLayout(comandi);
    riga->setContentsMargins(0, 0, 0, 0);
    const char* didascalie[2] = {"Carica Dati di Default", "Salva come Default"};
    for (int k = 0; k < 2; ++k) {
        cmdDefault[size_t(k)] = pulsante(QString::fromUtf8(didascalie[k]),
                                         QStringLiteral("cmdDefault_%1").arg(k), comandi);
        riga->addWidget(cmdDefault[size_t(k)]);
    }
    connect(cmdDefault[0], &QPushButton::clicked, this,
            [this] { esegue([this] { logica.caricaDefault(); }); });
    connect(cmdDefault[1], &QPushButton::clicked, this,
            [this] { esegue([this] { logica.salvaComeDefault(); }); });
    barra = new GestioneComandi(comandi);
    // comandoBarra acts on commands 0 and 1 only, so button 2 of the bar is kept out of sight.
    barra->cmdOK(2)->hide();
    connect(barra, &GestioneComandi::comando, this, &DialogoIntestazione::comandoBarra);
    riga->addWidget(barra, 1);
    return comandi;
}

// --- commands --------------------------------------------------------------------------

void DialogoIntestazione::esegue(const std::function<void()>& comando) {
    // The command runs at once, before esegue returns, and a full refresh follows whatever it
    // changed. Callers therefore need not know which other controls depend on the value they set.
    comando();
    aggiorna();
}

void DialogoIntestazione::comandoBarra(int indice) {
    switch (indice) {
    case 0: // "Chiude" / "Salva e Chiude"
        // A false answer means that closing is refused: the dialog stays open and nothing is
        // refreshed.
        if (!logica.chiude()) return;
        aggiorna();
        accept(); // hidden: what it holds stays for the next opening
        break;
    case 1: // "Annulla"
        // Cancelling leaves the dialog open. It may bring back another mode, so the size is
        // adapted after the refresh; a false answer changes nothing on screen.
        if (logica.annulla()) {
            cartelle->aggiorna();
            aggiorna();
            adattaAlModo();
        }
        break;
    default:
        break;
    }
}

// --- refreshing ------------------------------------------------------------------------

void DialogoIntestazione::aggiorna() {
    const int modo = logica.modo();
    {
        // The mode is clamped to 0 to 3 just for choosing the button, so 5 would tick button 3 and
        // -1 button 0. The comparisons further down use the value as it is.
        const QSignalBlocker blocco(Option1[size_t(qBound(0, modo, 3))]);
        Option1[size_t(qBound(0, modo, 3))]->setChecked(true);
    }
    const bool testuale = logica.pannelloStile();
    const bool logo = logica.pannelloCartelle();
    cornice->setVisible(testuale);
    picLogo->setVisible(logo);
    txtCartaIntestata->setVisible(modo == ModoCartaIntestata || modo == ModoNessuna);
    txtCartaIntestata->setText(logica.etichettaModo());
    // The text panel has precedence if both flags were set; with neither set the empty page is
    // chosen.
    pannelli->setCurrentIndex(testuale ? PaginaStile : logo ? PaginaCartelle : PaginaVuota);
    destra->setVisible(testuale || logo);

    cmdComando->setVisible(testuale || logo);
    cmdComando->setText(logica.testoComando());
    // The caption may hold line breaks to fit the button. The accessible name has spaces in their
    // place, so that it reads as one sentence.
    cmdComando->setAccessibleName(
        QString(logica.testoComando()).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    cmdComando->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; padding: 4px; }")
                                  .arg(testuale ? GIALLO : CIANO_CHIARO));

    aggiornaRighe();
    aggiornaStile();
    aggiornaLogo();

    const bool documento = logica.documentoAperto();
    for (QPushButton* p : cmdDefault) p->setVisible(documento);
    if (logica.modificato())
        barra->modificato();
    else
        barra->pulito();
    // Repeated after the bar has changed state, so that button 2 stays hidden whatever modificato
    // or pulito do to the buttons.
    barra->cmdOK(2)->hide();
    // The timer should run only while the logo page is on screen. It is touched only when its
    // state is wrong: starting a running timer begins its interval again, and frequent refreshes
    // could then keep it from firing.
    if (cartelle->timer()->isActive() != (logo && isVisible())) {
        if (logo && isVisible())
            cartelle->timer()->start();
        else
            cartelle->timer()->stop();
    }
}

// Text, font, alignment and style are each written only where they differ, because this runs after
// every keystroke. An unconditional setText would throw the cursor to the end of the box in the
// middle of typing.
void DialogoIntestazione::aggiornaRighe() {
    const Intestazione& intestazione = logica.intestazione();
    cornice->impostaRiquadrata(intestazione.riquadrata());
    for (int k = 0; k < RIGHE_INTESTAZIONE; ++k) {
        const RigaIntestazione& r = intestazione.righe[size_t(k)];
        QLineEdit* casella = txtUtente[size_t(k)];
        const QSignalBlocker blocco(casella);
        if (casella->text() != r.testo) casella->setText(r.testo);
        const QFont font = fontDellaRiga(r.font, r.dimensione, r.grassetto, r.corsivo);
        if (casella->font() != font) casella->setFont(font);
        if (casella->alignment() != allineamentoDi(r.allineamento))
            casella->setAlignment(allineamentoDi(r.allineamento));
        const QString sfondo = k == logica.rigaCorrente() ? GIALLO : BIANCO;
        const QString stile =
            QStringLiteral("QLineEdit { background-color: %1; color: black; }").arg(sfondo);
        if (casella->styleSheet() != stile) casella->setStyleSheet(stile);
    }
}

void DialogoIntestazione::aggiornaStile() {
    const QStringList& fonts = logica.fonts();
    {
        const QSignalBlocker blocco(lstFonts);
        QStringList attuali;
        for (int i = 0; i < lstFonts->count(); ++i) attuali << lstFonts->item(i)->text();
        // The list is refilled only when the names or their order differ. Each entry is given a
        // font of its own, and refilling would also lose the scroll position.
        if (attuali != fonts) {
            lstFonts->clear();
            for (const QString& nome : fonts) {
                auto* voce = new QListWidgetItem(nome, lstFonts);
                voce->setFont(fontDellaRiga(nome, 10, false, false));
            }
        }
        lstFonts->setCurrentRow(logica.fontSelezionato());
    }
    const RigaIntestazione& riga = logica.intestazione().righe[size_t(logica.rigaCorrente())];
    const QString selezionato = logica.nomeFontSelezionato();
    // The sample shows the font selected in the list, or the current line's font when no name is
    // selected. Its size is fixed at 14, so it does not follow the size options.
    lbEsempio->setFont(fontDellaRiga(selezionato.isEmpty() ? riga.font : selezionato, 14,
                                     riga.grassetto, riga.corsivo));
    {
        // The index is used just as the logic gives it, so it has to lie within 0 to 9; size 12,
        // for example, is option 5.
        const QSignalBlocker blocco(optDimensione[size_t(logica.opzioneDimensione())]);
        optDimensione[size_t(logica.opzioneDimensione())]->setChecked(true);
    }
    // From here on the blockers are named variables that last until the method returns, so each
    // box is set while its own signals are off and no value comes back as a command.
    const QSignalBlocker bloccoGrassetto(chGrassetto);
    chGrassetto->setChecked(riga.grassetto);
    const QSignalBlocker bloccoCorsivo(chCorsivo);
    chCorsivo->setChecked(riga.corsivo);
    const QSignalBlocker bloccoTutti(chTuttiFonts);
    chTuttiFonts->setChecked(logica.tuttiIFonts());
    const int allineamento = qBound(0, logica.allineamento(), 2);
    const QSignalBlocker bloccoAllineamento(alOption[size_t(allineamento)]);
    alOption[size_t(allineamento)]->setChecked(true);
    const QSignalBlocker bloccoRiquadro(chRiquadro);
    chRiquadro->setChecked(logica.riquadrata());
}

void DialogoIntestazione::aggiornaLogo() {
    const QImage immagine = immagineLogo(logica.intestazione().figuraLogo);
    if (!immagine.isNull()) {
        // Scaling to the minimum size rather than the current one keeps the picture from enlarging
        // the label, and the dialog with it, at each refresh. A picture of 1000 x 500 becomes 278
        // x 139, limited by the height.
        picLogo->setPixmap(QPixmap::fromImage(immagine.scaled(
            picLogo->minimumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    } else {
        QString didascalia = logica.didascaliaLogo();
        didascalia.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        // A label holds either a picture or a text: setText drops a pixmap shown earlier, just as
        // setPixmap drops the caption.
        picLogo->setText(didascalia.trimmed());
    }
    picLogo->setAccessibleDescription(formaPulitaLogo(logica.intestazione().didascaliaLogo));
    cmdRipristina->setVisible(logica.pannelloCartelle() && logica.ripristinoVisibile());
}

// --- geometry --------------------------------------------------------------------------

void DialogoIntestazione::adattaAlModo() {
    // modoMostrato is the mode the window was last sized for, or -1 at the start of an opening.
    // Only a passage between the small modes and the full ones changes the size: 0 to 1 or 2 to 3
    // merely records the mode, 1 to 2 shrinks the window and 3 to 0 restores it.
    const int modo = logica.modo();
    const bool ridotta = modo == ModoCartaIntestata || modo == ModoNessuna;
    const bool eraRidotta = modoMostrato == ModoCartaIntestata || modoMostrato == ModoNessuna;
    if (modoMostrato >= 0 && ridotta == eraRidotta) {
        modoMostrato = modo;
        return;
    }
    // The user's size is saved only on leaving a full mode. At an opening it is not, because the
    // window may still be as small as the last closing left it.
    if (modoMostrato >= 0 && !eraRidotta) dimensioneCompleta = size();
    modoMostrato = modo;
    if (ridotta) {
        // Panels have just been hidden; activating the layout makes it work out its minimum for
        // the new contents before that is read.
        layout()->activate();
        resize(minimumSizeHint().expandedTo(minimumSize()));
    } else {
        resize(dimensioneCompleta);
    }
    centra();
}

void DialogoIntestazione::centra() {
    // Centres on the parent's window when it is visible, otherwise on the screen, otherwise on an
    // assumed 1024 x 768. In that last case a 400 x 300 dialog goes to 311, 233, since the centre
    // of the area is 511, 383.
    const QWidget* sopra = parentWidget() ? parentWidget()->window() : nullptr;
    const QRect area = sopra && sopra->isVisible()
                           ? sopra->frameGeometry()
                           : (screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768));
    move(area.center() - QPoint(width() / 2, height() / 2));
}

// --- events ----------------------------------------------------------------------------

void DialogoIntestazione::showEvent(QShowEvent* evento) {
    // The logic is reopened before anything is drawn from it, and -1 in modoMostrato then makes
    // adattaAlModo set size and position at each opening, even if the mode is the same as last
    // time.
    logica.apre();
    cartelle->aggiorna();
    modoMostrato = -1;
    aggiorna();
    adattaAlModo();
    QDialog::showEvent(evento);
    QLineEdit* corrente = txtUtente[size_t(logica.rigaCorrente())];
    // In a mode that hides the line boxes the current one is not visible and the focus is left
    // alone.
    if (corrente->isVisible()) corrente->setFocus(Qt::OtherFocusReason);
}

void DialogoIntestazione::hideEvent(QHideEvent* evento) {
    // No refresh follows the hiding, so the timer is stopped here; otherwise it would go on
    // running while the dialog is kept out of sight.
    cartelle->timer()->stop();
    QDialog::hideEvent(evento);
}

void DialogoIntestazione::scorreFonts(int passi) {
    // Negative steps go up. The scroll bar limits the value to its own range, so steps past either
    // end have no effect.
    QScrollBar* barraFonts = lstFonts->verticalScrollBar();
    barraFonts->setValue(barraFonts->value() + passi);
}

bool DialogoIntestazione::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == lstFonts->viewport() && evento->type() == QEvent::Wheel) {
        // One row for each step of the wheel.
        restoRotella += static_cast<QWheelEvent*>(evento)->angleDelta().y();
        while (restoRotella >= 120) {
            scorreFonts(-1);
            restoRotella -= 120;
        }
        while (restoRotella <= -120) {
            scorreFonts(1);
            restoRotella += 120;
        }
        // Consumed, so that the list does not scroll a second time by its own step.
        return true;
    }
    // The position of the box in txtUtente is its line number; objects that are not line boxes go
    // to the base class.
    const auto casella = std::find(txtUtente.begin(), txtUtente.end(), oggetto);
    if (casella == txtUtente.end()) return QDialog::eventFilter(oggetto, evento);
    const int riga = int(casella - txtUtente.begin());
    if (evento->type() == QEvent::FocusIn) {
        // Tells the logic which line has the focus, and the refresh then moves the highlight. The
        // event is not consumed, because the box still needs it to show its cursor.
        esegue([this, riga] { logica.txtUtente_GotFocus(riga); });
    } else if (evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        // Up and Down go round the seven lines; Enter moves to the next one.
        if (tasto == Qt::Key_Up || tasto == Qt::Key_Down || tasto == Qt::Key_Return ||
            tasto == Qt::Key_Enter) {
            const int prossima = EditorIntestazione::rigaConFreccia(riga, tasto == Qt::Key_Up);
            // The new box receives its own FocusIn, which returns to the branch above and so tells
            // the logic about the move. With the Tab reason a line edit also selects its whole
            // text.
            txtUtente[size_t(prossima)]->setFocus(Qt::TabFocusReason);
            // Consumed, otherwise Enter would travel on to the dialog, where it can press a
            // default button.
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}
