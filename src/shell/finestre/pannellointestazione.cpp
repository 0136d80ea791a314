/*
 * Builds a panel that shows a letterhead and reports what the user asks for, without changing the
 * letterhead itself. mostra hands the value to the preview and sets the frame box and the
 * alignment options from it. The user's actions leave as signals: the title, the preview and a
 * click on the bare panel share editorRichiesto, while the box and the options have a signal each.
 */
#include "shell/finestre/pannellointestazione.h"

#include "shell/finestre/anteprimaintestazione.h"
#include "shell/finestre/colori.h"
#include "util/finestre/pulsanti.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>

namespace {
// The title bar: white bold text on dark blue, with no border; a button, so
// that a click or the keyboard opens the editor.
class TitoloIntestazione : public QPushButton {
public:
    using QPushButton::QPushButton;
    QSize sizeHint() const override {
        // Measured at each call, so the bold font set after construction counts: a text 120 wide
        // in a font 15 high gives 128 x 19.
        const QFontMetrics misure(font());
        return {misure.horizontalAdvance(text()) + 8, misure.height() + 4};
    }
    // Equal to the size hint, so that a layout does not squeeze the title below its whole text.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // Paints without the base class, so nothing of the style's button look appears. The focus
    // rectangle must therefore be drawn here, or a keyboard user could not see where the focus is.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(BLU_SCURO));
        p.setPen(Qt::white);
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
        if (hasFocus()) {
            QStyleOptionFocusRect opzione;
            opzione.initFrom(this);
            opzione.rect = rect().adjusted(1, 1, -1, -1);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opzione, &p, this);
        }
    }
};
} // namespace

PannelloIntestazione::PannelloIntestazione(QWidget* genitore) : QFrame(genitore) {
    setObjectName(QStringLiteral("frmIntestazione"));
    setAccessibleName(QStringLiteral("Intestazione documento"));
    setFrameShape(QFrame::StyledPanel);
    setCursor(Qt::PointingHandCursor);
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(4, 0, 4, 4);
    colonna->setSpacing(2);

    titolo = new TitoloIntestazione(QStringLiteral("INTESTAZIONE DOCUMENTO"), this);
    titolo->setObjectName(QStringLiteral("lbIntestazione"));
    // Keeps Enter, pressed in another control of a dialog, from clicking the title.
    titolo->setAutoDefault(false);
    titolo->setToolTip(QStringLiteral("Modifica l'intestazione dei documenti"));
    // Starts from the button's own font so that family and size stay and only the weight changes.
    QFont grassetto = titolo->font();
    grassetto.setBold(true);
    titolo->setFont(grassetto);
    connect(titolo, &QPushButton::clicked, this, &PannelloIntestazione::editorRichiesto);
    // The frame box beside the title: the seven lines need the height.
    auto* rigaTitolo = new QHBoxLayout;
    rigaTitolo->addWidget(titolo, 1);
    chRiquadro = new QCheckBox(QStringLiteral("Riquadra intestazioni"), this);
    chRiquadro->setObjectName(QStringLiteral("chRiquadro"));
    quandoCambia(chRiquadro, this, [this](bool si) { Q_EMIT riquadroCambiato(si); });
    rigaTitolo->addWidget(chRiquadro);
    colonna->addLayout(rigaTitolo);

    vista = new AnteprimaIntestazione(this);
    vista->setAccessibleName(QStringLiteral("Intestazione predefinita dell'Utente"));
    vista->attivabileDaTastiera();
    connect(vista, &AnteprimaIntestazione::cliccata, this, &PannelloIntestazione::editorRichiesto);
    colonna->addWidget(vista, 1);

    frmAllineamento = new QFrame(this);
    frmAllineamento->setObjectName(QStringLiteral("frmAllineamento"));
    frmAllineamento->setAccessibleName(QStringLiteral("Allineamento delle intestazioni"));
    auto* allinea = new QHBoxLayout(frmAllineamento);
    allinea->setContentsMargins(4, 0, 4, 0);
    // The order is that of the Allineamento values: k is the button's id, its place in alOption
    // and the number emitted, so moving a caption alone would change what a choice means.
    const char* didascalie[3] = {"a Sinistra", "a Destra", "Centrato"};
    auto* gruppo = new QButtonGroup(this);
    for (int k = 0; k < 3; ++k) {
        auto* opzione = new QRadioButton(QString::fromUtf8(didascalie[k]), frmAllineamento);
        opzione->setObjectName(QStringLiteral("alOption_%1").arg(k));
        gruppo->addButton(opzione, k);
        allinea->addWidget(opzione);
        quandoCambia(opzione, this, [this, k](bool) { Q_EMIT allineamentoCambiato(k); });
        alOption[size_t(k)] = opzione;
    }
    colonna->addWidget(frmAllineamento);
}

// Box and options are set whatever the mode, and only their visibility depends on it: options "11"
// leave the box checked but hidden.
void PannelloIntestazione::mostra(const Intestazione& intestazione) {
    vista->mostra(intestazione);
    const bool testuale = intestazione.modo() == ModoTestuale;
    {
        // Without the blocker, setChecked would emit toggled and a letterhead merely being shown
        // could pass for a user's change.
        const QSignalBlocker blocco(chRiquadro);
        chRiquadro->setChecked(intestazione.riquadrata());
    }
    chRiquadro->setVisible(testuale);
    frmAllineamento->setVisible(testuale);
    // The value indexes an array of three, so it is brought into range first: 5 becomes 2, -1
    // becomes 0.
    const int allineamento = qBound(0, intestazione.allineamento, 2);
    const QSignalBlocker blocco(alOption[size_t(allineamento)]);
    alOption[size_t(allineamento)]->setChecked(true);
}

void PannelloIntestazione::mouseReleaseEvent(QMouseEvent* evento) {
    // The panel itself, around the controls; not beside the frame box nor
    // in the alignment's frame between its options.
    const QWidget* sotto = childAt(evento->position().toPoint());
    // childAt gives the deepest visible child, hence an option rather than its frame; isAncestorOf
    // covers that case and the comparison covers the frame itself. With no child under the pointer
    // the click belongs to the panel and opens the editor.
    const bool opzioni = sotto && (sotto == chRiquadro || sotto == frmAllineamento ||
                                   frmAllineamento->isAncestorOf(sotto));
    if (evento->button() != Qt::LeftButton || opzioni) {
        QFrame::mouseReleaseEvent(evento);
        return;
    }
    evento->accept();
    Q_EMIT editorRichiesto();
}
