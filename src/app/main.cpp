#include "platform/filesistema.h"
#include "platform/finestre/caratteriinanticipo.h"
#include "platform/finestre/fineallprimodisegno.h"
#include "platform/finestre/interazione_qt.h"
#include "platform/finestre/stile_qt.h"
#include "platform/finestre/traduzioni_qt.h"
#include "platform/sistema.h"
#include "printing/finestre/misura_qt.h"
#include "shell/finestre/mdifatture.h"
#include "shell/versione.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int segnaleRicevuto[2] = {-1, -1};

void allSegnale(int) {
    const char c = 1;
    [[maybe_unused]] const auto scritti = ::write(segnaleRicevuto[0], &c, 1);
}

// Ended by the system (logout, shutdown, kill): the program ends as through
// "CHIUDE", so that its locks on the archive go with it.
void chiudeAiSegnali(QApplication& app) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, segnaleRicevuto) != 0) return;
    auto* notifica = new QSocketNotifier(segnaleRicevuto[1], QSocketNotifier::Read, &app);
    QObject::connect(notifica, &QSocketNotifier::activated, &app, [] {
        char c = 0;
        [[maybe_unused]] const auto letti = ::read(segnaleRicevuto[1], &c, 1);
        QApplication::quit();
    });
    struct sigaction azione = {};
    azione.sa_handler = allSegnale;
    sigemptyset(&azione.sa_mask);
    azione.sa_flags = SA_RESTART;
    for (const int segnale : {SIGTERM, SIGINT, SIGHUP}) sigaction(segnale, &azione, nullptr);
}
} // namespace

int main(int argc, char** argv) {
    // Under a file-size limit a write past it fails and is reported.
    ignoraSegnaleLimiteFile();
    // Fontconfig gets ready on a second thread while Qt connects to the
    // display; the window's first text finds it done.
    CaratteriInAnticipo caratteri;
    QApplication app(argc, argv);
    caratteri.attende();
    QApplication::setStyle(new StileProgramma);
    QApplication::setApplicationName(QStringLiteral("fatture"));
    // The desktop matches the window to its menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(ID_DESKTOP));
    caricaTraduzioniQt(app);
    chiudeAiSegnali(app);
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
        // The year's documents are read once the window has appeared.
        MdiFatture finestra(nullptr, MdiFatture::LetturaAnno::DopoIlPrimoDisegno);
        interazioneQt.impostaGenitore(&finestra);
        // "--misura-avvio": ends at the first paint (the start-up benchmark).
        std::optional<FineAlPrimoDisegno> fineAlPrimoDisegno;
        if (QCoreApplication::arguments().contains(QStringLiteral("--misura-avvio")))
            fineAlPrimoDisegno.emplace(&finestra);
        finestra.show();
        esito = app.exec();
        interazioneQt.impostaGenitore(nullptr);
    }
    impostaInterazione(nullptr);
    impostaMisuraTesto(nullptr);
    impostaSistema(nullptr);
    return esito;
}
