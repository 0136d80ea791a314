// The yardstick of the start-up benchmark: a bare Qt Widgets program that
// shows an empty main window and ends once it has been painted.
#include "platform/finestre/fineallprimodisegno.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow finestra;
    finestra.resize(1000, 700);
    FineAlPrimoDisegno fine(&finestra);
    finestra.show();
    return app.exec();
}
