/*
 * Filters the keys of number fields and puts their final text in shape, both according to a
 * template that is parsed again at each event. A key is only judged here and, if accepted, left
 * for the field to insert. Pasted text is first reduced to a plain number and then goes through
 * the same final formatting as a finished entry. The decimal separator in these fields is a point.
 */
#include "util/campo_importo.h"
#include "util/filedati.h"
#include "util/importi.h"

namespace {

// What a number template such as "00000", "-00.0", ">000.00/" says.
struct ModelloNumero {
    bool negativi = false;     // "-" anywhere
    bool zeriIniziali = false; // ">" anywhere: leading zeros kept with decimals
    bool zeroVisibile = false; // "/" anywhere: 0 stays visible
    bool conPunto = false;
    QString figuraIntera;    // the picture before its "."
    int decimaliMassimi = 0; // M
    int decimaliMinimi = 0;  // characters after the "."
    int lunghezzaPiena = 0;  // longest text without a "." (0: no limit)
};

// "-00.0" allows a minus and gives the integer picture "00" with one decimal, both least and most.
// A template without a "0" has an empty picture and so sets no length limit.
ModelloNumero leggeModello(const QString& modello) {
    ModelloNumero m;
    m.negativi = modello.contains(QLatin1Char('-'));
    m.zeriIniziali = modello.contains(QLatin1Char('>'));
    m.zeroVisibile = modello.contains(QLatin1Char('/'));
    // The picture proper starts at the first "0"; the markers are not part of it.
    const int zero = int(modello.indexOf(QLatin1Char('0')));
    QString figura = zero < 0 ? QString() : modello.mid(zero);
    figura.remove(QLatin1Char('-'));
    figura.remove(QLatin1Char('>'));
    figura.remove(QLatin1Char('/'));
    const int punto = int(figura.indexOf(QLatin1Char('.')));
    m.conPunto = punto >= 0;
    if (!m.conPunto) {
        m.figuraIntera = figura;
        m.lunghezzaPiena = int(figura.size());
        return m;
    }
    m.figuraIntera = figura.left(punto);
    const QString cifreDecimali = figura.mid(punto + 1);
    m.decimaliMinimi = int(cifreDecimali.size());
    // "0.3" allows three decimals: a digit larger than the count gives M.
    const double letto = numeroIniziale(cifreDecimali);
    // For "0.3" the count is 1 and the value 3, so up to three decimals are kept but only one is
    // required; for "0.00" the value 0 does not exceed the count 2, which stands.
    m.decimaliMassimi = letto > m.decimaliMinimi ? int(letto) : m.decimaliMinimi;
    m.lunghezzaPiena = int(m.figuraIntera.size());
    return m;
}

bool eCifra(int c) {
    return c >= '0' && c <= '9';
}

void tastoNumero(Campo& campo, int& carattere, const ModelloNumero& m) {
    if (carattere == ',') carattere = '.';
    if (carattere == TastoBackspace) return;
    if (!(eCifra(carattere) || (carattere == '-' && m.negativi) ||
          (carattere == '.' && m.conPunto))) {
        carattere = TastoIgnorato;
        return;
    }
    const QString& testo = campo.testo;
    const int lunghezza = int(testo.size());
    const int punto = int(testo.indexOf(QLatin1Char('.')));
    if (punto < 0) {
        // A minus counts as a character of the length. The point may still be added to a full
        // integer part, and a digit typed over a selection is not held to the limit.
        if (carattere != '.' && m.lunghezzaPiena > 0 && lunghezza >= m.lunghezzaPiena &&
            campo.lunghezzaSelezione == 0)
            carattere = TastoIgnorato;
        return;
    }
    if (carattere == '.') {
        carattere = TastoIgnorato;
        return;
    }
    if (campo.lunghezzaSelezione > 0) return;
    // Each side of the point has its own limit: with three decimals "1.234" takes none after the
    // point but may still grow before it.
    if (campo.cursore() > punto) {
        if (lunghezza - punto - 1 >= m.decimaliMassimi) carattere = TastoIgnorato;
    } else if (m.lunghezzaPiena > 0 && punto >= m.lunghezzaPiena) {
        carattere = TastoIgnorato;
    }
}

void formattaFinale(Campo& campo, const ModelloNumero& m) {
    const double valore = numeroIniziale(campo.testo);
    int cifreIntere = int(m.figuraIntera.size());
    // With decimals and no ">" one integer digit is enough; otherwise the length of the picture
    // sets how many are asked for.
    if (m.conPunto && !m.zeriIniziali) cifreIntere = 1;
    QString testo = formattaNumero(valore, cifreIntere, m.conPunto ? m.decimaliMassimi : 0);
    if (!m.zeroVisibile && valore == 0) testo.clear();
    // Only the sign is dropped, so a pasted "-5" becomes "5" where negatives are not allowed.
    if (!m.negativi && testo.startsWith(QLatin1Char('-'))) testo.remove(0, 1);
    if (m.conPunto) {
        const int punto = int(testo.indexOf(QLatin1Char('.')));
        if (punto >= 0) {
            // Trailing zeros go, down to the required decimals: under "0.3" the text "1.500"
            // becomes "1.5", and "2.000" becomes "2.0".
            while (testo.size() - punto - 1 > m.decimaliMinimi && testo.endsWith(QLatin1Char('0')))
                testo.chop(1);
            if (testo.endsWith(QLatin1Char('.'))) testo.chop(1);
        }
    }
    campo.testo = testo;
    campo.poneCursore(int(testo.size()));
}

} // namespace

void EventiNumero(int evento, int codice, Campo& campo, int& carattere, const QString& modello) {
    const ModelloNumero m = leggeModello(modello);
    switch (evento) {
    case EventoTasto:
        tastoNumero(campo, carattere, m);
        break;
    case EventoRilascio:
        if (!eGestoIncolla(codice, carattere)) return;
        // Cleaning has to come first, because formattaFinale reads only a leading number:
        // "1.234,56" would count as 1.234, while the cleaned text is "1234.56".
        RipulisceIncollato(campo, 0);
        formattaFinale(campo, m);
        break;
    case EventoFormattaFinale:
        formattaFinale(campo, m);
        break;
    default:
        break;
    }
}
