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
#include "platform/finestre/stile_qt.h"
#include "platform/impostazioni.h"
#include "platform/interazione.h"
#include "platform/sistema.h"
#include "archive/finestre/finestralistadocumenti.h"
#include "grid/finestre/grigliatesto.h"
#include "printing/finestre/misura_qt.h"
#include "shell/finestre/mdifatture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTextStream>
#include <QTimer>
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
// A command that opens a modal window: the window is saved once shown, then
// closed.
bool salvaModale(const std::function<void()>& comando, const QString& cartella,
                 const QString& nome) {
    bool ok = false;
    QTimer::singleShot(800, [&] {
        if (QWidget* modale = QApplication::activeModalWidget()) {
            ok = salva(modale, cartella, nome);
            modale->close();
        }
    });
    comando();
    return ok;
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(new StileProgramma); // as the program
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

        // The year's documents, then the fourth invoice opened with Enter.
        finestra.wlFile_Click(0);
        ok &= salva(&finestra, uscita, QStringLiteral("03-lista"));
        if (auto* lista = qobject_cast<FinestraListaDocumenti*>(finestra.figlia(Finestra::Lista))) {
            GrigliaTesto* fatture = lista->griglia(0);
            fatture->vaiACella(5, 1);
            QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(fatture->editorAttivo() ? fatture->editorAttivo() : fatture,
                                    &invio);
        }
        ok &= salva(&finestra, uscita, QStringLiteral("04-fattura"));
        finestra.wlFile_Click(4); // CHIUDE: back to the list
        finestra.wlFile_Click(4); // and back to the main window

        // The letterhead editor, the customer archive, the purchases register.
        ok &= salvaModale([&] { finestra.wlFile_Click(2); }, uscita,
                          QStringLiteral("05-intestazione"));
        ok &= salvaModale([&] { finestra.wlFile_Click(1); }, uscita, QStringLiteral("06-clienti"));
        finestra.wlFile_Click(6);
        ok &= salva(&finestra, uscita, QStringLiteral("07-registro"));
        finestra.wlFile_Click(4);
    }
    impostaInterazione(nullptr);
    impostaMisuraTesto(nullptr);
    radice.removeRecursively();
    return ok ? 0 : 1;
}
