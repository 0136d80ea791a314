/*
 * Holds the state of a notes or question window and cuts its text into lines for printing. The
 * text and the result are the same field, so a refusal overwrites the notes with RISPOSTA_ANNULLA,
 * and righeStampa called after it would print that word.
 */
#include "system/notehelp.h"

#include <algorithm>
#include <cmath>

namespace {
bool spazio(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}
} // namespace

// With 10 columns, "uno due tre quattro" has its cut inside "tre", which stays whole: the lines
// are "uno due tre" and "quattro". colonne must be at least 1, since each pass has to shorten the
// line.
QStringList tagliaRigheNote(const QString& testo, int colonne) {
    QString unificato = testo;
    unificato.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unificato.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList righe;
    for (QString riga : unificato.split(QLatin1Char('\n'))) {
        bool tagliata = false;
        while (riga.size() >= colonne) {
            qsizetype taglio = colonne;
            // Inside a word: the word stays whole on this line.
            if (!spazio(riga[taglio - 1]))
                while (taglio < riga.size() && !spazio(riga[taglio])) ++taglio;
            righe << riga.left(taglio);
            riga = riga.mid(taglio).trimmed();
            tagliata = true;
        }
        // An empty line of the text is kept, but an empty rest after a cut adds no line.
        if (!tagliata || !riga.isEmpty()) righe << riga;
    }
    return righe;
}

// With 1000 around the text and 10 lines of 240, a height of 6000 becomes 3400. No lines count as
// one.
int altezzaAdattata(int altezzaAttuale, int spazioFuoriTesto, int righe, int altezzaRiga) {
    return std::min(altezzaAttuale, spazioFuoriTesto + std::max(righe, 1) * altezzaRiga);
}

// A mode out of range is brought to the nearest one: 7 becomes 3 and -1 becomes 0.
NoteHelp::NoteHelp(const QString& testo, int modo, double larghezza, double altezza,
                   const QString& titolo, bool grassetto, int dimensioneCaratteri)
    : note(testo), modoHelp(ModoHelp(qBound(0, modo, 3))), frazioneLarghezza(larghezza),
      frazioneAltezza(altezza), didascalia(titolo.isEmpty() ? TITOLO_HELP : titolo),
      neretto(grassetto), dimensione(dimensioneCaratteri) {
    // A missing width also discards the height given: (0, 0.3) becomes 0.6 for both, while (0.5,
    // 0) keeps its width.
    if (frazioneLarghezza <= 0) frazioneLarghezza = frazioneAltezza = 0.6;
    if (frazioneAltezza <= 0) frazioneAltezza = 0.6;
}

int NoteHelp::dimensioneCarattere(int twipsPerPixel) const {
    if (dimensione > 0) return dimensione;
    return twipsPerPixel == 15 ? 10 : 8;
}

int NoteHelp::larghezzaTwips() const {
    return int(std::lround(17000 * frazioneLarghezza));
}

int NoteHelp::altezzaTwips() const {
    return int(std::lround(13000 * frazioneAltezza));
}

QString NoteHelp::didascaliaSi() const {
    return modoHelp == ModoHelp::OkAnnulla ? QStringLiteral("O.K.") : QStringLiteral("SI");
}

QString NoteHelp::didascaliaNo() const {
    return modoHelp == ModoHelp::OkAnnulla ? QStringLiteral("Annulla") : QStringLiteral("NO");
}

void NoteHelp::no() {
    note = RISPOSTA_ANNULLA;
    finito = true;
}

void NoteHelp::chiudeDaTitolo() {
    note = RISPOSTA_ANNULLA;
    finito = true;
}

void NoteHelp::esc() {
    // A question left with Esc is not answered yes.
    if (mostraSiNo()) note = RISPOSTA_ANNULLA;
    finito = true;
}

QStringList NoteHelp::righeStampa() const {
    return QStringList{didascalia, QString()} + tagliaRigheNote(note);
}
