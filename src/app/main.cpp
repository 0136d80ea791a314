#include "platform/finestre/interazione_qt.h"
#include "platform/finestre/traduzioni_qt.h"
#include "platform/sistema.h"
#include "printing/finestre/misura_qt.h"
#include "shell/finestre/mdifatture.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("fatture"));
    caricaTraduzioniQt(app);
    SistemaQt sistemaQt;
    impostaSistema(&sistemaQt);
    installaDatiDistribuiti();
    MisuraQt misuraQt; // text widths of the prints with the real fonts
    impostaMisuraTesto(&misuraQt);
    // The dialogs are ready before the start-up, which may ask a question
    // (a user in use by another program).
    InterazioneQt interazioneQt;
    impostaInterazione(&interazioneQt);

    int esito = 0;
    {
        MdiFatture finestra;
        interazioneQt.impostaGenitore(&finestra);
        finestra.show();
        esito = app.exec();
        interazioneQt.impostaGenitore(nullptr);
    }
    impostaInterazione(nullptr);
    impostaMisuraTesto(nullptr);
    impostaSistema(nullptr);
    return esito;
}
