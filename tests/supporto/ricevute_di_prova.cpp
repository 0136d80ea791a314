/*
 * Prepares the input for tests of received invoices: a filled FatturaPA, invoice XML joined from
 * strings, and ZIP archives written with libzip. The XML is put together by hand so that a test
 * decides the amounts, rates, prefix and format itself, whether or not they agree with one
 * another. The three functions share no state; the bytes from xmlAMano can serve as entries for
 * scriveZip.
 */
#include "supporto/ricevute_di_prova.h"

#include <QFile>

#include <gtest/gtest.h>
#include <zip.h>

FatturaPA fatturaDelCollega(const QString& numero, QDate data) {
    FatturaPA f;
    f.progressivo = QStringLiteral("00042");
    f.cedente.partitaIva = QStringLiteral("09876543217");
    f.cedente.codiceFiscale = QStringLiteral("BNCLCU75C10H501X");
    f.cedente.nome = QStringLiteral("Luca");
    f.cedente.cognome = QStringLiteral("Bianchi");
    f.cedente.indirizzo = QStringLiteral("Via Roma 1");
    f.cedente.cap = QStringLiteral("00184");
    f.cedente.comune = QStringLiteral("Roma");
    f.cedente.provincia = QStringLiteral("RM");
    // The customer's tax identifiers come from the shared constants, while name and address are
    // written out here.
    f.cessionario.partitaIva = NOSTRA_PARTITA_IVA;
    f.cessionario.codiceFiscale = NOSTRO_CODICE_FISCALE;
    f.cessionario.nome = QStringLiteral("Mario");
    f.cessionario.cognome = QStringLiteral("Rossi");
    f.cessionario.indirizzo = QStringLiteral("Via Toledo 100");
    f.cessionario.cap = QStringLiteral("80134");
    f.cessionario.comune = QStringLiteral("Napoli");
    f.cessionario.provincia = QStringLiteral("NA");
    f.data = data;
    f.numero = numero;
    f.aliquotaIva = 22;
    f.aliquotaInps = 4;
    f.aliquotaRitenuta = 20;
    // The amounts follow from one another: 4% of 1000 is 40, 22% of 1040 is 228.80, and together
    // they make 1268.80. The withholding is 20% of 1000, so 200, which leaves 1068.80 to pay. A
    // change to one of them calls for recomputing the others.
    f.onorario = 1000;
    f.inps = 40;
    f.iva = 228.8;
    f.totaleFattura = 1268.8;
    f.ritenuta = 200;
    f.daPagare = 1068.8;
    // The single line carries the whole fee, so the lines add up to onorario.
    f.linee = {{QStringLiteral("Collaudo strutturale del capannone di via Appia"), 1000, false}};
    return f;
}

// Writes one header and then one body for each entry of corpi. Only the number and the
// descriptions are escaped; the other values go in as they are, which lets datiGenerali and
// pagamento hold ready-made XML elements but requires them to be well formed.
QByteArray xmlAMano(const QList<CorpoAMano>& corpi, const QString& partitaIvaCliente,
                    const QString& prefisso, const QString& formato) {
    // With the prefix "p" the root is p:FatturaElettronica and declares xmlns:p; without one it
    // declares the default namespace. The elements inside never bear the prefix, so with a prefix
    // they belong to no namespace.
    const QString p = prefisso.isEmpty() ? QString() : prefisso + QLatin1Char(':');
    const QString dichiarazione = prefisso.isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + prefisso;
    // The same formato fills the versione attribute and FormatoTrasmissione, so the two agree.
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<") + p +
                QStringLiteral("FatturaElettronica versione=\"") + formato + QStringLiteral("\" ") +
                dichiarazione +
                QStringLiteral("=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\">"
                               "<FatturaElettronicaHeader><DatiTrasmissione><IdTrasmittente><IdPaese>IT"
                               "</IdPaese><IdCodice>05555555555</IdCodice></IdTrasmittente>"
                               "<ProgressivoInvio>A1</ProgressivoInvio><FormatoTrasmissione>") +
                formato +
                QStringLiteral("</FormatoTrasmissione><CodiceDestinatario>0000000</CodiceDestinatario>"
                               "</DatiTrasmissione><CedentePrestatore><DatiAnagrafici><IdFiscaleIVA>"
                               "<IdPaese>IT</IdPaese><IdCodice>05555555555</IdCodice></IdFiscaleIVA>"
                               "<Anagrafica><Denominazione>Cartoleria Esposito S.r.l.</Denominazione>"
                               "</Anagrafica><RegimeFiscale>RF01</RegimeFiscale></DatiAnagrafici><Sede>"
                               "<Indirizzo>Corso Umberto I</Indirizzo><NumeroCivico>22</NumeroCivico>"
                               "<CAP>80138</CAP><Comune>Napoli</Comune><Provincia>NA</Provincia>"
                               "<Nazione>IT</Nazione></Sede></CedentePrestatore><CessionarioCommittente>"
                               "<DatiAnagrafici><IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>") +
                partitaIvaCliente +
                QStringLiteral("</IdCodice></IdFiscaleIVA><Anagrafica><Nome>Mario</Nome><Cognome>Rossi"
                               "</Cognome></Anagrafica></DatiAnagrafici><Sede><Indirizzo>Via Toledo 100"
                               "</Indirizzo><CAP>80134</CAP><Comune>Napoli</Comune><Nazione>IT</Nazione>"
                               "</Sede></CessionarioCommittente></FatturaElettronicaHeader>");
    for (const CorpoAMano& c : corpi) {
        x += QStringLiteral("<FatturaElettronicaBody><DatiGenerali><DatiGeneraliDocumento><TipoDocumento>") +
             c.tipo + QStringLiteral("</TipoDocumento><Divisa>EUR</Divisa><Data>") + c.data +
             QStringLiteral("</Data><Numero>") + c.numero.toHtmlEscaped() + QStringLiteral("</Numero>") +
             c.datiGenerali +
             (c.totale.isEmpty() ? QString()
                                 : QStringLiteral("<ImportoTotaleDocumento>") + c.totale +
                                       QStringLiteral("</ImportoTotaleDocumento>")) +
             QStringLiteral("</DatiGeneraliDocumento></DatiGenerali><DatiBeniServizi>");
        // Line numbers restart from 1 in each body.
        int n = 0;
        // Each summary yields one detail line with the same amount, rate and Natura, so lines and
        // summaries match. Only the first line bears the body's description; the others read
        // "Altro".
        for (const RiepilogoAMano& r : c.riepiloghi) {
            ++n;
            x += QStringLiteral("<DettaglioLinee><NumeroLinea>") + QString::number(n) +
                 QStringLiteral("</NumeroLinea><Descrizione>") +
                 (n == 1 ? c.descrizione : QStringLiteral("Altro")).toHtmlEscaped() +
                 QStringLiteral("</Descrizione><PrezzoUnitario>") + r.imponibile +
                 QStringLiteral("</PrezzoUnitario><PrezzoTotale>") + r.imponibile +
                 QStringLiteral("</PrezzoTotale><AliquotaIVA>") + r.aliquota +
                 QStringLiteral("</AliquotaIVA>") +
                 (r.natura.isEmpty() ? QString() : QStringLiteral("<Natura>") + r.natura + QStringLiteral("</Natura>")) +
                 QStringLiteral("</DettaglioLinee>");
        }
        // A second pass, because the format wants the summaries after all the detail lines. The
        // tax is written as the test gave it and is not computed from amount and rate.
        for (const RiepilogoAMano& r : c.riepiloghi)
            x += QStringLiteral("<DatiRiepilogo><AliquotaIVA>") + r.aliquota + QStringLiteral("</AliquotaIVA>") +
                 (r.natura.isEmpty() ? QString() : QStringLiteral("<Natura>") + r.natura + QStringLiteral("</Natura>")) +
                 QStringLiteral("<ImponibileImporto>") + r.imponibile +
                 QStringLiteral("</ImponibileImporto><Imposta>") + r.imposta +
                 QStringLiteral("</Imposta></DatiRiepilogo>");
        x += QStringLiteral("</DatiBeniServizi>") + c.pagamento + QStringLiteral("</FatturaElettronicaBody>");
    }
    // The closing tag needs the same prefix as the opening one, or the XML would not be well
    // formed.
    x += QStringLiteral("</") + p + QStringLiteral("FatturaElettronica>\n");
    return x.toUtf8();
}

// Returns void because the ASSERT macros leave the function with a plain return.
void scriveZip(const QString& percorso, const QList<QPair<QString, QByteArray>>& voci) {
    int errore = 0;
    // Creates the archive when it is missing and discards the entries of an existing one.
    zip_t* z = zip_open(QFile::encodeName(percorso).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errore);
    ASSERT_NE(z, nullptr);
    for (const auto& [nome, contenuto] : voci) {
        // The final 0 leaves the bytes with the caller: libzip keeps only a pointer and reads them
        // at zip_close, so voci has to stay alive and unchanged until then.
        zip_source_t* s = zip_source_buffer(z, contenuto.constData(), zip_uint64_t(contenuto.size()), 0);
        ASSERT_NE(s, nullptr);
        ASSERT_GE(zip_file_add(z, nome.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8), 0);
    }
    // The archive is written to disk only here, so errors in writing show up in this result.
    ASSERT_EQ(zip_close(z), 0);
}
