/*
 * Drives windows and text grids in tests with synthetic mouse, keyboard and accessibility events,
 * and measures whether the texts of a window fit their controls. Named buttons are looked up with
 * trova, which records a failure and gives null, so the callers return early on a miss. The grid
 * helpers build on one another: scriveInCella clicks with cliccaCella, empties the editor found
 * over the cell and hands the text to digita. quandoAppareDialogo has to be armed before the
 * action that opens a modal dialog, because that action does not return until the dialog closes.
 */
#include "supporto/finestre/comandi_finestre.h"

#include "grid/finestre/grigliatesto.h"
#include "grid/finestre/modellogriglia.h"
#include "util/finestre/adattatorecampo.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QRadioButton>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <memory>

void clicca(const QWidget& finestra, const QString& nome) {
    auto* pulsante = trova<QAbstractButton>(finestra, nome);
    if (!pulsante) return;
    // EXPECT records the failure without leaving the function, so the click is still sent to a
    // disabled button.
    EXPECT_TRUE(pulsante->isEnabled()) << "pulsante disabilitato: " << nome.toStdString();
    // Check boxes and option buttons are clicked on their box.
    if (qobject_cast<QCheckBox*>(pulsante) || qobject_cast<QRadioButton*>(pulsante))
        QTest::mouseClick(pulsante, Qt::LeftButton, {}, QPoint(6, pulsante->height() / 2));
    else
        QTest::mouseClick(pulsante, Qt::LeftButton);
}

void attivaDaLettoreSchermo(const QWidget& finestra, const QString& nome) {
    auto* pulsante = trova<QAbstractButton>(finestra, nome);
    if (!pulsante) return;
    QAccessibleInterface* interfaccia = QAccessible::queryAccessibleInterface(pulsante);
    QAccessibleActionInterface* azioni = interfaccia ? interfaccia->actionInterface() : nullptr;
    const QString azione = QAccessibleActionInterface::toggleAction();
    // Checked before doAction so that a control without the action fails the test instead of being
    // left unchanged in silence.
    if (!azioni || !azioni->actionNames().contains(azione)) {
        ADD_FAILURE() << "nessuna azione \"Toggle\" per " << nome.toStdString();
        return;
    }
    azioni->doAction(azione);
}

namespace {
bool cercaPulsante(QAccessibleInterface* nodo, const QString& nomeAccessibile, int profondita) {
    // The walk covers the window (depth 0) and 40 levels below it; the limit bounds the recursion,
    // and a button deeper than that counts as absent.
    if (!nodo || profondita > 40) return false;
    // The name has to match exactly. A match that is invisible does not end the search: its
    // children and the remaining siblings are still walked.
    if (nodo->role() == QAccessible::Button && nodo->text(QAccessible::Name) == nomeAccessibile &&
        !nodo->state().invisible)
        return true;
    for (int i = 0; i < nodo->childCount(); ++i)
        if (cercaPulsante(nodo->child(i), nomeAccessibile, profondita + 1)) return true;
    return false;
}
} // namespace

bool pulsanteNellAlberoAccessibile(const QWidget& finestra, const QString& nomeAccessibile) {
    // queryAccessibleInterface wants a non-const QObject, hence the cast. A window without an
    // interface gives a null node, which counts as not found.
    return cercaPulsante(QAccessible::queryAccessibleInterface(const_cast<QWidget*>(&finestra)),
                         nomeAccessibile, 0);
}

namespace {
// The room a control gives its text, and the text as it is drawn.
struct SpazioTesto {
    QRect area;
    QString testo;
    bool aCapo = false;
};

// The text stays empty for whatever is not measured here, such as rich text labels and widgets
// that are neither label nor button; testiTagliati skips those.
SpazioTesto spazioDelTesto(QWidget* w) {
    SpazioTesto s;
    if (auto* etichetta = qobject_cast<QLabel*>(w)) {
        if (etichetta->textFormat() == Qt::RichText ||
            (etichetta->textFormat() == Qt::AutoText && Qt::mightBeRichText(etichetta->text())))
            return s; // measured by its document, not by lines
        s.testo = etichetta->text();
        s.aCapo = etichetta->wordWrap();
        s.area = etichetta->contentsRect().adjusted(etichetta->margin(), etichetta->margin(),
                                                    -etichetta->margin(), -etichetta->margin());
        // Only a positive indent takes room off the left edge; QLabel's default of -1 leaves the
        // area as it is.
        if (etichetta->indent() > 0) s.area.adjust(etichetta->indent(), 0, 0, 0);
        return s;
    }
    auto* pulsante = qobject_cast<QAbstractButton*>(w);
    if (!pulsante) return s;
    s.testo = pulsante->text();
    // The ampersand marks the shortcut letter and is not drawn: "&Salva" is measured as "Salva".
    s.testo.remove(QLatin1Char('&'));
    if (auto* casella = qobject_cast<QCheckBox*>(pulsante)) {
        QStyleOptionButton opzione;
        opzione.initFrom(casella);
        s.area = casella->style()->subElementRect(QStyle::SE_CheckBoxContents, &opzione, casella);
    } else if (auto* opzione = qobject_cast<QRadioButton*>(pulsante)) {
        QStyleOptionButton o;
        o.initFrom(opzione);
        s.area = opzione->style()->subElementRect(QStyle::SE_RadioButtonContents, &o, opzione);
    } else if (auto* premuto = qobject_cast<QPushButton*>(pulsante)) {
        QStyleOptionButton o;
        o.initFrom(premuto);
        // initFrom copies only what every widget has, so the flat flag is added by hand for styles
        // that lay out flat buttons differently.
        if (premuto->isFlat()) o.features |= QStyleOptionButton::Flat;
        s.area = premuto->style()->subElementRect(QStyle::SE_PushButtonContents, &o, premuto);
        // The contents rectangle holds icon and text together. With an icon 16 pixels wide the
        // text loses 20 pixels on the left, 4 of them for the gap.
        if (!premuto->icon().isNull())
            s.area.adjust(premuto->iconSize().width() + 4, 0, 0, 0);
    } else {
        s.area = pulsante->contentsRect();
    }
    return s;
}
} // namespace

QStringList testiTagliati(const QWidget& finestra) {
    QStringList tagliati;
    QList<QWidget*> controlli = finestra.findChildren<QWidget*>();
    for (QWidget* w : controlli) {
        // isVisibleTo tells whether the control would show if the window did, so a window not yet
        // shown can be measured too.
        if (!w->isVisibleTo(&finestra) || w->width() <= 0) continue;
        const SpazioTesto s = spazioDelTesto(w);
        QString testo = s.testo;
        // Replaced before the lone "\r" below, otherwise each "\r\n" would become two line breaks
        // and the height would be overstated.
        testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        testo.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (testo.trimmed().isEmpty()) continue;
        const QFontMetrics misura(w->font());
        int larghezza = 0;
        int altezza = 0;
        if (s.aCapo) {
            // The height of 100000 is practically unlimited, so only the width of the area makes
            // the text wrap.
            const QRect necessario = misura.boundingRect(QRect(0, 0, s.area.width(), 100000),
                                                         Qt::TextWordWrap, testo);
            larghezza = 0;
            // Wrapping at spaces cannot shorten a single word, so the widest word sets the width
            // needed.
            for (const QString& parola : testo.split(QRegularExpression(QStringLiteral("\\s+"))))
                larghezza = qMax(larghezza, misura.horizontalAdvance(parola));
            altezza = necessario.height();
        } else {
            const QStringList righe = testo.split(QLatin1Char('\n'));
            for (const QString& riga : righe)
                larghezza = qMax(larghezza, misura.horizontalAdvance(riga));
            // Line spacing counts between lines only: three lines with spacing 16 and height 15
            // need 16 × 2 + 15 = 47 pixels.
            altezza = misura.lineSpacing() * int(righe.size() - 1) + misura.height();
        }
        // A pixel of rounding either way.
        if (larghezza <= s.area.width() + 1 && altezza <= s.area.height() + 1) continue;
        tagliati << QStringLiteral("%1 «%2»: occorrono %3×%4, ci sono %5×%6")
                        .arg(w->objectName().isEmpty()
                                 ? QString::fromUtf8(w->metaObject()->className())
                                 : w->objectName(),
                             testo.left(40))
                        .arg(larghezza)
                        .arg(altezza)
                        .arg(s.area.width())
                        .arg(s.area.height());
    }
    return tagliati;
}

void quandoAppareDialogo(std::function<void(QWidget& dialogo)> azione) {
    // Polled: the dialog appears once its opener has entered its event loop.
    auto* timer = new QTimer;
    timer->setInterval(10);
    // Shared and on the heap because the lambda runs long after this function has returned.
    auto tentativi = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tentativi, azione] {
        QWidget* dialogo = QApplication::activeModalWidget();
        // Gives up at the 500th tick, about 5 seconds at 10 ms each.
        if (!dialogo && ++*tentativi < 500) return;
        // Stopped before the action runs: the action may process events, and another tick would
        // call it again. deleteLater is used because the timer is still emitting its signal.
        timer->stop();
        timer->deleteLater();
        if (!dialogo) {
            ADD_FAILURE() << "nessun dialogo aperto";
            return;
        }
        azione(*dialogo);
    });
    timer->start();
}

void cliccaCella(GrigliaTesto& griglia, int riga, int colonna) {
    const QModelIndex indice = griglia.modello()->indice(riga, colonna);
    // ASSERT leaves only this function; scriveInCella carries on after a failure here.
    ASSERT_TRUE(indice.isValid()) << "cella " << riga << "," << colonna;
    griglia.scrollTo(indice);
    QTest::mouseClick(griglia.viewport(), Qt::LeftButton, {},
                      griglia.visualRect(indice).center());
    ASSERT_EQ(griglia.riga(), riga);
    ASSERT_EQ(griglia.colonna(), colonna);
}

void digita(GrigliaTesto& griglia, const QString& testo) {
    QWidget* editor = griglia.editorAttivo();
    ASSERT_NE(editor, nullptr);
    const QStringList righe = testo.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < righe.size(); ++i) {
        // Return goes between the pieces: "a\nb" types a, Return, b, and a final "\n" ends with
        // Return because split leaves an empty last piece.
        if (i > 0) QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, righe[i]);
    }
}

void scriveInCella(GrigliaTesto& griglia, int riga, int colonna, const QString& testo) {
    cliccaCella(griglia, riga, colonna);
    QWidget* editor = griglia.editorAttivo();
    ASSERT_NE(editor, nullptr);
    // An empty editor gets no clearing keys, so only those of the text reach it.
    if (!testoCasella(editor).isEmpty()) {
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Backspace);
    }
    digita(griglia, testo);
}

void premi(GrigliaTesto& griglia, Qt::Key tasto, Qt::KeyboardModifiers modificatori) {
    QWidget* editor = griglia.editorAttivo();
    // An editor that exists but is hidden does not count; the key then goes to the grid.
    QTest::keyClick(editor && editor->isVisible() ? editor : static_cast<QWidget*>(&griglia),
                    tasto, modificatori);
}

QString cella(const GrigliaTesto& griglia, int riga, int colonna) {
    return griglia.sorgente().cella(riga, colonna);
}

// Empty both when the editor is empty and when there is none.
QString testoEditor(const GrigliaTesto& griglia) {
    return griglia.editorAttivo() ? testoCasella(griglia.editorAttivo()) : QString();
}
