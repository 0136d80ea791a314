// The README's screenshots, taken from the example archive in a private
// program folder: the program is driven as a user would (buttons clicked,
// rows opened) and each window is saved as it is drawn.
//
//   genera-schermate CARTELLA_USCITA
//
// Run under an X server (make schermate uses xvfb-run) so that fonts and
// style are those of a desktop.

#include "platform/filesistema.h"
#include "platform/finestre/interazione_qt.h"
#include "platform/impostazioni.h"
#include "platform/interazione.h"
#include "platform/sistema.h"
#include "printing/finestre/misura_qt.h"
#include "shell/finestre/mdifatture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>
#include <QWidget>

#include <functional>

namespace {
void attende(int millisecondi = 300) {
    QElapsedTimer tempo;
    tempo.start();
    while (tempo.elapsed() < millisecondi) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

QAbstractButton* pulsante(QWidget* finestra, const QString& nome) {
    return finestra->findChild<QAbstractButton*>(nome);
}

bool salva(QWidget* finestra, const QString& cartella, const QString& nome) {
    attende();
    const QString percorso = cartella + QLatin1Char('/') + nome + QStringLiteral(".png");
    const bool ok = finestra->grab().save(percorso);
    QTextStream(stderr) << (ok ? "scritto " : "NON scritto ") << percorso << '\n';
    return ok;
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "uso: genera-schermate CARTELLA_USCITA\n";
        return 2;
    }
    const QString uscita = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(uscita);

    // A private program folder and settings: nothing of the user's own.
    // A fixed name, since the archive folder shows in the pictures.
    QDir radice(QDir::tempPath() + QStringLiteral("/fatture-schermate"));
    radice.removeRecursively();
    qputenv("FATTURE_CARTELLA_PROGRAMMA", radice.path().toUtf8() + "/Fatture");
    impostaCartellaImpostazioni(radice.path() + QStringLiteral("/impostazioni"));
    salvaImpostazione(QStringLiteral("Orv_Fatture"), QStringLiteral("CopiaSicurezza"),
                      QStringLiteral("Promemoria"), QStringLiteral("0"));
    installaDatiDistribuiti(QStringLiteral(FATTURE_DATI_PROGETTO));
    MisuraQt misuraQt;
    impostaMisuraTesto(&misuraQt);
    InterazioneTesto interazioneTesto; // messages go to stderr, nothing waits
    impostaInterazione(&interazioneTesto);

    bool ok = true;
    {
        MdiFatture finestra;
        finestra.resize(1280, 860);
        finestra.show();
        attende(800);
        ok &= salva(&finestra, uscita, QStringLiteral("01-avvio"));

        // "Carica Esempio": the example user with its two years.
        if (auto* esempio = pulsante(&finestra, QStringLiteral("cmdEsempio"))) esempio->click();
        attende(800);
        ok &= salva(&finestra, uscita, QStringLiteral("02-esempio"));
    }
    impostaInterazione(nullptr);
    impostaMisuraTesto(nullptr);
    radice.removeRecursively();
    return ok ? 0 : 1;
}
