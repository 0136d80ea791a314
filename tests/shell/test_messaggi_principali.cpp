/*
 * Checks the warning about the screen, built from the display scale and the width in pixels. It
 * joins up to two parts, one for each problem, and is empty when neither applies.
 */
#include "shell/messaggiprincipali.h"

#include <gtest/gtest.h>

TEST(ControlloSchermo, ScalaEdAmpiezzaDelloSchermo) {
    const QString a =
        "Attenzione !\r\n====================\r\n"
        "La risoluzione dello schermo è stata personalizzata con caratteri di dimensioni non "
        "standard.\r\n\r\n"
        "Il Sistema, in fase di Impostazione, ha già segnalato che ciò può causare l'incorretta "
        "visualizzazione di alcuni Programmi.\r\n\r\n"
        "Ciò non solo è confermato in questo Programma ma crea anche dei problemi nella "
        "selezione di alcuni oggetti con il mouse.\r\n\r\n"
        "Si consiglia, pertanto, di normalizzare le impostazioni dello schermo e di rilanciare "
        "il sistema.";
    // This part has no heading of its own: it follows "Attenzione !" when alone and "E ancora:"
    // after the scale warning.
    const QString b =
        "\r\n====================\r\n"
        "La risoluzione dello schermo adottata non è idonea a visualizzare correttamente tutte "
        "le videate del Programma.\r\n\r\n"
        "Si segnala che la Risoluzione minima consigliata è 1024 x 768 con caratteri piccoli";
    // Scales 1.0 and 1.25 pass, while 0.75 warns as 1.5 does. The width limit is inclusive: 1024
    // passes, 1023 does not.
    const struct {
        double scala;
        int larghezza;
        QString atteso;
    } casi[] = {
        {1.0, 1024, ""},
        {1.25, 1920, ""},
        {1.5, 1920, a},
        {0.75, 1024, a},
        {1.0, 1023, "Attenzione !" + b},
        {2.0, 800, a + "\r\n\r\nE ancora:" + b},
    };
    for (const auto& caso : casi)
        EXPECT_EQ(testoControlloSchermo(caso.scala, caso.larghezza), caso.atteso)
            << caso.scala << " " << caso.larghezza;
    // Both values fit 10 divided by the scale: 10 / 1.25 = 8.
    EXPECT_EQ(dimensioneControlloSchermo(1.0), 10);
    EXPECT_EQ(dimensioneControlloSchermo(1.25), 8);
}
