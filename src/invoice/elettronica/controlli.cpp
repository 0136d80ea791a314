/*
 * Normalises and validates the single values of an electronic invoice: tax codes, postal code,
 * province, IBAN, recipient code, PEC address and transmission number. Callers normalise first,
 * since the checks on codes accept upper case only and no blanks. The checks test length and
 * character set before they index into the text or compute check digits, and they keep no state
 * between calls. The fiscal code check hands eleven-digit codes to the VAT number check, and the
 * province check can also look through the municipalities file.
 */
#include "invoice/elettronica/controlli.h"

#include "registry/codicefiscale.h"
#include "registry/comuni.h"

namespace {
// Compares with '0' to '9' rather than using isDigit, which also accepts digits of other scripts.
// Empty text gives false.
bool soloCifre(const QString& testo) {
    for (QChar c : testo)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return !testo.isEmpty();
}

bool letteraMaiuscola(QChar c) {
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool cifraOLettera(QChar c) {
    return letteraMaiuscola(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// Unlike soloCifre, this is true for empty text, so the callers test the length themselves.
bool soloCifreOLettere(const QString& testo) {
    for (QChar c : testo)
        if (!cifraOLettera(c)) return false;
    return true;
}
} // namespace

QString normalizzaPartitaIva(const QString& testo) {
    // Upper-casing comes first so that a lower-case "it" is recognised too: "it 123.456.789-03"
    // becomes "IT123.456.789-03", then "IT12345678903", then "12345678903".
    QString t = normalizzaCodice(testo);
    t.remove(QLatin1Char('.')).remove(QLatin1Char('-'));
    if (t.startsWith(QLatin1String("IT"))) t.remove(0, 2);
    return t;
}

QString normalizzaCodice(const QString& testo) {
    QString t;
    for (QChar c : testo)
        if (!c.isSpace()) t += c.toUpper();
    return t;
}

// Digits in even places (odd index) are doubled, less 9 when above 9. For 1234567890 the others
// add up to 25 and the doubled ones to 4+8+3+7+0 = 22; the sum 47 gives check digit 3. An eleventh
// digit is ignored, so the whole number may be passed.
int cifraControlloPartitaIva(const QString& dieciCifre) {
    int somma = 0;
    for (int i = 0; i < 10 && i < dieciCifre.size(); ++i) {
        int cifra = dieciCifre[i].digitValue();
        if (i % 2 == 1) {
            cifra *= 2;
            if (cifra > 9) cifra -= 9;
        }
        somma += cifra;
    }
    // The outer remainder turns 10 into 0 when the sum is already a multiple of 10.
    return (10 - somma % 10) % 10;
}

QString controllaPartitaIva(const QString& partitaIva) {
    if (partitaIva.isEmpty()) return QStringLiteral("la Partita IVA è vuota");
    if (partitaIva.size() != 11 || !soloCifre(partitaIva))
        return QStringLiteral("la Partita IVA deve avere 11 cifre");
    // Eleven zeros would pass the check digit test, since their sum is 0 and so is the digit
    // expected, so they are refused here.
    if (partitaIva == QString(11, QLatin1Char('0')))
        return QStringLiteral("la Partita IVA non può essere fatta di soli zeri");
    if (cifraControlloPartitaIva(partitaIva) != partitaIva[10].digitValue())
        return QStringLiteral("la Partita IVA non è valida: l'ultima cifra (di controllo) "
                              "non corrisponde alle altre");
    return {};
}

bool codiceFiscaleDiPersona(const QString& codiceFiscale) {
    return !codiceFiscale.isEmpty() && letteraMaiuscola(codiceFiscale[0].toUpper());
}

QString controllaCodiceFiscale(const QString& codiceFiscale) {
    if (codiceFiscale.isEmpty()) return QStringLiteral("il Codice Fiscale è vuoto");
    // Eleven digits are a company's code and follow the VAT number rule. Eleven characters with a
    // letter among them fall through to the length test below.
    if (codiceFiscale.size() == 11 && soloCifre(codiceFiscale)) {
        const QString motivo = controllaPartitaIva(codiceFiscale);
        return motivo.isEmpty() ? QString()
                                : QStringLiteral("il Codice Fiscale numerico non è valido: "
                                                 "l'ultima cifra (di controllo) non corrisponde "
                                                 "alle altre");
    }
    if (codiceFiscale.size() != 16 || !soloCifreOLettere(codiceFiscale))
        return QStringLiteral("il Codice Fiscale deve avere 16 lettere e cifre (11 cifre per "
                              "una società)");
    if (!letteraMaiuscola(codiceFiscale[15]))
        return QStringLiteral("il Codice Fiscale deve finire con una lettera");
    if (carattereControllo(codiceFiscale.left(15)) != codiceFiscale[15])
        return QStringLiteral("il Codice Fiscale non è valido: l'ultima lettera (di "
                              "controllo) non corrisponde agli altri caratteri");
    return {};
}

QString controllaCap(const QString& cap) {
    if (cap.size() != 5 || !soloCifre(cap)) return QStringLiteral("il C.A.P. deve avere 5 cifre");
    return {};
}

// The form is checked before the file is searched. Without a file name, the two capital letters
// are enough.
QString controllaProvincia(const QString& provincia, const QString& codFile) {
    if (provincia.size() != 2 || !letteraMaiuscola(provincia[0]) ||
        !letteraMaiuscola(provincia[1]))
        return QStringLiteral("la Provincia si scrive con la sigla di due lettere (es. RM)");
    if (codFile.isEmpty()) return {};
    bool vuoto = true;
    // vuoto turns false at the first record visited. If the search visits none, the province is
    // accepted, because there is no list to compare it with.
    const auto trovata = scorreComuni(codFile, [&](const Comune& c) {
        vuoto = false;
        return c.provincia == provincia;
    });
    if (!trovata && !vuoto)
        return QStringLiteral("la Provincia ") + provincia +
               QStringLiteral(" non è nell'elenco dei Comuni d'Italia");
    return {};
}

QString controllaIban(const QString& iban) {
    // The length test comes first, so the first four characters exist when they are indexed.
    if (iban.size() < 15 || iban.size() > 34 || !letteraMaiuscola(iban[0]) ||
        !letteraMaiuscola(iban[1]) || !iban[2].isDigit() || !iban[3].isDigit() ||
        !soloCifreOLettere(iban))
        return QStringLiteral("l'IBAN deve avere due lettere del paese, due cifre di controllo "
                              "e il numero del conto (27 caratteri in Italia)");
    if (iban.startsWith(QLatin1String("IT")) && iban.size() != 27)
        return QStringLiteral("un IBAN italiano ha 27 caratteri");
    // The account moved before country and check digits, letters as 10..35,
    // divided by 97 a piece at a time.
    const QString riordinato = iban.mid(4) + iban.left(4);
    int resto = 0;
    for (QChar c : riordinato) {
        // A letter stands for two decimal digits, so the remainder shifts by 100 instead of 10:
        // from remainder 5, 'A' gives 510, which leaves 25, and a following '3' gives 253, which
        // leaves 59. Reducing at each step keeps the value far below the int limit.
        const int valore = c.isDigit() ? c.digitValue() : c.unicode() - 'A' + 10;
        resto = (valore >= 10 ? resto * 100 : resto * 10) + valore;
        resto %= 97;
    }
    if (resto != 1)
        return QStringLiteral("l'IBAN non è valido: le cifre di controllo non corrispondono");
    return {};
}

QString controllaCodiceDestinatario(const QString& codice) {
    if (codice.size() != 7 || !soloCifreOLettere(codice))
        return QStringLiteral("il Codice Destinatario ha 7 lettere o cifre (0000000 se il "
                              "cliente non ne ha uno)");
    return {};
}

QString controllaPec(const QString& pec) {
    // Each dot-separated part of name and domain is made of letters, digits
    // and the signs an e-mail address admits.
    static const QString segni = QStringLiteral("!#$%&'*+/=?^_`{|}~-");
    const auto parteBuona = [](const QString& parte) {
        // An empty part means a dot at the start or end, or two dots in a row.
        if (parte.isEmpty()) return false;
        for (QChar c : parte)
            if (!(c.unicode() < 127 && (c.isLetterOrNumber() || segni.contains(c)))) return false;
        return true;
    };
    // The split is at the first "@"; a second one lands in the domain and is refused there, as it
    // is not among segni. With no "@" the index is -1 and buono starts false.
    const qsizetype chiocciola = pec.indexOf(QLatin1Char('@'));
    const QString nome = pec.left(chiocciola);
    const QString dominio = pec.mid(chiocciola + 1);
    // The schema wants 7 to 256 characters.
    bool buono = chiocciola > 0 && pec.size() >= 7 && pec.size() <= 256 &&
                 dominio.contains(QLatin1Char('.'));
    for (const QString& parte : nome.split(QLatin1Char('.')) + dominio.split(QLatin1Char('.')))
        buono = buono && parteBuona(parte);
    if (!buono) return QStringLiteral("l'indirizzo PEC non è valido (es. nome@pec.it)");
    return {};
}

QString controllaProgressivo(const QString& progressivo) {
    // Fewer than five characters are accepted here; DatiFatturaElettronica pads them with zeros
    // when it gives or reads a number.
    if (progressivo.isEmpty() || progressivo.size() > 5 || !soloCifreOLettere(progressivo))
        return QStringLiteral("il numero di invio ha da 1 a 5 cifre o lettere maiuscole");
    return {};
}
