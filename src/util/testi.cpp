/*
 * Trims separators off the ends of a text and clears the attributes of an existing file.
 */
#include "util/testi.h"

#include "platform/filesistema.h"

void toglieAcapo(QString& testo, const QString& dove, const QString& separatore) {
    const QString s = separatore.isEmpty() ? QStringLiteral("\r\n") : separatore;
    const bool inizio = dove == QLatin1String("p") || !dove.isEmpty();
    const bool fine = dove != QLatin1String("p");
    if (inizio)
        while (testo.startsWith(s)) testo.remove(0, s.size());
    if (fine) {
        while (testo.endsWith(s)) {
            // Dropping the blanks can uncover another separator for the loop: "a", blank, CR LF,
            // blank, CR LF ends as "a".
            testo.chop(s.size());
            while (testo.endsWith(QLatin1Char(' '))) testo.chop(1);
        }
    }
}

void ToglieSoloLettura(const QString& percorso) {
    if (!percorso.isEmpty() && esiste(percorso)) togliAttributi(percorso);
}
