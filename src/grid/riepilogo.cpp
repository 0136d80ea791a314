/*
 * Fills the summary table in two independent passes and serves it to the grid. The "imposta" pass
 * writes only row 0 and the label column, the summing pass only the three sums and the backgrounds
 * below row 0, so either can be repeated without undoing the other. SorgenteRiepilogo keeps a
 * reference to the table, which therefore has to outlive it.
 */
#include "grid/riepilogo.h"

#include "util/importi.h"

namespace {
// The order must agree with rigaDelMese, rigaDelTrimestre and RIGA_ANNO, which place the sums
// beside these labels.
const char* const etichette[GrigliaRiepilogo::RIGHE] = {
    "",     "Gen.", "Feb.", "Mar.",       "  1° Trim.", "Apr.", "Mag.", "Giu.",       "  2° Trim.",
    "Lug.", "Ago.", "Set.", "  3° Trim.", "Ott.",       "Nov.", "Dic.", "  4° Trim.", "Anno",
};
} // namespace

// Each finished quarter puts one row of its own before the month: April is 4 + 1 = 5, December 12
// + 3 = 15.
int rigaDelMese(int mese) {
    return mese + (mese - 1) / 3;
}

int rigaDelTrimestre(int trimestre) {
    return trimestre * 4;
}

void RiepilogoPeriodi(GrigliaRiepilogo& griglia, const QString& modo,
                      const QVector<RigaPeriodo>& righe) {
    if (modo == QLatin1String("imposta")) {
        for (int r = 0; r < GrigliaRiepilogo::RIGHE; ++r)
            griglia.celle[size_t(r)][0] = QString::fromUtf8(etichette[r]);
        griglia.celle[0][1] = QStringLiteral("Imponibile");
        griglia.celle[0][2] = QStringLiteral("I.V.A.");
        return;
    }
    double mesi[13][3] = {};
    double anno[3] = {};
    for (const RigaPeriodo& riga : righe) {
        // A row without a readable month (no date) counts in the year only.
        int mese = riga.data.mid(3, 2).toInt();
        // Slot 0 of mesi gathers these rows and is not read again; toInt gives 0 for text that is
        // not a number.
        if (mese < 1 || mese > 12) mese = 0;
        for (int k = 0; k < 3; ++k) {
            const double valore = valoreImporto(riga.importi[size_t(k)]);
            mesi[mese][k] += valore;
            anno[k] += valore;
        }
    }
    double trimestre[3] = {};
    for (int mese = 1; mese <= 12; ++mese) {
        const auto r = size_t(rigaDelMese(mese));
        griglia.sfondi[r] = GrigliaRiepilogo::Sfondo::Normale;
        for (int k = 0; k < 3; ++k) {
            griglia.celle[r][size_t(k + 1)] = formattaInScala(mesi[mese][k]);
            trimestre[k] += mesi[mese][k];
        }
        // March, June, September and December close their quarter; the sums go back to 0 so that
        // the next one starts afresh.
        if (mese % 3 == 0) {
            const auto q = size_t(rigaDelTrimestre(mese / 3));
            for (int k = 0; k < 3; ++k) {
                griglia.celle[q][size_t(k + 1)] = formattaInScala(trimestre[k]);
                trimestre[k] = 0;
            }
            griglia.sfondi[q] = GrigliaRiepilogo::Sfondo::Grigio;
        }
    }
    // The year has its own total, so with undated rows it can differ from the sum of the four
    // quarters.
    for (int k = 0; k < 3; ++k) griglia.celle[RIGA_ANNO][size_t(k + 1)] = formattaInScala(anno[k]);
    griglia.sfondi[RIGA_ANNO] = GrigliaRiepilogo::Sfondo::Giallo;
}

QVector<RigaPeriodo> righeDaGriglia(const QVector<QStringList>& griglia, int primaRiga,
                                    int colonnaData, const std::array<int, 3>& colonne) {
    QVector<RigaPeriodo> righe;
    // primaRiga must not be negative; at or past the end the result is empty.
    for (qsizetype r = primaRiga; r < griglia.size(); ++r) {
        const QStringList& celle = griglia[r];
        RigaPeriodo riga;
        // value() gives an empty text for a missing column, so a short row is still taken, and
        // without a date it counts in the year only.
        riga.data = celle.value(colonnaData);
        for (size_t k = 0; k < 3; ++k) riga.importi[k] = celle.value(colonne[k]);
        righe << riga;
    }
    return righe;
}

QString SorgenteRiepilogo::cella(int riga, int colonna) const {
    // The table's own cella indexes without a check, so the bounds are tested here.
    if (riga < 0 || riga >= GrigliaRiepilogo::RIGHE || colonna < 0 ||
        colonna >= GrigliaRiepilogo::COLONNE)
        return {};
    return riepilogo.cella(riga, colonna);
}

ColoreCella SorgenteRiepilogo::sfondo(int riga, int colonna) const {
    if (riga <= 0 || riga >= GrigliaRiepilogo::RIGHE || colonna > 2) return NESSUN_COLORE;
    switch (riepilogo.sfondi[size_t(riga)]) {
    case GrigliaRiepilogo::Sfondo::Grigio:
        return ColoriGriglia::Grigio;
    case GrigliaRiepilogo::Sfondo::Giallo:
        return ColoriGriglia::Giallo;
    case GrigliaRiepilogo::Sfondo::Normale:
        break;
    }
    // The labels' column is the grid's fixed column.
    return NESSUN_COLORE;
}

AllineamentoCella SorgenteRiepilogo::allineamento(int riga, int colonna) const {
    if (colonna == 0) return AllineamentoCella::Sinistra;
    return riga == 0 ? AllineamentoCella::Centro : AllineamentoCella::Destra;
}
