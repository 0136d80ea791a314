#pragma once

#include <QString>
#include <QVector>

// The IRPEF brackets of a year and the gross tax on a taxable income.

// A bracket: its upper limit (0 for the open-ended last one, "Oltre") and
// its rate in percent.
struct Scaglione {
    double limite = 0;
    int aliquota = 0;
};

// The brackets in force by law in the year (2005 to 2026); none for any
// other year.
QVector<Scaglione> scaglioniIrpef(int anno);

// One row of the IRPEF grid: "Scaglioni", "Aliquote (%)", "Imponibili",
// "Imposte", as shown.
struct RigoIrpef {
    QString scaglione;
    QString aliquota;
    QString imponibile;
    QString imposta;
};

struct CalcoloIrpef {
    QVector<RigoIrpef> scaglioni; // one row per bracket
    RigoIrpef totali;             // "Totali -->", the average rate, the income, the tax
    double imposta = 0;           // the gross tax: the sum of the shown taxes
};

// Walks the brackets keeping the running upper limit: a bracket takes its
// whole width until the limit passes the income (or the bracket is the open
// one); that bracket takes what is left (the income itself for the first),
// and the later ones show only their limit and rate. A taxable part that is
// not positive has no tax. The average rate (three decimals, "," before them)
// is shown only with brackets and a positive income.
CalcoloIrpef calcolaIrpef(int anno, double reddito);
