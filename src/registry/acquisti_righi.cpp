#include "registry/acquisti_righi.h"

#include "registry/registro_campi.h"
#include "system/servizi.h"
#include "util/filedati.h"
#include "util/importi.h"

#include <cmath>

namespace {

// A percentage cell read as a number; `vuoto` when the cell is empty.
double percentuale(const QString& cella, double vuoto) {
    const QString t = toglieSpazi(cella);
    return t.isEmpty() ? vuoto : numeroIniziale(t);
}

// The whole number of a number field's text ("," read as ".").
qint64 intero(const QString& testo) {
    QString t = toglieSpazi(testo);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return interoLimitato(std::trunc(numeroIniziale(t)), -1000000, 1000000);
}

// Code 160 after a "|" separates the stored rows of a record: a cell keeps
// a plain blank in its place, so that it never splits its row on reading.
QChar senzaSeparatore(QChar c) {
    return c.unicode() == 160 ? QLatin1Char(' ') : c;
}

} // namespace

QStringList rigoAcquistoVuoto() {
    return QStringList(COLONNE_ACQUISTO);
}

void calcolaRigoAcquisto(QStringList& rigo) {
    while (rigo.size() < COLONNE_ACQUISTO) rigo << QString();
    double ammortamento = percentuale(rigo[AcqAmmortamento], 0);
    if (ammortamento == 0) {
        rigo[AcqAmmortamento].clear();
        ammortamento = 100;
    }
    const double deducibile = percentuale(rigo[AcqDeducibile], 100);
    const double iva = percentuale(rigo[AcqAliquotaIva], 0);
    const double importo = valoreImporto(rigo[AcqImponibile]);

    rigo[AcqImponibileDeducibile] = Formatta(importo * ammortamento / 100 * deducibile / 100);
    rigo[AcqIvaDeducibile] = Formatta(importo * deducibile / 100 * iva / 100);
    rigo[AcqTotaleDeducibile] = Formatta(valoreImporto(rigo[AcqImponibileDeducibile]) +
                                         valoreImporto(rigo[AcqIvaDeducibile]));
    rigo[AcqTotaleDocumento] = Formatta(importo + importo * iva / 100);
}

QStringList totaliAcquisto(const QVector<QStringList>& righi) {
    QStringList totali = rigoAcquistoVuoto();
    totali[AcqDescrizione] = QStringLiteral("TOTALI ---> ");
    for (const int colonna : {AcqImponibile, AcqImponibileDeducibile, AcqIvaDeducibile,
                              AcqTotaleDeducibile, AcqTotaleDocumento}) {
        double somma = 0;
        for (const QStringList& rigo : righi) somma += valoreImporto(rigo.value(colonna));
        totali[colonna] = Formatta(somma);
    }
    return totali;
}

bool rigoSenzaDati(const QStringList& rigo) {
    QStringList celle = rigo;
    while (celle.size() < COLONNE_ACQUISTO) celle << QString();
    return celle.join(QLatin1Char('\t')).mid(1, 3) == QLatin1String("\t\t\t");
}

bool rigoDaNonSalvare(const QStringList& rigo) {
    const QString codice = rigo.value(AcqCodice);
    const QString descrizione = rigo.value(AcqDescrizione);
    const QString importo = rigo.value(AcqImponibile);
    if (codice.isEmpty() && descrizione.isEmpty() && importo.isEmpty()) return true;
    // A one-character code alone is a key pressed by mistake; with an amount
    // or a depreciation rate the row is a purchase, whose amounts count.
    return codice.size() == 1 && descrizione.isEmpty() && importo.isEmpty() &&
           rigo.value(AcqAmmortamento).isEmpty();
}

CellaDigitata cellaDigitata(int colonna, const QString& testoEditor) {
    CellaDigitata esito{testoEditor, testoEditor, false};
    switch (colonna) {
    case AcqImponibile:
        esito.cella = Formatta(valoreImporto(testoEditor));
        break;
    case AcqAmmortamento:
    case AcqAliquotaIva: {
        const qint64 valore = intero(testoEditor);
        if (valore > 100) {
            esito.cella = esito.editor = QStringLiteral("100");
            esito.editorCambiato = true;
        } else {
            esito.cella = valore <= 0 ? QString() : QString::number(valore);
        }
        break;
    }
    case AcqDeducibile: {
        const qint64 valore = intero(testoEditor);
        if (valore >= 100) {
            esito.cella.clear();
            esito.editor.clear();
            esito.editorCambiato = !testoEditor.isEmpty();
        } else {
            esito.cella = toglieSpazi(testoEditor).isEmpty()
                              ? QString()
                              : QString::number(qMax<qint64>(0, valore));
        }
        break;
    }
    case AcqDescrizione: {
        QString pulito;
        for (QChar c : testoEditor) {
            if (c.unicode() < 32) continue;
            c = senzaSeparatore(c);
            const int tasto = PulisceTesto(int(c.unicode()));
            if (tasto != 0) pulito += QChar(tasto);
        }
        esito.cella = pulito;
        if (pulito != testoEditor) {
            esito.editor = pulito;
            esito.editorCambiato = true;
        }
        break;
    }
    default:
        // The code is free text; it is one cell of a stored row all the same.
        for (QChar& c : esito.cella)
            c = c.unicode() < 32 ? QLatin1Char(' ') : senzaSeparatore(c);
        esito.editorCambiato = esito.cella != testoEditor;
        esito.editor = esito.cella;
        break;
    }
    return esito;
}
