/*
 * Runs one question of the input dialog without a window. AvviaInput unpacks the caller's texts
 * into mode, prompt, bounds, length limit and field; digita and rilascia then pass keys through
 * the mode's rule; ok or annulla ends the question and risultato hands the outcome back. The
 * prompt doubles as the outcome: it starts non-empty and annulla clears it, so AvviaInput must
 * come first and risultato last.
 */
#include "util/richiestainput.h"

#include "system/servizi.h"
#include "util/campo_importo.h"
#include "util/filedati.h"
#include "util/importi.h"

namespace {
// The hints' line breaks are single carriage returns; the mode's notes use
// CR LF pairs.
const QString CR = QStringLiteral("\r");
const QString CRLF = QStringLiteral("\r\n");

// Splits a trailing "\n" (n digits) off the format: returns n, 0 when none.
int togliLunghezza(QString& formato) {
    // Looks from the last backslash on: "abc\30" becomes "abc" and returns 30. With nothing after
    // it, or anything but ASCII digits as in "abc\3x", the format stays whole and the result is 0.
    const qsizetype barra = formato.lastIndexOf(QLatin1Char('\\'));
    if (barra < 0 || barra == formato.size() - 1) return 0;
    const QString cifre = formato.mid(barra + 1);
    for (QChar c : cifre)
        if (!c.isDigit() || c.unicode() > 127) return 0;
    formato.truncate(barra);
    return interoLimitato(numeroIniziale(cifre), 0, 32767);
}
} // namespace

void RichiestaInput::AvviaInput(const DatiInput& dati) {
    modoCorrente = ModoInput(qBound(0, dati.modo, 3));
    // risultato takes an empty prompt as a cancelled question, so a call without a prompt gets "/"
    // instead.
    promptDialogo = dati.prompt.isEmpty() ? QStringLiteral("/") : dati.prompt;
    titoloDialogo = dati.titolo.isEmpty() ? QStringLiteral("Input") : dati.titolo;
    if (modoCorrente == ModoInput::NomeFile) titoloDialogo = QStringLiteral("Input Nome File");
    finito = false;

    formato = dati.formato;
    // The suffix is cut in every mode, but only the two text modes take n as their limit below;
    // number and amount fields stay at 0, no limit.
    const int n = togliLunghezza(formato);
    lunghezza = 0;

    // The initial text carries the bounds behind slashes: "5/100/1" puts 5 in the field with
    // maximum 100 and minimum 1. Missing parts come out empty and set no bound.
    const QStringList parti = dati.testoIniziale.split(QLatin1Char('/'));
    const QString testo = parti.value(0);
    QString testoMassimo = parti.value(1);
    QString testoMinimo = parti.value(2);
    massimo = minimo = 0;
    if (!testoMassimo.isEmpty() && !testoMinimo.isEmpty())
        promptDialogo += CR + CR + QStringLiteral("Valori consentiti:") + CR +
                         QStringLiteral("Non maggiore di ") + testoMassimo +
                         QStringLiteral(", Non minore di ") + testoMinimo;
    else if (!testoMassimo.isEmpty())
        promptDialogo +=
            CR + CR + QStringLiteral("Valore consentito: Non maggiore di ") + testoMassimo;
    else if (!testoMinimo.isEmpty())
        promptDialogo += CR + CR + QStringLiteral("Valore consentito: Non minore di ") + testoMinimo;

    casella = Campo{};
    casella.testo = testo;

    switch (modoCorrente) {
    case ModoInput::Numero:
        massimo = numeroIniziale(testoMassimo);
        minimo = numeroIniziale(testoMinimo);
        break;
    case ModoInput::Importo:
        FormatImportoCompone(formato);
        // Amount fields that name no template follow the dialog's format.
        FormatoImportoInput = formato;
        // The bounds may come in display form, so "1.234,50" must become "1234.50" before it is
        // read as a number. The hints added above keep them as the caller wrote them.
        CompattaLire(testoMassimo);
        CompattaLire(testoMinimo);
        massimo = numeroIniziale(testoMassimo);
        minimo = numeroIniziale(testoMinimo);
        break;
    case ModoInput::NomeFile:
        promptDialogo +=
            CRLF + CRLF + QStringLiteral("I caratteri digitati non ammessi vengono ignorati.");
        // A file name also takes the length limit, and its note goes before the one on length.
        [[fallthrough]];
    case ModoInput::Generico:
        lunghezza = n;
        if (n > 0)
            promptDialogo += CRLF + CRLF + QStringLiteral("Sono consentiti non più di ") +
                             QString::number(n) + QStringLiteral(" caratteri");
        break;
    }
    casella.selezionaTutto();
}

QString RichiestaInput::nomeCampo() const {
    switch (modoCorrente) {
    case ModoInput::Numero:
        return QStringLiteral("Numero");
    case ModoInput::Importo:
        return QStringLiteral("Importo");
    case ModoInput::NomeFile:
        return QStringLiteral("Nome File");
    case ModoInput::Generico:
        return QStringLiteral("Generico");
    }
    return {};
}

QString RichiestaInput::caratteriRifiutati() const {
    return modoCorrente == ModoInput::NomeFile ? CARATTERI_NOME_FILE + formato : formato;
}

void RichiestaInput::digita(int carattere) {
    switch (modoCorrente) {
    case ModoInput::Numero:
        EventiNumero(EventoTasto, carattere, casella, carattere, formato);
        break;
    case ModoInput::Importo:
        EventiPrezzo(EventoTasto, carattere, casella, carattere, formato);
        break;
    case ModoInput::NomeFile:
    case ModoInput::Generico:
        carattere = PulisceTesto(carattere, caratteriRifiutati());
        break;
    }
    casella.applicaTasto(carattere, lunghezza);
}

void RichiestaInput::rilascia(int codice, int stato) {
    switch (modoCorrente) {
    case ModoInput::Numero:
        EventiNumero(EventoRilascio, codice, casella, stato, formato);
        break;
    case ModoInput::Importo:
        EventiPrezzo(EventoRilascio, codice, casella, stato, formato);
        break;
    case ModoInput::NomeFile:
    case ModoInput::Generico:
        PulisceDopoIncolla(codice, stato, casella, caratteriRifiutati());
        if (lunghezza > 0 && casella.testo.size() > lunghezza) {
            casella.testo.truncate(lunghezza);
            // The cut may have left the cursor beyond the new end of the text, so it is placed
            // again.
            casella.poneCursore(casella.cursore());
        }
        break;
    }
}

bool RichiestaInput::ok() {
    QString testo = casella.testo;
    // Converts a copy, so an amount refused below stays in the field as it was typed.
    if (modoCorrente == ModoInput::Importo) CompattaLire(testo);
    if ((modoCorrente == ModoInput::NomeFile || modoCorrente == ModoInput::Generico) &&
        testo.isEmpty()) {
        MsgBox(MESSAGGIO_STRINGA_NULLA);
        return false;
    }
    const double valore = numeroIniziale(testo);
    const QString* messaggio = nullptr;
    // A bound of 0 or less checks nothing. The text modes pass here for the same reason, since
    // AvviaInput leaves both their bounds at 0.
    if (massimo > 0 && valore > massimo)
        messaggio = &MESSAGGIO_MAGGIORE;
    else if (minimo > 0 && valore < minimo)
        messaggio = &MESSAGGIO_MINORE;
    if (messaggio) {
        MsgBox(*messaggio);
        casella.selezionaTutto();
        return false;
    }
    if (modoCorrente == ModoInput::Numero) {
        // A variable is passed only because the event takes a character argument; its value is not
        // used afterwards.
        int carattere = 0;
        EventiNumero(EventoFormattaFinale, 0, casella, carattere, formato);
    } else if (modoCorrente == ModoInput::Importo) {
        // The amount comes back in display form: "1234.50" typed or pasted
        // is 1.234,50, never a text that reads as 123.450.
        FormatImportoEsplode(formato, 2, 0, 0, casella);
    }
    finito = true;
    return true;
}

void RichiestaInput::annulla() {
    promptDialogo.clear();
    finito = true;
}

void RichiestaInput::risultato(DatiInput& dati) const {
    dati.titolo = titoloDialogo;
    dati.prompt = promptDialogo;
    // After a cancel the caller's format stays as it was passed in.
    if (!promptDialogo.isEmpty()) dati.formato = casella.testo;
}
