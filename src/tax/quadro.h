#pragma once

#include "grid/riepilogo.h"
#include "tax/irpef.h"

#include <QString>
#include <QStringList>

#include <array>

class ListaDocumenti;
class RegistroAcquisti;

// The year's accounting picture and the income tax estimate ("SITUAZIONE
// CONTABILE"): the issued documents set against the purchases month by
// month, the IRPEF on the difference (after the year's depreciation), and
// what was already paid or is deducted. Only the paid amounts and the
// deductions are typed; they are stored as the first line of the year's
// purchases register.
class QuadroContabile {
public:
    static constexpr int RIGHE = 20;
    static constexpr int COLONNE = 9;
    static constexpr int RIGA_AMMORTAMENTI = 18;
    static constexpr int RIGA_ANNO = 19;

    // The typed boxes, numbered as they are stored.
    enum Casella {
        CreditiPrecedenti = 0,
        RitenuteNonVersate, // B
        PrimoAcconto,       // or its first instalment
        // 3 to 6: the further instalments of the first advance ("A rate")
        SecondoAcconto = 7,
        DetrazioneLavoro = 8,
        UlterioriDetrazioni = 9,
    };
    static constexpr int CASELLE = 10;

    QuadroContabile();

    // SommaImporti: the accounting grid from the document list's summary
    // (invoices and credit notes by document date) and the register's summary
    // (by payment date), the depreciation of the year as a cost, the IRPEF on
    // the year's taxable difference, and the paid amounts and result.
    // ritenuteDocumenti: the totals-row withholding of the invoices list and
    // of the credit notes list (A is their sum); ammortamento: the register's
    // "Accantonamento Totale dell' esercizio".
    void SommaImporti(int anno, const GrigliaRiepilogo& documenti,
                      const QStringList& ritenuteDocumenti, const GrigliaRiepilogo& acquisti,
                      const QString& ammortamento);

    // The same from the year's document list and register: A from the
    // totals rows of the invoices and the credit notes (the whole year's, as
    // the summary holds it, while the list shows a part of the year), the
    // depreciation from the register's totals, the brackets of the
    // register's year.
    void SommaImporti(const ListaDocumenti& lista, const RegistroAcquisti& registro);
    // AvviaForm: the register's stored line into the boxes, then SommaImporti.
    void AvviaForm(const ListaDocumenti& lista, const RegistroAcquisti& registro);

    // The paid amounts and the result, after a change of a box or an option.
    void calcolaVersamenti();

    // The boxes 3 to 6 (the further instalments) are shown only with "A rate".
    bool casellaVisibile(int casella) const;
    // Enter and Down: the next visible box (after 9 comes 0); Up (avanti
    // false): the previous one (before 0 comes 9).
    int casellaSuccessiva(int casella, bool avanti) const;
    // A box left by the user: its text in display form (empty when zero).
    void riformattaCasella(int casella);

    // The stored line: the ten boxes in display form, then "1"/"0" for "A
    // rate" and for "per Lavoro Dipendente", joined by "/". A missing or short
    // line reads as empty boxes, "Unica soluzione" and "per Lavoro Autonomo".
    QString rigaSalvata() const;
    void caricaRiga(const QString& riga);

    // SalvaAcconti: when the stored line differs from the register's, the
    // register keeps the new line and writes its file for the year (empty:
    // the register's year). Returns false only when a write failed.
    bool SalvaAcconti(RegistroAcquisti& registro, const QString& anno = {}) const;

    // The accounting grid as displayed (rows 0 and 1 the headings).
    std::array<std::array<QString, COLONNE>, RIGHE> griglia;
    const QString& cella(int riga, int colonna) const {
        return griglia[size_t(riga)][size_t(colonna)];
    }

    // The IRPEF grid: the brackets and the totals row.
    CalcoloIrpef irpef;
    double reddito = 0; // I: column 7 of the year row

    // The boxes and options.
    std::array<QString, CASELLE> caselle;
    bool aRate = false;            // "A rate" (else "Unica soluzione")
    bool lavoroDipendente = false; // "per Lavoro Dipendente" (else "per Lavoro Autonomo")

    // Read-only values, as displayed.
    double ritenute = 0;        // A: "Ritenute d'Acconto" "Come da fatture emesse"
    QString ritenuteVersate;    // A - B
    QString sommaRate;          // with "A rate": boxes 2 to 6
    QString importiVersati;     // "Importi già versati "
    QString detrazioni;         // "Detrazioni "
    QString risultato;          // T - paid - deductions
    QString etichettaRisultato; // "IMPOSTA a CREDITO" / "IMPOSTA a DEBITO"
};
