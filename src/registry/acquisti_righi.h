#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The rows of a purchase document: ten cells each, amounts in display form,
// percentages as whole numbers.

enum ColonnaAcquisto {
    AcqCodice = 0,           // "Codice": free text
    AcqDescrizione,          // "Descrizione"
    AcqImponibile,           // taxable amount (may be negative)
    AcqAmmortamento,         // depreciation rate 1-100; empty when not depreciated
    AcqDeducibile,           // deductible share; empty means 100, "0" means 0
    AcqImponibileDeducibile, // computed
    AcqAliquotaIva,          // VAT rate
    AcqIvaDeducibile,        // computed
    AcqTotaleDeducibile,     // computed: deductible taxable + deductible VAT
    AcqTotaleDocumento,      // computed: taxable amount plus its full VAT
};
inline constexpr int COLONNE_ACQUISTO = 10;

QStringList rigoAcquistoVuoto();

// The computed cells of a row from its amount and rates: deductible taxable =
// A x D / 100 x S / 100 (D the depreciation rate, 100 when empty or 0; S the
// deductible share, 100 when empty), deductible VAT = A x S / 100 x V / 100,
// total deductible = the two as shown, document total = A + A x V / 100. A
// depreciation cell holding "0" is emptied.
void calcolaRigoAcquisto(QStringList& rigo);

// The totals row: "TOTALI ---> " in the description, the sums of the amount
// columns (empty when zero).
QStringList totaliAcquisto(const QVector<QStringList>& righi);

// The question before deleting a row is skipped for an empty row: its cells
// joined by TAB have TAB as their second, third and fourth characters.
bool rigoSenzaDati(const QStringList& rigo);
// A row that saving leaves out: no code, description nor amount, or a
// one-character code with neither description, amount nor depreciation rate.
bool rigoDaNonSalvare(const QStringList& rigo);

// What a change of the cell editor stores in the cell. Amount: the display
// form of the value. Depreciation and VAT rates: the whole number ("," read
// as "."), empty for 0, "100" above 100 (then the editor shows "100" too).
// Deductible share: the whole number, empty (that is 100 %) from 100 on, the
// editor emptied too. Description: the typed characters cleaned as the text
// cleaner does. Code: as typed.
struct CellaDigitata {
    QString cella;
    QString editor;              // the editor's text after the change
    bool editorCambiato = false; // the editor must show `editor`, caret at its end
};
CellaDigitata cellaDigitata(int colonna, const QString& testoEditor);
