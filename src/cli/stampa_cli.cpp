/*
 * Settles which year a document belongs to and sets that year's currency along with it.
 */
#include "cli/stampa_cli.h"

#include "cli/documenti_cli.h"
#include "platform/filesistema.h"
#include "platform/sistema.h"
#include "shell/filedocumento.h"
#include "shell/nomi.h"
#include "util/importi.h"

#include <QFileInfo>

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
        // The name of the folder that holds the document: "/dati/utente/2024/1.Rtf" gives "2024".
        // A folder name that is not a year is no error and leaves today's year, while a wrong
        // --anno stops above.
        const QString cartella = QFileInfo(QFileInfo(percorso).absolutePath()).fileName();
        if (const auto dellaCartella = annoDaArgomento(cartella)) anno = *dellaCartella;
    }
    impostaValutaAnno(anno);
    return anno;
}
