#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

// Ends the application as soon as the window it watches has been painted the
// first time: "--misura-avvio" of the program and the bare Qt program beside
// it in the start-up benchmark. Once the paint is done (the window flushed to
// the screen) it writes on standard output the system's monotonic clock in
// nanoseconds, "primo-disegno N", and quits: the benchmark subtracts the
// moment it started the program. Header only, so that the bare program links
// nothing of ours.
//
// It watches the whole application and is made after the window, so that it
// comes before any filter of the window's own: what the window does after its
// first paint is not part of the measure.
class FineAlPrimoDisegno : public QObject {
public:
    explicit FineAlPrimoDisegno(QWidget* finestraDaOsservare) : finestra(finestraDaOsservare) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint && oggetto == finestra && !finito) {
            finito = true;
            QTimer::singleShot(0, QCoreApplication::instance(), [] {
                timespec adesso = {};
                clock_gettime(CLOCK_MONOTONIC, &adesso);
                std::printf("primo-disegno %lld\n",
                            static_cast<long long>(adesso.tv_sec) * 1000000000LL + adesso.tv_nsec);
                std::fflush(stdout);
                // After what the paint left queued (the window's data read
                // once it has appeared), so that the peak memory counts it.
                QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
            });
        }
        return QObject::eventFilter(oggetto, evento);
    }

private:
    QWidget* finestra;
    bool finito = false;
};
