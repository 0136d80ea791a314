// The second yardstick of the start-up benchmark: a plain Qt Widgets window
// with the main window's controls, texts and fonts (the example's letterhead
// in the fonts that stand in for its own), laid out alike, and nothing else:
// no archive read, no settings, no translations. It shows what a window
// like the main one costs in Qt before any of the program's own work.
#include "platform/finestre/fineallprimodisegno.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The button is returned without a parent; it gets one, and with it an owner, when it is added to
// a layout that belongs to a widget.
QPushButton* piatto(const char* testo) {
    auto* pulsante = new QPushButton(QString::fromUtf8(testo));
    pulsante->setFlat(true);
    return pulsante;
}

// Builds the left column from top to bottom and returns it without a parent, so the caller must
// put it in a layout. The nested rows are filled before they are attached: their buttons get
// pannello as parent only when colonna takes the row in.
QWidget* pannelloSinistro() {
    auto* pannello = new QWidget;
    pannello->setFixedWidth(427);
    auto* colonna = new QVBoxLayout(pannello);

    auto* utenti = new QGroupBox(QStringLiteral("Utenti"));
    auto* griglia = new QGridLayout(utenti);
    auto* elenco = new QListWidget;
    elenco->addItems({QStringLiteral("Esempio"), QStringLiteral("Utente")});
    // The list spans two rows and two columns, which leaves column 2 of rows 0 and 1 for the
    // arrows.
    griglia->addWidget(elenco, 0, 0, 2, 2);
    griglia->addWidget(new QPushButton(QString::fromUtf8("▲")), 0, 2);
    griglia->addWidget(new QPushButton(QString::fromUtf8("▼")), 1, 2);
    int k = 0;
    for (const char* testo : {"Aggiungi Utente", "Elimina Utente", "Rinomina Utente",
                              "Copia Utente", "Carica Esempio", "Dati Fattura Elettronica"}) {
        // Rows 0 and 1 belong to the list, so the buttons start at row 2, two to a row: k = 3 goes
        // to row 3, column 1, and k = 5 to row 4, column 1.
        griglia->addWidget(new QPushButton(QString::fromUtf8(testo)), 2 + k / 2, k % 2);
        ++k;
    }
    colonna->addWidget(utenti);

    auto* archivi = new QHBoxLayout;
    archivi->addWidget(new QPushButton(QStringLiteral("Archivio\nPrincipale")));
    archivi->addWidget(new QPushButton(QStringLiteral("Altro\nArchivio")));
    archivi->addWidget(new QPushButton(QStringLiteral("?")));
    colonna->addLayout(archivi);
    auto* cartella = new QLabel(QStringLiteral("/home/utente/.local/share/fatture/"));
    cartella->setWordWrap(true);
    cartella->setFrameShape(QFrame::StyledPanel);
    colonna->addWidget(cartella);
    auto* utente = new QHBoxLayout;
    // Stretch 1 gives this button the spare width of the row; the one beside it keeps its natural
    // size.
    utente->addWidget(piatto("Utente"), 1);
    utente->addWidget(new QPushButton(QStringLiteral("Windows")));
    colonna->addLayout(utente);

    auto* copia = new QGroupBox(QStringLiteral("Copia di sicurezza dell'Archivio"));
    auto* grigliaCopia = new QGridLayout(copia);
    grigliaCopia->addWidget(new QPushButton(QStringLiteral("Copia di sicurezza")), 0, 0);
    grigliaCopia->addWidget(new QPushButton(QStringLiteral("Ripristina copia di sicurezza")), 0, 1);
    grigliaCopia->addWidget(new QCheckBox(QStringLiteral("Promemoria mensile")), 1, 0, 1, 2);
    colonna->addWidget(copia);

    auto* numerazione = new QGroupBox(QStringLiteral("Numerazione Fatture"));
    auto* scelte = new QVBoxLayout(numerazione);
    for (const char* testo :
         {"Progressiva nell' Anno", "Progressiva sempre", "Progressiva nell' Anno / Anno"})
        scelte->addWidget(new QRadioButton(QString::fromUtf8(testo)));
    scelte->addWidget(new QPushButton(QStringLiteral("C.F.")));
    colonna->addWidget(numerazione);

    // The example's letterhead: seven lines in their fonts.
    struct Riga {
        const char* testo;
        const char* famiglia;
        // Sizes may be fractional, such as 14.25, which is why they are set with setPointSizeF and
        // not with the integer setPointSize.
        double punti;
        bool grassetto, corsivo;
    };
    const Riga righe[] = {
        {"STUDIO TECNICO D'INGEGNERIA", "Liberation Sans", 12, true, true},
        {"Ing. Marco Prova", "Liberation Sans", 14.25, true, false},
        {"Via dell'Esempio 12 - 27100 Pavia", "DejaVu Sans", 9.75, true, false},
        {"Tel. 0382 000 000 - Cell. 333 000 0000", "Liberation Sans", 9, true, true},
        {"P.IVA: 01234560001 - C.F.: PRVMRC70A01G388Q", "Liberation Sans", 8.25, false, false},
        {"e-mail: studio@ingprova.example", "DejaVu Sans", 9.75, false, true},
        {"P.E.C.: marco.prova@pec.ingprova.example", "DejaVu Sans", 9.75, false, true}};
    auto* cornice = new QFrame;
    cornice->setFrameShape(QFrame::Box);
    auto* linee = new QVBoxLayout(cornice);
    for (const Riga& r : righe) {
        auto* etichetta = new QLabel(QString::fromUtf8(r.testo));
        QFont font(QString::fromUtf8(r.famiglia));
        font.setPointSizeF(r.punti);
        font.setBold(r.grassetto);
        font.setItalic(r.corsivo);
        etichetta->setFont(font);
        etichetta->setAlignment(Qt::AlignCenter);
        linee->addWidget(etichetta);
    }
    // This is the only item of the column with a stretch, so the frame takes the height that the
    // groups above leave.
    colonna->addWidget(cornice, 1);
    return pannello;
}

// The equal stretches above and below the two labels keep them in the vertical middle whatever the
// height.
QWidget* banner() {
    auto* banner = new QWidget;
    auto* colonna = new QVBoxLayout(banner);
    auto* nome = new QLabel(QStringLiteral("Fatture"));
    QFont titolo = nome->font();
    // Doubled from the label's own default size, so the title follows the desktop's font: 10
    // points become 20.
    titolo.setPointSizeF(titolo.pointSizeF() * 2);
    titolo.setBold(true);
    nome->setFont(titolo);
    nome->setAlignment(Qt::AlignCenter);
    auto* scopo = new QLabel(
        QStringLiteral("Parcelle, Note di Credito e Fatture ProForma dello Studio Tecnico"));
    scopo->setAlignment(Qt::AlignCenter);
    colonna->addStretch(1);
    colonna->addWidget(nome);
    colonna->addWidget(scopo);
    colonna->addStretch(1);
    return banner;
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Declared after app, and so destroyed before it: widgets need a living QApplication.
    QMainWindow finestra;
    auto* centro = new QWidget;
    auto* colonna = new QVBoxLayout(centro);
    auto* barra = new QHBoxLayout;
    for (const char* testo :
         {"Gestione Fatture Clienti", "Archivio Clienti", "IVA, Contributi ed  Altro",
          "Registro Acquisti", "Archivio Fornitori", "Calcolo IRPEF"})
        barra->addWidget(piatto(testo));
    // The stretch pushes what follows, the year and the closing button, to the right edge.
    barra->addStretch(1);
    barra->addWidget(new QLabel(QStringLiteral("Anno")));
    auto* anni = new QComboBox;
    anni->addItems({QStringLiteral("2026"), QStringLiteral("2025")});
    barra->addWidget(anni);
    barra->addWidget(piatto("CHIUDE"));
    colonna->addLayout(barra);
    auto* riga = new QHBoxLayout;
    riga->addWidget(pannelloSinistro());
    // The left panel has a fixed width of 427, so the banner gets the rest: a little less than 597
    // of the 1024 pixels, after margins and spacing.
    riga->addWidget(banner(), 1);
    colonna->addLayout(riga, 1);
    auto* piede = new QHBoxLayout;
    piede->addWidget(new QLabel(QStringLiteral("1.0")));
    piede->addWidget(new QLabel(QStringLiteral("2026")));
    auto* crediti = new QLabel(
        QStringLiteral("Parcelle, Note di Credito e Fatture ProForma per lo Studio Tecnico"));
    crediti->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    piede->addWidget(crediti, 1);
    colonna->addLayout(piede);
    // The window takes ownership of centro and, through it, of every widget placed in its layouts.
    finestra.setCentralWidget(centro);
    finestra.resize(1024, 716);
    // Attached before show(), so that it is already in place when the first paint arrives.
    FineAlPrimoDisegno fine(&finestra);
    finestra.show();
    return app.exec();
}
