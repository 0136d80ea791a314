#pragma once

#include "grid/sorgentegriglia.h"

class QuadroContabile;

// The income tax window's two grids as the grid framework shows them. Both
// read the QuadroContabile as it stands and take no typing.

// The accounting grid ("Quadro contabile"): 20 rows, 9 columns, two heading
// rows and the fixed column of the periods; equal neighbouring headings are
// merged ("Fatture emesse" over three columns, "Periodo" over both rows).
// The quarter rows and the year row are grey; the quarter, "Ammortamenti"
// and year labels right-aligned and bold.
class GrigliaQuadro : public SorgenteGriglia {
public:
    explicit GrigliaQuadro(const QuadroContabile& quadro) : q(quadro) {}

    int righe() const override;
    int colonne() const override;
    int righeFisse() const override { return 2; }
    int colonneFisse() const override { return 1; }
    QString cella(int riga, int colonna) const override;
    bool modificabile(int, int) const override { return false; }
    void modificaCella(int, int, const QString&) override {}
    ColoreCella sfondo(int riga, int colonna) const override;
    bool grassetto(int riga, int colonna) const override;
    AllineamentoCella allineamento(int riga, int colonna) const override;
    bool unisceIntestazioni() const override { return true; }

    // A quarter row ("   1° trimestre" ...).
    static bool rigaTrimestre(int riga);

private:
    const QuadroContabile& q;
};

// The IRPEF grid: the headings "Scaglioni", "Aliquote (%)", "Imponibili",
// "Imposte"; one row per bracket of the year's law; "Totali -->" (yellow,
// blue text); "Importi già versati " and "Detrazioni " with their amount in
// column 3; the result, its label ("IMPOSTA a CREDITO" / "IMPOSTA a DEBITO")
// across columns 0 to 2 and its amount in bold.
class GrigliaIrpef : public SorgenteGriglia {
public:
    explicit GrigliaIrpef(const QuadroContabile& quadro) : q(quadro) {}

    int righe() const override;
    int colonne() const override { return 4; }
    QString cella(int riga, int colonna) const override;
    bool modificabile(int, int) const override { return false; }
    void modificaCella(int, int, const QString&) override {}
    ColoreCella sfondo(int riga, int colonna) const override;
    ColoreCella coloreTesto(int riga, int colonna) const override;
    bool grassetto(int riga, int colonna) const override;
    AllineamentoCella allineamento(int riga, int colonna) const override;

    // The rows after the brackets.
    int rigaTotali() const;
    int rigaVersati() const { return rigaTotali() + 1; }
    int rigaDetrazioni() const { return rigaTotali() + 2; }
    int rigaRisultato() const { return rigaTotali() + 3; }

private:
    const QuadroContabile& q;
};
