// The yardstick of the start-up benchmark: a bare Qt Widgets program that
// shows an empty main window and ends once it has been painted.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

namespace {
class FineAlPrimoDisegno : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint && !finito) {
            finito = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(oggetto, evento);
    }

private:
    bool finito = false;
};
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow finestra;
    finestra.resize(1000, 700);
    FineAlPrimoDisegno fine;
    finestra.installEventFilter(&fine);
    finestra.show();
    return app.exec();
}
