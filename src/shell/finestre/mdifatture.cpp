/*
 * Builds the main window's widgets and runs its start-up. The constructor lays out the toolbar,
 * the scrolling left panel beside the work area and the footer, connects the commands, and only
 * then starts the program's state, so that whatever the start-up triggers finds the controls in
 * place. Command buttons are reached by number through pulsanti, which creaBarra and
 * creaPannelloSinistro fill between them. The builder methods keep in members the controls needed
 * later and leave the rest to their Qt parents, while the destructor deletes the child windows and
 * dialogs itself, ahead of everything else.
 */
#include "shell/finestre/mdifatture.h"

#include "platform/finestre/icone_qt.h"
#include "shell/finestre/finestrafiglia.h"
#include "shell/finestre/pannellointestazione.h"
#include "shell/versione.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <utility>

// The main window's controls. What they do is in mdifatture_comandi.cpp.

namespace {
// indice is the command's number and not its place on the bar. It chooses the slot in pulsanti and
// ends the object name, so 6 gives wlFile_6.
struct Comando {
    int indice;
    const char* testo;
};

// The toolbar's commands, left to right; "C.F." (5) sits in the numbering panel.
constexpr Comando comandiBarra[] = {
    {0, "Gestione Fatture Clienti"},
    {1, "Archivio Clienti"},
    {3, "IVA, Contributi ed  Altro"},
    {6, "Registro Acquisti"},
    {7, "Archivio Fornitori"},
    {8, "Calcolo IRPEF"},
    {4, "CHIUDE"},
};

// 15 twips are a pixel at the standard scaling.
constexpr int twips(int t) {
    // The remainder is dropped: 10750 twips become 716 pixels, while 6405 are exactly 427.
    return t / 15;
}

// The program's name and what it is for, in the middle of the empty work
// area: plain labels (no rich text to lay out at start-up).
QWidget* creaBanner(QWidget* genitore) {
    auto* banner = new QWidget(genitore);
    banner->setObjectName(QStringLiteral("banner"));
    auto* colonna = new QVBoxLayout(banner);
    // This stretch and the equal one at the end keep the two labels in the vertical middle at any
    // window height.
    colonna->addStretch(1);
    auto* nome = new QLabel(QString::fromUtf8(NOME_PROGRAMMA), banner);
    nome->setObjectName(QStringLiteral("lbNomeProgramma"));
    nome->setTextFormat(Qt::PlainText);
    QFont titolo = nome->font();
    // Twice the default font rather than a fixed size, so the title follows the system's setting:
    // 9 points become 18.
    titolo.setPointSizeF(titolo.pointSizeF() * 2);
    titolo.setBold(true);
    nome->setFont(titolo);
    nome->setAlignment(Qt::AlignCenter);
    auto* scopo = new QLabel(
        QStringLiteral("Parcelle, Note di Credito e Fatture ProForma dello Studio Tecnico"), banner);
    scopo->setObjectName(QStringLiteral("lbScopoProgramma"));
    scopo->setTextFormat(Qt::PlainText);
    scopo->setAlignment(Qt::AlignCenter);
    colonna->addWidget(nome);
    // Measured after setFont, so the gap is half a line of the enlarged title.
    colonna->addSpacing(nome->fontMetrics().height() / 2);
    colonna->addWidget(scopo);
    colonna->addStretch(1);
    return banner;
}

// Makes a button that looks like a label but can be clicked and reached from the keyboard. It
// starts without text.
QPushButton* pulsantePiatto(const QString& nome, QWidget* genitore) {
    auto* pulsante = new QPushButton(genitore);
    pulsante->setObjectName(nome);
    pulsante->setFlat(true);
    pulsante->setCursor(Qt::PointingHandCursor);
    return pulsante;
}
} // namespace

MdiFatture::MdiFatture(QWidget* genitore, LetturaAnno lettura) : QMainWindow(genitore) {
    setObjectName(QStringLiteral("mdiFatture"));
    setWindowTitle(QString::fromUtf8(NOME_PROGRAMMA));
    // One slot for each command number from 0 to 8, made before the two builder methods write into
    // them by index. Neither gives number 2 a button, so that slot stays null and code that walks
    // the table has to allow for it.
    pulsanti.resize(9, nullptr);

    auto* centro = new QWidget(this);
    auto* colonna = new QVBoxLayout(centro);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(0);
    colonna->addWidget(creaBarra());
    auto* riga = new QHBoxLayout;
    // The left panel scrolls rather than squeezing its controls one over the
    // other when the window is lower than it.
    auto* scorrimento = new QScrollArea(centro);
    scorrimento->setObjectName(QStringLiteral("pannelloSinistro"));
    scorrimento->setFrameShape(QFrame::NoFrame);
    scorrimento->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scorrimento->setWidgetResizable(true);
    QWidget* contenuto = creaPannelloSinistro();
    scorrimento->setWidget(contenuto);
    // The horizontal bar is switched off, so the vertical one must fit beside the contents without
    // covering them: with a bar 16 pixels wide this is 427 + 16 + 2 = 445.
    scorrimento->setFixedWidth(contenuto->minimumWidth() +
                               style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
    pannelloSinistro = scorrimento;
    riga->addWidget(pannelloSinistro);
    areaDiLavoro = new QStackedWidget(centro);
    areaDiLavoro->setObjectName(QStringLiteral("areaDiLavoro"));
    // The first widget added to a stacked widget becomes its current page, so the banner is what
    // the work area shows at first.
    banner = creaBanner(areaDiLavoro);
    areaDiLavoro->addWidget(banner);
    riga->addWidget(areaDiLavoro, 1);
    colonna->addLayout(riga, 1);
    colonna->addWidget(creaPiede());
    setCentralWidget(centro);
    // Comes after all the builder methods, because it needs their controls, and before avvio, so
    // that the connections are already there when the state starts up.
    collegaComandi();

    // The height of 10750 twips; usable down to 1024 x 768. The smallest
    // size is the layout's: below it texts would be cut off.
    resize(1024, twips(10750));

    // Start-up: archive, users, the selected user's lock and defaults, the
    // newest year loaded; the document labels hidden.
    comandiPrincipali.letturaAnnoDifferita = lettura == LetturaAnno::DopoIlPrimoDisegno;
    statoShell.avvio();
    // The flag is on only during avvio, so it concerns the start-up reading and leaves later
    // changes of year alone.
    comandiPrincipali.letturaAnnoDifferita = false;
    // Needed only when avvio has left a year still to be read. Installed on the application, the
    // filter sees the events of all its objects, not just those of this window.
    if (comandiPrincipali.letturaAnnoInAttesa()) qApp->installEventFilter(this);
    comandiPrincipali.EtichetteDocumento(false);
    aggiorna();
    posiziona();
}

MdiFatture::~MdiFatture() {
    // The windows go before the state and the commands they show; nothing
    // that runs while the main window itself goes finds them again.
    qDeleteAll(std::exchange(figlie, {}));
    for (QDialog* d : std::exchange(dialoghi, {})) {
        // Detached first, so that while the dialog is being destroyed its parentWidget() no longer
        // leads to the main window.
        d->setParent(nullptr);
        delete d;
    }
}

// Walks the command table once. The entry for command 4 also creates the year list and the
// document labels just before its own button, so these members depend on the table holding that
// entry exactly once.
QWidget* MdiFatture::creaBarra() {
    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("barraComandi"));
    // The commands on one row, the selected document's labels on a second
    // one beneath, so that both fit a 1024-pixel screen.
    auto* righe = new QVBoxLayout(barra);
    righe->setSpacing(0);
    auto* layout = new QHBoxLayout;
    auto* rigaDocumento = new QHBoxLayout;
    righe->addLayout(layout);
    righe->addLayout(rigaDocumento);
    for (const Comando& c : comandiBarra) {
        if (c.indice == 4) {
            // The year list and the selected document's labels sit before "CHIUDE".
            combo1 = new QComboBox(barra);
            combo1->setObjectName(QStringLiteral("Combo1"));
            combo1->setAccessibleName(QStringLiteral("Anno"));
            // Keeps room for a four-digit year while the list is still empty.
            combo1->setMinimumContentsLength(4);
            // Screen readers name a combo box after its label.
            auto* anno = new QLabel(QStringLiteral("Anno"), barra);
            anno->setObjectName(QStringLiteral("lbAnno"));
            anno->setBuddy(combo1);
            layout->addWidget(anno);
            layout->addWidget(combo1);

            // A single container for all the labels of the selected document, so they can be shown
            // or hidden together.
            etichetteDocumento = new QWidget(barra);
            etichetteDocumento->setObjectName(QStringLiteral("etichetteDocumento"));
            auto* documento = new QHBoxLayout(etichetteDocumento);
            documento->setContentsMargins(0, 0, 0, 0);
            lbFattura = new QLabel(etichetteDocumento);
            lbFattura->setObjectName(QStringLiteral("lbFattura"));
            txtNumero = pulsantePiatto(QStringLiteral("txtNumero"), etichetteDocumento);
            auto* del = new QLabel(QStringLiteral("del"), etichetteDocumento);
            del->setObjectName(QStringLiteral("lbDel"));
            txtData = pulsantePiatto(QStringLiteral("txtData"), etichetteDocumento);
            auto* nomeFile = new QLabel(QStringLiteral("Nome File:"), etichetteDocumento);
            nomeFile->setObjectName(QStringLiteral("lbNomeFile"));
            lbCliente1 = pulsantePiatto(QStringLiteral("lbCliente_1"), etichetteDocumento);
            // The element type is written out because labels and buttons have different pointer
            // types, from which no common list type can be deduced. The order is the one on
            // screen, left to right.
            for (QWidget* w : std::initializer_list<QWidget*>{lbFattura, txtNumero, del, txtData,
                                                             nomeFile, lbCliente1})
                documento->addWidget(w);
            // The stretch in front pushes the labels to the right end of their row.
            rigaDocumento->addStretch(1);
            rigaDocumento->addWidget(etichetteDocumento);
            // Added to the command row just before the button of command 4, so "CHIUDE" stands
            // alone at the far right.
            layout->addStretch(1);
        }
        auto* pulsante = new QPushButton(QString::fromUtf8(c.testo), barra);
        pulsante->setObjectName(QStringLiteral("wlFile_%1").arg(c.indice));
        pulsante->setFlat(true);
        pulsanti[c.indice] = pulsante;
        layout->addWidget(pulsante);
    }
    return barra;
}

QWidget* MdiFatture::creaPannelloSinistro() {
    auto* pannello = new QWidget(this);
    pannello->setObjectName(QStringLiteral("contenutoPannelloSinistro"));
    // The constructor reads this back through minimumWidth() to size the scroll area, so the width
    // has to be set in here.
    pannello->setFixedWidth(twips(6405));
    auto* layout = new QVBoxLayout(pannello);

    auto* utenti = new QGroupBox(QStringLiteral("Utenti"), pannello);
    auto* layoutUtenti = new QGridLayout(utenti);
    list3 = new QListWidget(utenti);
    list3->setObjectName(QStringLiteral("List3"));
    list3->setAccessibleName(QStringLiteral("Utenti"));
    // Room for four users at least.
    list3->setMinimumHeight(4 * (list3->fontMetrics().height() + 4) + 2 * list3->frameWidth());
    layoutUtenti->addWidget(list3, 0, 0, 2, 2);
    const char* suGiu[] = {"▲", "▼"};
    const char* nomiSuGiu[] = {"Sposta l'Utente in su", "Sposta l'Utente in giù"};
    for (int i = 0; i < 2; ++i) {
        cmdSuGiu[i] = new QPushButton(utenti);
        cmdSuGiu[i]->setObjectName(QStringLiteral("cmdSuGiu_%1").arg(i));
        cmdSuGiu[i]->setText(QString::fromUtf8(suGiu[i]));
        cmdSuGiu[i]->setAccessibleName(QString::fromUtf8(nomiSuGiu[i]));
        cmdSuGiu[i]->setToolTip(QString::fromUtf8(nomiSuGiu[i]));
        // Limiting the width to the height of the size hint gives a small, roughly square button.
        cmdSuGiu[i]->setMaximumWidth(cmdSuGiu[i]->sizeHint().height());
        // The arrows sit beside the two rows that the list spans; the upper one is aligned down
        // and the lower one up, so they meet at the middle of the list.
        layoutUtenti->addWidget(cmdSuGiu[i], i, 2, i == 0 ? Qt::AlignBottom : Qt::AlignTop);
    }
    const char* comandiUtente[] = {"Aggiungi Utente", "Elimina Utente", "Rinomina Utente",
                                   "Copia Utente"};
    for (int i = 0; i < 4; ++i) {
        command1[i] = new QPushButton(QString::fromUtf8(comandiUtente[i]), utenti);
        command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        // Two to a row beneath the list: i = 3 goes to row 3, column 1. The buttons that follow
        // therefore start at row 4.
        layoutUtenti->addWidget(command1[i], 2 + i / 2, i % 2);
    }
    cmdEsempio = new QPushButton(QStringLiteral("Carica Esempio"), utenti);
    cmdEsempio->setObjectName(QStringLiteral("cmdEsempio"));
    layoutUtenti->addWidget(cmdEsempio, 4, 0);
    // The selected user's data for the electronic invoice.
    cmdDatiFatturaElettronica = new QPushButton(QStringLiteral("Dati Fattura Elettronica"), utenti);
    cmdDatiFatturaElettronica->setObjectName(QStringLiteral("cmdDatiFatturaElettronica"));
    cmdDatiFatturaElettronica->setAccessibleName(
        QStringLiteral("Dati per la Fattura Elettronica"));
    cmdDatiFatturaElettronica->setToolTip(
        QStringLiteral("Dati per la Fattura Elettronica dell'Utente selezionato"));
    layoutUtenti->addWidget(cmdDatiFatturaElettronica, 4, 1);
    layout->addWidget(utenti);

    auto* archivi = new QHBoxLayout;
    const char* testiArchivio[] = {"Archivio\nPrincipale", "Altro\nArchivio"};
    for (int i = 0; i < 2; ++i) {
        cmdAltro[i] = new QPushButton(QString::fromUtf8(testiArchivio[i]), pannello);
        cmdAltro[i]->setObjectName(QStringLiteral("cmdAltro_%1").arg(i));
        archivi->addWidget(cmdAltro[i]);
    }
    cmdHelp = new QPushButton(QStringLiteral("?"), pannello);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setAccessibleName(QStringLiteral("Aiuto sugli archivi"));
    cmdHelp->setMaximumWidth(cmdHelp->sizeHint().height());
    archivi->addWidget(cmdHelp);
    layout->addLayout(archivi);

    lbCartella = new QLabel(pannello);
    lbCartella->setObjectName(QStringLiteral("lbCartella"));
    lbCartella->setAccessibleDescription(QStringLiteral("Cartella dell'archivio"));
    lbCartella->setWordWrap(true);
    lbCartella->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(lbCartella);
    auto* utenteRiga = new QHBoxLayout;
    lbCliente0 = pulsantePiatto(QStringLiteral("lbCliente_0"), pannello);
    lbCliente0->setAccessibleDescription(QStringLiteral("Cartella dell'Utente"));
    // The user's folder takes the spare width, and the two buttons after it keep their natural
    // size.
    utenteRiga->addWidget(lbCliente0, 1);
    cmdCartellaWin = new QPushButton(QStringLiteral("Windows"), pannello);
    cmdCartellaWin->setObjectName(QStringLiteral("cmdCartellaWin"));
    cmdCartellaWin->setToolTip(QStringLiteral("Apre la cartella dell'anno nel gestore dei file"));
    utenteRiga->addWidget(cmdCartellaWin);
    image1 = new QPushButton(pannello);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setIcon(iconaCalcolatrice());
    image1->setIconSize(QSize(32, 32));
    image1->setFlat(true);
    // The button carries only an icon, so without this name a screen reader would have no text to
    // announce.
    image1->setAccessibleName(QStringLiteral("Calcolatrice"));
    image1->setToolTip(QStringLiteral("Calcolatrice"));
    utenteRiga->addWidget(image1);
    layout->addLayout(utenteRiga);
    lbSolaLettura = new QLabel(pannello);
    lbSolaLettura->setObjectName(QStringLiteral("lbSolaLettura"));
    lbSolaLettura->setWordWrap(true);
    QPalette rosso = lbSolaLettura->palette();
    // WindowText is the palette role with which a label paints its text, so only the colour of the
    // letters changes.
    rosso.setColor(QPalette::WindowText, QColor(0xb0, 0, 0));
    lbSolaLettura->setPalette(rosso);
    QFont grassetto = lbSolaLettura->font();
    grassetto.setBold(true);
    lbSolaLettura->setFont(grassetto);
    // Hidden at the start, and it takes no room in the column until it is shown.
    lbSolaLettura->hide();
    layout->addWidget(lbSolaLettura);

    // The backup of the whole archive in use, and its restore into a new folder.
    auto* copia = new QGroupBox(QStringLiteral("Copia di sicurezza dell'Archivio"), pannello);
    copia->setObjectName(QStringLiteral("fraCopiaSicurezza"));
    auto* layoutCopia = new QGridLayout(copia);
    cmdCopiaSicurezza = new QPushButton(QStringLiteral("Copia di sicurezza"), copia);
    cmdCopiaSicurezza->setObjectName(QStringLiteral("cmdCopiaSicurezza"));
    cmdCopiaSicurezza->setToolTip(
        QStringLiteral("Scrive l'intero archivio in un file .zip e lo verifica"));
    cmdRipristinaCopia = new QPushButton(QStringLiteral("Ripristina copia di sicurezza"), copia);
    cmdRipristinaCopia->setObjectName(QStringLiteral("cmdRipristinaCopia"));
    cmdRipristinaCopia->setToolTip(
        QStringLiteral("Ripristina una copia in una cartella nuova, da aprire con \"Altro Archivio\""));
    chPromemoriaCopia = new QCheckBox(QStringLiteral("Promemoria mensile"), copia);
    chPromemoriaCopia->setObjectName(QStringLiteral("chPromemoriaCopia"));
    chPromemoriaCopia->setToolTip(
        QStringLiteral("Ricorda la copia all'avvio se nell'ultimo mese non è stata fatta"));
    layoutCopia->addWidget(cmdCopiaSicurezza, 0, 0);
    layoutCopia->addWidget(cmdRipristinaCopia, 0, 1);
    layoutCopia->addWidget(chPromemoriaCopia, 1, 0, 1, 2);
    layout->addWidget(copia);

    auto* numerazione = new QGroupBox(QStringLiteral("Numerazione Fatture"), pannello);
    numerazione->setObjectName(QStringLiteral("Numerazione"));
    auto* layoutNumerazione = new QVBoxLayout(numerazione);
    // Radio buttons with the same parent exclude one another, so no button group is needed. This
    // one cannot be chosen, and the Anno / Anno option starts as the checked one.
    auto* nellAnno = new QRadioButton(QStringLiteral("Progressiva nell' Anno"), numerazione);
    nellAnno->setEnabled(false);
    auto* sempre = new QRadioButton(QStringLiteral("Progressiva sempre"), numerazione);
    auto* annoAnno =
        new QRadioButton(QStringLiteral("Progressiva nell' Anno / Anno"), numerazione);
    annoAnno->setObjectName(QStringLiteral("optAnnoAnno"));
    annoAnno->setChecked(true);
    layoutNumerazione->addWidget(nellAnno);
    layoutNumerazione->addWidget(sempre);
    layoutNumerazione->addWidget(annoAnno);
    auto* codiceFiscale = new QPushButton(QStringLiteral("C.F."), numerazione);
    codiceFiscale->setObjectName(QStringLiteral("wlFile_5"));
    codiceFiscale->setAccessibleDescription(QStringLiteral("Codice fiscale"));
    // Fills slot 5, which the toolbar leaves empty, so this button is found by its command number
    // like those of the bar.
    pulsanti[5] = codiceFiscale;
    layoutNumerazione->addWidget(codiceFiscale, 0, Qt::AlignLeft);
    layout->addWidget(numerazione);

    // The user's default letterhead.
    pannelloIntestazione = new PannelloIntestazione(pannello);
    // The only entry of the column with a stretch factor, so the letterhead preview receives the
    // height the other groups leave over.
    layout->addWidget(pannelloIntestazione, 1);
    return pannello;
}

QWidget* MdiFatture::creaPiede() {
    piede = new QWidget(this);
    piede->setObjectName(QStringLiteral("piede"));
    // ClickFocus lets a click bring the focus here but keeps the footer out of the Tab order.
    piede->setFocusPolicy(Qt::ClickFocus); // takes the focus from the toolbar's commands
    auto* layout = new QHBoxLayout(piede);
    auto* lbVersione = new QLabel(QString::fromUtf8(VERSIONE_PROGRAMMA), piede);
    lbVersione->setObjectName(QStringLiteral("lbVersione"));
    auto* lbData = new QLabel(QString::fromUtf8(DATA_VERSIONE), piede);
    lbData->setObjectName(QStringLiteral("lbDataVersione"));
    auto* crediti = new QLabel(
        QStringLiteral("Parcelle, Note di Credito e Fatture ProForma per lo Studio Tecnico"),
        piede);
    crediti->setObjectName(QStringLiteral("lbCrediti"));
    crediti->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(lbVersione);
    layout->addWidget(lbData);
    // The credits take all the spare width and are aligned right, so version and date stay
    // together on the left.
    layout->addWidget(crediti, 1);
    return piede;
}
