#pragma once

#include <QString>
#include <QStringList>

// The desktop's calculator, started by the calculator icon of the main
// window and of the purchases window (ChiamaCalcolatrice). The calculator is
// a program of its own; the one started is remembered while it runs, so that
// a second click says it is open instead of starting another.
class Calcolatrice {
public:
    // The usual Linux calculators, looked for on the PATH in this order.
    static const QStringList PROGRAMMI_USUALI;

    // The program to start: the one named by the settings (application
    // "Orv_Fatture", section "Programmi", key "Calcolatrice") when it is set,
    // else the first usual calculator found. Empty when it is missing.
    QString programma() const;
    // The name the "removed" message gives: the program named by the
    // settings, else the first usual calculator.
    QString programmaAtteso() const;

    // ChiamaCalcolatrice.
    void chiama();

    static const QString GIA_APERTA;
    static QString testoRimossa(const QString& programma);

private:
    qint64 processo = 0;
};

// The program's calculator.
void ChiamaCalcolatrice();
