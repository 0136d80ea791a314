#include "cli/stampa_cli.h"

#include "cli/documenti_cli.h"
#include "platform/filesistema.h"
#include "platform/sistema.h"
#include "shell/filedocumento.h"
#include "shell/nomi.h"
#include "util/importi.h"

#include <QFileInfo>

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
        const auto scritto = annoDaArgomento(testo);
        if (!scritto) {
            errore = QStringLiteral("anno non valido: ") + testo +
                     QStringLiteral(" (scrivere quattro cifre, es. 2024)");
            return std::nullopt;
        }
        anno = *scritto;
    } else {
        const QString cartella = QFileInfo(QFileInfo(percorso).absolutePath()).fileName();
        if (const auto dellaCartella = annoDaArgomento(cartella)) anno = *dellaCartella;
    }
    impostaValutaAnno(anno);
    return anno;
}
