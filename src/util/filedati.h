#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The three line forms of the data files, byte-compatible with the older
// program's sequential files (code page 1252, CR LF):
// - write form: records of comma-separated values, texts in double quotes,
//   numbers in plain decimal with a point, booleans #TRUE#/#FALSE#;
// - print form: a line written as it is;
// - TAB form: the fields of a line separated by TAB, unquoted.
// Inside stored texts the double quote is kept as the character of code 2.

inline constexpr QChar CODICE1 = QChar(1);
inline constexpr QChar CODICE2 = QChar(2);
inline constexpr QChar CODICE3 = QChar(3);
inline constexpr QChar CODICE4 = QChar(4);
inline constexpr QChar CODICE160 = QChar(160);
inline const QString ACAPO = QStringLiteral("\r\n");

// The double quote in a stored text and back.
QString virgoletteInCodice2(QString testo);
QString codice2InVirgolette(QString testo);

// A number as the older runtime wrote it: at most 15 significant digits
// (7 for a single-precision value), no trailing zeros, no leading zero
// between -1 and 1 (".5", "-.25"), an exponent for very large or small
// magnitudes ("1E+15", "1E-05").
QString testoNumero(double valore);
QString testoNumeroSingolo(float valore);

// Builds a file in write form and print form.
class ScrittoreDati {
public:
    // One value of the current record. A double quote inside a text is
    // stored as code 2, so a text can never break the record.
    ScrittoreDati& testo(const QString& valore);
    ScrittoreDati& numero(double valore);       // Double
    ScrittoreDati& numeroSingolo(float valore); // Single
    ScrittoreDati& intero(qint64 valore);
    ScrittoreDati& booleano(bool valore);
    // Ends the record (CR LF).
    ScrittoreDati& fineRecord();
    // A whole line in print form (the text as it is, then CR LF).
    ScrittoreDati& riga(const QString& testo);

    // The file's bytes in code page 1252.
    QByteArray bytes() const;
    // Characters that code page 1252 cannot hold, written as "?".
    int nonRappresentabili() const;
    const QString& contenuto() const { return testoFile; }

private:
    void separatore();
    QString testoFile;
    bool inRecord = false;
};

// Reads a file in write form value by value, across line ends, as the older
// runtime did. A read past the end (or of a malformed value) fails: it
// returns nothing and the reader stays failed; what was read before stays.
class LettoreDati {
public:
    explicit LettoreDati(const QByteArray& bytes);
    explicit LettoreDati(const QString& testoDecodificato);

    // The next value: a quoted text as it stands (code 2 left as is), an
    // unquoted value trimmed.
    std::optional<QString> testo();
    // The next value read as a number ("12", ".5", "-1.5E+03", "+4").
    std::optional<double> numero();
    // The next value read as a whole number (rounded as the runtime did).
    std::optional<qint64> intero();
    // The next value read as a boolean (#TRUE#, #FALSE#, or a number ≠ 0).
    std::optional<bool> booleano();
    // The rest of the current line as it is, without its line end (a lone LF
    // ends a line too), as the runtime's Line Input read it: print-form lines
    // mixed with write-form records.
    std::optional<QString> riga();
    // Passes over the next value without taking it; false when none is left.
    bool salta();

    // True when no further value can be read (only blanks and line ends left).
    bool finito() const;
    // True once a read has failed.
    bool fallito() const { return statoFallito; }
    // The character offset where reading stands (or stopped).
    qsizetype posizione() const { return pos; }

private:
    struct Valore {
        QString testo;
        bool virgolettato = false;
    };
    std::optional<Valore> prossimo();
    // Finds the next value (its characters from inizio to fine) and moves past it.
    bool limitiProssimo(qsizetype& inizio, qsizetype& fine, bool& virgolettato);

    QByteArray byte;              // the file as read (code page 1252)
    QString testoGiaDecodificato; // or a text already decoded
    bool decodificato = false;
    qsizetype pos = 0;
    bool statoFallito = false;
};

// The leading number of an unquoted field: sign, digits, point, digits and
// an optional exponent; blanks ignored; stops at the first other character;
// nothing readable is 0.
double numeroIniziale(const QString& testo);
// The same rule on ASCII characters already stripped of blanks (the buffer
// may be changed).
double numeroInizialeAscii(char* testo, qsizetype n);

// A number read from a file as a whole number within bounds, or as a
// single-precision value within its range (a damaged file can hold any
// magnitude; converting it unchecked would be undefined).
int interoLimitato(double valore, int minimo, int massimo);
float singoloLimitato(double valore);

// Print form: the lines of a file (CR LF or a lone LF end a line; a last
// line without line end counts; an empty file has no lines).
QStringList righeDi(const QByteArray& bytes);
QStringList righeDi(const QString& testoDecodificato);
// The lines joined in print form, each followed by CR LF, in code page 1252.
QByteArray bytesDiRighe(const QStringList& righe, int* nonRappresentabili = nullptr);

// TAB form.
QStringList campiTab(const QString& riga);
QString rigaTab(const QStringList& campi);
