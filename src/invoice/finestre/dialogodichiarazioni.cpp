/*
 * Joins the rates dialog's controls to the values held by logica, in both directions. An edit is
 * written by its control's handler into logica.valori() and ends in cambiato(), which marks the
 * values as modified and lights the save bar. aggiorna() runs the other way, refilling the
 * controls with their signals blocked so that filling never counts as an edit. The bar's commands
 * arrive in comandoBarra(), and showEvent() lets the logic prepare its values before the controls
 * are refilled. Enter is caught by an event filter and moves the focus along the same path as Tab.
 */
#include "invoice/finestre/dialogodichiarazioni.h"

#include "shell/statoshell.h"
#include "system/finestre/gestionecomandi.h"
#include "util/finestre/adattatorecampo.h"
#include "util/finestre/pulsanti.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <iterator>

namespace {
// The sizes below are written in twips and divided by this as integers, so any remainder is
// dropped.
constexpr int TWIPS_PER_PIXEL = 15;

// The heading drawn on screen is padded with dashes and spaced letters, so each row carries a
// plain name for screen readers as well.
struct RigaAliquota {
    const char* intestazione;
    const char* nomeAccessibile;
};
// Position is what ties a row to its value: entry i - 1 labels Text1[i] and aliquote[i - 1].
// Reordering the rows here alone would put headings on the wrong rates.
constexpr RigaAliquota righeAliquote[4] = {
    {"I . V.  A. ------------------------------", "Aliquota IVA"},
    {"Contributo  I. N. P .S. ----------", "Aliquota del contributo INPS"},
    {"Contributo L. 6/1981 ---------", "Aliquota del contributo L. 6/1981"},
    {"Ritenuta d'Acconto -----------", "Aliquota della ritenuta d'acconto"},
};

// Turns each CR LF pair into a single LF for the caption of a control. The text is taken by value,
// so the constant passed in keeps its own line ends.
QString testoMostrato(QString testo) {
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return testo;
}

void sottolinea(QCheckBox* casella) {
    QFont f = casella->font();
    f.setUnderline(true);
    casella->setFont(f);
}
} // namespace

// Creates and connects every control once, then fills them. aggiorna() has to come last because it
// dereferences all the control pointers, the bar's included.
DialogoDichiarazioni::DialogoDichiarazioni(StatoShell& stato, QWidget* genitore)
    : QDialog(genitore), logica(stato) {
    setObjectName(QStringLiteral("frmDichiarazioni"));
    setWindowTitle(ComandiDichiarazioni::TITOLO);
    // CustomizeWindowHint drops the default window buttons and only the title is asked for again,
    // so the frame offers no close box, in keeping with reject().
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    // 9360 / 15 gives 624 pixels of width and 5805 / 15 gives 387 of height.
    setMinimumSize(9360 / TWIPS_PER_PIXEL, 5805 / TWIPS_PER_PIXEL);

    auto* colonna = new QVBoxLayout(this);

    // The four rates, with the default commands at their right.
    auto* aliquote = new QGridLayout;
    QFont grassetto = font();
    grassetto.setBold(true);
    // i runs from 1 to 4 to match the names Text1_1 to Text1_4. Slot 0 of Text1 stays null, while
    // the tables and the grid rows count from 0 and use i - 1.
    for (int i = 1; i <= 4; ++i) {
        auto* intestazione =
            new QLabel(QString::fromUtf8(righeAliquote[i - 1].intestazione), this);
        intestazione->setFont(grassetto);
        auto* percento = new QLabel(QStringLiteral("%"), this);
        auto* casella = new QLineEdit(this);
        casella->setObjectName(QStringLiteral("Text1_%1").arg(i));
        casella->setAccessibleName(QString::fromUtf8(righeAliquote[i - 1].nomeAccessibile));
        casella->setMaxLength(ComandiDichiarazioni::LUNGHEZZA_ALIQUOTA);
        casella->setAlignment(Qt::AlignCenter);
        casella->setFixedWidth(645 / TWIPS_PER_PIXEL);
        AdattatoreCampo::collega(casella,
                                 RegolaCampo::soloCaratteri(ComandiDichiarazioni::CARATTERI_ALIQUOTA));
        casella->installEventFilter(this);
        intestazione->setBuddy(casella);
        // i is captured by value because the handler runs long after the loop has ended.
        // textChanged also fires on setText(), which is why aggiorna() must block it.
        connect(casella, &QLineEdit::textChanged, this, [this, i](const QString& testo) {
            logica.valori().aliquote[size_t(i - 1)] = testo;
            cambiato();
        });
        Text1[i] = casella;
        aliquote->addWidget(intestazione, i - 1, 0);
        aliquote->addWidget(percento, i - 1, 1);
        aliquote->addWidget(casella, i - 1, 2);
    }
    const char* didascalieDefault[2] = {"Carica Dati di Default", "Salva come Default"};
    for (int k = 0; k < 2; ++k) {
        cmdDefault[k] = new QPushButton(QString::fromUtf8(didascalieDefault[k]), this);
        cmdDefault[k]->setObjectName(QStringLiteral("cmdDefault_%1").arg(k));
        // Buttons inside a QDialog are auto-default unless told otherwise, and Enter could then
        // press one of them.
        cmdDefault[k]->setAutoDefault(false);
        aliquote->addWidget(cmdDefault[k], 1, 4 + k);
    }
    cmdDefault[1]->setStyleSheet(QStringLiteral("background-color: #80ff80;"));
    // The values change behind the controls here, so they are filled again. aggiorna() also sets
    // the bar from the logic's own modified state, so cambiato() is not called.
    connect(cmdDefault[0], &QPushButton::clicked, this, [this] {
        logica.caricaDefault();
        aggiorna();
    });
    connect(cmdDefault[1], &QPushButton::clicked, this, [this] { logica.salvaComeDefault(); });
    // Column 3 is empty and takes all the spare width, which pushes the two commands in columns 4
    // and 5 to the right edge.
    aliquote->setColumnStretch(3, 1);
    colonna->addLayout(aliquote);

    // The two exemption boxes: one excludes the other.
    chIVA = new QCheckBox(DIDASCALIA_ESENTE_IVA, this);
    chIVA->setObjectName(QStringLiteral("chIVA"));
    chRegimeForfettario = new QCheckBox(testoMostrato(DIDASCALIA_REGIME_FORFETTARIO), this);
    chRegimeForfettario->setObjectName(QStringLiteral("chRegimeForfettario"));
    colonna->addWidget(chIVA);
    colonna->addWidget(chRegimeForfettario);
    // A tick can alter the other exemption and whether the first rate is shown, so the whole
    // dialog is refilled. The signals are blocked there, so the two handlers do not set each other
    // off.
    quandoCambia(chIVA, this, [this](bool spuntato) {
        logica.valori().spuntaEsenteIva(spuntato);
        cambiato();
        aggiorna();
    });
    quandoCambia(chRegimeForfettario, this, [this](bool spuntato) {
        logica.valori().spuntaRegimeForfettario(spuntato);
        cambiato();
        aggiorna();
    });

    // The three standard texts, each with its framed heading.
    struct Banda {
        // The address of the member pointer, through which the loop below stores the text box it
        // creates.
        QPlainTextEdit** testo;
        const char* nome;
        const char* intestazione;
        const char* nomeAccessibile;
        // Null for a band without a print box, as in the first one; nomeStampa is then null too
        // and is not read.
        QCheckBox** stampa;
        const char* nomeStampa;
    };
    const Banda bande[3] = {
        {&txtGeneralita, "txtGeneralità",
         "DATI ANAGRAFICI e CODICE FISCALE (se non indicato nelle intestazioni) da fornire in "
         "caso di Ritenuta d'acconto.",
         "Dati anagrafici e codice fiscale", nullptr, nullptr},
        {&txtBanca, "txtBanca",
         "TIPO di PAGAMENTO. Se il pagamento è a mezzo Bonifico indicare Banca e codice IBAN",
         "Tipo di pagamento", &chBanca, "chBanca"},
        {&txtInformativa, "txtInformativa", "Informativa ai sensi della L.196 del 30/06/2003 ",
         "Informativa sulla privacy", &chInformativa, "chInformativa"},
    };
    // Minimum heights in twips: 915, 975 and 1275 become 61, 65 and 85 pixels.
    const int altezze[3] = {915, 975, 1275};
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSizeF(8.25);
    for (int b = 0; b < 3; ++b) {
        auto* riga = new QHBoxLayout;
        auto* sinistra = new QVBoxLayout;
        auto* intestazione = new QLabel(QString::fromUtf8(bande[b].intestazione), this);
        intestazione->setFont(verdana);
        intestazione->setWordWrap(true);
        intestazione->setFrameShape(QFrame::Box);
        intestazione->setFixedWidth(2715 / TWIPS_PER_PIXEL);
        sinistra->addWidget(intestazione);
        if (bande[b].stampa) {
            auto* stampa = new QCheckBox(QStringLiteral("Stampa nel Documento"), this);
            stampa->setObjectName(QString::fromUtf8(bande[b].nomeStampa));
            sottolinea(stampa);
            *bande[b].stampa = stampa;
            sinistra->addWidget(stampa);
        }
        sinistra->addStretch(1);
        auto* testo = new QPlainTextEdit(this);
        testo->setObjectName(QString::fromUtf8(bande[b].nome));
        testo->setAccessibleName(QString::fromUtf8(bande[b].nomeAccessibile));
        testo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Otherwise Tab would be typed into the text instead of leaving the box.
        testo->setTabChangesFocus(true);
        testo->setMinimumHeight(altezze[b] / TWIPS_PER_PIXEL);
        testo->installEventFilter(this);
        intestazione->setBuddy(testo);
        *bande[b].testo = testo;
        riga->addLayout(sinistra);
        riga->addWidget(testo, 1);
        colonna->addLayout(riga, 1);
    }
    // These connections have to follow the loop, since the text and print box pointers are null
    // until it has run. This textChanged carries no text, so each handler reads its box.
    connect(txtGeneralita, &QPlainTextEdit::textChanged, this, [this] {
        logica.valori().generalita = testoCasella(txtGeneralita);
        cambiato();
    });
    connect(txtBanca, &QPlainTextEdit::textChanged, this, [this] {
        logica.valori().banca = testoCasella(txtBanca);
        cambiato();
    });
    connect(txtInformativa, &QPlainTextEdit::textChanged, this, [this] {
        logica.valori().informativa = testoCasella(txtInformativa);
        cambiato();
    });
    quandoCambia(chBanca, this, [this](bool spuntato) {
        logica.valori().stampaBanca = spuntato;
        cambiato();
    });
    quandoCambia(chInformativa, this, [this](bool spuntato) {
        logica.valori().stampaInformativa = spuntato;
        cambiato();
    });

    barra = new GestioneComandi(this);
    connect(barra, &GestioneComandi::comando, this, &DialogoDichiarazioni::comandoBarra);
    colonna->addWidget(barra);
    // comandoBarra() has no case for index 2, so that button is kept out of sight.
    barra->cmdOK(2)->hide();

    // The same sequence is listed in passaAlSuccessivo(); the two must change together or Tab and
    // Enter would take different paths.
    setTabOrder(Text1[1], Text1[2]);
    setTabOrder(Text1[2], Text1[3]);
    setTabOrder(Text1[3], Text1[4]);
    setTabOrder(Text1[4], txtGeneralita);
    setTabOrder(txtGeneralita, txtBanca);
    setTabOrder(txtBanca, txtInformativa);
    aggiorna();
}

void DialogoDichiarazioni::aggiorna() {
    const DatiDichiarazioni& v = logica.valori();
    {
        // The blockers last until the closing brace. Without them each setText() would reach
        // cambiato() and merely showing the dialog would mark the values as modified.
        const QSignalBlocker blocchi[] = {
            QSignalBlocker(Text1[1]),      QSignalBlocker(Text1[2]),
            QSignalBlocker(Text1[3]),      QSignalBlocker(Text1[4]),
            QSignalBlocker(txtGeneralita), QSignalBlocker(txtBanca),
            QSignalBlocker(txtInformativa)};
        // An equal text is left alone, because setText() would move the caret to the end of the
        // box.
        for (int i = 1; i <= 4; ++i)
            if (Text1[i]->text() != v.aliquote[size_t(i - 1)])
                Text1[i]->setText(v.aliquote[size_t(i - 1)]);
        impostaTestoCasella(txtGeneralita, v.generalita);
        impostaTestoCasella(txtBanca, v.banca);
        impostaTestoCasella(txtInformativa, v.informativa);
    }
    {
        // The boxes take the values without acting on them again.
        const QSignalBlocker blocchi[] = {QSignalBlocker(chIVA), QSignalBlocker(chRegimeForfettario),
                                          QSignalBlocker(chBanca), QSignalBlocker(chInformativa)};
        chIVA->setChecked(v.esenteIva);
        chRegimeForfettario->setChecked(v.regimeForfettario);
        chBanca->setChecked(v.stampaBanca);
        chInformativa->setChecked(v.stampaInformativa);
    }
    // While hidden, this box is also passed over by passaAlSuccessivo().
    Text1[1]->setVisible(v.aliquotaIvaVisibile());
    const bool documento = logica.documentoAperto();
    cmdDefault[0]->setVisible(documento);
    cmdDefault[1]->setVisible(documento);
    // The bar is set from the logic's state rather than from what was done last, so a refill after
    // loading or undoing ends with the right buttons.
    if (logica.dichiarazioni().modificato())
        barra->modificato();
    else
        barra->pulito();
}

void DialogoDichiarazioni::cambiato() {
    // (aggiorna() fills the controls with their signals blocked: only the
    // user's changes arrive here.)
    logica.dichiarazioni().segnaModifica();
    barra->modificato();
}

void DialogoDichiarazioni::comandoBarra(int indice) {
    switch (indice) {
    case 0: // "Chiude" / "Salva e Chiude"
        // When the logic refuses to close, the dialog stays open and the bar keeps its modified
        // look.
        if (!logica.chiude()) return;
        barra->pulito();
        accept(); // hidden: the values stay for the next showing
        break;
    case 1: // "Annulla"
        if (logica.annulla()) aggiorna();
        break;
    default:
        break;
    }
}

// The logic goes first, as aggiorna() shows whatever values it leaves. Both run before the base
// handler.
void DialogoDichiarazioni::showEvent(QShowEvent* evento) {
    logica.mostra();
    aggiorna();
    barra->cmdOK(2)->hide();
    QDialog::showEvent(evento);
}

// QDialog sends both Esc and a close request through reject(), so the empty body stops the two
// together.
void DialogoDichiarazioni::reject() {
    // No close box: only "Chiude" closes the dialog (Esc does nothing).
}

// Gives the focus to the next visible box, wrapping at the end. From txtInformativa, k is 6 and (6
// + 1) % 7 is 0, so Text1[1] is tried; if that is hidden, step 2 gives index 1 and Text1[2] takes
// the focus.
void DialogoDichiarazioni::passaAlSuccessivo(QWidget* da) {
    QWidget* ordine[] = {Text1[1], Text1[2], Text1[3], Text1[4],
                         txtGeneralita, txtBanca, txtInformativa};
    constexpr int quanti = int(std::size(ordine));
    int k = 0;
    while (k < quanti && ordine[k] != da) ++k;
    // The last step, with passo equal to quanti, comes back to the starting box, so the search
    // ends even when no other box is visible.
    for (int passo = 1; passo <= quanti; ++passo) {
        QWidget* prossimo = ordine[(k + passo) % quanti];
        if (prossimo->isVisible()) {
            prossimo->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// Watches the four rates and the three texts. Returning true consumes the key, so a text box never
// sees it; everything else goes on to the base class.
bool DialogoDichiarazioni::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        // Enter moves on and never breaks a line.
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            // The cast holds because the filter is installed only on widgets, the same seven that
            // passaAlSuccessivo() looks through.
            passaAlSuccessivo(static_cast<QWidget*>(oggetto));
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}
