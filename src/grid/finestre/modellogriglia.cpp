/*
 * Presents a SorgenteGriglia to Qt's views as a table: its leading fixed rows come out as
 * horizontal header text and the rows after them as Qt rows. Cell contents are read from the
 * source at each request, while the fixed-row, row and column counts are cached. After
 * construction those counts change in aggiorna(), which must therefore run when the source grows
 * or shrinks. Colours given through coloraCella() lie over the source's own and are keyed by the
 * source's row numbers, fixed rows included.
 */
#include "grid/finestre/modellogriglia.h"

namespace {
// Row in the high 32 bits, column in the low: row 2, column 3 gives 0x0000000200000003. The casts
// through quint32 stop a negative number from spreading its sign bits into the other half.
quint64 chiave(int riga, int colonna) {
    return (quint64(quint32(riga)) << 32) | quint32(colonna);
}

QString testoMostrato(QString testo) {
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return testo;
}
} // namespace

ModelloGriglia::ModelloGriglia(SorgenteGriglia& sorgente, QObject* genitore)
    : QAbstractTableModel(genitore), fonte(sorgente) {
    // fisse must be set first, since the row count subtracts it: 5 source rows with 2 fixed leave
    // 3 Qt rows. A source with fewer rows than fixed ones gives 0, not a negative count.
    fisse = qMax(0, fonte.righeFisse());
    righeQt = qMax(0, fonte.righe() - fisse);
    colonneQt = qMax(0, fonte.colonne());
}

int ModelloGriglia::rowCount(const QModelIndex& genitore) const {
    // A table's cells have no children, so a valid parent has no rows.
    return genitore.isValid() ? 0 : righeQt;
}

int ModelloGriglia::columnCount(const QModelIndex& genitore) const {
    return genitore.isValid() ? 0 : colonneQt;
}

// The pointer leads into tinte itself: use it before the map is next changed.
const ModelloGriglia::Tinta* ModelloGriglia::tinta(int riga, int colonna) const {
    const auto trovata = tinte.constFind(chiave(riga, colonna));
    return trovata == tinte.constEnd() ? nullptr : &*trovata;
}

QString ModelloGriglia::testo(int riga, int colonna) const {
    return fonte.cella(riga, colonna);
}

// First match wins: tint, source, then grey for fixed rows and columns. A tint holding
// NESSUN_COLORE falls through to the source. The invalid colour at the end means none was chosen.
QColor ModelloGriglia::coloreSfondo(int riga, int colonna) const {
    if (const Tinta* t = tinta(riga, colonna); t && t->sfondo != NESSUN_COLORE)
        return colore(t->sfondo);
    if (const ColoreCella c = fonte.sfondo(riga, colonna); c != NESSUN_COLORE) return colore(c);
    if (riga < fisse || colonna < fonte.colonneFisse()) return colore(ColoriGriglia::Grigio);
    return {};
}

QColor ModelloGriglia::coloreTesto(int riga, int colonna) const {
    if (const Tinta* t = tinta(riga, colonna); t && t->testo != NESSUN_COLORE)
        return colore(t->testo);
    if (const ColoreCella c = fonte.coloreTesto(riga, colonna); c != NESSUN_COLORE)
        return colore(c);
    return {};
}

// Bold has no unset value as colours have, so a tint given with grassetto false hides the source's
// bold, even if it only meant to change a colour.
bool ModelloGriglia::grassetto(int riga, int colonna) const {
    if (const Tinta* t = tinta(riga, colonna)) return t->grassetto;
    return fonte.grassetto(riga, colonna);
}

Qt::Alignment ModelloGriglia::allineamento(int riga, int colonna) const {
    switch (fonte.allineamento(riga, colonna)) {
    case AllineamentoCella::Destra:
        return Qt::AlignRight | Qt::AlignVCenter;
    case AllineamentoCella::Centro:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case AllineamentoCella::Sinistra:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QVariant ModelloGriglia::data(const QModelIndex& indiceQt, int ruolo) const {
    if (!indiceQt.isValid()) return {};
    const int riga = rigaGriglia(indiceQt.row());
    const int colonna = indiceQt.column();
    switch (ruolo) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return testoMostrato(fonte.cella(riga, colonna));
    case Qt::BackgroundRole:
        // An empty QVariant, rather than one holding an invalid colour, leaves the view its own
        // palette.
        if (const QColor c = coloreSfondo(riga, colonna); c.isValid()) return c;
        return {};
    case Qt::ForegroundRole:
        if (const QColor c = coloreTesto(riga, colonna); c.isValid()) return c;
        return {};
    case Qt::FontRole:
        if (grassetto(riga, colonna)) {
            QFont f = carattere;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::TextAlignmentRole:
        return int(allineamento(riga, colonna));
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        if (const QString testo = fonte.suggerimento(riga, colonna); !testo.isEmpty())
            return testo;
        return {};
    default:
        return {};
    }
}

QVariant ModelloGriglia::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const {
    if (orientamento != Qt::Horizontal || fisse == 0 || sezione < 0 || sezione >= colonneQt)
        return {};
    if (ruolo != Qt::DisplayRole && ruolo != Qt::AccessibleTextRole) return {};
    // Screen readers read the headings of every fixed row, top to bottom.
    QStringList parti;
    for (int r = 0; r < fisse; ++r) {
        const QString t = testoMostrato(fonte.cella(r, sezione)).trimmed();
        // Only the last heading kept is compared: "Price", "Price", "Net" reads "Price - Net", but
        // "A", "B", "A" keeps all three.
        if (!t.isEmpty() && (parti.isEmpty() || parti.last() != t)) parti << t;
    }
    return parti.join(QStringLiteral(" - "));
}

Qt::ItemFlags ModelloGriglia::flags(const QModelIndex& indiceQt) const {
    if (!indiceQt.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void ModelloGriglia::aggiorna() {
    const int nuoveFisse = qMax(0, fonte.righeFisse());
    const int nuoveColonne = qMax(0, fonte.colonne());
    const int nuoveRighe = qMax(0, fonte.righe() - nuoveFisse);
    // Either change alters what a Qt row or column refers to, so the views start over, losing
    // selection and current cell. A change of row count alone avoids this.
    if (nuoveFisse != fisse || nuoveColonne != colonneQt) {
        beginResetModel();
        fisse = nuoveFisse;
        colonneQt = nuoveColonne;
        righeQt = nuoveRighe;
        endResetModel();
        return;
    }
    // Rows come and go at the end; the others are shown anew below.
    if (nuoveRighe > righeQt) {
        // Bounds are inclusive and the count changes between begin and end: going from 3 to 5 rows
        // announces 3 to 4.
        beginInsertRows({}, righeQt, nuoveRighe - 1);
        righeQt = nuoveRighe;
        endInsertRows();
    } else if (nuoveRighe < righeQt) {
        beginRemoveRows({}, nuoveRighe, righeQt - 1);
        righeQt = nuoveRighe;
        endRemoveRows();
    }
    // Sent even when the counts are unchanged, as the texts may differ. An empty table has no last
    // cell to name.
    if (righeQt > 0 && colonneQt > 0)
        Q_EMIT dataChanged(index(0, 0), index(righeQt - 1, colonneQt - 1));
    if (colonneQt > 0) Q_EMIT headerDataChanged(Qt::Horizontal, 0, colonneQt - 1);
}

void ModelloGriglia::aggiornaCella(int riga, int colonna) {
    // Fixed rows have no Qt index, so their change is announced as a change of the column's
    // header.
    if (riga < fisse) {
        Q_EMIT headerDataChanged(Qt::Horizontal, colonna, colonna);
        return;
    }
    const QModelIndex i = indice(riga, colonna);
    if (i.isValid()) Q_EMIT dataChanged(i, i);
}

void ModelloGriglia::aggiornaRiga(int riga) {
    if (riga < fisse || colonneQt == 0) {
        if (colonneQt > 0) Q_EMIT headerDataChanged(Qt::Horizontal, 0, colonneQt - 1);
        return;
    }
    const QModelIndex primo = indice(riga, 0);
    if (primo.isValid()) Q_EMIT dataChanged(primo, indice(riga, colonneQt - 1));
}

void ModelloGriglia::coloraCella(int riga, int colonna, ColoreCella sfondo, ColoreCella testo,
                                 bool grassetto) {
    // Replaces any earlier tint of the cell whole. It belongs to the position, not the content:
    // aggiorna() leaves it there even if the source's rows have moved.
    tinte.insert(chiave(riga, colonna), Tinta{sfondo, testo, grassetto});
    aggiornaCella(riga, colonna);
}

void ModelloGriglia::togliColori() {
    tinte.clear();
    aggiorna();
}
