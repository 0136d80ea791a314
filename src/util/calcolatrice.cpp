/*
 * Finds and starts an external calculator and remembers its process, so that one click does not
 * open a second copy. The program named in the settings takes precedence over the list of usual
 * ones. Each call of chiama ends in a started process or a message to the user.
 */
#include "util/calcolatrice.h"

#include "platform/impostazioni.h"
#include "platform/interazione.h"
#include "platform/sistema.h"

// The order is the order of preference. The list must not be empty, because programmaAtteso takes
// its first entry.
const QStringList Calcolatrice::PROGRAMMI_USUALI = {
    QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
    QStringLiteral("mate-calc"),        QStringLiteral("galculator"),
    QStringLiteral("qalculate-qt"),     QStringLiteral("qalculate-gtk"),
    QStringLiteral("speedcrunch"),      QStringLiteral("xcalc"),
};

const QString Calcolatrice::GIA_APERTA =
    QStringLiteral("La calcolatrice è già aperta.\r\n"
                   "Se non è visibile fare Click sulla relativa icona presente nella barra degli "
                   "strumenti in basso.");

namespace {
// Trimmed so that a setting of blanks counts as not set.
QString programmaImpostato() {
    return leggeImpostazione(QStringLiteral("Orv_Fatture"), QStringLiteral("Programmi"),
                             QStringLiteral("Calcolatrice"))
        .trimmed();
}
} // namespace

QString Calcolatrice::testoRimossa(const QString& programma) {
    return QStringLiteral("Impossibile caricare la calcolatrice perchè il programma che la "
                          "gestisce \"") +
           programma +
           QStringLiteral("\" è stato rimosso dalla sua posizione d'origine.\r\n"
                          "Reinstallarlo oppure contattare il fornitore.");
}

QString Calcolatrice::programma() const {
    const QString impostato = programmaImpostato();
    // A configured program that is not found gives an empty result, with no fallback to the usual
    // ones; chiama then names it in its message.
    if (!impostato.isEmpty()) return sistema().trovaProgramma(impostato);
    for (const QString& nome : PROGRAMMI_USUALI)
        if (const QString trovato = sistema().trovaProgramma(nome); !trovato.isEmpty())
            return trovato;
    return {};
}

QString Calcolatrice::programmaAtteso() const {
    const QString impostato = programmaImpostato();
    return impostato.isEmpty() ? PROGRAMMI_USUALI.front() : impostato;
}

void Calcolatrice::chiama() {
    if (processo != 0 && sistema().processoInCorso(processo)) {
        ImpostaHelp(GIA_APERTA, 1);
        return;
    }
    // Forgets a process that has ended. If the start below fails the value is 0 again, so the next
    // click makes a new attempt.
    processo = 0;
    const QString eseguibile = programma();
    if (eseguibile.isEmpty()) {
        MsgBox(testoRimossa(programmaAtteso()));
        return;
    }
    processo = sistema().avviaProcesso(eseguibile, {});
    if (processo == 0)
        MsgBox(QStringLiteral("Impossibile avviare la calcolatrice \"") + eseguibile +
               QStringLiteral("\"."));
}

void ChiamaCalcolatrice() {
    // Static, so the remembered process outlives the call and is shared by every caller of this
    // function.
    static Calcolatrice calcolatrice;
    calcolatrice.chiama();
}
