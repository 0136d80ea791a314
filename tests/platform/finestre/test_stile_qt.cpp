#include "platform/finestre/stile_qt.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QStyleFactory>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {
// A group box drawn with the style given, as an image.
QImage disegna(QStyle* stile, const QString& titolo, bool selezionabile) {
    QGroupBox gruppo(titolo);
    gruppo.setStyle(stile);
    gruppo.setCheckable(selezionabile);
    auto* layout = new QVBoxLayout(&gruppo);
    auto* casella = new QCheckBox(QStringLiteral("Promemoria mensile"));
    casella->setStyle(stile);
    layout->addWidget(casella);
    gruppo.resize(260, 120);
    QImage immagine(gruppo.size(), QImage::Format_ARGB32_Premultiplied);
    immagine.fill(Qt::white);
    gruppo.render(&immagine);
    return immagine;
}
} // namespace

// The group boxes look exactly as under Fusion, with a title, without one,
// and with a check box in the title.
TEST(StileProgramma, IlRiquadroDiGruppoEIdenticoAQuelloDiFusion) {
    std::unique_ptr<QStyle> fusione(QStyleFactory::create(QStringLiteral("Fusion")));
    StileProgramma stile(QStyleFactory::create(QStringLiteral("Fusion")));
    struct Caso {
        const char* titolo;
        bool selezionabile;
    } casi[] = {{"Utenti", false}, {"", false}, {"Numerazione Fatture", true}};
    for (const Caso& c : casi) {
        const QString titolo = QString::fromUtf8(c.titolo);
        const QImage atteso = disegna(fusione.get(), titolo, c.selezionabile);
        const QImage ottenuto = disegna(&stile, titolo, c.selezionabile);
        EXPECT_EQ(ottenuto, atteso) << c.titolo << " " << c.selezionabile;
    }
}
