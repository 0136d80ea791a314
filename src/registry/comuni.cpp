/*
 * Searches a file of fixed 32-byte records by name, postal code or code. The searched text is
 * first turned into the file's own bytes, then scorreGrezzo reads the whole file and hands each
 * record to a test supplied by the lookup, so the byte searches decode only the records they
 * return. Two case tables, built once, let names and codes be compared without regard to the case
 * stored in the file. Lookups that need several records use a test that refuses every record and
 * collects the matches on the side.
 */
#include "registry/comuni.h"

#include "percorsi_dati.h"

#include "platform/filesistema.h"
#include "platform/sistema.h"
#include "util/cp1252.h"

#include <QCoreApplication>

#include <array>

namespace {
constexpr int LUNGHEZZA_NOME = 20;

// A field's bytes without the blanks that pad it.
QByteArrayView campoGrezzo(const char* record, int inizio, int lunghezza) {
    const char* a = record + inizio;
    const char* b = a + lunghezza;
    while (a < b && *a == ' ') ++a;
    while (b > a && b[-1] == ' ') --b;
    // The view points into the record, so it must not outlive the file's bytes. A field made only
    // of blanks gives an empty view: the first loop reaches b and the second never starts.
    return QByteArrayView(a, b - a);
}

QString campo(const char* record, int inizio, int lunghezza) {
    return daCp1252(campoGrezzo(record, inizio, lunghezza).toByteArray());
}

Comune comuneDa(const char* record) {
    // The four fields fill the record exactly: 20 + 2 + 4 + 6 = 32 bytes.
    return {campo(record, 0, LUNGHEZZA_NOME), campo(record, 20, 2), campo(record, 22, 4),
            campo(record, 26, 6)};
}

// Upper and lower case of each byte of code page 1252, so that names are
// compared in the file's own bytes without decoding every record.
struct Maiuscole {
    std::array<char, 256> minuscola{};
    std::array<char, 256> maiuscola{};
    Maiuscole() {
        for (int b = 0; b < 256; ++b) {
            const QString c = daCp1252(QByteArray(1, char(b)));
            const QByteArray giu = inCp1252(c.toLower());
            const QByteArray su = inCp1252(c.toUpper());
            // A byte keeps its own value when its other case does not fit in one byte of the code
            // page. For example, ß in upper case becomes SS, two bytes, so the table leaves ß as
            // it is.
            minuscola[b] = rappresentabileCp1252(c.toLower()) && giu.size() == 1 ? giu[0] : char(b);
            maiuscola[b] = rappresentabileCp1252(c.toUpper()) && su.size() == 1 ? su[0] : char(b);
        }
    }
};
const Maiuscole& maiuscole() {
    // Built at the first call and only read afterwards.
    static const Maiuscole tabelle;
    return tabelle;
}

bool ugualeConTabella(QByteArrayView campo, const QByteArray& cercato,
                      const std::array<char, 256>& tabella) {
    // Only the record's side goes through the table: cercato must already be in the table's case,
    // or nothing matches.
    if (campo.size() != cercato.size()) return false;
    for (qsizetype i = 0; i < campo.size(); ++i)
        if (tabella[uchar(campo[i])] != cercato[i]) return false;
    return true;
}

// Reads the records from the first and stops at the first one that the test
// accepts (given the record's 32 bytes): that record is returned.
// (A file that cannot be read is searched as an empty one; erroreCodFile
// tells why.)
template <typename Prova>
std::optional<Comune> scorreGrezzo(const QString& percorso, Prova&& prova) {
    const FileLetto file = leggeFile(percorso, TipoFile::CodFile);
    if (!file.letto()) return std::nullopt;
    // The division drops an incomplete last record, which keeps every read inside the buffer: 70
    // bytes give 2 records and the last 6 bytes are ignored.
    const qint64 record = file.bytes.size() / LUNGHEZZA_RECORD_COMUNE;
    for (qint64 i = 0; i < record; ++i) {
        const char* dati = file.bytes.constData() + i * LUNGHEZZA_RECORD_COMUNE;
        if (prova(dati)) return comuneDa(dati);
    }
    return std::nullopt;
}

// The searched text in the file's bytes: through the table when given;
// nothing when the code page cannot hold it (then no record can match).
std::optional<QByteArray> inByteDelFile(const QString& testo,
                                        const std::array<char, 256>* tabella = nullptr) {
    if (!rappresentabileCp1252(testo)) return std::nullopt;
    QByteArray bytes = inCp1252(testo);
    if (tabella)
        for (char& b : bytes) b = (*tabella)[uchar(b)];
    return bytes;
}

enum class CampoCodice { Cap, Codice };

// The records whose postal code or code, in upper case, equals the trimmed
// text; tutti = false stops at the first.
QList<Comune> perCodice(const QString& percorso, CampoCodice quale, const QString& testo,
                        bool tutti) {
    QList<Comune> trovati;
    const auto cercato = inByteDelFile(testo.trimmed());
    if (!cercato) return trovati;
    // These are the offsets and lengths comuneDa uses. The postal code field has six bytes, so a
    // five-digit code is stored with a blank that campoGrezzo removes before the comparison.
    const int inizio = quale == CampoCodice::Cap ? 26 : 22;
    const int lunghezza = quale == CampoCodice::Cap ? 6 : 4;
    // The searched text is trimmed but not changed in case: a stored "h501" is found by "H501",
    // while a search for "h501" finds nothing.
    const auto uguale = [&](const char* record) {
        return ugualeConTabella(campoGrezzo(record, inizio, lunghezza), *cercato,
                                maiuscole().maiuscola);
    };
    if (!tutti) {
        if (const auto primo = scorreGrezzo(percorso, uguale)) trovati << *primo;
        return trovati;
    }
    // The test always returns false, so the scan reaches the end of the file; the result is in
    // trovati, not in the returned value.
    scorreGrezzo(percorso, [&](const char* record) {
        if (uguale(record)) trovati << comuneDa(record);
        return false;
    });
    return trovati;
}
} // namespace

QString percorsoCodFile() {
    return trovaPercorso(sistema().cartellaProgramma() + QStringLiteral("/CodFile"));
}

QString codFileDisponibile() {
    const QString proprio = percorsoCodFile();
    if (esisteFile(proprio)) return proprio;
    QStringList cartelle;
    // applicationDirPath needs an application object, so this folder is tried only when one
    // exists.
    if (QCoreApplication::instance())
        cartelle << QCoreApplication::applicationDirPath() + QStringLiteral("/../share/fatture");
    cartelle << QStringLiteral(FATTURE_DATI_INSTALLATI) << QStringLiteral(FATTURE_DATI_SORGENTE);
    for (const QString& cartella : cartelle) {
        const QString candidato = cartella + QStringLiteral("/CodFile");
        if (esisteFile(candidato)) return candidato;
    }
    // With no file anywhere the program folder's path is returned, so later messages refer to that
    // one.
    return proprio;
}

QString erroreCodFile(const QString& percorso) {
    const FileLetto file = leggeFile(percorso, TipoFile::CodFile);
    return file.letto() || file.mancante() ? QString() : file.messaggio(percorso);
}

QString messaggioNonTrovato(const QString& percorso, const QString& nonTrovato) {
    // The file is read again here, so the reason describes its state now, not at the time of the
    // lookup.
    const QString errore = erroreCodFile(percorso);
    return errore.isEmpty() ? nonTrovato : errore;
}

std::optional<Comune> scorreComuni(const QString& percorso,
                                   const std::function<bool(const Comune&)>& cerca) {
    // Each record is decoded before cerca sees it, which costs more than the byte comparisons of
    // the other lookups.
    return scorreGrezzo(percorso, [&](const char* record) { return cerca(comuneDa(record)); });
}

std::optional<Comune> trovaComuneIgnorandoMaiuscole(const QString& percorso, const QString& nome) {
    const auto& tabella = maiuscole().minuscola;
    // Blanks around the text count: "roma " has five bytes and does not match the trimmed
    // four-byte field.
    const auto cercato = inByteDelFile(nome.toLower(), &tabella);
    if (!cercato) return std::nullopt;
    return scorreGrezzo(percorso, [&](const char* record) {
        return ugualeConTabella(campoGrezzo(record, 0, LUNGHEZZA_NOME), *cercato, tabella);
    });
}

QString nomeComuneDaCercare(const QString& nome) {
    // The cut comes after the change of case, which can lengthen the text (ß becomes SS).
    return nome.trimmed().toUpper().left(LUNGHEZZA_NOME);
}

RicercaComune cercaComunePerNomeEProvincia(const QString& percorso, const QString& nome,
                                           const QString& provincia) {
    RicercaComune esito;
    const auto& tabella = maiuscole().maiuscola;
    const auto cercato = inByteDelFile(nomeComuneDaCercare(nome), &tabella);
    const auto prov = inByteDelFile(provincia.trimmed().toUpper(), &tabella);
    if (!cercato || !prov) return esito;
    esito.trovato = scorreGrezzo(percorso, [&](const char* record) {
        if (!ugualeConTabella(campoGrezzo(record, 0, LUNGHEZZA_NOME), *cercato, tabella))
            return false;
        // An empty province equals only a blank province field, which is a hit and ends the scan.
        // Other records of that name become candidates and the scan goes on.
        if (ugualeConTabella(campoGrezzo(record, 20, 2), *prov, tabella)) return true;
        if (prov->isEmpty()) esito.candidati << comuneDa(record);
        return false;
    });
    return esito;
}

std::optional<Comune> trovaComunePerCap(const QString& percorso, const QString& cap) {
    const QList<Comune> trovati = perCodice(percorso, CampoCodice::Cap, cap, false);
    return trovati.isEmpty() ? std::nullopt : std::optional<Comune>(trovati.first());
}

std::optional<Comune> trovaComunePerCodice(const QString& percorso, const QString& codice) {
    const QList<Comune> trovati = perCodice(percorso, CampoCodice::Codice, codice, false);
    return trovati.isEmpty() ? std::nullopt : std::optional<Comune>(trovati.first());
}

QList<Comune> comuniPerCap(const QString& percorso, const QString& cap) {
    return perCodice(percorso, CampoCodice::Cap, cap, true);
}

QList<Comune> comuniPerCodice(const QString& percorso, const QString& codice) {
    return perCodice(percorso, CampoCodice::Codice, codice, true);
}
