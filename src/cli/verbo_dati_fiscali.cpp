#include "cli/comandi.h"

#include "invoice/elettronica/datifatturaelettronica.h"
#include "platform/blocco.h"
#include "platform/filesistema.h"
#include "registry/comuni.h"

#include <algorithm>
#include <iterator>

// dati-fiscali CARTELLA_UTENTE [--partita-iva P] [--codice-fiscale CF]
//   [--denominazione D | --nome N --cognome C] [--indirizzo I] [--cap CAP]
//   [--comune C] [--provincia PP] [--albo A] [--provincia-albo PP]
//   [--numero-albo N] [--iban IBAN] [--modalita-pagamento MPxx] [--prossimo-invio P]
//   [--codfile PERCORSO]
// Prints the user's "Dati per la Fattura Elettronica" (caption TAB value),
// after setting the values given. Each value is checked as the dialog checks
// it: a bad one exits 2 with its reason and nothing is written. A
// municipality found in the municipalities file brings its postal code and
// province, unless these are given too.
namespace {
using C = CampoFatturaElettronica;

const QString USO = QStringLiteral(
    "dati-fiscali CARTELLA_UTENTE [--partita-iva P] [--codice-fiscale CF] [--denominazione D | "
    "--nome N --cognome C] [--indirizzo I] [--cap CAP] [--comune C] [--provincia PP] [--albo A] "
    "[--provincia-albo PP] [--numero-albo N] [--iban IBAN] [--modalita-pagamento MPxx] "
    "[--prossimo-invio P] "
    "[--codfile PERCORSO]");

struct Opzione {
    const char* nome;
    C campo;
};
// In the order they are applied.
constexpr Opzione OPZIONI[] = {
    {"partita-iva", C::PartitaIva},
    {"codice-fiscale", C::CodiceFiscale},
    {"denominazione", C::Denominazione},
    {"nome", C::Nome},
    {"cognome", C::Cognome},
    {"indirizzo", C::Indirizzo},
    {"comune", C::Comune},
    {"cap", C::Cap},
    {"provincia", C::Provincia},
    {"albo", C::Albo},
    {"provincia-albo", C::ProvinciaAlbo},
    {"numero-albo", C::NumeroAlbo},
    {"iban", C::Iban},
    {"modalita-pagamento", C::ModalitaPagamento},
    {"prossimo-invio", C::ProssimoInvio},
};

int datiFiscali(const QStringList& argomenti) {
    QStringList conValore = {QStringLiteral("codfile")};
    for (const Opzione& o : OPZIONI) conValore << QString::fromUtf8(o.nome);
    Argomenti a;
    if (!a.analizza(argomenti, conValore)) return usoErrato(a.errore);
    if (a.posizionali.size() != 1)
        return usoErrato(QStringLiteral("dati-fiscali vuole la cartella dell'utente"));
    const QString cartella = trovaPercorso(a.posizionali.front());
    if (!esisteCartella(cartella)) {
        scriveErrore(QStringLiteral("Errore: la cartella dell'utente non esiste: ") +
                     testoVisibile(a.posizionali.front()));
        return Fallito;
    }
    const QString codFile = a.valore(QStringLiteral("codfile"), codFileDisponibile());

    // Read, changed and written under the folder's lock: a change made
    // meanwhile by another program is never lost.
    Blocco blocco;
    const bool cambia = std::any_of(std::begin(OPZIONI), std::end(OPZIONI), [&](const Opzione& o) {
        return a.ha(QString::fromUtf8(o.nome));
    });
    if (cambia)
        if (const auto uscita = bloccaCartellaUtente(blocco, cartella)) return *uscita;
    // Data that could not be read are neither shown as blank nor saved over.
    QString errore;
    DatiFatturaElettronica dati = leggeDatiFatturaElettronica(cartella, &errore);
    if (!errore.isEmpty()) {
        scriveErrore(QStringLiteral("Errore: ") + testoVisibile(errore));
        return Fallito;
    }
    bool cambiati = false;
    for (const Opzione& o : OPZIONI) {
        const QString nome = QString::fromUtf8(o.nome);
        if (!a.ha(nome)) continue;
        const QString valore = a.valore(nome);
        // A company's name and a person's names exclude each other.
        if (o.campo == C::Denominazione && !valore.trimmed().isEmpty()) {
            dati.imposta(C::Nome, {});
            dati.imposta(C::Cognome, {});
        }
        if ((o.campo == C::Nome || o.campo == C::Cognome) && !valore.trimmed().isEmpty())
            dati.imposta(C::Denominazione, {});
        dati.imposta(o.campo, valore, codFile);
        cambiati = true;
        if (o.campo == C::Comune && !dati.valore(C::Comune).isEmpty() &&
            !a.ha(QStringLiteral("cap")) && !a.ha(QStringLiteral("provincia")) &&
            !completaComune(dati, codFile))
            scriveErrore(QStringLiteral("Attenzione: il Comune ") + testoVisibile(dati.valore(C::Comune)) +
                         QStringLiteral(" non è nell'elenco dei Comuni d'Italia: indicare "
                                        "C.A.P. e Provincia"));
    }
    if (cambiati) {
        // Each value given is checked, with the others as they now stand.
        for (const Opzione& o : OPZIONI) {
            if (!a.ha(QString::fromUtf8(o.nome))) continue;
            const QString motivo = dati.controlla(o.campo, codFile);
            if (!motivo.isEmpty())
                return usoErrato(QStringLiteral("--") + QString::fromUtf8(o.nome) +
                                 QStringLiteral(": ") + motivo);
        }
        if (const Esito esito = salvaDatiFatturaElettronica(cartella, dati); !esito) {
            scriveMessaggio(QStringLiteral("Errore: ") + esito.errore);
            return Fallito;
        }
    }
    for (int i = 0; i < CAMPI_FATTURA_ELETTRONICA; ++i)
        scriveRiga(nomeCampo(C(i)) + QLatin1Char('\t') + testoVisibile(dati.valore(C(i))));
    for (const QString& problema : dati.problemi(codFile))
        scriveErrore(QStringLiteral("Da completare: ") + testoVisibile(problema));
    return Riuscito;
}

RegistraVerbo verbo(QStringLiteral("dati-fiscali"), USO, datiFiscali);
} // namespace
