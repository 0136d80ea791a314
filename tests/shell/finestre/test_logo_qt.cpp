#include "shell/finestre/logo_qt.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/sistema_di_prova.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

TEST(LogoQt, CaricaUnaFiguraERifiutaUnFileCheNonLoE) {
    SistemaDiProva sistemaProva;
    InterazioneScriptata interazioneProva;
    const QString cartella = sistemaProva.radice() + "/Immagini";
    QDir().mkpath(cartella);
    QImage disegno(8, 4, QImage::Format_RGB32);
    disegno.fill(Qt::red);
    ASSERT_TRUE(disegno.save(cartella + "/logo.bmp", "BMP"));
    scriveBytes(cartella + "/finto.jpg", "non sono una figura");

    ImmagineLogoQt logo;
    QString percorso = formaVisualizzataLogo(cartella + "/logo.bmp");
    EXPECT_TRUE(CaricaLogo(percorso, &logo));
    EXPECT_EQ(logo.figura().size(), QSize(8, 4));
    EXPECT_EQ(percorso, formaVisualizzataLogo(cartella + "/logo.bmp"));
    EXPECT_TRUE(interazioneProva.messaggi().isEmpty());

    QString finto = cartella + "/finto.jpg";
    EXPECT_FALSE(CaricaLogo(finto, &logo));
    EXPECT_TRUE(logo.figura().isNull());
    EXPECT_EQ(interazioneProva.ultimoMessaggio(),
              cartella + "/finto.jpg\r\n\r\n"
                         "Il file selezionato non è un'Immagine riconosciuta dal Programma.");
}
