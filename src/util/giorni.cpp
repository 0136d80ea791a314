/*
 * Converts dates to and from text and computes one of three boxes, initial date, number of days or
 * final date, from the other two, writing to that box alone and only once its inputs have proved
 * readable.
 */
#include "util/giorni.h"

#include "platform/interazione.h"

std::optional<QDate> leggeData(const QString& testo) {
    const QDate data = QDate::fromString(testo.trimmed(), QStringLiteral("d/M/yyyy"));
    if (!data.isValid()) return std::nullopt;
    return data;
}

QString scriveData(QDate data) {
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

bool CalcolaGiorni(CalcoloGiorni calcolo, QString& dataIniziale, QString& numeroGiorni,
                   QString& dataFinale) {
    bool numeroLeggibile = true;
    const QString testoGiorni = numeroGiorni.trimmed();
    const qint64 giorni = testoGiorni.isEmpty() ? 0 : testoGiorni.toLongLong(&numeroLeggibile);
    const auto iniziale = leggeData(dataIniziale);
    const auto finale = leggeData(dataFinale);
    // Only the inputs of the chosen operation are judged, so unreadable text in the box to be
    // filled is no obstacle.
    const bool possibile = [&] {
        switch (calcolo) {
        case CalcoloGiorni::DataFinale:
            return iniziale && numeroLeggibile;
        case CalcoloGiorni::DataIniziale:
            return finale && numeroLeggibile;
        case CalcoloGiorni::NumeroGiorni:
            return iniziale && finale;
        }
        return false;
    }();
    if (!possibile) {
        MsgBox(QStringLiteral("Impossibile eseguire l'operazione richiesta"));
        return false;
    }
    switch (calcolo) {
    case CalcoloGiorni::DataFinale:
        dataFinale = scriveData(iniziale->addDays(giorni));
        break;
    case CalcoloGiorni::DataIniziale:
        dataIniziale = scriveData(finale->addDays(-giorni));
        break;
    case CalcoloGiorni::NumeroGiorni:
        // Negative when the final date comes first: from the 10th to the 5th of the same month
        // gives -5.
        numeroGiorni = QString::number(iniziale->daysTo(*finale));
        break;
    }
    return true;
}
