/*
 * Keeps the list of one year's documents: three grids by kind, a strip of overall totals and a
 * period summary. ComponeLista empties the grids and refills them from disk; after that, edits and
 * the period filter change rows in place. These paths end in MostraTotali, which sorts, sums,
 * rewrites the totals rows, strip, headings and summary, and finally notifies through
 * selezioneCambiata. While RigaNuova is not 0, the methods that filter, switch grid or move the
 * selection refuse to act, so the provisional row stays current.
 */
#include "archive/listadocumenti.h"

#include "archive/letturalista.h"
#include "platform/filesistema.h"
#include "platform/interazione.h"
#include "util/importi.h"

#include <QFileInfo>

#include <algorithm>

// cartellaUtente is a reference, so the string passed in must outlive this object.
ListaDocumenti::ListaDocumenti(const QString& cartella)
    : cartellaUtente(cartella), striscia(COLONNE_LISTA, QString()) {
    for (int c = 0; c <= ColCliente; ++c) striscia[c] = testoSommano();
    RiepilogoPeriodi(riepilogo, QStringLiteral("imposta"));
}

QString testoDocumentiRegistrati(int documenti) {
    if (documenti == 1) return QStringLiteral("1 Documento registrato");
    return QString::number(documenti) + QStringLiteral("  Documenti registrati");
}

QString ListaDocumenti::nomeGriglia(int griglia) {
    switch (griglia) {
    case GRIGLIA_NOTE:
        return QStringLiteral("NOTE di Credito");
    case GRIGLIA_PROFORMA:
        return QStringLiteral("Fatture Proforma");
    default:
        return QStringLiteral("FATTURE");
    }
}

// The index is not checked and must be 0 to 2, and the order of the titles must match the GRIGLIA_
// constants. Hidden rows are not counted, so under a period filter the heading gives the documents
// of that period.
QString ListaDocumenti::etichettaGriglia(int griglia) const {
    static const char* const titoli[] = {"LISTA FATTURE", "LISTA NOTE di CREDITO",
                                         "LISTA FATTURE ProForma"};
    const GrigliaLista& g = griglie[size_t(griglia)];
    int visibili = 0;
    for (int r = PRIMA_RIGA_DOCUMENTO; r < g.righe.size(); ++r)
        if (!g.righe[r].nascosta) ++visibili;
    return QString::fromLatin1(titoli[griglia]) + QStringLiteral(" anno ") + QString::number(anno) +
           QStringLiteral(" - ") + testoDocumentiRegistrati(visibili) +
           (documentiEsclusiDalleSomme(g) > 0
                ? QStringLiteral(" - totali incompleti") +
                      testoEsclusiDalleSomme(documentiEsclusiDalleSomme(g))
                : QString());
}

// The order matters: provisional row and filter are reset together with the rows they referred to,
// and valuta is set before MostraTotali formats the sums with it. InAggiornamento stays true
// throughout, also while the message box is open.
void ListaDocumenti::ComponeLista() {
    InAggiornamento = true;
    for (GrigliaLista& g : griglie) g.svuota();
    RigaNuova = 0;
    periodo = 0;
    valuta = valutaDellAnno(anno);
    impostaValutaAnno(anno);
    erroreLettura.clear();
    if (!cartellaUtente.isEmpty() && anno > 0) {
        // A missing year folder is an empty year; one that is there but
        // cannot be listed is said, not shown as a year without documents.
        const QString cartellaAnno = trovaPercorso(cartellaUtente + QString::number(anno));
        // A link that leads nowhere (or in a loop) is there too.
        if (esiste(cartellaAnno) || QFileInfo(cartellaAnno).isSymLink()) {
            if (const Esito esito = controllaCartella(cartellaAnno); !esito) {
                erroreLettura = esito.errore;
                MsgBox(erroreLettura);
            }
        }
        // scelta stays false, so amounts are not converted and numbers carry no mark; the kind is
        // told only by tipo, which picks the grid.
        OpzioniLettura opzioni;
        opzioni.soloLettura = soloLettura;
        for (DocumentoLetto& letto : leggeDocumentiAnno(cartellaUtente, anno, opzioni)) {
            const int griglia = letto.tipo == TipoDocumento::NotaDiCredito ? GRIGLIA_NOTE
                                : letto.tipo == TipoDocumento::Proforma    ? GRIGLIA_PROFORMA
                                                                           : GRIGLIA_FATTURE;
            griglie[size_t(griglia)].righe << std::move(letto.riga);
        }
    }
    MostraTotali(true);
    InAggiornamento = false;
}

// A negative row means the selected one. A heading row or an index out of range gives an empty
// path. The leading :: reaches the free function, which this member of the same name would
// otherwise hide.
QString ListaDocumenti::ComponeFile(int griglia, int riga) const {
    if (griglia < 0 || griglia > 2) return {};
    const GrigliaLista& g = griglie[size_t(griglia)];
    if (riga < 0) riga = g.riga;
    if (riga < PRIMA_RIGA_DOCUMENTO || riga > g.ultimaRiga()) return {};
    return ::ComponeFile(cartellaUtente, g.righe[riga], tipoDellaGriglia(griglia));
}

void ListaDocumenti::RicalcolaTotali(const QStringList& valori) {
    GrigliaLista& g = corrente();
    const bool rigaValida = g.riga >= PRIMA_RIGA_DOCUMENTO && g.riga <= g.ultimaRiga();
    // With exactly two elements nothing has changed in the amounts, so the totals are not touched.
    if (valori.size() == 2) {
        if (rigaValida) g.righe[g.riga].colore = ColoreRiga::Normale;
        return;
    }
    if (valori.size() > 2 && rigaValida) {
        RigaLista& riga = g.righe[g.riga];
        // The values sit at the same indices as the columns, so the elements before ColImponibile
        // are ignored, and a shorter list leaves the remaining cells as they were.
        for (int k = ColImponibile; k <= ColRitenuta && k < valori.size(); ++k)
            riga.celle[k] = valori[k];
        riga.colore = ColoreRiga::Normale;
    }
    MostraTotali(false);
}

// Each grid is summed after sorting, and its selection is pulled back to the last row if it lies
// beyond it. Headings and summary are refreshed before the callback, so its handler finds
// everything up to date; a handler that called MostraTotali again would recurse.
void ListaDocumenti::MostraTotali(bool selezionaUltime) {
    for (int i = 0; i < 3; ++i) {
        GrigliaLista& g = griglie[size_t(i)];
        g.ordina();
        somme[size_t(i)] = sommeDellaGriglia(g);
        scriveTotali(g, somme[size_t(i)], valuta);
        if (selezionaUltime) g.riga = g.ultimaRiga();
        if (g.riga > g.ultimaRiga()) g.riga = g.ultimaRiga();
    }
    if (selezionaUltime) ++ultimeSelezionate;
    // Pro-forma invoices have their own totals row but do not enter the strip, so their damaged
    // documents are not counted here either.
    const int esclusi = documentiEsclusiDalleSomme(griglie[GRIGLIA_FATTURE]) +
                        documentiEsclusiDalleSomme(griglie[GRIGLIA_NOTE]);
    const QString sommano = esclusi > 0 ? QStringLiteral("S  O  M  M  A  N  O  incompleto") +
                                              testoEsclusiDalleSomme(esclusi) +
                                              QStringLiteral(" -->")
                                        : testoSommano();
    for (int c = 0; c <= ColCliente; ++c) striscia[c] = sommano;
    // Credit-note amounts are negative, so adding is enough: invoices of 1000 and credit notes of
    // -200 give 800.
    for (int k = 0; k < 7; ++k)
        striscia[ColImponibile + k] = formattaInScala(
            somme[GRIGLIA_FATTURE][size_t(k)] + somme[GRIGLIA_NOTE][size_t(k)], valuta);
    aggiornaEtichette();
    aggiornaRiepilogo();
    // A remembered grid that is out of range or not shown is ignored, and the current one stays.
    if (grigliaRicordata) {
        const int g = grigliaRicordata();
        if (g >= 0 && g <= 2 && grigliaVisibile(g)) GrigliaCorrente = g;
    }
    if (selezioneCambiata) selezioneCambiata();
}

void ListaDocumenti::aggiornaEtichette() {
    for (int i = 0; i < 3; ++i) griglie[size_t(i)].etichetta = etichettaGriglia(i);
}

void ListaDocumenti::aggiornaRiepilogo() {
    // Every row counts, the hidden ones too: the summary is the year's. A
    // damaged document's partial amounts are left out, and the heading says so.
    QVector<RigaPeriodo> righe;
    righe.reserve(griglie[GRIGLIA_FATTURE].documenti() + griglie[GRIGLIA_NOTE].documenti());
    int esclusi = 0;
    for (int i : {GRIGLIA_FATTURE, GRIGLIA_NOTE}) {
        const GrigliaLista& g = griglie[size_t(i)];
        for (int r = PRIMA_RIGA_DOCUMENTO; r < g.righe.size(); ++r) {
            if (!g.righe[r].danno.isEmpty()) {
                ++esclusi;
                continue;
            }
            const QStringList& celle = g.righe[r].celle;
            righe.push_back(
                {celle[ColData], {celle[ColImponibile], celle[ColIva], celle[ColRitenuta]}});
        }
    }
    // ValutaCorrente is shared state: it is set to the listed year's currency only for this call
    // and then put back, so that other users of it see no change.
    const QString valutaPrima = ValutaCorrente;
    ValutaCorrente = valuta;
    RiepilogoPeriodi(riepilogo, QString(), righe);
    ValutaCorrente = valutaPrima;
    // Written after the summary is refilled, so that the refill cannot replace it.
    riepilogo.celle[0][0] = esclusi > 0 ? QStringLiteral("Incompleto") + testoEsclusiDalleSomme(esclusi)
                                        : QString();
}

// Buttons 1 to 12 are a single month; from 13 on they are quarters: 14 gives (14 - 13) x 3 + 1 = 4
// to 6, April to June. Button 0 leaves primo at 0, which shows every row again.
void ListaDocumenti::cmdParziale_Click(int indice) {
    if (indice < 0 || indice > 16 || inCreazione()) return;
    int primo = 0, ultimo = 0;
    if (indice >= 1 && indice <= 12) {
        primo = ultimo = indice;
    } else if (indice >= 13) {
        primo = (indice - 13) * 3 + 1;
        ultimo = primo + 2;
    }
    for (GrigliaLista& g : griglie) {
        for (int r = PRIMA_RIGA_DOCUMENTO; r < g.righe.size(); ++r) {
            // The month is the two characters after the day and its separator, as in "15/04/2003".
            // Text that is not a number there gives 0, so that row is hidden under any partial
            // period.
            const int mese = g.righe[r].cella(ColData).mid(3, 2).toInt();
            g.righe[r].nascosta = primo != 0 && (mese < primo || mese > ultimo);
        }
        // The selection does not stay on a hidden row.
        if (g.riga >= PRIMA_RIGA_DOCUMENTO && g.righe[g.riga].nascosta) {
            // The search runs upwards from the end, so the last visible document is selected, or
            // the totals row when the period has none.
            int r = g.ultimaRiga();
            while (r >= PRIMA_RIGA_DOCUMENTO && g.righe[r].nascosta) --r;
            g.riga = r >= PRIMA_RIGA_DOCUMENTO ? r : RIGA_TOTALI;
        }
    }
    // Set before MostraTotali, whose callback may ask periodoParziale.
    periodo = indice;
    MostraTotali(false);
}

// The invoice grid cannot be hidden, which gives mostraGriglia a grid to fall back on.
bool ListaDocumenti::grigliaVisibile(int griglia) const {
    switch (griglia) {
    case GRIGLIA_FATTURE:
        return true;
    case GRIGLIA_NOTE:
        return mostraNote;
    case GRIGLIA_PROFORMA:
        return mostraProforma;
    default:
        return false;
    }
}

void ListaDocumenti::sceltaGriglia(int griglia) {
    if (griglia < 0 || griglia > 2 || !grigliaVisibile(griglia)) return;
    // Choosing the grid that is already current is still allowed during a creation and only
    // repeats the notification.
    if (inCreazione() && griglia != GrigliaCorrente) return;
    GrigliaCorrente = griglia;
    if (selezioneCambiata) selezioneCambiata();
}

void ListaDocumenti::selezionaRiga(int griglia, int riga) {
    if (griglia < 0 || griglia > 2 || !grigliaVisibile(griglia) || inCreazione()) return;
    GrigliaLista& g = griglie[size_t(griglia)];
    // The row is set before sceltaGriglia, so the single notification sent there finds both the
    // new grid and the new row.
    g.riga = std::clamp(riga, RIGA_TOTALI, g.ultimaRiga());
    sceltaGriglia(griglia);
}

// Asking to hide the invoices has no effect. Hiding another grid leaves the strip alone: its
// credit notes are still summed.
void ListaDocumenti::mostraGriglia(int griglia, bool mostra) {
    if (inCreazione()) return;
    if (griglia == GRIGLIA_NOTE) mostraNote = mostra;
    if (griglia == GRIGLIA_PROFORMA) mostraProforma = mostra;
    if (!grigliaVisibile(GrigliaCorrente)) sceltaGriglia(GRIGLIA_FATTURE);
}

// 0 can stand for "none" because row 0 is a heading row.
int ListaDocumenti::rigaDocumentoSelezionata() const {
    const GrigliaLista& g = corrente();
    return g.riga >= PRIMA_RIGA_DOCUMENTO && g.riga <= g.ultimaRiga() ? g.riga : 0;
}

bool ListaDocumenti::vuota() const {
    for (const GrigliaLista& g : griglie)
        if (g.haDocumenti()) return false;
    return true;
}
