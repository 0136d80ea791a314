/*
 * Turns a filled-in FatturaPA into the bytes of its XML file, and supplies the codes, legal
 * references and file name that go with it. xmlFatturaPA drives the work: it opens the root
 * element, then intestazione writes the parties and corpo writes totals, lines, VAT summaries and
 * payment, all through one shared Scrittore. Elements go out in the order of the calls, and the
 * FatturaPA schema fixes that order, so moving a call can make the file invalid. Amounts such as
 * VAT, contributions and total due are taken from the structure as given, and nothing here checks
 * that they agree.
 */
#include "invoice/elettronica/fatturapa.h"

#include "invoice/dichiarazioni.h"
#include "invoice/elettronica/testifatturapa.h"

#include <QXmlStreamWriter>

namespace {
const QString SPAZIO_NOMI = QStringLiteral("http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2");
const QString NATURA_ESCLUSA = QStringLiteral("N1");
const QString NATURA_NON_SOGGETTA = QStringLiteral("N2.2");
constexpr int LUNGHEZZA_DESCRIZIONE = 1000; // the schema's bound

// The summary of one rate: lines and contributions at that rate.
struct Riepilogo {
    double aliquota = 0;
    // Empty when VAT is charged at the rate above; corpo relies on this to decide whether
    // EsigibilitaIVA is written.
    QString natura;
    double imponibile = 0;
    double imposta = 0;
    QString riferimento;
};

class Scrittore {
public:
    // The writer appends straight into the caller's array, which must outlive this object.
    explicit Scrittore(QByteArray* destinazione) : xml(destinazione) {
        // Indentation is part of the bytes produced, so changing it makes the same invoice come
        // out as different content.
        xml.setAutoFormatting(true);
        xml.setAutoFormattingIndent(2);
    }
    void apre(const QString& nome) { xml.writeStartElement(nome); }
    void chiude() { xml.writeEndElement(); }
    void valore(const QString& nome, const QString& testo) { xml.writeTextElement(nome, testo); }
    // An optional value: nothing when empty.
    void seValore(const QString& nome, const QString& testo) {
        if (!testo.isEmpty()) valore(nome, testo);
    }
    QXmlStreamWriter xml;
};

// The country is written separately as IT, so codice must be the bare number without that prefix.
void idFiscale(Scrittore& s, const QString& nome, const QString& codice) {
    s.apre(nome);
    s.valore(QStringLiteral("IdPaese"), QStringLiteral("IT"));
    s.valore(QStringLiteral("IdCodice"), codice);
    s.chiude();
}

// A company name wins: Nome and Cognome are written only when denominazione is empty, because the
// schema accepts one form or the other.
void anagrafica(Scrittore& s, const SoggettoFatturaPA& soggetto) {
    s.apre(QStringLiteral("Anagrafica"));
    if (!soggetto.denominazione.isEmpty()) {
        s.valore(QStringLiteral("Denominazione"), testoLatino(soggetto.denominazione, 80));
    } else {
        s.valore(QStringLiteral("Nome"), testoLatino(soggetto.nome, 60));
        s.valore(QStringLiteral("Cognome"), testoLatino(soggetto.cognome, 60));
    }
    s.chiude();
}

// Only the province may be left out; the other values are written even when empty, so they have to
// be filled in beforehand.
void sede(Scrittore& s, const SoggettoFatturaPA& soggetto) {
    s.apre(QStringLiteral("Sede"));
    s.valore(QStringLiteral("Indirizzo"), testoLatino(soggetto.indirizzo, 60));
    s.valore(QStringLiteral("CAP"), soggetto.cap);
    s.valore(QStringLiteral("Comune"), testoLatino(soggetto.comune, 60));
    s.seValore(QStringLiteral("Provincia"), soggetto.provincia);
    s.valore(QStringLiteral("Nazione"), QStringLiteral("IT"));
    s.chiude();
}

// An invalid date gives an empty string, which is why optional dates are tested with isValid
// before they get here.
QString data(const QDate& giorno) {
    return giorno.toString(Qt::ISODate);
}

void intestazione(Scrittore& s, const FatturaPA& f) {
    s.apre(QStringLiteral("FatturaElettronicaHeader"));

    s.apre(QStringLiteral("DatiTrasmissione"));
    // The seller is also named as the transmitter, so one VAT number serves both elements.
    idFiscale(s, QStringLiteral("IdTrasmittente"), f.cedente.partitaIva);
    s.valore(QStringLiteral("ProgressivoInvio"), f.progressivo);
    s.valore(QStringLiteral("FormatoTrasmissione"), QStringLiteral("FPR12"));
    s.valore(QStringLiteral("CodiceDestinatario"), f.codiceDestinatario);
    // The certified mail address counts only with the all-zero recipient code; with any other code
    // pec is ignored.
    if (f.codiceDestinatario == QLatin1String("0000000"))
        s.seValore(QStringLiteral("PECDestinatario"), f.pec);
    s.chiude();

    s.apre(QStringLiteral("CedentePrestatore"));
    s.apre(QStringLiteral("DatiAnagrafici"));
    idFiscale(s, QStringLiteral("IdFiscaleIVA"), f.cedente.partitaIva);
    s.seValore(QStringLiteral("CodiceFiscale"), f.cedente.codiceFiscale);
    anagrafica(s, f.cedente);
    s.seValore(QStringLiteral("AlboProfessionale"), testoLatino(f.albo, 60));
    s.seValore(QStringLiteral("ProvinciaAlbo"), f.provinciaAlbo);
    s.seValore(QStringLiteral("NumeroIscrizioneAlbo"), testoAscii(f.numeroAlbo, 60));
    s.valore(QStringLiteral("RegimeFiscale"), regimeFiscale(f.regime));
    s.chiude();
    sede(s, f.cedente);
    s.chiude();

    s.apre(QStringLiteral("CessionarioCommittente"));
    s.apre(QStringLiteral("DatiAnagrafici"));
    // A customer without a VAT number is identified by the fiscal code alone.
    if (!f.cessionario.partitaIva.isEmpty())
        idFiscale(s, QStringLiteral("IdFiscaleIVA"), f.cessionario.partitaIva);
    s.seValore(QStringLiteral("CodiceFiscale"), f.cessionario.codiceFiscale);
    anagrafica(s, f.cessionario);
    s.chiude();
    sede(s, f.cessionario);
    s.chiude();

    s.chiude();
}

// This one test governs the DatiRitenuta block and the Ritenuta marks on fee lines and on the TC22
// contribution, so that they appear together or not at all.
bool conRitenuta(const FatturaPA& f) {
    return f.ritenuta > 0;
}

// The VAT rate and nature of the fees and contributions.
double aliquotaOnorari(const FatturaPA& f) {
    return f.regime == RegimeOrdinario ? f.aliquotaIva : 0;
}
// Goes hand in hand with aliquotaOnorari: outside RegimeOrdinario the rate is 0 and this nature
// explains why, while an empty result makes seValore skip the element.
QString naturaOnorari(const FatturaPA& f) {
    return f.regime == RegimeOrdinario ? QString() : NATURA_NON_SOGGETTA;
}

// The amount is written as received, not recomputed from rate and base; the caller also decides
// whether the contribution is subject to withholding.
void cassa(Scrittore& s, const FatturaPA& f, const QString& tipo, double aliquota, double importo,
           double imponibile, bool ritenuta) {
    s.apre(QStringLiteral("DatiCassaPrevidenziale"));
    s.valore(QStringLiteral("TipoCassa"), tipo);
    s.valore(QStringLiteral("AlCassa"), aliquotaXml(aliquota));
    s.valore(QStringLiteral("ImportoContributoCassa"), importoXml(importo));
    s.valore(QStringLiteral("ImponibileCassa"), importoXml(imponibile));
    s.valore(QStringLiteral("AliquotaIVA"), aliquotaXml(aliquotaOnorari(f)));
    if (ritenuta) s.valore(QStringLiteral("Ritenuta"), QStringLiteral("SI"));
    s.seValore(QStringLiteral("Natura"), naturaOnorari(f));
    s.chiude();
}

// Gives at most two summaries, fees with contributions first and expenses second. Contributions
// alone are enough to open the first one, even without a fee line.
QList<Riepilogo> riepiloghi(const FatturaPA& f) {
    QList<Riepilogo> elenco;
    bool onorari = f.inps > 0 || f.l681 > 0;
    bool spese = false;
    // The conditional picks which of the two flags to set, so each line marks its own group as
    // present.
    for (const LineaFatturaPA& linea : f.linee) (linea.spesa ? spese : onorari) = true;
    if (onorari) {
        Riepilogo r;
        r.aliquota = aliquotaOnorari(f);
        r.natura = naturaOnorari(f);
        // Uses the fee total and not the sum of the lines: 1000 of fees, 40 of inps and 41.60 of
        // l681 give a base of 1081.60. The expenses below are instead added up line by line.
        r.imponibile = f.onorario + f.inps + f.l681;
        r.imposta = f.regime == RegimeOrdinario ? f.iva : 0;
        if (!r.natura.isEmpty()) r.riferimento = riferimentoNormativo(f.regime);
        elenco << r;
    }
    if (spese) {
        Riepilogo r;
        r.natura = NATURA_ESCLUSA;
        for (const LineaFatturaPA& linea : f.linee)
            if (linea.spesa) r.imponibile += linea.importo;
        r.riferimento = RIFERIMENTO_SPESE;
        elenco << r;
    }
    return elenco;
}

void pagamento(Scrittore& s, const FatturaPA& f);

void corpo(Scrittore& s, const FatturaPA& f) {
    // Computed before anything is written, because the stamp duty near the top depends on the same
    // summaries that are printed after the lines.
    const QList<Riepilogo> elenco = riepiloghi(f);
    double fuoriIva = 0;
    // Fees at rate zero and expenses count together: 70 of fees outside VAT and 10 of expenses
    // give 80, while with fees taxed at 22 only the 10 would count.
    for (const Riepilogo& r : elenco)
        if (r.aliquota == 0) fuoriIva += r.imponibile;

    s.apre(QStringLiteral("FatturaElettronicaBody"));
    s.apre(QStringLiteral("DatiGenerali"));
    s.apre(QStringLiteral("DatiGeneraliDocumento"));
    s.valore(QStringLiteral("TipoDocumento"), tipoDocumentoFatturaPA(f.tipo));
    s.valore(QStringLiteral("Divisa"), QStringLiteral("EUR"));
    s.valore(QStringLiteral("Data"), data(f.data));
    s.valore(QStringLiteral("Numero"), testoAscii(f.numero, 20));
    if (conRitenuta(f)) {
        s.apre(QStringLiteral("DatiRitenuta"));
        s.valore(QStringLiteral("TipoRitenuta"), QStringLiteral("RT01"));
        s.valore(QStringLiteral("ImportoRitenuta"), importoXml(f.ritenuta));
        s.valore(QStringLiteral("AliquotaRitenuta"), aliquotaXml(f.aliquotaRitenuta));
        s.valore(QStringLiteral("CausalePagamento"), QStringLiteral("A"));
        s.chiude();
    }
    // An amount exactly equal to the threshold carries no stamp. The 2 euro are only declared
    // here; this function does not add them to the document total.
    if (fuoriIva > SOGLIA_BOLLO) {
        s.apre(QStringLiteral("DatiBollo"));
        s.valore(QStringLiteral("BolloVirtuale"), QStringLiteral("SI"));
        s.valore(QStringLiteral("ImportoBollo"), importoXml(2));
        s.chiude();
    }
    if (f.inps > 0)
        cassa(s, f, QStringLiteral("TC22"), f.aliquotaInps, f.inps, f.onorario, conRitenuta(f));
    // This contribution is charged on the fees plus the other one, so 1000 and 40 give a base of
    // 1040, and it is never marked for withholding.
    if (f.l681 > 0)
        cassa(s, f, QStringLiteral("TC04"), f.aliquotaL681, f.l681, f.onorario + f.inps, false);
    // Expenses are held apart from totaleFattura and have to be added here.
    s.valore(QStringLiteral("ImportoTotaleDocumento"), importoXml(f.totaleFattura + f.spese));
    s.chiude();
    if (f.collegata && !f.collegata->numero.isEmpty()) {
        s.apre(QStringLiteral("DatiFattureCollegate"));
        s.valore(QStringLiteral("IdDocumento"), testoAscii(f.collegata->numero, 20));
        if (f.collegata->data.isValid())
            s.valore(QStringLiteral("Data"), data(f.collegata->data));
        s.chiude();
    }
    s.chiude();

    s.apre(QStringLiteral("DatiBeniServizi"));
    // Counts the lines written, not those of the invoice, so continuation lines get numbers of
    // their own and the sequence has no gaps.
    int numero = 0;
    for (const LineaFatturaPA& linea : f.linee) {
        // A description longer than a line goes on in further lines of no
        // amount, in the same VAT summary as the line it continues.
        const QStringList parti = testoLatinoInParti(linea.descrizione, LUNGHEZZA_DESCRIZIONE);
        for (qsizetype parte = 0; parte < parti.size(); ++parte) {
            // Only the first part carries the amount; a line of 500 split in three gives 500, 0
            // and 0, and the lines still add up to 500.
            const double importo = parte == 0 ? linea.importo : 0;
            s.apre(QStringLiteral("DettaglioLinee"));
            s.valore(QStringLiteral("NumeroLinea"), QString::number(++numero));
            s.valore(QStringLiteral("Descrizione"), parti[parte]);
            s.valore(QStringLiteral("PrezzoUnitario"), importoXml(importo));
            s.valore(QStringLiteral("PrezzoTotale"), importoXml(importo));
            if (linea.spesa) {
                s.valore(QStringLiteral("AliquotaIVA"), aliquotaXml(0));
                s.valore(QStringLiteral("Natura"), NATURA_ESCLUSA);
            } else {
                s.valore(QStringLiteral("AliquotaIVA"), aliquotaXml(aliquotaOnorari(f)));
                if (conRitenuta(f) && parte == 0)
                    s.valore(QStringLiteral("Ritenuta"), QStringLiteral("SI"));
                s.seValore(QStringLiteral("Natura"), naturaOnorari(f));
            }
            s.chiude();
        }
    }
    for (const Riepilogo& r : elenco) {
        s.apre(QStringLiteral("DatiRiepilogo"));
        s.valore(QStringLiteral("AliquotaIVA"), aliquotaXml(r.aliquota));
        s.seValore(QStringLiteral("Natura"), r.natura);
        s.valore(QStringLiteral("ImponibileImporto"), importoXml(r.imponibile));
        s.valore(QStringLiteral("Imposta"), importoXml(r.imposta));
        if (r.natura.isEmpty()) s.valore(QStringLiteral("EsigibilitaIVA"), QStringLiteral("I"));
        s.seValore(QStringLiteral("RiferimentoNormativo"), testoLatino(r.riferimento, 100));
        s.chiude();
    }
    s.chiude();

    // The customer owes nothing on a credit note.
    if (f.tipo != TipoDocumento::NotaDiCredito) pagamento(s, f);

    s.chiude();
}

// Asks for a single payment of daPagare. The due date is left out when not valid, and the IBAN is
// written only for MP05, the bank transfer, even if one is present for another method.
void pagamento(Scrittore& s, const FatturaPA& f) {
    s.apre(QStringLiteral("DatiPagamento"));
    s.valore(QStringLiteral("CondizioniPagamento"), QStringLiteral("TP02"));
    s.apre(QStringLiteral("DettaglioPagamento"));
    s.valore(QStringLiteral("ModalitaPagamento"), f.modalitaPagamento);
    if (f.scadenza.isValid()) s.valore(QStringLiteral("DataScadenzaPagamento"), data(f.scadenza));
    s.valore(QStringLiteral("ImportoPagamento"), importoXml(f.daPagare));
    if (f.modalitaPagamento == QLatin1String("MP05")) s.seValore(QStringLiteral("IBAN"), f.iban);
    s.chiude();
    s.chiude();
}
} // namespace

// Any value other than the two special regimes, unknown ones included, is declared as ordinary.
QString regimeFiscale(int regime) {
    switch (regime) {
    case RegimeEsenteIva:
        return QStringLiteral("RF02");
    case RegimeForfettario:
        return QStringLiteral("RF19");
    default:
        return QStringLiteral("RF01");
    }
}

// Everything that is not a credit note becomes TD01, so a kind that must not be sent has to be
// stopped before this point.
QString tipoDocumentoFatturaPA(TipoDocumento tipo) {
    return tipo == TipoDocumento::NotaDiCredito ? QStringLiteral("TD04") : QStringLiteral("TD01");
}

// Meant for regimes without VAT: riepiloghi asks only when there is a nature, since any regime but
// RegimeForfettario would get the exemption text.
QString riferimentoNormativo(int regime) {
    if (regime == RegimeForfettario) return RIFERIMENTO_FORFETTARIO;
    return DIDASCALIA_ESENTE_IVA;
}

// For example, 01234567890 and 00012 give IT01234567890_00012.xml.
QString nomeFileFatturaPA(const QString& partitaIva, const QString& progressivo) {
    return QStringLiteral("IT") + partitaIva + QLatin1Char('_') + progressivo +
           QStringLiteral(".xml");
}

QByteArray xmlFatturaPA(const FatturaPA& fattura) {
    QByteArray risultato;
    Scrittore s(&risultato);
    s.xml.writeStartDocument();
    // Declared before the root starts so that it lands on the root with prefix p; the inner
    // elements are written without a namespace and stay unprefixed.
    s.xml.writeNamespace(SPAZIO_NOMI, QStringLiteral("p"));
    s.xml.writeStartElement(SPAZIO_NOMI, QStringLiteral("FatturaElettronica"));
    // Must match the FormatoTrasmissione written by intestazione; change the two together.
    s.xml.writeAttribute(QStringLiteral("versione"), QStringLiteral("FPR12"));
    intestazione(s, fattura);
    corpo(s, fattura);
    s.xml.writeEndElement();
    s.xml.writeEndDocument();
    risultato += '\n';
    return risultato;
}
