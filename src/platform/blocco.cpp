/*
 * Keeps a lock file for a locked path and settles who owns it. A lock is taken by creating that
 * file exclusively; when this fails, the line inside it is parsed to tell a running holder from an
 * abandoned lock. The object remembers the exact bytes it wrote and compares them with the file
 * before it relies on its lock or deletes it. An occupied path can instead go on the read-only
 * list of the file operations, until released. prende comes first, because the other operations
 * work on the path it stored.
 */
#include "platform/blocco.h"

#include "platform/filesistema.h"
#include "platform/processi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {
const QString NOME_BLOCCO_CARTELLA = QStringLiteral(".~lock.fatture#");
const QString FORMATO_ORA = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");
// A lock file still empty or unreadable this recently is being written by
// the program that has just taken it.
constexpr int SECONDI_SCRITTURA = 10;

// A field of the lock line holds no separator and no line end.
QString campo(QString testo) {
    for (QChar& c : testo)
        if (c == QLatin1Char(',') || c.unicode() < 32) c = QLatin1Char(' ');
    return testo;
}

// canonicalFilePath is empty for a path that does not exist, so links are resolved only for
// existing paths; the others are compared by their cleaned text.
QString percorsoReale(const QString& percorso) {
    const QString canonico = QFileInfo(percorso).canonicalFilePath();
    return canonico.isEmpty() ? QDir::cleanPath(percorso) : canonico;
}

bool stessoPercorso(const QString& a, const QString& b) {
    return percorsoReale(a) == percorsoReale(b);
}

// A lock nobody holds any more: left on this computer by a process that has
// ended, by this very process, or copied here with the folder it locked.
bool abbandonato(const TitolareBlocco& titolare, const QString& percorso) {
    // A process number means something only on its own computer, so a lock from another computer
    // counts as held.
    if (titolare.computer.compare(nomeComputer(), Qt::CaseInsensitive) != 0) return false;
    if (titolare.processo == processoCorrente()) return true;
    if (!processoAttivo(titolare.processo, titolare.marca)) return true;
    // The holder is running, but a lock naming /a that is found in /b came along with a copy and
    // does not hold /b.
    return !stessoPercorso(titolare.percorso, percorso);
}
} // namespace

QString TitolareBlocco::descrizione() const {
    // No computer name means that prende met a lock file it could not parse.
    if (computer.isEmpty()) return QStringLiteral("un altro programma, proprio ora");
    QString testo = utente.isEmpty() ? QStringLiteral("un altro programma")
                                     : QStringLiteral("«") + utente + QStringLiteral("»");
    testo += QStringLiteral(" sul computer «") + computer + QStringLiteral("»");
    if (processo > 0) testo += QStringLiteral(" (processo ") + QString::number(processo) + ')';
    if (dal.isValid())
        testo += QStringLiteral(", il ") + dal.toString(QStringLiteral("dd/MM/yyyy")) +
                 QStringLiteral(" alle ") + dal.toString(QStringLiteral("HH:mm"));
    return testo;
}

bool eFileDiBlocco(const QString& nome) {
    return nome.startsWith(QLatin1String(".~lock.")) && nome.endsWith(QLatin1Char('#'));
}

QString Blocco::fileDelBlocco(const QString& percorso) {
    const QString pulito = QDir::cleanPath(percorso);
    const QFileInfo info(pulito);
    // Depends on the disk at the time of the call: a folder that no longer exists is named like a
    // file, with its lock beside it.
    if (info.isDir()) return pulito + QLatin1Char('/') + NOME_BLOCCO_CARTELLA;
    return info.path() + QStringLiteral("/.~lock.") + info.fileName() + QLatin1Char('#');
}

std::optional<TitolareBlocco> Blocco::leggeTitolare(const QString& fileBlocco) {
    // Read by the rules of every data file: a pipe put in its place would block.
    const FileLetto file = leggeFile(fileBlocco, TipoFile::Testo);
    if (!file.letto()) return std::nullopt;
    const qsizetype fineRiga = file.bytes.indexOf('\n');
    // Only the first line counts, cut at 64 KiB; without a line end the whole content is taken.
    const QString riga =
        QString::fromUtf8(file.bytes.left(std::min<qsizetype>(
                              fineRiga < 0 ? file.bytes.size() : fineRiga + 1, 64 * 1024)))
            .trimmed();
    // utente,computer,processo,data e ora,marca,percorso (the path may hold commas)
    QStringList campi = riga.split(QLatin1Char(','));
    // A path with two commas gives eight fields; those from index 5 on are joined again below.
    if (campi.size() < 6) return std::nullopt;
    TitolareBlocco titolare;
    titolare.utente = campi[0];
    titolare.computer = campi[1];
    bool numero = false;
    titolare.processo = campi[2].toLongLong(&numero);
    // A date that does not parse leaves dal invalid: descrizione then omits it, and the lock still
    // counts.
    titolare.dal = QDateTime::fromString(campi[3], FORMATO_ORA);
    titolare.marca = campi[4];
    titolare.percorso = campi.mid(5).join(QLatin1Char(','));
    // abbandonato decides on these two fields, so a line without them names no holder.
    if (!numero || titolare.computer.isEmpty()) return std::nullopt;
    return titolare;
}

Blocco::~Blocco() {
    rilascia();
}

Blocco::Blocco(Blocco&& altro_) noexcept
    : stato(altro_.stato), bloccato(std::move(altro_.bloccato)),
      scritto(std::move(altro_.scritto)), altro(std::move(altro_.altro)),
      motivoSolaLettura(std::move(altro_.motivoSolaLettura)) {
    // The source goes back to Libero, so its destructor touches neither the lock file nor the
    // read-only list.
    altro_.lasciaSenzaRilasciare();
}

Blocco& Blocco::operator=(Blocco&& altro_) noexcept {
    if (this != &altro_) {
        // The lock held so far is given up before the other's fields arrive, since rilascia needs
        // the old path and bytes.
        rilascia();
        stato = altro_.stato;
        bloccato = std::move(altro_.bloccato);
        scritto = std::move(altro_.scritto);
        altro = std::move(altro_.altro);
        motivoSolaLettura = std::move(altro_.motivoSolaLettura);
        altro_.lasciaSenzaRilasciare();
    }
    return *this;
}

void Blocco::lasciaSenzaRilasciare() {
    stato = Stato::Libero;
    bloccato.clear();
    scritto.clear();
    altro = {};
    motivoSolaLettura.clear();
}

// With nuovo the creation fails if the file exists, so only one of several competing programs
// succeeds. The line includes bloccato, which must be set before the call.
bool Blocco::scrive(const QString& fileBlocco, bool nuovo) {
    QFile file(fileBlocco);
    const QIODevice::OpenMode modo =
        QIODevice::WriteOnly | (nuovo ? QIODevice::NewOnly : QIODevice::Truncate);
    if (!file.open(modo)) return false;
    const QString riga = campo(nomeUtenteSistema()) + QLatin1Char(',') + campo(nomeComputer()) +
                         QLatin1Char(',') + QString::number(processoCorrente()) +
                         QLatin1Char(',') +
                         QDateTime::currentDateTime().toString(FORMATO_ORA) + QLatin1Char(',') +
                         campo(marcaProcesso(processoCorrente())) + QLatin1Char(',') +
                         QString(bloccato).replace(QLatin1Char('\n'), QLatin1Char(' '));
    scritto = riga.toUtf8() + '\n';
    const bool ok = file.write(scritto) == scritto.size() && file.flush();
    file.close();
    // A half-written line would look to others like a lock still being written.
    if (!ok) file.remove();
    return ok;
}

StatoBlocco Blocco::prende(const QString& percorso) {
    const QString pulito = QDir::cleanPath(percorso);
    // A lock already held is confirmed against the disk. If the file holds other bytes, the code
    // goes on to release, which leaves that file alone, and competes again.
    if (stato == Stato::Preso && stessoPercorso(bloccato, pulito)) {
        const QString nomeBlocco = fileDelBlocco(pulito);
        const FileLetto attuale = leggeFile(nomeBlocco, TipoFile::Testo);
        if (attuale.letto() && attuale.bytes == scritto) return StatoBlocco::Preso;
        // Our lock file has gone (its folder was partly deleted): written again.
        if (attuale.mancante() && scrive(nomeBlocco, true)) return StatoBlocco::Preso;
    }
    rilascia();
    // Set after rilascia, which clears it. It stays set after Occupato, so that apreInSolaLettura
    // knows the path.
    bloccato = pulito;
    const QString file = fileDelBlocco(pulito);
    // Each round that finds an abandoned file removes it and tries the exclusive creation again,
    // since another program may get there first.
    for (int tentativo = 0; tentativo < 3; ++tentativo) {
        if (scrive(file, true)) {
            stato = Stato::Preso;
            return StatoBlocco::Preso;
        }
        // Creation failed with no file in the way, so the place is taken as not writable.
        if (!QFileInfo::exists(file)) {
            bloccato.clear();
            return StatoBlocco::NonDisponibile;
        }
        const std::optional<TitolareBlocco> titolare = leggeTitolare(file);
        if (titolare && !abbandonato(*titolare, pulito)) {
            altro = *titolare;
            return StatoBlocco::Occupato;
        }
        // An unreadable file changed 4 seconds ago is respected, one changed 12 seconds ago is
        // removed. A date in the future gives a negative age and counts as recent.
        if (!titolare &&
            QFileInfo(file).lastModified().secsTo(QDateTime::currentDateTime()) <
                SECONDI_SCRITTURA) {
            altro = {};
            return StatoBlocco::Occupato;
        }
        QFile::remove(file); // abandoned: taken over
    }
    // Another program won each race for it.
    altro = leggeTitolare(file).value_or(TitolareBlocco{});
    return StatoBlocco::Occupato;
}

void Blocco::apreInSolaLettura(const QString& motivo) {
    // Does nothing without a path from prende, or when this object holds the lock itself.
    if (bloccato.isEmpty() || stato == Stato::Preso) return;
    motivoSolaLettura = motivo;
    vietaScrittura(bloccato, motivo);
    stato = Stato::SolaLettura;
}

void Blocco::rilascia() {
    if (stato == Stato::Preso) {
        const QString file = fileDelBlocco(bloccato);
        // Only our own lock goes: another program may have taken it over.
        const FileLetto letto = leggeFile(file, TipoFile::Testo);
        if (letto.letto() && letto.bytes == scritto) QFile::remove(file);
    } else if (stato == Stato::SolaLettura) {
        consenteScrittura(bloccato);
    }
    lasciaSenzaRilasciare();
}

void Blocco::segue(const QString& nuovoPercorso) {
    const QString pulito = QDir::cleanPath(nuovoPercorso);
    if (stato == Stato::SolaLettura) {
        // The list is keyed by path, so the old entry goes before bloccato changes.
        consenteScrittura(bloccato);
        bloccato = pulito;
        vietaScrittura(bloccato, motivoSolaLettura);
        return;
    }
    if (stato != Stato::Preso) return;
    const QString vecchio = fileDelBlocco(bloccato);
    bloccato = pulito;
    // The lock file moved with its folder (unless the move was a copy, which
    // leaves lock files behind): it now names the new place.
    if (!scrive(fileDelBlocco(pulito), false)) stato = Stato::Libero;
    // When old and new paths lead to the same lock file, it is the one just written and must stay.
    if (QFileInfo::exists(vecchio) && !stessoPercorso(vecchio, fileDelBlocco(pulito)))
        QFile::remove(vecchio);
}
