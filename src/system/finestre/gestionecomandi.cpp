/*
 * Builds the save bar and switches it between two states, pulito and modificato, which set
 * captions, enabled buttons and the modifica flag together. It does not act on a click: it emits
 * comando with the button's index, and its owner does the work and chooses the state. A new bar
 * starts clean.
 */
#include "system/finestre/gestionecomandi.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {
constexpr int TWIPS_PER_PIXEL = 15;
} // namespace

GestioneComandi::GestioneComandi(QWidget* genitore, const QString& didascalia3, int larghezza3,
                                 const QString& prefisso)
    : QWidget(genitore) {
    auto* riga = new QHBoxLayout(this);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->addStretch(1);
    // Without a caption, button 3 is not created and its slot stays null.
    const int quanti = didascalia3.isEmpty() ? 3 : 4;
    // Laid out right to left: the last added is button 0, at the right edge.
    for (int i = quanti - 1; i >= 0; --i) {
        auto* pulsante = new QPushButton(this);
        pulsante->setObjectName(prefisso + QLatin1Char('_') + QString::number(i));
        pulsante->setAutoDefault(false);
        pulsanti[i] = pulsante;
        riga->addWidget(pulsante);
        connect(pulsante, &QPushButton::clicked, this, [this, i] { Q_EMIT comando(i); });
    }
    // 1600 / 15 gives 106 pixels. It is only a minimum, so a longer caption can still widen the
    // button.
    pulsanti[0]->setMinimumWidth(1600 / TWIPS_PER_PIXEL);
    if (pulsanti[3]) {
        pulsanti[3]->setText(didascalia3);
        if (larghezza3 > 0) pulsanti[3]->setMinimumWidth(larghezza3 / TWIPS_PER_PIXEL);
    }
    pulito();
}

// Null for an index outside 0 to 3, and for 3 when that button was not created.
QPushButton* GestioneComandi::cmdOK(int indice) const {
    return indice >= 0 && indice < 4 ? pulsanti[indice] : nullptr;
}

void GestioneComandi::pulito() {
    modifica = false;
    pulsanti[0]->setText(QStringLiteral("Chiude"));
    pulsanti[1]->setText(QStringLiteral("Annulla"));
    pulsanti[2]->setText(QStringLiteral("Salva"));
    pulsanti[1]->setEnabled(false);
    pulsanti[2]->setEnabled(false);
}

// Calling it again replaces the caption: without an argument, an earlier caption of the caller's
// gives way to "Salva e Chiude".
void GestioneComandi::modificato(const QString& didascalia0) {
    modifica = true;
    pulsanti[0]->setText(didascalia0.isEmpty() ? QStringLiteral("Salva e Chiude") : didascalia0);
    pulsanti[1]->setEnabled(true);
    pulsanti[2]->setEnabled(true);
}
