/*
 * Shows the input boxes for a fiscal code, hands each edit and button press to a
 * CodiceFiscaleInCorso object and copies that object's fields back onto the controls. Nearly every
 * action goes through esegue, which runs one operation of the logic and then calls aggiorna, so
 * the logic object holds the state and the widgets only mirror it. The flag inAggiornamento keeps
 * those programmatic writes from being taken for typing. The logic can ask for a box to get the
 * focus through its fuoco field, which aggiorna consumes. Each opening through apre replaces the
 * logic object before the modal loop starts, and the result is read from it after the loop ends.
 */
#include "registry/finestre/dialogocodicefiscale.h"

#include "registry/codicefiscale.h"
#include "system/posizioni.h"
#include "util/finestre/adattatorecampo.h"
#include "util/finestre/pulsanti.h"
#include "util/tasti.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <iterator>

namespace {
using Casella = CodiceFiscaleInCorso::Casella;

// The boxes in their Enter order, then the two code boxes.
constexpr Casella ORDINE[] = {Casella::Cognome, Casella::Nome,  Casella::Comune,
                              Casella::Provincia, Casella::Sesso, Casella::Data,
                              Casella::Cap,     Casella::Codice};

// Returns a reference into the logic's own object, so it is valid only while that object lives.
// Codice and Nessuna both leave the switch and give codiceComune, so there is a result for each
// value of the enum.
QString& campo(CodiceFiscaleInCorso& codice, Casella quale) {
    switch (quale) {
    case Casella::Cognome:
        return codice.cognome;
    case Casella::Nome:
        return codice.nome;
    case Casella::Comune:
        return codice.comune;
    case Casella::Provincia:
        return codice.provincia;
    case Casella::Sesso:
        return codice.sesso;
    case Casella::Data:
        return codice.data;
    case Casella::Cap:
        return codice.cap;
    case Casella::Codice:
    case Casella::Nessuna:
        break;
    }
    return codice.codiceComune;
}

// How many characters a box shows: its length and a little room.
int caratteriMostrati(Casella quale) {
    return CodiceFiscaleInCorso::lunghezzaMassima(quale) + 3;
}

} // namespace

// The logic object must exist before the body runs, because the closing aggiorna reads its fields.
// The one made here serves only until apre puts a new one in its place.
DialogoCodiceFiscale::DialogoCodiceFiscale(QWidget* genitore)
    : QDialog(genitore), codice(std::make_unique<CodiceFiscaleInCorso>(percorsoCodFile())) {
    setObjectName(QStringLiteral("frmCodiceFiscale"));
    setWindowTitle(QStringLiteral("Genera Codice Fiscale"));
    // No close box: "O.K." and "Annulla" close the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    auto* griglia = new QGridLayout;
    const auto riga = [&](int r, QWidget* intestazione, QLineEdit* casellaRiga,
                          QWidget* accanto = nullptr) {
        griglia->addWidget(intestazione, r, 0);
        griglia->addWidget(casellaRiga, r, 1, Qt::AlignLeft);
        if (accanto) griglia->addWidget(accanto, r, 2, Qt::AlignLeft);
        // The municipality row passes a button as its heading, so the cast gives null there and no
        // buddy is set; the other rows pass a label.
        if (auto* etichetta = qobject_cast<QLabel*>(intestazione)) etichetta->setBuddy(casellaRiga);
    };
    const auto etichetta = [this](const QString& testo) { return new QLabel(testo, this); };

    riga(0, etichetta(QStringLiteral("Cognome")),
         creaCasella(Casella::Cognome, QStringLiteral("txtCognome"), QStringLiteral("Cognome")));
    riga(1, etichetta(QStringLiteral("Nome")),
         creaCasella(Casella::Nome, QStringLiteral("txtNome"), QStringLiteral("Nome")));
    // The label of the municipality is a button: it looks the name up.
    lbComune = pulsante(QStringLiteral("Comune di nascita"), QStringLiteral("lbComune"), this);
    lbComune->setFlat(true);
    lbComune->setCursor(Qt::PointingHandCursor);
    lbComune->setStyleSheet(QStringLiteral("text-align: left; color: blue;"));
    lbComune->setToolTip(QStringLiteral("Cerca il Comune digitato"));
    riga(2, lbComune,
         creaCasella(Casella::Comune, QStringLiteral("txtComune"),
                     QStringLiteral("Comune di nascita")));
    riga(3, etichetta(QStringLiteral("Provincia di nascita")),
         creaCasella(Casella::Provincia, QStringLiteral("txtProvincia"),
                     QStringLiteral("Provincia di nascita")));
    riga(4, etichetta(QStringLiteral("SESSO")),
         creaCasella(Casella::Sesso, QStringLiteral("txtSesso"), QStringLiteral("Sesso")));
    riga(5, etichetta(QStringLiteral("Data di nascita ")),
         creaCasella(Casella::Data, QStringLiteral("txtData"), QStringLiteral("Data di nascita")));
    cmdCercaCap = pulsante(QStringLiteral("OK"), QStringLiteral("cmdCercaCap"), this);
    cmdCercaCap->setAccessibleName(QStringLiteral("Cerca per C.Av.P."));
    riga(6, etichetta(QStringLiteral("C.Av.P.")),
         creaCasella(Casella::Cap, QStringLiteral("txtCap"), QStringLiteral("C.Av.P.")), cmdCercaCap);
    cmdCercaCodice = pulsante(QStringLiteral("OK"), QStringLiteral("cmdCercaCodice"), this);
    cmdCercaCodice->setAccessibleName(QStringLiteral("Cerca per C.Com."));
    riga(7, etichetta(QStringLiteral("C.Com.")),
         creaCasella(Casella::Codice, QStringLiteral("txtCodiceComune"), QStringLiteral("C.Com.")),
         cmdCercaCodice);

    txtCodiceFiscale = new QLineEdit(this);
    txtCodiceFiscale->setObjectName(QStringLiteral("txtCodiceFiscale"));
    txtCodiceFiscale->setAccessibleName(QStringLiteral("Codice FISCALE"));
    txtCodiceFiscale->setReadOnly(true);
    // Tab passes over this read-only box, but a click still focuses it so that the code can be
    // selected and copied.
    txtCodiceFiscale->setFocusPolicy(Qt::ClickFocus);
    QFont grassetto = txtCodiceFiscale->font();
    grassetto.setBold(true);
    grassetto.setPointSizeF(grassetto.pointSizeF() * 1.2);
    txtCodiceFiscale->setFont(grassetto);
    // A fiscal code has 16 characters; twenty of the wide letter W in the enlarged bold font leave
    // room for it in full.
    txtCodiceFiscale->setMinimumWidth(QFontMetrics(grassetto).horizontalAdvance(QString(20, 'W')));
    auto* lbCodice = etichetta(QStringLiteral("Codice FISCALE"));
    lbCodice->setFont(grassetto);
    griglia->addWidget(lbCodice, 8, 0);
    griglia->addWidget(txtCodiceFiscale, 8, 1, 1, 2, Qt::AlignLeft);
    lbCodice->setBuddy(txtCodiceFiscale);

    // The province choice list, beside the boxes, while a name is found in
    // several provinces.
    lbProvince = new QLabel(TESTO_LISTA_PROVINCE, this);
    lbProvince->setObjectName(QStringLiteral("lbProvince"));
    lbProvince->setWordWrap(true);
    lstProvince = new QListWidget(this);
    lstProvince->setObjectName(QStringLiteral("lstProvince"));
    lstProvince->setAccessibleName(QStringLiteral("Provincia di nascita da scegliere"));
    lstProvince->setMaximumWidth(fontMetrics().averageCharWidth() * 24);
    lbProvince->setMaximumWidth(lstProvince->maximumWidth());
    lbProvince->setBuddy(lstProvince);
    auto* scelta = new QVBoxLayout;
    scelta->addWidget(lbProvince);
    scelta->addWidget(lstProvince, 1);
    // Column 3, from row 0 over 8 rows: the list stands beside the eight input boxes and ends
    // above row 8, which holds the computed code.
    griglia->addLayout(scelta, 0, 3, 8, 1);
    griglia->setColumnStretch(3, 1);

    cmdCalcola = pulsante(QStringLiteral("Calcola"), QStringLiteral("cmdCalcola"), this);
    // Enter on "Calcola" (the date's Enter brings the focus there) presses it.
    cmdCalcola->setAutoDefault(true);
    cmdHelp = pulsante(QStringLiteral("?"), QStringLiteral("cmdHelp"), this);
    cmdHelp->setAccessibleName(QStringLiteral("Aiuto"));
    cmdOK = pulsante(QStringLiteral("O.K."), QStringLiteral("cmdOK"), this);
    cmdAnnulla = pulsante(QStringLiteral("Annulla"), QStringLiteral("cmdAnnulla"), this);
    auto* comandi = new QHBoxLayout;
    comandi->addWidget(cmdCalcola);
    comandi->addWidget(cmdHelp);
    comandi->addStretch(1);
    comandi->addWidget(cmdOK);
    comandi->addWidget(cmdAnnulla);

    auto* colonna = new QVBoxLayout(this);
    colonna->addLayout(griglia);
    colonna->addLayout(comandi);

    // The operation is wrapped in esegue so that the computed code, any changed box and the
    // province list are shown as soon as it returns.
    connect(cmdCalcola, &QPushButton::clicked, this, [this] { esegue([this] { codice->calcola(); }); });
    connect(lbComune, &QPushButton::clicked, this,
            [this] { esegue([this] { codice->cliccaComune(); }); });
    connect(cmdCercaCap, &QPushButton::clicked, this,
            [this] { esegue([this] { codice->cercaPerCap(); }); });
    connect(cmdCercaCodice, &QPushButton::clicked, this,
            [this] { esegue([this] { codice->cercaPerCodice(); }); });
    // Called without esegue, so the boxes are not refreshed and a pending focus request is left as
    // it was.
    connect(cmdHelp, &QPushButton::clicked, this, [this] { codice->aiuto(); });
    const auto scegli = [this](QListWidgetItem* voce) {
        // The row is taken before the operation runs: the refresh that follows may clear the list
        // and delete the item voce points to.
        const int indice = lstProvince->row(voce);
        esegue([this, indice] { codice->scegliProvincia(indice); });
    };
    connect(lstProvince, &QListWidget::itemClicked, this, scegli);
    connect(lstProvince, &QListWidget::itemActivated, this, scegli);
    // The logic is told first, then done ends the modal loop; apre reads the code handed back only
    // after that.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        codice->ok();
        done(Accepted);
    });
    // Calls done directly rather than reject, since reject is overridden here to act as "O.K.".
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] {
        codice->annulla();
        done(Rejected);
    });
    aggiorna();
}

DialogoCodiceFiscale::~DialogoCodiceFiscale() = default;

// Creates one box, ties its key rule and its text changes to the logic and enters it in caselle.
// That map is how aggiorna, invio and eventFilter find the box later, so a box missing from it
// would be neither refreshed nor filtered.
QLineEdit* DialogoCodiceFiscale::creaCasella(Casella quale, const QString& nome,
                                             const QString& accessibile) {
    auto* casellaNuova = new QLineEdit(this);
    casellaNuova->setObjectName(nome);
    casellaNuova->setAccessibleName(accessibile);
    casellaNuova->setMaxLength(CodiceFiscaleInCorso::lunghezzaMassima(quale));
    casellaNuova->setFixedWidth(fontMetrics().averageCharWidth() * caratteriMostrati(quale) + 12);
    casellaNuova->installEventFilter(this);
    RegolaCampo regola;
    if (quale == Casella::Sesso) {
        // The key is handed to tastoSesso together with the field, then replaced by TastoIgnorato
        // so that the box does not handle the same key a second time.
        regola.tasto = [](Campo& c, int& carattere) {
            tastoSesso(c, carattere);
            carattere = TastoIgnorato;
        };
    } else if (quale == Casella::Data) {
        // Overwrite mode: the rule writes the key over the character after the caret.
        regola.tasto = [](Campo& c, int& carattere) {
            tastoData(c, carattere);
            carattere = TastoIgnorato;
        };
        connect(casellaNuova, &QLineEdit::cursorPositionChanged, this,
                [this](int prima, int dopo) { cursoreData(prima, dopo); });
    } else {
        regola.tasto = [quale](Campo&, int& carattere) {
            CodiceFiscaleInCorso::tasto(quale, carattere);
        };
    }
    AdattatoreCampo::collega(casellaNuova, regola);
    connect(casellaNuova, &QLineEdit::textChanged, this, [this, quale](const QString& testo) {
        // setText in aggiorna emits textChanged too. Without this return each refresh would be fed
        // back to the logic as typing, and would start another refresh inside the first.
        if (inAggiornamento) return;
        esegue([this, quale, testo] { codice->cambia(quale, testo); });
    });
    caselle.insert(quale, casellaNuova);
    return casellaNuova;
}

// --- opening and closing -----------------------------------------------------------------------

int DialogoCodiceFiscale::exec() {
    // Returns Accepted however the dialog was closed; the code that apre returns is not used on
    // this path.
    apre(false);
    return Accepted;
}

// Prepares a fresh session, sizes and centres the window, runs the modal loop and returns the
// logic's result. Pointers obtained earlier from logica() are no longer valid once the logic
// object is replaced.
QString DialogoCodiceFiscale::apre(bool mostraAnnulla) {
    codice = std::make_unique<CodiceFiscaleInCorso>(percorsoCodFile(), mostraAnnulla);
    // Clears any focus request made while the logic was being built, so that aggiorna queues no
    // focus change to compete with the surname box, focused below.
    codice->fuoco = Casella::Nessuna;
    aggiorna();
    cmdAnnulla->setVisible(mostraAnnulla);
    // Without "Annulla", "O.K." is as wide as the surname box.
    cmdOK->setMinimumWidth(mostraAnnulla ? 0 : casella(Casella::Cognome)->width());
    // The size must be settled before centring, because width() and height() enter the
    // computation. "Annulla" has been shown or hidden by now, which changes the layout.
    adjustSize();
    if (const QScreen* schermo = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect area = schermo->availableGeometry();
        const Punto punto = CentraFinestra(area.width(), area.height(), width(), height());
        // CentraFinestra receives only sizes, so its result is relative to the area; adding the
        // area's corner places the window properly on a second screen or beside a taskbar.
        move(area.left() + int(punto.sinistra), area.top() + int(punto.alto));
    }
    casella(Casella::Cognome)->setFocus(Qt::OtherFocusReason);
    // The base class is named explicitly: a plain exec() would call the override, which calls apre
    // again without end.
    QDialog::exec();
    return codice->codiceRestituito();
}

QString DialogoCodiceFiscale::calcola(QWidget* genitore) {
    DialogoCodiceFiscale dialogo(genitore);
    return dialogo.apre(true);
}

// QDialog calls this for Esc. Without the override Esc would close with Rejected and the logic
// would never receive ok().
void DialogoCodiceFiscale::reject() {
    // Esc is "O.K.": the code computed stays handed back.
    codice->ok();
    done(Accepted);
}

// --- the logic and the controls ----------------------------------------------------------------

template <typename Operazione>
void DialogoCodiceFiscale::esegue(Operazione operazione) {
    // Drops an old focus request first, so that what aggiorna finds in fuoco was set by this
    // operation. The refresh comes last because it shows what the operation changed.
    codice->fuoco = Casella::Nessuna;
    operazione();
    aggiorna();
}

// Copies the logic's state onto the controls in one direction, then carries out the focus request.
// The flag spans all the writes, so the handlers of textChanged and of the date's caret stay
// silent meanwhile.
void DialogoCodiceFiscale::aggiorna() {
    inAggiornamento = true;
    for (Casella quale : ORDINE) {
        QLineEdit* c = caselle.value(quale);
        const QString& testo = campo(*codice, quale);
        // A box that already shows the right text is left alone, because setText would move the
        // caret and drop the selection while the user types.
        if (c->text() != testo) {
            const int cursore = c->cursorPosition();
            c->setText(testo);
            // setText puts the caret at the end, so it is restored in the box being edited,
            // limited to the new length: a caret at 5 in a text cut to 3 characters goes to 3.
            if (c->hasFocus()) c->setCursorPosition(qMin(cursore, int(testo.size())));
        }
    }
    txtCodiceFiscale->setText(codice->codiceCalcolato);
    QStringList province;
    for (const QString& voce : codice->listaProvince)
        province << CodiceFiscaleInCorso::comuneDaVoce(voce).provincia;
    QStringList mostrate;
    for (int i = 0; i < lstProvince->count(); ++i) mostrate << lstProvince->item(i)->text();
    // The list is rebuilt only when its provinces differ, which keeps the current row and the
    // scroll position through unrelated refreshes.
    if (mostrate != province) {
        lstProvince->clear();
        lstProvince->addItems(province);
    }
    lstProvince->setVisible(codice->listaVisibile);
    lbProvince->setVisible(codice->listaVisibile);
    inAggiornamento = false;

    if (codice->fuoco != Casella::Nessuna) {
        QLineEdit* destinazione = caselle.value(codice->fuoco);
        // The request is consumed here, so a later refresh does not pull the focus back to the
        // same box.
        codice->fuoco = Casella::Nessuna;
        // After the focus change under way (a box being left) is over.
        if (destinazione) QTimer::singleShot(0, destinazione, [destinazione] {
                destinazione->setFocus(Qt::OtherFocusReason);
            });
    }
}

// Enter runs the lookup in the two code boxes and moves the focus to "Calcola" from the date,
// where a second Enter computes. From the other boxes it goes to the next one in ORDINE.
void DialogoCodiceFiscale::invio(Casella quale) {
    switch (quale) {
    case Casella::Cap:
        esegue([this] { codice->cercaPerCap(); });
        return;
    case Casella::Codice:
        esegue([this] { codice->cercaPerCodice(); });
        return;
    case Casella::Data:
        cmdCalcola->setFocus(Qt::TabFocusReason);
        return;
    default:
        break;
    }
    // The bound i + 1 keeps the access to the following box inside the array. For Sesso, at index
    // 4, the focus goes to index 5, the date.
    for (size_t i = 0; i + 1 < std::size(ORDINE); ++i)
        if (ORDINE[i] == quale) caselle.value(ORDINE[i + 1])->setFocus(Qt::TabFocusReason);
}

// Keeps the caret of the date from resting before a slash. In "01/02/1990" those positions are 2
// and 5; at any other position, at the end of the text or with a selection, nothing is done.
void DialogoCodiceFiscale::cursoreData(int prima, int dopo) {
    if (inAggiornamento) return;
    QLineEdit* casellaData = casella(Casella::Data);
    const QString testo = casellaData->text();
    if (dopo >= testo.size() || testo[dopo] != QLatin1Char('/') || casellaData->hasSelectedText())
        return;
    // The free function cursoreData works on this copy of the field and is told the direction,
    // true when the caret moved left. The resulting position is then written back to the box.
    Campo c = leggeCampo(casellaData);
    ::cursoreData(c, dopo, dopo < prima);
    casellaData->setCursorPosition(c.cursore());
}

// Watches the boxes entered in caselle. Any other object, or one that is not a line edit and so
// casts to null, has no key there and goes to the base class.
bool DialogoCodiceFiscale::eventFilter(QObject* oggetto, QEvent* evento) {
    auto* c = qobject_cast<QLineEdit*>(oggetto);
    const Casella quale = caselle.key(c, Casella::Nessuna);
    if (quale == Casella::Nessuna) return QDialog::eventFilter(oggetto, evento);
    switch (evento->type()) {
    case QEvent::KeyPress: {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            // Returning true stops the event here; otherwise Enter would also reach the dialog,
            // which may press its default button.
            invio(quale);
            return true;
        }
        // The date is typed over: nothing is deleted.
        if (quale == Casella::Data && tasto == Qt::Key_Delete) return true;
        break;
    }
    case QEvent::FocusIn:
        // After the click that gave the focus has placed the caret.
        QTimer::singleShot(0, c, [c, quale] {
            // By the time the timer fires the focus may have moved on, and a box already left must
            // not have its caret or selection changed.
            if (!c->hasFocus()) return;
            if (quale == Casella::Data)
                c->setCursorPosition(0);
            else
                c->selectAll();
        });
        break;
    case QEvent::FocusOut: {
        // Leaving the date within the dialog (not for a message or another window).
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        // lasciaData runs only while the dialog is visible, so hiding it on closing does not
        // trigger it. The event still goes on to the base class afterwards, and the box handles
        // its loss of focus normally.
        if (quale == Casella::Data && isVisible() && motivo != Qt::ActiveWindowFocusReason &&
            motivo != Qt::PopupFocusReason)
            esegue([this] { codice->lasciaData(); });
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(oggetto, evento);
}
