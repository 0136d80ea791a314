#pragma once

#include "invoice/dichiarazioni.h"
#include "registry/anagrafiche.h"
#include "shell/documento.h"
#include "shell/intestazione.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// The readable description of the example archive (esempio.txt) as data.
// Syntax: one item a line; a line whose first non-blank character is "#" is a
// comment; an indented line belongs to the item above it; fields are
// separated by "|" and trimmed; "\n" inside a text is a line break (CR LF).

// A customer or supplier: the archive's fields and the two identifiers.
struct Anagrafica {
    RigaAnagrafica riga = rigaVuota(); // name, company, municipality, province, postal code, address
    QString partitaIva;
    QString codiceFiscale;
};

// One fee document of the year, numbered within its kind in file order.
struct DocumentoEsempio {
    TipoDocumento tipo = TipoDocumento::Fattura;
    int giorno = 0;
    int mese = 0;
    QString nomeBreve;                  // the file name's first part
    QString cliente;                    // key of the customer
    std::vector<QStringList> onorari;   // description, amount as typed
    std::vector<QStringList> spese;     // description, amount as typed
    std::optional<std::array<QString, 4>> aliquote; // else the user's
    bool esenteIva = false;
    bool regimeForfettario = false;
    bool inCifraTonda = false;
    QString totaleARitroso; // the fee is computed back from this total
    bool stampaDefinitiva = false;
    int riga = 0; // line of the source, for messages
};

// One purchase document of the year's register.
struct AcquistoEsempio {
    QString fornitore; // key of the supplier; empty for none
    QString numero;    // empty for documented expenses
    bool speseDocumentate = false;
    QString emissione; // "dd/mm/yyyy" or empty
    QString registrazione;
    QString pagamento;
    // code, description, taxable amount, depreciation %, deductible %, VAT %
    std::vector<QStringList> righi;
    int riga = 0;
};

struct AnnoEsempio {
    int anno = 0;
    std::vector<DocumentoEsempio> documenti;
    std::vector<AcquistoEsempio> acquisti;
};

struct SorgenteEsempio {
    Intestazione intestazione;
    DatiDichiarazioni dichiarazioni;
    QMap<QString, Anagrafica> clienti;
    QMap<QString, Anagrafica> fornitori;
    std::vector<AnnoEsempio> anni;
};

// Reads the description; on a mistake returns nothing and tells the line
// and the reason in errore.
std::optional<SorgenteEsempio> leggeSorgente(const QString& testo, QString& errore);
