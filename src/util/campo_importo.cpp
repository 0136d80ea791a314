/*
 * Edits amount fields key by key, so that the text stays grouped with points, has a comma before
 * its decimals and fits a width and mask. A template is first composed into sign, width and mask,
 * then parsed into the limits that the key rules check. EventiPrezzo hands a key to
 * DecimaliPrezzo, which swallows it, leaves it to the field or reports an integer edit to be
 * carried out here. A selection is replaced before the usual rules apply. A release that ends a
 * paste cleans the whole text instead.
 */
#include "util/campo_importo.h"

#include "util/filedati.h"
#include "util/importi.h"

#include <cmath>

namespace {

bool eCifra(int c) {
    return c >= '0' && c <= '9';
}

// The mask that integer parts are grouped with.
const QString mascheraIntera = QStringLiteral("##,##");

// Integer-side edit of an amount field: Backspace or a digit at the caret,
// then the text is shown again in editing form with the tail kept after the
// caret.
void modificaParteIntera(Campo& campo, int carattere, const FormatoImporto& f) {
    QString testo = campo.testo;
    int cursore = qBound(0, campo.cursore(), int(testo.size()));
    if (carattere == TastoBackspace) {
        if (cursore == 0) return;
        if (testo[cursore - 1] == QLatin1Char('.')) {
            // Just after a group point the caret only steps over it.
            campo.poneCursore(cursore - 1);
            return;
        }
        testo.remove(cursore - 1, 1);
        --cursore;
    } else {
        testo.insert(cursore, QChar(carattere));
        ++cursore;
    }
    // Deleting the 1 of "1.234" leaves ".234": the orphan point goes, and a caret already at 0
    // must not turn negative.
    if (testo.startsWith(QLatin1Char('.'))) {
        testo.remove(0, 1);
        if (cursore > 0) --cursore;
    }
    // The caret is remembered by its distance from the end, because regrouping may add or drop
    // points before it. With a mask without decimals, a 5 typed after "1.234" has 0 characters
    // behind it, and still 0 once the text reads "12.345".
    const int coda = int(testo.size()) - cursore;

    QString macchina = testo;
    CompattaLire(macchina);
    const double valore = numeroIniziale(macchina);
    if (!f.conDecimali || valore != 0) {
        testo = fValuta(ModoModifica, valore, f.maschera);
    } else {
        // A zero amount keeps what was typed, without group points. The
        // decimal separator stays a comma: a point here would be taken for a
        // group point by the next keystroke.
        testo = macchina;
        testo.replace(QLatin1Char('.'), QLatin1Char(','));
        if (testo == QLatin1String(","))
            testo.clear();
        else if (testo == QLatin1String("-,"))
            testo = QStringLiteral("-");
    }

    int nuovo = qMax(0, int(testo.size()) - coda);
    // The first digit typed in an empty field has no tail, so if the editing form adds a comma the
    // distance from the end would put the caret after it, on the decimal side. It stays before the
    // comma, ready for the next integer digit.
    if (testo.endsWith(QLatin1Char(',')) && std::fabs(valore) < 10) nuovo = int(testo.size()) - 1;
    // Backspace on "-5," leaves one character after the caret, the comma, which is then dropped: 1
    // - 1 would put the caret before the sign.
    if (testo == QLatin1String("-")) nuovo = 1;
    campo.testo = testo;
    campo.poneCursore(nuovo);
}

} // namespace

// Cuts by position, so the text must already be composed. "+14##,##.00" gives a width of 14 and 2
// decimals; the separator takes one more character, which leaves 11 for the integer part, points
// included, and 11 - 11 / 4 = 9 digits, as in "000.000.000".
FormatoImporto leggeFormatoImporto(const QString& composto) {
    FormatoImporto f;
    f.negativi = composto.startsWith(QLatin1Char('-'));
    // A one-digit width is padded, as in "9 "; numeroIniziale skips the blank.
    f.larghezza = int(numeroIniziale(composto.mid(1, 2)));
    f.maschera = composto.mid(3);
    f.conDecimali = f.maschera.contains(QLatin1Char('.'));
    f.decimali = decimaliMaschera(f.maschera);
    f.larghezzaIntera = f.conDecimali ? f.larghezza - f.decimali - 1 : f.larghezza;
    f.cifreIntere = f.larghezzaIntera - f.larghezzaIntera / 4;
    return f;
}

// The character after the sign must be 1 to 9, which keeps a template such as "-000.000" from
// passing for a composed format. After the width comes either the end of the text or the "#" that
// opens the mask.
bool eFormatoComposto(const QString& formato) {
    if (formato.size() < 3) return false;
    const QChar segno = formato[0], prima = formato[1], seconda = formato[2];
    return (segno == QLatin1Char('+') || segno == QLatin1Char('-')) && prima >= QLatin1Char('1') &&
           prima <= QLatin1Char('9') && (seconda.isDigit() || seconda == QLatin1Char(' ')) &&
           (formato.size() == 3 || formato[3] == QLatin1Char('#'));
}

QString formatoCompostoDi(const QString& modello) {
    // Composing works in place, so it is done on a copy. FormatoImportoInput goes through the same
    // test and may hold either form.
    QString formato = modello.isEmpty() ? FormatoImportoInput : modello;
    if (!eFormatoComposto(formato)) FormatImportoCompone(formato);
    return formato;
}

// Expects a template, not a composed format: composing "+14##,##.00" again would count the two
// characters of "14" as the picture and give a width of 5. That is why formatoCompostoDi tests
// first.
void FormatImportoCompone(QString& modello) {
    QString figura, maschera;
    if (const int cancelletto = int(modello.indexOf(QLatin1Char('#'))); cancelletto >= 0) {
        maschera = modello.mid(cancelletto);
        figura = modello.left(cancelletto).trimmed();
    } else {
        figura = modello.trimmed();
        maschera = fMoneta(valutaEffettiva());
    }
    QChar segno = QLatin1Char('+');
    if (figura.startsWith(QLatin1Char('-')) || figura.startsWith(QLatin1Char('+'))) {
        segno = figura[0];
        figura.remove(0, 1);
    }
    const int punto = int(maschera.indexOf(QLatin1Char('.')));
    // The picture covers only the integer part, points included; the mask adds its point and
    // decimals. "000.000.000" with "##,##.00" gives 11 + 3 = 14.
    const int larghezza = int(figura.size()) + (punto < 0 ? 0 : int(maschera.size()) - punto);
    QString prefisso = segno + QString::number(larghezza);
    // The mask must start at the fourth character, so "+7" becomes "+7 ".
    if (prefisso.size() < 3) prefisso += QLatin1Char(' ');
    modello = prefisso + maschera;
}

void FormatImportoCompone(QString& modello, int azione, int codiceTasto, int stato, Campo& campo) {
    FormatImportoCompone(modello);
    // The format is composed by now, so FormatImportoEsplode takes it as it is. With another
    // action the key, state and field are not used.
    if (azione == 1) FormatImportoEsplode(modello, 1, codiceTasto, stato, campo);
}

void EventiPrezzo(int evento, int codice, Campo& campo, int& carattere, const QString& modello) {
    if (evento == EventoRilascio) {
        // On a release carattere holds the shift state, so it goes in as stato and is not treated
        // as a typed character.
        FormatImportoEsplode(formatoCompostoDi(modello), 1, codice, carattere, campo);
        return;
    }
    if (evento != EventoTasto || campo.soloLettura) return;
    if (carattere == ',') carattere = '.';
    const QString formato = formatoCompostoDi(modello);
    bool gestito = true;
    DecimaliPrezzo(EventoTasto, campo, carattere, gestito, formato);
    if (!gestito) {
        modificaParteIntera(campo, carattere, leggeFormatoImporto(formato));
        // The edit is already in the text; a key left set would be applied a second time by the
        // field.
        carattere = TastoIgnorato;
    }
}

// Tells three outcomes apart: carattere set to TastoIgnorato means the key is done with, carattere
// still set with gestito true lets the field apply it, and gestito false asks the caller for an
// integer edit with regrouping. Only a digit or Backspace leads to the last one.
void DecimaliPrezzo(int evento, Campo& campo, int& carattere, bool& gestito,
                    const QString& formato) {
    gestito = true;
    if (evento != EventoTasto) return;
    // Either separator key ends up as the comma that the text uses, also after EventiPrezzo has
    // turned a comma into a point.
    if (carattere == '.') carattere = ',';
    const FormatoImporto f = leggeFormatoImporto(formato);

    if (campo.lunghezzaSelezione > 0) {
        if (campo.selezione() == QLatin1String(",")) {
            // Exactly the comma selected: a digit, Backspace or the comma
            // itself replace it as in any text box.
            if (!eCifra(carattere) && carattere != TastoBackspace && carattere != ',')
                carattere = TastoIgnorato;
            return;
        }
        SostituisceSelezione(campo, carattere, formato);
        // Only a "-" gets past here. Its selection is already removed, so the text and caret are
        // read again below, after the change.
        if (carattere == TastoIgnorato) return;
    }

    const QString& testo = campo.testo;
    const int lunghezza = int(testo.size());
    const int cursore = qBound(0, campo.cursore(), lunghezza);
    const int virgola = int(testo.indexOf(QLatin1Char(',')));
    // A caret right before the comma still belongs to the integer part; without a comma the whole
    // text does.
    const bool latoIntero = virgola < 0 || cursore <= virgola;

    if (carattere == TastoBackspace) {
        // Backspace after the comma only steps over it, so that integer digits and decimals never
        // run together. Further right the field deletes the decimal itself.
        if (virgola >= 0 && cursore == virgola + 1) {
            campo.poneCursore(virgola);
            carattere = TastoIgnorato;
        } else if (latoIntero) {
            gestito = false;
        }
    } else if (carattere == ',') {
        // A comma typed in front of the existing one moves the caret past it: with "12," and the
        // caret at 2 it goes to 3. A new comma is accepted only at the end of a text that has none
        // and still has room.
        const bool primaDellaVirgola = cursore < lunghezza && testo[cursore] == QLatin1Char(',');
        if (!f.conDecimali || cursore != lunghezza || virgola >= 0 || lunghezza >= f.larghezza)
            carattere = TastoIgnorato;
        if (primaDellaVirgola) campo.poneCursore(cursore + 1);
    } else if (carattere == '-') {
        if (!(f.negativi && lunghezza < f.larghezza && !testo.contains(QLatin1Char('-')) &&
              cursore == 0))
            carattere = TastoIgnorato;
    } else if (eCifra(carattere)) {
        if (!latoIntero) {
            // With two decimals allowed, "5,25" already has 4 - 1 - 1 = 2 and takes no more.
            if (lunghezza - virgola - 1 >= f.decimali) carattere = TastoIgnorato;
        } else if ((virgola < 0 ? lunghezza : virgola) < f.larghezzaIntera) {
            gestito = false;
        } else {
            carattere = TastoIgnorato;
        }
    } else {
        carattere = TastoIgnorato;
    }
}

void SostituisceSelezione(Campo& campo, int& carattere, const QString& formato) {
    const FormatoImporto f = leggeFormatoImporto(formato);
    const int inizio = qBound(0, campo.inizioSelezione, int(campo.testo.size()));
    const int lunghezza = qBound(0, campo.lunghezzaSelezione, int(campo.testo.size()) - inizio);
    const QString selezione = campo.testo.mid(inizio, lunghezza);

    // The caret ends where the replaced text was: before what followed the
    // selection, however the text was regrouped.
    auto sostituisce = [&](const QString& con) {
        QString testo = campo.testo;
        testo.replace(inizio, lunghezza, con);
        // What follows the selection is counted from the end, since regrouping can change the
        // number of characters before it.
        int coda = int(testo.size()) - inizio - int(con.size());
        // The comma that the editing form adds at the end follows the caret too.
        const bool virgolaNellaCoda = testo.indexOf(QLatin1Char(','), inizio + con.size()) >= 0;
        campo.testo = testo;
        RiformattaImporto(campo, formato);
        // Typing 5 over a fully selected "12," leaves "5" with no tail; when the editing form
        // makes it "5,", the tail grows to 1 and the caret lands between digit and comma.
        if (!virgolaNellaCoda && campo.testo.endsWith(QLatin1Char(','))) ++coda;
        campo.poneCursore(int(campo.testo.size()) - coda);
        carattere = TastoIgnorato;
    };

    if (carattere == TastoBackspace) {
        sostituisce(QString());
    } else if (eCifra(carattere)) {
        sostituisce(QString(QChar(carattere)));
    } else if (carattere == ',') {
        if (selezione.contains(QLatin1Char(','))) {
            // The whole text gives way to a lone comma, with the caret on the decimal side, so the
            // next digit is a decimal.
            campo.testo = QStringLiteral(",");
            campo.poneCursore(1);
        }
        carattere = TastoIgnorato;
    } else if (carattere == '-' && inizio == 0 && f.negativi) {
        // carattere stays set: DecimaliPrezzo still has to check the "-" against the remaining
        // text, which may hold a sign of its own.
        campo.testo.remove(inizio, lunghezza);
        campo.poneCursore(inizio);
    } else {
        carattere = TastoIgnorato;
    }
}

void RiformattaImporto(Campo& campo, const QString& formato) {
    const FormatoImporto f = leggeFormatoImporto(formato);
    QString macchina = campo.testo;
    CompattaLire(macchina);
    const int punto = int(macchina.indexOf(QLatin1Char('.')));
    const QString parteIntera = punto < 0 ? macchina : macchina.left(punto);
    QString decimali = punto < 0 ? QString() : macchina.mid(punto + 1);

    // The integer part grouped, cut to the field's width, ungrouped again. The
    // sign is kept apart so that "-0" keeps it.
    const double intero = numeroIniziale(parteIntera);
    QString raggruppato = fValuta(ModoModifica, std::fabs(intero), mascheraIntera);
    if (parteIntera.trimmed().startsWith(QLatin1Char('-'))) raggruppato.prepend(QLatin1Char('-'));
    raggruppato = raggruppato.left(qMax(0, f.larghezzaIntera));
    raggruppato.remove(QLatin1Char('.'));

    decimali = f.conDecimali ? decimali.left(f.decimali) : QString();
    // Empty parts do no harm: numeroIniziale reads "12." as 12 and "-." as 0.
    const double valore = numeroIniziale(raggruppato + QLatin1Char('.') + decimali);
    campo.testo = fValuta(ModoModifica, valore, f.maschera);
    campo.poneCursore(campo.cursore());
}

void FormatImportoEsplode(const QString& formato, int azione, int codice, int stato, Campo& campo) {
    if (azione == 1 && !eGestoIncolla(codice, stato)) return;
    if (azione != 1 && azione != 2) return;
    const FormatoImporto f = leggeFormatoImporto(formatoCompostoDi(formato));
    // The sign of w tells RipulisceIncollato whether a minus may be kept; its size is the number
    // of integer characters.
    RipulisceIncollato(campo, f.negativi ? -f.cifreIntere : f.cifreIntere);
}

void RipulisceIncollato(Campo& campo, int w) {
    const QString& testo = campo.testo;
    // The last separator counts as the decimal one, whichever it is: "1.234,56" and "1,234.56"
    // both give 1234 and 56.
    int separatore =
        int(qMax(testo.lastIndexOf(QLatin1Char('.')), testo.lastIndexOf(QLatin1Char(','))));

    auto soloCifre = [](QStringView parte) {
        QString cifre;
        for (QChar c : parte)
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) cifre += c;
        return cifre;
    };

    if (separatore >= 0 && w != 0 && decimaliMaschera(fMoneta(valutaEffettiva())) == 0) {
        // A currency without decimals (Lire): a last separator followed by
        // exactly three digits groups thousands (1.234.567 stays 1234567,
        // it does not become 1234,567 rounded to 1.235).
        const QString dopo = testo.mid(separatore + 1);
        // The second test makes sure that nothing but the three digits follows: "1.234a" keeps its
        // separator.
        if (soloCifre(dopo).size() == 3 && dopo.trimmed().size() == 3) separatore = -1;
    }

    // A view into campo.testo, which must therefore not be changed until the integer part has been
    // read.
    const QStringView parteIntera =
        separatore < 0 ? QStringView(testo) : QStringView(testo).left(separatore);
    const QString intere = soloCifre(parteIntera);
    const QString decimali =
        separatore < 0 ? QString() : soloCifre(QStringView(testo).mid(separatore + 1));

    bool negativo = false;
    if (w <= 0) {
        for (qsizetype i = 0; i < parteIntera.size(); ++i) {
            if (parteIntera[i].isDigit() && parteIntera[i].unicode() < 128) {
                // The minus must touch the first digit: "-12" is negative, "- 12" is not.
                negativo = i > 0 && parteIntera[i - 1] == QLatin1Char('-');
                break;
            }
        }
    }

    QString segnoEIntere = (negativo ? QStringLiteral("-") : QString()) + intere;
    QString pulito;
    if (!intere.isEmpty() && !decimali.isEmpty())
        pulito = segnoEIntere + QLatin1Char('.') + decimali;
    else if (!intere.isEmpty())
        pulito = segnoEIntere;
    else if (!decimali.isEmpty())
        pulito = QStringLiteral("0.") + decimali;

    if (w != 0) {
        // The sign uses up one of the |w| characters: with w = -9, "-1234567890" is cut to
        // "-12345678".
        segnoEIntere = segnoEIntere.left(std::abs(w));
        const QString numero =
            decimali.isEmpty() ? segnoEIntere : segnoEIntere + QLatin1Char('.') + decimali;
        // Without digits the number is 0, so here the field shows what Formatta gives for 0; with
        // w = 0 it is left empty.
        pulito = Formatta(numeroIniziale(numero));
    }
    campo.testo = pulito;
    campo.poneCursore(int(pulito.size()));
}
