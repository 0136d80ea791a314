/*
 * Tests the bar of command buttons on a bare window, and the question asked before changes are
 * dropped. The bar moves between a clean and a modified state, which decides its captions and
 * which buttons are enabled, and reports each click as the button's index through the comando
 * signal. The question is answered by a script, so no message box appears.
 */
#include "system/finestre/gestionecomandi.h"
#include "system/servizi.h"
#include "supporto/finestre/comandi_finestre.h"
#include "supporto/interazione_scriptata.h"

#include <QPushButton>
#include <QTest>

TEST(BarraComandi, StatoPulitoEModificatoEComandi) {
    QWidget finestra;
    // The window is the parent and deletes the bar, so there is no delete here.
    auto* barra = new GestioneComandi(&finestra, QStringLiteral("Stampa"));
    std::vector<int> cliccati;
    QObject::connect(barra, &GestioneComandi::comando, [&](int i) { cliccati.push_back(i); });
    // Showing the window lays the buttons out; the x positions compared below depend on it.
    finestra.show();

    EXPECT_EQ(barra->cmdOK(0)->text(), QStringLiteral("Chiude"));
    EXPECT_EQ(barra->cmdOK(1)->text(), QStringLiteral("Annulla"));
    EXPECT_EQ(barra->cmdOK(2)->text(), QStringLiteral("Salva"));
    EXPECT_EQ(barra->cmdOK(3)->text(), QStringLiteral("Stampa"));
    EXPECT_FALSE(barra->cmdOK(1)->isEnabled());
    EXPECT_FALSE(barra->cmdOK(2)->isEnabled());
    // Button 0 is the rightmost.
    EXPECT_GT(barra->cmdOK(0)->x(), barra->cmdOK(1)->x());
    EXPECT_GT(barra->cmdOK(1)->x(), barra->cmdOK(2)->x());

    barra->modificato();
    EXPECT_TRUE(barra->isModificato());
    EXPECT_EQ(barra->cmdOK(0)->text(), QStringLiteral("Salva e Chiude"));
    EXPECT_TRUE(barra->cmdOK(1)->isEnabled());
    EXPECT_TRUE(barra->cmdOK(2)->isEnabled());
    clicca(finestra, QStringLiteral("cmdOK_2"));
    clicca(finestra, QStringLiteral("cmdOK_0"));
    EXPECT_EQ(cliccati, (std::vector<int>{2, 0}));

    // A caption given here takes the place of "Salva e Chiude" on button 0, until pulito() brings
    // "Chiude" back.
    barra->modificato(QStringLiteral("O.K."));
    EXPECT_EQ(barra->cmdOK(0)->text(), QStringLiteral("O.K."));
    barra->pulito();
    EXPECT_FALSE(barra->isModificato());
    EXPECT_EQ(barra->cmdOK(0)->text(), QStringLiteral("Chiude"));
    EXPECT_FALSE(barra->cmdOK(2)->isEnabled());
    // Indexes run from 0 to 3; the next one gives a null pointer.
    EXPECT_EQ(barra->cmdOK(4), nullptr);
}

TEST(BarraComandi, ConfermaDellAnnullamento) {
    InterazioneScriptata interazioneProva;
    // Replies are used in the order queued: the first call gets No, the second Si.
    interazioneProva.risponde(Risposta::No).risponde(Risposta::Si);
    EXPECT_FALSE(confermaAnnullaModifiche());
    EXPECT_TRUE(confermaAnnullaModifiche());
    EXPECT_EQ(interazioneProva.ultimoMessaggio(),
              QStringLiteral("Sicuro di volere annullare TUTTE le modifiche apportate "
                             "dall'ultimo salvataggio (se eseguito) ?"));
}
