#pragma once

#include "grid/sorgentegriglia.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

// The month / quarter / year summary beside the document list and the
// purchases register: 18 rows (row 0 the headings), 4 columns (the label and
// three sums, held as display texts).
struct GrigliaRiepilogo {
    static constexpr int RIGHE = 18;
    static constexpr int COLONNE = 4;
    enum class Sfondo { Normale, Grigio, Giallo };

    std::array<std::array<QString, COLONNE>, RIGHE> celle;
    std::array<Sfondo, RIGHE> sfondi{}; // background of columns 0 to 2

    const QString& cella(int riga, int colonna) const {
        return celle[size_t(riga)][size_t(colonna)];
    }
};

// One row to be summed: its date cell (the month is read from characters 4
// and 5, "dd/mm/yy") and its three amount cells as displayed.
struct RigaPeriodo {
    QString data;
    std::array<QString, 3> importi;
};

// Row of the summary for a month (1-12), for a quarter (1-4) and for the year.
int rigaDelMese(int mese);
int rigaDelTrimestre(int trimestre);
inline constexpr int RIGA_ANNO = 17;

// Mode "imposta" writes the headings and the row labels; any other mode
// recomputes the sums from the rows (credit notes listed with negative
// amounts reduce them; zero sums are empty cells). A row without a month
// counts in the year only.
void RiepilogoPeriodi(GrigliaRiepilogo& griglia, const QString& modo,
                      const QVector<RigaPeriodo>& righe = {});

// The rows of a grid held as texts: from the first data row on, the date
// column and the three summed columns.
QVector<RigaPeriodo> righeDaGriglia(const QVector<QStringList>& griglia, int primaRiga,
                                    int colonnaData, const std::array<int, 3>& colonne);

// The summary as the grid framework shows it (FGrid2 beside the document
// list and the register): one heading row, the labels in a fixed column,
// the quarter rows grey and the year row yellow in columns 0 to 2, the sums
// right-aligned. Read-only. Column 3 holds the third sums, which the windows
// keep out of sight.
class SorgenteRiepilogo : public SorgenteGriglia {
public:
    explicit SorgenteRiepilogo(const GrigliaRiepilogo& griglia) : riepilogo(griglia) {}

    int righe() const override { return GrigliaRiepilogo::RIGHE; }
    int colonne() const override { return GrigliaRiepilogo::COLONNE; }
    int colonneFisse() const override { return 1; }
    QString cella(int riga, int colonna) const override;
    bool modificabile(int, int) const override { return false; }
    void modificaCella(int, int, const QString&) override {}
    ColoreCella sfondo(int riga, int colonna) const override;
    AllineamentoCella allineamento(int riga, int colonna) const override;

private:
    const GrigliaRiepilogo& riepilogo;
};
