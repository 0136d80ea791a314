#include "cli/stampa_cli.h"

#include "cli/documenti_cli.h"
#include "platform/filesistema.h"
#include "platform/sistema.h"
#include "shell/filedocumento.h"
#include "shell/nomi.h"
#include "util/importi.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {
bool annoValido(const QString& testo) {
    static const QRegularExpression quattroCifre(QStringLiteral("^[0-9]{4}$"));
    return quattroCifre.match(testo).hasMatch() && testo.toInt() > 0;
}
} // namespace

QString uscitaNonAmmessa(const QString& uscita) {
    const QString nome = QFileInfo(uscita).fileName();
    if (riconosceNomeDocumento(nome))
        return QStringLiteral("il file da scrivere ha il nome di un documento: ") + uscita;
    // Whatever its name, a document is never replaced by a print.
    const FileLetto esistente = leggeFile(uscita, TipoFile::Documento);
    if (esistente.letto() && iniziaComeDocumento(esistente.bytes))
        return QStringLiteral("il file da scrivere è un documento: ") + uscita;
    return {};
}

std::optional<int> annoDelDocumentoCli(const QString& percorso, const Argomenti& argomenti,
                                       QString& errore) {
    int anno = sistema().oggi().year();
    if (argomenti.ha(QStringLiteral("anno"))) {
        const QString testo = argomenti.valore(QStringLiteral("anno"));
        if (!annoValido(testo)) {
            errore = QStringLiteral("anno non valido: ") + testo +
                     QStringLiteral(" (scrivere quattro cifre, es. 2024)");
            return std::nullopt;
        }
        anno = testo.toInt();
    } else {
        const QString cartella = QFileInfo(QFileInfo(percorso).absolutePath()).fileName();
        if (annoValido(cartella)) anno = cartella.toInt();
    }
    impostaValutaAnno(anno);
    return anno;
}
