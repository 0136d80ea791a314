#include "archive/letturalista.h"

#include "invoice/dichiarazioni.h"
#include "platform/filesistema.h"
#include "shell/filedocumento.h"
#include "shell/nomi.h"
#include "util/filedati.h"
#include "util/importi.h"

#include <cmath>

namespace {
// Bounds beyond which a count read from a file is damage, not data (as the
// document reader has them).
constexpr qint64 MASSIMO_COLONNE = 50;
constexpr qint64 MASSIMO_GRIGLIE = 50;
constexpr qint64 MASSIMO_RIGHE = 1000000;

// What the list takes from a document file.
struct ContenutoDocumento {
    std::array<QString, 4> aliquote;
    QString testoIva;
    double imponibile = 0; // total of the first grid
    double spese = 0;      // total of the last grid
    bool arrotonda = false;
};

// Records 2 to 14 through the document's header reader (nothing applied),
// record 15, the grids' totals with their cells skipped, tail 1 to 3. A
// damaged or truncated file keeps what was read before the damage.
ContenutoDocumento leggeContenuto(LettoreDati& file) {
    ContenutoDocumento contenuto;
    // LeggeGeneralità without apply reads into nothing: one value serves every file.
    static Documento nessuno;
    static const PredefinitiDocumento predefiniti;
    contenuto.aliquote = LeggeGeneralità(&file, false, nessuno, predefiniti).aliquote;

    const auto colonne = file.intero();
    const auto griglie = file.intero();
    const auto testoIva = file.testo();
    if (!testoIva) return contenuto;
    contenuto.testoIva = *testoIva;
    if (*colonne < 1 || *colonne > MASSIMO_COLONNE || *griglie < 1 || *griglie > MASSIMO_GRIGLIE)
        return contenuto;
    for (qint64 g = 0; g < *griglie; ++g) {
        const auto totale = file.numero();
        const auto righe = file.intero();
        if (!righe || *righe < 0 || *righe > MASSIMO_RIGHE) return contenuto;
        if (g == 0) contenuto.imponibile = *totale;
        if (g == *griglie - 1) contenuto.spese = *totale;
        for (qint64 i = 0; i < *righe * *colonne; ++i)
            if (!file.salta()) return contenuto;
    }
    file.salta(); // customer text
    file.salta(); // tax identifiers
    if (const auto arrotondamento = file.intero()) contenuto.arrotonda = *arrotondamento == 1;
    return contenuto;
}
// Whether the first value of the file (record 1) begins with code 1, seen
// in the bytes without taking the value.
bool iniziaConCodice1(const QByteArray& bytes) {
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t')) ++i;
    if (i < bytes.size() && bytes[i] == '"') ++i;
    return i < bytes.size() && bytes[i] == '\x01';
}
} // namespace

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

std::optional<ImportiRiga> importiDelDocumento(const QByteArray& bytes, bool notaDiCredito,
                                               const QString& valuta, double divisore) {
    if (!iniziaConCodice1(bytes)) return std::nullopt;
    LettoreDati file(bytes);
    file.salta(); // record 1: the customer string
    ContenutoDocumento c = leggeContenuto(file);

    if (notaDiCredito) {
        if (c.imponibile > 0) c.imponibile = -c.imponibile;
        if (c.spese > 0) c.spese = -c.spese;
        if (!c.testoIva.startsWith(QLatin1Char('-'))) c.testoIva.prepend(QLatin1Char('-'));
    }
    const double imponibile = c.imponibile / divisore;
    const double spese = c.spese / divisore;
    const double iva = valoreImporto(c.testoIva) / divisore;
    const double inps = valoreAliquota(c.aliquote[1]);
    const double legge681 = valoreAliquota(c.aliquote[2]);
    const double ritenuta = valoreAliquota(c.aliquote[3]);

    ImportiRiga celle;
    celle[0] = Formatta(imponibile, valuta);
    celle[1] = Formatta(imponibile * inps / 100, valuta);
    celle[2] = Formatta((imponibile + imponibile * inps / 100) * legge681 / 100, valuta);
    celle[3] = Formatta(iva, valuta);
    celle[4] = Formatta(spese, valuta);
    // The total adds the two contributions as they are shown.
    celle[5] = Formatta(
        imponibile + iva + spese + valoreImporto(celle[1]) + valoreImporto(celle[2]), valuta);
    if (ritenuta > 0)
        celle[6] =
            Formatta(ritenutaDelDocumento(imponibile, inps, ritenuta, c.arrotonda, valuta), valuta);
    return celle;
}

QString valutaDellAnno(int anno) {
    return anno < 2002 ? QStringLiteral("Lire") : QStringLiteral("Euro");
}

QVector<DocumentoLetto> leggeDocumentiAnno(const QString& cartellaUtente, int anno,
                                           const OpzioniLettura& opzioni) {
    QVector<DocumentoLetto> letti;
    const QString cartella =
        trovaPercorso(cartellaUtente + QString::number(anno)) + QLatin1Char('/');
    const QString valuta = opzioni.scelta ? QStringLiteral("Euro") : valutaDellAnno(anno);
    const double divisore = opzioni.scelta && anno < 2002 ? LIRE_PER_EURO : 1;

    for (const QString& nomeFile : elencaFile(cartella)) {
        const std::optional<NomeDocumento> nome = riconosceNomeDocumento(nomeFile);
        if (!nome) continue;
        if (!opzioni.cliente.isEmpty() &&
            nome->nomeBreve.compare(opzioni.cliente, Qt::CaseInsensitive) != 0)
            continue;
        const QString percorso = cartella + nomeFile;

        DocumentoLetto letto;
        letto.tipo = nome->tipo;
        RigaLista& riga = letto.riga;
        riga.file = nomeFile;
        QString numero = QString::number(nome->numero);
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
        // is listed without amounts.
        bool soloLettura = false;
        if (const std::optional<QByteArray> bytes = leggeFile(percorso, soloLettura)) {
            // A read-only file (copied from a read-only medium) becomes writable again.
            if (soloLettura && !opzioni.soloLettura) togliAttributi(percorso);
            const auto importi = importiDelDocumento(
                *bytes, nome->tipo == TipoDocumento::NotaDiCredito, valuta, divisore);
            if (importi)
                for (int k = 0; k < 7; ++k) riga.celle[ColImponibile + k] = (*importi)[size_t(k)];
        }
        letti << std::move(letto);
    }
    return letti;
}

std::array<double, 7> sommeDellaGriglia(const GrigliaLista& griglia) {
    std::array<double, 7> somme{};
    for (int r = PRIMA_RIGA_DOCUMENTO; r < griglia.righe.size(); ++r) {
        const RigaLista& riga = griglia.righe[r];
        if (riga.nascosta || riga.cella(ColNumero).startsWith(QLatin1Char('^'))) continue;
        for (int k = 0; k < 7; ++k)
            somme[size_t(k)] += valoreImporto(riga.cella(ColImponibile + k));
    }
    return somme;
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
        if (!ok) continue;
        for (DocumentoLetto& letto : leggeDocumentiAnno(cartellaUtente, a, opzioni))
            griglia.righe << std::move(letto.riga);
    }
    griglia.ordina();
    const std::array<double, 7> somme = sommeDellaGriglia(griglia);
    for (int k = 0; k < 7; ++k)
        griglia.righe[RIGA_TOTALI].celle[ColImponibile + k] =
            Formatta(somme[size_t(k)], QStringLiteral("Euro"));
    griglia.riga = griglia.haDocumenti() ? PRIMA_RIGA_DOCUMENTO : RIGA_TOTALI;
    return griglia;
}
