#pragma once

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

// The depreciable assets of a user ("BeniAmmortizzabili.txt" in the user
// folder: one list for all years). One asset per line, twelve fields
// separated by TAB, code page 1252, CR LF, no header line.

inline const QString FILE_BENI = QStringLiteral("BeniAmmortizzabili.txt");
inline constexpr int CAMPI_BENE = 12;

enum CampoBene {
    BeneProtocollo = 0,    // protocol of the purchase document
    BeneNumero,            // its number as the register stores it
    BeneDataRegistrazione, // "dd/mm/yyyy"
    BeneImporto,           // the row's taxable amount, display form
    BeneQuotaDeducibile,   // deductible share (%); empty means 100
    BeneBase,              // depreciation base: amount x share / 100
    BeneAliquota,          // depreciation rate, whole percent
    BeneDataFineUso,       // "dd/mm/yyyy" or empty
    BeneMotivazione,       // reason for the end of use
    BeneQuotaEsercizio,    // quota of the selected year (computed)
    BeneResiduo,           // residual at the end of the selected year (computed)
    BeneChiave,            // registration date "yyyymmdd": the sort key
};

// The document an asset belongs to: protocol, number and registration date.
struct ChiaveDocumento {
    QString protocollo;
    QString numero;
    QString dataRegistrazione; // "dd/mm/yyyy"
    bool operator==(const ChiaveDocumento&) const = default;
};

// A change of protocol of a document during a renumbering.
struct NuovoProtocollo {
    ChiaveDocumento vecchia;
    QString protocollo;
};

// The three totals shown beside the register.
struct TotaliAmmortamenti {
    double esercizio = 0;   // "Accantonamento Totale dell' esercizio"
    double accantonato = 0; // "Totale accantonato"
    double patrimonio = 0;  // "Patrimonio Aziendale"
};

// The three totals with their labels, in display form, as the register shows them.
QVector<QPair<QString, QString>> testiTotali(const TotaliAmmortamenti& totali);

class BeniAmmortizzabili {
public:
    // Every line of the file that is not empty and does not begin with TAB is
    // an asset (missing fields empty); then sorted by the sort key.
    void carica(const QByteArray& bytes);
    // Reads the user's file; a missing file gives an empty list. A file that
    // cannot be read gives an empty list too, returns false and keeps the
    // reason in erroreLettura: the file is then never written over.
    bool caricaDaCartella(const QString& cartellaUtente);
    // The file's bytes: each asset's twelve fields joined by TAB.
    QByteArray bytes() const;
    // SalvaBeniAmmortizzabili: writes the file when there are assets, deletes
    // it when there are none. A failure is shown and returns false.
    bool SalvaBeniAmmortizzabili(const QString& cartellaUtente) const;

    // An asset of a saved purchase document: fields 0 to 6 and 11.
    void aggiunge(const ChiaveDocumento& documento, const QString& importo,
                  const QString& quotaDeducibile, const QString& aliquota);
    // Removes the assets of a document; returns how many.
    int rimuove(const ChiaveDocumento& documento);
    // Gives the assets of renumbered documents their new protocol. Each asset
    // is matched against the documents' keys before the renumbering, so a
    // chain of changes (3 to 4, 4 to 5) moves every asset once.
    void rinumera(const QVector<NuovoProtocollo>& cambi);
    // Sorts by the sort key, ascending, as text ignoring case (assets with
    // the same key keep their order).
    void ordina();

    // CalcolaAmmortamenti: fields 9 and 10 of every asset and the three totals
    // for the year.
    TotaliAmmortamenti CalcolaAmmortamenti(int anno);

    // The end-of-use dialog's "O.K.": the date and, when the date is set, the
    // reason (empty otherwise).
    void impostaFineUso(int indice, const QString& data, const QString& motivazione);

    static ChiaveDocumento chiaveDi(const QStringList& bene);

    QVector<QStringList> righe;
    QString erroreLettura; // why the file could not be read; empty when it was (or is missing)
};

// The file of a user folder (found whatever the letter case on disk).
QString percorsoBeni(const QString& cartellaUtente);

// The headings of the assets grid (fields 0 to 10), one text each, the lines
// of a heading joined by `acapo` (a blank, or CR LF for the grid).
QStringList intestazioniBeni(const QString& acapo = QStringLiteral(" "));
