/*
 * Edits the details of the selected record: tax identifiers, phones and e-mail addresses. The
 * panel keeps no copy of the data: a change in a box goes through esegue to the
 * ArchivioAnagrafiche, aggiorna then writes the archive's state back into the boxes, and cambiato
 * tells the outside. The flag inAggiornamento stops that writing back from being taken for typing.
 * The boxes are held in three ordered groups, and eventFilter moves the focus within a group and,
 * with F2, from one group to the next. Without an archive the panel is empty and read-only.
 */
#include "registry/finestre/pannelloaltridati.h"

#include "invoice/elettronica/datifatturaelettronica.h"
#include "invoice/finestre/dialogofatturaelettronica.h"
#include "registry/archivioanagrafiche.h"
#include "registry/finestre/dialogocodicefiscale.h"
#include "system/servizi.h"
#include "util/finestre/adattatorecampo.h"
#include "util/tasti.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Positions in gruppi and also the order in which F2 visits the groups. The e-mail group must stay
// last, because eventFilter leaves the panel from there and otherwise goes to the group plus 1.
constexpr int GRUPPO_IDENTIFICATIVI = 0;
constexpr int GRUPPO_TELEFONI = 1;
constexpr int GRUPPO_EMAIL = 2;

// The position is the phone type passed to cambiaTelefono and used in the box names, so reordering
// the labels would attach them to other numbers.
const char* const ETICHETTE_TELEFONI[TIPI_TELEFONO] = {"Ufficio (U)", "Cellulare (C)",
                                                       "Abitazione (A)", "Fax (F)"};

void impostaTesto(QLineEdit* casella, const QString& testo) {
    // aggiorna runs after each typed character, and setText moves the cursor to the end of the
    // box. Skipping equal text lets the user type in the middle of a number.
    if (casella->text() != testo) casella->setText(testo);
}

// The key of an event as the group navigation reads it; 0 for other keys.
int tastoGruppo(const QKeyEvent* evento, int& shift) {
    // Cleared first, so the caller gets a defined value for keys that return 0 as well.
    shift = 0;
    switch (evento->key()) {
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Backtab:
        // Qt reports Shift+Tab as a key of its own; here it becomes Tab, code 9, with the shift
        // state set.
        shift = StatoMaiuscolo;
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Down:
        return 40;
    default:
        return 0;
    }
}

// Buttons that leave the focus where it is (the e-mail boxes keep it).
QPushButton* pulsante(const QString& testo, const QString& nome, QWidget* genitore,
                      Qt::FocusPolicy fuoco = Qt::StrongFocus) {
    auto* p = new QPushButton(testo, genitore);
    p->setObjectName(nome);
    // In a dialog Qt would otherwise let Enter press the button, while Enter is used here to move
    // between boxes.
    p->setAutoDefault(false);
    p->setFocusPolicy(fuoco);
    return p;
}
} // namespace

PannelloAltriDati::PannelloAltriDati(QWidget* genitore)
    : QGroupBox(QStringLiteral("Altri Dati relativi al Rigo Selezionato (utilizzare il tasto "
                               "\"F2\" per muoversi tra i vari raggruppamenti o fare clic nelle "
                               "rispettive caselle di testo)"),
                genitore) {
    setObjectName(QStringLiteral("fraAltriDati"));
    // creaCasella adds to gruppi by index, so the three lists must exist before the parts are
    // built.
    gruppi.resize(3);
    auto* riga = new QHBoxLayout(this);
    riga->addWidget(creaIdentificativi());
    riga->addWidget(creaTelefoni(), 1);
    riga->addWidget(creaEmail(), 1);
    // The signal comes from the application and covers focus changes in any of its windows,
    // including a move out of the panel, which must turn the last box white again.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* nuovo) { fuocoCambiato(nuovo); });
    // Comes last because it writes to widgets of the three parts. With no archive it leaves the
    // boxes empty and read-only until the owner calls imposta.
    imposta(nullptr, {}, {});
}

PannelloAltriDati::~PannelloAltriDati() {
    // No focus change reaches a panel being taken apart.
    disconnect(qApp, nullptr, this, nullptr);
}

QLineEdit* PannelloAltriDati::creaCasella(const QString& nome, const QString& accessibile,
                                         int gruppo) {
    auto* casella = new QLineEdit(this);
    casella->setObjectName(nome);
    casella->setAccessibleName(accessibile);
    casella->installEventFilter(this);
    // The order of creation is the order in which Tab, Enter and the arrows go through the group,
    // and the first box created is the one F2 lands on.
    gruppi[gruppo] << casella;
    return casella;
}

QWidget* PannelloAltriDati::creaIdentificativi() {
    auto* parte = new QWidget(this);
    auto* griglia = new QGridLayout(parte);
    griglia->setContentsMargins(0, 0, 0, 0);
    const int carattere = fontMetrics().averageCharWidth();

    txtPartitaIva = creaCasella(QStringLiteral("txtPartitaIva"), QStringLiteral("Partita IVA"),
                                GRUPPO_IDENTIFICATIVI);
    txtPartitaIva->setMaxLength(LUNGHEZZA_PARTITA_IVA);
    // Room for four characters more than the longest entry, plus 12 pixels for the frame and
    // margins.
    txtPartitaIva->setFixedWidth(carattere * (LUNGHEZZA_PARTITA_IVA + 4) + 12);
    RegolaCampo partitaIva;
    // The rule receives the key by reference, so it can change it before the box uses it.
    partitaIva.tasto = [](Campo& c, int& tasto) { tastoPartitaIva(c, tasto); };
    AdattatoreCampo::collega(txtPartitaIva, partitaIva);

    txtCodiceFiscale = creaCasella(QStringLiteral("txtCodiceFiscale"),
                                   QStringLiteral("Cod.Fiscale"), GRUPPO_IDENTIFICATIVI);
    txtCodiceFiscale->setMaxLength(LUNGHEZZA_CODICE_FISCALE);
    txtCodiceFiscale->setFixedWidth(carattere * (LUNGHEZZA_CODICE_FISCALE + 4) + 12);
    RegolaCampo codiceFiscale;
    codiceFiscale.tasto = [](Campo& c, int& tasto) { tastoCodiceFiscale(c, tasto); };
    AdattatoreCampo::collega(txtCodiceFiscale, codiceFiscale);

    auto* lbPartitaIva = new QLabel(QStringLiteral("Partita IVA"), parte);
    lbPartitaIva->setBuddy(txtPartitaIva);
    auto* lbCodiceFiscale = new QLabel(QStringLiteral("Cod.Fiscale"), parte);
    lbCodiceFiscale->setBuddy(txtCodiceFiscale);
    // With ClickFocus the button can be clicked but is not a stop for the Tab key.
    cmdCalcola = pulsante(QStringLiteral("<-- Calcola"), QStringLiteral("cmdCalcola"), parte,
                          Qt::ClickFocus);
    cmdCalcola->setAccessibleDescription(QStringLiteral("Genera il Codice Fiscale"));
    cmdFatturaElettronica = pulsante(QStringLiteral("Codice Destinatario e PEC..."),
                                     QStringLiteral("cmdFatturaElettronica"), parte,
                                     Qt::ClickFocus);
    cmdFatturaElettronica->setAccessibleDescription(TITOLO_DATI_FATTURA_ELETTRONICA);
    cmdFatturaElettronica->setToolTip(TITOLO_DATI_FATTURA_ELETTRONICA);

    griglia->addWidget(lbPartitaIva, 0, 0);
    griglia->addWidget(txtPartitaIva, 0, 1, Qt::AlignLeft);
    griglia->addWidget(lbCodiceFiscale, 1, 0);
    griglia->addWidget(txtCodiceFiscale, 1, 1, Qt::AlignLeft);
    griglia->addWidget(cmdCalcola, 1, 2);
    griglia->addWidget(cmdFatturaElettronica, 2, 1, 1, 2, Qt::AlignLeft);
    griglia->setRowStretch(3, 1);

    connect(txtPartitaIva, &QLineEdit::textChanged, this, [this](const QString& testo) {
        // textChanged is also sent for setText, so aggiorna would come back here and start another
        // round. The flag lets only the user's changes reach the archive. The text is captured by
        // value, so the command does not depend on what the box holds later.
        if (!inAggiornamento) esegue([this, testo] { archivio->cambiaPartitaIva(testo); });
    });
    connect(txtCodiceFiscale, &QLineEdit::textChanged, this, [this](const QString& testo) {
        if (!inAggiornamento) esegue([this, testo] { archivio->cambiaCodiceFiscale(testo); });
    });
    connect(cmdCalcola, &QPushButton::clicked, this, &PannelloAltriDati::calcolaCodiceFiscale);
    connect(cmdFatturaElettronica, &QPushButton::clicked, this,
            &PannelloAltriDati::datiFatturaElettronica);
    return parte;
}

QWidget* PannelloAltriDati::creaTelefoni() {
    auto* gruppo = new QGroupBox(QStringLiteral("Telefoni"), this);
    gruppo->setObjectName(QStringLiteral("fraTelefoni"));
    gruppo->setAccessibleName(gruppo->title());
    auto* griglia = new QGridLayout(gruppo);
    // One rule serves the phone boxes, since the same keys are allowed in them.
    RegolaCampo regola;
    regola.tasto = [](Campo& c, int& tasto) { tastoTelefono(c, tasto); };
    for (int k = 0; k < TIPI_TELEFONO; ++k) {
        const QString etichetta = QString::fromUtf8(ETICHETTE_TELEFONI[k]);
        QLineEdit* casella =
            creaCasella(QStringLiteral("txtTelefono_%1").arg(k), etichetta, GRUPPO_TELEFONI);
        AdattatoreCampo::collega(casella, regola);
        txtTelefono[size_t(k)] = casella;
        auto* lb = new QLabel(etichetta, gruppo);
        lb->setBuddy(casella);
        griglia->addWidget(lb, k, 0);
        griglia->addWidget(casella, k, 1);
        // k is captured by value: each box keeps its own phone type after the loop has ended.
        connect(casella, &QLineEdit::textChanged, this, [this, k](const QString& testo) {
            if (!inAggiornamento) esegue([this, k, testo] { archivio->cambiaTelefono(k, testo); });
        });
    }
    auto* nota = new QLabel(QStringLiteral("Per ogni tipo di Telefono  è possibile digitare più "
                                           "di un numero. Per separarli utilizzare il PuntoVirgola "
                                           "o la Virgola"),
                            gruppo);
    nota->setWordWrap(true);
    QFont piccolo = nota->font();
    piccolo.setPointSizeF(piccolo.pointSizeF() * 0.85);
    nota->setFont(piccolo);
    griglia->addWidget(nota, TIPI_TELEFONO, 0, 1, 2);
    return gruppo;
}

QWidget* PannelloAltriDati::creaEmail() {
    auto* gruppo = new QGroupBox(QStringLiteral("E-Mail"), this);
    gruppo->setObjectName(QStringLiteral("fraEmail"));
    gruppo->setAccessibleName(gruppo->title());
    auto* colonna = new QVBoxLayout(gruppo);
    auto* indirizzo = new QHBoxLayout;
    RegolaCampo regola;
    regola.tasto = [](Campo& c, int& tasto) { tastoEmail(c, tasto); };
    txtEmailLocale = creaCasella(QStringLiteral("txtEmailLocale"),
                                 QStringLiteral("E-Mail: nome prima della chiocciola"), GRUPPO_EMAIL);
    txtEmailDominio = creaCasella(QStringLiteral("txtEmailDominio"),
                                  QStringLiteral("E-Mail: dominio dopo la chiocciola"), GRUPPO_EMAIL);
    // The two halves of the address behave alike. Whichever changes, both texts are sent, because
    // the archive takes the address as a local part and a domain together.
    for (QLineEdit* casella : {txtEmailLocale, txtEmailDominio}) {
        AdattatoreCampo::collega(casella, regola);
        connect(casella, &QLineEdit::textChanged, this, [this] {
            if (!inAggiornamento)
                esegue([this] {
                    archivio->cambiaEmail(txtEmailLocale->text(), txtEmailDominio->text());
                });
        });
    }
    indirizzo->addWidget(txtEmailLocale, 1);
    indirizzo->addWidget(new QLabel(QStringLiteral("@"), gruppo));
    indirizzo->addWidget(txtEmailDominio, 1);
    colonna->addLayout(indirizzo);

    auto* sotto = new QHBoxLayout;
    lstEmail = new QListWidget(gruppo);
    lstEmail->setObjectName(QStringLiteral("lstEmail"));
    lstEmail->setAccessibleName(QStringLiteral("Indirizzi e-mail"));
    lstEmail->installEventFilter(this);
    sotto->addWidget(lstEmail, 1);
    auto* pulsanti = new QVBoxLayout;
    // The first two buttons have no text; they get arrow icons below, and an accessible name to
    // make up for it.
    const QString nomi[4] = {QString(), QString(), QStringLiteral("Aggiunge"),
                             QStringLiteral("Rimuove")};
    for (int k = 0; k < 4; ++k) {
        cmdEmail[size_t(k)] =
            pulsante(nomi[k], QStringLiteral("cmdEmail_%1").arg(k), gruppo, Qt::NoFocus);
        pulsanti->addWidget(cmdEmail[size_t(k)]);
    }
    cmdEmail[0]->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    cmdEmail[0]->setAccessibleName(QStringLiteral("Sposta su"));
    cmdEmail[1]->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    cmdEmail[1]->setAccessibleName(QStringLiteral("Sposta giù"));
    pulsanti->addStretch(1);
    sotto->addLayout(pulsanti);
    colonna->addLayout(sotto, 1);

    connect(cmdEmail[0], &QPushButton::clicked, this,
            [this] { esegue([this] { archivio->spostaEmailSu(); }); });
    connect(cmdEmail[1], &QPushButton::clicked, this,
            [this] { esegue([this] { archivio->spostaEmailGiu(); }); });
    connect(cmdEmail[2], &QPushButton::clicked, this,
            [this] { esegue([this] { archivio->aggiungeEmail(); }); });
    connect(cmdEmail[3], &QPushButton::clicked, this,
            [this] { esegue([this] { archivio->rimuoveEmail(); }); });
    connect(lstEmail, &QListWidget::currentRowChanged, this, [this](int indice) {
        // The row is -1 when the list is emptied or has no current row, and there is then no
        // address to select. Moving with the arrow keys in the list arrives here too, not only the
        // mouse.
        if (!inAggiornamento && indice >= 0)
            esegue([this, indice] { archivio->cliccaEmail(indice); });
    });
    // Only a mouse click moves on to the address box; with the arrow keys the focus stays in the
    // list, so the user can go through several addresses.
    connect(lstEmail, &QListWidget::itemClicked, this,
            [this] { txtEmailLocale->setFocus(Qt::OtherFocusReason); });
    return gruppo;
}

// --- the archive and the boxes -----------------------------------------------------------------

void PannelloAltriDati::imposta(ArchivioAnagrafiche* nuovo, const QString& utente,
                                const QString& comuni) {
    // The panel only refers to the archive and never deletes it. The owner must keep it alive or
    // call imposta again with another one or with nullptr.
    archivio = nuovo;
    cartellaUtente = utente;
    codFile = comuni;
    // The recipient data belong to customers, so for other archives, or none, the button is hidden
    // and not just disabled.
    cmdFatturaElettronica->setVisible(archivio && archivio->tipo() == TipoArchivio::Clienti);
    aggiorna();
}

void PannelloAltriDati::aggiorna() {
    // Raised before the first text is written: from here to the end of the list update, the
    // signals of the boxes and the list are ignored.
    inAggiornamento = true;
    const bool modificabile = archivio && !archivio->soloLettura();
    // Stands in for a missing archive, so the code below empties the boxes without a separate
    // branch.
    const AltriDati vuoto;
    const AltriDati& dati = archivio ? archivio->altriDati() : vuoto;
    impostaTesto(txtPartitaIva, dati.partitaIva);
    impostaTesto(txtCodiceFiscale, dati.codiceFiscale);
    for (int k = 0; k < TIPI_TELEFONO; ++k) impostaTesto(txtTelefono[size_t(k)], dati.telefoni[k]);
    impostaTesto(txtEmailLocale, dati.localeEmail);
    impostaTesto(txtEmailDominio, dati.dominioEmail);
    QStringList mostrate;
    for (int i = 0; i < lstEmail->count(); ++i) mostrate << lstEmail->item(i)->text();
    // The list is rebuilt only if its texts differ. Clearing it at each refresh would lose its
    // scroll position while the user types in another box.
    if (mostrate != dati.email) {
        lstEmail->clear();
        lstEmail->addItems(dati.email);
    }
    lstEmail->setCurrentRow(dati.emailSelezionata);
    // A negative index means that no address is selected, so the highlight is removed too.
    if (dati.emailSelezionata < 0) lstEmail->clearSelection();
    // Read-only and not disabled: the boxes still take the focus, and their text can be selected
    // and copied.
    for (const auto& gruppo : gruppi)
        for (QLineEdit* casella : gruppo) casella->setReadOnly(!modificabile);
    cmdCalcola->setEnabled(modificabile);
    cmdFatturaElettronica->setEnabled(modificabile);
    inAggiornamento = false;
    // The e-mail buttons depend on the archive as well as on the focus, so they are set again even
    // though the focus has not moved.
    fuocoCambiato(QApplication::focusWidget());
}

template <typename Comando>
void PannelloAltriDati::esegue(Comando comando) {
    // The single path for changes from the widgets: without an archive nothing runs and no signal
    // is sent. Otherwise the boxes are refreshed before cambiato, so a receiver sees panel and
    // archive in agreement. The signal follows each command, even one that changed no data.
    if (!archivio) return;
    comando();
    aggiorna();
    Q_EMIT cambiato();
}

// --- focus and keys ----------------------------------------------------------------------------

bool PannelloAltriDati::haIlFuoco() const {
    const QWidget* fuoco = QApplication::focusWidget();
    // isAncestorOf is false for the panel itself and for widgets in other windows, so an open
    // dialog does not count as focus in the panel.
    return fuoco && isAncestorOf(fuoco);
}

void PannelloAltriDati::primoGruppo() {
    // The focus event that follows colours the box through fuocoCambiato.
    txtPartitaIva->setFocus(Qt::OtherFocusReason);
}

void PannelloAltriDati::fuocoCambiato(QWidget* nuovo) {
    // The box with the focus yellow, the others white.
    for (const auto& gruppo : gruppi)
        for (QLineEdit* casella : gruppo) {
            QPalette tavolozza = casella->palette();
            tavolozza.setColor(QPalette::Base, casella == nuovo ? QColor(Qt::yellow) : QColor(Qt::white));
            // The text is set to black along with the background; with a dark theme it could
            // otherwise be light on white or yellow.
            tavolozza.setColor(QPalette::Text, Qt::black);
            casella->setPalette(tavolozza);
        }
    // The e-mail buttons work while an e-mail box (or the list) has the focus.
    const bool inEmail = nuovo && (nuovo == txtEmailLocale || nuovo == txtEmailDominio ||
                                   nuovo == lstEmail);
    const bool modificabile = archivio && !archivio->soloLettura();
    // When the application loses the focus nuovo is null, so the buttons are disabled and no box
    // is yellow. A read-only archive keeps them disabled even inside an e-mail box.
    for (QPushButton* p : cmdEmail) p->setEnabled(inEmail && modificabile);
}

void PannelloAltriDati::completaTelefoni() {
    // Phones are normally validated when their box loses the focus. A caller that needs the data
    // while the user is still in a phone box uses this to have it done at once. Only one box can
    // have the focus, so the first match ends the search.
    for (QLineEdit* casella : txtTelefono)
        if (casella->hasFocus()) {
            esegue([this] { archivio->validaTelefoni(); });
            return;
        }
}

bool PannelloAltriDati::eventFilter(QObject* oggetto, QEvent* evento) {
    auto* casella = qobject_cast<QLineEdit*>(oggetto);
    // Stays -1 for the e-mail list, which has the filter too but belongs to no group; the tests
    // below treat it separately.
    int gruppo = -1;
    for (int g = 0; g < gruppi.size(); ++g)
        if (casella && gruppi[g].contains(casella)) gruppo = g;
    if (evento->type() == QEvent::KeyPress && (gruppo >= 0 || oggetto == lstEmail)) {
        auto* tasto = static_cast<QKeyEvent*>(evento);
        if (tasto->key() == Qt::Key_F2 &&
            !(tasto->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // From the identifiers, group 0, F2 goes to the first phone; from the phones, group 1,
            // to the local part of the address. From an e-mail box or the list the signal asks the
            // owner to take the focus back to the grid, so gruppo + 1 never passes 2.
            if (oggetto == lstEmail || gruppo == GRUPPO_EMAIL)
                Q_EMIT versoGriglia();
            else
                gruppi[gruppo + 1].first()->setFocus(Qt::OtherFocusReason);
            return true;
        }
        int shift = 0;
        const int codice = tastoGruppo(tasto, shift);
        // The list is left out, so its arrow keys go on moving through the addresses.
        if (gruppo >= 0 && codice != 0) {
            int indice = int(gruppi[gruppo].indexOf(casella));
            // The index is passed in and changed in place; the last argument is the highest valid
            // position, 1 for the two e-mail boxes. If the function returns false the key is not
            // consumed and takes its normal course.
            if (muoveIndiceConTasto(codice, shift, indice, int(gruppi[gruppo].size()) - 1)) {
                gruppi[gruppo][indice]->setFocus(codice == 9 ? Qt::TabFocusReason
                                                             : Qt::OtherFocusReason);
                return true;
            }
        }
    }
    // Entering either half of the address is reported to the archive, also after a click in the
    // list, which sends the focus to the local part.
    if (evento->type() == QEvent::FocusIn && (casella == txtEmailLocale || casella == txtEmailDominio))
        esegue([this] { archivio->entraInEmail(); });
    if (evento->type() == QEvent::FocusOut && gruppo == GRUPPO_TELEFONI) {
        // The phones reach column 7 when a phone box is left (not for a message box).
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        // A switch to another window or an opened context menu is not the end of the entry.
        // Validating then would refresh the boxes while the user is still at work in one of them.
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            esegue([this] { archivio->validaTelefoni(); });
    }
    // Focus events are only observed: they go on to the box, which needs them for its cursor and
    // selection.
    return QGroupBox::eventFilter(oggetto, evento);
}

// --- the two dialogs -----------------------------------------------------------------------------

void PannelloAltriDati::calcolaCodiceFiscale() {
    if (!archivio) return;
    // Leaves any phone box before the dialog opens, so its numbers are validated first.
    txtCodiceFiscale->setFocus(Qt::OtherFocusReason);
    const QString codice = DialogoCodiceFiscale::calcola(window());
    // An empty result leaves the code already in the box as it is.
    if (!codice.isEmpty()) esegue([this, codice] { archivio->codiceFiscaleCalcolato(codice); });
    // The dialog had the focus in the meantime, so it is brought back to the box. The code is then
    // selected whole, and typing replaces it.
    txtCodiceFiscale->setFocus(Qt::OtherFocusReason);
    txtCodiceFiscale->selectAll();
}

void PannelloAltriDati::datiFatturaElettronica() {
    if (!archivio) return;
    // The dialog works on the archive itself, so there is no command to pass to esegue. The
    // refresh and the signal are done here, and only when the dialog returns true; otherwise
    // nothing is reported as changed.
    if (DialogoFatturaElettronica::apriPerCliente(*archivio, cartellaUtente, codFile, window())) {
        aggiorna();
        Q_EMIT cambiato();
    }
}
