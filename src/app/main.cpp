#include "platform/filesistema.h"
#include "platform/finestre/interazione_qt.h"
#include "platform/sistema.h"
#include "printing/finestre/misura_qt.h"
#include "shell/finestre/mdifatture.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Under a file-size limit a write past it fails and is reported.
    ignoraSegnaleLimiteFile();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("fatture"));
    SistemaQt sistemaQt;
    impostaSistema(&sistemaQt);
    installaDatiDistribuiti();
    MisuraQt misuraQt; // text widths of the prints with the real fonts
    impostaMisuraTesto(&misuraQt);

    MdiFatture finestra;
    InterazioneQt interazioneQt(&finestra);
    impostaInterazione(&interazioneQt);
    finestra.show();
    const int esito = app.exec();
    impostaInterazione(nullptr);
    impostaMisuraTesto(nullptr);
    impostaSistema(nullptr);
    return esito;
}
