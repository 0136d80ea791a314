#pragma once

#include "shell/documento.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <optional>

// The grids of the document list and of the document chooser, held as
// display texts: row 0 the headings, row 1 the totals, documents from row 2.
// Eleven columns: number, date "dd/mm/yy", the hidden sort key
// "yyyy/mm/dd/nnnnn", customer, then the seven amounts.

enum ColonnaLista {
    ColNumero = 0,
    ColData = 1,
    ColChiave = 2,
    ColCliente = 3,
    ColImponibile = 4,
    ColInps = 5,
    ColContributo = 6,
    ColIva = 7,
    ColSpese = 8,
    ColTotale = 9,
    ColRitenuta = 10,
};
inline constexpr int COLONNE_LISTA = 11;
inline constexpr int RIGA_TOTALI = 1;
inline constexpr int PRIMA_RIGA_DOCUMENTO = 2;

// The document grids of the list: invoices, credit notes, pro-forma invoices.
inline constexpr int GRIGLIA_FATTURE = 0;
inline constexpr int GRIGLIA_NOTE = 1;
inline constexpr int GRIGLIA_PROFORMA = 2;

// Where a grid belongs: the kind of its rows, or the chooser's grid whose
// number cells carry the kind ("- " credit note, "^ " pro-forma).
enum class TipoGriglia { Fatture, NoteDiCredito, Proforma, Scelta };
TipoGriglia tipoDellaGriglia(int griglia);

// The colour of a document row (the windows map it to their palette).
enum class ColoreRiga {
    Normale,       // the grid's fixed colour in columns 0 and 1, white elsewhere
    Evidenziata,   // the provisional row of a new document (yellow)
    NotaDiCredito, // chooser: light cyan
    Proforma,      // chooser: light green
};

struct RigaLista {
    QStringList celle = QStringList(COLONNE_LISTA, QString());
    // The document's file name as found on disk; empty for rows that have
    // none yet (headings, totals, the provisional row) and after a change
    // of the cells that name the file.
    QString file;
    bool nascosta = false; // hidden by the period filter
    ColoreRiga colore = ColoreRiga::Normale;
    // Why the document's file is damaged, is not a document or cannot be
    // read ("il file finisce nella griglia delle spese, alla riga 1 di 1
    // (byte 556 di 556)"); empty for a whole document. The windows mark such
    // a row and show the reason as its tooltip.
    QString danno;

    const QString& cella(int colonna) const { return celle[colonna]; }
};

struct GrigliaLista {
    QVector<RigaLista> righe; // heading row and totals row at least
    int riga = RIGA_TOTALI;   // the selected row
    QString etichetta;        // the heading label above the grid

    GrigliaLista();
    int documenti() const { return int(righe.size()) - PRIMA_RIGA_DOCUMENTO; }
    int ultimaRiga() const { return int(righe.size()) - 1; }
    bool haDocumenti() const { return documenti() > 0; }
    const QString& cella(int r, int c) const { return righe[r].celle[c]; }
    // Back to the heading and totals rows.
    void svuota();
    // Sorted ascending on the hidden key (text order, letter case ignored);
    // the selected row follows its document.
    void ordina();
};

// The eleven column headings of the document grids.
const QStringList& intestazioniLista();
inline const QString TESTO_TOTALI = QStringLiteral("Totali -----> ");
QString testoSommano(); // "S  O  M  M  A  N  O  -->" and 20 blanks

// The cells of a document row, from its file name's parts, for year anno.
QString testoDataLista(int giorno, int mese, int anno);          // "dd/mm/yy"
QString chiaveLista(int anno, int mese, int giorno, int numero); // "yyyy/mm/dd/nnnnn"
// The number cell without the chooser's prefix, read as a number.
int numeroDellaCella(const QString& cella);

// ComponeFile: the full path of the document of a row. cartellaUtente ends
// with "/". The name found on disk is used when the row still has one;
// otherwise the name is composed from the cells: the year from the key, the
// customer, the number (absolute, "000" or "00000" above 999), day and month
// from the date, "_NC" or "_PF" after the grid's kind or the number's
// prefix. Empty when the cells cannot name a file in the year folder.
QString ComponeFile(const QString& cartellaUtente, const RigaLista& riga, TipoGriglia tipo);

// The kind of a row (for the chooser, from the number's prefix).
TipoDocumento tipoDellaRiga(const RigaLista& riga, TipoGriglia tipo);
