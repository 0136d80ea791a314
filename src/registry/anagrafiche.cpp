/*
 * Converts customer and supplier entries between the forms they take: a line of the archive file,
 * a row of nine cells, and the strings a document carries. Reading goes from leggeArchivio through
 * rigaDaTesto, with telefoniVecchi for older lines; writing goes from bytesArchivio through
 * testoRiga. Columns 6 and 7 pack several values into one cell, and each has functions that split
 * it and rebuild it. Nothing is kept between calls, and missing fields become empty cells instead
 * of failures.
 */
#include "registry/anagrafiche.h"

#include "util/filedati.h"

namespace {
const QChar TAB = QLatin1Char('\t');
const QChar PUNTO_VIRGOLA = QLatin1Char(';');
const QString TELEFONO = QStringLiteral("UCAF");

// Blanks only, as the older runtime trimmed.
QString senzaSpaziEsterni(const QString& testo) {
    qsizetype inizio = 0, fine = testo.size();
    while (inizio < fine && testo[inizio] == QLatin1Char(' ')) ++inizio;
    while (fine > inizio && testo[fine - 1] == QLatin1Char(' ')) --fine;
    return testo.mid(inizio, fine - inizio);
}

// One pass only shortens a run, because the replaced text is not scanned again: ";;;" becomes ";;"
// and needs a second pass to become ";". Hence the loop.
QString riduciPuntiVirgola(QString testo) {
    while (testo.contains(QStringLiteral(";;")))
        testo.replace(QStringLiteral(";;"), QStringLiteral(";"));
    return testo;
}

QString cella(const RigaAnagrafica& riga, int colonna) {
    return colonna < riga.size() ? riga[colonna] : QString();
}
} // namespace

RigaAnagrafica rigaVuota() {
    return RigaAnagrafica(COLONNE_ANAGRAFICA);
}

// Empty cells between two TABs are kept, so positions hold. An empty text splits into one empty
// cell and is padded to nine, the same as rigaVuota().
RigaAnagrafica rigaDaTesto(const QString& testo) {
    RigaAnagrafica riga = testo.split(TAB);
    while (riga.size() < COLONNE_ANAGRAFICA) riga << QString();
    return riga.mid(0, COLONNE_ANAGRAFICA);
}

// An empty row gives eight TABs, not an empty text; code that looks for empty rows must allow for
// that.
QString testoRiga(const RigaAnagrafica& riga) {
    RigaAnagrafica nove = riga.mid(0, COLONNE_ANAGRAFICA);
    while (nove.size() < COLONNE_ANAGRAFICA) nove << QString();
    return nove.join(TAB);
}

LetturaArchivio leggeArchivio(const QByteArray& bytes) {
    LetturaArchivio lettura;
    for (const QString& linea : righeDi(bytes)) {
        QString resto = linea;
        resto.remove(QChar(1)).remove(TAB);
        if (senzaSpaziEsterni(resto).isEmpty()) {
            lettura.righeVuote = true;
            continue;
        }
        // Tested on the untouched line, since the replacement below removes the code 1 that marks
        // the older layout.
        const bool vecchia = linea.contains(QChar(1));
        QString testo = linea;
        testo.replace(QChar(1), TAB);
        RigaAnagrafica riga = rigaDaTesto(testo);
        if (vecchia) riga[COLONNA_TELEFONI] = telefoniVecchi(riga[COLONNA_TELEFONI]);
        lettura.righe << riga;
    }
    return lettura;
}

QByteArray bytesArchivio(const QList<RigaAnagrafica>& righe) {
    QStringList linee;
    const QString dieciBarre(10, QLatin1Char('/'));
    // Only whole groups of ten go: twelve "/" leave two.
    for (const RigaAnagrafica& riga : righe) linee << testoRiga(riga).remove(dieciBarre);
    return bytesDiRighe(linee);
}

QString telefoniVecchi(QString telefoni) {
    // Blanks go first so that "( )" also becomes "()" and gets its label. For example "() 06 12,,"
    // becomes "()0612,,", then "(F)0612;;", then "(F)0612;" and at last "(F)0612".
    telefoni.remove(QLatin1Char(' '));
    telefoni.replace(QStringLiteral("()"), QStringLiteral("(F)"));
    telefoni.replace(QLatin1Char(','), PUNTO_VIRGOLA);
    telefoni = riduciPuntiVirgola(telefoni);
    // The runs are already reduced, so removing one ";" at each end is enough.
    if (telefoni.startsWith(PUNTO_VIRGOLA)) telefoni.remove(0, 1);
    if (telefoni.endsWith(PUNTO_VIRGOLA)) telefoni.chop(1);
    if (!telefoni.isEmpty() && !telefoni.contains(QLatin1Char('(')))
        telefoni.prepend(QStringLiteral("(A)"));
    return telefoni;
}

Identificativi separaIdentificativi(const QString& colonna) {
    const qsizetype virgola = colonna.indexOf(QLatin1Char(','));
    if (virgola >= 0) return {colonna.left(virgola), colonna.mid(virgola + 1)};
    // Upper and lower case differ only when the text holds letters, so "123" is taken as a VAT
    // number and "AB12" as a fiscal code. An empty column gives two empty identifiers.
    if (colonna.toUpper() != colonna.toLower()) return {QString(), colonna};
    return {colonna, QString()};
}

QString colonnaIdentificativi(const QString& partitaIva, const QString& codiceFiscale) {
    // The comma is written even when one side is empty, so that separaIdentificativi() goes by
    // position and does not have to judge by letters.
    return partitaIva + QLatin1Char(',') + codiceFiscale;
}

QString testoIdentificativi(const QString& partitaIva, const QString& codiceFiscale) {
    QStringList parti;
    if (!partitaIva.isEmpty()) parti << QStringLiteral("P.IVA: ") + partitaIva;
    if (!codiceFiscale.isEmpty()) parti << QStringLiteral("C.F.: ") + codiceFiscale;
    if (parti.size() == 1) return parti.first() + ACAPO;
    return parti.join(ACAPO);
}

QString stringaCliente(const RigaAnagrafica& riga, const QString& identificativi) {
    QString s(QChar(1));
    for (int c = 0; c <= 5; ++c) s += cella(riga, c) + QChar(1);
    return s + identificativi + QChar(1);
}

QString stringaFornitore(const RigaAnagrafica& riga, const QString& partitaIva,
                         const QString& codiceFiscale) {
    QStringList campi;
    for (int c = 0; c <= 5; ++c) campi << cella(riga, c);
    return campi.join(QChar(160)) + QChar(3) + partitaIva + QChar(1) + codiceFiscale + QChar(1);
}

QString intestazioneCliente(const RigaAnagrafica& riga) {
    return QStringLiteral("Spett/le ") + cella(riga, 0) + QStringLiteral(", ") + cella(riga, 1) +
           QStringLiteral(", con sede in ") + cella(riga, 2) + QStringLiteral(" (") +
           cella(riga, 3) + QStringLiteral("), ") + cella(riga, 5);
}

QStringList nomeERagioneSociale(const QString& stringaDocumento, bool cliente) {
    if (stringaDocumento.isEmpty()) return {};
    // Dropping the leading code 1 makes the name piece 0 for customers too, as it is for
    // suppliers.
    const QStringList pezzi =
        cliente ? stringaDocumento.mid(1).split(QChar(1)) : stringaDocumento.split(QChar(160));
    QStringList risultato;
    // A string that is not empty gives exactly two entries, blank where a piece is missing, so
    // callers may index 0 and 1 after checking only for an empty list.
    for (int i = 0; i < 2; ++i)
        risultato << (i < pezzi.size() ? senzaSpaziEsterni(pezzi[i]) : QString());
    return risultato;
}

QChar letteraTelefono(int tipo) {
    // No range check: tipo must be from 0 to 3.
    return TELEFONO[tipo];
}

QStringList telefoniDaColonna(const QString& colonna) {
    QStringList telefoni(TIPI_TELEFONO);
    // Each group runs from one "(" to the next, and text before the first is ignored.
    // "(U)061;(C)333;(U)062" gives "061;062" for type 0 and "333" for type 1.
    qsizetype inizio = colonna.indexOf(QLatin1Char('('));
    while (inizio >= 0) {
        const qsizetype prossimo = colonna.indexOf(QLatin1Char('('), inizio + 1);
        const QString gruppo = colonna.mid(inizio, prossimo < 0 ? -1 : prossimo - inizio);
        // The letter's place in TELEFONO is the type's index; a group with another letter is
        // skipped.
        const qsizetype tipo = gruppo.size() > 1 ? TELEFONO.indexOf(gruppo[1]) : -1;
        if (tipo >= 0) {
            QString numeri = gruppo.mid(3).trimmed();
            if (numeri.endsWith(PUNTO_VIRGOLA)) numeri = numeri.chopped(1).trimmed();
            if (!numeri.isEmpty()) {
                if (!telefoni[tipo].isEmpty()) telefoni[tipo] += PUNTO_VIRGOLA;
                telefoni[tipo] += numeri;
            }
        }
        inizio = prossimo;
    }
    return telefoni;
}

QString telefonoPulito(const QString& numeri) {
    QString t = numeri;
    t.replace(QLatin1Char(','), PUNTO_VIRGOLA);
    if (t.isEmpty()) return t;
    t = riduciPuntiVirgola(t);
    // Unlike telefoniVecchi(), this leaves a leading ";" in place.
    if (t.endsWith(PUNTO_VIRGOLA)) t.chop(1);
    return t;
}

// Groups follow one another with no separator, as in "(U)061(C)333", because telefoniDaColonna()
// divides them at "(". The list may be shorter than four.
QString colonnaTelefoni(const QStringList& telefoni) {
    QString colonna;
    for (int tipo = 0; tipo < TIPI_TELEFONO && tipo < telefoni.size(); ++tipo) {
        const QString numeri = telefonoPulito(telefoni[tipo]);
        if (!numeri.isEmpty())
            colonna += QLatin1Char('(') + letteraTelefono(tipo) + QLatin1Char(')') + numeri;
    }
    return colonna;
}
