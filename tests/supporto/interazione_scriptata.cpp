/*
 * Plays the user's part in tests: every request of the logic is recorded in registro, and those
 * that need an answer take the next entry of copione. The test fills the script beforehand with
 * chained calls, in the order in which it expects the questions. The overrides share one path,
 * registra first and then prossima, which fails the test when the script is empty or foresees
 * another kind of request. After such a failure they return a refusal or an empty value, so the
 * code under test can go on to its end.
 */
#include "supporto/interazione_scriptata.h"

#include "platform/sistema.h"
#include "util/giorni.h"

#include <gtest/gtest.h>

namespace {
const char* nomeTipo(InterazioneScriptata::Tipo tipo) {
    switch (tipo) {
    case InterazioneScriptata::Tipo::Messaggio:
        return "domanda";
    case InterazioneScriptata::Tipo::Input:
        return "input";
    case InterazioneScriptata::Tipo::Data:
        return "data";
    case InterazioneScriptata::Tipo::Help:
        return "help";
    case InterazioneScriptata::Tipo::Cartella:
        return "cartella";
    }
    // Reached only by a value outside the enumeration, since each kind returns above.
    return "?";
}
} // namespace

InterazioneScriptata::InterazioneScriptata() {
    impostaInterazione(this);
}

InterazioneScriptata::~InterazioneScriptata() {
    // Leaves no interaction installed, rather than the one that stood before the constructor, so
    // the lifetimes of two such objects must not overlap.
    impostaInterazione(nullptr);
    // Answers left over mean that the logic asked fewer questions than the test foresaw, which is
    // a failure too.
    if (!copione.empty())
        ADD_FAILURE() << copione.size() << " risposte del copione non sono state usate; la prima: "
                      << nomeTipo(copione.front().tipo);
}

InterazioneScriptata& InterazioneScriptata::risponde(Risposta risposta) {
    copione.push_back({Tipo::Messaggio, risposta, {}, false});
    return *this;
}

InterazioneScriptata& InterazioneScriptata::scrive(const QString& valore) {
    copione.push_back({Tipo::Input, Risposta::Ok, valore, false});
    return *this;
}

InterazioneScriptata& InterazioneScriptata::annullaInput() {
    copione.push_back({Tipo::Input, Risposta::Annulla, {}, true});
    return *this;
}

InterazioneScriptata& InterazioneScriptata::sceglieData(const QString& data) {
    copione.push_back({Tipo::Data, Risposta::Ok, data, false});
    return *this;
}

InterazioneScriptata& InterazioneScriptata::rispondeHelp(const QString& testoFinale) {
    copione.push_back({Tipo::Help, Risposta::Ok, testoFinale, false});
    return *this;
}

InterazioneScriptata& InterazioneScriptata::sceglieCartella(const QString& cartella) {
    // The flag set for an empty folder makes scegliCartella return before the caller's rule is
    // consulted.
    copione.push_back({Tipo::Cartella, Risposta::Ok, cartella, cartella.isEmpty()});
    return *this;
}

QStringList InterazioneScriptata::messaggi() const {
    QStringList testi;
    for (const Evento& e : registro)
        if (e.tipo == Tipo::Messaggio) testi << e.testo;
    return testi;
}

QString InterazioneScriptata::ultimoMessaggio() const {
    const QStringList testi = messaggi();
    return testi.isEmpty() ? QString() : testi.back();
}

// The reference points into the vector and holds only until the next event is recorded, so callers
// fill in their extra fields at once.
InterazioneScriptata::Evento& InterazioneScriptata::registra(Tipo tipo, const QString& testo,
                                                           const QString& titolo) {
    Evento evento;
    evento.tipo = tipo;
    evento.testo = testo;
    evento.titolo = titolo;
    registro.push_back(evento);
    return registro.back();
}

bool InterazioneScriptata::prossima(Tipo tipo, const QString& testo, Risposta_& risposta) {
    if (copione.empty()) {
        ADD_FAILURE() << "Richiesta (" << nomeTipo(tipo)
                      << ") non prevista dal copione: " << testo.toStdString();
        return false;
    }
    // The entry is used up even when its kind turns out wrong, so the next request meets the entry
    // after it.
    risposta = copione.front();
    copione.pop_front();
    if (risposta.tipo != tipo) {
        ADD_FAILURE() << "Il copione prevedeva " << nomeTipo(risposta.tipo) << ", arriva "
                      << nomeTipo(tipo) << ": " << testo.toStdString();
        return false;
    }
    return true;
}

Risposta InterazioneScriptata::messaggio(const QString& testo, Pulsanti pulsanti,
                                         const QString& titolo) {
    registra(Tipo::Messaggio, testo, titolo).pulsanti = pulsanti;
    // A box with only O.K. is recorded but takes nothing from the script; tests must not foresee
    // an answer for it.
    if (pulsanti == Pulsanti::Ok) return Risposta::Ok;
    Risposta_ r;
    // Without a usable answer the box is refused with a button it really has: No for a Yes/No box,
    // otherwise Annulla.
    if (!prossima(Tipo::Messaggio, testo, r))
        return pulsanti == Pulsanti::SiNo ? Risposta::No : Risposta::Annulla;
    return r.risposta;
}

void InterazioneScriptata::avviaInput(DatiInput& dati) {
    // Copied before dati is changed below, so the event keeps the prompt and format the logic
    // passed in.
    registra(Tipo::Input, dati.prompt, dati.titolo).input = dati;
    Risposta_ r;
    if (!prossima(Tipo::Input, dati.prompt, r) || r.annulla) {
        dati.prompt.clear();
        return;
    }
    // An empty prompt on return is the mark of a cancelled input, so a confirmed one that came
    // without a prompt gets "/" to stay distinct. The value typed goes back in formato.
    if (dati.prompt.isEmpty()) dati.prompt = QStringLiteral("/");
    dati.formato = r.valore;
}

QString InterazioneScriptata::scegliData(const QString& data, bool annoBloccato, int anno,
                                         bool dataNulla) {
    int annoFisso = 0;
    if (annoBloccato) {
        const auto iniziale = leggeData(data);
        // The caller's year wins, then that of the starting date, then today's: with anno 0 and a
        // starting date in 2024 the lock is 2024.
        annoFisso = anno > 0 ? anno : iniziale ? iniziale->year() : sistema().oggi().year();
    }
    Evento& evento = registra(Tipo::Data, data);
    evento.annoBloccato = annoFisso;
    evento.dataNulla = dataNulla;
    Risposta_ r;
    if (!prossima(Tipo::Data, data, r)) return {};
    const auto scelta = leggeData(r.valore);
    // Only a value that leggeData can read as a date is held to the locked year.
    if (annoFisso > 0 && scelta && scelta->year() != annoFisso) {
        ADD_FAILURE() << "La data " << r.valore.toStdString() << " esce dall'anno bloccato "
                      << annoFisso;
        return {};
    }
    if (!dataNulla && r.valore == QLatin1String("/")) {
        ADD_FAILURE() << "\"Data Nulla\" non era offerta";
        return {};
    }
    return r.valore;
}

QString InterazioneScriptata::impostaHelp(const QString& testo, int modo, double, double,
                                          const QString& titolo, bool, int) {
    registra(Tipo::Help, testo, titolo).modoHelp = modo;
    // Notes with only "O.K." need no answer; questions (modes 2 and 3) do.
    if (modo < 2) return testo;
    Risposta_ r;
    if (!prossima(Tipo::Help, testo, r)) return QStringLiteral("annulla");
    return r.valore;
}

QString InterazioneScriptata::scegliCartella(const QString& cartellaIniziale,
                                             const std::function<bool(const QString&)>& okAbilitato,
                                             const QString& cartellaExplorer) {
    registra(Tipo::Cartella, cartellaIniziale).cartellaExplorer = cartellaExplorer;
    Risposta_ r;
    if (!prossima(Tipo::Cartella, cartellaIniziale, r) || r.annulla) return {};
    // The rule is asked about the scripted folder, and only when the caller supplied one.
    if (okAbilitato && !okAbilitato(r.valore)) {
        ADD_FAILURE() << "O.K. non abilitato sulla cartella " << r.valore.toStdString();
        return {};
    }
    return r.valore;
}
