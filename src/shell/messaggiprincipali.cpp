/*
 * Composes fixed texts for the main window, with the font size that goes with the screen note. The
 * note has two independent halves, one for the scaling and one for the width, and the text and its
 * size judge the scaling with the same tolerance.
 */
#include "shell/messaggiprincipali.h"

#include <cmath>

namespace {
const QString RIGA = QStringLiteral("====================");

// A scaling worked out in floating point may miss the exact value: 1.005 counts as 1, 1.02 does
// not.
bool scala(double valore, double attesa) {
    return std::abs(valore - attesa) < 0.01;
}
} // namespace

// Scale 1.25 with 1024 pixels gives an empty text, since 1024 itself is accepted. Scale 1.5 with
// 800 pixels gives both halves.
QString testoControlloSchermo(double scalaSchermo, int larghezzaPixel) {
    QString a;
    if (!scala(scalaSchermo, 1.0) && !scala(scalaSchermo, 1.25))
        a = QStringLiteral("Attenzione !\r\n") + RIGA +
            QStringLiteral("\r\nLa risoluzione dello schermo è stata personalizzata con caratteri "
                           "di dimensioni non standard.\r\n\r\n"
                           "Il Sistema, in fase di Impostazione, ha già segnalato che ciò può "
                           "causare l'incorretta visualizzazione di alcuni Programmi.\r\n\r\n"
                           "Ciò non solo è confermato in questo Programma ma crea anche dei "
                           "problemi nella selezione di alcuni oggetti con il mouse.\r\n\r\n"
                           "Si consiglia, pertanto, di normalizzare le impostazioni dello schermo "
                           "e di rilanciare il sistema.");
    // Built after the first half because its opening depends on it: alone it carries the
    // "Attenzione !" heading, otherwise it continues with "E ancora:".
    QString b;
    if (larghezzaPixel < 1024)
        b = (a.isEmpty() ? QStringLiteral("Attenzione !") : QStringLiteral("\r\n\r\nE ancora:")) +
            QStringLiteral("\r\n") + RIGA +
            QStringLiteral("\r\nLa risoluzione dello schermo adottata non è idonea a visualizzare "
                           "correttamente tutte le videate del Programma.\r\n\r\n"
                           "Si segnala che la Risoluzione minima consigliata è 1024 x 768 con "
                           "caratteri piccoli");
    return a + b;
}

// A scale of 1.25 gets the smaller font as well, although it draws no warning about the scaling.
int dimensioneControlloSchermo(double scalaSchermo) {
    return scala(scalaSchermo, 1.0) ? 10 : 8;
}

// A const at namespace scope is local to its file unless declared extern; the declaration in the
// included header is what lets other files link to this text. Lines end with a lone CR here,
// unlike the CR LF of the screen note.
const QString AIUTO_ARCHIVI = QStringLiteral(
    "La cartella di Lavoro principale è allocata, di default, nella stessa cartella ove è stato "
    "installato il Programma.\r"
    "Se si dispone di altri archivi, che siano solo predisposti per registrarvi altre fatture, o "
    "che siano una copia di quello principale, con questo comando è possibile aprirli e "
    "lavorarci.\r"
    "L'esempio classico è copiare l'archivio principale su una \"Pen Drive\", per poi lavorarci "
    "con un altro computer.\r\r"
    "Nella procedura predisposta per l'apertura di altri archivi, non sarà possibile selezionare "
    "le cartelle:\r"
    "- interne all'archivio principale\r"
    "- il cui nome, relativo all'intero percorso, contiene la stringa \"/Id_\", \r"
    "  chè è la sigla con la quale il programma identifica il nome degli utenti.");

QString finestraNonDisponibile(const QString& nome) {
    return QStringLiteral("La finestra «") + nome +
           QStringLiteral("» non è ancora disponibile in questa versione del programma.");
}
