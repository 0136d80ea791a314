/*
 * Shows and edits the values of a SchedaFatturaElettronica, which the dialog refers to but does
 * not own. Each keystroke goes to the scheda first and then aggiorna() redraws the reasons, the
 * list of what is still to be completed and the bar, so the checks themselves stay out of the
 * window. The professional's and the customer's groups are built only when the scheda has them,
 * and the customer's pointers stay null otherwise. The two static functions create the scheda, run
 * the dialog on it and, for a customer, carry an accepted change back to the archive.
 */
#include "invoice/finestre/dialogofatturaelettronica.h"

#include "platform/interazione.h"
#include "registry/archivioanagrafiche.h"
#include "system/finestre/gestionecomandi.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
using C = CampoFatturaElettronica;

// The reasons beside the boxes.
const QString COLORE_MOTIVO = QStringLiteral("color: #b00000;");

// One row of the professional's group. The label, the object names and the map keys are all
// derived from campo, so a new field needs only a new entry in the table.
struct Riga {
    C campo;
    int lunghezza; // the box's maximum length
};
// The professional's boxes, top to bottom (the focus follows this order).
constexpr Riga RIGHE[] = {
    {C::PartitaIva, 16},    {C::CodiceFiscale, 16}, {C::Denominazione, 80},
    {C::Nome, 60},          {C::Cognome, 60},       {C::Indirizzo, 60},
    {C::Comune, 60},        {C::Cap, 5},            {C::Provincia, 2},
    {C::Albo, 60},          {C::ProvinciaAlbo, 2},  {C::NumeroAlbo, 60},
    {C::Iban, 42},          {C::ModalitaPagamento, 4}, {C::ProssimoInvio, 5},
};

// The label starts hidden, and mostraMotivo() brings it up when there is a reason to show.
QLabel* etichettaMotivo(QWidget* genitore, const QString& nome) {
    auto* motivo = new QLabel(genitore);
    motivo->setObjectName(nome);
    motivo->setStyleSheet(COLORE_MOTIVO);
    motivo->setWordWrap(true);
    motivo->hide();
    return motivo;
}

// A reason takes room only while there is one.
void mostraMotivo(QLabel* etichetta, const QString& motivo) {
    etichetta->setText(motivo);
    etichetta->setVisible(!motivo.isEmpty());
}

// Writes a box's text only when it differs, so that the caret stays.
void scriveCasella(QLineEdit* casella, const QString& testo) {
    // The null check is needed by comando(), which passes the customer's boxes even when
    // creaCliente() has not run.
    if (casella && casella->text() != testo) {
        const QSignalBlocker blocco(casella);
        casella->setText(testo);
    }
}
} // namespace

// Only a reference to the scheda is kept, so it must outlive the dialog. The groups have to exist
// before aggiorna() fills them at the end.
DialogoFatturaElettronica::DialogoFatturaElettronica(SchedaFatturaElettronica& schedaDati,
                                                     QWidget* genitore)
    : QDialog(genitore), scheda(schedaDati) {
    setObjectName(QStringLiteral("frmDatiFatturaElettronica"));
    setWindowTitle(TITOLO_DATI_FATTURA_ELETTRONICA);
    setModal(true);

    auto* colonna = new QVBoxLayout(this);
    barra = new GestioneComandi(this);
    connect(barra, &GestioneComandi::comando, this, &DialogoFatturaElettronica::comando);
    colonna->addWidget(barra);
    // Without this group both maps stay empty: the loops over them do nothing and casella()
    // returns null.
    if (scheda.conUtente()) colonna->addWidget(creaProfessionista());
    if (scheda.conCliente()) colonna->addWidget(creaCliente());
    lbDaCompletare = new QLabel(this);
    lbDaCompletare->setObjectName(QStringLiteral("lbDaCompletare"));
    lbDaCompletare->setWordWrap(true);
    colonna->addWidget(lbDaCompletare);
    colonna->addStretch(1);
    setMinimumWidth(560);
    aggiorna();
}

// Builds one label, box and reason for each entry of RIGHE and records them in caselle and motivi.
// A field takes two grid rows, the box on r and its reason on r + 1: the first field uses rows 1
// and 2, the second 3 and 4, with the note on row 0.
QWidget* DialogoFatturaElettronica::creaProfessionista() {
    auto* gruppo = new QGroupBox(QStringLiteral("Professionista (dati dell'utente)"), this);
    gruppo->setObjectName(QStringLiteral("fraProfessionista"));
    auto* griglia = new QGridLayout(gruppo);
    auto* nota = new QLabel(QStringLiteral("Indicare la Denominazione (studio associato, "
                                           "società) oppure Nome e Cognome."),
                            gruppo);
    nota->setWordWrap(true);
    griglia->addWidget(nota, 0, 0, 1, 2);
    int r = 1;
    for (const Riga& riga : RIGHE) {
        const QString chiave = chiaveCampo(riga.campo);
        auto* etichetta = new QLabel(nomeCampo(riga.campo), gruppo);
        auto* casella = new QLineEdit(gruppo);
        casella->setObjectName(QStringLiteral("txt") + chiave);
        casella->setMaxLength(riga.lunghezza);
        casella->setAccessibleName(nomeCampo(riga.campo));
        etichetta->setBuddy(casella);
        auto* motivo = etichettaMotivo(gruppo, QStringLiteral("lbMotivo") + chiave);
        griglia->addWidget(etichetta, r, 0);
        if (riga.campo == C::Comune) {
            auto* cerca = new QPushButton(QStringLiteral("Cerca tra i Comuni d'Italia"), gruppo);
            cerca->setObjectName(QStringLiteral("cmdCercaComune"));
            // Keeps Enter, pressed in one of the boxes, from starting the search.
            cerca->setAutoDefault(false);
            // The search works on the scheda, not on the boxes, so they are refreshed from it
            // afterwards.
            connect(cerca, &QPushButton::clicked, this, [this] {
                scheda.cercaComune();
                aggiorna();
            });
            auto* conCerca = new QHBoxLayout;
            conCerca->addWidget(casella, 1);
            conCerca->addWidget(cerca);
            griglia->addLayout(conCerca, r, 1);
        } else {
            griglia->addWidget(casella, r, 1);
        }
        griglia->addWidget(motivo, r + 1, 1);
        // Both maps must receive the same key: aggiorna() walks caselle and looks up the label in
        // motivi, and mostraMotivo() does not accept a null label.
        caselle.insert(riga.campo, casella);
        motivi.insert(riga.campo, motivo);
        const C campo = riga.campo;
        // textEdited fires for the user's typing but not for setText(), so the texts written by
        // aggiorna() do not come back here as changes.
        connect(casella, &QLineEdit::textEdited, this, [this, campo](const QString& testo) {
            scheda.cambia(campo, testo);
            aggiorna();
        });
        // Leaving the box shows the value in its normal form.
        connect(casella, &QLineEdit::editingFinished, this,
                [this, casella, campo] { scriveCasella(casella, scheda.valore(campo)); });
        r += 2;
    }
    griglia->setColumnStretch(1, 1);
    return gruppo;
}

// Builds the customer's two boxes with their reasons. It must run only when the scheda has a
// customer, whose name goes into the group's title.
QWidget* DialogoFatturaElettronica::creaCliente() {
    auto* gruppo = new QGroupBox(QStringLiteral("Cliente: ") + scheda.nomeCliente(), this);
    gruppo->setObjectName(QStringLiteral("fraCliente"));
    auto* griglia = new QGridLayout(gruppo);
    auto* nota = new QLabel(QStringLiteral("Codice Destinatario 0000000 se il cliente non ne ha "
                                           "uno: la fattura arriva allora all'indirizzo PEC, se "
                                           "indicato, o nell'area riservata del cliente."),
                            gruppo);
    nota->setWordWrap(true);
    griglia->addWidget(nota, 0, 0, 1, 2);

    // casella and motivo are references to the member pointers, so each call fills in the members
    // for its row. The calls use rows 1 and 3 because every reason takes the row below its box.
    const auto riga = [&](int r, const QString& testo, const QString& nome, int lunghezza,
                          QLineEdit*& casella, QLabel*& motivo) {
        auto* etichetta = new QLabel(testo, gruppo);
        casella = new QLineEdit(gruppo);
        casella->setObjectName(QStringLiteral("txt") + nome);
        casella->setMaxLength(lunghezza);
        casella->setAccessibleName(testo);
        etichetta->setBuddy(casella);
        motivo = etichettaMotivo(gruppo, QStringLiteral("lbMotivo") + nome);
        griglia->addWidget(etichetta, r, 0);
        griglia->addWidget(casella, r, 1);
        griglia->addWidget(motivo, r + 1, 1);
    };
    riga(1, QStringLiteral("Codice Destinatario"), QStringLiteral("CodiceDestinatario"), 7,
         txtCodiceDestinatario, lbMotivoCodice);
    riga(3, QStringLiteral("PEC"), QStringLiteral("PEC"), 256, txtPec, lbMotivoPec);
    // As with the professional's boxes, the text goes in as typed and the stored form replaces it
    // only when the box is left.
    connect(txtCodiceDestinatario, &QLineEdit::textEdited, this, [this](const QString& testo) {
        scheda.cambiaCodiceDestinatario(testo);
        aggiorna();
    });
    connect(txtCodiceDestinatario, &QLineEdit::editingFinished, this, [this] {
        scriveCasella(txtCodiceDestinatario, scheda.recapito().codiceDestinatario);
    });
    connect(txtPec, &QLineEdit::textEdited, this, [this](const QString& testo) {
        scheda.cambiaPec(testo);
        aggiorna();
    });
    connect(txtPec, &QLineEdit::editingFinished, this,
            [this] { scriveCasella(txtPec, scheda.recapito().pec); });
    griglia->setColumnStretch(1, 1);
    return gruppo;
}

// Brings every control into line with the scheda. It can run at each keystroke because the box
// with the focus is left alone.
void DialogoFatturaElettronica::aggiorna() {
    for (auto it = caselle.cbegin(); it != caselle.cend(); ++it) {
        // The box being typed in keeps the text as typed.
        if (!it.value()->hasFocus()) scriveCasella(it.value(), scheda.valore(it.key()));
        // The reason is refreshed for the focused box too, so the message follows the typing even
        // though the text is not rewritten.
        mostraMotivo(motivi.value(it.key()), scheda.motivo(it.key()));
    }
    // Without a customer these four pointers are null, so the block must be skipped.
    if (scheda.conCliente()) {
        if (!txtCodiceDestinatario->hasFocus())
            scriveCasella(txtCodiceDestinatario, scheda.recapito().codiceDestinatario);
        if (!txtPec->hasFocus()) scriveCasella(txtPec, scheda.recapito().pec);
        mostraMotivo(lbMotivoCodice, scheda.motivoCodiceDestinatario());
        mostraMotivo(lbMotivoPec, scheda.motivoPec());
    }
    // The names are joined into one sentence: two missing fields A and B give "Da completare per
    // la fattura elettronica: A; B." With none missing the label is hidden and takes no room.
    const QStringList mancanti = scheda.daCompletare();
    lbDaCompletare->setText(mancanti.isEmpty()
                                ? QString()
                                : QStringLiteral("Da completare per la fattura elettronica: ") +
                                      mancanti.join(QStringLiteral("; ")) + QLatin1Char('.'));
    lbDaCompletare->setVisible(!mancanti.isEmpty());
    // The first button's caption comes from the scheda, since what it does depends on how the
    // dialog was opened or filled.
    if (scheda.modificato())
        barra->modificato(scheda.testoPrimoPulsante());
    else
        barra->pulito();
}

// Handles the bar's three buttons. Whatever the outcome, aggiorna() runs at the end, so the bar
// and the reasons show the state the command has left.
void DialogoFatturaElettronica::comando(int indice) {
    switch (indice) {
    case 0:
        // When the scheda does not agree to close, the dialog stays open with its values.
        if (scheda.chiude()) accept();
        break;
    case 1:
        scheda.annulla();
        // Every box shows the values taken back, the one with the focus too.
        for (auto it = caselle.cbegin(); it != caselle.cend(); ++it)
            scriveCasella(it.value(), scheda.valore(it.key()));
        // These writes are explicit because aggiorna() would skip a focused box. They do nothing
        // when there is no customer group.
        scriveCasella(txtCodiceDestinatario, scheda.recapito().codiceDestinatario);
        scriveCasella(txtPec, scheda.recapito().pec);
        break;
    case 2:
        scheda.salva();
        break;
    default:
        break;
    }
    aggiorna();
}

// Yes saves and closes as accepted, or stays open if saving fails; No closes as rejected; Cancel
// stays open. With nothing modified it closes as rejected at once.
void DialogoFatturaElettronica::reject() {
    // Esc or the close box: changes are not lost without a word.
    if (scheda.modificato()) {
        const Risposta risposta = MsgBox(QStringLiteral("I dati sono stati modificati. Salvarli "
                                                        "prima di chiudere?"),
                                         Pulsanti::SiNoAnnulla, TITOLO_DATI_FATTURA_ELETTRONICA);
        if (risposta == Risposta::Annulla) return;
        if (risposta == Risposta::Si) {
            if (!scheda.salva()) return;
            // The result must be Accepted here, because apriPerCliente() passes the recipient on
            // to the archive only in that case.
            QDialog::accept();
            return;
        }
    }
    QDialog::reject();
}

void DialogoFatturaElettronica::apri(const QString& cartellaUtente, const QString& codFile,
                                     QWidget* genitore) {
    // Declared before the dialog so that it is destroyed after it, as the dialog holds a reference
    // to it.
    SchedaFatturaElettronica scheda(cartellaUtente, codFile);
    DialogoFatturaElettronica dialogo(scheda, genitore);
    dialogo.exec();
}

// Returns false without opening anything when the archive is not the customers' one, and also when
// the dialog is not accepted or the recipient ends up as it was.
bool DialogoFatturaElettronica::apriPerCliente(ArchivioAnagrafiche& archivio,
                                               const QString& cartellaUtente,
                                               const QString& codFile, QWidget* genitore) {
    if (archivio.tipo() != TipoArchivio::Clienti) return false;
    SchedaFatturaElettronica scheda(cartellaUtente, codFile);
    const RigaAnagrafica& riga = archivio.riga(archivio.rigaCorrente());
    // The group's title takes the row's first value, or the second when the first is empty.
    const QString nome = riga.value(0).isEmpty() ? riga.value(1) : riga.value(0);
    scheda.impostaCliente(nome, archivio.recapito());
    DialogoFatturaElettronica dialogo(scheda, genitore);
    // The comparison keeps an accepted but unchanged recipient from being written to the archive
    // as a change.
    if (dialogo.exec() != QDialog::Accepted || scheda.recapito() == archivio.recapito())
        return false;
    archivio.cambiaRecapito(scheda.recapito());
    return true;
}
