#include "shell/finestre/anteprimaintestazione.h"

#include "shell/finestre/logo_qt.h"
#include "shell/logo.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>

namespace {
Qt::Alignment allineamentoDi(int allineamento) {
    switch (allineamento) {
    case AllineaSinistra:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case AllineaDestra:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    }
}
} // namespace

AnteprimaIntestazione::AnteprimaIntestazione(QWidget* genitore) : QFrame(genitore) {
    setObjectName(QStringLiteral("anteprimaIntestazione"));
    setAccessibleName(QStringLiteral("Intestazione del documento"));
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);

    txtCartaIntestata = new QLabel(this);
    txtCartaIntestata->setObjectName(QStringLiteral("txtCartaIntestata"));
    QFont grande = font();
    grande.setPointSizeF(13.5);
    grande.setBold(true);
    txtCartaIntestata->setFont(grande);
    txtCartaIntestata->setStyleSheet(QStringLiteral("color: #000080;"));
    txtCartaIntestata->setAlignment(Qt::AlignCenter);
    txtCartaIntestata->setWordWrap(true);
    colonna->addWidget(txtCartaIntestata);

    cornice = new QFrame(this);
    cornice->setObjectName(QStringLiteral("cornice"));
    auto* linee = new QVBoxLayout(cornice);
    linee->setSpacing(0);
    for (int k = 0; k < RIGHE_INTESTAZIONE; ++k) {
        auto* etichetta = new QLabel(cornice);
        etichetta->setObjectName(QStringLiteral("txtUtente_%1").arg(k));
        etichetta->setTextFormat(Qt::PlainText);
        etichetta->installEventFilter(this);
        righe[size_t(k)] = etichetta;
        linee->addWidget(etichetta);
    }
    colonna->addWidget(cornice);

    picLogo = new QLabel(this);
    picLogo->setObjectName(QStringLiteral("PicLogo"));
    picLogo->setAccessibleName(QStringLiteral("Logo"));
    picLogo->setAlignment(Qt::AlignCenter);
    picLogo->setWordWrap(true);
    picLogo->setMinimumHeight(2085 / 15 / 2);
    picLogo->installEventFilter(this);
    colonna->addWidget(picLogo, 1);
    txtCartaIntestata->installEventFilter(this);
    cornice->installEventFilter(this);
}

void AnteprimaIntestazione::mostra(const Intestazione& intestazione) {
    const int modo = intestazione.modo();
    txtCartaIntestata->setText(intestazione.etichettaModo());
    txtCartaIntestata->setVisible(modo == ModoCartaIntestata || modo == ModoNessuna);

    cornice->setVisible(modo == ModoTestuale);
    // Framed: a thicker solid border; otherwise a thin dotted one.
    cornice->setStyleSheet(intestazione.riquadrata()
                               ? QStringLiteral("#cornice { border: 2px solid black; "
                                                "border-radius: 8px; }")
                               : QStringLiteral("#cornice { border: 1px dotted gray; }"));
    for (int k = 0; k < RIGHE_INTESTAZIONE; ++k) {
        const RigaIntestazione& r = intestazione.righe[size_t(k)];
        QLabel* etichetta = righe[size_t(k)];
        QFont carattere(r.font);
        carattere.setPointSizeF(r.dimensione > 0 ? r.dimensione : 10);
        carattere.setBold(r.grassetto);
        carattere.setItalic(r.corsivo);
        etichetta->setFont(carattere);
        etichetta->setAlignment(allineamentoDi(r.allineamento));
        etichetta->setText(r.testo);
        etichetta->setAccessibleName(ETICHETTE_RIGHE_INTESTAZIONE[size_t(k)] +
                                     QStringLiteral(": ") + r.testo);
    }

    picLogo->setVisible(modo == ModoLogo);
    if (modo == ModoLogo) {
        ImmagineLogoQt immagine;
        const QString percorso = formaPulitaLogo(intestazione.didascaliaLogo);
        if (!percorso.isEmpty() && immagine.carica(percorso)) {
            picLogo->setPixmap(QPixmap::fromImage(immagine.figura().scaled(
                4380 / 15, 2085 / 15, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        } else {
            QString didascalia = intestazione.didascaliaLogo;
            didascalia.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            picLogo->setText(didascalia.trimmed());
        }
    } else {
        picLogo->clear();
    }
}

bool AnteprimaIntestazione::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        Q_EMIT cliccata();
        return true;
    }
    return QFrame::eventFilter(oggetto, evento);
}

void AnteprimaIntestazione::mouseReleaseEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::LeftButton) Q_EMIT cliccata();
    QFrame::mouseReleaseEvent(evento);
}
