#include "cli/comandi.h"

#include "platform/impostazioni.h"
#include "platform/sistema.h"
#include "shell/copiasicurezza.h"

#include <QDir>

// copia-sicurezza CARTELLA_ARCHIVIO [-o FILE.zip]
//     writes the whole archive into one zip (by default the dated name in
//     the current folder), reads it back and compares every file.
// ripristina FILE.zip CARTELLA_NUOVA
//     restores a backup into a new, empty folder: never over an archive.
namespace {
const QString USO_COPIA = QStringLiteral("copia-sicurezza CARTELLA_ARCHIVIO [-o FILE.zip]");
const QString USO_RIPRISTINO = QStringLiteral("ripristina FILE.zip CARTELLA_NUOVA");

int copiaSicurezza(const QStringList& argomenti) {
    Argomenti a;
    if (!a.analizza(conOpzioneBreve(argomenti), {QStringLiteral("o")})) return usoErrato(a.errore);
    if (a.posizionali.size() != 1)
        return usoErrato(QStringLiteral("copia-sicurezza vuole la cartella dell'archivio"));
    const QString zip = a.valore(QStringLiteral("o"), nomeCopiaSicurezza(sistema().oggi()));
    if (const auto motivo = motivoCopiaNegata(a.posizionali.front(), zip))
        return usoErrato(testoVisibile(*motivo));
    RiepilogoCopia riepilogo;
    const Esito esito = scriveCopiaSicurezza(a.posizionali.front(), zip, &riepilogo);
    if (!esito) {
        scriveMessaggio(esito.errore);
        return Fallito;
    }
    const QString messaggio =
        messaggioCopiaRiuscita(QDir::current().absoluteFilePath(zip), riepilogo);
    for (const QString& riga : messaggio.split(QStringLiteral("\r\n")))
        scriveRiga(testoVisibile(riga));
    return Riuscito;
}

int ripristina(const QStringList& argomenti) {
    Argomenti a;
    if (!a.analizza(argomenti, {})) return usoErrato(a.errore);
    if (a.posizionali.size() != 2)
        return usoErrato(QStringLiteral("ripristina vuole il file .zip e la cartella nuova"));
    // The archive in use, as the program finds it at start-up.
    QString archivio = leggeImpostazione(QStringLiteral("IngTorvi"), QStringLiteral("Comuni"),
                                         QStringLiteral("DirFatture"));
    if (archivio.isEmpty() || !QDir(archivio).exists()) archivio = sistema().cartellaProgramma();
    RiepilogoCopia riepilogo;
    const Esito esito =
        ripristinaCopiaSicurezza(a.posizionali[0], a.posizionali[1], archivio, &riepilogo);
    if (!esito) {
        scriveMessaggio(esito.errore);
        return Fallito;
    }
    const QString messaggio = messaggioRipristinoRiuscito(
        QDir::current().absoluteFilePath(a.posizionali[1]), riepilogo);
    for (const QString& riga : messaggio.split(QStringLiteral("\r\n")))
        scriveRiga(testoVisibile(riga));
    return Riuscito;
}

RegistraVerbo copia(QStringLiteral("copia-sicurezza"), USO_COPIA, copiaSicurezza);
RegistraVerbo ripristino(QStringLiteral("ripristina"), USO_RIPRISTINO, ripristina);
} // namespace
