/*
 * Builds the display rows of the document grids and reads them back into a document's number, kind
 * and file path. The cell texts are the data itself: chiaveLista pads its fields so that ordina
 * can compare keys as text, and ComponeFile takes the year from that key and the day and month
 * from fixed positions in the date. A change to a cell's format must therefore be matched where it
 * is read. The heading and totals rows stay in front and are never sorted.
 */
#include "archive/grigliadocumenti.h"

#include "shell/nomi.h"
#include "util/filedati.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

// An index other than the two named counts as invoices; the chooser's kind is never returned, so
// its callers must pass Scelta themselves.
TipoGriglia tipoDellaGriglia(int griglia) {
    switch (griglia) {
    case GRIGLIA_NOTE:
        return TipoGriglia::NoteDiCredito;
    case GRIGLIA_PROFORMA:
        return TipoGriglia::Proforma;
    default:
        return TipoGriglia::Fatture;
    }
}

GrigliaLista::GrigliaLista() {
    svuota();
}

// Also run by the constructor, so a new grid already has the two rows that the other methods rely
// on. The label etichetta is left as it is.
void GrigliaLista::svuota() {
    righe.clear();
    RigaLista intestazioni;
    intestazioni.celle = intestazioniLista();
    RigaLista totali;
    totali.celle[ColCliente] = TESTO_TOTALI;
    righe << intestazioni << totali;
    riga = RIGA_TOTALI;
}

void GrigliaLista::ordina() {
    const int n = int(righe.size()) - PRIMA_RIGA_DOCUMENTO;
    if (n <= 1) return;
    // The rows are ordered through their positions, then moved once; the
    // selected row follows its document.
    std::vector<int> ordine(static_cast<size_t>(n));
    // Holds old row positions: if rows 2, 3 and 4 should be read as 3, 4, 2, that is what it
    // contains after the sort. Documents with equal keys keep their order, the sort being stable.
    for (int i = 0; i < n; ++i) ordine[size_t(i)] = PRIMA_RIGA_DOCUMENTO + i;
    // The keys hold digits and "/" only, for which the order ignoring case
    // is the plain order of the characters (and much quicker to establish).
    std::stable_sort(ordine.begin(), ordine.end(), [this](int a, int b) {
        return QStringView(righe[a].celle[ColChiave]) < QStringView(righe[b].celle[ColChiave]);
    });
    bool giaInOrdine = true;
    for (int i = 0; i < n && giaInOrdine; ++i)
        giaInOrdine = ordine[size_t(i)] == PRIMA_RIGA_DOCUMENTO + i;
    if (giaInOrdine) return;
    QVector<RigaLista> ordinate;
    ordinate.reserve(righe.size());
    ordinate << std::move(righe[0]) << std::move(righe[RIGA_TOTALI]);
    // A selection on the headings or totals is not among the sorted positions and stays put. In
    // the order 3, 4, 2 a selection on row 2 becomes row 4.
    int selezionata = riga;
    for (int i = 0; i < n; ++i) {
        const int da = ordine[size_t(i)];
        if (da == riga) selezionata = PRIMA_RIGA_DOCUMENTO + i;
        ordinate << std::move(righe[da]);
    }
    righe = std::move(ordinate);
    riga = selezionata;
}

const QStringList& intestazioniLista() {
    static const QStringList intestazioni = {
        QStringLiteral("N."),           QStringLiteral("Data"),          QStringLiteral("data"),
        QStringLiteral("Cliente"),      QStringLiteral("Imponibile"),    QStringLiteral("INPS"),
        QStringLiteral("art.2 L.6/81"), QStringLiteral("I.V.A."),        QStringLiteral("Spese"),
        QStringLiteral("Tot.Fattura"),  QStringLiteral("Rit.d'Acconto"),
    };
    return intestazioni;
}

QString testoSommano() {
    return QStringLiteral("S  O  M  M  A  N  O  -->") + QString(20, QLatin1Char(' '));
}

namespace {
// Digits written into a buffer: the list builds these cells for thousands
// of documents.
char16_t* cifre(char16_t* p, int n, int minime) {
    // Digits come out last first, so they are collected here and copied backwards. The sign is
    // dropped, and an int's ten digits at most fit.
    char16_t inverse[12];
    int k = 0;
    unsigned v = unsigned(std::abs(n));
    do {
        inverse[k++] = char16_t(u'0' + v % 10);
        v /= 10;
    } while (v > 0 && k < 12);
    // Pads up to the minimum but never cuts: 7 with minimum 5 gives "00007", 123456 gives all six
    // digits.
    for (int i = k; i < minime; ++i) *p++ = u'0';
    while (k > 0) *p++ = inverse[--k];
    // No terminating null is written; callers get the length from this end pointer.
    return p;
}
} // namespace

QString testoDataLista(int giorno, int mese, int anno) {
    char16_t testo[40];
    char16_t* p = cifre(testo, giorno, 2);
    *p++ = u'/';
    p = cifre(p, mese, 2);
    *p++ = u'/';
    // Only the last two figures of the year are kept: 5, 3, 2024 gives "05/03/24".
    p = cifre(p, std::abs(anno) % 100, 2);
    return QString(reinterpret_cast<const QChar*>(testo), p - testo);
}

// Year first and zero padding make text order the order of date, then number, for numbers up to
// 99999: 2024, 3, 5, 12 gives "2024/03/05/00012".
QString chiaveLista(int anno, int mese, int giorno, int numero) {
    char16_t testo[60];
    char16_t* p = cifre(testo, anno, 4);
    *p++ = u'/';
    p = cifre(p, mese, 2);
    *p++ = u'/';
    p = cifre(p, giorno, 2);
    *p++ = u'/';
    p = cifre(p, numero, 5);
    return QString(reinterpret_cast<const QChar*>(testo), p - testo);
}

namespace {
// The number cell without the chooser's two-character prefix.
QString senzaPrefisso(const QString& cella) {
    // The blank is part of the prefix, so "- 12" becomes "12" while "-12" keeps its minus.
    if (cella.startsWith(QLatin1String("- ")) || cella.startsWith(QLatin1String("^ ")))
        return cella.mid(2);
    return cella;
}
} // namespace

int numeroDellaCella(const QString& cella) {
    return interoLimitato(numeroIniziale(senzaPrefisso(cella)), -999999999, 999999999);
}

TipoDocumento tipoDellaRiga(const RigaLista& riga, TipoGriglia tipo) {
    const QString& numero = riga.cella(ColNumero);
    // A leading minus means a credit note in whatever grid, whereas "^" counts only in the
    // chooser.
    if (tipo == TipoGriglia::NoteDiCredito || numero.startsWith(QLatin1Char('-')))
        return TipoDocumento::NotaDiCredito;
    if (tipo == TipoGriglia::Proforma ||
        (tipo == TipoGriglia::Scelta && numero.startsWith(QLatin1Char('^'))))
        return TipoDocumento::Proforma;
    return TipoDocumento::Fattura;
}

QString ComponeFile(const QString& cartellaUtente, const RigaLista& riga, TipoGriglia tipo) {
    const QString anno = riga.cella(ColChiave).left(4);
    // The headings and totals have no year in their key, so they yield an empty path here.
    if (anno.size() != 4 || cartellaUtente.isEmpty()) return {};
    for (QChar c : anno)
        if (!c.isDigit()) return {};
    const QString cartella = cartellaUtente + anno + QLatin1Char('/');
    if (!riga.file.isEmpty()) return cartella + riga.file;

    NomeDocumento nome;
    nome.nomeBreve = riga.cella(ColCliente);
    nome.numero = numeroDellaCella(riga.cella(ColNumero));
    const QString data = riga.cella(ColData);
    // Relies on the layout of testoDataLista: "05/03/24" gives day 5 and month 3. Text that is not
    // a number gives 0.
    nome.giorno = data.left(2).toInt();
    nome.mese = data.mid(3, 2).toInt();
    nome.tipo = tipoDellaRiga(riga, tipo);
    const QString file = componeNomeDocumento(nome);
    if (file.isEmpty()) return {};
    return cartella + file;
}
