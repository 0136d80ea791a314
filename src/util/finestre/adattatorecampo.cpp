/*
 * Makes a line edit or plain text edit follow typing rules that see only a Campo: text, caret,
 * selection and read-only flag. A key press is read into a Campo, passed to the rule's tasto and
 * written back if changed, and then the resulting character is typed into the box. Key releases,
 * context menus and drops end in rilascia, which runs the rule's release part the same way. A
 * paste by key spans two events: the press records it and the release of its key runs the
 * cleaning. Inside a Campo line breaks are CR LF, so positions are converted on the way in and out
 * for multi-line boxes.
 */
#include "util/finestre/adattatorecampo.h"

#include "system/servizi.h"
#include "util/campo_importo.h"
#include "util/tasti.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>

namespace {

constexpr int TastoInvio = 13;
constexpr int TastoTabulazione = 9;

// --- positions of a multi-line box: "\n" in the box, CR LF in the Campo ---

int posizioneCampo(const QString& semplice, int posizione) {
    // Each break before the position adds one character in the Campo: in "a\nb" position 2, just
    // before b, becomes 3 in "a\r\nb".
    int crlf = 0;
    for (int i = 0; i < posizione && i < semplice.size(); ++i)
        if (semplice[i] == QLatin1Char('\n')) ++crlf;
    return posizione + crlf;
}

int posizioneCasella(const QString& conCrlf, int posizione) {
    // The reverse count: 3 in "a\r\nb" becomes 2. A position between CR and LF has already passed
    // the CR, so it lands before the break: 2 becomes 1.
    int togliere = 0;
    for (int i = 0; i < posizione && i < conCrlf.size(); ++i)
        if (conCrlf[i] == QLatin1Char('\r') && i + 1 < conCrlf.size() &&
            conCrlf[i + 1] == QLatin1Char('\n'))
            ++togliere;
    return posizione - togliere;
}

QString conCrlf(QString testo) {
    // Expects text whose breaks are a lone LF, as toPlainText gives it; an existing CR LF would
    // come out as CR CR LF.
    testo.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return testo;
}

QString senzaCrlf(QString testo) {
    // The pairs go first: if the lone CR were replaced before them, each CR LF would turn into two
    // breaks.
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    testo.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return testo;
}

// The shift state of an event as the older program's events carried it.
int statoDi(Qt::KeyboardModifiers modificatori) {
    int stato = 0;
    if (modificatori & Qt::ShiftModifier) stato |= StatoMaiuscolo;
    if (modificatori & Qt::ControlModifier) stato |= StatoCtrl;
    if (modificatori & Qt::AltModifier) stato |= 4;
    return stato;
}

// The key code of a key (letters and digits are their upper-case ASCII
// codes, as Qt's are).
int codiceDi(int tasto) {
    // Qt numbers Insert, Backspace and the Enter keys outside the ASCII range, so they need their
    // own cases. The result 0 means no code, and tastoRilasciato then skips the rule.
    switch (tasto) {
    case Qt::Key_Insert:
        return TastoIns;
    case Qt::Key_Backspace:
        return TastoBackspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return TastoInvio;
    default:
        return tasto >= 0x20 && tasto <= 0x7e ? tasto : 0;
    }
}

} // namespace

// --- the box as a Campo ----------------------------------------------------------------------

QString testoCasella(const QWidget* casella) {
    if (const auto* riga = qobject_cast<const QLineEdit*>(casella)) return riga->text();
    if (const auto* area = qobject_cast<const QPlainTextEdit*>(casella))
        return conCrlf(area->toPlainText());
    return {};
}

void impostaTestoCasella(QWidget* casella, const QString& testo) {
    if (auto* riga = qobject_cast<QLineEdit*>(casella)) {
        // Setting equal text again would still reset the caret and the undo history, so it is
        // skipped.
        if (riga->text() != testo) riga->setText(testo);
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(casella)) {
        const QString semplice = senzaCrlf(testo);
        if (area->toPlainText() != semplice) area->setPlainText(semplice);
    }
}

Campo leggeCampo(const QWidget* casella) {
    Campo campo;
    if (const auto* riga = qobject_cast<const QLineEdit*>(casella)) {
        campo.testo = riga->text();
        campo.soloLettura = riga->isReadOnly();
        // Without a selection QLineEdit reports a start of -1, so the caret position is taken
        // instead and the length stays 0.
        if (riga->hasSelectedText()) {
            campo.inizioSelezione = riga->selectionStart();
            campo.lunghezzaSelezione = int(riga->selectedText().size());
        } else {
            campo.inizioSelezione = riga->cursorPosition();
        }
    } else if (const auto* area = qobject_cast<const QPlainTextEdit*>(casella)) {
        const QString semplice = area->toPlainText();
        campo.testo = conCrlf(semplice);
        campo.soloLettura = area->isReadOnly();
        const QTextCursor cursore = area->textCursor();
        // Both ends are converted separately, so a break inside the selection counts as two
        // characters in its length. Without a selection both ends are the caret and the length is
        // 0.
        const int inizio = posizioneCampo(semplice, cursore.selectionStart());
        const int fine = posizioneCampo(semplice, cursore.selectionEnd());
        campo.inizioSelezione = inizio;
        campo.lunghezzaSelezione = fine - inizio;
    }
    return campo;
}

void scriveCampo(QWidget* casella, const Campo& campo) {
    impostaTestoCasella(casella, campo.testo);
    // A rule may leave the caret or selection outside its new text, so both ends are clamped: with
    // 5 characters, start 4 and length 3, the end 7 becomes 5 and one character is selected. A
    // negative length gives an empty selection.
    const int lunghezza = int(campo.testo.size());
    const int inizio = qBound(0, campo.inizioSelezione, lunghezza);
    const int fine = qBound(inizio, inizio + campo.lunghezzaSelezione, lunghezza);
    if (auto* riga = qobject_cast<QLineEdit*>(casella)) {
        if (fine > inizio)
            riga->setSelection(inizio, fine - inizio);
        else
            riga->setCursorPosition(inizio);
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(casella)) {
        QTextCursor cursore = area->textCursor();
        // The first setPosition places the anchor and the second, with KeepAnchor, moves only the
        // caret. The cursor is a copy, so nothing shows until setTextCursor.
        cursore.setPosition(posizioneCasella(campo.testo, inizio));
        if (fine > inizio)
            cursore.setPosition(posizioneCasella(campo.testo, fine), QTextCursor::KeepAnchor);
        area->setTextCursor(cursore);
    }
}

// --- the rules -------------------------------------------------------------------------------

RegolaCampo RegolaCampo::importo(const QString& modello) {
    RegolaCampo r;
    // The last argument but one carries the character on a press and the shift state on a release.
    // The template is captured by value, so the rule can outlive the caller's string.
    r.tasto = [modello](Campo& campo, int& carattere) {
        EventiPrezzo(EventoTasto, carattere, campo, carattere, modello);
    };
    r.rilascio = [modello](Campo& campo, int codice, int stato) {
        EventiPrezzo(EventoRilascio, codice, campo, stato, modello);
    };
    return r;
}

RegolaCampo RegolaCampo::numero(const QString& modello) {
    RegolaCampo r;
    r.tasto = [modello](Campo& campo, int& carattere) {
        EventiNumero(EventoTasto, carattere, campo, carattere, modello);
    };
    r.rilascio = [modello](Campo& campo, int codice, int stato) {
        EventiNumero(EventoRilascio, codice, campo, stato, modello);
    };
    // The only factory that sets finale; with the other rules formattaFinale does nothing.
    r.finale = [modello](Campo& campo) {
        int nessuno = 0;
        EventiNumero(EventoFormattaFinale, 0, campo, nessuno, modello);
    };
    return r;
}

RegolaCampo RegolaCampo::testo(const QString& extra) {
    RegolaCampo r;
    r.tasto = [extra](Campo&, int& carattere) {
        // Returns before PulisceTesto so that the Enter code reaches digita unchanged.
        if (carattere == TastoInvio) return; // a line break in a multi-line box
        if (carattere == TastoTabulazione) {
            carattere = TastoIgnorato;
            return;
        }
        carattere = PulisceTesto(carattere, extra);
    };
    r.rilascio = [extra](Campo& campo, int codice, int stato) {
        PulisceDopoIncolla(codice, stato, campo, extra);
    };
    return r;
}

RegolaCampo RegolaCampo::soloCaratteri(const QString& ammessi) {
    RegolaCampo r;
    r.tasto = [ammessi](Campo&, int& carattere) {
        // The match is case-sensitive: with "AB" allowed, a typed "a" is swallowed. An empty list
        // leaves only Backspace.
        if (carattere != TastoBackspace && !ammessi.contains(QChar(carattere)))
            carattere = TastoIgnorato;
    };
    return r;
}

// --- the adapter -----------------------------------------------------------------------------

AdattatoreCampo::AdattatoreCampo(QWidget* casellaDiTesto, RegolaCampo regolaDiTesto)
    : QObject(casellaDiTesto), casella(casellaDiTesto), regola(std::move(regolaDiTesto)) {
    // di finds the adapter by this name among the box's direct children, so the name and the
    // parent must stay as they are. As a child, the adapter is deleted with the box.
    setObjectName(QStringLiteral("AdattatoreCampo"));
    casella->installEventFilter(this);
}

AdattatoreCampo* AdattatoreCampo::collega(QLineEdit* casella, RegolaCampo regola) {
    // Binding again swaps the rule in the existing adapter. A second one would also receive every
    // key release, since releases are passed on, and the release rule would run twice.
    if (AdattatoreCampo* esistente = di(casella)) {
        esistente->impostaRegola(std::move(regola));
        return esistente;
    }
    return new AdattatoreCampo(casella, std::move(regola));
}

AdattatoreCampo* AdattatoreCampo::collega(QPlainTextEdit* casella, RegolaCampo regola) {
    if (AdattatoreCampo* esistente = di(casella)) {
        esistente->impostaRegola(std::move(regola));
        return esistente;
    }
    auto* adattatore = new AdattatoreCampo(casella, std::move(regola));
    // The mouse (context menu, drop) reaches the box through its viewport.
    casella->viewport()->installEventFilter(adattatore);
    return adattatore;
}

AdattatoreCampo* AdattatoreCampo::di(const QWidget* casella) {
    return casella ? casella->findChild<AdattatoreCampo*>(QStringLiteral("AdattatoreCampo"),
                                                          Qt::FindDirectChildrenOnly)
                   : nullptr;
}

void AdattatoreCampo::formattaFinale() {
    if (!regola.finale) return;
    // Unlike rilascia, this does not look at the read-only flag, so a read-only box is formatted
    // too.
    Campo campo = leggeCampo(casella);
    regola.finale(campo);
    scriveCampo(casella, campo);
}

bool AdattatoreCampo::eventFilter(QObject* oggetto, QEvent* evento) {
    // Set only while a drop is sent again below; the event passes through this filter a second
    // time and must reach the box, otherwise the sending would recurse without end.
    if (inRilascio) return false;
    switch (evento->type()) {
    case QEvent::KeyPress:
        return oggetto == casella && tastoPremuto(static_cast<QKeyEvent*>(evento));
    case QEvent::KeyRelease:
        return oggetto == casella && tastoRilasciato(static_cast<QKeyEvent*>(evento));
    case QEvent::ContextMenu:
        menuContestuale(static_cast<QContextMenuEvent*>(evento));
        return true;
    case QEvent::Drop: {
        // The box takes the drop first; then the text is cleaned as after
        // a paste with the mouse.
        inRilascio = true;
        QCoreApplication::sendEvent(oggetto, evento);
        inRilascio = false;
        rilascia(PulsanteDestro, StatoMouse);
        // The box has already handled the drop, so the original event stops here; passing it on
        // would insert the text twice.
        return true;
    }
    default:
        return false;
    }
}

bool AdattatoreCampo::tastoPremuto(QKeyEvent* evento) {
    if (leggeCampo(casella).soloLettura) return false;
    if (evento->matches(QKeySequence::Paste)) {
        // The box pastes; the cleaning follows on the key's release.
        const bool maiuscolo = evento->key() == Qt::Key_Insert;
        // Recorded now because Ctrl or Shift may be let go before the key itself, and the release
        // event would then no longer show the modifier.
        incollaCodice = maiuscolo ? TastoIns : TastoV;
        incollaStato = maiuscolo ? StatoMaiuscolo : StatoCtrl;
        return false;
    }
    const Qt::KeyboardModifiers scorciatoie =
        Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // Shift is not in the set, so capitals and shifted symbols still go to the rule.
    if (evento->modifiers() & scorciatoie) return false;

    int carattere = 0;
    switch (evento->key()) {
    case Qt::Key_Backspace:
        carattere = TastoBackspace;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Single-line boxes leave Enter to their window.
        if (!qobject_cast<QPlainTextEdit*>(casella)) return false;
        carattere = TastoInvio;
        break;
    default: {
        const QString testo = evento->text();
        // Control characters, such as the one Tab carries, and keys without text go back to the
        // box.
        if (testo.isEmpty() || testo[0].unicode() < 32 || testo[0].unicode() == 127) return false;
        carattere = testo[0].unicode();
    }
    }

    Campo campo = leggeCampo(casella);
    const Campo prima = campo;
    regola.tasto(campo, carattere);
    // The rule sees the box before the character is in it. Its changes are written first, so that
    // digita inserts at the caret, or over the selection, that the rule left.
    if (campo.testo != prima.testo || campo.inizioSelezione != prima.inizioSelezione ||
        campo.lunghezzaSelezione != prima.lunghezzaSelezione)
        scriveCampo(casella, campo);
    if (carattere != TastoIgnorato) digita(carattere);
    // The key is consumed even when the rule swallowed the character; otherwise the box would type
    // it after all.
    return true;
}

void AdattatoreCampo::digita(int carattere) {
    if (auto* riga = qobject_cast<QLineEdit*>(casella)) {
        // backspace and insert act on the selection when there is one, as ordinary typing does. No
        // key event is sent, so the rule is not run again.
        if (carattere == TastoBackspace)
            riga->backspace();
        else
            riga->insert(QString(QChar(carattere)));
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(casella)) {
        QTextCursor cursore = area->textCursor();
        if (carattere == TastoBackspace)
            cursore.deletePreviousChar();
        else if (carattere == TastoInvio)
            cursore.insertText(QStringLiteral("\n"));
        else
            cursore.insertText(QString(QChar(carattere)));
        area->setTextCursor(cursore);
    }
}

bool AdattatoreCampo::tastoRilasciato(QKeyEvent* evento) {
    if (evento->isAutoRepeat()) return false;
    // A pending paste waits for V or Insert: if Ctrl is released first its code is 0, nothing
    // runs, and the record stays until V comes up.
    if (incollaCodice != 0 &&
        (evento->key() == Qt::Key_Insert || evento->key() == Qt::Key_V)) {
        const int codice = incollaCodice, stato = incollaStato;
        incollaCodice = incollaStato = 0;
        rilascia(codice, stato);
        return false;
    }
    const int codice = codiceDi(evento->key());
    if (codice != 0) rilascia(codice, statoDi(evento->modifiers()));
    return false;
}

void AdattatoreCampo::menuContestuale(QContextMenuEvent* evento) {
    QPointer<QMenu> menu;
    if (auto* riga = qobject_cast<QLineEdit*>(casella))
        menu = riga->createStandardContextMenu();
    else if (auto* area = qobject_cast<QPlainTextEdit*>(casella))
        menu = area->createStandardContextMenu(evento->pos());
    if (!menu) return;
    // exec returns only once the menu is closed, so a paste chosen there is already in the box
    // when rilascia reads it.
    menu->exec(evento->globalPos());
    delete menu;
    // The release of the right button after the menu: a paste made there is cleaned.
    rilascia(PulsanteDestro, StatoMouse);
}

void AdattatoreCampo::rilascia(int codice, int stato) {
    if (!regola.rilascio || leggeCampo(casella).soloLettura) return;
    Campo campo = leggeCampo(casella);
    const Campo prima = campo;
    regola.rilascio(campo, codice, stato);
    // Writing back an unchanged Campo would not be neutral: it holds only the start and length of
    // a selection, so a caret at the left end would jump to the right end.
    if (campo.testo != prima.testo || campo.inizioSelezione != prima.inizioSelezione ||
        campo.lunghezzaSelezione != prima.lunghezzaSelezione)
        scriveCampo(casella, campo);
}
