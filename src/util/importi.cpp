/*
 * Turns amounts into text for display and editing, and reads them back. Formatting first reduces
 * the number to 15 significant digits and then rounds half away from zero on those digits, so the
 * binary noise of a Double does not show. Whole-number arithmetic serves the display of values
 * from 1 to below 1e15 with up to four decimals, digit text serves the rest, and the two must
 * agree. Decimals follow the currency, resolved through the shared ValutaCorrente and
 * DecimaliValuta. Reading drops the grouping dots and turns the comma into a point.
 */
#include "util/importi.h"

#include "util/filedati.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// |valore| (finite, not 0) written with 15 significant digits, as the older
// runtime converted a Double, split into integer and decimal digits with no
// exponent: 1234567.891 gives "1234567" and "89100000".
// The 15 significant digits of |valore| for 1 <= |valore| < 1e15, computed
// exactly in whole numbers (|valore| = m / 2^s, digits = m x 10^k / 2^s
// rounded half to even, as the decimal conversion rounds): the amounts of a
// busy year are formatted by the tens of thousands. False outside that range.
bool quindiciCifreIntere(double valore, quint64& cifre, int& esponente) {
    const double assoluto = std::fabs(valore);
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(assoluto >= 1 && assoluto < 1e15)) return false;
    static constexpr double potenze[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // e is the power of ten of the first digit: 1234567.891 gives 6, so seven of the digits are
    // integer ones.
    int e = 0;
    while (e < 14 && assoluto >= potenze[e + 1]) ++e;
    int esponenteBinario = 0;
    const double frazione = std::frexp(assoluto, &esponenteBinario); // [0.5, 1)
    // The 53 bits of the mantissa become a whole number with nothing lost, so |valore| is exactly
    // m / 2^s.
    const auto m = static_cast<unsigned __int128>(std::ldexp(frazione, 53));
    const int s = 53 - esponenteBinario; // at least 3 below 1e15
    auto dieciAllaK = static_cast<unsigned __int128>(1);
    for (int k = 0; k < 14 - e; ++k) dieciAllaK *= 10;
    // m is below 2^53 and the power of ten is at most 10^14, below 2^47, so the product stays
    // under 2^100 and fits in 128 bits.
    const unsigned __int128 prodotto = m * dieciAllaK;
    unsigned __int128 n = prodotto >> s;
    const unsigned __int128 resto = prodotto & ((static_cast<unsigned __int128>(1) << s) - 1);
    const unsigned __int128 meta = static_cast<unsigned __int128>(1) << (s - 1);
    if (resto > meta || (resto == meta && (n & 1))) ++n;
    cifre = static_cast<quint64>(n);
    // The rounding carried into a sixteenth digit: 999999999999999.9 becomes 10^15, stored as 1
    // and fourteen zeros with e raised from 14 to 15.
    if (cifre == 1000000000000000ULL) {
        cifre = 100000000000000ULL;
        ++e;
    }
    esponente = e;
    return true;
}

bool quindiciCifreRapide(double valore, std::string& cifre, int& esponente) {
    quint64 n = 0;
    if (!quindiciCifreIntere(valore, n, esponente)) return false;
    char testo[15];
    // n has exactly 15 digits here, so taking them from the last to the first fills the buffer
    // without padding.
    for (int i = 14; i >= 0; --i) {
        testo[i] = char('0' + n % 10);
        n /= 10;
    }
    cifre.assign(testo, 15);
    return true;
}

void quindiciCifre(double valore, std::string& intere, std::string& decimali) {
    std::string cifreRapide;
    int esponenteRapido = 0;
    if (quindiciCifreRapide(valore, cifreRapide, esponenteRapido)) {
        if (esponenteRapido + 1 >= 15) {
            intere = cifreRapide;
            // Adds one zero when a carry made the exponent 15; with 14 the fifteen digits are
            // already the integer part.
            intere.append(size_t(esponenteRapido + 1 - 15), '0');
            decimali.clear();
        } else {
            intere = cifreRapide.substr(0, size_t(esponenteRapido + 1));
            decimali = cifreRapide.substr(size_t(esponenteRapido + 1));
        }
        return;
    }
    // Reached by values below 1 and from 1e15 up; 14 digits after the point make 15 in total.
    char testo[40];
    const auto fine = std::to_chars(testo, testo + sizeof testo, std::fabs(valore),
                                    std::chars_format::scientific, 14)
                          .ptr;
    // testo: d.ddddddddddddddde[+-]xx
    std::string cifre;
    cifre.reserve(15);
    const char* p = testo;
    for (; p < fine && *p != 'e'; ++p)
        if (*p != '.') cifre.push_back(*p);
    int esponente = 0;
    if (p < fine) {
        ++p;
        // from_chars accepts a minus sign but not a plus.
        if (p < fine && *p == '+') ++p;
        std::from_chars(p, fine, esponente);
    }
    esponente = qBound(-330, esponente, 310); // the range of a Double
    const int lunghezza = int(cifre.size());
    if (esponente < 0) {
        intere.assign(1, '0');
        // 0.00123 has exponent -3, so two zeros come before the digits 123.
        decimali.assign(size_t(-esponente - 1), '0');
        decimali += cifre;
    } else if (esponente + 1 >= lunghezza) {
        intere = cifre;
        intere.append(size_t(esponente + 1 - lunghezza), '0');
        decimali.clear();
    } else {
        intere = cifre.substr(0, size_t(esponente + 1));
        decimali = cifre.substr(size_t(esponente + 1));
    }
}

void togliZeriFinali(std::string& cifre) {
    while (!cifre.empty() && cifre.back() == '0') cifre.pop_back();
}

// Groups integer digits by three from the right, joined by ".".
QString raggruppa(const QString& intere) {
    const int n = int(intere.size());
    if (n <= 3) return intere;
    QString testo;
    testo.reserve(n + n / 3);
    for (int i = 0; i < n; ++i) {
        // A dot goes where the digits still to come are a multiple of three: 1234567 gets one
        // before the 2 and one before the 5.
        if (i > 0 && (n - i) % 3 == 0) testo += QLatin1Char('.');
        testo += intere[i];
    }
    return testo;
}

} // namespace

int decimaliValuta() {
    // A setting of zero or less counts as two, so the result is at least 1.
    return DecimaliValuta > 0 ? DecimaliValuta : 2;
}

void impostaValutaAnno(int anno) {
    if (anno < 2002) {
        ValutaCorrente = QStringLiteral("Lire");
        SimboloValuta = QStringLiteral("£");
    } else {
        ValutaCorrente = QStringLiteral("Euro");
        SimboloValuta = QStringLiteral("€");
    }
}

// A given currency wins, then the current one, then Euro, so the result is never empty.
QString valutaEffettiva(const QString& valuta) {
    if (!valuta.isEmpty()) return valuta;
    if (!ValutaCorrente.isEmpty()) return ValutaCorrente;
    return QStringLiteral("Euro");
}

QString fMoneta(const QString& valuta) {
    if (valuta == QLatin1String("Lire")) return QStringLiteral("##,##");
    if (valuta == QLatin1String("Euro") || valuta == QLatin1String("Dollari"))
        return QStringLiteral("##,##.") + QString(decimaliValuta(), QLatin1Char('0'));
    return {};
}

int decimaliMaschera(const QString& maschera) {
    const int punto = int(maschera.indexOf(QLatin1Char('.')));
    // For ##,##.00 the point is at position 5 of 8 characters, which gives 2.
    return punto < 0 ? 0 : int(maschera.size()) - punto - 1;
}

namespace {
// arrotondaCifre in plain characters: the totals and the document list
// format tens of thousands of amounts, and Qt's strings would be built
// several times for each.
struct CifreGrezze {
    bool negativo = false;
    // Speaks of the rounded digits, not of the value: 0.004 to two decimals leaves it true.
    bool zero = true;
    std::string intere;
    std::string decimali;
};

CifreGrezze arrotondaGrezze(double valore, int decimali) {
    CifreGrezze r;
    decimali = qMax(0, decimali);
    if (valore == 0 || !std::isfinite(valore)) {
        r.intere.assign(1, '0');
        r.decimali.assign(size_t(decimali), '0');
        return r;
    }
    r.negativo = valore < 0;
    std::string& intere = r.intere;
    std::string& cifreDecimali = r.decimali;
    quindiciCifre(valore, intere, cifreDecimali);
    // 1.005 is stored slightly below that value, but its 15-digit text is 1.00500000000000, so at
    // two decimals the dropped 5 takes it up to 1.01.
    if (int(cifreDecimali.size()) > decimali) {
        // Half away from zero on the 15-digit text: only the first dropped
        // digit decides.
        const bool suPerEccesso = cifreDecimali[size_t(decimali)] >= '5';
        cifreDecimali.resize(size_t(decimali));
        if (suPerEccesso) {
            // Integer and decimal digits are joined so that the carry can cross the point: 9.996
            // to two decimals has 999, which turns to 000 and gains a 1 in front. The decimals are
            // then counted from the right of 1000, giving 10 and 00.
            std::string tutte = intere + cifreDecimali;
            int i = int(tutte.size()) - 1;
            for (; i >= 0 && tutte[size_t(i)] == '9'; --i) tutte[size_t(i)] = '0';
            if (i >= 0)
                ++tutte[size_t(i)];
            else
                tutte.insert(tutte.begin(), '1');
            const size_t nIntere = tutte.size() - size_t(decimali);
            intere = tutte.substr(0, nIntere);
            cifreDecimali = tutte.substr(nIntere);
        }
    } else {
        cifreDecimali.append(size_t(decimali) - cifreDecimali.size(), '0');
    }
    const size_t primaCifra = intere.find_first_not_of('0');
    if (primaCifra == std::string::npos)
        intere.assign(1, '0');
    else if (primaCifra > 0)
        intere.erase(0, primaCifra);
    r.zero = intere == "0" && cifreDecimali.find_first_not_of('0') == std::string::npos;
    return r;
}

// The display form of a number with d decimals: sign, integer digits
// grouped by three with ".", "," and the decimals.
// The same for 1 <= |valore| < 1e15 and up to 4 decimals, in whole
// numbers: the 15 digits rounded half away from zero at the decimals wanted
// (only the first dropped digit decides, as on the digit text).
bool formaVisualizzataRapida(double valore, int d, QString& risultato) {
    static constexpr quint64 potenze[] = {1ULL,
                                          10ULL,
                                          100ULL,
                                          1000ULL,
                                          10000ULL,
                                          100000ULL,
                                          1000000ULL,
                                          10000000ULL,
                                          100000000ULL,
                                          1000000000ULL,
                                          10000000000ULL,
                                          100000000000ULL,
                                          1000000000000ULL,
                                          10000000000000ULL,
                                          100000000000000ULL,
                                          1000000000000000ULL};
    // With up to four decimals the multiplication below stays within 10^19, which 64 bits hold; a
    // fifth could overflow.
    if (d < 0 || d > 4) return false;
    quint64 n = 0;
    int e = 0;
    if (!quindiciCifreIntere(valore, n, e)) return false;
    const int tenuti = 14 - e; // decimals among the 15 digits (-1 when e is 15)
    quint64 q = 0;
    if (tenuti > d) {
        const quint64 p = potenze[tenuti - d];
        q = n / p;
        // p is a power of ten, at least 10, so comparing the remainder with its half tests the
        // first dropped digit. 1234.565 to two decimals has p = 10^9: q is 123456 with remainder
        // 500000000, so it rises to 123457, shown as 1.234,57.
        if (n % p >= 5 * (p / 10)) ++q;
    } else {
        q = n * potenze[d - tenuti];
    }
    quint64 intere = q / potenze[d];
    const quint64 decimali = q % potenze[d];
    // Filled from the last character to the first, as the divisions yield the digits, then
    // reversed into the QString. Exactly d decimals are taken, so their zeros are kept.
    char16_t inverse[40];
    int k = 0;
    for (int i = 0; i < d; ++i) inverse[k++] = char16_t(u'0' + (decimali / potenze[i]) % 10);
    if (d > 0) inverse[k++] = u',';
    int cifre = 0;
    do {
        if (cifre > 0 && cifre % 3 == 0) inverse[k++] = u'.';
        inverse[k++] = char16_t(u'0' + intere % 10);
        intere /= 10;
        ++cifre;
    } while (intere > 0);
    if (valore < 0) inverse[k++] = u'-';
    risultato = QString(k, Qt::Uninitialized);
    QChar* p = risultato.data();
    for (int i = 0; i < k; ++i) p[i] = QChar(inverse[k - 1 - i]);
    return true;
}

QString formaVisualizzata(double valore, int d) {
    QString rapida;
    if (formaVisualizzataRapida(valore, d, rapida)) return rapida;
    const CifreGrezze r = arrotondaGrezze(valore, d);
    std::string testo;
    testo.reserve(r.intere.size() + r.intere.size() / 3 + r.decimali.size() + 3);
    if (valore < 0) testo.push_back('-');
    const size_t n = r.intere.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) testo.push_back('.');
        testo.push_back(r.intere[i]);
    }
    if (d > 0) {
        testo.push_back(',');
        testo += r.decimali;
    }
    return QString::fromLatin1(testo.data(), qsizetype(testo.size()));
}
} // namespace

CifreArrotondate arrotondaCifre(double valore, int decimali) {
    const CifreGrezze g = arrotondaGrezze(valore, decimali);
    CifreArrotondate r;
    r.negativo = g.negativo;
    r.zero = g.zero;
    r.intere = QString::fromLatin1(g.intere.data(), qsizetype(g.intere.size()));
    r.decimali = QString::fromLatin1(g.decimali.data(), qsizetype(g.decimali.size()));
    return r;
}

QString fValuta(int modo, double valore, const QString& maschera) {
    // An exact zero leaves the text empty, whereas a small amount that rounds to zero is still
    // written in the display form.
    if (valore == 0 || !std::isfinite(valore)) return {};
    const int d = decimaliMaschera(maschera);
    const QString segno = valore < 0 ? QStringLiteral("-") : QString();

    if (modo == ModoModifica) {
        if (std::fabs(valore) < 1) {
            // Below 1 the editing form keeps the number's own decimals, unrounded.
            std::string intere, decimali;
            quindiciCifre(valore, intere, decimali);
            // False when the 15 digits round up to 1, as for 0.9999999999999999, which then takes
            // the ordinary form below. Otherwise the integer 0 is left out: 0.125 gives ,125
            // whatever the mask.
            if (intere == "0") {
                togliZeriFinali(decimali);
                return segno + QLatin1Char(',') +
                       QString::fromLatin1(decimali.data(), qsizetype(decimali.size()));
            }
        }
        // Rounded first, then freed of its trailing zeros: 1234.5 with two decimals becomes
        // 1.234,5.
        CifreArrotondate r = arrotondaCifre(valore, d);
        while (r.decimali.endsWith(QLatin1Char('0'))) r.decimali.chop(1);
        return segno + raggruppa(r.intere) + (d > 0 ? QLatin1Char(',') + r.decimali : QString());
    }

    // Display form. Below 1 the rounding may give 0,00 (or 1,00): shown as such.
    return formaVisualizzata(valore, d);
}

QString Formatta(double valore, const QString& valuta) {
    // fValuta with the currency's mask, without building the mask.
    if (valore == 0 || !std::isfinite(valore)) return {};
    const QString v = valutaEffettiva(valuta);
    const bool conDecimali = v == QLatin1String("Euro") || v == QLatin1String("Dollari");
    return formaVisualizzata(valore, conDecimali ? decimaliValuta() : 0);
}

namespace {
// Same rule as in Formatta: the two must change together, or the scale limit would not match the
// decimals written.
int decimaliDi(const QString& valuta) {
    const QString v = valutaEffettiva(valuta);
    return v == QLatin1String("Euro") || v == QLatin1String("Dollari") ? decimaliValuta() : 0;
}
} // namespace

bool importoFuoriScala(double valore, const QString& valuta) {
    if (!std::isfinite(valore)) return true;
    // The fifteen digits must cover the decimals too: with two of them the limit is 10^13, that is
    // 13 integer digits.
    return std::fabs(valore) >= std::pow(10.0, 15 - decimaliDi(valuta));
}

QString importoMassimo(const QString& valuta) {
    const int decimali = decimaliDi(valuta);
    // With two decimals this gives 9.999.999.999.999,99, the last amount below the limit of
    // importoFuoriScala.
    QString testo = raggruppa(QString(15 - decimali, QLatin1Char('9')));
    if (decimali > 0) testo += QLatin1Char(',') + QString(decimali, QLatin1Char('9'));
    return testo;
}

QString formattaInScala(double valore, const QString& valuta) {
    // The scale is checked first because Formatta returns an empty text for a value that is not
    // finite.
    return importoFuoriScala(valore, valuta) ? TESTO_FUORI_SCALA : Formatta(valore, valuta);
}

void CompattaLire(QString& testo) {
    // Only blanks are trimmed, as the older runtime's Trim did.
    qsizetype inizio = 0, fine = testo.size();
    while (inizio < fine && testo[inizio] == QLatin1Char(' ')) ++inizio;
    while (fine > inizio && testo[fine - 1] == QLatin1Char(' ')) --fine;
    QString macchina;
    macchina.reserve(fine - inizio);
    for (qsizetype i = inizio; i < fine; ++i) {
        const QChar c = testo[i];
        // A dot is taken as grouping wherever it stands: 1.234,56 becomes 1234.56, and 12.50
        // becomes 1250.
        if (c == QChar(0xA0) || c == QLatin1Char('.')) continue;
        macchina += c == QLatin1Char(',') ? QLatin1Char('.') : c;
    }
    testo = macchina;
}

double valoreImporto(const QString& testo) {
    // CompattaLire then numeroIniziale, in one pass and without copies: the
    // list and the totals read thousands of cells.
    constexpr qsizetype CORTO = 64;
    char corto[CORTO];
    qsizetype n = 0;
    for (QChar c : testo) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(0xA0) ||
            c == QLatin1Char('.'))
            continue;
        // A character outside ASCII ends the number; what was gathered before it is still read.
        if (c.unicode() > 127) break;
        if (n == CORTO) {
            QString macchina = testo; // a very long text: the plain way
            CompattaLire(macchina);
            return numeroIniziale(macchina);
        }
        corto[n++] = c == QLatin1Char(',') ? '.' : char(c.unicode());
    }
    return numeroInizialeAscii(corto, n);
}

QString formattaNumero(double valore, int cifreIntereMinime, int decimali) {
    const CifreArrotondate r = arrotondaCifre(valore, decimali);
    QString intere = r.intere;
    // With no minimum of integer digits a lone 0 disappears: 0.5 to two decimals gives .50.
    if (intere == QLatin1String("0") && cifreIntereMinime <= 0) intere.clear();
    if (intere.size() < cifreIntereMinime)
        intere.prepend(QString(cifreIntereMinime - intere.size(), QLatin1Char('0')));
    // The sign goes on after the padding, so -7 with a minimum of three digits and no decimals
    // gives -007.
    QString testo = (r.negativo ? QStringLiteral("-") : QString()) + intere;
    if (decimali > 0) testo += QLatin1Char('.') + r.decimali;
    return testo;
}
