/*
 * Turns free text and amounts into the restricted forms an electronic invoice accepts. The text
 * functions share one conversion that goes character by character, with the highest admitted code
 * as its parameter: 0xFF for Latin-1, 0x7E for plain ASCII. It replaces what lies above that
 * limit, then tidies the blanks and cuts to length. Amounts and rates share one two-decimal
 * format.
 */
#include "invoice/elettronica/testifatturapa.h"

#include "util/importi.h"

namespace {
// The characters of code page 1252 outside Latin-1 (bytes 0x80-0x9F).
QString formaSemplice(char16_t c) {
    switch (c) {
    case u'€':
        return QStringLiteral("EUR");
    case u'‚':
        return QStringLiteral(",");
    case u'ƒ':
        return QStringLiteral("f");
    case u'„':
    case u'“':
    case u'”':
        return QStringLiteral("\"");
    case u'…':
        return QStringLiteral("...");
    case u'†':
    case u'‡':
        return QStringLiteral("+");
    case u'ˆ':
        return QStringLiteral("^");
    case u'‰':
        return QStringLiteral(" per mille");
    case u'Š':
        return QStringLiteral("S");
    case u'‹':
        return QStringLiteral("<");
    case u'Œ':
        return QStringLiteral("OE");
    case u'Ž':
        return QStringLiteral("Z");
    case u'‘':
    case u'’':
        return QStringLiteral("'");
    case u'•':
    case u'–':
    case u'—':
        return QStringLiteral("-");
    case u'˜':
        return QStringLiteral("~");
    case u'™':
        return QStringLiteral("TM");
    case u'š':
        return QStringLiteral("s");
    case u'›':
        return QStringLiteral(">");
    case u'œ':
        return QStringLiteral("oe");
    case u'ž':
        return QStringLiteral("z");
    case u'Ÿ':
        return QStringLiteral("Y");
    // An empty result tells converte that there is no form here and the next rule must be tried.
    default:
        return {};
    }
}

// The letters of a character without accents and the like, kept only up
// to limite; "?" when nothing is left.
QString senzaSegni(QChar c, char16_t limite) {
    // The compatibility decomposition splits a letter from its marks: "é" becomes "e" plus an
    // accent, and the accent is dropped. Characters that do not split, such as "ß" or "Ø", go on
    // to the table below.
    QString base;
    for (QChar parte : QString(c).normalized(QString::NormalizationForm_KD))
        if (parte.unicode() <= limite && parte.unicode() >= 32 &&
            parte.category() != QChar::Mark_NonSpacing)
            base += parte;
    if (!base.isEmpty()) return base;
    switch (c.unicode()) {
    case u'°':
    case u'º':
        return QStringLiteral("o");
    case u'ª':
        return QStringLiteral("a");
    case u'«':
    case u'»':
        return QStringLiteral("\"");
    case u'×':
        return QStringLiteral("x");
    case u'ß':
        return QStringLiteral("ss");
    case u'Æ':
        return QStringLiteral("AE");
    case u'æ':
        return QStringLiteral("ae");
    case u'Ø':
        return QStringLiteral("O");
    case u'ø':
        return QStringLiteral("o");
    default:
        return QStringLiteral("?");
    }
}

QString converte(const QString& testo, int massimo, char16_t limite) {
    QString risultato;
    risultato.reserve(testo.size());
    for (QChar c : testo) {
        // The order matters: codes 0x80 to 0x9F are below the Latin-1 limit and would be kept if
        // the limit were tested first. The plain forms come before the decomposition because "€"
        // has none and would end as "?".
        const char16_t u = c.unicode();
        // A control character between two words must not glue them together.
        if (u < 32 || (u >= 0x7F && u <= 0x9F)) {
            risultato += QLatin1Char(' ');
        } else if (u <= limite) {
            risultato += c;
        } else if (const QString semplice = formaSemplice(u); !semplice.isEmpty()) {
            risultato += semplice;
        } else if (c.isSurrogate()) {
            // A character outside the 16-bit range takes two units; only the first writes a "?",
            // so one emoji gives one mark.
            if (c.isHighSurrogate()) risultato += QLatin1Char('?');
        } else {
            risultato += senzaSegni(c, limite);
        }
    }
    // Cut after the replacements, since "€" grows to three characters. The last trim removes a
    // blank left at the cut, so the result can be shorter than massimo.
    return risultato.simplified().left(massimo).trimmed();
}

// No "-0.00".
QString conDueDecimali(double valore) {
    // A tiny negative value such as -0.001 can round to zero and keep its sign.
    const QString testo = formattaNumero(valore, 1, 2);
    return testo == QLatin1String("-0.00") ? QStringLiteral("0.00") : testo;
}
} // namespace

QString testoLatino(const QString& testo, int massimo) {
    return converte(testo, massimo, 0xFF);
}

// massimo must be above zero: a cut at 0 would leave resto as it is and the loop would not end.
QStringList testoLatinoInParti(const QString& testo, int massimo) {
    QString resto = converte(testo, int(testo.size()) * 3 + 1, 0xFF);
    QStringList parti;
    while (resto.size() > massimo) {
        // The last blank that leaves at most massimo characters before it.
        qsizetype taglio = resto.lastIndexOf(QLatin1Char(' '), massimo);
        if (taglio <= 0) taglio = massimo; // one word longer than a line
        parti << resto.left(taglio).trimmed();
        resto = resto.mid(taglio).trimmed();
    }
    // An empty text gives one empty part, so the list is never empty.
    if (!resto.isEmpty() || parti.isEmpty()) parti << resto;
    return parti;
}

QString testoAscii(const QString& testo, int massimo) {
    return converte(testo, massimo, 0x7E);
}

QString importoXml(double valore) {
    return conDueDecimali(valore);
}

QString aliquotaXml(double valore) {
    return conDueDecimali(valore);
}
