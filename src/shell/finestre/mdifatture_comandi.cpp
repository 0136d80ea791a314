/*
 * Connects the main window's controls to the shell state and the main commands, and carries out
 * what follows from each action. A toolbar command passes through wlFile_Click, which lets the
 * child window shown take it, brings another child window into the work area, or runs a modal
 * dialog. Child windows and dialogs are made on first request and kept in maps for later ones. A
 * refresh runs one way, from state to controls, with the signals of the two lists and the reminder
 * box blocked so that it is not taken for a user's choice. A year left unread at start-up is
 * completed by whichever comes first: the timer set at the first paint, an input event or a
 * toolbar command.
 */
#include "invoice/finestre/dialogofatturaelettronica.h"
#include "registry/comuni.h"
#include "shell/comandicopiasicurezza.h"
#include "shell/copiasicurezza.h"
#include "shell/finestre/fabbricafinestre.h"
#include "shell/finestre/finestrafiglia.h"
#include "shell/finestre/mdifatture.h"
#include "shell/finestre/pannellointestazione.h"
#include "shell/messaggiprincipali.h"
#include "shell/versione.h"
#include "system/posizioni.h"
#include "util/calcolatrice.h"

#include "platform/interazione.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>

// What the main window's controls do: each calls the logic, then the window
// copies the logic's state onto its controls (aggiorna).

void MdiFatture::collegaComandi() {
    // The loop index is also the command number sent to wlFile_Click, so an empty slot is skipped
    // and not closed up: the button in slot 6 still sends 6 although slot 2 has none.
    for (int k = 0; k < pulsanti.size(); ++k)
        if (pulsanti[k])
            connect(pulsanti[k], &QPushButton::clicked, this, [this, k] { wlFile_Click(k); });

    // Handled once the click is over, so that a selection given back (a user
    // in use elsewhere) is shown as it is.
    connect(
        list3, &QListWidget::currentRowChanged, this,
        [this](int riga) {
            // A selection made while the window is hidden (at start-up) loads nothing.
            if (!isVisible()) return;
            // riga is -1 when the list has no current row. The refresh that follows sets the row
            // again from utenteSelezionato, which is how a selection the state did not accept goes
            // back to the earlier user.
            statoShell.selezionaUtente(riga);
            aggiorna();
        },
        Qt::QueuedConnection);
    // Connects a button of the left panel to its action followed by a full refresh. The action is
    // captured by copy because the connection outlives this function.
    const auto comandoUtente = [this](QAbstractButton* pulsante, auto azione) {
        connect(pulsante, &QAbstractButton::clicked, this, [this, azione] {
            azione();
            aggiorna();
            list3->setFocus(); // the list keeps the focus
        });
    };
    comandoUtente(command1[0], [this] { statoShell.aggiungiUtente(); });
    comandoUtente(command1[1], [this] { statoShell.eliminaUtente(); });
    comandoUtente(command1[2], [this] { statoShell.rinominaUtente(); });
    comandoUtente(command1[3], [this] { statoShell.copiaUtente(); });
    comandoUtente(cmdSuGiu[0], [this] { statoShell.spostaUtente(true); });
    comandoUtente(cmdSuGiu[1], [this] { statoShell.spostaUtente(false); });
    comandoUtente(cmdEsempio, [this] { statoShell.caricaEsempio(); });
    comandoUtente(cmdAltro[0], [this] { statoShell.sceltaArchivioPrincipale(); });
    comandoUtente(cmdAltro[1], [this] { statoShell.chiedeAltroArchivio(); });
    comandoUtente(cmdHelp, [] { MsgBox(AIUTO_ARCHIVI); });
    // The folder is read from the state at the click, not when the connection is made, so the
    // dialog opens on the user selected at that moment.
    comandoUtente(cmdDatiFatturaElettronica, [this] {
        DialogoFatturaElettronica::apri(statoShell.CartellaUtente, codFileDisponibile(), this);
    });
    comandoUtente(cmdCopiaSicurezza,
                  [this] { chiedeCopiaSicurezza(statoShell.CartellaArchivio); });
    comandoUtente(cmdRipristinaCopia,
                  [this] { chiedeRipristinoCopia(statoShell.CartellaArchivio); });
    connect(chPromemoriaCopia, &QCheckBox::toggled, this, [](bool attivo) {
        impostaPromemoria(attivo);
    });

    for (QPushButton* etichetta : {lbCliente0, lbCliente1})
        connect(etichetta, &QPushButton::clicked, this,
                [this] { MsgBox(statoShell.messaggioCartellaUtente()); });
    connect(cmdCartellaWin, &QPushButton::clicked, this,
            [this] { comandiPrincipali.apreCartellaAnno(); });
    connect(image1, &QPushButton::clicked, this, [] { ChiamaCalcolatrice(); });
    for (QPushButton* etichetta : {txtNumero, txtData})
        connect(etichetta, &QPushButton::clicked, this, [this] {
            // The two labels stay enabled even when the date cannot be changed, and only their
            // cursor shows the difference, so the test has to be made here.
            if (!comandiPrincipali.dataModificabile()) return;
            comandiPrincipali.cambiaData();
            // figlia only looks the window up and never makes one; with no current window it gives
            // null and only the main window is refreshed.
            if (FinestraFiglia* corrente = figlia(comandiPrincipali.FinestraCorrente))
                corrente->aggiorna();
            aggiorna();
        });
    // The letterhead panel: its frame box and alignment act at once; a click
    // elsewhere on it opens the letterhead editor on the user's defaults.
    connect(pannelloIntestazione, &PannelloIntestazione::editorRichiesto, this,
            [this] { wlFile_Click(int(ComandoFile::Intestazione)); });
    connect(pannelloIntestazione, &PannelloIntestazione::riquadroCambiato, this,
            [this](bool riquadro) {
                statoShell.riquadroUtente(riquadro);
                aggiorna();
            });
    connect(pannelloIntestazione, &PannelloIntestazione::allineamentoCambiato, this,
            [this](int allineamento) {
                statoShell.allineamentoUtente(allineamento);
                aggiorna();
            });
    // aggiornaBarra refills this list with its signals blocked; otherwise the refresh at the end
    // of this handler would start the handler again.
    connect(combo1, &QComboBox::currentIndexChanged, this, [this](int indice) {
        comandiPrincipali.selezioneAnno(indice);
        if (FinestraFiglia* corrente = figlia(comandiPrincipali.FinestraCorrente))
            corrente->aggiorna();
        aggiorna();
    });
}

// --- the toolbar ------------------------------------------------------------------------

void MdiFatture::wlFile_Click(int k) {
    // Comes before the enabling test, so that the test already sees the year that was waiting. The
    // event filter alone is not enough, because this slot can also be called without a key or a
    // click.
    completaLetturaAnno();
    // The range is checked before k becomes a ComandoFile. Negative values must stop here because
    // comandoAbilitato also accepts -1, which stands for the year list and not for a command. 2
    // passes the range although it has no button, as the letterhead panel sends it.
    if (k < 0 || k > 8 || !comandiPrincipali.comandoAbilitato(k)) return;
    piede->setFocus(); // the focus first moves to the footer
    const ComandoFile comando = ComandoFile(k);
    // A command the window shown handles itself (the editor's rates dialog).
    if (FinestraFiglia* corrente = figlia(comandiPrincipali.FinestraCorrente);
        corrente && corrente->comandoBarra(k)) {
        aggiorna();
        return;
    }
    switch (comando) {
    case ComandoFile::Gestione:
    case ComandoFile::Chiude:
    case ComandoFile::Registro:
    case ComandoFile::Irpef: {
        // The target window is made before the command runs. If it cannot be made, the method
        // leaves with a message while FinestraCorrente is still unchanged, so the state does not
        // name a window that does not exist.
        const Finestra destinazione = comandiPrincipali.finestraDelComando(k);
        if (destinazione != Finestra::Nessuna &&
            destinazione != comandiPrincipali.FinestraCorrente &&
            !finestraFiglia(destinazione)) {
            MsgBox(finestraNonDisponibile(nomeFinestra(destinazione)));
            return;
        }
        comandiPrincipali.wlFile_Click(k);
        // close() still goes through closeEvent, which accepts only if the command has left
        // FinestraCorrente at Nessuna.
        if (comandiPrincipali.fine) {
            close();
            return;
        }
        // Reads FinestraCorrente, so it must follow the command that may have changed it.
        mostraFinestraCorrente();
        break;
    }
    default:
        if (QDialog* finestra = dialogo(comando)) {
            // exec() returns only when the dialog is closed, so the refreshes below see what it
            // left behind.
            finestra->exec();
            // What the dialog gave the open document (a customer) is shown.
            if (FinestraFiglia* corrente = figlia(comandiPrincipali.FinestraCorrente))
                corrente->aggiorna();
        } else {
            MsgBox(finestraNonDisponibile(nomeFinestra(comando)));
            return;
        }
        break;
    }
    aggiorna();
}

FinestraFiglia* MdiFatture::finestraFiglia(Finestra tipo) {
    if (tipo == Finestra::Nessuna) return nullptr;
    if (FinestraFiglia* fatta = figlie.value(tipo)) return fatta;
    FinestraFiglia* nuova = creaFinestraFiglia(tipo, *this);
    // A failure is not stored in the map, so the next request tries again.
    if (!nuova) return nullptr;
    nuova->hide();
    areaDiLavoro->addWidget(nuova);
    // Connected only where the window is made, once for each kind; on the lookup path above, each
    // request would add one more refresh per signal.
    connect(nuova, &FinestraFiglia::cambiata, this, &MdiFatture::aggiorna);
    figlie.insert(tipo, nuova);
    return nuova;
}

QDialog* MdiFatture::dialogo(ComandoFile comando) {
    if (QDialog* fatto = dialoghi.value(comando)) return fatto;
    QDialog* nuovo = creaDialogo(comando, *this);
    if (nuovo) dialoghi.insert(comando, nuovo);
    return nuovo;
}

void MdiFatture::mostraFinestraCorrente() {
    const Finestra corrente = comandiPrincipali.FinestraCorrente;
    FinestraFiglia* finestra = finestraFiglia(corrente);
    // Must be read before setCurrentWidget changes it. Going from the banner to a window, prima is
    // the banner and the window gets attiva(); a second call with the same window finds it in
    // prima and only refreshes it.
    const QWidget* prima = areaDiLavoro->currentWidget();
    areaDiLavoro->setCurrentWidget(finestra ? static_cast<QWidget*>(finestra) : banner);
    // The left panel (and the banner) only while no child window is shown.
    pannelloSinistro->setVisible(corrente == Finestra::Nessuna);
    if (finestra) {
        // A window just brought in takes what it shows afresh (the editor
        // the document just opened); the one already shown is refreshed.
        if (finestra != prima)
            finestra->attiva();
        else
            finestra->aggiorna();
        finestra->raise();
    }
}

// --- refreshing ----------------------------------------------------------------------

void MdiFatture::aggiorna() {
    // Rebuilt from the program name each time, so the read-only note disappears when a user open
    // for writing is selected.
    QString titolo = QString::fromUtf8(NOME_PROGRAMMA);
    if (statoShell.utenteSoloLettura())
        titolo += QStringLiteral(" - Utente ") + statoShell.nomeUtenteSelezionato() +
                  QStringLiteral(" in sola lettura");
    setWindowTitle(titolo);
    aggiornaUtenti();
    aggiornaBarra();
    pannelloIntestazione->mostra(statoShell.intestazioneUtente);
    pannelloSinistro->setVisible(comandiPrincipali.FinestraCorrente == Finestra::Nessuna);
}

void MdiFatture::aggiornaUtenti() {
    {
        const QSignalBlocker blocco(list3);
        QStringList attuali;
        for (int i = 0; i < list3->count(); ++i) attuali << list3->item(i)->text();
        // The list is refilled only when names or order differ: "A, B" against "B, A" is refilled,
        // an unchanged list keeps its items and scroll position.
        if (attuali != statoShell.utenti) {
            list3->clear();
            list3->addItems(statoShell.utenti);
        }
        // Comes after the refill, because clear() drops the current row. With -1 there is no
        // current row, and the highlight is removed too.
        list3->setCurrentRow(statoShell.utenteSelezionato);
        if (statoShell.utenteSelezionato < 0) list3->clearSelection();
    }
    command1[1]->setText(statoShell.didascaliaElimina());
    command1[2]->setEnabled(statoShell.rinominaCopiaAbilitati());
    command1[3]->setEnabled(statoShell.rinominaCopiaAbilitati());
    cmdSuGiu[0]->setEnabled(statoShell.spostaSuAbilitato());
    cmdSuGiu[1]->setEnabled(statoShell.spostaGiuAbilitato());
    cmdEsempio->setEnabled(statoShell.esempioCaricabile());
    cmdAltro[0]->setEnabled(statoShell.archivioPrincipaleAbilitato());
    lbCartella->setText(statoShell.testoCartella());
    lbCartella->setToolTip(statoShell.CartellaArchivio);
    lbCliente0->setText(statoShell.testoUtente());
    lbSolaLettura->setVisible(statoShell.utenteSoloLettura());
    if (statoShell.utenteSoloLettura())
        lbSolaLettura->setText(QStringLiteral("Utente aperto in sola lettura: è in uso da ") +
                               statoShell.titolareUtente().descrizione() +
                               QStringLiteral(". Nulla può essere salvato."));
    lbCliente0->setEnabled(statoShell.utenteCaricato());
    cmdCartellaWin->setEnabled(statoShell.utenteCaricato());
    cmdDatiFatturaElettronica->setEnabled(statoShell.utenteCaricato());
    // Without the blocker, setChecked would emit toggled and write the setting just read back
    // through impostaPromemoria.
    const QSignalBlocker blocco(chPromemoriaCopia);
    chPromemoriaCopia->setChecked(promemoriaAttivo());
}

void MdiFatture::aggiornaBarra() {
    {
        // This signal is handled at once, not queued: unblocked, clear() would call
        // selezioneAnno(-1) in the middle of the refresh.
        const QSignalBlocker blocco(combo1);
        QStringList attuali;
        for (int i = 0; i < combo1->count(); ++i) attuali << combo1->itemText(i);
        if (attuali != statoShell.anni) {
            combo1->clear();
            combo1->addItems(statoShell.anni);
        }
        // addItems on an empty combo box selects item 0, so the index is set afterwards: with
        // annoSelezionato 2, a refill first shows the first year and then the third.
        combo1->setCurrentIndex(statoShell.annoSelezionato);
    }
    combo1->setEnabled(comandiPrincipali.comandoAbilitato(-1));
    for (int k = 0; k < pulsanti.size(); ++k)
        if (pulsanti[k]) pulsanti[k]->setEnabled(comandiPrincipali.comandoAbilitato(k));
    // Slots 0 and 6 are used without the null test of the loop above, so both buttons must exist
    // before the first refresh.
    pulsanti[0]->setText(comandiPrincipali.didascaliaFile0);
    pulsanti[6]->setText(comandiPrincipali.didascaliaFile6());
    QFont carattere = pulsanti[6]->font();
    carattere.setBold(comandiPrincipali.file6Grassetto());
    pulsanti[6]->setFont(carattere);

    const EtichetteSelezionato& etichette = comandiPrincipali.etichette;
    etichetteDocumento->setVisible(etichette.visibili);
    lbFattura->setText(etichette.tipo);
    txtNumero->setText(etichette.numero);
    // The button's text is only the number; a screen reader gets the whole phrase, such as "Numero
    // documento 12".
    txtNumero->setAccessibleName(QStringLiteral("Numero documento ") + etichette.numero);
    txtData->setText(etichette.data);
    txtData->setAccessibleName(QStringLiteral("Data documento ") + etichette.data);
    lbCliente1->setText(etichette.nomeFile);
    const Qt::CursorShape puntatore =
        comandiPrincipali.dataModificabile() ? Qt::PointingHandCursor : Qt::ArrowCursor;
    txtNumero->setCursor(puntatore);
    txtData->setCursor(puntatore);
}

// --- opening and closing -------------------------------------------------------------

bool MdiFatture::eventFilter(QObject* oggetto, QEvent* evento) {
    // The filter runs before the event reaches its target, so a key or click acts on a year
    // already read, while the paint must be left to finish first, hence the zero timer. Several
    // paints may set several timers; the later ones find nothing waiting. The event is then passed
    // on as usual.
    switch (evento->type()) {
    case QEvent::Paint:
        // The window has appeared: the year is read as soon as the paint is done.
        if (oggetto == this)
            QTimer::singleShot(0, this, [this] { completaLetturaAnno(); });
        break;
    case QEvent::KeyPress:
    // Qt sends this before it matches a key to a shortcut, so a command started from the keyboard
    // is covered even if no KeyPress follows.
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        completaLetturaAnno();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(oggetto, evento);
}

void MdiFatture::completaLetturaAnno() {
    if (!comandiPrincipali.letturaAnnoInAttesa()) return;
    // Removed before the reading starts, so that events handled during it no longer pass through
    // the filter.
    qApp->removeEventFilter(this);
    comandiPrincipali.completaLetturaAnno();
    aggiorna();
}

void MdiFatture::showEvent(QShowEvent* evento) {
    QMainWindow::showEvent(evento);
    // A show event also comes when the window is shown again after being hidden; the flag keeps
    // the start-up checks to the first time.
    if (attivata) return;
    attivata = true;
    // After the window has appeared.
    QTimer::singleShot(0, this, [this] { primaAttivazione(); });
}

void MdiFatture::primaAttivazione() {
    if (QScreen* schermo = screen()) {
        // Logical dots per inch over 96, times the pixel ratio: 120 dpi at ratio 1 gives 1.25, 96
        // dpi at ratio 1.5 gives 1.5. The width is turned into physical pixels in the same way, so
        // 1280 at ratio 1.5 becomes 1920.
        const double scala = schermo->logicalDotsPerInch() / 96.0 * schermo->devicePixelRatio();
        const int larghezza = int(schermo->geometry().width() * schermo->devicePixelRatio());
        const QString avviso = testoControlloSchermo(scala, larghezza);
        if (!avviso.isEmpty())
            ImpostaHelp(avviso, 1, 0.8, 0.4, {}, true, dimensioneControlloSchermo(scala));
    }
    // Then the monthly reminder of the backup, when it is due.
    promemoriaAllAvvio(statoShell.CartellaArchivio);
    aggiorna();
}

void MdiFatture::posiziona() {
    const QScreen* schermo = screen();
    if (!schermo) return;
    const QRect area = schermo->availableGeometry();
    // availableGeometry leaves out the space kept by the system, such as a taskbar, and
    // frameGeometry counts the window's borders and title bar, so the position is worked out for
    // the whole window.
    const Punto punto =
        posizioneNellAreaDiLavoro({double(area.left()), double(area.top()), double(area.width()),
                                   double(area.height())},
                                  frameGeometry().width(), frameGeometry().height());
    move(int(punto.sinistra), int(punto.alto));
}

void MdiFatture::closeEvent(QCloseEvent* evento) {
    // Closed through "CHIUDE" only: refused while a child window is shown.
    if (comandiPrincipali.FinestraCorrente != Finestra::Nessuna) {
        // The child window is told of the refusal before the event is ignored, and the main window
        // stays open.
        if (FinestraFiglia* corrente = figlia(comandiPrincipali.FinestraCorrente))
            corrente->chiusuraRifiutata();
        evento->ignore();
        return;
    }
    evento->accept();
}
