/*
 * Holds the state behind the dialog: the user's values, read from and written to the user folder,
 * and the selected customer's recipient code and PEC, kept in memory. Edits go into the working
 * copies and set one shared flag, cambiato, which decides the first button's text and whether
 * closing must save. Saving checks the filled-in values first and clears the flag only at the end.
 * Cancelling goes back to the file for the user and to recapitoSalvato for the customer.
 */
#include "invoice/elettronica/schedafatturaelettronica.h"

#include "invoice/elettronica/controlli.h"
#include "platform/interazione.h"
#include "system/servizi.h"

namespace {
using C = CampoFatturaElettronica;
} // namespace

// Without a user folder nothing is read, and dati keeps its default state.
SchedaFatturaElettronica::SchedaFatturaElettronica(const QString& cartellaUtente,
                                                   const QString& comuni)
    : cartella(cartellaUtente), codFile(comuni) {
    if (conUtente()) dati = leggeDatiFatturaElettronica(cartella);
}

// The stored value is compared before and after, not the typed text, so typing that comes to the
// same stored value does not count as a change.
QString SchedaFatturaElettronica::cambia(C campo, const QString& testo) {
    const QString prima = dati.valore(campo);
    const QString motivoCampo = dati.imposta(campo, testo, codFile);
    if (dati.valore(campo) != prima) cambiato = true;
    return motivoCampo;
}

// Nome and Cognome go through the check even when empty; the other fields are checked only once
// they hold something.
QString SchedaFatturaElettronica::motivo(C campo) const {
    // A value still to type is not wrong: the box shows nothing then.
    if (dati.valore(campo).isEmpty() && campo != C::Nome && campo != C::Cognome)
        return {};
    return dati.controlla(campo, codFile);
}

void SchedaFatturaElettronica::cercaComune() {
    if (dati.valore(C::Comune).isEmpty()) return;
    // Kept from before the lookup, because completaComune works on dati itself and the change
    // could not be seen afterwards.
    const QString cap = dati.valore(C::Cap);
    const QString provincia = dati.valore(C::Provincia);
    if (!completaComune(dati, codFile)) {
        MsgBox(QStringLiteral("Il Comune digitato non esiste."));
        return;
    }
    if (dati.valore(C::Cap) != cap || dati.valore(C::Provincia) != provincia)
        cambiato = true;
}

// Both copies start equal, so cancelling before a save returns to the details passed here.
void SchedaFatturaElettronica::impostaCliente(const QString& nome,
                                              const RecapitoFatturaElettronica& recapito) {
    cliente = true;
    intestazioneCliente = nome;
    recapitoCliente = recapito;
    recapitoSalvato = recapito;
}

QString SchedaFatturaElettronica::cambiaCodiceDestinatario(const QString& testo) {
    const QString codice = normalizzaCodice(testo);
    if (codice != recapitoCliente.codiceDestinatario) cambiato = true;
    recapitoCliente.codiceDestinatario = codice;
    return motivoCodiceDestinatario();
}

QString SchedaFatturaElettronica::cambiaPec(const QString& testo) {
    const QString pec = testoSuUnaRiga(testo).remove(QLatin1Char(' '));
    if (pec != recapitoCliente.pec) cambiato = true;
    recapitoCliente.pec = pec;
    return motivoPec();
}

QString SchedaFatturaElettronica::motivoCodiceDestinatario() const {
    return controllaCodiceDestinatario(recapitoCliente.codiceDestinatario);
}

QString SchedaFatturaElettronica::motivoPec() const {
    return recapitoCliente.pec.isEmpty() ? QString() : controllaPec(recapitoCliente.pec);
}

QString SchedaFatturaElettronica::testoPrimoPulsante() const {
    return cambiato ? QStringLiteral("Salva e Chiude") : QStringLiteral("Chiude");
}

// Empty values are skipped here, Nome and Cognome included, so they never block a save. A reason
// shared by several user fields is listed once.
QStringList SchedaFatturaElettronica::sbagliati() const {
    QStringList elenco;
    if (conUtente())
        for (int i = 0; i < CAMPI_FATTURA_ELETTRONICA; ++i) {
            const C campo = C(i);
            if (dati.valore(campo).isEmpty()) continue;
            if (const QString m = dati.controlla(campo, codFile); !m.isEmpty() && !elenco.contains(m))
                elenco << m;
        }
    if (cliente) {
        if (const QString m = motivoCodiceDestinatario(); !m.isEmpty()) elenco << m;
        if (const QString m = motivoPec(); !m.isEmpty()) elenco << m;
    }
    return elenco;
}

QStringList SchedaFatturaElettronica::daCompletare() const {
    return conUtente() ? dati.problemi(codFile) : QStringList();
}

bool SchedaFatturaElettronica::salva() {
    const QStringList errori = sbagliati();
    if (!errori.isEmpty()) {
        MsgBox(QStringLiteral("I dati non sono stati salvati: correggere prima\r\n\r\n- ") +
                   errori.join(QStringLiteral("\r\n- ")),
               Pulsanti::Ok, TITOLO_DATI_FATTURA_ELETTRONICA);
        return false;
    }
    if (conUtente()) {
        // The file is read again so that the numbers given to documents
        // since the dialog opened are kept; only the values are replaced.
        DatiFatturaElettronica suDisco = leggeDatiFatturaElettronica(cartella);
        for (int i = 0; i < CAMPI_FATTURA_ELETTRONICA; ++i)
            suDisco.imposta(C(i), dati.valore(C(i)));
        // On failure cambiato stays set and dati is untouched, so the edits remain, and chiude()
        // returns false to keep the dialog open.
        if (const Esito esito = salvaDatiFatturaElettronica(cartella, suDisco); !esito) {
            MsgBox(QStringLiteral("I dati non sono stati salvati.\r\n") + esito.errore,
                   Pulsanti::Ok, TITOLO_DATI_FATTURA_ELETTRONICA);
            return false;
        }
        // From here dati also carries what was read again from the file, not just the typed
        // values.
        dati = suDisco;
    }
    // The customer's details become the new point of return for annulla(); recapito() gives them
    // to the caller.
    recapitoSalvato = recapitoCliente;
    cambiato = false;
    return true;
}

// With nothing changed, salva() is not called, so values already wrong when the dialog opened do
// not prevent closing.
bool SchedaFatturaElettronica::chiude() {
    return !cambiato || salva();
}

bool SchedaFatturaElettronica::annulla() {
    if (!confermaAnnullaModifiche()) return false;
    // Read again from the file, so the values come back as they are there now, even if it was
    // written after the dialog opened.
    if (conUtente()) dati = leggeDatiFatturaElettronica(cartella);
    recapitoCliente = recapitoSalvato;
    cambiato = false;
    return true;
}
