#pragma once

#include "shell/documento.h"

#include <QString>

#include <array>

// The totals of a document (the editor's totals panel): fee, contributions,
// VAT, invoice total, withholding, expenses and the amount to pay. Every
// intermediate amount is rounded by formatting it for display and reading
// the displayed text back, so what is shown, printed and listed is always
// the rounded value. Amounts are in the current currency (ValutaCorrente,
// SimboloValuta).

// The grids of a document.
enum GrigliaAttiva { GrigliaPrestazioni = 0, GrigliaSpese = 1 };

// The lines of the totals panel, in panel order.
enum RigaPannello {
    RigaOnorario = 0,       // "TOTALE ONORARIO"
    RigaInps = 1,           // "Contributo INPS il ..."
    RigaContributoL681 = 2, // "Contributo ex Art 10 L. 6/81 il ..."
    RigaIva = 3,            // "I.V.A. il ..."
    RigaTotaleFattura = 4,  // "TOTALE FATTURA click qui per calcolo a ritroso ->"
    RigaRitenuta = 5,       // "Ritenute di acconto il ...  - in cifra tonda"
    RigaSpese = 6,          // "Spese"
    RigaDaPagare = 7        // "Totale da Pagare"
};
inline constexpr int RIGHE_PANNELLO = 8;

// One line of the panel: the heading at its left, the amount at its right,
// and whether the line is shown. A hidden line has an empty amount.
struct RigaTotali {
    QString intestazione;
    QString importo;
    bool visibile = false;

    bool operator==(const RigaTotali&) const = default;
};

inline const QString INTESTAZIONE_ONORARIO = QStringLiteral("TOTALE ONORARIO");
inline const QString INTESTAZIONE_TOTALE_FATTURA =
    QStringLiteral("TOTALE FATTURA click qui per calcolo a ritroso ->");
inline const QString INTESTAZIONE_RITENUTA_NASCOSTA =
    QStringLiteral("Ritenute di acconto - in cifra tonda");
inline const QString INTESTAZIONE_SPESE = QStringLiteral("Spese");
inline const QString INTESTAZIONE_DA_PAGARE = QStringLiteral("Totale da Pagare");

// The rates of the open document as the totals read them (Aliquote and
// AliquotaIVA): the four rate texts with "." as decimal separator (1 VAT,
// 2 INPS, 3 L. 6/81, 4 withholding; index 0 to 3 here) and the VAT rate in
// force, 0 for a VAT-exempt or flat-rate document. Single precision, as the
// older program held it.
struct Aliquote {
    std::array<QString, 4> testi;
    float AliquotaIVA = 0;

    bool operator==(const Aliquote&) const = default;
};

// The results of CalcolaFattura: the panel, the totals row of the active
// grid, the grid totals and the two document totals.
struct Totali {
    std::array<RigaTotali, RIGHE_PANNELLO> pannello;
    QString totaleRiga;                    // second cell of the totals row under the grid
    std::array<double, 2> TotaliGriglia{}; // fees, expenses
    double TotaleFattura = 0;              // fee + contributions + VAT
    double TotaleNetto = 0;                // TotaleFattura - withholding ("Restano")
    QString testoIva;                      // the VAT amount text, empty without VAT

    Totali();
    const RigaTotali& riga(RigaPannello r) const { return pannello[size_t(r)]; }
    // The round-up box ("in cifra tonda") is shown with the withholding line.
    bool arrotondamentoVisibile() const { return riga(RigaRitenuta).visibile; }

    bool operator==(const Totali&) const = default;
};

// AggiornaIva: the rates and standard texts of the rates dialog go into the
// document (every "," of a rate becomes "."); returns the rates the totals
// read.
Aliquote AggiornaIva(Documento& documento, const DatiDichiarazioni& dialogo);

// The rates of a document as AggiornaIva would give them, without changing it.
Aliquote aliquoteDi(const DatiDichiarazioni& dati);

// CalcolaFattura: recomputes the total of the active grid (written into the
// document's grid, TotaliGriglia) and every line of the panel from the
// document's rates, its round-up flag (arrotondamento) and the current
// currency; the VAT amount text goes into the document (testoIva). The other
// grid keeps the total the document holds.
Totali CalcolaFattura(Documento& documento, int grigliaAttiva = GrigliaPrestazioni);
Totali CalcolaFattura(Documento& documento, const Aliquote& aliquote,
                      int grigliaAttiva = GrigliaPrestazioni);

// The panel as the editor shows it right after opening the document:
// AggiornaIva from the document's own rates, then CalcolaFattura on the
// services grid. The document is not changed.
Totali totaliDelDocumento(const Documento& documento);

// The reverse calculation ("calcolo a ritroso", a click on the invoice
// total): asks for the total to invoice (expenses included) and puts into
// the first service row the fee that produces it.
enum class EsitoRitroso {
    Calcolato,    // the fee is in row 1 and the totals recomputed
    GrigliaSpese, // refused: the expenses grid is active
    PiuImporti,   // refused: more than one service row carries an amount
    Annullato     // the input was cancelled or left empty: nothing changed
};

inline const QString MESSAGGIO_RITROSO_SPESE = QStringLiteral(
    "Per il calcolo a ritroso dell'Onorario a partire dall'Importo complessivo deve essere "
    "attiva la griglia \"Prestazioni\".");
inline const QString MESSAGGIO_RITROSO_PIU_IMPORTI = QStringLiteral(
    "Per il calcolo a ritroso dell'Onorario a partire dall'Importo complessivo la griglia "
    "\"Prestazioni\" deve comprendere al più un solo importo diverso da zero.");
inline const QString PROMPT_RITROSO = QStringLiteral(
    "\r\nINSERIRE L'IMPORTO TOTALE DI FATTURAZIONE PER CALCOLARE A RITROSO L'ONORARIO");
inline const QString TITOLO_RITROSO = QStringLiteral("Edita Importo");
inline const QString MODELLO_RITROSO = QStringLiteral("000.000.000");

struct RisultatoRitroso {
    EsitoRitroso esito = EsitoRitroso::Annullato;
    Totali totali;         // the recomputed totals (Calcolato), else the ones given
    QString testoOnorario; // the fee written into row 1 (Calcolato)
};

// The refusals are shown through the interaction seam (MsgBox); the amount
// is asked with AvviaInput in its amount mode, starting from the invoice
// total shown (attuali).
RisultatoRitroso calcoloARitroso(Documento& documento, const Aliquote& aliquote, int grigliaAttiva,
                                 const Totali& attuali);

// The fee that gives the total T (expenses excluded) with the document's
// rates: T / ((1 + INPS)(1 + L. 6/81)(1 + VAT)), as the older program wrote it.
double onorarioDaTotale(double totale, const Aliquote& aliquote);
