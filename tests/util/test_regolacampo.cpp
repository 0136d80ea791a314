#include "supporto/qt_gtest.h"
#include "util/regolacampo.h"
#include "util/tasti.h"

#include <gtest/gtest.h>

#include <utility>

namespace {
// Types the keys through the rule and the box's own editing ("\b" is Backspace).
void digita(const RegolaCampo& regola, Campo& campo, const QString& tasti) {
    for (QChar t : tasti) {
        int carattere = t.unicode();
        regola.tasto(campo, carattere);
        campo.applicaTasto(carattere);
    }
}

// Puts a text over the selection as a paste does, then releases the gesture.
void incolla(const RegolaCampo& regola, Campo& campo, const QString& testo, int codice, int stato) {
    campo.testo.replace(campo.inizioSelezione, campo.lunghezzaSelezione, testo);
    campo.poneCursore(campo.inizioSelezione + int(testo.size()));
    regola.rilascio(campo, codice, stato);
}
} // namespace

TEST(RegolaCampo, SoloCaratteriAmmessiDigitatiEIncollati) {
    const RegolaCampo cifre = RegolaCampo::soloCaratteri(QStringLiteral("0123456789"));
    Campo campo;
    digita(cifre, campo, QStringLiteral("2x0-2\b5"));
    EXPECT_EQ(campo.testo, QString("205"));

    // A paste keeps its admitted characters, the caret after them.
    campo.poneCursore(1);
    incolla(cifre, campo, QStringLiteral(" 1/9 "), TastoV, StatoCtrl);
    EXPECT_EQ(campo.testo, QString("21905"));
    EXPECT_EQ(campo.cursore(), 3);
    for (const auto& [codice, stato] :
         {std::pair{TastoIns, StatoMaiuscolo}, std::pair{PulsanteDestro, StatoMouse}}) {
        campo.selezionaTutto();
        incolla(cifre, campo, QStringLiteral("n. 12"), codice, stato);
        EXPECT_EQ(campo.testo, QString("12")) << codice;
    }
    // Any other release leaves the text alone.
    campo.testo = QStringLiteral("1a");
    cifre.rilascio(campo, TastoV, 0);
    EXPECT_EQ(campo.testo, QString("1a"));
}
