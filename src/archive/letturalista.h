#pragma once

#include "archive/grigliadocumenti.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <array>
#include <optional>

// Reading the document files of a year folder into list rows: the name
// gives number, date, customer and kind; the content (read once, in the
// document file's record layout) gives the amounts.

// The seven amount cells of a row (columns 4 to 10).
using ImportiRiga = std::array<QString, 7>;

// Lire of one Euro: the chooser shows the documents of the years before
// 2002 converted, so that all its rows and its totals are in one currency.
inline constexpr double LIRE_PER_EURO = 1936.27;

// The amounts of a document from its bytes, or none when the file is not a
// readable document (empty, not beginning with code 1, or cut before its
// amounts): such a row is listed without amounts. Credit notes are negated.
// The cells are formatted in valuta (an amount the display form cannot hold
// shows TESTO_FUORI_SCALA); amounts read are divided by divisore first
// (LIRE_PER_EURO for the chooser's documents of years before 2002). A file
// that is not a document or is damaged comes with the reason, the damage
// report of the document reader: the row is marked with it.
struct ImportiDocumento {
    std::optional<ImportiRiga> importi;
    QString danno;
};
ImportiDocumento importiDelDocumento(const QByteArray& bytes, bool notaDiCredito,
                                     const QString& valuta, double divisore = 1);

// The reason a row gives for a file named as a document that is not one.
inline const QString NON_DOCUMENTO =
    QStringLiteral("non è un documento: il primo record non comincia con il carattere di codice 1");

// The withholding cell's amount: (T + INPS) x W / 100, rounded up to a
// whole amount when the document asks for it (Euro: Int(R + 0.99), Lire:
// the next multiple of 1000).
double ritenutaDelDocumento(double imponibile, double aliquotaInps, double aliquotaRitenuta,
                            bool arrotonda, const QString& valuta);

struct DocumentoLetto {
    RigaLista riga;
    TipoDocumento tipo = TipoDocumento::Fattura;
};

struct OpzioniLettura {
    // The chooser's rows: number prefixed "- " or "^ " after the kind, rows
    // coloured by kind, amounts of years before 2002 in Euro.
    bool scelta = false;
    // When not empty, only this customer's documents (letter case ignored).
    QString cliente;
    // Nothing on disk is changed (the read-only attribute stays).
    bool soloLettura = false;
};

// The currency in which a year's documents are listed.
QString valutaDellAnno(int anno);

// Every document of the year folder cartellaUtente + anno, in folder order.
// Files whose name is not a document's are skipped; each document file is
// read once.
QVector<DocumentoLetto> leggeDocumentiAnno(const QString& cartellaUtente, int anno,
                                           const OpzioniLettura& opzioni);

// ComponeLista in the chooser (mode 3): the documents of the given years
// (every year of the list while the by-customer panel is open, with its
// customer), sorted, with the totals row (pro-forma rows excluded), the
// first document row selected. Every amount is in Euro: the documents of
// the years before 2002 are converted (the older program converted only
// some of their amounts and showed them as Lire).
GrigliaLista ComponeListaScelta(const QString& cartellaUtente, const QStringList& anni,
                                const QString& cliente = {}, bool soloLettura = false);

// The totals of a grid's visible document rows, from the displayed cells
// (columns 4 to 10), skipping rows whose number cell begins with "^" and the
// rows of damaged or unreadable documents: what could be read of such a file
// is not its whole amount, so it is left out and the totals are said to be
// incomplete instead of being quietly wrong.
std::array<double, 7> sommeDellaGriglia(const GrigliaLista& griglia);
// The visible rows the totals would count but leave out as damaged.
int documentiEsclusiDalleSomme(const GrigliaLista& griglia);
// What the totals say of the damaged documents left out: nothing when
// none, else " (senza 1 documento danneggiato)", " (senza 2 documenti danneggiati)".
QString testoEsclusiDalleSomme(int esclusi);
// The totals row's label cell: TESTO_TOTALI, or "Totali incompleti -> "
// when a damaged document was left out.
QString testoTotali(int esclusi);
// The totals row of a grid: its label and the seven sums in valuta.
void scriveTotali(GrigliaLista& griglia, const std::array<double, 7>& somme, const QString& valuta);
