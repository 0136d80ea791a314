#include "shell/finestre/logo_qt.h"
#include "supporto/figure_di_prova.h"
#include "supporto/sistema_di_prova.h"

#include <QImage>

#include <gtest/gtest.h>

TEST(LogoQt, LaFiguraDellIntestazioneSiVedeComeImmagine) {
    SistemaDiProva sistemaProva;
    EXPECT_TRUE(immagineLogo(FiguraLogo()).isNull());

    scriveBytes(sistemaProva.radice() + "/logo.png", pngDiProva(8, 4, '\xFF'));
    FiguraLogo figura;
    ASSERT_TRUE(figura.carica(sistemaProva.radice() + "/logo.png"));
    const QImage immagine = immagineLogo(figura);
    EXPECT_EQ(immagine.size(), QSize(8, 4));
    EXPECT_EQ(immagine.pixelColor(7, 3), QColor(255, 0x80, 0xC0));
    // Shown again (another copy of the same letterhead): the same picture.
    const FiguraLogo copia = figura;
    EXPECT_EQ(immagineLogo(copia), immagine);

    // A picture whose head the program knows but whose data cannot be
    // decoded shows nothing (the caption stands in for it).
    scriveBytes(sistemaProva.radice() + "/rotta.png", pngDiProva(8, 4).left(40));
    FiguraLogo rotta;
    ASSERT_TRUE(rotta.carica(sistemaProva.radice() + "/rotta.png"));
    EXPECT_TRUE(immagineLogo(rotta).isNull());
}
