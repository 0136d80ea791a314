#pragma once

#include <QApplication>

// The one application object of the windows' benchmarks, on Qt's offscreen
// platform, made by the first benchmark that needs it.
inline QApplication& applicazione() {
    static int argc = 1;
    static char nome[] = "fatture-bench";
    static char* argv[] = {nome, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}
