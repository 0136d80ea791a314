#include "util/finestre/casellacampo.h"

#include "util/tasti.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <memory>

namespace {

int statoDi(Qt::KeyboardModifiers modificatori) {
    int stato = 0;
    if (modificatori & Qt::ShiftModifier) stato |= StatoMaiuscolo;
    if (modificatori & Qt::ControlModifier) stato |= StatoCtrl;
    if (modificatori & Qt::AltModifier) stato |= 4;
    return stato;
}

// The key code of the older fields: letters and digits as their capital
// ASCII code, Insert 45; 0 for keys the rules never look at.
int codiceTasto(int tasto) {
    if (tasto == Qt::Key_Insert) return TastoIns;
    if ((tasto >= Qt::Key_0 && tasto <= Qt::Key_9) || (tasto >= Qt::Key_A && tasto <= Qt::Key_Z))
        return tasto;
    return 0;
}

// The character a key press types, 0 when it types none.
int carattereDi(const QKeyEvent& evento) {
    if (evento.key() == Qt::Key_Backspace) return TastoBackspace;
    if (evento.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return 0;
    const QString testo = evento.text();
    if (testo.size() != 1) return 0;
    const QChar c = testo[0];
    return c.unicode() >= 32 && c.unicode() != 127 ? c.unicode() : 0;
}

} // namespace

CasellaCampo::CasellaCampo(QWidget* genitore) : QLineEdit(genitore) {}

void CasellaCampo::impostaRegole(RegolaTasto tasto, RegolaRilascio rilascio) {
    regolaTasto = std::move(tasto);
    regolaRilascio = std::move(rilascio);
}

Campo CasellaCampo::campo() const {
    Campo c;
    c.testo = text();
    if (hasSelectedText()) {
        c.inizioSelezione = selectionStart();
        c.lunghezzaSelezione = int(selectedText().size());
    } else {
        c.inizioSelezione = cursorPosition();
    }
    c.soloLettura = isReadOnly();
    return c;
}

void CasellaCampo::impostaCampo(const Campo& c) {
    if (c.testo != text()) setText(c.testo);
    if (c.lunghezzaSelezione > 0)
        setSelection(c.inizioSelezione, c.lunghezzaSelezione);
    else
        setCursorPosition(c.inizioSelezione);
}

void CasellaCampo::keyPressEvent(QKeyEvent* evento) {
    if (evento->matches(QKeySequence::Paste)) {
        // Cleaned at once, not only when the keys are released: Ctrl may be
        // let go before V.
        QLineEdit::keyPressEvent(evento);
        if (evento->key() == Qt::Key_Insert)
            rilascio(TastoIns, StatoMaiuscolo);
        else
            rilascio(TastoV, StatoCtrl);
        return;
    }
    const int carattere = carattereDi(*evento);
    if (!regolaTasto || carattere == 0 || isReadOnly()) {
        QLineEdit::keyPressEvent(evento);
        return;
    }
    Campo c = campo();
    regolaTasto(c, carattere);
    impostaCampo(c);
    evento->accept();
}

void CasellaCampo::keyReleaseEvent(QKeyEvent* evento) {
    QLineEdit::keyReleaseEvent(evento);
    if (!evento->isAutoRepeat()) rilascio(codiceTasto(evento->key()), statoDi(evento->modifiers()));
}

void CasellaCampo::mouseReleaseEvent(QMouseEvent* evento) {
    QLineEdit::mouseReleaseEvent(evento);
    // The middle button pastes the selection on X11 desktops.
    if (evento->button() == Qt::MiddleButton) rilascio(PulsanteDestro, StatoMouse);
}

void CasellaCampo::contextMenuEvent(QContextMenuEvent* evento) {
    // The menu runs here so that its paste is followed by the cleaning, as
    // the right button's release followed it in the older fields.
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    menu->exec(evento->globalPos());
    rilascio(PulsanteDestro, StatoMouse);
}

void CasellaCampo::dropEvent(QDropEvent* evento) {
    QLineEdit::dropEvent(evento);
    rilascio(PulsanteDestro, StatoMouse);
}

void CasellaCampo::rilascio(int codice, int stato) {
    if (!regolaRilascio || isReadOnly()) return;
    Campo c = campo();
    regolaRilascio(c, codice, stato);
    impostaCampo(c);
}
