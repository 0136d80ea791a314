/*
 * Turns Unicode text into the RTF of the prints and supplies the parts that the prints share.
 * Fragments gather as Unicode text in one ScrittoreRtf and become code page 1252 bytes only when
 * bytes() is called. The two prologs open the outermost RTF group and leave it open, so the code
 * that writes the body must add the final "}". Text from outside passes through testoRtf() before
 * it joins a fragment, because the writer itself escapes nothing.
 */
#include "printing/rtf.h"

#include "util/cp1252.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

// The CR LF is not printed: an RTF reader skips it, but it does end a control word standing last
// in the fragment. A line break in the print therefore needs \par.
ScrittoreRtf& ScrittoreRtf::operator<<(const QString& frammento) {
    contenuto += frammento;
    contenuto += QStringLiteral("\r\n");
    return *this;
}

QByteArray ScrittoreRtf::bytes() const {
    return inCp1252(contenuto);
}

// Works on single UTF-16 code units, so a character outside the basic plane is handled as two
// separate units. The result holds control words and must not be escaped a second time, or its
// backslashes would be printed.
QString testoRtf(const QString& testo) {
    QString risultato;
    risultato.reserve(testo.size() + 8);
    for (QChar c : testo) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            risultato += QLatin1Char('\\');
            // "a{b" becomes "a\{b"; without the backslash the brace would open a group and
            // unbalance the document.
            risultato += c;
        } else if (u == u'\t') {
            // The space belongs to the control word and is not printed. Without it a TAB before
            // "ella" would give "\tabella", a different control word. This test must precede the
            // next one, since TAB is itself a control character and would be dropped.
            risultato += QStringLiteral("\\tab ");
        } else if (c.category() == QChar::Other_Control && u != u'\r' && u != u'\n') {
            // Control characters (NUL, BEL, ESC, DEL, the C1 codes) are
            // dropped: RTF has no text for them and a reader may choke on them.
            continue;
        } else if (!rappresentabileCp1252(QString(c))) {
            // \uN takes a signed 16-bit number; "?" is the one character a
            // reader without Unicode shows in its place (\uc1).
            risultato += QStringLiteral("\\u") + QString::number(qint16(u)) + QLatin1Char('?');
        } else {
            // CR and LF also arrive here unchanged, which lets the callers replace them after
            // escaping.
            risultato += c;
        }
    }
    return risultato;
}

void CaratteriRTF(ScrittoreRtf& rtf, const Intestazione& intestazione, const QString& autore) {
    rtf << QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\\deflang1033\\deflangfe1040");
    rtf << QStringLiteral("{\\fonttbl");
    rtf << QStringLiteral("{\\f1\\fprq2Arial;}");
    // Heading line k gets font number k + 2, because \f1 is Arial. The invoice letterhead selects
    // its fonts with the same k + 2, so the two must change together.
    for (size_t k = 0; k < intestazione.righe.size(); ++k)
        rtf << QStringLiteral("{\\f") + QString::number(k + 2) + QStringLiteral("\\fprq2") +
                   testoRtf(intestazione.righe[k].font) + QStringLiteral(";}");
    rtf << QStringLiteral("}");
    rtf << QStringLiteral("{\\info");
    rtf << QStringLiteral("{\\title Programma Fatture}");
    rtf << QStringLiteral("{\\author ") + testoRtf(autore) + QStringLiteral("}{\\operator Idem}}");
    // Of the 11906 twips of width the margins take 1985 and 1418, leaving 8503. The invoice's tab
    // stops and cell edges, near 8505 and 8570, are fitted to that width.
    rtf << QStringLiteral(
        "\\paperw11906\\paperh16838\\margl1985\\margr1418\\margt1134\\margb0\\viewscale75");
}

void prologoLista(ScrittoreRtf& rtf, const QString& autore) {
    rtf << QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\\deflang1033\\deflangfe1040");
    rtf << QStringLiteral("{\\fonttbl");
    rtf << QStringLiteral("{\\f0\\froman\\fcharset0\\fprq2{\\*\\panose "
                          "02020603050405020304}Times New Roman;}");
    rtf << QStringLiteral(
        "{\\f1\\fswiss\\fcharset0\\fprq2{\\*\\panose 020b0604020202020204}Arial;}");
    rtf << QStringLiteral(
        "{\\f2\\fmodern\\fcharset0\\fprq1{\\*\\panose 02070309020205020404}Courier New;}");
    rtf << QStringLiteral("}");
    // The leading ";" makes entry 0 the automatic colour, so the listed colours count from 1: \cf2
    // is blue and \cf12 is dark magenta, as the two hyperlink styles use them. The table's group
    // closes only in the next fragment.
    rtf << QStringLiteral(
        "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green255\\blue255;"
        "\\red0\\green255\\blue0;\\red255\\green0\\blue255;\\red255\\green0\\blue0;"
        "\\red255\\green255\\blue0;");
    rtf << QStringLiteral(
        "\\red255\\green255\\blue255;\\red0\\green0\\blue128;\\red0\\green128\\blue128;"
        "\\red0\\green128\\blue0;\\red128\\green0\\blue128;\\red128\\green0\\blue0;"
        "\\red128\\green128\\blue0;\\red128\\green128\\blue128;\\red192\\green192\\blue192;}");
    rtf << QStringLiteral("{\\stylesheet");
    rtf << QStringLiteral(
        "{\\nowidctlpar\\widctlpar\\adjustright \\fs20\\lang1040\\cgrid \\snext0 Normal;}");
    rtf << QStringLiteral("{\\*\\cs10 \\additive Default Paragraph Font;}");
    rtf << QStringLiteral("{\\s15\\nowidctlpar\\widctlpar\\adjustright\\f2\\fs20\\lang1040\\cgrid"
                          "\\sbasedon0\\snext15 Plain Text;}");
    rtf << QStringLiteral("{\\*\\cs16 \\additive \\ul\\cf2 \\sbasedon10");
    rtf << QStringLiteral(
        "Hyperlink;}{\\*\\cs17 \\additive \\ul\\cf12 \\sbasedon10 FollowedHyperlink;}");
    rtf << QStringLiteral("}");
    rtf << QStringLiteral("{\\info");
    rtf << QStringLiteral("{\\title STAMPA DOCUMENTI PRODOTTA DAL PROGRAMMA DI CONTABILITA'}");
    rtf << QStringLiteral("{\\author ") + testoRtf(autore) + QStringLiteral("}{\\operator }");
    rtf << QStringLiteral("{\\creatim\\yr1998\\mo2\\dy28\\hr3\\min33}");
    rtf << QStringLiteral("{\\revtim\\yr1998\\mo2\\dy28\\hr3\\min33}");
    rtf << QStringLiteral("{\\version2}{\\edmins0}{\\nofpages1}{\\nofwords63}{\\nofchars361}"
                          "{\\*\\company  }");
    rtf << QStringLiteral("{\\nofcharsws0}{\\vern73}");
    rtf << QStringLiteral("}");
    rtf << QStringLiteral(
        "\\paperw11906\\paperh16838\\margl1985\\margr851\\margt1021\\margb1134\\deftab709"
        "\\widowctrl\\ftnbj\\aenddoc\\hyphhotz283\\hyphcaps0\\formshade\\viewkind4\\viewscale100"
        "\\pgbrdrhead\\pgbrdrfoot\\fet0\\sectd\\linex0\\headery709\\footery709\\colsx709"
        "\\endnhere\\sectdefaultcl");
    rtf << QStringLiteral(
        "\\paperw15842\\paperh12242\\margl1418\\margr964\\margt1134\\margb1134\\widowctrl\\ftnbj"
        "\\aenddoc\\hyphhotz283\\hyphcaps0\\viewkind1\\viewscale100\\fet0\\sectd\\lndscpsxn"
        "\\psz1\\linex0\\headery709\\footery709\\colsx709\\sectdefaultcl");
}

// Only an exact -1 selects a default; other negative numbers are used as given. With the defaults
// the edges are 595, 1701, 5103, 6577, 8051, 9525, 10999 and 12473.
std::array<int, 8> bordiRigaTabella(double scostamento, double twipsPerCm) {
    static constexpr std::array<double, 8> larghezze{0.8, 1.95, 6, 2.6, 2.6, 2.6, 2.6, 2.6};
    const double o = scostamento == -1 ? 0.25 : scostamento;
    const double u = twipsPerCm == -1 ? 567 : twipsPerCm;
    // Each edge is kept as a 16-bit whole number (halves to even) and the
    // next one is built on it.
    const auto intero = [](double valore) {
        // The clamp keeps the value within 16 bits before the conversion, so an oversized scale
        // stops at 32767 instead of wrapping to a negative edge.
        return int(qint16(std::nearbyint(std::clamp(valore, -32768.0, 32767.0))));
    };
    std::array<int, 8> bordi{};
    bordi[0] = intero(u * (larghezze[0] + o));
    for (size_t i = 1; i < bordi.size(); ++i) bordi[i] = intero(u * larghezze[i] + bordi[i - 1]);
    return bordi;
}

// Writes the definition alone; the caller adds the eight cells and \row. In each turn the borders
// come before \cellx, because \cellx closes the description of its cell.
void ScriveRigaTabella(ScrittoreRtf& rtf, double scostamento, double twipsPerCm) {
    rtf << QStringLiteral("\\trowd");
    rtf << QStringLiteral("\\trgaph70\\trleft142\\trbrdrt\\brdrs\\brdrw10\\trbrdrl\\brdrs\\brdrw10"
                          "\\trbrdrb\\brdrs\\brdrw10\\trbrdrr\\brdrs\\brdrw10\\trbrdrh\\brdrs"
                          "\\brdrw10\\trbrdrv\\brdrs\\brdrw10");
    for (int bordo : bordiRigaTabella(scostamento, twipsPerCm)) {
        rtf << QStringLiteral("\\clvertalc\\clbrdrt\\brdrs\\brdrw10 \\clbrdrl\\brdrs\\brdrw10"
                              "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cltxlrtb");
        rtf << QStringLiteral("\\cellx") + QString::number(bordo);
    }
}
