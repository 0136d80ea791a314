/*
 * Builds the RTF of an invoice, credit note or pro-forma and puts it into the temporary print
 * file. StampaFattura() is the way in: it checks that the file is free, has rtfFattura() build the
 * bytes, writes them and prepares the final-save dialog. rtfFattura() first measures the page,
 * then calls the section writers in page order on one shared ScrittoreRtf. That order matters,
 * because RTF state carries over: the item rows and their closing row rely on the row definition
 * left by intestazioneRighe(), and several groups open in one fragment and close in a later one.
 */
#include "printing/stampafattura.h"

#include "printing/misura.h"
#include "printing/rtf.h"
#include "shell/logo.h"
#include "util/importi.h"
#include "util/testi.h"

#include <algorithm>
#include <cmath>

namespace {
// The right edge of the title cell; the letterhead cell never grows past the
// point where the title block would lose its room.
constexpr int BORDO_TITOLO = 8572;
// 8572 - 2000 = 6572 twips, so the title cell keeps at least 2000 twips of width.
constexpr int LARGHEZZA_MASSIMA_INTESTAZIONE = BORDO_TITOLO - 2000;

// Texts must mark their line breaks with this pair, since the replacements below match both
// characters together.
const QString CRLF = QStringLiteral("\r\n");

// A row shorter than the grid gives an empty text, so it still prints a blank cell. The column
// must not be negative.
QString cella(const QStringList& riga, int colonna) {
    return colonna < riga.size() ? riga.at(colonna) : QString();
}

// The customer text: escaped, each line break a paragraph mark inside the
// cell, and ", ," closed up (left when a field of the address was empty).
QString testoCliente(const QString& testo) {
    // Escaping comes first: done after the replacement, it would double the backslash of \par and
    // print it as text.
    QString t = testoRtf(testo);
    // The loop after this is needed because one pass can leave a new match: "Via Roma 1, , ,
    // Milano" becomes "Via Roma 1, , Milano" and only then "Via Roma 1, Milano".
    t.replace(CRLF, QStringLiteral(" \\par "));
    while (t.contains(QStringLiteral(", ,"))) t.replace(QStringLiteral(", ,"), QStringLiteral(","));
    return t;
}

// The VAT number and fiscal code line: a leading CR LF loses its first
// character, the other line breaks become " - ".
QString rigaIdentificativi(const QString& testo) {
    QString t = testoRtf(testo);
    // With its CR gone, the leading break no longer matches the pair, so no " - " opens the line;
    // the LF left behind is ignored by an RTF reader.
    if (t.startsWith(CRLF)) t.remove(0, 1);
    t.replace(CRLF, QStringLiteral(" - "));
    return t;
}

// A row description: no line breaks at either end, the others paragraph
// marks inside the cell.
QString descrizione(const QString& testo) {
    QString t = testo;
    // Trimming must happen while the breaks are still CR LF; as \par they would be ordinary text.
    // Working on a copy keeps the document's own text unchanged.
    toglieAcapo(t, QStringLiteral("pd"));
    t = testoRtf(t);
    t.replace(CRLF, QStringLiteral("\\par "));
    return t;
}

int dimensioneRtf(float punti) {
    // Twice the size rounded to a whole number of points (halves to even).
    return 2 * int(std::nearbyint(double(punti)));
}

bool rigaVisibile(const Totali& t, RigaPannello r) {
    return t.riga(r).visibile;
}

// Draws a rule of "=" signs starting at the 6804 tab, then sets the paragraph for the amount lines
// that follow: dots up to 6804, where the currency symbol stands, and the amount right-aligned at
// 8505. Without that last step the next lines would have no dot leader.
void separatore(ScrittoreRtf& rtf) {
    rtf << QStringLiteral(
        R"(\pard\plain \li1985\ri-2\nowidctlpar\widctlpar\tx6804\tqr\tx8505\adjustright \fs20\lang1040\cgrid )");
    rtf << QStringLiteral(R"({\f1\fs16 \tab ==================})");
    rtf << QStringLiteral(R"({\f1\fs16\uldb\super\par })");
    rtf << QStringLiteral(
        R"(\pard\plain \s18\li1985\ri-2\nowidctlpar\widctlpar\tldot\tx6804\tqr\tx8505\adjustright \fs20\lang1040\cgrid )");
}

// The double rule under a partial total, inside the totals block.
void lineaDoppia(ScrittoreRtf& rtf) {
    // Unlike separatore(), this leaves its own undotted tab stops in force, so the caller must set
    // the paragraph again before the next amount line.
    rtf << QStringLiteral(
        R"(\pard \li1985\ri-2\nowidctlpar\widctlpar\tx6804\tqr\tx8505\adjustright )");
    rtf << QStringLiteral(R"({\f1\fs16 \tab ==================})");
    rtf << QStringLiteral(R"({\f1\fs16\uldb\super\par })");
}

void logo(ScrittoreRtf& rtf, const ImmagineRtf& immagine) {
    // In its own paragraph at the very start, above the header row.
    rtf << QStringLiteral(
        R"({\pard\plain \ql\nowidctlpar\widctlpar\adjustright \fs20\lang1040\cgrid )");
    // The picture lines are written unescaped because they must already be RTF.
    for (const QString& riga : gruppoPict(immagine)) rtf << riga;
    rtf << QStringLiteral(R"(\par })");
}

// Writes one table row with two cells, the letterhead on the left and the title block on the
// right. The cell definitions come first, then the contents, each ended by \cell, and finally
// \row.
void intestazione(ScrittoreRtf& rtf, const DatiStampaFattura& dati, const MisurePagina& m) {
    const Intestazione& in = dati.documento.intestazione;
    const int modo = in.modo();
    rtf << QStringLiteral(
        R"(\trowd\trgaph70\trleft-70\trbrdrt\brdrs\brdrw10\trbrdrl\brdrs\brdrw10\trbrdrb\brdrs\brdrw10\trbrdrr\brdrs\brdrw10\trbrdrh\brdrs\brdrw10\trbrdrv\brdrs\brdrw10)");
    // These borders apply to the next \cellx, so they frame the letterhead cell alone.
    if (in.riquadrata() && modo == ModoTestuale)
        rtf << QStringLiteral(
            R"(\clvertalt\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10)");
    rtf << QStringLiteral(R"(\clvertalt\cltxlrtb)");
    rtf << QStringLiteral(R"(\cellx)") + QString::number(m.larghezzaIntestazione);
    rtf << QStringLiteral(R"(\clvertalt\cltxlrtb)");
    // The same value as BORDO_TITOLO, written out here; the width limit of the letterhead assumes
    // that they agree.
    rtf << QStringLiteral(R"(\cellx8572)");
    // The first heading line decides the alignment of them all, because the paragraph setting is
    // written once for the whole cell.
    QString allineamento = QStringLiteral("ql");
    if (modo == ModoTestuale && in.righe[0].allineamento == AllineaDestra)
        allineamento = QStringLiteral("qr");
    else if (modo == ModoTestuale && in.righe[0].allineamento == AllineaCentro)
        allineamento = QStringLiteral("qc");
    rtf << QStringLiteral(R"(\pard\plain\s18\fs20\li0\ri0\intbl\)") + allineamento;
    if (modo != ModoTestuale) {
        // The cell is closed even without heading text: the row defines two cells, and without
        // this \cell the title would move into the first.
        rtf << QStringLiteral(R"({\cell})");
    } else {
        // Each line has its own group, so bold, italic, font and size end with it. The last line
        // ends with \cell instead of \par, which avoids an empty paragraph at the bottom.
        for (size_t k = 0; k < in.righe.size(); ++k) {
            const RigaIntestazione& r = in.righe[k];
            // A bold first line of 14 points gives "{\b\f2\fs28 text\par}".
            rtf << QStringLiteral("{\\") + (r.grassetto ? QStringLiteral("b\\") : QString()) +
                       (r.corsivo ? QStringLiteral("i\\") : QString()) + QLatin1Char('f') +
                       QString::number(k + 2) + QStringLiteral("\\fs") +
                       QString::number(dimensioneRtf(r.dimensione)) + QLatin1Char(' ') +
                       testoRtf(r.testo) +
                       (k + 1 == in.righe.size() ? QStringLiteral(R"(\cell})")
                                                 : QStringLiteral(R"(\par})"));
        }
    }
    rtf << QStringLiteral(
        R"(\pard\plain \qr\nowidctlpar\widctlpar\intbl\adjustright \fs20\lang1040\cgrid {\f1)");
    rtf << QStringLiteral(R"(\par)");
    // Both branches close the group opened with the title. A pro-forma shows no number; the other
    // kinds close the group after "N°" and print the number in a bold group of its own.
    if (dati.tipo == TipoDocumento::Proforma)
        rtf << titoloDocumento(dati.tipo) + QStringLiteral(R"(\par )") + QStringLiteral("}");
    else
        rtf << titoloDocumento(dati.tipo) + QStringLiteral(R"(\par )") +
                   QStringLiteral(R"(N°  }{\b\f1 )") + testoRtf(dati.numero) + QStringLiteral("}");
    const QString anno = QString::number(dati.anno);
    // With the year in the number, number 15 of 2024 reads "15 /2024 del"; otherwise only "del"
    // follows the number.
    rtf << QStringLiteral(R"({\f1)") +
               (dati.annoNelNumero ? QStringLiteral(" /") + anno : QStringLiteral(" ")) +
               QStringLiteral(" del  }");
    // The first six characters of the date are kept and the year comes from dati.anno: a date
    // beginning "05/03/" prints as 05/03/2024 when the year is 2024.
    rtf << QStringLiteral(R"({\b\f1 )") + testoRtf(dati.data.left(6)) + anno + QStringLiteral("}");
    // Ends the title cell and the row, then starts a paragraph without \intbl, which takes the
    // text out of the table.
    rtf << QStringLiteral(
        R"(\pard\plain \s18\qr\nowidctlpar\widctlpar\intbl\adjustright \fs20\lang1040\cgrid {\f1 \cell }\pard\plain \nowidctlpar\widctlpar\intbl\adjustright \fs20\lang1040\cgrid {\f1 \row }\pard\plain \s20\qj\fi-1276\li1276\nowidctlpar\widctlpar\adjustright\fs20\lang1040\cgrid )");
    rtf << QStringLiteral(R"({\f1\par\par })");
}

// Writes two rows under a single \trowd, since a row definition holds until the next one. The
// first has the label and the customer text, the second an empty cell and the identification line.
void cliente(ScrittoreRtf& rtf, const Documento& d) {
    rtf << QStringLiteral(
        R"(\trowd \trgaph70\trleft-70 \clvertalt\cltxlrtb \cellx1300\clvertalb\cltxlrtb \cellx8570\pard\plain \nowidctlpar\widctlpar\intbl\tx851\adjustright\fs20\lang1040\cgrid)");
    rtf << QStringLiteral(R"(\pard\nowidctlpar\widctlpar\intbl\tx851\adjustright )");
    rtf << QStringLiteral(R"({\f1\fs22 Ricevuto da:\cell })");
    rtf << QStringLiteral(R"(\pard\qj\nowidctlpar\widctlpar\intbl\tx851\adjustright )");
    rtf << QStringLiteral(R"({\f1 )") + testoCliente(d.testoCliente) + QStringLiteral(R"(\cell })");
    rtf << QStringLiteral(R"(\pard \nowidctlpar\widctlpar\intbl\adjustright )");
    rtf << QStringLiteral(R"({\f1 \row })");
    rtf << QStringLiteral(R"({\f1 \cell })");
    rtf << QStringLiteral(R"({\b\f1\par )") + rigaIdentificativi(d.testoIdentificativi) +
               QStringLiteral(R"(\cell })");
    rtf << QStringLiteral(R"({\f1 \row })");
    // This \pard has no \intbl, so the two blank lines after it stand below the table and keep it
    // apart from the table of items.
    rtf << QStringLiteral(
        R"(\pard \li1985\ri281\nowidctlpar\widctlpar\tldot\tx6379\tqr\tx8080\adjustright )");
    rtf << QStringLiteral(R"({\f1\fs16\par\par })");
}

// Defines four columns with right edges at 426, 5529, 7049 and 8570: row number, description, fees
// and advances. The caption row has its own definition, in which the two amount columns are
// centred vertically.
void intestazioneRighe(ScrittoreRtf& rtf) {
    rtf << QStringLiteral(
        R"(\trowd \trgaph70\trleft-70\trbrdrt\brdrs\brdrw10 \trbrdrl\brdrs\brdrw10 \trbrdrb\brdrs\brdrw10 \trbrdrr\brdrs\brdrw10 \trbrdrh\brdrs\brdrw10 \trbrdrv\brdrs\brdrw10)");
    rtf << QStringLiteral(
        R"(\clvertalt\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10 \cltxlrtb)");
    rtf << QStringLiteral(R"(\cellx426)");
    rtf << QStringLiteral(
        R"(\clvertalt\clbrdrt\brdrs\brdrw10 \clbrdrl\brdrs\brdrw10 \clbrdrb\brdrs\brdrw10 \clbrdrr\brdrs\brdrw10 \cltxlrtb )");
    rtf << QStringLiteral(R"(\cellx5529)");
    rtf << QStringLiteral(
        R"(\clvertalc\clbrdrt\brdrs\brdrw10 \clbrdrl\brdrs\brdrw10 \clbrdrb\brdrs\brdrw10 \clbrdrr)");
    // Completes the right border begun at the end of the previous fragment; the two must stay next
    // to each other.
    rtf << QStringLiteral(R"(\brdrs\brdrw10 \cltxlrtb )");
    rtf << QStringLiteral(R"(\cellx7049)");
    rtf << QStringLiteral(
        R"(\clvertalc\clbrdrt\brdrs\brdrw10 \clbrdrl\brdrs\brdrw10 \clbrdrb\brdrs\brdrw10 \clbrdrr\brdrs\brdrw10 \cltxlrtb )");
    rtf << QStringLiteral(R"(\cellx8570)");
    rtf << QStringLiteral(
        R"(\pard \qc\nowidctlpar\widctlpar\intbl\tx851\adjustright {\f1\fs16 \cell)");
    rtf << QStringLiteral(
        R"(PRESTAZIONI e/o ANTICIPAZIONI SOSTENUTE IN NOME E PER CONTO DEL CLIENTE\cell CORRISPETTIVI PRESTAZIONE\cell)");
    rtf << QStringLiteral(R"(ANTICIPAZIONI\cell })");
    rtf << QStringLiteral(R"(\pard \nowidctlpar\widctlpar\intbl\adjustright )");
    rtf << QStringLiteral(R"({\f1 \row })");

    // The row definition every following row uses.
    rtf << QStringLiteral(
        R"(\trowd\trgaph70\trleft-70\trbrdrt\brdrs\brdrw10\trbrdrl\brdrs\brdrw10\trbrdrb\brdrs\brdrw10\trbrdrr\brdrs\brdrw10\trbrdrh\brdrs\brdrw10\trbrdrv\brdrs\brdrw10)");
    // Number and description are aligned to the top of the row.
    for (const char* bordo : {"426", "5529"}) {
        rtf << QStringLiteral(
            R"(\clvertalt\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cltxlrtb)");
        rtf << QStringLiteral(R"(\cellx)") + QLatin1String(bordo);
    }
    // Amounts are aligned to the bottom, so beside a description of several lines they stand level
    // with its last line.
    for (const char* bordo : {"7049", "8570"}) {
        rtf << QStringLiteral(
            R"(\clvertalb\clbrdrt\brdrs\brdrw10\clbrdrl\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cltxlrtb)");
        rtf << QStringLiteral(R"(\cellx)") + QLatin1String(bordo);
    }
}

// Prints the rows of the first two grids as table rows. Each row must write four \cell marks to
// match the four columns defined by intestazioneRighe().
void righe(ScrittoreRtf& rtf, const DatiStampaFattura& dati) {
    const Documento& d = dati.documento;
    // An empty amount in the expenses line of the totals leaves out the expenses grid altogether,
    // even if it has rows.
    const bool conSpese = !dati.totali.riga(RigaSpese).importo.isEmpty();
    // Declared outside the loops so that numbering runs on from the first grid into the second.
    int numero = 0;
    for (size_t g = 0; g < std::min<size_t>(d.griglie.size(), 2); ++g) {
        const bool spesa = g == GrigliaSpese;
        if (spesa && !conSpese) break;
        for (const QStringList& riga : d.griglie[g].righe) {
            const QString importo = cella(riga, 1);
            QString n;
            // A row without an amount gets no number and uses none up: amounts "100", "" and "50"
            // are numbered 1, blank and 2, and the first expense with an amount is then 3.
            if (!importo.isEmpty()) n = QString::number(++numero);
            rtf << QStringLiteral(R"(\pard\qr\nowidctlpar\widctlpar\intbl\tx851\adjustright )");
            rtf << QStringLiteral(R"({\f1 )") + n + QStringLiteral(R"(\cell })");
            rtf << QStringLiteral(R"(\pard\qj\nowidctlpar\widctlpar\intbl\tx851\adjustright )");
            rtf << QStringLiteral(R"({\f1 )") + descrizione(cella(riga, 0)) +
                       QStringLiteral(R"(\cell })");
            rtf << QStringLiteral(R"(\pard\qr\nowidctlpar\widctlpar\intbl\tx851\adjustright )");
            const QString piena =
                QStringLiteral(R"({\f1 )") + testoRtf(importo) + QStringLiteral(R"(\cell })");
            const QString vuota = QStringLiteral(R"({\f1 \cell })");
            // These two lines write the fees column and then the advances column. The amount goes
            // into one and an empty cell into the other, depending on the grid.
            rtf << (spesa ? vuota : piena);
            rtf << (spesa ? piena : vuota);
            rtf << QStringLiteral(R"(\pard\nowidctlpar\widctlpar\intbl\adjustright )");
            rtf << QStringLiteral(R"({\f1 \row })");
        }
    }
}

// Writes the last row of the items table, still under the row definition of intestazioneRighe(),
// so it must come before any other \trowd.
void chiusuraRighe(ScrittoreRtf& rtf, const DatiStampaFattura& dati, const MisurePagina& m) {
    rtf << QStringLiteral(R"(\pard \nowidctlpar\widctlpar\intbl\tx851\adjustright )");
    rtf << QStringLiteral(R"({\f1 \cell)");
    // The empty paragraphs stretch the description cell and so push "Sommano" and the sums down
    // the page. A count of zero or less adds none.
    for (int i = 0; i < m.righeVuote(); ++i) rtf << QStringLiteral(R"(\par)");
    rtf << QStringLiteral(R"(\par Sommano\cell })");
    rtf << QStringLiteral(R"(\pard \qr\nowidctlpar\widctlpar\intbl\tx851\adjustright )");
    // The group opened here spans both sums and closes after the second. Like a row of items, this
    // one has four cells.
    rtf << QStringLiteral(R"({\f1 )") + Formatta(dati.totali.TotaliGriglia[0]) +
               QStringLiteral(R"(\cell )");
    rtf << Formatta(dati.totali.TotaliGriglia[1]) + QStringLiteral(R"(\cell })");
    rtf << QStringLiteral(R"(\pard \nowidctlpar\widctlpar\intbl\adjustright )");
    rtf << QStringLiteral(R"({\f1 \row })");
}

void totali(ScrittoreRtf& rtf, const DatiStampaFattura& dati) {
    const Totali& t = dati.totali;
    // Escaped once here because it is repeated in nearly every line below.
    const QString S = testoRtf(dati.simbolo);
    const double spese = t.TotaliGriglia[1];
    rtf << QStringLiteral(
        R"(\pard \li1985\ri281\nowidctlpar\widctlpar\tldot\tx6379\tqr\tx8080\adjustright )");
    rtf << QStringLiteral(R"({\f1\fs16\par\par })");
    rtf << QStringLiteral(
        R"(\pard \li1985\ri-2\nowidctlpar\widctlpar\tldot\tx6804\tqr\tx8505\adjustright )");
    rtf << QStringLiteral(R"({\f1 CORRISPETTIVI PRESTAZIONI\tab )") + S +
               QStringLiteral(R"(\tab })");
    rtf << QStringLiteral(R"({\f1 )") + Formatta(t.TotaliGriglia[0]);
    rtf << QStringLiteral(R"(\par })");
    // Hidden lines of the panel are skipped; the others print the panel's own heading and amount
    // text, so paper and panel agree.
    for (RigaPannello r : {RigaInps, RigaContributoL681}) {
        if (!rigaVisibile(t, r)) continue;
        rtf << QStringLiteral(R"({\f1 )") + testoRtf(t.riga(r).intestazione) +
                   QStringLiteral(R"(\tab )") + S + QStringLiteral(R"(\tab })");
        rtf << QStringLiteral(R"({\f1 )") + testoRtf(t.riga(r).importo) +
                   QStringLiteral(R"(\par })");
    }
    if (rigaVisibile(t, RigaIva)) {
        rtf << QStringLiteral(
            R"(\pard\plain \s18\li1985\ri-2\nowidctlpar\widctlpar\tldot\tx6804\tqr\tx8505\adjustright \fs20\lang1040\cgrid )");
        rtf << QStringLiteral(R"({\f1 )") + testoRtf(t.riga(RigaIva).intestazione) +
                   QStringLiteral(R"(\tab )") + S + QStringLiteral(R"(\tab )") +
                   testoRtf(t.riga(RigaIva).importo);
        // Closes the group opened with the VAT heading, which here also holds the amount.
        rtf << QStringLiteral(R"(\par })");
    }
    separatore(rtf);
    const bool ritenuta = rigaVisibile(t, RigaRitenuta);
    // With neither withholding tax nor expenses there is nothing to subtract or add, so the
    // partial totals are left out and the total to pay follows the rule directly.
    if (ritenuta || rigaVisibile(t, RigaSpese)) {
        rtf << QStringLiteral(R"({\f1 Sommano\tab )") + S + QStringLiteral(R"(\tab )") +
                   Formatta(t.TotaleFattura) + QStringLiteral(R"(\par })");
        rtf << QStringLiteral(
            R"(\pard\plain \li1985\ri-2\nowidctlpar\widctlpar\tldot\tx6804\tqr\tx8505\adjustright \fs20\lang1040\cgrid )");
        if (ritenuta) {
            // The heading without its last 16 characters ("- in cifra tonda").
            const QString& intestazione = t.riga(RigaRitenuta).intestazione;
            // "Ritenuta 20% - in cifra tonda" becomes "Ritenuta 20%". The lower limit of 0 gives
            // an empty text for a heading under 16 characters; with a negative count left() would
            // return it whole.
            const QString H =
                intestazione.left(std::max<qsizetype>(0, intestazione.size() - 16)).trimmed();
            rtf << QStringLiteral(R"({\f1 )") + testoRtf(H) + QStringLiteral(R"(\tab )") + S +
                       QStringLiteral(R"(\tab )") + testoRtf(t.riga(RigaRitenuta).importo) +
                       QStringLiteral(R"(\par })");
            lineaDoppia(rtf);
            // Brings back the dotted tab stops that lineaDoppia() replaced.
            rtf << QStringLiteral(
                R"(\pard \li1985\ri-2\nowidctlpar\widctlpar\tldot\tx6804\tqr\tx8505\adjustright )");
            rtf << QStringLiteral(R"({\f1 Restano\tab )") + S + QStringLiteral(R"(\tab )") +
                       Formatta(t.TotaleNetto) + QStringLiteral(R"(\par })");
        }
        // Printed whenever this block is, so an invoice with withholding tax but no expenses shows
        // the line with a zero amount.
        rtf << QStringLiteral(R"({\f1 Anticipazioni\tab )") + S + QStringLiteral(R"(\tab )") +
                   Formatta(spese) + QStringLiteral(R"(\par })");
        lineaDoppia(rtf);
        rtf << QStringLiteral(
            R"(\pard\plain \s18\li1985\ri-2\nowidctlpar\widctlpar\tldot\tx6804\tqr\tx8505\adjustright \fs20\lang1040\cgrid )");
    }
    // The expenses are added only at this point: a TotaleNetto of 1020 with expenses of 50 prints
    // 1070. The same sum is used when the partial totals above were skipped.
    rtf << QStringLiteral(R"({\b\f1 Totale da pagare\tab )") + S + QStringLiteral(R"(\tab )") +
               Formatta(t.TotaleNetto + spese) + QStringLiteral(R"(\par })");
}

// Each note is a group with its own size and paragraph marks, so one can be missing without
// affecting the others.
void note(ScrittoreRtf& rtf, const DatiDichiarazioni& d) {
    rtf << QStringLiteral(
        R"(\pard\plain\slmult1\nowidctlpar\widctlpar\adjustright\fs18\lang1040\cgrid )");
    // When both flags are set, the flat-rate caption is printed instead of the exemption.
    if (d.esenteIva || d.regimeForfettario)
        rtf << QStringLiteral(R"({\par\fs24\b\ul )") +
                   testoRtf(d.regimeForfettario ? DIDASCALIA_REGIME_FORFETTARIO
                                                : DIDASCALIA_ESENTE_IVA) +
                   QStringLiteral(R"(\par})");
    if (d.stampaInformativa)
        rtf << QStringLiteral(R"({\par\qj )") + testoRtf(d.informativa) +
                   QStringLiteral(R"(\par})");
    if (d.stampaBanca)
        rtf << QStringLiteral(R"({\par\fs16 )") + testoRtf(d.banca) + QStringLiteral(R"(\par})");
}

// Chooses between two endings. An ordinary invoice with withholding tax gets a bordered form, to
// be filled in by hand, about its payment; the other documents get a horizontal line, preceded on
// a pro-forma by a notice.
void chiusura(ScrittoreRtf& rtf, const DatiStampaFattura& dati) {
    if (dati.tipo == TipoDocumento::Fattura && rigaVisibile(dati.totali, RigaRitenuta)) {
        rtf << QStringLiteral(R"({\par )") + testoRtf(dati.documento.dichiarazioni.generalita) +
                   QStringLiteral(R"(\par\par })");
        // The borders belong to the paragraph format, which each \par below passes on, so the
        // form's lines share one box. The group opened by the next fragment closes only with the
        // last line of the form.
        rtf << QStringLiteral(
            R"(\pard \ri-2\sl360\slmult1\nowidctlpar\widctlpar\brdrt\brdrs\brdrw10\brsp20 \brdrl\brdrs\brdrw10\brsp80 \brdrb\brdrs\brdrw10\brsp20 \brdrr\brdrs\brdrw10\brsp80 \tqr\tx4820\adjustright )");
        rtf << QStringLiteral(R"({La ritenuta d'acconto di )") + testoRtf(dati.simbolo) +
                   QStringLiteral(R"( ________________________ )");
        rtf << QStringLiteral(R"(è stata/sarà versata in data  ________________)");
        rtf << QStringLiteral(
            R"(\par al concessionario di \tab ____________________________________________________________________)");
        rtf << QStringLiteral(
            R"(\par a mezzo\tab   _____________________________________________________________________________ \par })");
        return;
    }
    if (dati.tipo == TipoDocumento::Proforma)
        rtf << QStringLiteral(
            R"({\b\f1\fs24\par La fattura definitiva sarà emessa a liquidazione avvenuta})");
    // The brace at the end is closed at the start of the next fragment. From here to the last \par
    // the braces balance only across the fragments together, so none can be dropped or moved
    // alone.
    rtf << QStringLiteral(
        R"(\pard\plain \ri-2\sl360\slmult1\nowidctlpar\widctlpar\adjustright \fs20\lang1040\cgrid {)");
    // The line is given twice, as a \shp shape and as a \do drawing for readers that do not know
    // shapes. Both start at -401, 226 and are 9216 twips long (8815 + 401), so a change to one
    // must be made in the other.
    rtf << QStringLiteral(
        R"(\par }{\lang1024 {\shp{\*\shpinst\shpleft-401\shptop226\shpright8815\shpbottom226\shpfhdr0\shpbxcolumn\shpbypara\shpwr3\shpwrk0\shpfblwtxt0\shpz0\shplid1026{\sp{\sn shapeType}{\sv 20}}{\sp{\sn fFlipH}{\sv 0}}{\sp{\sn fFlipV}{\sv 0}})");
    rtf << QStringLiteral(
        R"({\sp{\sn shapePath}{\sv 4}}{\sp{\sn fFillOK}{\sv 0}}{\sp{\sn fFilled}{\sv 0}}{\sp{\sn lineWidth}{\sv 12700}}{\sp{\sn fArrowheadsOK}{\sv 1}}{\sp{\sn fLine}{\sv 1}}}{\shprslt{\*\do\dobxcolumn\dobypara\dodhgt8192\dpline\dpptx0\dppty0\dpptx9216\dppty0)");
    rtf << QStringLiteral(
        R"(\dpx-401\dpy226\dpxsize9216\dpysize0\dplinew20\dplinecor0\dplinecog0\dplinecob0}}}}{)");
    rtf << QStringLiteral(R"(\par })");
}
} // namespace

QString titoloDocumento(TipoDocumento tipo) {
    switch (tipo) {
    case TipoDocumento::NotaDiCredito:
        return QStringLiteral("NOTA DI CREDITO");
    case TipoDocumento::Proforma:
        return QStringLiteral("Fattura ProForma");
    case TipoDocumento::Fattura:
        break;
    }
    // Reached by an ordinary invoice, and also by a value outside the three kinds, so the title is
    // never empty.
    return QStringLiteral("FATTURA per PRESTAZIONE");
}

// Estimates the page in text lines before anything is written, because the letterhead width and
// the number of blank lines in the table depend on it. It only reads the data.
MisurePagina misurePagina(const DatiStampaFattura& dati) {
    const Documento& d = dati.documento;
    const Totali& t = dati.totali;
    MisurePagina m;

    // W: the letterhead cell, as wide as the widest heading line.
    int larghezza = 4000;
    // In the other modes the letterhead cell is empty and keeps the fixed width, 4000 + 300 = 4300
    // twips.
    if (d.intestazione.modo() == ModoTestuale) {
        double massima = 0;
        for (const RigaIntestazione& r : d.intestazione.righe)
            massima = std::max(massima, misuraTesto().larghezza(r.testo, r.font, r.dimensione,
                                                                r.grassetto, r.corsivo));
        larghezza = int(std::lround(massima));
    }
    // The 300 twips are added to the widest line: 5000 gives 5300, while 7000 would give 7300 and
    // is held at 6572.
    m.larghezzaIntestazione = std::min(300 + larghezza, LARGHEZZA_MASSIMA_INTESTAZIONE);

    // Counts the lines as displayed, so a long line that wraps takes more than one.
    m.righeCliente = misuraTesto().righeVisualizzate(d.testoCliente);
    m.righeTabella = 12;
    for (size_t g = 0; g < std::min<size_t>(d.griglie.size(), 2); ++g)
        m.righeTabella += int(d.griglie[g].righe.size());
    // Starts from a totals block with all its optional lines except the expenses, then takes off
    // what is hidden. With VAT alone visible it is 15 - 2 - 7 = 6, and visible expenses make it 8.
    m.righeTotali = 15;
    for (RigaPannello r : {RigaInps, RigaContributoL681, RigaIva})
        if (!t.riga(r).visibile) m.righeTotali -= 1;
    if (!t.riga(RigaRitenuta).visibile) m.righeTotali -= 7;
    if (t.riga(RigaSpese).visibile) m.righeTotali += 2;
    if (d.dichiarazioni.stampaInformativa) m.righeTotali += 5;
    m.banca = d.dichiarazioni.stampaBanca ? 1 : 0;
    m.esenzione = d.dichiarazioni.esenteIva || d.dichiarazioni.regimeForfettario ? 1 : 0;
    // Shares out 48 lines. With 3 customer lines, 2 item rows (12 + 2 = 14), 6 lines of totals and
    // the bank text, 48 - 3 - 6 - 2 - 14 = 23 remain. A long document makes the result negative.
    m.riempimento =
        48 - m.righeCliente - m.righeTotali - 2 * m.banca - m.righeTabella - m.esenzione;
    return m;
}

QByteArray rtfFattura(const DatiStampaFattura& dati) {
    const MisurePagina m = misurePagina(dati);
    const Intestazione& in = dati.documento.intestazione;
    ScrittoreRtf rtf;
    CaratteriRTF(rtf, in, dati.autore);
    // Both conditions are needed: without a picture the logo paragraph is skipped and the
    // letterhead cell stays empty.
    if (in.modo() == ModoLogo && dati.logo) logo(rtf, *dati.logo);
    if (in.modo() == ModoCartaIntestata) rtf << QStringLiteral(R"({\par\par })");
    intestazione(rtf, dati, m);
    cliente(rtf, dati.documento);
    intestazioneRighe(rtf);
    righe(rtf, dati);
    chiusuraRighe(rtf, dati, m);
    totali(rtf, dati);
    note(rtf, dati.documento.dichiarazioni);
    chiusura(rtf, dati);
    // Closes the group that CaratteriRTF() opened at the start; without it the document would be
    // incomplete.
    rtf << QStringLiteral("}");
    return rtf.bytes();
}

// Returns nothing when the letterhead is not in logo mode or its figure is empty, so the picture
// is read only when it can be printed.
std::optional<ImmagineRtf> logoDaStampare(const Intestazione& intestazione) {
    if (intestazione.modo() != ModoLogo || intestazione.figuraLogo.vuota()) return std::nullopt;
    return leggeImmagineRtf(intestazione.figuraLogo.bytes());
}

// The busy check comes before the document is built, so a held file costs no work and stays
// untouched. The dialog is prepared only after a successful write; on the two early returns its
// document and name stay as they were.
EsitoStampa StampaFattura(const DatiStampaFattura& dati, OpzioniStampe& opzioni,
                          const QString& percorsoDocumento) {
    if (!AprePerWord(opzioni.fileTemporaneo())) return EsitoStampa::Occupata;
    if (!scriveStampa(opzioni.fileTemporaneo(), rtfFattura(dati))) return EsitoStampa::Errore;
    // Accepts both separators and takes the later one. Without either the result is -1, and mid(0)
    // below keeps the whole text. The extension is added, not replaced: "Atti/Rossi.fat" gives
    // "Rossi.fat.Rtf".
    const qsizetype ultima = std::max(percorsoDocumento.lastIndexOf(QLatin1Char('/')),
                                      percorsoDocumento.lastIndexOf(QLatin1Char('\\')));
    // Set before SalvaComeDOC(), which is called here without a folder and so depends on the open
    // document's path.
    opzioni.impostaDocumentoCorrente(percorsoDocumento);
    opzioni.SalvaComeDOC(percorsoDocumento.mid(ultima + 1) + QStringLiteral(".Rtf"), 2,
                         NOTA_SALTO_PAGINA);
    return EsitoStampa::Scritta;
}
