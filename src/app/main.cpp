#include "platform/finestre/interazione_qt.h"
#include "platform/sistema.h"
#include "shell/finestre/mdifatture.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("fatture"));
    SistemaQt sistemaQt;
    impostaSistema(&sistemaQt);
    installaDatiDistribuiti();

    MdiFatture finestra;
    InterazioneQt interazioneQt(&finestra);
    impostaInterazione(&interazioneQt);
    finestra.show();
    const int esito = app.exec();
    impostaInterazione(nullptr);
    impostaSistema(nullptr);
    return esito;
}
