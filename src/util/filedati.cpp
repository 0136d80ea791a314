/*
 * Writes and reads data files of comma-separated values, along with plain lines and tab-separated
 * fields. The writer collects text and encodes it only when its bytes are asked for. The reader
 * moves one position through raw bytes or decoded text; values and lines share that position, so
 * they can be read alternately. Once a read runs out of data or meets an unclosed quote, the later
 * ones return nothing. Numbers are written and parsed without regard to the user's locale.
 */
#include "util/filedati.h"

#include "util/cp1252.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

// The format has no escape for a quote inside a text, and the reader stops at the first one it
// meets, so quotes are swapped for CODICE2. The reader does not swap them back: that is left to
// codice2InVirgolette.
QString virgoletteInCodice2(QString testo) {
    testo.replace(QLatin1Char('"'), CODICE2);
    return testo;
}

QString codice2InVirgolette(QString testo) {
    testo.replace(CODICE2, QLatin1Char('"'));
    return testo;
}

namespace {
// Formats with the given significant digits in the runtime's style.
QString testoConCifre(double valore, int cifre) {
    if (valore == 0 || !std::isfinite(valore)) return QStringLiteral("0");
    // std::to_chars, unlike printf, ignores the user's locale: under an
    // Italian one printf would write "1,5e+00".
    char buffer[64];
    // The digit before the point counts too, hence cifre - 1. Rounding happens here, before the
    // exponent is read: 0.1 + 0.2 with 15 digits gives 3.00000000000000e-01 and ends as ".3".
    const auto fine = std::to_chars(buffer, buffer + sizeof buffer, valore,
                                    std::chars_format::scientific, cifre - 1)
                          .ptr;
    // buffer: [-]d.ddddde[+-]xx
    QString s = QString::fromLatin1(buffer, fine - buffer);
    const bool negativo = s.startsWith(QLatin1Char('-'));
    if (negativo) s.remove(0, 1);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    int esponente = s.mid(e + 1).toInt();
    QString cifreSignificative = s.left(e);
    cifreSignificative.remove(QLatin1Char('.'));
    while (cifreSignificative.size() > 1 && cifreSignificative.endsWith(QLatin1Char('0')))
        cifreSignificative.chop(1);

    QString risultato;
    // With 15 digits 1E15 has exponent 15 and is written "1E+15"; 0.00001 has exponent -5 and
    // becomes "1E-05".
    if (esponente >= cifre || esponente < -4) {
        risultato = cifreSignificative.left(1);
        if (cifreSignificative.size() > 1)
            risultato += QLatin1Char('.') + cifreSignificative.mid(1);
        risultato += QLatin1Char('E');
        risultato += esponente < 0 ? QLatin1Char('-') : QLatin1Char('+');
        risultato += QStringLiteral("%1").arg(std::abs(esponente), 2, 10, QLatin1Char('0'));
    } else if (esponente < 0) {
        // No zero before the point: 0.05 has exponent -2, so one zero and the digit 5 give ".05".
        risultato =
            QLatin1Char('.') + QString(-esponente - 1, QLatin1Char('0')) + cifreSignificative;
    } else {
        const int intere = esponente + 1;
        if (cifreSignificative.size() <= intere) {
            // Zeros fill up to the units: 1500 has the digits "15" and exponent 3, so two are
            // added.
            risultato =
                cifreSignificative + QString(intere - cifreSignificative.size(), QLatin1Char('0'));
        } else {
            risultato =
                cifreSignificative.left(intere) + QLatin1Char('.') + cifreSignificative.mid(intere);
        }
    }
    return negativo ? QLatin1Char('-') + risultato : risultato;
}
} // namespace

QString testoNumero(double valore) {
    return testoConCifre(valore, 15);
}

QString testoNumeroSingolo(float valore) {
    // More digits would show the noise of the conversion to double: a float 0.1 would come out as
    // ".100000001490116" instead of ".1".
    return testoConCifre(double(valore), 7);
}

// Each value method calls this before it writes, so commas stand between values and not after the
// last one.
void ScrittoreDati::separatore() {
    if (inRecord) testoFile += QLatin1Char(',');
    inRecord = true;
}

ScrittoreDati& ScrittoreDati::testo(const QString& valore) {
    separatore();
    testoFile += QLatin1Char('"') + virgoletteInCodice2(valore) + QLatin1Char('"');
    return *this;
}

ScrittoreDati& ScrittoreDati::numero(double valore) {
    separatore();
    testoFile += testoNumero(valore);
    return *this;
}

ScrittoreDati& ScrittoreDati::numeroSingolo(float valore) {
    separatore();
    testoFile += testoNumeroSingolo(valore);
    return *this;
}

ScrittoreDati& ScrittoreDati::intero(qint64 valore) {
    separatore();
    testoFile += QString::number(valore);
    return *this;
}

ScrittoreDati& ScrittoreDati::booleano(bool valore) {
    separatore();
    testoFile += valore ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
    return *this;
}

ScrittoreDati& ScrittoreDati::fineRecord() {
    testoFile += ACAPO;
    inRecord = false;
    return *this;
}

ScrittoreDati& ScrittoreDati::riga(const QString& testo) {
    // An open record is closed first, or the line would run on from its last value. The text goes
    // in as it is, without quotes or replacements.
    if (inRecord) fineRecord();
    testoFile += testo + ACAPO;
    return *this;
}

QByteArray ScrittoreDati::bytes() const {
    return inCp1252(testoFile);
}

int ScrittoreDati::nonRappresentabili() const {
    int persi = 0;
    // Converts the whole text once more just for the count, the same conversion that bytes()
    // makes.
    inCp1252(testoFile, &persi);
    return persi;
}

// The reader works on the file's bytes (code page 1252: one byte, one
// character, so positions are the same) and decodes only the values taken;
// a text already decoded is read in the same way.
namespace {
inline char16_t unita(const QString& dati, qsizetype i) {
    return dati[i].unicode();
}
inline char16_t unita(const QByteArray& dati, qsizetype i) {
    // Through unsigned char, or a byte such as 0xE8 could be sign-extended where char is signed.
    return static_cast<unsigned char>(dati[i]);
}
// The next double quote from a position, or -1.
inline qsizetype virgolette(const QString& dati, qsizetype da) {
    return dati.indexOf(QLatin1Char('"'), da);
}
inline qsizetype virgolette(const QByteArray& dati, qsizetype da) {
    // The start may equal the size when an opening quote is the last byte; nothing is left to
    // search then.
    if (da >= dati.size()) return -1;
    const void* trovato = std::memchr(dati.constData() + da, '"', size_t(dati.size() - da));
    return trovato ? static_cast<const char*>(trovato) - dati.constData() : -1;
}
inline QString estrae(const QString& dati, qsizetype inizio, qsizetype n) {
    return dati.mid(inizio, n);
}
inline QString estrae(const QByteArray& dati, qsizetype inizio, qsizetype n) {
    // Unlike mid, sliced does not clip its range, so callers must pass bounds that lie inside the
    // data.
    return daCp1252(QByteArrayView(dati).sliced(inizio, n));
}

template <class Dati> bool soloSpaziDa(const Dati& dati, qsizetype pos) {
    for (qsizetype i = pos; i < dati.size(); ++i) {
        const char16_t c = unita(dati, i);
        if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n') return false;
    }
    return true;
}

// Finds the next value from pos (its characters from inizio to fine) and
// moves pos past it and its delimiter; false (and fallito) when none is left.
template <class Dati>
bool limitiValore(const Dati& dati, qsizetype& pos, bool& fallito, qsizetype& inizio,
                  qsizetype& fine, bool& virgolettato) {
    // From "a,b",12 and CR LF the first call gives the range 1 to 4 and moves to 6, the second
    // gives 6 to 8 and moves to 10. Nothing between two commas is an empty value, not a failure;
    // nothing after a final comma is a failure.
    if (fallito) return false;
    const qsizetype n = dati.size();
    // Blanks and tabs before a value are skipped; at the end there is no value.
    while (pos < n && (unita(dati, pos) == u' ' || unita(dati, pos) == u'\t')) ++pos;
    if (pos >= n) {
        fallito = true;
        return false;
    }
    // Consumes the delimiter after a value: a comma, CR LF, a lone CR or LF.
    const auto consumaDelimitatore = [&] {
        if (pos >= n) return;
        const char16_t c = unita(dati, pos);
        if (c == u',') {
            ++pos;
        } else if (c == u'\r') {
            ++pos;
            if (pos < n && unita(dati, pos) == u'\n') ++pos;
        } else if (c == u'\n') {
            ++pos;
        }
    };
    const auto finoAlDelimitatore = [&] {
        while (pos < n) {
            const char16_t c = unita(dati, pos);
            if (c == u',' || c == u'\r' || c == u'\n') break;
            ++pos;
        }
    };
    if (unita(dati, pos) == u'"') {
        const qsizetype chiusura = virgolette(dati, pos + 1);
        if (chiusura < 0) {
            // An unterminated text: the file was cut inside it.
            pos = n;
            fallito = true;
            return false;
        }
        inizio = pos + 1;
        fine = chiusura;
        virgolettato = true;
        pos = chiusura + 1;
        // Whatever follows the closing quote up to the delimiter is skipped.
        finoAlDelimitatore();
        consumaDelimitatore();
        return true;
    }
    inizio = pos;
    finoAlDelimitatore();
    fine = pos;
    virgolettato = false;
    consumaDelimitatore();
    return true;
}
} // namespace

LettoreDati::LettoreDati(const QByteArray& bytes) : byte(bytes) {}

LettoreDati::LettoreDati(const QString& testoDecodificato)
    : testoGiaDecodificato(testoDecodificato), decodificato(true) {}

bool LettoreDati::finito() const {
    // Does not move the position. Remaining blanks and line ends count as the end, although
    // prossimo could still return an empty value from a leftover line break; loops should
    // therefore ask here before reading.
    if (statoFallito) return true;
    return decodificato ? soloSpaziDa(testoGiaDecodificato, pos) : soloSpaziDa(byte, pos);
}

bool LettoreDati::limitiProssimo(qsizetype& inizio, qsizetype& fine, bool& virgolettato) {
    return decodificato
               ? limitiValore(testoGiaDecodificato, pos, statoFallito, inizio, fine, virgolettato)
               : limitiValore(byte, pos, statoFallito, inizio, fine, virgolettato);
}

std::optional<LettoreDati::Valore> LettoreDati::prossimo() {
    qsizetype inizio = 0, fine = 0;
    bool virgolettato = false;
    if (!limitiProssimo(inizio, fine, virgolettato)) return std::nullopt;
    Valore valore;
    valore.virgolettato = virgolettato;
    valore.testo = decodificato ? estrae(testoGiaDecodificato, inizio, fine - inizio)
                                : estrae(byte, inizio, fine - inizio);
    // Unquoted values still carry the blanks before their delimiter; quoted ones keep theirs as
    // content.
    if (!virgolettato) valore.testo = valore.testo.trimmed();
    return valore;
}

bool LettoreDati::salta() {
    qsizetype inizio = 0, fine = 0;
    bool virgolettato = false;
    // Passes over a value by the same rules as prossimo, but without decoding or copying it.
    return limitiProssimo(inizio, fine, virgolettato);
}

std::optional<QString> LettoreDati::testo() {
    auto v = prossimo();
    if (!v) return std::nullopt;
    return v->testo;
}

// Takes the longest numeric prefix: "12abc" gives 12, "1.2.3" gives 1.2, and a text without
// leading digits gives 0. The buffer must be writable, since a "D" exponent is changed in place.
double numeroInizialeAscii(char* compatto, qsizetype n) {
    // sign, digits, point, digits, exponent: the longest such prefix
    qsizetype i = 0;
    if (i < n && (compatto[i] == '+' || compatto[i] == '-')) ++i;
    qsizetype cifre = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(compatto[i]))) ++i, ++cifre;
    if (i < n && compatto[i] == '.') {
        ++i;
        while (i < n && std::isdigit(static_cast<unsigned char>(compatto[i]))) ++i, ++cifre;
    }
    if (cifre == 0) return 0;
    // Most numbers are short decimals without exponent: up to 15 digits the
    // digits make an exact whole number m and the value is m / 10^decimals,
    // which one division rounds correctly, as from_chars would.
    const bool conEsponente = i < n && (compatto[i] == 'E' || compatto[i] == 'e' ||
                                        compatto[i] == 'D' || compatto[i] == 'd');
    if (!conEsponente && cifre <= 15) {
        // decimali cannot exceed the 15 digits allowed above, so the index stays within the 16
        // entries.
        static constexpr double potenze[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        qint64 m = 0;
        int decimali = 0;
        bool dopoPunto = false;
        for (qsizetype k = 0; k < i; ++k) {
            const char c = compatto[k];
            if (c == '.') {
                dopoPunto = true;
            } else if (c >= '0' && c <= '9') {
                m = m * 10 + (c - '0');
                if (dopoPunto) ++decimali;
            }
        }
        const double valore = double(m) / potenze[decimali];
        return compatto[0] == '-' ? -valore : valore;
    }
    qsizetype fine = i;
    if (i < n &&
        (compatto[i] == 'E' || compatto[i] == 'e' || compatto[i] == 'D' || compatto[i] == 'd')) {
        qsizetype j = i + 1;
        if (j < n && (compatto[j] == '+' || compatto[j] == '-')) ++j;
        const qsizetype inizioEsponente = j;
        while (j < n && std::isdigit(static_cast<unsigned char>(compatto[j]))) ++j;
        // An exponent letter counts only with a digit after it: "1.5D3" is 1500, while "2E" is
        // just 2. from_chars does not know "D", hence the "E" put in its place.
        if (j > inizioEsponente) {
            compatto[i] = 'E';
            fine = j;
        }
    }
    // std::from_chars, unlike strtod, ignores the user's locale (under an
    // Italian one strtod stops at the point). It takes no "+".
    const char* inizio = compatto;
    if (*inizio == '+') ++inizio;
    double valore = 0;
    // A number out of range, such as "1E999", gives 0 rather than infinity.
    if (std::from_chars(inizio, compatto + fine, valore).ec != std::errc()) return 0;
    return std::isfinite(valore) ? valore : 0;
}

// Blanks are dropped inside the number too, so "1 234" is 1234. A comma ends it: "1,5" gives 1, so
// amounts with a decimal comma must be converted before they come here.
double numeroIniziale(const QString& testo) {
    // The ASCII characters up to the first other one, blanks left out. A
    // number is short: the stack serves, unless the text is very long.
    constexpr qsizetype CORTO = 64;
    char corto[CORTO];
    QByteArray lungo;
    qsizetype n = 0;
    for (QChar c : testo) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == CODICE160) continue;
        if (c.unicode() > 127) break;
        if (n < CORTO) {
            corto[n] = char(c.unicode());
        } else {
            // Happens once, at the 65th character: the 64 on the stack are copied and the rest is
            // appended, so lungo then holds the whole text.
            if (lungo.isEmpty()) lungo = QByteArray(corto, CORTO);
            lungo.append(char(c.unicode()));
        }
        ++n;
    }
    return n <= CORTO ? numeroInizialeAscii(corto, n) : numeroInizialeAscii(lungo.data(), n);
}

int interoLimitato(double valore, int minimo, int massimo) {
    if (!(valore >= minimo)) return minimo; // NaN too
    if (valore > massimo) return massimo;
    // Drops the fraction, 2.9 giving 2. Both bounds are tested first because converting a double
    // outside the range of int is undefined.
    return int(valore);
}

float singoloLimitato(double valore) {
    constexpr double massimo = std::numeric_limits<float>::max();
    // Written as a negation so that NaN is caught as well; it comes back as -massimo.
    if (!(valore >= -massimo)) return valore > 0 ? float(massimo) : float(-massimo);
    if (valore > massimo) return float(massimo);
    return float(valore);
}

std::optional<double> LettoreDati::numero() {
    auto v = prossimo();
    if (!v) return std::nullopt;
    // The two words must match in case here, unlike in booleano. Other text that does not start
    // with a number gives 0; nullopt means only that no value was left.
    if (v->testo == QLatin1String("#TRUE#")) return -1.0;
    if (v->testo == QLatin1String("#FALSE#")) return 0.0;
    return numeroIniziale(v->testo);
}

std::optional<qint64> LettoreDati::intero() {
    auto v = numero();
    if (!v) return std::nullopt;
    const double arrotondato = std::nearbyint(*v); // halves to even, as the runtime did
    // The limits lie just inside the range of qint64, about 9.22e18, and are tested first because
    // converting a larger double is undefined.
    if (arrotondato > 9.2e18) return std::numeric_limits<qint64>::max();
    if (arrotondato < -9.2e18) return std::numeric_limits<qint64>::min();
    return qint64(arrotondato);
}

std::optional<bool> LettoreDati::booleano() {
    auto v = prossimo();
    if (!v) return std::nullopt;
    if (v->testo.compare(QLatin1String("#TRUE#"), Qt::CaseInsensitive) == 0 ||
        v->testo.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (v->testo.compare(QLatin1String("#FALSE#"), Qt::CaseInsensitive) == 0 ||
        v->testo.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // Any number other than 0 counts as true, including the -1 that numero gives for #TRUE#; text
    // without a leading number is false.
    return numeroIniziale(v->testo) != 0;
}

namespace {
// Only LF ends a line, and one CR before it is dropped; a lone CR stays in the text, whereas
// limitiValore takes it as a delimiter. An empty line is an empty text, and nullopt comes only at
// the end.
template <class Dati>
std::optional<QString> rigaDa(const Dati& dati, qsizetype& pos, bool& fallito) {
    if (fallito) return std::nullopt;
    const qsizetype n = dati.size();
    if (pos >= n) {
        fallito = true;
        return std::nullopt;
    }
    const qsizetype lf = dati.indexOf('\n', pos);
    const qsizetype fineRiga = lf < 0 ? n : lf;
    qsizetype fine = fineRiga;
    if (fine > pos && unita(dati, fine - 1) == u'\r') --fine;
    QString testo = estrae(dati, pos, fine - pos);
    pos = lf < 0 ? n : lf + 1;
    return testo;
}
} // namespace

std::optional<QString> LettoreDati::riga() {
    return decodificato ? rigaDa(testoGiaDecodificato, pos, statoFallito)
                        : rigaDa(byte, pos, statoFallito);
}

QStringList righeDi(const QString& testo) {
    QStringList righe;
    qsizetype inizio = 0;
    const qsizetype n = testo.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (testo[i] == QLatin1Char('\n')) {
            qsizetype fine = i;
            if (fine > inizio && testo[fine - 1] == QLatin1Char('\r')) --fine;
            righe << testo.mid(inizio, fine - inizio);
            inizio = i + 1;
        }
    }
    // A final line break adds no empty line: "a\n\n" gives "a" and "", while an empty text gives
    // an empty list.
    if (inizio < n) {
        QString ultima = testo.mid(inizio);
        if (ultima.endsWith(QLatin1Char('\r'))) ultima.chop(1);
        righe << ultima;
    }
    return righe;
}

QStringList righeDi(const QByteArray& bytes) {
    return righeDi(daCp1252(bytes));
}

QByteArray bytesDiRighe(const QStringList& righe, int* nonRappresentabili) {
    QString testo;
    // Each line gets a line end, also the last, even if the text it was read from had none there.
    for (const QString& riga : righe) testo += riga + ACAPO;
    return inCp1252(testo, nonRappresentabili);
}

QStringList campiTab(const QString& riga) {
    // Empty fields are kept, so positions hold: two tabs in a row enclose an empty field, and an
    // empty line gives one empty field.
    return riga.split(QLatin1Char('\t'));
}

QString rigaTab(const QStringList& campi) {
    // Nothing is quoted or escaped, so a tab inside a field would be read back as two fields.
    return campi.join(QLatin1Char('\t'));
}
