/*
 * Builds the yearly accounting grid from two summaries, derives the taxable income from its year
 * row and works out what is still owed or in credit. Amounts live as display text and are parsed
 * again for each calculation, so results follow the figures shown. SommaImporti fills the grid and
 * the tax, then calcolaVersamenti sets them against the typed boxes; after a change of box or
 * option only the latter has to run again. rigaSalvata and caricaRiga turn the boxes and options
 * into one line of text and back, and SalvaAcconti compares by value before writing.
 */
#include "tax/quadro.h"

#include "archive/listadocumenti.h"
#include "registry/registro_acquisti.h"
#include "util/filedati.h"
#include "util/importi.h"

namespace {

// Indexed by grid row minus 2, because the two heading rows come first: index 16 is row 18
// (RIGA_AMMORTAMENTI) and index 17 is row 19 (RIGA_ANNO). A change of order here must go with
// those constants.
const char* const etichetteRighe[QuadroContabile::RIGHE - 2] = {
    "Gennaio", "Febbraio",        "Marzo",    "   1° trimestre", "Aprile",       "Maggio",
    "Giugno",  "   2° trimestre", "Luglio",   "Agosto",          "Settembre",    "   3° trimestre",
    "Ottobre", "Novembre",        "Dicembre", "   4° trimestre", "Ammortamenti", "   A N N O",
};

// Headings of rows 0 and 1. Column 3 receives the third column of the
// documents' summary, which is their withholding: it is headed as such.
const char* const intestazioni[2][QuadroContabile::COLONNE] = {
    {"Periodo", "Fatture emesse", "Fatture emesse", "Fatture emesse", "Acquisti", "Acquisti",
     "Acquisti", "Differenze", "Differenze"},
    {"Periodo", "Imponibile", "I.V.A.", "Rit.d'Acconto", "Imponibile", "I.V.A.", "Totali Docum.",
     "Imponibile", "I.V.A."},
};

double valore(const QString& testo) {
    return valoreImporto(testo);
}

// The typed state as numbers, so that two situations compare equal whatever the form of their
// text. A default Valori stands for nothing typed, which rigaSalvata relies on.
struct Valori {
    std::array<double, QuadroContabile::CASELLE> caselle{};
    bool aRate = false;
    bool lavoroDipendente = false;
    bool operator==(const Valori&) const = default;
};

Valori valoriDi(const QuadroContabile& q) {
    Valori v;
    // The values as the boxes show them: 0,001 is stored as nothing.
    for (int i = 0; i < QuadroContabile::CASELLE; ++i)
        v.caselle[size_t(i)] = valore(Formatta(valore(q.caselle[size_t(i)])));
    v.aRate = q.aRate;
    v.lavoroDipendente = q.lavoroDipendente;
    return v;
}

} // namespace

// Writes the fixed texts once; SommaImporti clears only columns from 1 and rows from 2, so they
// survive every recalculation.
QuadroContabile::QuadroContabile() {
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < COLONNE; ++c)
            griglia[size_t(r)][size_t(c)] = QString::fromUtf8(intestazioni[r][c]);
    for (int r = 2; r < RIGHE; ++r)
        griglia[size_t(r)][0] = QString::fromUtf8(etichetteRighe[r - 2]);
}

void QuadroContabile::SommaImporti(int anno, const GrigliaRiepilogo& documenti,
                                   const QStringList& ritenuteDocumenti,
                                   const GrigliaRiepilogo& acquisti, const QString& ammortamento) {
    ritenute = 0;
    for (const QString& totale : ritenuteDocumenti) ritenute += valore(totale);

    // Clears the amounts first, since the depreciation row is filled in column 4 only and nothing
    // else would empty its other cells.
    for (int r = 2; r < RIGHE; ++r)
        for (int c = 1; c < COLONNE; ++c) griglia[size_t(r)][size_t(c)].clear();

    // Summary rows 1 to 16 (months and quarters) and its year row.
    const auto copia = [&](int rigaRiepilogo, int riga) {
        for (int k = 1; k <= 3; ++k) {
            griglia[size_t(riga)][size_t(k)] = documenti.cella(rigaRiepilogo, k);
            griglia[size_t(riga)][size_t(k + 3)] = acquisti.cella(rigaRiepilogo, k);
        }
    };
    // The grid has one heading row more than the summary, so summary row 1 lands on row 2 and row
    // 16 on row 17.
    for (int r = 1; r <= 16; ++r) copia(r, r + 1);
    // The global ::RIGA_ANNO is the year row of the summary, while the plain name is the class's
    // row 19; the two must not be swapped.
    copia(::RIGA_ANNO, RIGA_ANNO);

    griglia[RIGA_AMMORTAMENTI][4] = Formatta(valore(ammortamento));
    // Replaces the copied year cost with purchases plus depreciation: 20000 and 5000 give 25000.
    // It must come before the differences below, which then charge the depreciation to the year
    // but to no month or quarter.
    griglia[RIGA_ANNO][4] = Formatta(valore(acquisti.cella(::RIGA_ANNO, 1)) + valore(ammortamento));
    griglia[RIGA_ANNO][5] = acquisti.cella(::RIGA_ANNO, 2);

    for (int r = 2; r < RIGHE; ++r) {
        if (r == RIGA_AMMORTAMENTI) continue;
        auto& riga = griglia[size_t(r)];
        riga[7] = Formatta(valore(riga[1]) - valore(riga[4]));
        riga[8] = Formatta(valore(riga[2]) - valore(riga[5]));
    }

    // Taken from the formatted year difference, so the tax is worked out on the very income the
    // grid shows.
    reddito = valore(griglia[RIGA_ANNO][7]);
    irpef = calcolaIrpef(anno, reddito);
    // Comes last because it needs both the withholding total and the tax set above.
    calcolaVersamenti();
}

void QuadroContabile::SommaImporti(const ListaDocumenti& lista, const RegistroAcquisti& registro) {
    QStringList ritenuteDocumenti;
    if (lista.periodoParziale())
        // The totals rows cover the period shown; the summary reads every row.
        ritenuteDocumenti << lista.riepilogo.cella(::RIGA_ANNO, 3);
    else
        for (const int g : {GRIGLIA_FATTURE, GRIGLIA_NOTE})
            ritenuteDocumenti << lista.griglie[size_t(g)].cella(RIGA_TOTALI, ColRitenuta);
    SommaImporti(registro.anno, lista.riepilogo, ritenuteDocumenti, registro.riepilogo,
                 Formatta(registro.totali.esercizio));
}

// The boxes are loaded first so that the final calculation in SommaImporti sees them; the result
// caricaRiga computes on its own still rests on the earlier tax and withholding.
void QuadroContabile::AvviaForm(const ListaDocumenti& lista, const RegistroAcquisti& registro) {
    caricaRiga(registro.situazioneContabile);
    SommaImporti(lista, registro);
}

bool QuadroContabile::casellaVisibile(int casella) const {
    if (casella < 0 || casella >= CASELLE) return false;
    return aRate || casella <= PrimoAcconto || casella >= SecondoAcconto;
}

int QuadroContabile::casellaSuccessiva(int casella, bool avanti) const {
    int prossima = casella;
    // Adding CASELLE - 1 modulo CASELLE steps back without going negative: from 0 it gives 9.
    // Without instalments, going forward from 2 passes over 3 to 6 and stops at 7.
    for (int passi = 0; passi < CASELLE; ++passi) {
        prossima = (prossima + (avanti ? 1 : CASELLE - 1)) % CASELLE;
        if (casellaVisibile(prossima)) return prossima;
    }
    return casella;
}

void QuadroContabile::calcolaVersamenti() {
    ritenuteVersate = Formatta(ritenute - valore(caselle[RitenuteNonVersate]));
    double primoAcconto = valore(caselle[PrimoAcconto]);
    sommaRate.clear();
    // Boxes 3 to 6 count only with instalments. Without them their text stays in place and is
    // still saved, but does not enter the sum.
    if (aRate) {
        primoAcconto = 0;
        for (int i = PrimoAcconto; i <= 6; ++i) primoAcconto += valore(caselle[size_t(i)]);
        sommaRate = Formatta(primoAcconto);
    }
    const double versati = valore(caselle[CreditiPrecedenti]) + valore(ritenuteVersate) +
                           primoAcconto + valore(caselle[SecondoAcconto]);
    importiVersati = Formatta(versati);
    const double deduzioni =
        valore(caselle[DetrazioneLavoro]) + valore(caselle[UlterioriDetrazioni]);
    detrazioni = Formatta(deduzioni);
    // Uses the rounded texts just produced, so the result agrees with the amounts on display. With
    // a tax of 10640, 9000 paid and 2000 deducted it is -360, a credit; exactly zero is labelled
    // as a debit.
    const double saldo = irpef.imposta - valore(importiVersati) - valore(detrazioni);
    risultato = Formatta(saldo);
    etichettaRisultato =
        saldo < 0 ? QStringLiteral("IMPOSTA a CREDITO") : QStringLiteral("IMPOSTA a DEBITO");
}

void QuadroContabile::riformattaCasella(int casella) {
    if (casella < 0 || casella >= CASELLE) return;
    caselle[size_t(casella)] = Formatta(valore(caselle[size_t(casella)]));
}

QString QuadroContabile::rigaSalvata() const {
    const Valori v = valoriDi(*this);
    // Nothing typed: the register keeps an empty line, as for a year whose
    // tax situation was never opened.
    if (v == Valori{}) return {};
    QStringList campi;
    for (const double importo : v.caselle) campi << Formatta(importo);
    campi << QString::number(aRate ? 1 : 0) << QString::number(lavoroDipendente ? 1 : 0);
    return campi.join(QLatin1Char('/'));
}

// QStringList::value gives an empty string past the end, so an empty or short line needs no check.
// The fields after the ten boxes, 10 and 11, are the two options, in the order rigaSalvata writes
// them.
void QuadroContabile::caricaRiga(const QString& riga) {
    const QStringList campi = riga.split(QLatin1Char('/'));
    for (int i = 0; i < CASELLE; ++i) caselle[size_t(i)] = campi.value(i);
    aRate = numeroIniziale(campi.value(10)) == 1;
    lavoroDipendente = numeroIniziale(campi.value(11)) == 1;
    calcolaVersamenti();
}

bool QuadroContabile::SalvaAcconti(RegistroAcquisti& registro, const QString& anno) const {
    // The line is rewritten only when a value changed, not for a mere
    // difference of form.
    QuadroContabile salvato;
    // A temporary object parses the stored line; its tax figures are meaningless here, but
    // valoriDi reads only boxes and options.
    salvato.caricaRiga(registro.situazioneContabile);
    if (valoriDi(salvato) == valoriDi(*this)) return true;
    registro.situazioneContabile = rigaSalvata();
    return registro.SalvaRegistro(anno);
}
