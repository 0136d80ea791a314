/*
 * Builds a readable HTML page from an electronic invoice that has already been parsed.
 * htmlFatturaPA writes the head, the two parties and then one section for each body, which corpo
 * assembles table by table. Values from the invoice are escaped where they enter the markup, while
 * the small helpers return finished HTML that must not be escaped again. Numbers and dates are
 * shown in the Italian way, and known codes are replaced by their names.
 */
#include "invoice/elettronica/vistafatturapa.h"

#include <QHash>
#include <QLocale>

namespace {

// Needed for text taken from the invoice: a description such as "A < B & C" would otherwise be
// read as markup.
QString h(const QString& testo) {
    return testo.toHtmlEscaped();
}

// An amount of the file as an Italian reads it ("1.234,50"); the text
// itself when it is not a number.
QString importo(const QString& testo) {
    // The fallback is escaped because the callers put the result straight into the page; a
    // formatted number needs no escaping.
    const std::optional<double> valore = numeroXml(testo);
    if (!valore) return h(testo);
    return QLocale(QLocale::Italian).toString(*valore, 'f', 2);
}

// Whole rates lose their decimals: "22.00" gives "22%", while "10.50" gives "10,50%". Text that is
// not a number comes back escaped and without the percent sign.
QString percentuale(const QString& testo) {
    const std::optional<double> valore = numeroXml(testo);
    if (!valore) return h(testo);
    QString t = QLocale(QLocale::Italian).toString(*valore, 'f', 2);
    if (t.endsWith(QStringLiteral(",00"))) t.chop(3);
    return t + QLatin1Char('%');
}

// Both arguments go in as HTML, so the caller escapes them first. An empty value gives no row at
// all, which lets callers pass optional fields without testing them.
QString riga(const QString& etichetta, const QString& valore) {
    if (valore.isEmpty()) return {};
    return QStringLiteral("<tr><th>") + etichetta + QStringLiteral("</th><td>") + valore +
           QStringLiteral("</td></tr>");
}

// Returns one table cell, so the caller must place it inside a row. titolo goes in as it is; the
// party's own data is escaped. Missing details leave no empty line behind.
QString soggetto(const QString& titolo, const SoggettoLetto& s) {
    QString t = QStringLiteral("<td class=\"parte\"><h3>") + titolo + QStringLiteral("</h3><p><b>") +
                h(s.nominativo()) + QStringLiteral("</b><br>");
    if (!s.indirizzoCompleto().isEmpty()) t += h(s.indirizzoCompleto()) + QStringLiteral("<br>");
    // The trim removes the blank left when the postal code or the municipality is missing. The
    // text is still plain here and is escaped as a whole when added below, so escaping the parts
    // as well would do it twice.
    const QString luogo = (s.cap + QLatin1Char(' ') + s.comune).trimmed() +
                          (s.provincia.isEmpty() ? QString() : QStringLiteral(" (") + s.provincia + QLatin1Char(')'));
    if (!luogo.trimmed().isEmpty()) t += h(luogo) + QStringLiteral("<br>");
    // The country is written only for a party outside Italy.
    if (!s.nazione.isEmpty() && s.nazione != u"IT") t += h(s.nazione) + QStringLiteral("<br>");
    // The country code is put in front of the number, as in "IT" followed by the digits.
    if (!s.partitaIva.isEmpty())
        t += QStringLiteral("Partita IVA: ") + h(s.paese + s.partitaIva) + QStringLiteral("<br>");
    if (!s.codiceFiscale.isEmpty())
        t += QStringLiteral("Codice Fiscale: ") + h(s.codiceFiscale) + QStringLiteral("<br>");
    return t + QStringLiteral("</p></td>");
}

// A natura code takes the place of the rate: with natura "N2.2" and rate "0.00" the cell shows
// "N2.2", not "0%".
QString aliquotaONatura(const QString& aliquota, const QString& natura) {
    if (!natura.isEmpty()) return h(natura);
    return percentuale(aliquota);
}

// Writes one body in reading order: heading, general data, lines, VAT summary, totals, then
// payments and attachments. Each block closes its own table or list, so a block can be added or
// moved whole. The class names used here must match the style rules in htmlFatturaPA.
QString corpo(const CorpoLetto& c) {
    QString t = QStringLiteral("<h2>") + h(nomeTipoDocumento(c.tipoDocumento)) +
                QStringLiteral(" n. ") + h(c.numero) + QStringLiteral(" del ") +
                h(dataXmlInItaliano(c.data)) + QStringLiteral("</h2>");
    t += QStringLiteral("<table class=\"dati\">");
    // An unknown type code stands in for its own name, so "TD99" would read "TD99 - TD99".
    t += riga(QStringLiteral("Tipo documento"), h(c.tipoDocumento + QStringLiteral(" - ") +
                                                  nomeTipoDocumento(c.tipoDocumento)));
    // The currency is shown only when it is not the euro; an empty one gives no row, because riga
    // drops it.
    if (c.divisa != u"EUR") t += riga(QStringLiteral("Valuta"), h(c.divisa));
    // Each causale gets a row of its own, and so does each linked invoice below.
    for (const QString& causale : c.causali) t += riga(QStringLiteral("Causale"), h(causale));
    for (const QString& collegata : c.fattureCollegate)
        t += riga(QStringLiteral("Fattura collegata"), h(collegata));
    t += QStringLiteral("</table>");

    t += QStringLiteral("<h3>Dettaglio</h3><table class=\"righe\"><tr><th>N.</th><th>Descrizione</th>"
                        "<th>Quantità</th><th>Prezzo unitario</th><th>Importo</th><th>IVA</th></tr>");
    for (const LineaLetta& l : c.linee) {
        // Up to 12 significant digits without trailing zeros, so "2.00" reads "2" and "1.50" reads
        // "1,5". The unit is added only beside a quantity; without one the cell stays empty.
        const QString quantita = l.quantita.isEmpty()
                                     ? QString()
                                     : QLocale(QLocale::Italian).toString(numeroXml(l.quantita).value_or(0), 'g', 12) +
                                           (l.unitaMisura.isEmpty() ? QString() : QLatin1Char(' ') + h(l.unitaMisura));
        // The description is escaped before its line ends become <br>; the other way round, the
        // tags would be escaped and shown as text.
        t += QStringLiteral("<tr><td>") + h(l.numero) + QStringLiteral("</td><td>") +
             h(l.descrizione).replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
             QStringLiteral("</td><td class=\"n\">") + quantita + QStringLiteral("</td><td class=\"n\">") +
             importo(l.prezzoUnitario) + QStringLiteral("</td><td class=\"n\">") +
             importo(l.prezzoTotale) + QStringLiteral("</td><td class=\"n\">") +
             aliquotaONatura(l.aliquotaIva, l.natura) + QStringLiteral("</td></tr>");
    }
    t += QStringLiteral("</table>");

    t += QStringLiteral("<h3>Riepilogo IVA</h3><table class=\"righe\"><tr><th>Aliquota o natura</th>"
                        "<th>Imponibile</th><th>Imposta</th><th>Esigibilità</th>"
                        "<th>Riferimento normativo</th></tr>");
    // One row for each summary entry. The codes I, D and S are spelled out; a different value is
    // shown as it stands, escaped, so that nothing in the invoice is hidden.
    for (const RiepilogoLetto& r : c.riepiloghi)
        t += QStringLiteral("<tr><td class=\"n\">") + aliquotaONatura(r.aliquotaIva, r.natura) +
             QStringLiteral("</td><td class=\"n\">") + importo(r.imponibile) +
             QStringLiteral("</td><td class=\"n\">") + importo(r.imposta) +
             QStringLiteral("</td><td>") +
             (r.esigibilita == u"I"   ? QStringLiteral("immediata")
              : r.esigibilita == u"D" ? QStringLiteral("differita")
              : r.esigibilita == u"S" ? QStringLiteral("scissione dei pagamenti")
                                      : h(r.esigibilita)) +
             QStringLiteral("</td><td>") + h(r.riferimentoNormativo) + QStringLiteral("</td></tr>");
    t += QStringLiteral("</table>");

    t += QStringLiteral("<table class=\"dati\">");
    // The bracket explains how the contribution comes about: amount 20.00, rate 4.00 on 500.00 and
    // VAT 22.00 give "20,00 (4% di 500,00, IVA 22%)". Without a taxable amount the "di" part is
    // left out.
    for (const CassaLetta& k : c.casse)
        t += riga(QStringLiteral("Contributo cassa ") + h(k.tipo),
                  importo(k.importo) + QStringLiteral(" (") + percentuale(k.aliquota) +
                      (k.imponibile.isEmpty() ? QString() : QStringLiteral(" di ") + importo(k.imponibile)) +
                      QStringLiteral(", IVA ") + aliquotaONatura(k.aliquotaIva, k.natura) + QLatin1Char(')'));
    for (const RitenutaLetta& r : c.ritenute)
        t += riga(QStringLiteral("Ritenuta d'acconto"),
                  importo(r.importo) + (r.aliquota.isEmpty() ? QString() : QStringLiteral(" (") + percentuale(r.aliquota) + QLatin1Char(')')) +
                      (r.causale.isEmpty() ? QString() : QStringLiteral(", causale ") + h(r.causale)));
    // The word "virtuale" stands in for a missing amount; with an empty value riga would drop the
    // row and the stamp duty would go unseen.
    if (c.conBollo)
        t += riga(QStringLiteral("Imposta di bollo"),
                  c.bollo.isEmpty() ? QStringLiteral("virtuale") : importo(c.bollo));
    if (!c.arrotondamento.isEmpty()) t += riga(QStringLiteral("Arrotondamento"), importo(c.arrotondamento));
    // The bold tags keep the value from being empty, so the total has its row even when the amount
    // is missing.
    t += riga(QStringLiteral("Totale documento"),
              QStringLiteral("<b>") + importo(c.totale) + QStringLiteral("</b>"));
    t += QStringLiteral("</table>");

    // The heading and the table are left out together when there are no payments, unlike the lines
    // and the VAT summary, whose headings are written in any case.
    if (!c.pagamenti.isEmpty()) {
        t += QStringLiteral("<h3>Pagamento</h3><table class=\"righe\"><tr><th>Condizioni</th>"
                            "<th>Modalità</th><th>Scadenza</th><th>Importo</th><th>IBAN</th></tr>");
        // One row for each payment, so instalments appear one under the other. Conditions TP01 to
        // TP03 are put into words; another code is shown as it is.
        for (const PagamentoLetto& p : c.pagamenti)
            t += QStringLiteral("<tr><td>") +
                 (p.condizioni == u"TP01"   ? QStringLiteral("a rate")
                  : p.condizioni == u"TP02" ? QStringLiteral("completo")
                  : p.condizioni == u"TP03" ? QStringLiteral("anticipo")
                                            : h(p.condizioni)) +
                 QStringLiteral("</td><td>") + h(nomeModalitaPagamento(p.modalita)) +
                 QStringLiteral("</td><td>") + h(dataXmlInItaliano(p.scadenza)) +
                 QStringLiteral("</td><td class=\"n\">") + importo(p.importo) +
                 QStringLiteral("</td><td>") + h(p.iban) + QStringLiteral("</td></tr>");
        t += QStringLiteral("</table>");
    }
    // Attachments are listed by name, with format and description when given; their content is not
    // put into the page.
    if (!c.allegati.isEmpty()) {
        t += QStringLiteral("<h3>Allegati</h3><ul>");
        for (const AllegatoLetto& a : c.allegati)
            t += QStringLiteral("<li>") + h(a.nome) +
                 (a.formato.isEmpty() ? QString() : QStringLiteral(" (") + h(a.formato) + QLatin1Char(')')) +
                 (a.descrizione.isEmpty() ? QString() : QStringLiteral(": ") + h(a.descrizione)) +
                 QStringLiteral("</li>");
        t += QStringLiteral("</ul>");
    }
    return t;
}

} // namespace

// The table is built at the first call and then reused. The result is plain text, not HTML, so a
// caller writing a page must escape it, apostrophes and unknown codes included.
QString nomeTipoDocumento(const QString& codice) {
    static const QHash<QString, QString> nomi = {
        {QStringLiteral("TD01"), QStringLiteral("Fattura")},
        {QStringLiteral("TD02"), QStringLiteral("Acconto/anticipo su fattura")},
        {QStringLiteral("TD03"), QStringLiteral("Acconto/anticipo su parcella")},
        {QStringLiteral("TD04"), QStringLiteral("Nota di credito")},
        {QStringLiteral("TD05"), QStringLiteral("Nota di debito")},
        {QStringLiteral("TD06"), QStringLiteral("Parcella")},
        {QStringLiteral("TD16"), QStringLiteral("Integrazione fattura reverse charge interno")},
        {QStringLiteral("TD17"), QStringLiteral("Integrazione/autofattura per acquisto servizi dall'estero")},
        {QStringLiteral("TD18"), QStringLiteral("Integrazione per acquisto di beni intracomunitari")},
        {QStringLiteral("TD19"), QStringLiteral("Integrazione/autofattura per acquisto di beni ex art. 17 c. 2 DPR 633/72")},
        {QStringLiteral("TD20"), QStringLiteral("Autofattura per regolarizzazione e integrazione delle fatture")},
        {QStringLiteral("TD21"), QStringLiteral("Autofattura per splafonamento")},
        {QStringLiteral("TD22"), QStringLiteral("Estrazione beni da Deposito IVA")},
        {QStringLiteral("TD23"), QStringLiteral("Estrazione beni da Deposito IVA con versamento dell'IVA")},
        {QStringLiteral("TD24"), QStringLiteral("Fattura differita (art. 21, comma 4, lett. a)")},
        {QStringLiteral("TD25"), QStringLiteral("Fattura differita (art. 21, comma 4, terzo periodo, lett. b)")},
        {QStringLiteral("TD26"), QStringLiteral("Cessione di beni ammortizzabili e passaggi interni")},
        {QStringLiteral("TD27"), QStringLiteral("Fattura per autoconsumo o cessioni gratuite senza rivalsa")},
        {QStringLiteral("TD28"), QStringLiteral("Acquisti da San Marino con IVA")},
    };
    // The second argument is the fallback: a code outside the table is returned unchanged, so it
    // still shows on the page.
    return nomi.value(codice, codice);
}

// Not every MP code has a name here: "MP10", for example, comes back as "MP10". An empty code
// gives an empty name.
QString nomeModalitaPagamento(const QString& codice) {
    static const QHash<QString, QString> nomi = {
        {QStringLiteral("MP01"), QStringLiteral("Contanti")},
        {QStringLiteral("MP02"), QStringLiteral("Assegno")},
        {QStringLiteral("MP03"), QStringLiteral("Assegno circolare")},
        {QStringLiteral("MP05"), QStringLiteral("Bonifico")},
        {QStringLiteral("MP08"), QStringLiteral("Carta di pagamento")},
        {QStringLiteral("MP09"), QStringLiteral("RID")},
        {QStringLiteral("MP12"), QStringLiteral("RIBA")},
        {QStringLiteral("MP13"), QStringLiteral("MAV")},
        {QStringLiteral("MP18"), QStringLiteral("Bollettino di c/c postale")},
        {QStringLiteral("MP19"), QStringLiteral("SEPA Direct Debit")},
        {QStringLiteral("MP23"), QStringLiteral("PagoPA")},
    };
    return codice.isEmpty() ? QString() : nomi.value(codice, codice);
}

// firma is the text shown after "file firmato"; when it is empty the page does not mention a
// signature. Nothing is checked here: the text is taken as the caller gives it.
QString htmlFatturaPA(const FatturaLetta& fattura, const QString& firma) {
    // The styles are written into the page itself, so it needs no other file to be displayed. The
    // classes "righe", "dati", "parte" and "n" are the ones soggetto and corpo use; a renamed
    // class must change in both places.
    QString t = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"it\"><head><meta charset=\"utf-8\"><title>Fattura elettronica</title>"
        "<style>body{font-family:sans-serif;font-size:10pt}table{border-collapse:collapse;width:100%}"
        "table.righe th,table.righe td{border:1px solid #888;padding:2px 4px}"
        "table.dati th{text-align:left;width:30%;font-weight:normal}td.n{text-align:right}"
        "td.parte{vertical-align:top;width:50%}h2{margin-top:16pt}</style></head><body>\n");
    t += QStringLiteral("<p>Fattura elettronica, formato ") + h(fattura.formato) +
         (fattura.progressivo.isEmpty() ? QString() : QStringLiteral(", invio n. ") + h(fattura.progressivo)) +
         (firma.isEmpty() ? QString() : QStringLiteral(", file firmato: ") + h(firma)) + QStringLiteral("</p>");
    // The two cells share one row, so supplier and customer stand side by side, each half the
    // width.
    t += QStringLiteral("<table><tr>") + soggetto(QStringLiteral("Cedente/Prestatore"), fattura.cedente) +
         soggetto(QStringLiteral("Cessionario/Committente"), fattura.cessionario) +
         QStringLiteral("</tr></table>\n");
    // One file can carry several invoices between the same two parties, so the parties are written
    // once and each body follows with its own heading.
    for (const CorpoLetto& c : fattura.corpi) t += corpo(c) + QLatin1Char('\n');
    return t + QStringLiteral("</body></html>\n");
}
