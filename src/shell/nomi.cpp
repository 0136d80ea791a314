/*
 * Writes and reads the file names of documents, and refuses output paths that would overwrite the
 * program's own files. A document's name is a short name, a number and day with month, joined by
 * "_", plus NC or PF for two of the types. componeNomeDocumento and riconosceNomeDocumento must
 * agree on that layout, and motivoUscitaNonAmmessa relies on the second before it looks at any
 * content.
 */
#include "shell/nomi.h"

#include "platform/filesistema.h"
#include "shell/filedocumento.h"
#include "util/filedati.h"

#include <QFileInfo>
#include <QStringList>

#include <cstdlib>

// Accepts a name only as a single path component. The two dots are refused anywhere, so "a..b"
// fails too, as do control characters.
bool nomeSicuro(const QString& nome) {
    if (nome.trimmed().isEmpty()) return false;
    if (nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) ||
        nome.contains(QStringLiteral("..")))
        return false;
    for (QChar c : nome)
        if (c.unicode() < 32 || c.unicode() == 127) return false;
    return true;
}

QString componeNomeDocumento(const NomeDocumento& nome) {
    // A "_" in the short name would shift the parts when the name is read back. The empty result
    // means no name can be made.
    if (!nomeSicuro(nome.nomeBreve) || nome.nomeBreve.contains(QLatin1Char('_'))) return {};
    const int numero = std::abs(nome.numero);
    // The number has three digits up to 999 and five beyond: 7 gives "007", 1000 gives "01000".
    // With short name ABC, day 5 and month 3 the first is "ABC_007_0503". The sign is dropped.
    QString testo = nome.nomeBreve + QLatin1Char('_') +
                    QStringLiteral("%1").arg(numero, numero > 999 ? 5 : 3, 10, QLatin1Char('0')) +
                    QLatin1Char('_') +
                    QStringLiteral("%1").arg(nome.giorno, 2, 10, QLatin1Char('0')) +
                    QStringLiteral("%1").arg(nome.mese, 2, 10, QLatin1Char('0'));
    if (nome.tipo == TipoDocumento::NotaDiCredito) testo += QStringLiteral("_NC");
    if (nome.tipo == TipoDocumento::Proforma) testo += QStringLiteral("_PF");
    return testo;
}

std::optional<NomeDocumento> riconosceNomeDocumento(const QString& nomeFile) {
    // The parts between "_" (found without splitting: the list tests every
    // file of a year folder).
    qsizetype tagli[4];
    int n = 0;
    for (qsizetype i = nomeFile.indexOf(QLatin1Char('_')); i >= 0;
         i = nomeFile.indexOf(QLatin1Char('_'), i + 1)) {
        if (n == 3) return std::nullopt; // more than four parts
        // In "ABC_007_0503_NC" the cuts are 3, 7 and 12, so part 1 starts at 4 and is 3 long.
        tagli[n++] = i;
    }
    if (n < 2) return std::nullopt;
    // Valid for k from 0 to n; the last part runs to the end of the name. The result is a view
    // into nomeFile, not a copy.
    const auto parte = [&](int k) {
        const qsizetype inizio = k == 0 ? 0 : tagli[k - 1] + 1;
        const qsizetype fine = k < n ? tagli[k] : nomeFile.size();
        return QStringView(nomeFile).sliced(inizio, fine - inizio);
    };
    NomeDocumento nome;
    if (n == 3) {
        const QStringView tipo = parte(3);
        if (tipo.compare(QLatin1String("nc"), Qt::CaseInsensitive) == 0)
            nome.tipo = TipoDocumento::NotaDiCredito;
        else if (tipo.compare(QLatin1String("pf"), Qt::CaseInsensitive) == 0)
            nome.tipo = TipoDocumento::Proforma;
        else
            return std::nullopt;
    }
    const QString numeroTesto = parte(1).toString();
    const QString giornoMese = parte(2).toString();
    const double numero = numeroIniziale(numeroTesto);
    // The dot test turns away names with an extension: in "ABC_007_0503.txt" the third part is
    // "0503.txt".
    if (numero == 0 || numeroIniziale(giornoMese) == 0 || giornoMese.contains(QLatin1Char('.')))
        return std::nullopt;
    nome.nomeBreve = parte(0).toString();
    // Bounded before the conversion, because a double outside the range of int has no defined
    // result.
    nome.numero = int(qBound(-1e9, numero, 1e9));
    // "0503" gives day 5 and month 3. Neither is checked against the calendar, and a piece that is
    // not a number becomes 0.
    nome.giorno = giornoMese.left(2).toInt();
    nome.mese = giornoMese.mid(2, 2).toInt();
    return nome;
}

bool nomeFileDati(const QString& nomeFile) {
    static const QStringList NOMI = {
        QStringLiteral("Default"),
        QStringLiteral("0_Lst"),
        QStringLiteral("DatiClienti.txt"),
        QStringLiteral("DatiFornitori.txt"),
        QStringLiteral("RegistroAcquisti.txt"),
        QStringLiteral("BeniAmmortizzabili.txt"),
        QStringLiteral("CodFile"),
        QStringLiteral("DatiFatturaElettronica.txt"),
        QStringLiteral("DatiClientiFatturaElettronica.txt"),
    };
    // Compares whole names without regard to case, so "default" matches as well.
    return NOMI.contains(nomeFile, Qt::CaseInsensitive);
}

// An empty result means the path may be written. Only the last component is judged by name,
// whatever the folder, and the file is read only once both name tests have passed.
QString motivoUscitaNonAmmessa(const QString& uscita) {
    const QString nome = QFileInfo(uscita).fileName();
    if (riconosceNomeDocumento(nome))
        return QStringLiteral("il file da scrivere ha il nome di un documento: ") + uscita;
    if (nomeFileDati(nome))
        return QStringLiteral("il file da scrivere ha il nome di un file di dati del programma: ") +
               uscita;
    // Whatever its name, a document is never replaced.
    const FileLetto esistente = leggeFile(uscita, TipoFile::Documento);
    // A file that could not be read gives no reason to refuse.
    if (esistente.letto() && iniziaComeDocumento(esistente.bytes))
        return QStringLiteral("il file da scrivere è un documento: ") + uscita;
    return {};
}
