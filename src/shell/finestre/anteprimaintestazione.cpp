/*
 * Builds the letterhead preview from child labels stacked in one column and shows or hides them by
 * mode. The constructor creates the widgets once; mostra() only refills them, so it can be called
 * again whenever the letterhead changes. Clicks on the children arrive through eventFilter() and
 * clicks on the bare widget through mouseReleaseEvent(), and both end in the signal cliccata().
 * The labels get key presses only after attivabileDaTastiera() has let them take the focus.
 */
#include "shell/finestre/anteprimaintestazione.h"

#include "shell/finestre/caratteri_qt.h"
#include "shell/finestre/colori.h"
#include "shell/finestre/corniceintestazione.h"
#include "shell/finestre/logo_qt.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>

namespace {
// A label that takes the focus lays its text out in a text document (a
// costly thing on the window's first paint). The line's text is set as a
// plain label's; Qt makes the document once the line gets the focus.
void impostaTestoRiga(QLabel* etichetta, const QString& testo) {
    const Qt::FocusPolicy politica = etichetta->focusPolicy();
    etichetta->setFocusPolicy(Qt::NoFocus);
    etichetta->setText(testo);
    // Putting the old policy back keeps a line in the Tab order when mostra() refills it after
    // attivabileDaTastiera().
    etichetta->setFocusPolicy(politica);
}
} // namespace

AnteprimaIntestazione::AnteprimaIntestazione(QWidget* genitore) : QFrame(genitore) {
    installaSostitutiFont();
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
    QPalette blu = txtCartaIntestata->palette();
    blu.setColor(QPalette::WindowText, QColor(BLU_SCURO));
    txtCartaIntestata->setPalette(blu);
    txtCartaIntestata->setAlignment(Qt::AlignCenter);
    txtCartaIntestata->setWordWrap(true);
    colonna->addWidget(txtCartaIntestata);

    cornice = new CorniceIntestazione(this);
    auto* linee = new QVBoxLayout(cornice);
    linee->setContentsMargins(6, 3, 6, 3);
    linee->setSpacing(0);
    for (int k = 0; k < RIGHE_INTESTAZIONE; ++k) {
        auto* etichetta = new QLabel(cornice);
        etichetta->setObjectName(QStringLiteral("txtUtente_%1").arg(k));
        // Without this a text that looks like markup would be shown formatted instead of as typed.
        etichetta->setTextFormat(Qt::PlainText);
        etichetta->installEventFilter(this);
        // The index ties each label to the entry of Intestazione::righe with the same number,
        // which mostra() relies on.
        righe[size_t(k)] = etichetta;
        linee->addWidget(etichetta);
    }
    colonna->addWidget(cornice);

    picLogo = new QLabel(this);
    picLogo->setObjectName(QStringLiteral("PicLogo"));
    picLogo->setAccessibleName(QStringLiteral("Logo"));
    picLogo->setAlignment(Qt::AlignCenter);
    picLogo->setWordWrap(true);
    // Integer division: 2085 / 15 is 139, halved to 69, about half the greatest height mostra()
    // gives the picture.
    picLogo->setMinimumHeight(2085 / 15 / 2);
    picLogo->installEventFilter(this);
    colonna->addWidget(picLogo, 1);
    txtCartaIntestata->installEventFilter(this);
    cornice->installEventFilter(this);
}

void AnteprimaIntestazione::mostra(const Intestazione& intestazione) {
    const int modo = intestazione.modo();
    // (Set only when it changes: a word-wrapped label lays its text out anew.)
    if (const QString testo = intestazione.etichettaModo(); txtCartaIntestata->text() != testo)
        txtCartaIntestata->setText(testo);
    txtCartaIntestata->setVisible(modo == ModoCartaIntestata || modo == ModoNessuna);

    cornice->setVisible(modo == ModoTestuale);
    // Framed: a thicker solid border; otherwise a thin dotted one.
    cornice->impostaRiquadrata(intestazione.riquadrata());
    for (int k = 0; k < RIGHE_INTESTAZIONE; ++k) {
        const RigaIntestazione& r = intestazione.righe[size_t(k)];
        QLabel* etichetta = righe[size_t(k)];
        const QFont font = fontDellaRiga(r.font, r.dimensione, r.grassetto, r.corsivo);
        etichetta->setFont(font);
        // A line never shrinks below its font: squeezed, the lines overlap.
        etichetta->setMinimumHeight(QFontMetrics(font).height());
        etichetta->setAlignment(allineamentoDi(r.allineamento));
        impostaTestoRiga(etichetta, r.testo);
        etichetta->setAccessibleName(ETICHETTE_RIGHE_INTESTAZIONE[size_t(k)]);
        etichetta->setAccessibleDescription(r.testo);
    }

    picLogo->setVisible(modo == ModoLogo);
    if (modo == ModoLogo) {
        const QImage immagine = immagineLogo(intestazione.figuraLogo);
        if (!immagine.isNull()) {
            // The picture is fitted into a 292 by 139 box with its proportions kept: one of 584 by
            // 200 becomes 292 by 100. Smaller pictures are enlarged to the box too.
            picLogo->setPixmap(QPixmap::fromImage(immagine.scaled(
                4380 / 15, 2085 / 15, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        } else {
            QString didascalia = intestazione.didascaliaLogo;
            didascalia.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            // A QLabel holds either a text or a picture, so setting the caption also drops a
            // picture shown earlier.
            picLogo->setText(didascalia.trimmed());
        }
        picLogo->setAccessibleDescription(formaPulitaLogo(intestazione.didascaliaLogo));
    } else {
        picLogo->clear();
    }
}

// May be called before or after mostra(), which leaves the focus policies as it finds them. The
// frame itself stays out of the Tab order.
void AnteprimaIntestazione::attivabileDaTastiera() {
    for (QLabel* riga : righe) riga->setFocusPolicy(Qt::StrongFocus);
    picLogo->setFocusPolicy(Qt::StrongFocus);
    txtCartaIntestata->setFocusPolicy(Qt::StrongFocus);
}

// Sees the events of the labels and the frame before they do. Returning true ends the event there,
// so a click on a line does not also reach the frame or mouseReleaseEvent() and is announced once.
// Everything else goes on to its widget.
bool AnteprimaIntestazione::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        Q_EMIT cliccata();
        return true;
    }
    if (evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter || tasto == Qt::Key_Space) {
            Q_EMIT cliccata();
            return true;
        }
    }
    return QFrame::eventFilter(oggetto, evento);
}

// Reached by clicks on parts no visible child covers, since the filter consumes left releases on
// the children.
void AnteprimaIntestazione::mouseReleaseEvent(QMouseEvent* evento) {
    if (evento->button() != Qt::LeftButton) {
        QFrame::mouseReleaseEvent(evento);
        return;
    }
    // Taken here: the window around does not get the same click again.
    evento->accept();
    Q_EMIT cliccata();
}
