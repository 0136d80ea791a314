/*
 * Creates push buttons that do not take the dialog's default role by themselves, and ties actions
 * to a button's change of state.
 */
#include "util/finestre/pulsanti.h"

#include <QPushButton>
#include <QRadioButton>

QPushButton* pulsante(const QString& testo, const QString& nome, QWidget* genitore) {
    auto* p = new QPushButton(testo, genitore);
    p->setObjectName(nome);
    p->setAutoDefault(false);
    return p;
}

void quandoCambia(QAbstractButton* pulsante, QObject* contesto,
                  std::function<void(bool spuntato)> azione) {
    const bool opzione = qobject_cast<QRadioButton*>(pulsante) != nullptr;
    QObject::connect(pulsante, &QAbstractButton::toggled, contesto,
                     [opzione, azione = std::move(azione)](bool spuntato) {
                         // Ticking one option of a group unticks another, which emits toggled too;
                         // without this, one choice would run two actions.
                         if (opzione && !spuntato) return;
                         azione(spuntato);
                     });
}
