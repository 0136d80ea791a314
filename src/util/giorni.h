#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The day calculator: dates are written "dd/mm/yyyy", the number of days is a
// whole number (an empty box counts as 0).
enum class CalcoloGiorni { DataFinale, DataIniziale, NumeroGiorni };

// A date written "dd/mm/yyyy" (one-digit day and month are accepted too).
std::optional<QDate> leggeData(const QString& testo);
QString scriveData(QDate data);

// Performs the calculation on the three boxes. When a date it needs is
// missing or unreadable it shows "Impossibile eseguire l'operazione
// richiesta", changes nothing and returns false.
bool CalcolaGiorni(CalcoloGiorni calcolo, QString& dataIniziale, QString& numeroGiorni,
                   QString& dataFinale);
