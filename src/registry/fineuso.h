#pragma once

#include <QString>

class RegistroAcquisti;

// The end-of-use dialog (frmFineUso, "Cessazione Ammortamento per FINE USO
// FORZATO") without its window: the date and the reason of the end of an
// asset's use, taken from the asset when the dialog opens and given back to
// it by "O.K.".
class FineUso {
public:
    // On the asset of that index in the register's assets.
    FineUso(RegistroAcquisti& registro, int bene);

    static QString titolo();

    // "Data di FINE USO": "dd/mm/yyyy", or empty; "Motivazione di Fine Uso".
    QString data;
    QString motivazione;

    // A click on the date or on either label: the date picker on the shown
    // date, without "Data Nulla"; a chosen date replaces the field. False
    // when cancelled.
    bool scegliData();
    // "Annulla Fine Uso": the date emptied (the dialog stays open).
    void annullaFineUso();
    // "O.K.": the asset takes the date and the reason (none without a
    // date); the depreciation and the summary are recomputed. The assets
    // file is written when the register view is shown again.
    void ok();

private:
    RegistroAcquisti& reg;
    int indice;
};
