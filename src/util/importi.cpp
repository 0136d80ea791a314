#include "util/importi.h"

#include "util/filedati.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// |valore| (finite, not 0) written with 15 significant digits, as the older
// runtime converted a Double, split into integer and decimal digits with no
// exponent: 1234567.891 gives "1234567" and "89100000".
void quindiciCifre(double valore, std::string& intere, std::string& decimali) {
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
        if (p < fine && *p == '+') ++p;
        std::from_chars(p, fine, esponente);
    }
    esponente = qBound(-330, esponente, 310); // the range of a Double
    const int lunghezza = int(cifre.size());
    if (esponente < 0) {
        intere.assign(1, '0');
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
        if (i > 0 && (n - i) % 3 == 0) testo += QLatin1Char('.');
        testo += intere[i];
    }
    return testo;
}

} // namespace

int decimaliValuta() {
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
    return punto < 0 ? 0 : int(maschera.size()) - punto - 1;
}

CifreArrotondate arrotondaCifre(double valore, int decimali) {
    CifreArrotondate r;
    decimali = qMax(0, decimali);
    if (valore == 0 || !std::isfinite(valore)) {
        r.intere = QStringLiteral("0");
        r.decimali = QString(decimali, QLatin1Char('0'));
        return r;
    }
    r.negativo = valore < 0;
    std::string intere, cifreDecimali;
    quindiciCifre(valore, intere, cifreDecimali);
    if (int(cifreDecimali.size()) > decimali) {
        // Half away from zero on the 15-digit text: only the first dropped
        // digit decides.
        const bool suPerEccesso = cifreDecimali[size_t(decimali)] >= '5';
        cifreDecimali.resize(size_t(decimali));
        if (suPerEccesso) {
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
    intere = primaCifra == std::string::npos ? std::string("0") : intere.substr(primaCifra);
    r.zero = intere == "0" && cifreDecimali.find_first_not_of('0') == std::string::npos;
    r.intere = QString::fromLatin1(intere.data(), qsizetype(intere.size()));
    r.decimali = QString::fromLatin1(cifreDecimali.data(), qsizetype(cifreDecimali.size()));
    return r;
}

QString fValuta(int modo, double valore, const QString& maschera) {
    if (valore == 0 || !std::isfinite(valore)) return {};
    const int d = decimaliMaschera(maschera);
    const QString segno = valore < 0 ? QStringLiteral("-") : QString();

    if (modo == ModoModifica) {
        if (std::fabs(valore) < 1) {
            // Below 1 the editing form keeps the number's own decimals, unrounded.
            std::string intere, decimali;
            quindiciCifre(valore, intere, decimali);
            if (intere == "0") {
                togliZeriFinali(decimali);
                return segno + QLatin1Char(',') +
                       QString::fromLatin1(decimali.data(), qsizetype(decimali.size()));
            }
        }
        CifreArrotondate r = arrotondaCifre(valore, d);
        while (r.decimali.endsWith(QLatin1Char('0'))) r.decimali.chop(1);
        return segno + raggruppa(r.intere) + (d > 0 ? QLatin1Char(',') + r.decimali : QString());
    }

    // Display form. Below 1 the rounding may give 0,00 (or 1,00): shown as such.
    const CifreArrotondate r = arrotondaCifre(valore, d);
    return segno + raggruppa(r.intere) + (d > 0 ? QLatin1Char(',') + r.decimali : QString());
}

QString Formatta(double valore, const QString& valuta) {
    return fValuta(ModoVisualizza, valore, fMoneta(valutaEffettiva(valuta)));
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
        if (c == QChar(0xA0) || c == QLatin1Char('.')) continue;
        macchina += c == QLatin1Char(',') ? QLatin1Char('.') : c;
    }
    testo = macchina;
}

double valoreImporto(const QString& testo) {
    QString macchina = testo;
    CompattaLire(macchina);
    return numeroIniziale(macchina);
}

QString formattaNumero(double valore, int cifreIntereMinime, int decimali) {
    const CifreArrotondate r = arrotondaCifre(valore, decimali);
    QString intere = r.intere;
    if (intere == QLatin1String("0") && cifreIntereMinime <= 0) intere.clear();
    if (intere.size() < cifreIntereMinime)
        intere.prepend(QString(cifreIntereMinime - intere.size(), QLatin1Char('0')));
    QString testo = (r.negativo ? QStringLiteral("-") : QString()) + intere;
    if (decimali > 0) testo += QLatin1Char('.') + r.decimali;
    return testo;
}
