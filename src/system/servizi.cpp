/*
 * Cleans and splits typed or pasted text, walks an index with the keyboard, and wraps the opening
 * of files and programs with messages to the user. The string version of PulisceTesto does all the
 * character work; the one for a single key and the one for a paste both go through it, so a rule
 * changed there changes typing and pasting alike. Nothing is kept between calls.
 */
#include "system/servizi.h"

#include "platform/filesistema.h"
#include "platform/interazione.h"
#include "platform/sistema.h"
#include "util/cp1252.h"
#include "util/tasti.h"


QString PulisceTesto(const QString& testo, const QString& extra) {
    QString insieme = extra + CARATTERI_SEMPRE_RIFIUTATI;
    QString t = testo;
    if (t.startsWith(QLatin1Char('\n'))) t = t.mid(1).trimmed();
    // Two blanks in the set are a request, not characters to refuse: they are taken out so that
    // single blanks survive the filter below.
    if (const qsizetype doppio = insieme.indexOf(QStringLiteral("  ")); doppio >= 0) {
        insieme.remove(doppio, 2);
        QString compatto;
        compatto.reserve(t.size());
        for (QChar c : t)
            if (!(c == QLatin1Char(' ') && compatto.endsWith(QLatin1Char(' ')))) compatto += c;
        t = compatto;
    }
    // The replacements come before the filter, so a caller that refuses the apostrophe still gets
    // its accents: with "'" as extra, "e' l'uso" becomes "è luso".
    t.replace(QLatin1Char('\\'), QLatin1Char('/'));
    t.replace(QStringLiteral("a'"), QStringLiteral("à"));
    t.replace(QStringLiteral("e'"), QStringLiteral("è"));
    t.replace(QStringLiteral("o'"), QStringLiteral("ò"));
    t.replace(QStringLiteral("u'"), QStringLiteral("ù"));
    t.replace(QChar(0x00AB), QLatin1Char('"'));
    t.replace(QChar(0x00BB), QLatin1Char('"'));
    QString pulito;
    pulito.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (insieme.contains(c)) continue;
        if (c.unicode() < 32) {
            // Both tests look at the neighbour in t, not in the cleaned text; a lone CR, a lone LF
            // or a tab is dropped.
            const bool coppia =
                (c == QLatin1Char('\r') && i + 1 < t.size() && t[i + 1] == QLatin1Char('\n')) ||
                (c == QLatin1Char('\n') && i > 0 && t[i - 1] == QLatin1Char('\r'));
            if (!coppia) continue;
        }
        pulito += c;
    }
    return pulito;
}

int PulisceTesto(int codiceTasto, const QString& extra) {
    // Backspace is itself a control character, which the cleaner would drop. Enter (13) comes
    // without its LF and so gives 0; "\" (92) gives 47, the "/".
    if (codiceTasto == 8) return codiceTasto;
    const QString pulito = PulisceTesto(QString(QChar(codiceTasto)), extra);
    return pulito.isEmpty() ? 0 : pulito[0].unicode();
}

bool gestoIncolla(int codiceTasto, int shift) {
    return (codiceTasto == 45 && shift == 1) || (codiceTasto == 86 && shift == 2) ||
           (codiceTasto == 2 && shift == -1);
}

void PulisceDopoIncolla(int codiceTasto, int shift, Campo& campo, const QString& extra) {
    if (!gestoIncolla(codiceTasto, shift)) return;
    const int cursore = campo.cursore();
    campo.testo = PulisceTesto(campo.testo, extra);
    campo.poneCursore(cursore);
}

void SuddivideTesto(const QString& testo, QStringList& lista, const QString& separatore,
                    bool mantieneSpazi) {
    if (testo.isEmpty() || separatore.isEmpty()) return;
    QString t = testo;
    // The added separator closes the last piece: with ";" both "a;b" and "a;b;" give two pieces,
    // while "a;;b" keeps its empty middle one.
    if (!t.endsWith(separatore)) t += separatore;
    QStringList pezzi;
    qsizetype inizio = 0;
    while (inizio < t.size()) {
        const qsizetype fine = t.indexOf(separatore, inizio);
        QString pezzo = t.mid(inizio, fine - inizio);
        pezzi << (mantieneSpazi ? pezzo : pezzo.trimmed());
        inizio = fine + separatore.size();
    }
    for (qsizetype i = 0; i < pezzi.size(); ++i) {
        if (i < lista.size())
            lista[i] = pezzi[i];
        else
            lista << pezzi[i];
    }
    // The list grows but does not shrink: with five entries and two pieces, lista[2] to lista[4]
    // are emptied and the size stays five.
    for (qsizetype i = pezzi.size(); i < lista.size(); ++i) lista[i].clear();
}

QString cartellaDi(const QString& percorso) {
    const qsizetype ultima =
        std::max(percorso.lastIndexOf(QLatin1Char('/')), percorso.lastIndexOf(QLatin1Char('\\')));
    return ultima < 0 ? QString() : percorso.left(ultima + 1);
}

QString leggeFileIntero(const QString& percorso) {
    const FileLetto file = leggeFile(percorso, TipoFile::Testo);
    // Both failures return the same empty text as an empty file, so the caller cannot tell them
    // apart by the result.
    if (file.mancante()) {
        MsgBox(QStringLiteral("FILE ") + percorso + QStringLiteral(" NON TROVATO"));
        return {};
    }
    if (!file.letto()) {
        MsgBox(file.messaggio(percorso));
        return {};
    }
    return daCp1252(file.bytes);
}

bool confermaAnnullaModifiche() {
    return MsgBox(QStringLiteral("Sicuro di volere annullare TUTTE le modifiche apportate "
                                 "dall'ultimo salvataggio (se eseguito) ?"),
                  Pulsanti::SiNo) == Risposta::Si;
}

bool muoveIndiceConTasto(int tasto, int shift, int& indice, int ultimo) {
    constexpr int tab = 9, invio = 13, su = 38, giu = 40;
    bool avanti = false;
    if (tasto == tab)
        avanti = !(shift & StatoMaiuscolo);
    else if (tasto == invio || tasto == giu)
        avanti = true;
    else if (tasto != su)
        return false;
    // With no entries the index stays as it is, yet the key counts as handled. Otherwise the move
    // wraps: with ultimo 4, Enter on 4 gives 0 and Up on 0 gives 4.
    if (ultimo < 0) return true;
    if (avanti)
        indice = indice >= ultimo ? 0 : indice + 1;
    else
        indice = indice <= 0 ? ultimo : indice - 1;
    return true;
}

bool apreDocumento(const QString& percorso) {
    if (sistema().apreConProgrammaPredefinito(percorso)) return true;
    MsgBox(QStringLiteral("Impossibile aprire \"") + percorso +
           QStringLiteral("\" con il programma predefinito."));
    return false;
}

bool avviaProgrammaDiSistema(const QString& programma, const QStringList& argomenti) {
    const QString trovato = sistema().trovaProgramma(programma);
    if (trovato.isEmpty()) {
        MsgBox(QStringLiteral("Applicazione non trovata"));
        return false;
    }
    // A start that fails gives no message here, only the result.
    return sistema().avviaProgramma(trovato, argomenti);
}
