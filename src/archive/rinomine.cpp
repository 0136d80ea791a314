/*
 * Renames documents together with their final prints, singly or as an ordered batch.
 * verificaSpostamenti plays the batch through on names alone and changes nothing on disk;
 * eseguiSpostamenti then performs it through RinominaFile. Both must be given the same moves in
 * the same order, since one move may need a name that an earlier one frees. Nothing is rolled
 * back: a failure stops the batch and leaves the earlier renames in place.
 */
#include "archive/rinomine.h"

// eseguiSpostamenti only returns this text, so rebuilding the list it announces is up to the
// caller.
const QString OPERAZIONE_INTERROTTA =
    QStringLiteral("\r\n\r\nL'operazione è stata interrotta: i file già rinominati mantengono il "
                   "nuovo nome e l'elenco è stato ricostruito dai file presenti nella cartella.");

// "/dati/2003/X" gives "/dati/2003/AttiDefinitivi/X.Rtf". Without a slash, barra is -1 and the
// result is the relative "AttiDefinitivi/X.Rtf".
QString stampaDelDocumento(const QString& percorsoDocumento) {
    const qsizetype barra = percorsoDocumento.lastIndexOf(QLatin1Char('/'));
    return percorsoDocumento.left(barra + 1) + QStringLiteral("AttiDefinitivi/") +
           percorsoDocumento.mid(barra + 1) + QStringLiteral(".Rtf");
}

bool percorsoOccupato(const QString& percorso) {
    return esiste(trovaPercorso(percorso));
}

namespace {
QString nomeDi(const QString& percorso) {
    return percorso.mid(percorso.lastIndexOf(QLatin1Char('/')) + 1);
}

bool stesso(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString messaggioSpostamento(const QString& da, const QString& a) {
    return QStringLiteral("Impossibile rinominare il file\r\n«") + da +
           QStringLiteral("»\r\nin\r\n«") + a + QStringLiteral("»");
}
} // namespace

// The document goes first, so if it cannot be moved its print is untouched. A missing print counts
// as success. If only the print fails, the document keeps its new name and the error says so.
Esito RinominaFile(const QString& vecchio, const QString& nuovo) {
    if (Esito e = sposta(trovaPercorso(vecchio), nuovo); !e) return e;
    const QString stampa = trovaPercorso(stampaDelDocumento(vecchio));
    if (!esisteFile(stampa)) return Esito::riuscito();
    // The print keeps its folder as it is on disk.
    const Esito e = sposta(stampa, stampa.left(stampa.lastIndexOf(QLatin1Char('/')) + 1) +
                                       nomeDi(nuovo) + QStringLiteral(".Rtf"));
    if (e) return e;
    return Esito::fallito(
        QStringLiteral("Il documento è stato rinominato, ma non la sua stampa definitiva: ") +
        e.errore);
}

QString verificaSpostamenti(const QVector<Spostamento>& spostamenti, const QStringList& liberati) {
    QStringList lasciati = liberati; // names that will be free when their turn comes
    QStringList presi;               // names taken by the earlier moves
    const auto libero = [&](const QString& da, const QString& a) {
        if (stesso(da, a)) return true; // a change of letter case only
        // Taken names are tested before freed ones: a name freed and then taken again is occupied.
        // With B to C first, A to B passes; in the opposite order it is refused because B still
        // exists.
        for (const QString& p : presi)
            if (stesso(p, a)) return false;
        for (const QString& l : lasciati)
            if (stesso(l, a)) return true;
        return !percorsoOccupato(a);
    };
    for (const Spostamento& s : spostamenti) {
        if (!libero(s.da, s.a))
            return messaggioSpostamento(s.da, s.a) +
                   QStringLiteral(": esiste già un file con questo nome.\r\n\r\n"
                                  "Nessun file è stato rinominato.");
        const QString stampaDa = trovaPercorso(stampaDelDocumento(s.da));
        if (esisteFile(stampaDa)) {
            const QString stampaA = stampaDelDocumento(s.a);
            if (!libero(stampaDa, stampaA))
                return messaggioSpostamento(stampaDa, stampaA) +
                       QStringLiteral(": esiste già un file con questo nome.\r\n\r\n"
                                      "Nessun file è stato rinominato.");
            lasciati << stampaDa;
            presi << stampaA;
        }
        // Recorded only after the checks of this move, so the names affect just the moves that
        // follow.
        lasciati << s.da;
        presi << s.a;
    }
    return {};
}

// An empty text means success. fatti may be null; it counts completed moves, so one whose print
// failed is not included although its document was renamed.
QString eseguiSpostamenti(const QVector<Spostamento>& spostamenti, int* fatti) {
    if (fatti) *fatti = 0;
    for (const Spostamento& s : spostamenti) {
        const Esito esito = RinominaFile(s.da, s.a);
        if (!esito)
            return messaggioSpostamento(s.da, s.a) + QStringLiteral(".\r\n") + esito.errore +
                   OPERAZIONE_INTERROTTA;
        if (fatti) ++*fatti;
    }
    return {};
}
