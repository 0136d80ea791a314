/*
 * Keeps the customers' recipient codes and PEC addresses in a side file next to the archive and
 * joins them to the rows in memory. leggeArchivioConRecapiti reads both files and assegnaRecapiti
 * hands the lines out to the rows by name and company; bytesRecapiti builds the lines again for
 * saving. Rows that share a name and company are told apart only by their order, so reading and
 * writing must both follow the order of the archive file.
 */
#include "registry/recapiticlienti.h"

#include "invoice/elettronica/controlli.h"
#include "platform/filesistema.h"
#include "util/filedati.h"

#include <QHash>
#include <QSet>

namespace {
// The TAB keeps the two parts distinct: without it "AB" with "C" and "A" with "BC" would give the
// same key.
QString chiave(const RigaAnagrafica& riga) {
    return riga.value(0) + QLatin1Char('\t') + riga.value(1);
}

// A value never holds TAB or line ends, which would break the side file's lines.
QString testoCella(QString testo) {
    for (QChar& c : testo)
        if (c.unicode() < 32) c = QLatin1Char(' ');
    return testo.trimmed();
}

// Rows with neither name nor company put no key in the set of bytesRecapiti, so they get no line
// in the side file.
bool senzaNome(const RigaAnagrafica& riga) {
    return riga.value(0).trimmed().isEmpty() && riga.value(1).trimmed().isEmpty();
}
} // namespace

QString fileRecapiti(const QString& fileArchivio) {
    // Without a slash lastIndexOf gives -1, left(0) is empty and the bare side file name is looked
    // up.
    const qsizetype barra = fileArchivio.lastIndexOf(QLatin1Char('/'));
    return trovaPercorso(fileArchivio.left(barra + 1) + FILE_RECAPITI_CLIENTI);
}

RecapitoFatturaElettronica recapitoDellaRiga(const RigaAnagrafica& riga) {
    RecapitoFatturaElettronica recapito;
    const QString codice = riga.value(COLONNA_CODICE_DESTINATARIO);
    // An empty or absent column keeps the default code, so a row with only the archive's nine
    // fields counts as predefinito.
    if (!codice.isEmpty()) recapito.codiceDestinatario = codice;
    recapito.pec = riga.value(COLONNA_PEC);
    return recapito;
}

// A short row is first filled with empty fields up to the PEC column, as the assignments below
// need both indices to exist.
void impostaRecapito(RigaAnagrafica& riga, const RecapitoFatturaElettronica& recapito) {
    while (riga.size() <= COLONNA_PEC) riga << QString();
    riga[COLONNA_CODICE_DESTINATARIO] =
        normalizzaCodice(testoCella(recapito.codiceDestinatario));
    riga[COLONNA_PEC] = testoCella(recapito.pec).remove(QLatin1Char(' '));
}

void assegnaRecapiti(QList<RigaAnagrafica>& righe, const QByteArray& bytesRecapiti) {
    // The lines of each name and company, in file order.
    QHash<QString, QList<RecapitoFatturaElettronica>> perChiave;
    for (const QString& linea : righeDi(bytesRecapiti)) {
        const QStringList campi = campiTab(linea);
        if (campi.size() < 4) continue;
        RecapitoFatturaElettronica recapito;
        if (!campi[2].isEmpty()) recapito.codiceDestinatario = campi[2];
        recapito.pec = campi[3];
        perChiave[campi[0] + QLatin1Char('\t') + campi[1]] << recapito;
    }
    if (perChiave.isEmpty()) return;
    for (RigaAnagrafica& riga : righe) {
        auto trovati = perChiave.find(chiave(riga));
        if (trovati == perChiave.end() || trovati->isEmpty()) continue;
        // Each line is used up once given: with two lines and three rows of one key, the first two
        // rows take them in order and the third stays as it was.
        impostaRecapito(riga, trovati->takeFirst());
    }
}

QByteArray bytesRecapiti(const QList<RigaAnagrafica>& righe) {
    // Two passes are needed. If only the second of two rows with the same key has a PEC, both must
    // be written: its line alone would go to the first row at the next reading.
    QSet<QString> conValori;
    for (const RigaAnagrafica& riga : righe)
        if (!senzaNome(riga) && !recapitoDellaRiga(riga).predefinito())
            conValori.insert(chiave(riga));
    if (conValori.isEmpty()) return {};
    QStringList linee;
    for (const RigaAnagrafica& riga : righe) {
        if (!conValori.contains(chiave(riga))) continue;
        const RecapitoFatturaElettronica recapito = recapitoDellaRiga(riga);
        linee << rigaTab({riga.value(0), riga.value(1), recapito.codiceDestinatario, recapito.pec});
    }
    return bytesDiRighe(linee);
}

std::optional<ClienteInArchivio> trovaClienteInArchivio(const QList<RigaAnagrafica>& righe,
                                                        const QString& nome,
                                                        const QString& ragioneSociale) {
    for (const RigaAnagrafica& riga : righe)
        if (riga.value(0) == nome && riga.value(1) == ragioneSociale)
            return ClienteInArchivio{riga, recapitoDellaRiga(riga)};
    return std::nullopt;
}

QList<RigaAnagrafica> leggeArchivioConRecapiti(const QString& fileArchivio) {
    const FileLetto archivio = leggeFile(trovaPercorso(fileArchivio), TipoFile::Archivio);
    if (!archivio.letto()) return {};
    QList<RigaAnagrafica> righe = leggeArchivio(archivio.bytes).righe;
    const FileLetto recapiti = leggeFile(fileRecapiti(fileArchivio), TipoFile::Recapiti);
    // Without a readable side file the rows stay as the archive gave them, and recapitoDellaRiga
    // answers for them with the defaults.
    if (recapiti.letto()) assegnaRecapiti(righe, recapiti.bytes);
    return righe;
}
