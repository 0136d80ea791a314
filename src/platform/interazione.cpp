#include "platform/interazione.h"

#include <cstdio>

namespace {
InterazioneTesto interazioneTesto;
Interazione* interazioneAttiva = &interazioneTesto;

void scriveErrore(const QString& testo) {
    QByteArray b = testo.toUtf8();
    b.replace("\r\n", "\n");
    b.replace('\r', '\n');
    std::fprintf(stderr, "%s\n", b.constData());
}
} // namespace

Interazione& interazione() {
    return *interazioneAttiva;
}

void impostaInterazione(Interazione* nuova) {
    interazioneAttiva = nuova ? nuova : &interazioneTesto;
}

bool AvviaInput(int modo, const QString& testoIniziale, QString& prompt, QString& titolo,
                QString& formato) {
    DatiInput dati{modo, testoIniziale, prompt, titolo, formato};
    interazione().avviaInput(dati);
    prompt = dati.prompt;
    titolo = dati.titolo;
    if (dati.prompt.isEmpty()) return false;
    formato = dati.formato;
    return true;
}

QString ScegliData(const QString& data, bool annoBloccato, int anno, bool dataNulla) {
    return interazione().scegliData(data, annoBloccato, anno, dataNulla);
}

QString ImpostaHelp(const QString& testo, int modo, double larghezza, double altezza,
                    const QString& titolo, bool grassetto, int dimensione) {
    return interazione().impostaHelp(testo, modo, larghezza, altezza, titolo, grassetto,
                                     dimensione);
}

QString ScegliCartella(const QString& cartellaIniziale,
                       const std::function<bool(const QString&)>& okAbilitato,
                       const QString& cartellaExplorer) {
    return interazione().scegliCartella(cartellaIniziale, okAbilitato, cartellaExplorer);
}

Risposta InterazioneTesto::messaggio(const QString& testo, Pulsanti pulsanti, const QString&) {
    scriveErrore(testo);
    switch (pulsanti) {
    case Pulsanti::Ok:
        return Risposta::Ok;
    case Pulsanti::SiNo:
        return Risposta::No;
    case Pulsanti::SiNoAnnulla:
        return Risposta::Annulla;
    }
    return Risposta::Annulla;
}

void InterazioneTesto::avviaInput(DatiInput& dati) {
    dati.prompt.clear();
}

QString InterazioneTesto::scegliData(const QString&, bool, int, bool) {
    return {};
}

QString InterazioneTesto::impostaHelp(const QString& testo, int modo, double, double,
                                      const QString&, bool, int) {
    scriveErrore(testo);
    return modo >= 2 ? QStringLiteral("annulla") : testo;
}

QString InterazioneTesto::scegliCartella(const QString&, const std::function<bool(const QString&)>&,
                                        const QString&) {
    return {};
}
