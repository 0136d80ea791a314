#include "util/finestre/pulsanti.h"

#include <QPushButton>

QPushButton* pulsante(const QString& testo, const QString& nome, QWidget* genitore) {
    auto* p = new QPushButton(testo, genitore);
    p->setObjectName(nome);
    p->setAutoDefault(false);
    return p;
}
