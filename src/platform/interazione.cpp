/*
 * Routes every question and message of the logic to the interaction in use, held in one file-level
 * pointer. The free functions only forward to it, except AvviaInput, which packs its arguments
 * into a DatiInput and unpacks the result. Until another object is installed, and again after a
 * null one, InterazioneTesto answers: it writes the texts of messages, help notes and lists on the
 * standard error and returns the refusing or empty answer without waiting for anyone.
 */
#include "platform/interazione.h"

#include <cstdio>

namespace {
InterazioneTesto interazioneTesto;
Interazione* interazioneAttiva = &interazioneTesto;

// Line ends stay line ends; any other control character (a CR alone, ESC,
// the C1 codes) of a name in the text is shown as <n>, never obeyed by the
// terminal.
void scriveErrore(const QString& testo) {
    QString visibile;
    visibile.reserve(testo.size());
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        // The CR of a CR LF pair is dropped, so the pair prints as one line end; in "a\rb" the CR
        // stays and comes out as "a<13>b".
        if (c == QLatin1Char('\r') && i + 1 < testo.size() && testo[i + 1] == QLatin1Char('\n'))
            continue;
        // A tab is a control character too and shows as <9>.
        if (c != QLatin1Char('\n') && c.category() == QChar::Other_Control)
            visibile += QLatin1Char('<') + QString::number(c.unicode()) + QLatin1Char('>');
        else
            visibile += c;
    }
    const QByteArray b = visibile.toUtf8();
    std::fprintf(stderr, "%s\n", b.constData());
}
} // namespace

Interazione& interazione() {
    return *interazioneAttiva;
}

void impostaInterazione(Interazione* nuova) {
    // Only the pointer is kept: the installed object must outlive its use, or be replaced first by
    // passing null.
    interazioneAttiva = nuova ? nuova : &interazioneTesto;
}

bool AvviaInput(int modo, const QString& testoIniziale, QString& prompt, QString& titolo,
                QString& formato) {
    // The values follow the field order of DatiInput; swapping two of the strings would still
    // compile.
    DatiInput dati{modo, testoIniziale, prompt, titolo, formato};
    interazione().avviaInput(dati);
    prompt = dati.prompt;
    titolo = dati.titolo;
    // An empty prompt is the only sign of a cancelled dialog, so a dialog that confirms must leave
    // some text in it. On cancel, prompt and titolo have already been overwritten, while the
    // caller's formato keeps its old value.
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

QString ScegliFile(SceltaFile modo, const QString& titolo, const QString& percorso,
                   const QString& filtro) {
    return interazione().scegliFile(modo, titolo, percorso, filtro);
}

int ScegliVoce(const QString& titolo, const QString& testo, const QStringList& voci,
               int predefinita) {
    return interazione().scegliVoce(titolo, testo, voci, predefinita);
}

Risposta InterazioneTesto::messaggio(const QString& testo, Pulsanti pulsanti, const QString&) {
    scriveErrore(testo);
    // Each set of buttons gets the answer that commits to least: with SiNoAnnulla that is Annulla,
    // not No.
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
    // From modo 2 up the note counts as refused; with modo 0 or 1 the text comes back unchanged,
    // as if closed without edits.
    return modo >= 2 ? QStringLiteral("annulla") : testo;
}

QString InterazioneTesto::scegliCartella(const QString&, const std::function<bool(const QString&)>&,
                                        const QString&) {
    return {};
}

QString InterazioneTesto::scegliFile(SceltaFile, const QString&, const QString&, const QString&) {
    return {};
}

int InterazioneTesto::scegliVoce(const QString&, const QString& testo, const QStringList&, int) {
    scriveErrore(testo);
    // The preselected entry is not taken as an answer: the result is -1 whatever predefinita was.
    return -1;
}
