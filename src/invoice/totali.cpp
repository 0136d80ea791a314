/*
 * Computes an invoice's totals panel from its two line grids and the contribution, VAT and
 * withholding rates, and can also work back from a wanted total to the fee. Rates are first
 * normalised by aliquoteDi, then CalcolaFattura adds up the active grid and builds each charge on
 * the ones before it. Amounts pass through their displayed text and are read back, so the charges
 * added up are those shown. The calculation also writes the grid total and the VAT text into the
 * document, which later calls rely on. The backward calculation changes the first service row and
 * then runs the forward one again.
 */
#include "invoice/totali.h"

#include "platform/interazione.h"
#include "util/importi.h"

#include <cmath>

namespace {
// A displayed amount read back: machine form, then the leading number; an
// empty text is 0.
double rilegge(const QString& testo) {
    return valoreImporto(testo);
}

// A rate in general number format with "," before the decimals (4, 22,
// 10,5): as many significant digits as the value's precision holds.
QString testoAliquota(double valore, int cifre) {
    // The precision given must suit the source type: a float rate of 10.1 widened to double shows
    // as "10,1" with 7 digits but as "10,1000003814697" with 15.
    QString testo = QString::number(valore, 'g', cifre);
    testo.replace(QLatin1Char('.'), QLatin1Char(','));
    return testo;
}

bool inLire() {
    return valutaEffettiva() == QLatin1String("Lire");
}

// The amount cell of a grid row.
QString cellaImporto(const QStringList& riga) {
    // A row with fewer than two cells counts as having no amount, which rilegge turns into 0.
    return riga.size() > 1 ? riga.at(1) : QString();
}
} // namespace

// Gives the fixed headings and the starting visibility. The INPS, L. 6/81 and VAT rows get their
// headings in CalcolaFattura, only when their rate is above zero.
Totali::Totali() {
    pannello[RigaOnorario] = {INTESTAZIONE_ONORARIO, {}, true};
    pannello[RigaTotaleFattura] = {INTESTAZIONE_TOTALE_FATTURA, {}, true};
    pannello[RigaRitenuta] = {INTESTAZIONE_RITENUTA_NASCOSTA, {}, false};
    pannello[RigaSpese] = {INTESTAZIONE_SPESE, {}, false};
    pannello[RigaDaPagare] = {INTESTAZIONE_DA_PAGARE, {}, true};
}

// The rate texts are indexed 0 VAT, 1 INPS, 2 L. 6/81, 3 withholding, and get a "." before the
// decimals.
Aliquote aliquoteDi(const DatiDichiarazioni& dati) {
    Aliquote aliquote;
    for (size_t i = 0; i < aliquote.testi.size(); ++i) {
        aliquote.testi[i] = dati.aliquote[i];
        aliquote.testi[i].replace(QLatin1Char(','), QLatin1Char('.'));
    }
    aliquote.AliquotaIVA = float(valoreAliquota(aliquote.testi[0]));
    // An exemption zeroes only the numeric rate; the text keeps the percentage. Code that needs
    // the VAT in force must therefore use AliquotaIVA, not testi[0].
    if (dati.esenteIva || dati.regimeForfettario) aliquote.AliquotaIVA = 0;
    return aliquote;
}

// Copies the dialog's data into the document with the rate texts in normalised form, so a later
// CalcolaFattura without explicit rates finds the same ones.
Aliquote AggiornaIva(Documento& documento, const DatiDichiarazioni& dialogo) {
    const Aliquote aliquote = aliquoteDi(dialogo);
    documento.dichiarazioni = dialogo;
    documento.dichiarazioni.aliquote = aliquote.testi;
    return aliquote;
}

Totali CalcolaFattura(Documento& documento, int grigliaAttiva) {
    return CalcolaFattura(documento, aliquoteDi(documento.dichiarazioni), grigliaAttiva);
}

// With a fee of 1000, INPS 4%, L. 6/81 2%, VAT 10% and withholding 20%: INPS is 40, the second
// contribution 2% of 1040 = 20.80, VAT 10% of 1060.80 = 106.08, the invoice total 1166.88.
// Withholding is 20% of 1040 = 208, so the net is 958.88, to which the expenses are added.
Totali CalcolaFattura(Documento& documento, const Aliquote& aliquote, int grigliaAttiva) {
    if (documento.griglie.size() < 2) documento.griglie.resize(2);
    const int g = grigliaAttiva == GrigliaSpese ? GrigliaSpese : GrigliaPrestazioni;
    Totali t;

    // 1-2. The active grid's total and the totals row.
    double somma = 0;
    for (const QStringList& riga : documento.griglie[size_t(g)].righe)
        somma += rilegge(cellaImporto(riga));
    // Only the active grid is summed again; the other one contributes the total stored by an
    // earlier calculation, so edits to a grid must be followed by a call with that grid active.
    documento.griglie[size_t(g)].totale = somma;
    t.TotaliGriglia = {documento.griglie[0].totale, documento.griglie[1].totale};
    t.totaleRiga = Formatta(t.TotaliGriglia[size_t(g)]);
    // The fee text is the services total as last shown: with the expenses
    // grid active it keeps the services total the document holds.
    t.pannello[RigaOnorario].importo = Formatta(t.TotaliGriglia[0]);

    const double F = t.TotaliGriglia[0];
    const QString simbolo = SimboloValuta;
    double C = 0;

    // 4. INPS.
    double inps = 0;
    const double rInps = valoreAliquota(aliquote.testi[1]);
    if (rInps > 0) {
        RigaTotali& r = t.pannello[RigaInps];
        r.intestazione = QStringLiteral("Contributo INPS il ") + testoAliquota(rInps, 15) +
                         QStringLiteral("% su ") + simbolo + QLatin1Char(' ') + Formatta(F);
        r.importo = Formatta(F * rInps / 100);
        // Reading the shown text back makes the next steps build on the rounded amount instead of
        // the exact product.
        inps = rilegge(r.importo);
        // C gathers the contributions that enter the next taxable base, so the order INPS, L.
        // 6/81, VAT must be kept.
        C = inps;
        r.visibile = true;
    }

    // 5. L. 6/81, on the fee and the INPS contribution.
    double l681 = 0;
    const double rL681 = valoreAliquota(aliquote.testi[2]);
    if (rL681 > 0) {
        RigaTotali& r = t.pannello[RigaContributoL681];
        r.intestazione = QStringLiteral("Contributo ex Art 10 L. 6/81 il ") +
                         testoAliquota(rL681, 15) + QStringLiteral("% su ") + simbolo +
                         QLatin1Char(' ') + Formatta(F + C);
        r.importo = Formatta((F + C) * rL681 / 100);
        l681 = rilegge(r.importo);
        C += l681;
        r.visibile = true;
    }

    // 6. VAT, on the fee and both contributions.
    double iva = 0;
    const float v = aliquote.AliquotaIVA;
    if (v > 0) {
        RigaTotali& r = t.pannello[RigaIva];
        r.intestazione = QStringLiteral("I.V.A. il ") + testoAliquota(double(v), 7) +
                         QStringLiteral("% su ") + simbolo + QLatin1Char(' ') + Formatta(F + C);
        r.importo = Formatta((F + C) * double(v) / 100);
        iva = rilegge(r.importo);
        r.visibile = true;
    }
    t.testoIva = t.pannello[RigaIva].importo;
    documento.testoIva = t.testoIva;

    // 7. Invoice total.
    t.TotaleFattura = F + inps + l681 + iva;
    t.pannello[RigaTotaleFattura].importo = Formatta(t.TotaleFattura);

    // 8. Withholding, on the fee and the INPS contribution only.
    double ritenuta = 0;
    const double w = valoreAliquota(aliquote.testi[3]);
    if (w > 0) {
        // Uses inps and not C, which by now also includes the L. 6/81 contribution.
        const double B = F + inps;
        double R = B * w / 100;
        if (documento.arrotondamento == 1) {
            // Rounds up to a whole thousand in lire (19500 becomes 20000) and to a whole unit
            // otherwise (199.20 becomes 200). Adding 0.99 instead of 1 leaves an exact 200 at 200.
            if (inLire())
                R = std::floor((R + 999) / 1000) * 1000;
            else
                R = std::floor(R + 0.99);
        }
        RigaTotali& r = t.pannello[RigaRitenuta];
        r.intestazione = QStringLiteral("Ritenute di acconto il ") + aliquote.testi[3] +
                         QStringLiteral("% su ") + simbolo + QLatin1Char(' ') + Formatta(B) +
                         QStringLiteral("  - in cifra tonda");
        r.importo = Formatta(R);
        ritenuta = rilegge(r.importo);
        r.visibile = true;
    }

    // 9-11. Net, expenses, amount to pay.
    t.TotaleNetto = t.TotaleFattura - ritenuta;
    RigaTotali& spese = t.pannello[RigaSpese];
    spese.importo = Formatta(t.TotaliGriglia[1]);
    // The row is shown only when Formatta gives some text for the expenses.
    spese.visibile = !spese.importo.isEmpty();
    t.pannello[RigaDaPagare].importo = Formatta(t.TotaleNetto + t.TotaliGriglia[1]);
    return t;
}

// Works on a copy, because the calculation writes totals and VAT text into its document. The
// services are summed again, while the expenses total is taken as stored.
Totali totaliDelDocumento(const Documento& documento) {
    Documento copia = documento;
    const Aliquote aliquote = AggiornaIva(copia, documento.dichiarazioni);
    return CalcolaFattura(copia, aliquote, GrigliaPrestazioni);
}

// Inverts the chain of charges: the divisor expands to (1 + INPS)(1 + L. 6/81)(1 + VAT). With 4%,
// 2% and 10% it is 1.16688, so a total of 1166.88 gives back a fee of 1000. Withholding and
// expenses play no part.
double onorarioDaTotale(double totale, const Aliquote& aliquote) {
    const double e = valoreAliquota(aliquote.testi[1]) / 100;
    const double h = valoreAliquota(aliquote.testi[2]) / 100;
    const double iva = double(aliquote.AliquotaIVA);
    const double l = iva / 100 + h * iva / 100;
    return totale / (1 + h + l + (e + h * e + l * e));
}

// On a refusal or a cancelled prompt the result carries the current totals unchanged and no row is
// altered; esito tells the caller which case occurred.
RisultatoRitroso calcoloARitroso(Documento& documento, const Aliquote& aliquote, int grigliaAttiva,
                                 const Totali& attuali) {
    RisultatoRitroso risultato;
    risultato.totali = attuali;
    if (grigliaAttiva == GrigliaSpese) {
        MsgBox(MESSAGGIO_RITROSO_SPESE);
        risultato.esito = EsitoRitroso::GrigliaSpese;
        return risultato;
    }
    // Done before taking the reference to the rows, since resizing may move the grids.
    if (documento.griglie.size() < 2) documento.griglie.resize(2);
    auto& righe = documento.griglie[0].righe;
    // The first service row must carry the whole fee. The comparison is made
    // on the amounts as shown, so that a sum such as 0,1 + 0,2 - 0,2 is not
    // told apart from 0,1 by the last bit of a binary fraction.
    const QString primo = righe.empty() ? QString() : cellaImporto(righe.front());
    // With no rows and a stored total of 0 both sides read as zero, so the calculation may go on
    // and a row is created below.
    if (Formatta(rilegge(primo)) != Formatta(documento.griglie[0].totale)) {
        MsgBox(MESSAGGIO_RITROSO_PIU_IMPORTI);
        risultato.esito = EsitoRitroso::PiuImporti;
        return risultato;
    }

    QString prompt = PROMPT_RITROSO;
    QString titolo = TITOLO_RITROSO;
    QString valore = MODELLO_RITROSO;
    if (!AvviaInput(1, attuali.riga(RigaTotaleFattura).importo, prompt, titolo, valore) ||
        valore.trimmed().isEmpty()) {
        risultato.esito = EsitoRitroso::Annullato;
        return risultato;
    }

    // The typed figure includes the expenses: 1216.88 with 50 of expenses leaves 1166.88 to split
    // into fee and charges.
    const double T = rilegge(valore) - documento.griglie[1].totale;
    const QString onorario = Formatta(onorarioDaTotale(T, aliquote));
    if (righe.empty()) righe.push_back({QString(), QString()});
    while (righe.front().size() < 2) righe.front().append(QString());
    righe.front()[1] = onorario;
    risultato.testoOnorario = onorario;
    // Calculated forward again from the rounded fee, so the new total can differ slightly from the
    // typed figure.
    risultato.totali = CalcolaFattura(documento, aliquote, GrigliaPrestazioni);
    risultato.esito = EsitoRitroso::Calcolato;
    return risultato;
}
