/*
 * Keeps the state of a folder browser and carries out its commands, without drawing anything.
 * Every move ends in apre, which resolves the path to an existing folder and rebuilds the tree and
 * the file list from it. The drive chooser is a side state: it fills its own list and leaves the
 * open folder alone until a drive is picked. ok and annulla only record the choice and set finito;
 * closing the window is up to the caller.
 */
#include "system/gestionecartelle.h"

#include "platform/filesistema.h"
#include "platform/interazione.h"
#include "shell/nomi.h"
#include "system/servizi.h"

#include <QDir>

namespace {

// An absolute clean path of an existing folder: the nearest existing folder
// above a missing one, the home folder for an empty path.
QString cartellaEsistente(const QString& percorso) {
    QString p = percorso.trimmed().isEmpty() ? QDir::homePath()
                                             : QDir::cleanPath(QDir(percorso).absolutePath());
    // With only /srv present, /srv/dati/foto becomes /srv/dati and then /srv. The test for "/"
    // ends the loop even if the root itself is reported missing.
    while (!esisteCartella(p) && p != QLatin1String("/")) {
        const qsizetype barra = p.lastIndexOf(QLatin1Char('/'));
        p = barra <= 0 ? QStringLiteral("/") : p.left(barra);
    }
    return p;
}

// The root already ends in a slash, so joining it like the others would give "//nome".
QString sottocartella(const QString& cartella, const QString& nome) {
    return cartella == QLatin1String("/") ? QLatin1Char('/') + nome
                                          : cartella + QLatin1Char('/') + nome;
}

// The added slash keeps whole names apart: /media covers /media/usb but not /mediateca.
bool sotto(const QString& percorso, const QString& cartella) {
    return percorso == cartella || percorso.startsWith(cartella + QLatin1Char('/'));
}

} // namespace

QString didascaliaSpeciale(CartellaSpeciale quale) {
    switch (quale) {
    case CartellaSpeciale::Utente:
        return QStringLiteral("Cartella Utente");
    case CartellaSpeciale::Programma:
        return QStringLiteral("Cartella Programma");
    case CartellaSpeciale::Desktop:
        return QStringLiteral("Desktop");
    case CartellaSpeciale::Documenti:
        return QStringLiteral("Cartella Documenti");
    case CartellaSpeciale::Computer:
        return QStringLiteral("Risorse del Computer");
    case CartellaSpeciale::Rete:
        return QStringLiteral("Risorse di Rete");
    }
    return {};
}

// The file system is judged before the mount point, so a disc with iso9660 under /media is a
// "CD-ROM Drive" and not a "Disco Removibile".
QString tipoVolume(const VolumeMontato& volume) {
    const QString fs = volume.fileSystem.toLower();
    static const QStringList remoti = {
        QStringLiteral("nfs"),   QStringLiteral("nfs4"),       QStringLiteral("cifs"),
        QStringLiteral("smb3"),  QStringLiteral("smbfs"),      QStringLiteral("fuse.sshfs"),
        QStringLiteral("sshfs"), QStringLiteral("davfs"),      QStringLiteral("fuse.davfs"),
        QStringLiteral("9p"),    QStringLiteral("fuse.rclone"), QStringLiteral("afs")};
    if (fs.isEmpty()) return QStringLiteral("Sconosciuto");
    if (fs == QLatin1String("iso9660") || fs == QLatin1String("udf"))
        return QStringLiteral("CD-ROM Drive");
    if (fs == QLatin1String("tmpfs") || fs == QLatin1String("ramfs"))
        return QStringLiteral("RAM Disk");
    if (remoti.contains(fs) || fs.startsWith(QLatin1String("fuse.gvfs")))
        return QStringLiteral("Disco Remoto");
    if (sotto(volume.percorso, QStringLiteral("/media")) ||
        sotto(volume.percorso, QStringLiteral("/run/media")))
        return QStringLiteral("Disco Removibile");
    return QStringLiteral("Disco Fisso");
}

bool volumeDaElencare(const VolumeMontato& volume) {
    const QString& p = volume.percorso;
    if (p.isEmpty()) return false;
    // Must come before the loop, whose /run entry would otherwise drop the removable volumes under
    // /run/media.
    if (sotto(p, QStringLiteral("/run/media"))) return true;
    for (const char* sistema : {"/proc", "/sys", "/dev", "/run", "/boot", "/snap"})
        if (sotto(p, QLatin1String(sistema))) return false;
    return true;
}

// All paths are cleaned and lowered before comparing, so case and a trailing slash make no
// difference. With the program in /opt/prog, /opt/Prog/dati is refused and /opt/prog2 passes.
bool cartellaArchivioAmmessa(const QString& cartella, const QString& cartellaArchivio,
                             const QString& cartellaProgramma) {
    const QString c = QDir::cleanPath(cartella).toLower();
    if (c.contains(QLatin1String("/id_"))) return false;
    if (c == QDir::cleanPath(cartellaArchivio).toLower()) return false;
    // Inside the program folder, not merely a name that begins alike.
    return !sotto(c, QDir::cleanPath(cartellaProgramma).toLower());
}

GestioneCartelle::GestioneCartelle(const QString& cartellaIniziale,
                                   std::function<bool(const QString&)> regolaOk,
                                   const QString& cartellaExplorer)
    : iniziale(cartellaEsistente(cartellaIniziale)), regola(std::move(regolaOk)),
      explorer(cartellaExplorer) {
    // Fills the tree and the file list, so the accessors have content as soon as the object
    // exists.
    apre(iniziale);
}

// The open entries come first, from the root down, so the last open one is the current folder: for
// /srv/dati that is entry 2.
int GestioneCartelle::voceCorrente() const {
    int ultima = 0;
    for (int i = 0; i < voci.size(); ++i)
        if (voci[i].aperta) ultima = i;
    return ultima;
}

// The rule is asked again at each call, so the answer follows the folder as the tree moves.
bool GestioneCartelle::okAbilitato() const {
    return !regola || regola(corrente);
}

bool GestioneCartelle::specialeAbilitata(CartellaSpeciale quale) const {
    switch (quale) {
    case CartellaSpeciale::Utente:
        // Both paths come out of cartellaEsistente, so plain text comparison is enough.
        return corrente != iniziale;
    case CartellaSpeciale::Programma:
        return esisteCartella(sistema().cartellaProgramma());
    case CartellaSpeciale::Desktop:
        return esisteCartella(sistema().cartellaDiSistema(CartellaDiSistema::Desktop));
    case CartellaSpeciale::Documenti:
        return esisteCartella(sistema().cartellaDiSistema(CartellaDiSistema::Documenti));
    case CartellaSpeciale::Computer:
    case CartellaSpeciale::Rete:
        return true;
    }
    return false;
}

// corrente must be set first, because both lists are built from it. The argument may be corrente
// itself, as in aggiornaFile, or a string inside voci, so it must not be read after the first
// line.
void GestioneCartelle::apre(const QString& percorso) {
    corrente = cartellaEsistente(percorso);
    componeAlbero();
    elenco = fileDellaCartella();
    selezionato = -1;
}

// For /srv/dati the entries are "/" at level 0, "srv" at 1 and "dati" at 2, all open, then the
// subfolders of dati at level 3, closed. For the root there are no parts, and its subfolders stand
// at level 1.
void GestioneCartelle::componeAlbero() {
    voci.clear();
    voci.append({QStringLiteral("/"), QStringLiteral("/"), 0, true});
    const QStringList parti = corrente.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString percorso;
    for (int i = 0; i < parti.size(); ++i) {
        percorso += QLatin1Char('/') + parti[i];
        voci.append({parti[i], percorso, i + 1, true});
    }
    for (const QString& nome : elencaSottocartelle(corrente))
        voci.append({nome, sottocartella(corrente, nome), int(parti.size()) + 1, false});
}

QStringList GestioneCartelle::fileDellaCartella() const {
    QStringList nomi;
    // Hidden files stay hidden, as in the desktop's own file manager.
    for (const QString& nome : elencaFile(corrente, QStringLiteral("*.*")))
        if (!nome.startsWith(QLatin1Char('.'))) nomi << nome;
    return nomi;
}

void GestioneCartelle::cartellaSpeciale(CartellaSpeciale quale) {
    // Without this test a missing program folder would make apre climb to the nearest folder above
    // it instead of doing nothing.
    if (!specialeAbilitata(quale)) return;
    switch (quale) {
    case CartellaSpeciale::Utente:
        apre(iniziale);
        break;
    case CartellaSpeciale::Programma:
        apre(sistema().cartellaProgramma());
        break;
    case CartellaSpeciale::Desktop:
        apre(sistema().cartellaDiSistema(CartellaDiSistema::Desktop));
        break;
    case CartellaSpeciale::Documenti:
        apre(sistema().cartellaDiSistema(CartellaDiSistema::Documenti));
        break;
    case CartellaSpeciale::Computer: {
        // Rebuilt at each opening, so the list shows the volumes mounted at that moment.
        elencoDischi.clear();
        for (const VolumeMontato& v : sistema().volumiMontati()) {
            if (!volumeDaElencare(v)) continue;
            // A volume named DATI at /media/dati reads "DATI - /media/dati"; with no name, or one
            // equal to the path, the path stands alone.
            const QString nome = v.nome.isEmpty() || v.nome == v.percorso
                                     ? v.percorso
                                     : v.nome + QStringLiteral(" - ") + v.percorso;
            elencoDischi.append(
                {tipoVolume(v) + QStringLiteral(" (") + nome + QLatin1Char(')'), v.percorso, v.pronto});
        }
        const QString condivisi = sistema().cartellaDiSistema(CartellaDiSistema::Condivisi);
        // Always marked ready; whether the folder exists is checked in sceglieDisco when it is
        // picked.
        elencoDischi.append({QStringLiteral("Documenti condivisi"), condivisi, true});
        dischiAperti = true;
        break;
    }
    case CartellaSpeciale::Rete:
        MsgBox(MESSAGGIO_RISORSE_DI_RETE);
        break;
    }
}

void GestioneCartelle::sceglieDisco(int indice) {
    if (!dischiAperti || indice < 0 || indice >= elencoDischi.size()) return;
    const Disco& disco = elencoDischi[indice];
    // On failure the chooser stays open, so the user can pick another drive.
    if (!disco.pronto || !esisteCartella(disco.percorso)) {
        MsgBox(MESSAGGIO_DISCO_NON_DISPONIBILE);
        return;
    }
    dischiAperti = false;
    // disco refers into elencoDischi, which apre must therefore leave untouched.
    apre(disco.percorso);
}

bool GestioneCartelle::aggiornaFile() {
    if (!esisteCartella(corrente)) {
        apre(corrente); // the folder went away: the nearest one above
        return true;
    }
    const QStringList attuali = fileDellaCartella();
    if (attuali == elenco) return false;
    elenco = attuali;
    // The position is kept, not the name: a file added above shifts the selection to another file.
    // With position 4 selected and 3 files left it becomes 2, and with none left -1.
    if (selezionato >= 0) selezionato = std::min(selezionato, int(elenco.size()) - 1);
    return true;
}

// An index out of range clears the selection.
void GestioneCartelle::selezionaFile(int indice) {
    selezionato = indice >= 0 && indice < elenco.size() ? indice : -1;
}

bool GestioneCartelle::apreFile(int indice) {
    if (indice < 0 || indice >= elenco.size()) return false;
    selezionato = indice;
    const QString percorso = sottocartella(corrente, elenco[indice]);
    // The file may have gone since the last refresh, so the list is renewed at once. The selection
    // was set just before, and aggiornaFile brings it back into range.
    if (!esisteFile(percorso)) {
        aggiornaFile();
        return false;
    }
    return apreDocumento(percorso);
}

bool GestioneCartelle::creaCartella() {
    const QString rifiutati = QStringLiteral("\\/:.,*?<>|@\"");
    QString prompt = QStringLiteral("Caratteri non consentiti\r") + rifiutati;
    QString titolo = QStringLiteral("Nuova Cartella");
    // formato carries the refused characters in and is read back below as the typed name.
    QString formato = rifiutati;
    if (!AvviaInput(3, QString(), prompt, titolo, formato)) return false;
    const QString nome = formato.trimmed();
    if (nome.isEmpty()) return false;
    // Refusing a leading dot also rules out "." and "..", which would name existing folders.
    if (!nomeSicuro(nome) || nome.startsWith(QLatin1Char('.'))) {
        MsgBox(QStringLiteral("Il nome \"") + nome +
               QStringLiteral("\" contiene caratteri non ammessi in un nome di cartella."));
        return false;
    }
    const QString percorso = sottocartella(corrente, nome);
    if (esiste(percorso)) {
        MsgBox(MESSAGGIO_CARTELLA_ESISTENTE);
        return false;
    }
    if (MsgBox(QStringLiteral("Sicuro di voler creare la cartella: ") + percorso +
                   QStringLiteral(" ?"),
               Pulsanti::SiNo) != Risposta::Si)
        return false;
    // The :: picks the free function; without it the name would find this method, which takes no
    // argument.
    if (const Esito esito = ::creaCartella(percorso); !esito) {
        MsgBox(esito.errore);
        return false;
    }
    // Only the tree changes: the open folder, its files and the selection stay as they are.
    componeAlbero();
    return true;
}

bool GestioneCartelle::apreExplorer() {
    return apreDocumento(!explorer.isEmpty() && esisteCartella(explorer) ? explorer : corrente);
}

// A folder the rule refuses leaves the browser open with no result.
void GestioneCartelle::ok() {
    if (!okAbilitato()) return;
    scelta = corrente;
    finito = true;
}

void GestioneCartelle::annulla() {
    // The empty result is how the caller tells a cancel from a choice.
    scelta.clear();
    finito = true;
}
