#pragma once

#include "invoice/dichiarazioni.h"
#include "shell/intestazione.h"

#include <QString>
#include <QStringList>

#include <vector>

// One grid of priced lines of a document: fees ("prestazioni", grid 0) or
// expenses ("spese", grid 1).
struct GrigliaDocumento {
    double totale = 0;              // TotaliGriglia: the sum of its amounts
    std::vector<QStringList> righe; // data rows: description, amount as displayed

    bool operator==(const GrigliaDocumento&) const = default;
};

// Everything one document file carries.
struct Documento {
    // The customer string of the customer archive (its fields and tax
    // identifiers, each preceded by code 1); empty when none was selected.
    QString stringaCliente;
    Intestazione intestazione;       // the document's own letterhead
    DatiDichiarazioni dichiarazioni; // rates, regime, standard texts and flags
    int colonne = 2;                 // cells per grid row
    std::vector<GrigliaDocumento> griglie = std::vector<GrigliaDocumento>(2);
    QString testoIva;            // the VAT amount as displayed, empty when none
    QString testoCliente;        // the customer block as shown (several lines)
    QString testoIdentificativi; // the customer's VAT number and fiscal code lines
    int arrotondamento = 0;      // 1: withholding rounded up to a whole amount

    bool operator==(const Documento&) const = default;
};

// The kinds of document and the end of their file names.
enum class TipoDocumento { Fattura, NotaDiCredito, Proforma };
