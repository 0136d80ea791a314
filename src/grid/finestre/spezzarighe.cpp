/*
 * Wraps text with Qt's own text layout, so breaks follow the font's real metrics. Each paragraph
 * gets a layout of its own, and its lines are copied out in order as plain strings.
 */
#include "grid/finestre/spezzarighe.h"

#include <QFont>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTextOption>

QStringList SpezzaRighe(const QString& testo, const QFont& font, int larghezza) {
    static const QRegularExpression acapo(QStringLiteral("\r\n|\n"));
    QTextOption opzione;
    opzione.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList righe;
    const QStringList paragrafi = testo.split(acapo);
    for (qsizetype p = 0; p < paragrafi.size(); ++p) {
        QString paragrafo = paragrafi[p];
        while (paragrafo.endsWith(QLatin1Char(' '))) paragrafo.chop(1);
        const QString prefisso = p > 0 ? QStringLiteral("\r\n") : QString();
        QTextLayout layout(paragrafo, font);
        layout.setTextOption(opzione);
        layout.beginLayout();
        bool prima = true;
        for (QTextLine riga = layout.createLine(); riga.isValid(); riga = layout.createLine()) {
            // The line has no extent until it is given a width, so this comes before textStart and
            // textLength are read. A zero or negative width is raised to one pixel.
            riga.setLineWidth(qMax(1, larghezza));
            const QString pezzo = paragrafo.mid(riga.textStart(), riga.textLength());
            righe << (prima ? prefisso + pezzo : pezzo);
            prima = false;
        }
        layout.endLayout();
        if (prima) righe << prefisso; // an empty paragraph is one empty line
    }
    return righe;
}
