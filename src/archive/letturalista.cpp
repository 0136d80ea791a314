/*
 * Turns the document files of a year folder into list rows and adds those rows up. For a file
 * whose name is recognised, leggeDocumentiAnno takes number, date and customer from the name, then
 * passes the bytes to importiDelDocumento for the seven amount cells. From then on the amounts are
 * text: the totals are parsed back out of the cells, so they agree with what is displayed.
 * ComponeListaScelta does this over several years and depends on its order: read, sort, total,
 * select. The danno text of a row decides whether its amounts are counted.
 */
#include "archive/letturalista.h"

#include "invoice/dichiarazioni.h"
#include "platform/filesistema.h"
#include "shell/filedocumento.h"
#include "shell/nomi.h"
#include "util/filedati.h"
#include "util/importi.h"

#include <cmath>

// With 1000, INPS 4 and a rate of 20 the result is 1040 x 20 / 100 = 208. When rounding is asked
// for, 208.50 Euro becomes floor(209.49) = 209, and 208001 Lire becomes floor(209000 / 1000) x
// 1000 = 209000.
double ritenutaDelDocumento(double imponibile, double aliquotaInps, double aliquotaRitenuta,
                            bool arrotonda, const QString& valuta) {
    double ritenuta = (imponibile + imponibile * aliquotaInps / 100) * aliquotaRitenuta / 100;
    if (arrotonda) {
        if (valutaEffettiva(valuta) == QLatin1String("Lire"))
            ritenuta = std::floor((ritenuta + 999) / 1000) * 1000;
        else
            ritenuta = std::floor(ritenuta + 0.99);
    }
    return ritenuta;
}

ImportiDocumento importiDelDocumento(const QByteArray& bytes, bool notaDiCredito,
                                     const QString& valuta, double divisore) {
    ImportiDocumento letto;
    ImportiMemorizzati memorizzati;
    const EsitoLetturaDocumento esito = verificaDocumento(bytes, &memorizzati);
    if (esito.stato == StatoLettura::NonValido) letto.danno = NON_DOCUMENTO;
    // Tested second, so that a damage reason replaces the fixed text. Damage alone does not end
    // the reading: a document in state Letto can return both amounts and a reason.
    if (esito.danneggiato()) letto.danno = esito.motivo;
    // Nothing to show of an empty file, of one that is not a document, or of
    // one cut before its amounts.
    if (esito.stato != StatoLettura::Letto || memorizzati.totaliGriglie.empty()) return letto;

    // The return above guarantees at least one grid total, which front() needs.
    double imponibileLetto = memorizzati.totaliGriglie.front();
    // The expenses are the last grid's, when the file reaches it.
    double speseLette = qint64(memorizzati.totaliGriglie.size()) == memorizzati.griglie
                            ? memorizzati.totaliGriglie.back()
                            : 0;
    QString testoIva = memorizzati.testoIva;
    // Only positive amounts are turned, so amounts already stored as negative are not flipped
    // back. The IVA is still text here, so its sign is set with a leading minus.
    if (notaDiCredito) {
        if (imponibileLetto > 0) imponibileLetto = -imponibileLetto;
        if (speseLette > 0) speseLette = -speseLette;
        if (!testoIva.startsWith(QLatin1Char('-'))) testoIva.prepend(QLatin1Char('-'));
    }
    // The division comes before the rates are applied, so the derived cells are computed in the
    // target currency: 1936270 Lire / 1936.27 = 1000 Euro.
    const double imponibile = imponibileLetto / divisore;
    const double spese = speseLette / divisore;
    const double iva = valoreImporto(testoIva) / divisore;
    const std::array<QString, 4>& aliquote = esito.generalita.aliquote;
    const double inps = valoreAliquota(aliquote[1]);
    const double legge681 = valoreAliquota(aliquote[2]);
    const double ritenuta = valoreAliquota(aliquote[3]);

    // With a taxable amount of 1000, INPS 4, legge681 2, IVA 200 and expenses 50, the
    // contributions are 40 and 1040 x 2 / 100 = 20.80, and the total is 1310.80. The withholding
    // is not subtracted from it.
    ImportiRiga celle;
    celle[0] = formattaInScala(imponibile, valuta);
    celle[1] = formattaInScala(imponibile * inps / 100, valuta);
    celle[2] = formattaInScala((imponibile + imponibile * inps / 100) * legge681 / 100, valuta);
    celle[3] = formattaInScala(iva, valuta);
    celle[4] = formattaInScala(spese, valuta);
    // The total adds the two contributions as they are shown.
    celle[5] = formattaInScala(
        imponibile + iva + spese + valoreImporto(celle[1]) + valoreImporto(celle[2]), valuta);
    // Without a positive withholding rate the seventh cell stays an empty text, not a zero.
    if (ritenuta > 0)
        celle[6] = formattaInScala(
            ritenutaDelDocumento(imponibile, inps, ritenuta, memorizzati.arrotonda, valuta), valuta);
    letto.importi = celle;
    return letto;
}

// The divisor in leggeDocumentiAnno tests the same year 2002; the two must stay equal, or the year
// list and the chooser would disagree about a year's currency.
QString valutaDellAnno(int anno) {
    return anno < 2002 ? QStringLiteral("Lire") : QStringLiteral("Euro");
}

QVector<DocumentoLetto> leggeDocumentiAnno(const QString& cartellaUtente, int anno,
                                           const OpzioniLettura& opzioni) {
    QVector<DocumentoLetto> letti;
    // The year is appended directly, so cartellaUtente must already end with a slash.
    const QString cartella =
        trovaPercorso(cartellaUtente + QString::number(anno)) + QLatin1Char('/');
    const QString valuta = opzioni.scelta ? QStringLiteral("Euro") : valutaDellAnno(anno);
    const double divisore = opzioni.scelta && anno < 2002 ? LIRE_PER_EURO : 1;

    for (const QString& nomeFile : elencaFile(cartella)) {
        const std::optional<NomeDocumento> nome = riconosceNomeDocumento(nomeFile);
        if (!nome) continue;
        // The customer is compared through the file name, so the files of other customers are
        // never opened.
        if (!opzioni.cliente.isEmpty() &&
            nome->nomeBreve.compare(opzioni.cliente, Qt::CaseInsensitive) != 0)
            continue;
        const QString percorso = cartella + nomeFile;

        DocumentoLetto letto;
        letto.tipo = nome->tipo;
        RigaLista& riga = letto.riga;
        riga.file = nomeFile;
        QString numero = QString::number(nome->numero);
        // The marks are added only for the chooser, where the kinds share one grid. rigaDaSommare
        // looks for the "^", so changing it here alone would bring pro-forma rows into the totals.
        if (opzioni.scelta && nome->tipo == TipoDocumento::NotaDiCredito) {
            numero.prepend(QStringLiteral("- "));
            riga.colore = ColoreRiga::NotaDiCredito;
        } else if (opzioni.scelta && nome->tipo == TipoDocumento::Proforma) {
            numero.prepend(QStringLiteral("^ "));
            riga.colore = ColoreRiga::Proforma;
        }
        riga.celle[ColNumero] = numero;
        riga.celle[ColData] = testoDataLista(nome->giorno, nome->mese, anno);
        riga.celle[ColChiave] = chiaveLista(anno, nome->mese, nome->giorno, nome->numero);
        riga.celle[ColCliente] = nome->nomeBreve;

        // A file that cannot be read, or that is empty or not a document,
        // is listed without amounts; one that cannot be read, is not a
        // document or is damaged is marked with the reason.
        const FileLetto file = leggeFile(percorso, TipoFile::Documento);
        if (file.letto()) {
            // A read-only file (copied from a read-only medium) becomes writable again.
            if (file.soloLettura && !opzioni.soloLettura) togliAttributi(percorso);
            const ImportiDocumento importi = importiDelDocumento(
                file.bytes, nome->tipo == TipoDocumento::NotaDiCredito, valuta, divisore);
            // The reason is kept even when amounts follow: a damaged row can show figures that the
            // totals leave out.
            riga.danno = importi.danno;
            if (importi.importi)
                for (int k = 0; k < 7; ++k)
                    riga.celle[ColImponibile + k] = (*importi.importi)[size_t(k)];
        } else {
            riga.danno = file.motivo;
        }
        letti << std::move(letto);
    }
    return letti;
}

namespace {
// Used both by the sums and by the count of excluded documents, so that the two consider the same
// rows.
bool rigaDaSommare(const RigaLista& riga) {
    return !riga.nascosta && !riga.cella(ColNumero).startsWith(QLatin1Char('^'));
}
} // namespace

std::array<double, 7> sommeDellaGriglia(const GrigliaLista& griglia) {
    std::array<double, 7> somme{};
    for (int r = PRIMA_RIGA_DOCUMENTO; r < griglia.righe.size(); ++r) {
        const RigaLista& riga = griglia.righe[r];
        if (!rigaDaSommare(riga) || !riga.danno.isEmpty()) continue;
        for (int k = 0; k < 7; ++k)
            somme[size_t(k)] += valoreImporto(riga.cella(ColImponibile + k));
    }
    return somme;
}

int documentiEsclusiDalleSomme(const GrigliaLista& griglia) {
    int esclusi = 0;
    for (int r = PRIMA_RIGA_DOCUMENTO; r < griglia.righe.size(); ++r) {
        const RigaLista& riga = griglia.righe[r];
        if (rigaDaSommare(riga) && !riga.danno.isEmpty()) ++esclusi;
    }
    return esclusi;
}

// The leading space lets callers append the result straight to a label.
QString testoEsclusiDalleSomme(int esclusi) {
    if (esclusi <= 0) return {};
    if (esclusi == 1) return QStringLiteral(" (senza 1 documento danneggiato)");
    return QStringLiteral(" (senza ") + QString::number(esclusi) +
           QStringLiteral(" documenti danneggiati)");
}

QString testoTotali(int esclusi) {
    return esclusi > 0 ? QStringLiteral("Totali incompleti -> ") : TESTO_TOTALI;
}

// The sums come from the caller while the excluded count is taken from the grid here, so the grid
// must not change between the two.
void scriveTotali(GrigliaLista& griglia, const std::array<double, 7>& somme, const QString& valuta) {
    RigaLista& totali = griglia.righe[RIGA_TOTALI];
    totali.celle[ColCliente] = testoTotali(documentiEsclusiDalleSomme(griglia));
    for (int k = 0; k < 7; ++k)
        totali.celle[ColImponibile + k] = formattaInScala(somme[size_t(k)], valuta);
}

GrigliaLista ComponeListaScelta(const QString& cartellaUtente, const QStringList& anni,
                                const QString& cliente, bool soloLettura) {
    GrigliaLista griglia;
    OpzioniLettura opzioni;
    opzioni.scelta = true;
    opzioni.cliente = cliente;
    opzioni.soloLettura = soloLettura;
    for (const QString& anno : anni) {
        bool ok = false;
        const int a = anno.toInt(&ok);
        // A year text that is not a number is skipped without a message.
        if (!ok) continue;
        for (DocumentoLetto& letto : leggeDocumentiAnno(cartellaUtente, a, opzioni))
            griglia.righe << std::move(letto.riga);
    }
    // Sorting comes before the selection below, so the selected row is the first in list order,
    // not the first one read.
    griglia.ordina();
    scriveTotali(griglia, sommeDellaGriglia(griglia), QStringLiteral("Euro"));
    griglia.riga = griglia.haDocumenti() ? PRIMA_RIGA_DOCUMENTO : RIGA_TOTALI;
    return griglia;
}
