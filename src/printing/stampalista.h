#pragma once

#include "printing/opzionistampe.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The print of the year's document list ("Stampa Lista"): the invoices and
// the credit notes as one landscape table, a sum row after each kind and a
// grand total. The cells are taken from the list exactly as displayed
// (already formatted amounts); nothing is read from the document files.

// One printed row: the list's columns number, date, customer, taxable, VAT,
// INPS, L. 6/1981 and withholding, as displayed (the blanks around them are
// trimmed when printed). In a totals row number, date and customer are not
// used.
struct RigaStampaLista {
    QString numero;
    QString data;
    QString cliente;
    QString imponibile;
    QString iva;
    QString inps;
    QString contributoL681;
    QString ritenuta;

    bool operator==(const RigaStampaLista&) const = default;
};

// One grid of the list: its document rows in list order (date, then
// number) and its totals row (row 1 of the grid).
struct GrigliaStampaLista {
    std::vector<RigaStampaLista> documenti;
    RigaStampaLista totali;

    bool operator==(const GrigliaStampaLista&) const = default;
};

// What the list hands to the print.
struct DatiStampaLista {
    GrigliaStampaLista fatture;
    GrigliaStampaLista noteDiCredito;
    // Pro-forma invoices are not printed; their number only tells whether
    // the year holds any document at all.
    int documentiProforma = 0;
    // The overall totals strip (grid 3): its amount columns.
    RigaStampaLista complessivo;
    // The author text of the information group.
    QString autore = AUTORE_STAMPE;

    bool operator==(const DatiStampaLista&) const = default;

    bool vuota() const {
        return fatture.documenti.empty() && noteDiCredito.documenti.empty() &&
               documentiProforma == 0;
    }
};

inline const QString MESSAGGIO_LISTA_VUOTA = QStringLiteral(
    "L'anno in corso non contiene Fatture, nè Note di Credito, nè Fatture ProForma.");
inline const QString NOME_REGISTRO = QStringLiteral("Registro.Rtf");

// The RTF document of the list, in code page 1252, one fragment a line.
QByteArray rtfLista(const DatiStampaLista& dati);

// "Stampa Lista": the message when the year holds no document; otherwise the
// temporary print file is checked (AprePerWord), written, and the final-save
// dialog prepared (SalvaComeDOC with "Registro.Rtf", kind 2, no note, and
// the year folder CartellaUtente + year as its folder). The caller then shows
// the dialog.
EsitoStampa StampaLista(const DatiStampaLista& dati, OpzioniStampe& opzioni,
                        const QString& cartellaAnno);
