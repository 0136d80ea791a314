#include "supporto/finestre/comandi_finestre.h"

#include "grid/finestre/grigliatesto.h"
#include "grid/finestre/modellogriglia.h"
#include "util/finestre/adattatorecampo.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <memory>

void clicca(const QWidget& finestra, const QString& nome) {
    auto* pulsante = trova<QAbstractButton>(finestra, nome);
    if (!pulsante) return;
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
    if (!azioni || !azioni->actionNames().contains(azione)) {
        ADD_FAILURE() << "nessuna azione \"Toggle\" per " << nome.toStdString();
        return;
    }
    azioni->doAction(azione);
}

namespace {
bool cercaPulsante(QAccessibleInterface* nodo, const QString& nomeAccessibile, int profondita) {
    if (!nodo || profondita > 40) return false;
    if (nodo->role() == QAccessible::Button && nodo->text(QAccessible::Name) == nomeAccessibile &&
        !nodo->state().invisible)
        return true;
    for (int i = 0; i < nodo->childCount(); ++i)
        if (cercaPulsante(nodo->child(i), nomeAccessibile, profondita + 1)) return true;
    return false;
}
} // namespace

bool pulsanteNellAlberoAccessibile(const QWidget& finestra, const QString& nomeAccessibile) {
    return cercaPulsante(QAccessible::queryAccessibleInterface(const_cast<QWidget*>(&finestra)),
                         nomeAccessibile, 0);
}

void quandoAppareDialogo(std::function<void(QWidget& dialogo)> azione) {
    // Polled: the dialog appears once its opener has entered its event loop.
    auto* timer = new QTimer;
    timer->setInterval(10);
    auto tentativi = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tentativi, azione] {
        QWidget* dialogo = QApplication::activeModalWidget();
        if (!dialogo && ++*tentativi < 500) return;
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
        if (i > 0) QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, righe[i]);
    }
}

void scriveInCella(GrigliaTesto& griglia, int riga, int colonna, const QString& testo) {
    cliccaCella(griglia, riga, colonna);
    QWidget* editor = griglia.editorAttivo();
    ASSERT_NE(editor, nullptr);
    if (!testoCasella(editor).isEmpty()) {
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Backspace);
    }
    digita(griglia, testo);
}

void premi(GrigliaTesto& griglia, Qt::Key tasto, Qt::KeyboardModifiers modificatori) {
    QWidget* editor = griglia.editorAttivo();
    QTest::keyClick(editor && editor->isVisible() ? editor : static_cast<QWidget*>(&griglia),
                    tasto, modificatori);
}

QString cella(const GrigliaTesto& griglia, int riga, int colonna) {
    return griglia.sorgente().cella(riga, colonna);
}

QString testoEditor(const GrigliaTesto& griglia) {
    return griglia.editorAttivo() ? testoCasella(griglia.editorAttivo()) : QString();
}
