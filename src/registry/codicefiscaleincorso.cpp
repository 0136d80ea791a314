/*
 * Keeps the boxes of a fiscal code dialog and turns them into a code, looking the municipality up
 * in a file by name and province, by postal code or by municipality code. cambia stores an edit;
 * calcola checks the boxes and searches by name unless ultimaRicerca shows that the present
 * municipality and province were already found. When a name has several matches, the user picks
 * from listaProvince and the calculation has to be asked for again. Failed checks show a message
 * and set fuoco to the box to return to.
 */
#include "registry/codicefiscaleincorso.h"

#include "platform/interazione.h"
#include "registry/codicefiscale.h"

namespace {
const QString COMUNE_INESISTENTE = QStringLiteral("Il Comune digitato non esiste.");
const QString CODICE_INESISTENTE = QStringLiteral("Codice anagrafico inesistente.");

// Pads or cuts to exactly lunghezza characters; comuneDaVoce relies on these fixed widths.
QString completa(const QString& testo, int lunghezza) {
    return testo.leftJustified(lunghezza, QLatin1Char(' '), true);
}
} // namespace

CodiceFiscaleInCorso::CodiceFiscaleInCorso(QString fileComuni, bool mostraAnnulla)
    : data(QStringLiteral("01/01/70")), codFile(std::move(fileComuni)),
      conAnnulla(mostraAnnulla) {}

// Only the first 20 characters of the trimmed name count, though the box takes 25. ROMA with RM
// gives "ROMARM".
QString CodiceFiscaleInCorso::chiaveRicerca() const {
    return comune.trimmed().left(20) + provincia;
}

void CodiceFiscaleInCorso::cambia(Casella casella, const QString& testo) {
    switch (casella) {
    case Casella::Cognome:
        cognome = testo;
        break;
    case Casella::Nome:
        nome = testo;
        break;
    case Casella::Comune:
        comune = testo;
        break;
    case Casella::Provincia:
        provincia = testo;
        break;
    case Casella::Sesso:
        sesso = testo;
        break;
    case Casella::Data:
        data = testo;
        return;
    case Casella::Cap:
        cap = testo;
        return;
    case Casella::Codice:
        codiceComune = testo;
        return;
    case Casella::Nessuna:
        return;
    }
    // The lookup belonged to the previous municipality or province; forgetting it also keeps the
    // last test from calculating.
    if (casella == Casella::Comune || casella == Casella::Provincia) {
        codiceCalcolato.clear();
        ultimaRicerca.clear();
    }
    // A change of surname, first name or sex recalculates at once while the lookup holds. The keys
    // being equal, calcola does not search the file again.
    if (!ultimaRicerca.isEmpty() && ultimaRicerca == chiaveRicerca()) calcola();
}

bool CodiceFiscaleInCorso::lasciaData() {
    const QString corretta = dataCompatibile(data);
    // Placeholders that break no limit, as in "1=/05/70", pass here unchanged; calcola refuses
    // them later.
    if (corretta == data) return false;
    data = corretta;
    MsgBox(QStringLiteral("Attenzione ! La data è stata corretta con valori compatibili.\n"
                          "Controllare"));
    fuoco = Casella::Data;
    return true;
}

bool CodiceFiscaleInCorso::calcola() {
    // One of the two is enough: a name without letters gives the group "XXX".
    if (lettereDelNome(cognome).isEmpty() && lettereDelNome(nome).isEmpty()) {
        MsgBox(QStringLiteral("Controllare Cognome e Nome"));
        fuoco = Casella::Cognome;
        return false;
    }
    if (comune.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Digitare Comune"));
        fuoco = Casella::Comune;
        return false;
    }
    if (sesso.isEmpty()) {
        MsgBox(QStringLiteral("Digitare Sesso"));
        fuoco = Casella::Sesso;
        return false;
    }
    // A date with "=" placeholders cannot give a code.
    if (!dataCompleta(data)) {
        MsgBox(QStringLiteral("Controllare Data di nascita"));
        fuoco = Casella::Data;
        return false;
    }
    if (ultimaRicerca.isEmpty() || ultimaRicerca != chiaveRicerca()) {
        // Also false when several municipalities match and the list awaits a choice, so no code is
        // made yet.
        if (!cercaPerNome(false)) return false;
    }
    codiceCalcolato = codiceFiscale(cognome, nome, sesso, data, codiceComune);
    // Kept apart from codiceCalcolato, which cambia empties when the municipality or province
    // changes.
    restituito = codiceCalcolato;
    return true;
}

void CodiceFiscaleInCorso::cliccaComune() {
    if (comune.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Digitare Comune"));
        fuoco = Casella::Comune;
        return;
    }
    cercaPerNome(true);
}

bool CodiceFiscaleInCorso::cercaPerNome(bool daEtichetta) {
    listaProvince.clear();
    // Emptied before the search, so that a failed or ambiguous one leaves no codes of an earlier
    // municipality in the boxes.
    if (daEtichetta) {
        cap.clear();
        codiceComune.clear();
    }
    const RicercaComune esito = cercaComunePerNomeEProvincia(codFile, comune, provincia);
    if (esito.trovato) {
        riempieDa(*esito.trovato);
        scelto();
        return true;
    }
    if (esito.candidati.isEmpty()) {
        MsgBox(messaggioNonTrovato(codFile, COMUNE_INESISTENTE));
        fuoco = Casella::Comune;
        return false;
    }
    if (esito.candidati.size() == 1) {
        // Assigned directly instead of through cambia, so the old code has to be emptied by hand.
        // This must come before scelto, whose key includes the province.
        provincia = esito.candidati.first().provincia;
        codiceCalcolato.clear();
        riempieDa(esito.candidati.first());
        scelto();
        return true;
    }
    provincia.clear();
    for (const Comune& c : esito.candidati) listaProvince << voceProvincia(c);
    listaVisibile = true;
    return false;
}

void CodiceFiscaleInCorso::scelto() {
    listaVisibile = false;
    ultimaRicerca = chiaveRicerca();
}

void CodiceFiscaleInCorso::riempieDa(const Comune& trovato) {
    cap = trovato.cap;
    codiceComune = trovato.codice;
}

void CodiceFiscaleInCorso::scegliProvincia(int indice) {
    if (indice < 0 || indice >= listaProvince.size()) return;
    const Comune scelta = comuneDaVoce(listaProvince[indice]);
    // Any change of the province empties the code and forgets the lookup.
    cambia(Casella::Provincia, scelta.provincia);
    cap = scelta.cap;
    codiceComune = scelta.codice;
}

bool CodiceFiscaleInCorso::cercaPerCap() {
    if (cap.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Digitare il Codice di Avviamento Postale."));
        fuoco = Casella::Cap;
        return false;
    }
    const auto trovato = trovaComunePerCap(codFile, cap);
    if (!trovato) {
        MsgBox(messaggioNonTrovato(codFile, CODICE_INESISTENTE));
        fuoco = Casella::Cap;
        return false;
    }
    cap = trovato->cap;
    codiceComune = trovato->codice;
    // cambia forgets the lookup, so the next calcola searches by this name and province and fills
    // both codes again.
    cambia(Casella::Comune, trovato->nome);
    cambia(Casella::Provincia, trovato->provincia);
    return true;
}

bool CodiceFiscaleInCorso::cercaPerCodice() {
    if (codiceComune.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Digitare il Codice anagrafico del Comune."));
        fuoco = Casella::Codice;
        return false;
    }
    const auto trovato = trovaComunePerCodice(codFile, codiceComune);
    if (!trovato) {
        MsgBox(messaggioNonTrovato(codFile, CODICE_INESISTENTE));
        fuoco = Casella::Codice;
        return false;
    }
    cap = trovato->cap;
    codiceComune = trovato->codice;
    cambia(Casella::Comune, trovato->nome);
    cambia(Casella::Provincia, trovato->provincia);
    return true;
}

void CodiceFiscaleInCorso::aiuto() const {
    MsgBox(QStringLiteral(
        "Fare clic su \"Comune di nascita\" per avere i codici \"C.Av.P\" e \"C.Com.\" del "
        "Comune digitato.\n\n"
        "Digitare un codice di Avviamaneto Postatale in corrispondenza della casella  "
        "\"C.Av.P\" e fare clic sull'OK corrispondente per avere il nome del relativo "
        "Comune.\n\n"
        "Digitare un codice (anagrafico) in corrispondenza della casella  \"C.Com.\" e fare "
        "clic sull'OK corrispondente per avere il nome del relativo Comune."));
}

// The key is changed in place: backspace stays, a space outside the municipality box becomes 0,
// the rest goes to upper case. Blanks in a surname would not alter the code, since lettereDelNome
// drops them.
void CodiceFiscaleInCorso::tasto(Casella casella, int& carattere) {
    if (carattere == 8) return;
    if (carattere == ' ' && casella != Casella::Comune) {
        carattere = 0;
        return;
    }
    carattere = QChar(carattere).toUpper().unicode();
}

int CodiceFiscaleInCorso::lunghezzaMassima(Casella casella) {
    switch (casella) {
    case Casella::Cognome:
    case Casella::Nome:
    case Casella::Comune:
        return 25;
    case Casella::Provincia:
        return 2;
    case Casella::Sesso:
        return 1;
    case Casella::Data:
        return 8;
    case Casella::Cap:
        return 6;
    case Casella::Codice:
        return 4;
    case Casella::Nessuna:
        break;
    }
    return 0;
}

// The last ten characters have fixed widths, six for the postal code and four for the municipality
// code: "RM", "00100" and "H501" make 62 characters ending in "00100 H501".
QString CodiceFiscaleInCorso::voceProvincia(const Comune& comune) {
    return comune.provincia + QString(50, QLatin1Char(' ')) + completa(comune.cap, 6) +
           completa(comune.codice, 4);
}

Comune CodiceFiscaleInCorso::comuneDaVoce(const QString& voce) {
    Comune c;
    // The entry is cut from the right because only its tail has a known width; trimming then
    // removes the padding. The entry holds no municipality name, so nome is not filled.
    const QString coda = voce.right(10);
    c.cap = coda.left(6).trimmed();
    c.codice = coda.right(4);
    c.provincia = voce.left(voce.size() - 10).trimmed();
    return c;
}
