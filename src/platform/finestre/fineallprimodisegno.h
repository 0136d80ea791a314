#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

// Ends the application as soon as the window it watches has been painted the
// first time: "--misura-avvio" of the program and the bare Qt program beside
// it in the start-up benchmark. Header only, so that the bare program links
// nothing of ours.
class FineAlPrimoDisegno : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint && !finito) {
            finito = true;
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return QObject::eventFilter(oggetto, evento);
    }

private:
    bool finito = false;
};
