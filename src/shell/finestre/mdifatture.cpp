#include "shell/finestre/mdifatture.h"

#include "shell/versione.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
struct Comando {
    int indice;
    const char* testo;
};

// The toolbar's commands, left to right; "C.F." (5) sits in the numbering panel.
constexpr Comando comandiBarra[] = {
    {0, "Gestione Fatture Clienti"},
    {1, "Archivio Clienti"},
    {3, "IVA, Contributi ed  Altro"},
    {6, "Registro Acquisti"},
    {7, "Archivio Fornitori"},
    {8, "Calcolo IRPEF"},
    {4, "CHIUDE"},
};
} // namespace

MdiFatture::MdiFatture(QWidget* genitore) : QMainWindow(genitore) {
    setObjectName(QStringLiteral("mdiFatture"));
    setWindowTitle(QString::fromUtf8(NOME_PROGRAMMA));
    pulsanti.resize(9, nullptr);

    auto* centro = new QWidget(this);
    auto* colonna = new QVBoxLayout(centro);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->addWidget(creaBarra());
    auto* riga = new QHBoxLayout;
    pannelloSinistro = creaPannelloSinistro();
    riga->addWidget(pannelloSinistro);
    areaDiLavoro = new QWidget(centro);
    areaDiLavoro->setObjectName(QStringLiteral("areaDiLavoro"));
    riga->addWidget(areaDiLavoro, 1);
    colonna->addLayout(riga, 1);
    colonna->addWidget(creaPiede());
    setCentralWidget(centro);
    resize(1024, 716);
}

QWidget* MdiFatture::creaBarra() {
    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("barraComandi"));
    auto* layout = new QHBoxLayout(barra);
    for (const Comando& c : comandiBarra) {
        auto* pulsante = new QToolButton(barra);
        pulsante->setObjectName(QStringLiteral("wlFile%1").arg(c.indice));
        pulsante->setText(QString::fromUtf8(c.testo));
        pulsante->setAutoRaise(true);
        pulsante->setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(pulsante, &QToolButton::clicked, this, [this, i = c.indice] { wlFile_Click(i); });
        pulsanti[c.indice] = pulsante;
        layout->addWidget(pulsante);
    }
    layout->addStretch(1);
    return barra;
}

QWidget* MdiFatture::creaPannelloSinistro() {
    auto* pannello = new QWidget(this);
    pannello->setObjectName(QStringLiteral("pannelloSinistro"));
    auto* layout = new QVBoxLayout(pannello);

    auto* utenti = new QGroupBox(QStringLiteral("Utenti"), pannello);
    auto* layoutUtenti = new QVBoxLayout(utenti);
    auto* lista = new QListWidget(utenti);
    lista->setObjectName(QStringLiteral("List3"));
    layoutUtenti->addWidget(lista);
    const char* comandiUtente[] = {"Aggiungi Utente", "Elimina Utente", "Rinomina Utente",
                                   "Copia Utente"};
    for (int i = 0; i < 4; ++i) {
        auto* pulsante = new QPushButton(QString::fromUtf8(comandiUtente[i]), utenti);
        pulsante->setObjectName(QStringLiteral("Command1_%1").arg(i));
        layoutUtenti->addWidget(pulsante);
    }
    auto* esempio = new QPushButton(QStringLiteral("Carica Esempio"), utenti);
    esempio->setObjectName(QStringLiteral("cmdEsempio"));
    layoutUtenti->addWidget(esempio);
    layout->addWidget(utenti);

    auto* archivi = new QHBoxLayout;
    auto* principale = new QPushButton(QStringLiteral("Archivio\nPrincipale"), pannello);
    principale->setObjectName(QStringLiteral("cmdAltro0"));
    auto* altro = new QPushButton(QStringLiteral("Altro\nArchivio"), pannello);
    altro->setObjectName(QStringLiteral("cmdAltro1"));
    archivi->addWidget(principale);
    archivi->addWidget(altro);
    layout->addLayout(archivi);

    auto* numerazione = new QGroupBox(QStringLiteral("Numerazione Fatture"), pannello);
    auto* layoutNumerazione = new QVBoxLayout(numerazione);
    auto* nellAnno = new QRadioButton(QStringLiteral("Progressiva nell' Anno"), numerazione);
    nellAnno->setEnabled(false);
    auto* sempre = new QRadioButton(QStringLiteral("Progressiva sempre"), numerazione);
    auto* annoAnno = new QRadioButton(QStringLiteral("Progressiva nell' Anno / Anno"), numerazione);
    annoAnno->setChecked(true);
    layoutNumerazione->addWidget(nellAnno);
    layoutNumerazione->addWidget(sempre);
    layoutNumerazione->addWidget(annoAnno);
    auto* codiceFiscale = new QToolButton(numerazione);
    codiceFiscale->setObjectName(QStringLiteral("wlFile5"));
    codiceFiscale->setText(QStringLiteral("C.F."));
    connect(codiceFiscale, &QToolButton::clicked, this, [this] { wlFile_Click(5); });
    pulsanti[5] = codiceFiscale;
    layoutNumerazione->addWidget(codiceFiscale);
    layout->addWidget(numerazione);
    layout->addStretch(1);
    return pannello;
}

QWidget* MdiFatture::creaPiede() {
    auto* piede = new QWidget(this);
    piede->setObjectName(QStringLiteral("piede"));
    auto* layout = new QHBoxLayout(piede);
    lbVersione = new QLabel(QString::fromUtf8(VERSIONE_PROGRAMMA), piede);
    lbVersione->setObjectName(QStringLiteral("lbVersione"));
    lbData = new QLabel(QString::fromUtf8(DATA_VERSIONE), piede);
    lbData->setObjectName(QStringLiteral("lbDataVersione"));
    layout->addWidget(lbVersione);
    layout->addWidget(lbData);
    layout->addStretch(1);
    return piede;
}

void MdiFatture::wlFile_Click(int indice) {
    // CHIUDE with no child window ends the program.
    if (indice == 4 && !finestraCorrente) close();
}
