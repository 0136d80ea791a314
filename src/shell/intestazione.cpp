/*
 * Gives the letterhead its built-in lines, reads and writes its options digit by digit, and copies
 * it between its holders. The options string is the one store of mode and frame flag, so each
 * reading of them passes through cifraOpzione and its fallback to 0. IntestazioneDiDefault settles
 * caption and picture together, starting from the path in the caption.
 */
#include "shell/intestazione.h"

#include "platform/filesistema.h"

namespace {
RigaIntestazione riga(const char* font, float dimensione, bool grassetto, bool corsivo) {
    RigaIntestazione r;
    r.font = QString::fromLatin1(font);
    r.dimensione = dimensione;
    r.grassetto = grassetto;
    r.corsivo = corsivo;
    r.allineamento = AllineaCentro;
    return r;
}
} // namespace

// The fractional sizes are quarters of a point, which a float holds exactly, so the defaulted
// comparison is not upset by rounding.
Intestazione::Intestazione()
    : righe{riga("Arial", 12, true, true),
            riga("Arial", 14.25f, true, false),
            riga("MS Sans Serif", 9.75f, true, false),
            riga("Arial", 9, true, true),
            riga("Arial", 8.25f, false, false),
            riga("MS Sans Serif", 9.75f, false, true),
            riga("MS Sans Serif", 9.75f, false, true)} {}

Intestazione Intestazione::predefinita() {
    Intestazione i;
    i.righe[0].testo = QStringLiteral("STUDIO TECNICO");
    i.righe[1].testo = QStringLiteral("Nome e Cognome");
    i.righe[2].testo = QStringLiteral("Via ............ n. ... - 00000 Città");
    i.righe[3].testo = QStringLiteral("Tel. ............ - Cell. ............");
    i.righe[4].testo = QStringLiteral("P.IVA: ........... - C.F.: ................");
    i.righe[5].testo = QStringLiteral("e-mail: ............");
    i.righe[6].testo = QStringLiteral("P. E. C");
    return i;
}

// Positions count from 1: in "01" position 1 gives 0, position 2 gives 1 and position 3, past the
// end, gives 0. A character other than 0 to 9 also reads as 0.
int Intestazione::cifraOpzione(int posizione) const {
    if (posizione < 1 || posizione > opzioni.size()) return 0;
    const QChar c = opzioni[posizione - 1];
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - u'0' : 0;
}

// Pads before writing, since the index must exist: a 1 at position 5 of "01" gives "01000", then
// "01001". The value is held to 0 to 9 so that it stays one character.
void Intestazione::impostaCifraOpzione(int posizione, int valore) {
    if (posizione < 1) return;
    while (opzioni.size() < posizione) opzioni += QLatin1Char('0');
    opzioni[posizione - 1] = QChar(u'0' + qBound(0, valore, 9));
}

// Option and lines are stored separately; setting both here keeps them in step.
void Intestazione::allineaTutte(int nuovo) {
    allineamento = nuovo;
    for (RigaIntestazione& r : righe) r.allineamento = nuovo;
}

QString Intestazione::etichettaModo() const {
    switch (modo()) {
    case ModoCartaIntestata:
        return QStringLiteral("STAMPA SU CARTA INTESTATA");
    case ModoNessuna:
        return QStringLiteral("NESSUNA INTESTAZIONE");
    default:
        return {};
    }
}

// Reads through a temporary letterhead, so the fallback of cifraOpzione applies: "0x1" becomes
// "00100", and "012345" is cut to "01234".
QString opzioniCinqueCifre(const QString& opzioni) {
    Intestazione i;
    i.opzioni = opzioni;
    QString risultato;
    for (int p = 1; p <= 5; ++p) risultato += QChar(u'0' + i.cifraOpzione(p));
    return risultato;
}

void GeneralitàDocumento(const Intestazione& sorgente, Intestazione& destinazione,
                         VersoCopia verso) {
    // A source with "01" leaves "01000" here, so the two letterheads then compare as different
    // although they mean the same.
    destinazione.opzioni = opzioniCinqueCifre(sorgente.opzioni);
    destinazione.righe = sorgente.righe;
    destinazione.didascaliaLogo = sorgente.didascaliaLogo;
    destinazione.figuraLogo = sorgente.figuraLogo;
    // Into the editor the destination keeps its own option; the alignments of the single lines
    // travel both ways inside righe.
    if (verso == VersoCopia::DallEditor) destinazione.allineamento = sorgente.allineamento;
}

// Can be run again on its own result: the notes follow a CR, where formaPulitaLogo cuts, so the
// same path comes back.
void IntestazioneDiDefault(Intestazione& intestazione) {
    const QString percorso = formaPulitaLogo(intestazione.didascaliaLogo);
    if (percorso.isEmpty()) {
        intestazione.figuraLogo.svuota();
        intestazione.didascaliaLogo = QStringLiteral("\r\r\r") + NOTA_NESSUNA_IMMAGINE;
        return;
    }
    const QString visualizzato = formaVisualizzataLogo(percorso);
    if (!esisteFile(percorso)) {
        intestazione.figuraLogo.svuota();
        intestazione.didascaliaLogo =
            visualizzato + QStringLiteral("\r\r") + NOTA_IMMAGINE_MANCANTE;
        return;
    }
    // CaricaLogo rewrites the path it is given, hence the copy. A file that is no picture leaves
    // the figure empty while the caption still shows the path.
    QString daCaricare = percorso;
    CaricaLogo(daCaricare, intestazione.figuraLogo);
    intestazione.didascaliaLogo = visualizzato;
}
