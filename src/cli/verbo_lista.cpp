#include "cli/comandi.h"
#include "cli/documenti_cli.h"
#include "cli/lista_cli.h"

// lista CARTELLA_UTENTE ANNO [--periodo 0-16]
// Prints the year's document list as the window shows it: the three grids
// (totals row first, then the documents in date order), one line per row
// with the grid's name and the visible cells (N., Data, Cliente and the
// seven amounts) separated by TAB; then the overall strip ("SOMMANO") and
// the month / quarter / year summary ("RIEPILOGO"). --periodo is the period
// button: 0 the whole year, 1-12 the months, 13-16 the quarters. Nothing is
// written. Control characters of file names are shown as <n>.
namespace {
const QString USO =
    QStringLiteral("lista CARTELLA_UTENTE ANNO [--periodo 0-16] [--accetta-danneggiato]");

int lista(const QStringList& argomenti) {
    QString cartella;
    ListaDocumenti l{cartella};
    Argomenti a;
    if (const auto esito = componeListaDaArgomenti(argomenti, QStringLiteral("lista"),
                                                   {QStringLiteral("periodo")}, cartella, l, a))
        return *esito;
    if (a.ha(QStringLiteral("periodo"))) {
        bool ok = false;
        const int periodo = a.valore(QStringLiteral("periodo")).toInt(&ok);
        if (!ok || periodo < 0 || periodo > 16)
            return usoErrato(QStringLiteral("periodo non valido: ") +
                             a.valore(QStringLiteral("periodo")) +
                             QStringLiteral(" (0 anno intero, 1-12 i mesi, 13-16 i trimestri)"));
        l.cmdParziale_Click(periodo);
    }
    for (int g = 0; g < 3; ++g) {
        const GrigliaLista& griglia = l.griglie[size_t(g)];
        for (int r = RIGA_TOTALI; r < griglia.righe.size(); ++r) {
            const RigaLista& riga = griglia.righe[r];
            if (riga.nascosta) continue;
            QStringList celle = riga.celle;
            celle.removeAt(ColChiave); // hidden in the window
            // The customer comes from the file name: it may hold anything.
            for (QString& cella : celle) cella = testoVisibile(cella);
            scriveRiga(ListaDocumenti::nomeGriglia(g) + QLatin1Char('\t') +
                       celle.join(QLatin1Char('\t')));
        }
    }
    scriveRiga(QStringLiteral("SOMMANO\t") + l.striscia.mid(ColImponibile).join(QLatin1Char('\t')));
    for (int r = 1; r < GrigliaRiepilogo::RIGHE; ++r) {
        QStringList celle;
        for (int c = 0; c < GrigliaRiepilogo::COLONNE; ++c) celle << l.riepilogo.cella(r, c);
        scriveRiga(QStringLiteral("RIEPILOGO\t") + celle.join(QLatin1Char('\t')));
    }
    return int(Riuscito);
}

RegistraVerbo verbo(QStringLiteral("lista"), USO, lista);
} // namespace
