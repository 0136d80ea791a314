/*
 * Lets the user edit the field of a RichiestaInput, which holds the data and the rules while the
 * dialog holds the widgets. One box is built for each of the four modes, and the request's current
 * mode decides which is visible. Keys pass through the request and back to the box; accept hands
 * over the final field and closes only if the request agrees, while reject cancels it. The request
 * is kept by reference and must outlive the dialog.
 */
#include "util/finestre/dialogoinput.h"

#include "platform/finestre/interazione_qt.h"
#include "util/finestre/casellacampo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

DialogoInput::DialogoInput(RichiestaInput& richiestaInput, QWidget* genitore)
    : QDialog(genitore), richiesta(richiestaInput) {
    setObjectName(QStringLiteral("frmInput01"));
    setMinimumWidth(5400 / 15);
    auto* colonna = new QVBoxLayout(this);

    lbPrompt = new QLabel(this);
    lbPrompt->setObjectName(QStringLiteral("lbPrompt"));
    lbPrompt->setWordWrap(true);
    lbPrompt->setAlignment(Qt::AlignCenter);
    lbPrompt->setTextFormat(Qt::PlainText);
    colonna->addWidget(lbPrompt, 1);

    const ModoInput modi[] = {ModoInput::Numero, ModoInput::Importo, ModoInput::NomeFile,
                              ModoInput::Generico};
    for (ModoInput modo : modi) {
        auto* casellaModo = new CasellaCampo(this);
        const int m = int(modo);
        casellaModo->setObjectName(QStringLiteral("txtInput_%1").arg(m));
        if (modo == ModoInput::Numero || modo == ModoInput::Importo)
            casellaModo->setAlignment(Qt::AlignCenter);
        casellaModo->impostaRegole(
            [this](Campo& campo, int carattere) {
                // The request works on its own field, so the box's state goes in before the key
                // and the result comes back after it; otherwise cursor moves made in the box would
                // be lost.
                richiesta.campo() = campo;
                richiesta.digita(carattere);
                campo = richiesta.campo();
            },
            [this](Campo& campo, int codice, int stato) {
                richiesta.campo() = campo;
                richiesta.rilascia(codice, stato);
                campo = richiesta.campo();
            });
        casellaModo->hide();
        caselle[m] = casellaModo;
        colonna->addWidget(casellaModo);
    }

    auto* riga = new QHBoxLayout;
    riga->addStretch(1);
    cmdOK = new QPushButton(QStringLiteral("O.K."), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true); // Enter in the field
    cmdAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    cmdAnnulla->setAutoDefault(false);
    riga->addWidget(cmdOK);
    riga->addWidget(cmdAnnulla);
    riga->addStretch(1);
    colonna->addLayout(riga);
    connect(cmdOK, &QPushButton::clicked, this, &DialogoInput::accept);
    connect(cmdAnnulla, &QPushButton::clicked, this, &DialogoInput::reject);

    aggiorna();
}

void DialogoInput::aggiorna() {
    setWindowTitle(richiesta.titolo());
    lbPrompt->setText(testoVisibile(richiesta.prompt()));
    for (int m = 0; m < 4; ++m) {
        CasellaCampo* c = caselle[m];
        const bool attiva = m == int(richiesta.modo());
        c->setVisible(attiva);
        if (!attiva) continue;
        const QSignalBlocker blocco(c);
        c->setAccessibleName(richiesta.nomeCampo());
        // A limit of zero or less leaves QLineEdit's usual 32767. It is set before the field,
        // which a shorter earlier limit would cut.
        c->setMaxLength(richiesta.lunghezzaMassima() > 0 ? richiesta.lunghezzaMassima() : 32767);
        c->impostaCampo(richiesta.campo());
    }
}

void DialogoInput::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    casellaAttiva()->setFocus(Qt::OtherFocusReason);
    casellaAttiva()->impostaCampo(richiesta.campo());
}

void DialogoInput::accept() {
    richiesta.campo() = casellaAttiva()->campo();
    // The request may alter the field while judging it, so the field is shown again whatever the
    // answer; a refusal keeps the dialog open.
    const bool chiude = richiesta.ok();
    casellaAttiva()->impostaCampo(richiesta.campo());
    if (!chiude) {
        casellaAttiva()->setFocus(Qt::OtherFocusReason);
        return;
    }
    QDialog::accept();
}

void DialogoInput::reject() {
    richiesta.annulla();
    QDialog::reject();
}
