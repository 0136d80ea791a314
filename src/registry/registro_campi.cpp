/*
 * Converts dates and the supplier field between their stored text and the forms the program works
 * with. Dates go from short to long form against a reference year, and the long form gives the
 * sort key. The supplier field packs a caption, a hundred blanks, the supplier string and the
 * purchase rows into one text; scriveCampoFornitore builds it and leggeCampoFornitore takes it
 * apart, so the two must agree on the separators. The functions share constants but no changing
 * state.
 */
#include "registry/registro_campi.h"

#include "util/filedati.h"

#include <cstdlib>

namespace {

// Marks the end of the caption in stored fields. Another length would stop the readers from
// finding the supplier string in existing registers.
const QString CENTO_SPAZI = QString(100, QLatin1Char(' '));

// The two characters count only together, so a lone "|" in a cell does not start a new row.
QString separatoreRighi() {
    return QStringLiteral("|") + CODICE160;
}

// Accepts only 0 to 9 and refuses empty text, so no sign or blank reaches the number conversion in
// dataLunga.
bool soloCifre(const QString& testo) {
    if (testo.isEmpty()) return false;
    for (const QChar c : testo)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// A cell of a stored row can hold neither the separators of the record nor a
// line end: they would break the register file.
QString cellaPulita(QString cella) {
    // Covers TAB, line ends and codes 1 to 4; code 160 is above the limit and stays.
    for (QChar& c : cella)
        if (c.unicode() < 32) c = QLatin1Char(' ');
    return cella;
}

// The supplier string keeps its own separators (codes 1, 3 and 160); TAB, line
// ends and the row separators (codes 2 and 4) could not stay in the record.
QString fornitorePulito(QString fornitore) {
    for (QChar& c : fornitore)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n') ||
            c == CODICE2 || c == CODICE4)
            c = QLatin1Char(' ');
    return fornitore;
}

} // namespace

// Strips plain blanks only. QString::trimmed would also take code 160 from the ends, and a
// supplier string with an empty first field would lose a separator and shift its fields.
QString toglieSpazi(const QString& testo) {
    qsizetype inizio = 0, fine = testo.size();
    while (inizio < fine && testo[inizio] == QLatin1Char(' ')) ++inizio;
    while (fine > inizio && testo[fine - 1] == QLatin1Char(' ')) --fine;
    return testo.mid(inizio, fine - inizio);
}

bool dataImpostata(const QString& data) {
    const QString t = toglieSpazi(data);
    return !t.isEmpty() && t != DATA_NULLA;
}

QString dataBreve(const QString& data) {
    if (!dataImpostata(data)) return DATA_NULLA;
    const QString t = toglieSpazi(data);
    // "05/03/2024" becomes "05/03/24"; text of another length is returned as it is, without outer
    // blanks.
    if (t.size() == 10) return t.left(6) + t.right(2);
    return t;
}

QString dataLunga(const QString& data, int annoRiferimento) {
    const QString t = toglieSpazi(data);
    if (!dataImpostata(t)) return DATA_NULLA;
    const QStringList parti = t.split(QLatin1Char('/'));
    // Only the shape is tested: three groups of digits. "5/3/24" passes and is padded to 05 and 03
    // below.
    if (parti.size() != 3 || !soloCifre(parti[0]) || !soloCifre(parti[1]) || !soloCifre(parti[2]))
        return DATA_NULLA;
    const QString giorno = parti[0].rightJustified(2, QLatin1Char('0'));
    const QString mese = parti[1].rightJustified(2, QLatin1Char('0'));
    int anno = parti[2].toInt();
    if (parti[2].size() <= 2) {
        // The century that puts the year nearest to the reference year; on
        // a tie the earlier one.
        int migliore = -1;
        // Tries the centuries before, of and after the reference. With 2024, "98" gives 1998 (26
        // years away) rather than 2098 (74 away). With 2050, "00" is a tie and stays 2000.
        for (int secolo = annoRiferimento / 100 - 1; secolo <= annoRiferimento / 100 + 1;
             ++secolo) {
            const int candidato = secolo * 100 + anno;
            // A reference year below 100 makes the first century negative; such candidates must
            // not be mistaken for the "none yet" value.
            if (candidato < 0) continue;
            if (migliore < 0 ||
                std::abs(candidato - annoRiferimento) < std::abs(migliore - annoRiferimento))
                migliore = candidato;
        }
        anno = migliore;
    }
    return giorno + QLatin1Char('/') + mese + QLatin1Char('/') +
           QString::number(anno).rightJustified(4, QLatin1Char('0'));
}

// Cuts at fixed positions, so it needs the long form: "05/03/2024" gives "20240305", while
// "05/03/24" would give only six characters. The key for no date sorts after ordinary dates.
QString chiaveData(const QString& data) {
    if (!dataImpostata(data)) return CHIAVE_SENZA_DATA;
    const QString t = toglieSpazi(data);
    return t.mid(6, 4) + t.mid(3, 2) + t.left(2);
}

// Gives "2024/03/05" for "05/03/2024", so that plain text comparison follows date order. Unlike
// chiaveData, it has no special result for an unset date.
QString dataConfrontabile(const QString& data) {
    const QString t = toglieSpazi(data);
    return t.mid(6, 4) + QLatin1Char('/') + t.mid(3, 2) + QLatin1Char('/') + t.left(2);
}

DatiFornitore leggeFornitore(const QString& stringa) {
    DatiFornitore dati;
    // Code 3 ends the general fields; after it come VAT number and tax code, parted by code 1.
    // Without code 3 both stay empty.
    const qsizetype c3 = stringa.indexOf(CODICE3);
    const QString generalita = c3 < 0 ? stringa : stringa.left(c3);
    dati.campi = generalita.split(CODICE160);
    for (QString& campo : dati.campi) campo = toglieSpazi(campo);
    while (dati.campi.size() < 6) dati.campi << QString();
    while (dati.campi.size() > 6) dati.campi.removeLast();
    if (c3 >= 0) {
        const QStringList identificativi = stringa.mid(c3 + 1).split(CODICE1);
        dati.partitaIva = toglieSpazi(identificativi.value(0));
        dati.codiceFiscale = toglieSpazi(identificativi.value(1));
    }
    dati.didascalia = didascaliaFornitore(stringa);
    return dati;
}

QString didascaliaFornitore(const QString& stringa) {
    const qsizetype c3 = stringa.indexOf(CODICE3);
    QStringList campi = (c3 < 0 ? stringa : stringa.left(c3)).split(CODICE160);
    for (QString& campo : campi) campo = toglieSpazi(campo);
    while (campi.size() < 6) campi << QString();
    // Without this exit, six empty fields would leave a lone comma as caption.
    if (campi.mid(0, 6).join(QString()).isEmpty()) return {}; // identifiers alone: no caption
    // Fields A to F give "A, B, C (D), F"; the fifth is not shown. The replacements close the
    // gaps: without B it reads "A, C (D), F", and without D and F "A, B, C".
    QString testo = campi[0] + QStringLiteral(", ") + campi[1] + QStringLiteral(", ") + campi[2] +
                    QStringLiteral(" (") + campi[3] + QStringLiteral("), ") + campi[5];
    testo.replace(QStringLiteral(" ()"), QString());
    testo.replace(QStringLiteral(", ,"), QStringLiteral(","));
    testo = toglieSpazi(testo);
    if (testo.endsWith(QLatin1Char(','))) testo = toglieSpazi(testo.chopped(1));
    return testo;
}

CampoFornitore leggeCampoFornitore(const QString& campo) {
    CampoFornitore letto;
    // Tested on the raw field, because code 4 is removed from the rows below.
    letto.conBeni = campoConBeni(campo);
    if (toglieSpazi(campo).isEmpty()) return letto;
    const qsizetype inizio = campo.indexOf(CENTO_SPAZI);
    // A field without the hundred blanks is taken whole as supplier string and rows.
    const QString testo = toglieSpazi(inizio < 0 ? campo : campo.mid(inizio));
    const QStringList pezzi = testo.split(separatoreRighi());
    letto.fornitore = toglieSpazi(pezzi.value(0));
    // Piece 0 is the supplier string, so rows start at 1. Each is brought to CELLE_RIGO_ACQUISTO
    // cells, which lets callers index them.
    for (qsizetype i = 1; i < pezzi.size(); ++i) {
        QString pezzo = toglieSpazi(pezzi[i]);
        pezzo.remove(CODICE4);
        QStringList celle = pezzo.split(CODICE2);
        while (celle.size() < CELLE_RIGO_ACQUISTO) celle << QString();
        while (celle.size() > CELLE_RIGO_ACQUISTO) celle.removeLast();
        letto.righi << celle;
    }
    return letto;
}

QString scriveCampoFornitore(const QString& fornitore, const QVector<QStringList>& righi) {
    // The reader looks for the first run of a hundred blanks: the caption
    // must not hold one.
    QString didascalia = cellaPulita(didascaliaFornitore(fornitore));
    while (didascalia.contains(CENTO_SPAZI)) didascalia.replace(CENTO_SPAZI, QStringLiteral(" "));
    QString campo = didascalia + CENTO_SPAZI + fornitorePulito(fornitore);
    for (const QStringList& rigo : righi) {
        QStringList celle;
        for (int c = 0; c < CELLE_RIGO_ACQUISTO; ++c) {
            QString cella = cellaPulita(rigo.value(c));
            // A filled fourth cell gets code 4, the mark campoConBeni looks for. It is added after
            // the cleaning, which would turn it into a blank.
            if (c == 3 && !cella.isEmpty()) cella += CODICE4;
            celle << cella;
        }
        campo += separatoreRighi() + celle.join(CODICE2);
    }
    return campo;
}

QString didascaliaCampo(const QString& campo) {
    qsizetype fine = campo.indexOf(CENTO_SPAZI);
    // Without the hundred blanks the caption ends at the first row separator, or takes the whole
    // field if there is none.
    if (fine < 0) fine = campo.indexOf(separatoreRighi());
    return toglieSpazi(fine < 0 ? campo : campo.left(fine));
}

// Searching the whole field is enough for fields written here: the cleaning removes code 4 from
// other text, so a hit means a row with a filled fourth cell.
bool campoConBeni(const QString& campo) {
    return campo.contains(CODICE4);
}
