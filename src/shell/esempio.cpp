/*
 * Moves the dates kept in a user folder by a number of years, renaming the year folders to match.
 * invecchiaEsempio renames a folder first, then sends its register and prints through
 * spostaDateFile, and the assets file last. spostaDateFile reads a file, runs a function from
 * bytes to bytes over it and writes the result back. Those functions touch no disk, and the date
 * arithmetic under them rests on QDate::addYears.
 */
#include "shell/esempio.h"

#include "printing/opzionistampe.h"
#include "registry/ammortamenti.h"
#include "registry/registro_acquisti.h"
#include "registry/registro_campi.h"

#include <QDate>
#include <QRegularExpression>

#include <functional>

namespace {
const QString FORMA_DATA = QStringLiteral("dd/MM/yyyy");

// Moves a register date "dd/mm/yy"; DATA_NULLA stays.
QString spostaDataBreve(const QString& data, int annoRegistro, int anni) {
    if (!dataImpostata(data)) return data;
    // spostaData parses four-digit years, so the short date is widened first and shortened again
    // afterwards.
    const QString lunga = dataLunga(data, annoRegistro);
    if (!dataImpostata(lunga)) return data;
    return dataBreve(spostaData(lunga, anni));
}

// The sort key "yyyymmdd" of a moved date; the key of an unset date stays.
QString spostaChiave(const QString& chiave, int anni) {
    const QDate data = QDate::fromString(chiave, QStringLiteral("yyyyMMdd"));
    // The unset key is compared by value too, so it stays even if it could be parsed as a date.
    // With anni 21, "20030615" becomes "20240615".
    if (chiave == CHIAVE_SENZA_DATA || !data.isValid()) return chiave;
    return data.addYears(anni).toString(QStringLiteral("yyyyMMdd"));
}

Esito spostaDateFile(const QString& percorso, TipoFile tipo,
                     const std::function<QByteArray(const QByteArray&)>& sposta) {
    const FileLetto letto = leggeFile(percorso, tipo);
    // A file that does not exist counts as done; one that exists but cannot be read is a failure.
    if (letto.mancante()) return Esito::riuscito();
    if (!letto.letto()) return Esito::fallito(letto.messaggio(percorso));
    const QByteArray nuovi = sposta(letto.bytes);
    // Unchanged bytes are not written back.
    if (nuovi == letto.bytes) return Esito::riuscito();
    return scriveFileAtomico(percorso, nuovi);
}

// The register and the final prints of a year folder that was year `da`.
Esito spostaDateAnno(const QString& cartellaUtente, const QString& anno, int da, int anni) {
    // The folder already has its new name here, while the dates inside still belong to year `da`:
    // the path uses anno, the reading of two-digit years uses da.
    if (Esito e = spostaDateFile(percorsoRegistro(cartellaUtente, anno), TipoFile::Registro,
                                 [&](const QByteArray& b) {
                                     return spostaDateRegistro(b, da, anni);
                                 });
        !e)
        return e;
    const QString definitivi =
        trovaPercorso(cartellaUtente + anno + QLatin1Char('/') + CARTELLA_DEFINITIVI);
    for (const QString& nome : elencaFile(definitivi, QStringLiteral("*.rtf"))) {
        const auto sposta = [&](const QByteArray& b) { return spostaDateStampa(b, anni); };
        if (Esito e = spostaDateFile(definitivi + QLatin1Char('/') + nome, TipoFile::Testo, sposta); !e) return e;
    }
    return Esito::riuscito();
}
} // namespace

QString spostaData(const QString& data, int anni) {
    const QDate giorno = QDate::fromString(data, FORMA_DATA);
    if (!giorno.isValid()) return data;
    return giorno.addYears(anni).toString(FORMA_DATA);
}

QByteArray spostaDateRegistro(const QByteArray& bytes, int annoRegistro, int anni) {
    RegistroAcquisti registro;
    registro.caricaBytes(bytes);
    for (QStringList& record : registro.documenti) {
        for (const int campo : {RegDataRegistrazione, RegDataPagamento, RegDataEmissione})
            record[campo] = spostaDataBreve(record[campo], annoRegistro, anni);
        // The key is moved by itself, not rebuilt from the date; both go through addYears, so they
        // stay in step.
        record[RegChiave] = spostaChiave(record[RegChiave], anni);
    }
    return registro.bytes();
}

QByteArray spostaDateBeni(const QByteArray& bytes, int anni) {
    BeniAmmortizzabili beni;
    beni.carica(bytes);
    for (QStringList& bene : beni.righe) {
        bene[BeneDataRegistrazione] = spostaData(bene[BeneDataRegistrazione], anni);
        bene[BeneDataFineUso] = spostaData(bene[BeneDataFineUso], anni);
        bene[BeneChiave] = spostaChiave(bene[BeneChiave], anni);
    }
    return beni.bytes();
}

QByteArray spostaDateStampa(const QByteArray& rtf, int anni) {
    // The fragments of the number line: " /yyyy del  " (the year after the
    // number) and "dd/mm/yyyy" in bold, each a line of its own.
    static const QRegularExpression annoNelNumero(QStringLiteral(R"(^(\{\\f1 /)(\d{4})( del  \})$)"));
    // Both patterns are anchored to the whole line, so a date within a longer line of text is left
    // alone.
    static const QRegularExpression dataDocumento(
        QStringLiteral(R"(^(\{\\b\\f1 )(\d\d/\d\d/\d{4})(\})$)"));
    QList<QByteArray> linee = rtf.split('\n');
    for (QByteArray& linea : linee) {
        // The CR is taken off so that "$" can match right after the brace, and is put back below.
        const bool cr = linea.endsWith('\r');
        const QString testo = QString::fromLatin1(cr ? linea.chopped(1) : linea);
        QString nuovo;
        if (const auto m = annoNelNumero.match(testo); m.hasMatch())
            nuovo = m.captured(1) + QString::number(m.captured(2).toInt() + anni) + m.captured(3);
        else if (const auto d = dataDocumento.match(testo); d.hasMatch())
            nuovo = d.captured(1) + spostaData(d.captured(2), anni) + d.captured(3);
        else
            continue;
        linea = nuovo.toLatin1() + (cr ? QByteArray("\r") : QByteArray());
    }
    return linee.join('\n');
}

Esito invecchiaEsempio(const QString& cartellaUtente, int anno) {
    const int anni = anno - ULTIMO_ANNO_ESEMPIO;
    if (anni <= 0) return Esito::riuscito();
    bool spostato = false;
    // The later year goes first: with anni 1, moving 2002 first would delete the folder 2003
    // before it had been moved.
    for (const int da : {ULTIMO_ANNO_ESEMPIO, ULTIMO_ANNO_ESEMPIO - 1}) {
        const QString origine = trovaPercorso(cartellaUtente + QString::number(da));
        if (!esisteCartella(origine)) continue;
        const QString a = QString::number(da + anni);
        if (Esito e = eliminaCartella(trovaPercorso(cartellaUtente + a)); !e) return e;
        if (Esito e = sposta(origine, cartellaUtente + a); !e) return e;
        spostato = true;
        if (Esito e = spostaDateAnno(cartellaUtente, a, da, anni); !e) return e;
    }
    // With no folder moved, the assets keep their dates.
    if (!spostato) return Esito::riuscito();
    return spostaDateFile(percorsoBeni(cartellaUtente), TipoFile::Beni,
                          [&](const QByteArray& b) { return spostaDateBeni(b, anni); });
}
