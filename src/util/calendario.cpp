/*
 * Keeps a date as "dd/mm/yyyy" text and edits it by position: day at 0, month at 3, year at 6.
 * Each change of month or year goes through aggiustaGiorni, which sets the visible day buttons and
 * pulls the day back into the month. The same picker also serves the day calculator: while
 * IndiceCalcGiorni_ is not 0, the closing actions return to the calculator instead of ending the
 * picker, and the year lock is lifted.
 */
#include "util/calendario.h"

namespace {
QString dueCifre(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

bool soloCifreTesto(const QString& testo) {
    for (QChar c : testo)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}
} // namespace

int soloCifre(int carattere) {
    return carattere == 8 || (carattere >= '0' && carattere <= '9') ? carattere : 0;
}

Calendario::Calendario(const QString& data, QDate dataOdierna, bool annoFisso, int annoFissato)
    : oggi(dataOdierna), bloccato(annoFisso), annoBloccato(annoFissato) {
    const std::optional<QDate> letta = leggeData(data);
    dataScelta = scriveData(letta ? *letta : oggi);
    // The locked year falls back on that of the date just read, so this must follow the parsing.
    // With "15/03/2023" and year 0 the lock is 2023; with year 2024 the date becomes 15/03/2024.
    if (bloccato && annoBloccato <= 0) annoBloccato = dataScelta.right(4).toInt();
    anno = dataScelta.right(4);
    if (bloccato && anno.toInt() != annoBloccato)
        impostaAnno(annoBloccato);
    else
        aggiustaGiorni(meseScelto());
}

QString Calendario::dataEstesa(const QLocale& locale) const {
    const std::optional<QDate> data = leggeData(dataScelta);
    return data ? locale.toString(*data, QLocale::LongFormat) : QString();
}

bool Calendario::giornoVisibile(int g) const {
    if (g == 29) return mostra29;
    if (g == 30) return mostra30;
    if (g == 31) return mostra31;
    return g >= 1 && g <= 28;
}

int Calendario::giornoScelto() const {
    return dataScelta.left(2).toInt();
}

int Calendario::meseScelto() const {
    return dataScelta.mid(3, 2).toInt();
}

bool Calendario::dataOdiernaAbilitata() const {
    return annoModificabile() || oggi.year() == annoBloccato;
}

void Calendario::giorno(int g) {
    if (!giornoVisibile(g)) return;
    dataScelta = dueCifre(g) + dataScelta.mid(2);
}

void Calendario::mese(int m) {
    if (m < 1 || m > 12) return;
    dataScelta = dataScelta.left(3) + dueCifre(m) + dataScelta.mid(5);
    aggiustaGiorni(m);
}

void Calendario::scriveAnno(const QString& testo) {
    // Partial text, even empty, is kept as typed, but the date changes only at the fourth digit.
    // Until then the arrows do nothing, as they too require four digits.
    if (!annoModificabile() || testo.size() > 4 || !soloCifreTesto(testo)) return;
    anno = testo;
    if (anno.size() == 4) {
        dataScelta = dataScelta.left(6) + anno;
        aggiustaGiorni(meseScelto());
    }
}

void Calendario::impostaAnno(int valore) {
    // The bounds keep the year at four digits, on which the fixed positions in the text depend;
    // stepping past 9999 stays there.
    anno = QStringLiteral("%1").arg(qBound(1000, valore, 9999));
    dataScelta = dataScelta.left(6) + anno;
    aggiustaGiorni(meseScelto());
}

void Calendario::annoPrecedente() {
    if (annoModificabile() && anno.size() == 4) impostaAnno(anno.toInt() - 1);
}

void Calendario::annoSuccessivo() {
    if (annoModificabile() && anno.size() == 4) impostaAnno(anno.toInt() + 1);
}

// The flags must be set before the search for the last day, which reads them through
// giornoVisibile. From 31/01/2023, choosing February hides 29 to 31 and the date becomes
// 28/02/2023.
void Calendario::aggiustaGiorni(int meseMostrato) {
    mostra29 = mostra30 = mostra31 = true;
    if (meseMostrato == 2) {
        mostra30 = mostra31 = false;
        // Divisibility by 4 only, as the day buttons always had it.
        mostra29 = anno.toInt() % 4 == 0;
    } else if (meseMostrato == 4 || meseMostrato == 6 || meseMostrato == 9 ||
               meseMostrato == 11) {
        mostra31 = false;
    }
    // A day the month no longer has becomes its last day: a caller never
    // receives 31/04.
    int ultimo = 31;
    while (ultimo > 28 && !giornoVisibile(ultimo)) --ultimo;
    if (giornoScelto() > ultimo) dataScelta = dueCifre(ultimo) + dataScelta.mid(2);
}

void Calendario::chiude(const QString& risultato) {
    dataScelta = risultato;
    finito = true;
}

// A null pointer leaves the calculator's box untouched, while a pointer to an empty string clears
// it. The index is not reset here: the picker stays in calculator mode until chiudeCalcolaGiorni.
void Calendario::riprendeCalcolatore(const QString* data) {
    if (data) (IndiceCalcGiorni_ == 1 ? calc.dataIniziale : calc.dataFinale) = *data;
    calc.visibile = true;
}

void Calendario::ok() {
    if (IndiceCalcGiorni_ != 0)
        riprendeCalcolatore(&dataScelta);
    else
        finito = true;
}

void Calendario::dataOdierna() {
    if (!dataOdiernaAbilitata()) return;
    if (IndiceCalcGiorni_ != 0) {
        const QString data = scriveData(oggi);
        riprendeCalcolatore(&data);
    } else {
        chiude(scriveData(oggi));
    }
}

void Calendario::dataNulla() {
    if (IndiceCalcGiorni_ != 0) {
        const QString vuota;
        riprendeCalcolatore(&vuota);
    } else {
        chiude(QStringLiteral("/"));
    }
}

void Calendario::annulla() {
    // While a date of the calculator is picked, "Annulla" goes back to it
    // and leaves its box as it was.
    if (IndiceCalcGiorni_ != 0)
        riprendeCalcolatore(nullptr);
    else
        chiude(QString());
}

void Calendario::apreCalcolaGiorni() {
    if (IndiceCalcGiorni_ == 0) calc.visibile = true;
}

void Calendario::chiedeDataCalcolo(int indice) {
    // Only a visible calculator can ask for a date, so a second request during a pick is ignored.
    if (!calc.visibile || (indice != 1 && indice != 2)) return;
    IndiceCalcGiorni_ = indice;
    calc.visibile = false;
    const std::optional<QDate> data =
        leggeData(indice == 1 ? calc.dataIniziale : calc.dataFinale);
    // An empty or unreadable box leaves the picker on its present date.
    if (data) {
        dataScelta = scriveData(*data);
        anno = dataScelta.right(4);
        aggiustaGiorni(meseScelto());
    }
}

bool Calendario::calcola(CalcoloGiorni calcolo) {
    return CalcolaGiorni(calcolo, calc.dataIniziale, calc.numeroGiorni, calc.dataFinale);
}

void Calendario::chiudeCalcolaGiorni() {
    calc.visibile = false;
    // Resetting the index puts the year lock back in force. impostaAnno does not check the lock
    // itself, so it can still restore the year.
    IndiceCalcGiorni_ = 0;
    // The calculator's dates may be in any year; the caller's stays locked.
    if (bloccato && anno.toInt() != annoBloccato) impostaAnno(annoBloccato);
}
