#pragma once

#include <QApplication>

// The one QApplication of the benchmark program, drawn by Qt's offscreen
// platform, made by the first window benchmark that runs.
inline QApplication& applicazioneBench() {
    if (auto* esistente = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *esistente;
    static int argc = 1;
    static char nome[] = "fatture-bench";
    static char* argv[] = {nome, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return *new QApplication(argc, argv);
}
