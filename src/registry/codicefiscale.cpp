/*
 * Builds a fiscal code from personal data and governs typing in the date and sex boxes that feed
 * it. Names are reduced to plain capital letters, which give the surname and first-name groups;
 * the date and the municipality code complete fifteen characters, and the check letter is computed
 * over them. Typed dates are handled in two stages: tastoData filters each key by its position,
 * then dataCompatibile adjusts combinations that single keys cannot rule out. Text and caret live
 * in the caller's Campo.
 */
#include "registry/codicefiscale.h"

#include <QRegularExpression>

namespace {
const QString VOCALI = QStringLiteral("AEIOU");
const QString MESI = QStringLiteral("ABCDEHLMPRST");

// Odd-position values of A..Z; a digit is worth the value of the letter of
// the same index (0 = A, 1 = B ...).
constexpr int VALORI_DISPARI[26] = {1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                    20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};

// Anything else counts as 0, so the result stays within 0 to 25 and can index VALORI_DISPARI.
int indiceCarattere(QChar c) {
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) return c.unicode() - 'A';
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return c.unicode() - '0';
    return 0;
}

// The appended X's guarantee three characters even for short input: "FO" gives "FOX", no letters
// at all give "XXX".
QString tre(const QString& lettere) {
    QString consonanti, vocali;
    for (QChar c : lettere) (VOCALI.contains(c) ? vocali : consonanti) += c;
    return (consonanti + vocali + QStringLiteral("XXX")).left(3);
}

// Reading stops at the first non-digit, so "1=" is 1 and "=5" is 0.
int numeroIniziale2(const QString& coppia) {
    int valore = 0;
    for (QChar c : coppia) {
        if (!c.isDigit()) break;
        valore = valore * 10 + c.digitValue();
    }
    return valore;
}

void sposta(Campo& campo, int posizione) {
    campo.poneCursore(posizione);
}
} // namespace

QString lettereDelNome(const QString& testo) {
    QString lettere;
    // Decomposition splits an accented letter into its base letter and a combining mark; the mark
    // matches no branch and drops out. Æ, Œ and Ø do not decompose, hence their own branches.
    for (QChar c : testo.toUpper().normalized(QString::NormalizationForm_D)) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            lettere += c;
        else if (c == QChar(0x00C6))
            lettere += QStringLiteral("AE");
        else if (c == QChar(0x0152))
            lettere += QStringLiteral("OE");
        else if (c == QChar(0x00D8))
            lettere += QLatin1Char('O');
        else if (c == QChar(0x00DF) || c == QChar(0x1E9E))
            lettere += QStringLiteral("SS");
    }
    return lettere;
}

QString gruppoCognome(const QString& cognome) {
    return tre(lettereDelNome(cognome));
}

QString gruppoNome(const QString& nome) {
    const QString lettere = lettereDelNome(nome);
    QString consonanti;
    for (QChar c : lettere)
        if (!VOCALI.contains(c)) consonanti += c;
    // FRANCESCA has the consonants FRNCSC and gives "FNC".
    if (consonanti.size() >= 4) return QString(consonanti[0]) + consonanti[2] + consonanti[3];
    return tre(lettere);
}

QString letteraMese(int mese) {
    if (mese < 1 || mese > 12) return {};
    return QString(MESI[mese - 1]);
}

QChar carattereControllo(const QString& quindici) {
    int somma = 0;
    for (int i = 0; i < quindici.size() && i < 15; ++i) {
        const int indice = indiceCarattere(quindici[i]);
        // i counts from 0, so an even i is an odd position. For "AB", A adds 1 and B adds 1; the
        // sum 2 gives "C".
        somma += (i % 2 == 0) ? VALORI_DISPARI[indice] : indice;
    }
    return QChar('A' + somma % 26);
}

bool dataCompleta(const QString& data) {
    static const QRegularExpression forma(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d$"));
    return forma.match(data).hasMatch();
}

QString codiceFiscale(const QString& cognome, const QString& nome, const QString& sesso,
                      const QString& data, const QString& codiceComune) {
    // A woman's day is raised by 40: the 5th becomes 45, so "05/03/70" contributes "70C45".
    const int giorno =
        data.left(2).toInt() + (sesso.trimmed().toUpper() == QLatin1String("F") ? 40 : 0);
    const QString quindici = gruppoCognome(cognome) + gruppoNome(nome) + data.right(2) +
                             letteraMese(data.mid(3, 2).toInt()) +
                             QStringLiteral("%1").arg(giorno, 2, 10, QLatin1Char('0')) +
                             codiceComune;
    return quindici + carattereControllo(quindici);
}

QString dataCompatibile(const QString& data) {
    QString giorno = data.mid(0, 2);
    QString mese = data.mid(3, 2);
    const QString anno = data.mid(6, 2);
    const int g = numeroIniziale2(giorno);
    if (g > 31) giorno = QStringLiteral("31");
    if (g == 0) giorno = QStringLiteral("01");
    const int m = numeroIniziale2(mese);
    if (m > 12) mese = QStringLiteral("12");
    if (m == 0) mese = QStringLiteral("01");
    const int meseCorretto = numeroIniziale2(mese);
    const int giornoCorretto = numeroIniziale2(giorno);
    if (meseCorretto == 2) {
        if (giornoCorretto > 29) giorno = QStringLiteral("29");
        // The day is read again because the line above may just have lowered it: "31/02/71" goes
        // to 29, then to 28, as 71 is not a multiple of 4.
        if (numeroIniziale2(giorno) > 28 && numeroIniziale2(anno) % 4 != 0)
            giorno = QStringLiteral("28");
    } else if (meseCorretto == 4 || meseCorretto == 6 || meseCorretto == 9 || meseCorretto == 11) {
        if (giornoCorretto > 30) giorno = QStringLiteral("30");
    }
    return giorno + QLatin1Char('/') + mese + QLatin1Char('/') + anno;
}

// Positions are clamped first, so a caller may pass the caret minus one even at the start. In
// "01/01/70" position 2 becomes 3 going right and 1 going left.
void cursoreData(Campo& campo, int posizione, bool versoSinistra) {
    int p = qBound(0, posizione, int(campo.testo.size()));
    if (p < campo.testo.size() && campo.testo[p] == QLatin1Char('/'))
        p = versoSinistra ? qMax(0, p - 1) : p + 1;
    sposta(campo, p);
}

bool tastoData(Campo& campo, int codiceTasto) {
    const int p0 = campo.cursore();
    if (codiceTasto == 8) {
        cursoreData(campo, p0 - 1, true);
        return false;
    }
    int p = p0;
    if (p < campo.testo.size() && campo.testo[p] == QLatin1Char('/')) ++p;
    if (p >= campo.testo.size() || p >= 8) {
        // p may already have stepped over a "/"; a refused key leaves the caret where it was.
        sposta(campo, p0);
        return false;
    }
    const QChar c = QChar(codiceTasto);
    const auto cifra = c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const QChar uguale = QLatin1Char('=');
    bool ammesso = false;
    switch (p + 1) {
    case 1:
        ammesso = QStringLiteral("0123=").contains(c);
        break;
    case 2:
        // A day opened with "=" must be closed with "=". After a 3 any digit is taken, so 39 can
        // be typed; dataCompatibile brings it down to 31.
        ammesso = campo.testo[0] == uguale ? c == uguale : cifra;
        break;
    case 4:
        ammesso = QStringLiteral("01=").contains(c);
        break;
    case 5:
        if (campo.testo[3] == QLatin1Char('1'))
            ammesso = QStringLiteral("012").contains(c);
        else if (campo.testo[3] == uguale)
            ammesso = c == uguale;
        else
            ammesso = cifra;
        break;
    default:
        ammesso = cifra;
    }
    if (!ammesso) {
        sposta(campo, p0);
        return false;
    }
    campo.testo[p] = c;
    cursoreData(campo, p + 1, false);
    return true;
}

bool tastoSesso(Campo& campo, int codiceTasto) {
    const QString prima = campo.testo;
    const QChar c = QChar(codiceTasto).toUpper();
    if (c == QLatin1Char(' '))
        campo.testo = campo.testo == QLatin1String("M") ? QStringLiteral("F") : QStringLiteral("M");
    else if (c == QLatin1Char('M') || c == QLatin1Char('F'))
        campo.testo = QString(c);
    campo.poneCursore(int(campo.testo.size()));
    return campo.testo != prima;
}
