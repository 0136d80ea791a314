/*
 * Leads the user through making a backup, restoring one and answering the start-up reminder. Each
 * command collects its paths through dialogs, hands them to the backup functions, then turns the
 * returned Esito into a message. An empty path from a dialog means the user gave up, and the
 * command ends there without a message. The reminder goes through the same backup command as the
 * menu.
 */
#include "shell/comandicopiasicurezza.h"

#include "platform/interazione.h"
#include "platform/sistema.h"
#include "shell/copiasicurezza.h"

#include <QFileInfo>

namespace {
const QString SCELTA_CARTELLA_RIPRISTINO =
    QStringLiteral("Scegliere ora la cartella in cui ripristinare la copia: una cartella vuota, "
                   "fuori dall'archivio in uso (con \"Crea Cartella\" se ne crea una nuova).\r\n"
                   "L'archivio in uso non viene toccato.");
const QString DOMANDA_COPIA_ORA = QStringLiteral("Fare ora la copia di sicurezza?");

QString cartellaDocumenti() {
    return sistema().cartellaDiSistema(CartellaDiSistema::Documenti);
}
} // namespace

bool chiedeCopiaSicurezza(const QString& cartellaArchivio) {
    const QString proposto =
        cartellaDocumenti() + QLatin1Char('/') + nomeCopiaSicurezza(sistema().oggi());
    QString zip = ScegliFile(SceltaFile::Salva, TITOLO_COPIA_SICUREZZA, proposto,
                             FILTRO_COPIA_SICUREZZA);
    if (zip.isEmpty()) return false;
    // "archivio" becomes "archivio.zip", while "archivio.ZIP" is kept, because the test ignores
    // case.
    if (!zip.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive)) zip += QStringLiteral(".zip");
    RiepilogoCopia riepilogo;
    const Esito esito = scriveCopiaSicurezza(cartellaArchivio, zip, &riepilogo);
    if (!esito) {
        // The reason comes from the failed step; riepilogo is used only after a success.
        MsgBox(QStringLiteral("La copia di sicurezza non è stata fatta.\r\n\r\n") + esito.errore,
               Pulsanti::Ok, TITOLO_COPIA_SICUREZZA);
        return false;
    }
    MsgBox(messaggioCopiaRiuscita(zip, riepilogo), Pulsanti::Ok, TITOLO_COPIA_SICUREZZA);
    return true;
}

QString chiedeRipristinoCopia(const QString& cartellaArchivio) {
    const QString zip = ScegliFile(SceltaFile::Apri, TITOLO_RIPRISTINO_COPIA, cartellaDocumenti(),
                                   FILTRO_COPIA_SICUREZZA);
    if (zip.isEmpty()) return {};
    // Shown between the two dialogs, since the folder browser that follows asks for the
    // destination and not for the backup.
    MsgBox(SCELTA_CARTELLA_RIPRISTINO, Pulsanti::Ok, TITOLO_RIPRISTINO_COPIA);
    // The browser starts in the folder that holds the zip. The check accepts a candidate when
    // motivoRipristinoNegato returns no reason against it, hence the negation.
    const QString cartella = ScegliCartella(QFileInfo(zip).absolutePath(),
                                            [cartellaArchivio](const QString& candidata) {
                                                return !motivoRipristinoNegato(candidata,
                                                                               cartellaArchivio);
                                            });
    if (cartella.isEmpty()) return {};
    RiepilogoCopia riepilogo;
    const Esito esito = ripristinaCopiaSicurezza(zip, cartella, cartellaArchivio, &riepilogo);
    if (!esito) {
        MsgBox(QStringLiteral("La copia di sicurezza non è stata ripristinata.\r\n\r\n") +
                   esito.errore,
               Pulsanti::Ok, TITOLO_RIPRISTINO_COPIA);
        // Failure and cancelling both return an empty string; the caller cannot tell them apart,
        // but after a failure the user has already seen why.
        return {};
    }
    MsgBox(messaggioRipristinoRiuscito(cartella, riepilogo), Pulsanti::Ok,
           TITOLO_RIPRISTINO_COPIA);
    return cartella;
}

void promemoriaAllAvvio(const QString& cartellaArchivio) {
    const std::optional<QString> promemoria = promemoriaCopiaSicurezza();
    if (!promemoria) return;
    // The result of the backup is dropped on purpose of flow: chiedeCopiaSicurezza has already
    // reported success or failure itself.
    if (MsgBox(*promemoria + QStringLiteral("\r\n\r\n") + DOMANDA_COPIA_ORA, Pulsanti::SiNo,
               TITOLO_PROMEMORIA_COPIA) == Risposta::Si)
        chiedeCopiaSicurezza(cartellaArchivio);
}
