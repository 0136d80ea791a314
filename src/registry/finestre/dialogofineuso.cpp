/*
 * Puts a window over a FineUso that the caller owns, keeping no copy of its date or reason, so
 * that object must outlive the dialog. Typing writes the reason into it at once, while a date
 * click or the cancel-use button lets it change itself and then calls aggiorna() to copy its state
 * back into the widgets. "O.K." runs the logic's ok() before accepting; "ANNULLA" only rejects,
 * and does not restore what was typed or picked.
 */
#include "registry/finestre/dialogofineuso.h"

#include "registry/fineuso.h"
#include "util/finestre/adattatorecampo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int TWIPS_PER_PIXEL = 15;
} // namespace

DialogoFineUso::DialogoFineUso(FineUso& fineUso, QWidget* genitore)
    : QDialog(genitore), logica(fineUso) {
    setObjectName(QStringLiteral("frmFineUso"));
    setWindowTitle(FineUso::titolo());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    // 6000 twips at 15 to the pixel give 400 pixels.
    setMinimumWidth(6000 / TWIPS_PER_PIXEL);

    auto* colonna = new QVBoxLayout(this);
    auto* campi = new QGridLayout;
    lbData = new QLabel(QStringLiteral("Data di FINE USO"), this);
    lbData->setObjectName(QStringLiteral("lbData"));
    txtData = new QPushButton(this);
    txtData->setObjectName(QStringLiteral("txtData"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in the reason box
    // would then press one of them.
    txtData->setAutoDefault(false);
    txtData->setCursor(Qt::PointingHandCursor);
    // The sample has one digit more than a ten-character date, and 16 pixels are added around it.
    txtData->setMinimumWidth(
        QFontMetrics(font()).horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    connect(txtData, &QPushButton::clicked, this, [this] { scegliData(); });
    lbMotivazione = new QLabel(QStringLiteral("Motivazione di Fine Uso"), this);
    lbMotivazione->setObjectName(QStringLiteral("lbMotivazione"));
    txtMotivazione = new QLineEdit(this);
    txtMotivazione->setObjectName(QStringLiteral("txtMotivazione"));
    AdattatoreCampo::collega(txtMotivazione, RegolaCampo::testo());
    lbMotivazione->setBuddy(txtMotivazione);
    connect(txtMotivazione, &QLineEdit::textChanged, this,
            [this](const QString& testo) { logica.motivazione = testo; });
    // A QLabel has no clicked signal, so eventFilter() watches the mouse for both captions.
    for (QLabel* etichetta : {lbData, lbMotivazione}) {
        etichetta->setCursor(Qt::PointingHandCursor);
        etichetta->installEventFilter(this);
    }
    auto* annullaFineUso = new QPushButton(QStringLiteral("Annulla Fine Uso"), this);
    annullaFineUso->setObjectName(QStringLiteral("cmdAnnullaFineUso"));
    annullaFineUso->setAutoDefault(false);
    connect(annullaFineUso, &QPushButton::clicked, this, [this] {
        logica.annullaFineUso();
        aggiorna();
    });
    campi->addWidget(lbData, 0, 0);
    campi->addWidget(txtData, 0, 1);
    campi->addWidget(annullaFineUso, 0, 2);
    campi->addWidget(lbMotivazione, 1, 0);
    campi->addWidget(txtMotivazione, 1, 1, 1, 3);
    campi->setColumnStretch(3, 1);
    colonna->addLayout(campi);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    auto* annulla = new QPushButton(QStringLiteral("ANNULLA"), this);
    annulla->setObjectName(QStringLiteral("cmdAnnulla"));
    annulla->setAutoDefault(false);
    auto* ok = new QPushButton(QStringLiteral("O.K."), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setAutoDefault(false);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, [this] {
        logica.ok();
        accept();
    });
    pulsanti->addWidget(annulla);
    pulsanti->addWidget(ok);
    colonna->addLayout(pulsanti);
    aggiorna();
}

void DialogoFineUso::aggiorna() {
    txtData->setText(logica.data);
    txtData->setAccessibleName(QStringLiteral("Data di FINE USO ") + logica.data);
    // setText() would move the caret to the end, so a text that already matches is left alone.
    if (txtMotivazione->text() != logica.motivazione) txtMotivazione->setText(logica.motivazione);
}

void DialogoFineUso::scegliData() {
    logica.scegliData();
    aggiorna();
}

bool DialogoFineUso::eventFilter(QObject* oggetto, QEvent* evento) {
    // The event type is tested before the cast, which is valid only for a mouse event.
    if ((oggetto == lbData || oggetto == lbMotivazione) &&
        evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        scegliData();
        return true;
    }
    return QDialog::eventFilter(oggetto, evento);
}
