#pragma once

#include "invoice/elettronica/datifatturaelettronica.h"
#include "registry/recapiticlienti.h"

#include <QString>
#include <QStringList>

// What the dialog "Dati per la Fattura Elettronica" does, without its
// window: the professional's values of the user folder and, when opened
// from the customer archive, the selected customer's recipient code and
// PEC. Each value is checked as it is typed; the reason shown beside its
// box is empty when the value is good. The save bar: "Chiude" / "Salva e
// Chiude", "Annulla", "Salva".
class SchedaFatturaElettronica {
public:

    // cartellaUtente: the selected user's folder (empty when none: only the
    // customer's part can be edited); codFile: the municipalities file.
    SchedaFatturaElettronica(const QString& cartellaUtente, const QString& codFile);

    bool conUtente() const { return !cartella.isEmpty(); }
    QString valore(CampoFatturaElettronica campo) const { return dati.valore(campo); }
    // The box's text changed: the value in its normal form is kept; the
    // reason (empty when good) is returned and stays until the next change.
    QString cambia(CampoFatturaElettronica campo, const QString& testo);
    QString motivo(CampoFatturaElettronica campo) const;
    // "Cerca" beside the municipality: its postal code and province from the
    // municipalities file, or "Il Comune digitato non esiste.".
    void cercaComune();

    // The customer's part (the archive's selected row).
    void impostaCliente(const QString& nome, const RecapitoFatturaElettronica& recapito);
    bool conCliente() const { return cliente; }
    const QString& nomeCliente() const { return intestazioneCliente; }
    const RecapitoFatturaElettronica& recapito() const { return recapitoCliente; }
    QString cambiaCodiceDestinatario(const QString& testo);
    QString cambiaPec(const QString& testo);
    QString motivoCodiceDestinatario() const;
    QString motivoPec() const;

    // The save bar.
    bool modificato() const { return cambiato; }
    QString testoPrimoPulsante() const; // "Chiude" / "Salva e Chiude"
    // "Salva": refused, with a message naming the wrong values, while a value
    // is wrong; a missing value does not stop the saving (the export asks
    // for it). Writes the user's file; true when saved.
    bool salva();
    // "Chiude" / "Salva e Chiude": saves when something changed; true when
    // the dialog may close.
    bool chiude();
    // "Annulla": asks, then takes the values back as they were saved.
    bool annulla();

    // The values still to fill in for an electronic invoice.
    QStringList daCompletare() const;

private:
    QStringList sbagliati() const;

    QString cartella;
    QString codFile;
    DatiFatturaElettronica dati;
    bool cliente = false;
    QString intestazioneCliente;
    RecapitoFatturaElettronica recapitoCliente;
    RecapitoFatturaElettronica recapitoSalvato;
    bool cambiato = false;
};

