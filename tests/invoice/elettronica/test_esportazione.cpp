/*
 * Writes sample documents into a test archive, exports them as FatturaPA XML and checks either the
 * file produced or the reason none was made. A test prepares the archive with the professional's
 * data, the customers and the documents, then exports one document or a whole year and reads the
 * result back from disk. Answers to the exporter's questions have to be queued in the scripted
 * interaction before the export that asks them. The progressive number, the exported files and the
 * link from a credit note to its invoice live in the archive, outside the exporter object, so
 * several tests create a second exporter to show that they persist.
 */
#include "invoice/elettronica/esportazione.h"
#include "supporto/fatturapa_di_prova.h"
#include "invoice/totali.h"
#include "util/importi.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {
using C = CampoFatturaElettronica;

// Google Test builds a new fixture for each test, so numbering starts again from 00001 and no
// document, customer or scripted answer passes from one test to the next. The helpers cover the
// successful path; tests of a refusal call esportaFile themselves and look at the returned state
// and message.
class EsportazioneFatturaPA : public ::testing::Test {
protected:
    // Declared before the archive because members are initialised in declaration order and
    // archivio takes this object in its constructor; moved below it, the archive would receive an
    // object not yet built.
    SistemaDiProva sistemaProva;
    // No export call is handed this object, yet the exporter's messages and questions are read
    // from it and its answers come from it. It belongs to the fixture so that it lasts for the
    // whole test.
    InterazioneScriptata interazioneProva;
    ArchivioFatturaPA archivio{sistemaProva};

    // Returns a new exporter at each call, bound to the same archive paths. Two calls in one test
    // therefore share only what is on disk, which is how the tests prove that a number or a link
    // is remembered there and not in the object.
    EsportazioneFatturaElettronica esportazione() const {
        return EsportazioneFatturaElettronica(archivio.utente, archivio.archivio,
                                              archivio.codFile);
    }

    // Writes the document and exports it; the written file must pass the
    // schema and the checks of the Sistema di Interscambio.
    NodoXml esportaValido(const QString& nome, const Documento& documento,
                          const std::optional<FatturaCollegata>& collegata = {}) {
        // Writing again under the same name is how a test changes a document that was already
        // exported: the name identifies the document, the content decides whether a new file is
        // due.
        archivio.scriveDocumento(2024, nome, documento);
        EsportazioneFatturaElettronica e = esportazione();
        const EsitoEsportazione esito = e.esportaFile(archivio.anno(2024) + nome, {}, collegata);
        EXPECT_TRUE(esito) << esito.messaggio.toStdString();
        // An ASSERT cannot be used here, because it returns without a value and this function
        // returns a node. After the failure is recorded an empty node goes back, so the caller
        // goes on without reading a file that was not written.
        if (!esito) return {};
        // The validator returns the text of its errors, so an empty string means that the file
        // fits the schema.
        EXPECT_EQ(validaConSchema(esito.file), QString());
        const NodoXml fattura = leggeXml(bytesDi(esito.file));
        // These checks come on top of the schema and return a list of errors. Comparing with an
        // empty list makes a failure print what was wrong.
        EXPECT_EQ(controlliSdI(fattura), QStringList());
        return fattura;
    }

    // The figures of the file equal the totals panel of the document.
    static void comeIlPannello(const NodoXml& f, const Documento& documento) {
        // The totals are computed from the document in memory, not read from the XML, so the two
        // sides of every comparison below have different sources. The document passed here must be
        // the one that was exported.
        const Totali t = totaliDelDocumento(documento);
        // Amounts are compared as text with a point and two decimals, the form used in the file.
        // Comparing doubles would fail on differences far below a cent.
        const auto xml = [](double v) { return QString::number(v, 'f', 2); };
        // The panel holds its amounts as formatted text, which has to be parsed before it can be
        // added up or written in the form of the XML.
        const auto pannello = [&](RigaPannello r) { return valoreImporto(t.riga(r).importo); };
        const QString corpo = "FatturaElettronicaBody/";
        // The customer owes nothing on a credit note.
        if (f.valore(corpo + "DatiGenerali/DatiGeneraliDocumento/TipoDocumento") == "TD04")
            EXPECT_EQ(f.trova(corpo + "DatiPagamento"), nullptr);
        else
            EXPECT_EQ(f.valore(corpo + "DatiPagamento/DettaglioPagamento/ImportoPagamento"),
                      xml(pannello(RigaDaPagare)));
        // The file has one grand total, while the panel keeps the expenses apart from the invoice
        // total. For the sample document 1979.33 + 100.00 gives 2079.33.
        EXPECT_EQ(f.valore(corpo + "DatiGenerali/DatiGeneraliDocumento/ImportoTotaleDocumento"),
                  xml(pannello(RigaTotaleFattura) + pannello(RigaSpese)));
        // A path that is not in the file gives an empty string, so this one value tells both
        // whether there is a withholding and how much it is.
        const QString ritenuta =
            f.valore(corpo + "DatiGenerali/DatiGeneraliDocumento/DatiRitenuta/ImportoRitenuta");
        // An empty panel row must match a missing element, not an element of 0.00. Without the
        // test for empty text, a document with no withholding would be compared with "0.00" and
        // fail.
        EXPECT_EQ(ritenuta, t.riga(RigaRitenuta).importo.isEmpty()
                                ? QString()
                                : xml(pannello(RigaRitenuta)));
        // The tax may be spread over several summaries, one for each kind of VAT treatment, while
        // the panel shows a single figure. Expenses outside VAT add nothing to the sum.
        double imposta = 0;
        for (const NodoXml* r : f.tutti("DatiRiepilogo")) imposta += r->valore("Imposta").toDouble();
        EXPECT_EQ(xml(imposta), xml(pannello(RigaIva)));
    }
};

// Takes the document by value, so the caller's copy stays as it was. The withholding rate is text
// in the fourth rate slot, and an empty string means no withholding, which is different from a
// rate of zero. Tests with a private customer pass "" to avoid the warning that a withholding
// would raise.
Documento conRegime(Documento d, int regime, const QString& ritenuta = "20") {
    d.dichiarazioni.impostaCodiceRegime(regime);
    d.dichiarazioni.aliquote[3] = ritenuta;
    return d;
}
} // namespace

// Follows one sample document through header, body and payment with fixed figures. The other tests
// change one thing in this same document, so the amounts worked out here explain theirs too.
TEST_F(EsportazioneFatturaPA, EsempioDeiTotali) {
    const Documento documento = ArchivioFatturaPA::esempio(clienteVerdi());
    // The file name carries the document's number and its day and month: 012 and 0503 become
    // number 12 of 5 March. The year comes from the folder, which is why the date expected below
    // is 2024-03-05.
    const NodoXml f = esportaValido("Verdi_012_0503", documento);
    // The output name joins the country code, the professional's tax identifier and the
    // progressive number, the same number that is written inside as ProgressivoInvio.
    EXPECT_TRUE(QFileInfo::exists(archivio.uscita(2024) + "IT01234567897_00001.xml"));
    comeIlPannello(f, documento);

    const QString testa = "FatturaElettronicaHeader/";
    EXPECT_EQ(f.valore(testa + "DatiTrasmissione/ProgressivoInvio"), "00001");
    EXPECT_EQ(f.valore(testa + "DatiTrasmissione/FormatoTrasmissione"), "FPR12");
    // Seven zeros stand in the file when the customer has no recipient code; the element itself
    // may not be left out.
    EXPECT_EQ(f.valore(testa + "DatiTrasmissione/CodiceDestinatario"), "0000000");
    EXPECT_EQ(f.valore(testa + "CedentePrestatore/DatiAnagrafici/RegimeFiscale"), "RF01");
    EXPECT_EQ(f.valore(testa + "CedentePrestatore/DatiAnagrafici/Anagrafica/Cognome"), "Rossi");
    EXPECT_EQ(f.valore(testa + "CedentePrestatore/DatiAnagrafici/NumeroIscrizioneAlbo"), "12345");
    const QString cliente = testa + "CessionarioCommittente/";
    EXPECT_EQ(f.valore(cliente + "DatiAnagrafici/IdFiscaleIVA/IdCodice"), "12345678903");
    EXPECT_EQ(f.valore(cliente + "DatiAnagrafici/CodiceFiscale"), "VRDMRA25D09F205L");
    EXPECT_EQ(f.valore(cliente + "DatiAnagrafici/Anagrafica/Cognome"), "Verdi");
    EXPECT_EQ(f.valore(cliente + "DatiAnagrafici/Anagrafica/Nome"), "Mario");
    EXPECT_EQ(f.valore(cliente + "Sede/CAP"), "00186");

    const QString generali = "FatturaElettronicaBody/DatiGenerali/DatiGeneraliDocumento/";
    EXPECT_EQ(f.valore(generali + "TipoDocumento"), "TD01");
    EXPECT_EQ(f.valore(generali + "Data"), "2024-03-05");
    EXPECT_EQ(f.valore(generali + "Numero"), "12 /2024");
    // Fees 1500.00, contributions 60.00 and 62.40, VAT 356.93 and expenses 100.00 make 2079.33.
    // The withholding is not taken off here but only from the amount to pay.
    EXPECT_EQ(f.valore(generali + "ImportoTotaleDocumento"), "2079.33");
    // 20% of 1560.00, that is the fees plus the first contribution. The second contribution is
    // outside the base of the withholding.
    EXPECT_EQ(f.valore(generali + "DatiRitenuta/ImportoRitenuta"), "312.00");
    EXPECT_EQ(f.valore(generali + "DatiRitenuta/CausalePagamento"), "A");
    EXPECT_EQ(f.valore(generali + "DatiBollo/ImportoBollo"), "2.00"); // 100,00 outside VAT
    const auto casse = f.tutti("DatiCassaPrevidenziale");
    // The list is indexed just below, so a wrong size has to end the test here; an EXPECT would go
    // on and read past the end.
    ASSERT_EQ(casse.size(), 2);
    EXPECT_EQ(casse[0]->valore("TipoCassa"), "TC22");
    // 4% of the fees, 1500.00.
    EXPECT_EQ(casse[0]->valore("ImportoContributoCassa"), "60.00");
    EXPECT_EQ(casse[0]->valore("ImponibileCassa"), "1500.00");
    EXPECT_EQ(casse[0]->valore("Ritenuta"), "SI");
    EXPECT_EQ(casse[1]->valore("TipoCassa"), "TC04");
    // 4% of 1560.00: the second contribution is computed on the fees plus the first one, so the
    // order of the two matters. Computed on the fees alone it would be 60.00.
    EXPECT_EQ(casse[1]->valore("ImportoContributoCassa"), "62.40");
    EXPECT_EQ(casse[1]->valore("ImponibileCassa"), "1560.00");
    // The element is written only for the contribution that is subject to withholding. For this
    // one it is missing, which reads as an empty string.
    EXPECT_EQ(casse[1]->valore("Ritenuta"), "");
    const auto riepiloghi = f.tutti("DatiRiepilogo");
    ASSERT_EQ(riepiloghi.size(), 2);
    // The fees and both contributions share one VAT rate and so one summary: 1500.00 + 60.00 +
    // 62.40.
    EXPECT_EQ(riepiloghi[0]->valore("ImponibileImporto"), "1622.40");
    // 22% of 1622.40 is 356.928, rounded once on the whole base to 356.93.
    EXPECT_EQ(riepiloghi[0]->valore("Imposta"), "356.93");
    EXPECT_EQ(riepiloghi[0]->valore("EsigibilitaIVA"), "I");
    EXPECT_EQ(riepiloghi[1]->valore("Natura"), "N1");
    EXPECT_EQ(riepiloghi[1]->valore("RiferimentoNormativo"), "Escluse ex art. 15 DPR 633/72");
    const QString pagamento = "FatturaElettronicaBody/DatiPagamento/";
    EXPECT_EQ(f.valore(pagamento + "CondizioniPagamento"), "TP02");
    EXPECT_EQ(f.valore(pagamento + "DettaglioPagamento/ModalitaPagamento"), "MP05");
    // What the customer pays: 2079.33 less the withholding of 312.00.
    EXPECT_EQ(f.valore(pagamento + "DettaglioPagamento/ImportoPagamento"), "1767.33");
    EXPECT_EQ(f.valore(pagamento + "DettaglioPagamento/IBAN"), "IT60X0542811101000000123456");
    // A document with nothing missing and nothing odd is written without a word to the user.
    EXPECT_TRUE(interazioneProva.messaggi().isEmpty());
}

// Each regime with and without the withholding; VAT-free regimes carry
// Natura N2.2 on lines, contributions and summary, with its legal reference.
TEST_F(EsportazioneFatturaPA, OgniRegime) {
    // An empty rate stands for no withholding. The regime is the index stored in the document, the
    // last column the code expected in the XML.
    const struct {
        int regime;
        const char* ritenuta;
        const char* codice;
    } casi[] = {{0, "20", "RF01"}, {0, "", "RF01"}, {1, "20", "RF02"},
                {1, "", "RF02"},   {2, "", "RF19"}, {2, "20", "RF19"}};
    int numero = 0;
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.codice) + " ritenuta " + c.ritenuta);
        const Documento d =
            conRegime(ArchivioFatturaPA::esempio(clienteVerdi()), c.regime, c.ritenuta);
        // Pads the number to three digits, from 001 to 006, so every case is a document of its
        // own; with one shared name each case would be a changed version of the one before.
        const QString nome = QString("Verdi_%1_0503").arg(++numero, 3, 10, QChar('0'));
        // A flat-rate document with withholding is written after a warning.
        if (c.regime == 2 && !QString(c.ritenuta).isEmpty())
            interazioneProva.risponde(Risposta::Si);
        const NodoXml f = esportaValido(nome, d);
        comeIlPannello(f, d);
        EXPECT_EQ(f.valore("FatturaElettronicaHeader/CedentePrestatore/DatiAnagrafici/"
                           "RegimeFiscale"),
                  c.codice);
        // The element must be missing when there is no withholding, not be present with a zero
        // amount.
        EXPECT_EQ(f.tutti("DatiRitenuta").size(), QString(c.ritenuta).isEmpty() ? 0 : 1);
        // The summary of the fees comes first and that of the expenses follows it, so the front
        // one is where the regime shows.
        const auto riepilogo = f.tutti("DatiRiepilogo").front();
        if (c.regime == 0) {
            EXPECT_EQ(riepilogo->valore("AliquotaIVA"), "22.00");
            // The checks below concern only the two regimes without VAT.
            continue;
        }
        EXPECT_EQ(riepilogo->valore("AliquotaIVA"), "0.00");
        EXPECT_EQ(riepilogo->valore("Natura"), "N2.2");
        // The base is the same as with VAT: the regime takes away the tax, not the contributions,
        // which still add 60.00 and 62.40 to the 1500.00 of fees.
        EXPECT_EQ(riepilogo->valore("ImponibileImporto"), "1622.40");
        if (c.regime == 1) {
            EXPECT_EQ(riepilogo->valore("RiferimentoNormativo"), DIDASCALIA_ESENTE_IVA);
        } else {
            // The flat-rate regime is the whole span of the law's commas.
            EXPECT_EQ(riepilogo->valore("RiferimentoNormativo"),
                      "Operazione in franchigia da IVA, regime forfettario: L. 190/2014, art. 1, "
                      "commi 54-89");
            // The schema allows 100 characters in this field, so a longer wording of the legal
            // reference would make the file invalid.
            EXPECT_LE(riepilogo->valore("RiferimentoNormativo").size(), 100);
        }
        for (const NodoXml* cassa : f.tutti("DatiCassaPrevidenziale"))
            EXPECT_EQ(cassa->valore("Natura"), "N2.2");
        // The first line is a fee. The expense line comes last and has its own reason for being
        // outside VAT, so it is not looked at here.
        EXPECT_EQ(f.tutti("DettaglioLinee").front()->valore("Natura"), "N2.2");
    }
}

// Covers the whole life of the link between a credit note and its invoice: read from the archived
// invoice, written in the note's file, then found again by a later export that does not name it.
TEST_F(EsportazioneFatturaPA, NotaDiCreditoConLaFatturaCollegata) {
    // The invoice has to be in the archive, because its number and date are read from there. It is
    // only saved, not exported, so it takes no progressive number.
    archivio.scriveDocumento(2024, "Verdi_012_0503", ArchivioFatturaPA::esempio(clienteVerdi()));
    const auto collegata = fatturaCollegataDa(archivio.anno(2024) + "Verdi_012_0503", true);
    ASSERT_TRUE(collegata);
    EXPECT_EQ(collegata->numero, "12 /2024");
    // The name of a credit note gives no invoice to link to. At this point the note has not been
    // written to the archive either.
    EXPECT_FALSE(fatturaCollegataDa(archivio.anno(2024) + "Verdi_003_2011_NC", true));

    Documento nota = ArchivioFatturaPA::esempio(clienteVerdi());
    // Empties the expenses, leaving one blank row as the grid has it, and clears the stored total
    // with them so that the two agree.
    nota.griglie[1].righe = {{"", ""}};
    nota.griglie[1].totale = 0;
    NodoXml f = esportaValido("Verdi_003_2011_NC", nota, collegata);
    comeIlPannello(f, nota);
    const QString generali = "FatturaElettronicaBody/DatiGenerali/";
    EXPECT_EQ(f.valore(generali + "DatiGeneraliDocumento/TipoDocumento"), "TD04");
    EXPECT_EQ(f.valore(generali + "DatiGeneraliDocumento/Numero"), "3 /2024");
    EXPECT_EQ(f.valore(generali + "DatiFattureCollegate/IdDocumento"), "12 /2024");
    EXPECT_EQ(f.valore(generali + "DatiFattureCollegate/Data"), "2024-03-05");
    EXPECT_EQ(f.trova("FatturaElettronicaBody/DatiPagamento"), nullptr);

    // Exported again without naming the invoice: the same file, the same link.
    f = esportaValido("Verdi_003_2011_NC", nota);
    // No invoice was passed to the second export, so its number can only come from what the first
    // one stored.
    EXPECT_EQ(f.valore(generali + "DatiFattureCollegate/IdDocumento"), "12 /2024");
    // One file in the folder shows two things: the second export used no new number, and the
    // linked invoice, which was never exported, did not get a file along the way.
    EXPECT_EQ(QDir(archivio.uscita(2024)).entryList(QDir::Files), QStringList{"IT01234567897_00001.xml"});
}

// A credit note never names a later invoice (the Sistema di Interscambio
// refuses it) nor one of another customer.
TEST_F(EsportazioneFatturaPA, NotaDiCreditoRifiutataConFatturaSuccessivaODiAltroCliente) {
    // This customer has the same VAT number as the sample one and a different name. The second
    // case below must still be refused, so an equal VAT number alone does not make two customers
    // the same.
    const RigaAnagrafica bianchi =
        ArchivioFatturaPA::rigaCliente("Bianchi Anna", "", "12345678903", "");
    archivio.salvaClienti({clienteVerdi(), bianchi});
    archivio.scriveDocumento(2024, "Verdi_012_0503", ArchivioFatturaPA::esempio(clienteVerdi()));
    archivio.scriveDocumento(2024, "Bianchi_011_0103", ArchivioFatturaPA::esempio(bianchi));
    // Each case breaks one rule only. In the first the customer is the same but the note is dated
    // 4 March and the invoice 5 March; in the second the note of 20 November is well after the
    // invoice of 1 March, so only the customer is wrong.
    const struct {
        const char* nota;
        const char* fattura;
        const char* messaggio;
    } casi[] = {
        {"Verdi_001_0403_NC", "Verdi_012_0503",
         "La nota di credito n. 1 /2024 del 04/03/2024 non può correggere la fattura n. 12 /2024 "
         "del 05/03/2024, che ha una data successiva: il Sistema di Interscambio la scarterebbe "
         "(errore 00418)."},
        {"Verdi_002_2011_NC", "Bianchi_011_0103",
         "La nota di credito n. 2 /2024 del 20/11/2024 è intestata a \"Verdi Mario\", la fattura "
         "n. 11 /2024 a \"Bianchi Anna\": una nota di credito corregge una fattura dello stesso "
         "cliente."},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nota);
        // Both notes are made out to the sample customer; it is the invoice that changes owner
        // from one case to the other.
        archivio.scriveDocumento(2024, c.nota, ArchivioFatturaPA::esempio(clienteVerdi()));
        const auto collegata = fatturaCollegataDa(archivio.anno(2024) + c.fattura, true);
        // The invoice is found and read without trouble, so the refusal below comes from comparing
        // it with the note and not from a failed lookup.
        ASSERT_TRUE(collegata);
        const EsitoEsportazione esito =
            esportazione().esportaFile(archivio.anno(2024) + c.nota, {}, collegata);
        EXPECT_EQ(esito.stato, StatoEsportazione::DatiMancanti);
        EXPECT_EQ(esito.messaggio, QString::fromUtf8(c.messaggio));
        // The reason is both returned to the caller and shown to the user, in the same words.
        EXPECT_EQ(interazioneProva.ultimoMessaggio(), esito.messaggio);
    }
    // The output folder is created only when a file is written, so its absence is stronger proof
    // than an empty listing.
    EXPECT_FALSE(QDir(archivio.uscita(2024)).exists());
    // A refused export must leave the counter alone, otherwise the numbers sent would have gaps.
    EXPECT_EQ(leggeDatiFatturaElettronica(archivio.utente).valore(C::ProssimoInvio), "00001");
}

// The payment as the document's payment text tells it: its IBAN before the
// professional's, its way, its term.
TEST_F(EsportazioneFatturaPA, PagamentoDalTestoDelDocumento) {
    // Terms count from the document's date, 5 March 2024. Thirty days lead to 4 April and the end
    // of that month to 30 April; sixty days lead to 4 May. The IBAN in the second case is in lower
    // case with uneven spaces and comes out in capitals without them, while dots in place of a
    // bank leave the professional's own IBAN. Cash, cheque and card carry no IBAN at all.
    const struct {
        const char* testo;
        const char* modalita;
        const char* iban;
        const char* scadenza;
    } casi[] = {
        {"Pagamento a mezzo Bonifico Bancario presso .....", "MP05",
         "IT60X0542811101000000123456", ""},
        {"Bonifico su IBAN it07 x054 2811 1010 0000 0654 321 presso Banca Sella entro il "
         "30/04/2024",
         "MP05", "IT07X0542811101000000654321", "2024-04-30"},
        {"Rimessa diretta a 30 gg data fattura fine mese", "MP05", "IT60X0542811101000000123456",
         "2024-04-30"},
        {"Pagamento in contanti alla consegna", "MP01", "", ""},
        {"Assegno bancario a 60 giorni", "MP02", "", "2024-05-04"},
        {"Carta di credito", "MP08", "", ""},
    };
    int numero = 50;
    const QString dettaglio = "FatturaElettronicaBody/DatiPagamento/DettaglioPagamento/";
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        Documento d = ArchivioFatturaPA::esempio(clienteVerdi());
        // The payment text is the only thing that changes between cases, so any difference in the
        // file comes from how it is read.
        d.dichiarazioni.banca = c.testo;
        const NodoXml f = esportaValido(QString("Verdi_%1_0503").arg(++numero), d);
        EXPECT_EQ(f.valore(dettaglio + "ModalitaPagamento"), c.modalita);
        // Here an empty expected value means that the element is missing from the file, as for the
        // due date below.
        EXPECT_EQ(f.valore(dettaglio + "IBAN"), c.iban);
        EXPECT_EQ(f.valore(dettaglio + "DataScadenzaPagamento"), c.scadenza);
    }
}

// A bank transfer is never written without the account: the export names
// what to give instead.
TEST_F(EsportazioneFatturaPA, BonificoSenzaIbanRifiutato) {
    DatiFatturaElettronica professionista = ArchivioFatturaPA::professionista();
    // Takes away the fallback: the exporter uses the professional's IBAN when the document's text
    // gives none, so with both missing a bank transfer has no account.
    professionista.imposta(C::Iban, "");
    archivio.salvaProfessionista(professionista);
    archivio.scriveDocumento(2024, "Verdi_012_0503", ArchivioFatturaPA::esempio(clienteVerdi()));
    const EsitoEsportazione esito =
        esportazione().esportaFile(archivio.anno(2024) + "Verdi_012_0503");
    EXPECT_EQ(esito.stato, StatoEsportazione::DatiMancanti);
    EXPECT_EQ(esito.messaggio,
              "La fattura elettronica non è stata creata: mancano o non sono validi questi "
              "dati.\r\n\r\n- Dati per la Fattura Elettronica: il pagamento è con bonifico ma "
              "manca l'IBAN: indicarlo (o scriverlo nel Tipo di Pagamento del documento), oppure "
              "indicare un altro Modo di pagamento (MP01 contanti, MP02 assegno, MP08 carta di "
              "pagamento)");
    EXPECT_FALSE(QDir(archivio.uscita(2024)).exists());

    // Another way of payment given in the data: no account needed.
    EXPECT_FALSE(professionista.imposta(C::ModalitaPagamento, "mp99").isEmpty());
    // The setter returns the reason for a refusal and an empty string when it accepts. Lower case
    // is accepted, and the code reaches the file as MP08.
    EXPECT_EQ(professionista.imposta(C::ModalitaPagamento, "mp08"), QString());
    // The exporter works from the saved data, so a change to the local copy counts only after this
    // call.
    archivio.salvaProfessionista(professionista);
    Documento d = ArchivioFatturaPA::esempio(clienteVerdi());
    // With no payment text in the document, the way of payment has to come from the professional's
    // data. The IBAN is still empty, which is fine for a card.
    d.dichiarazioni.banca.clear();
    const NodoXml f = esportaValido("Verdi_013_0503", d);
    EXPECT_EQ(f.valore("FatturaElettronicaBody/DatiPagamento/DettaglioPagamento/"
                       "ModalitaPagamento"),
              "MP08");
}

// When the document rounds the withholding to whole euros, the exact percentage and the written
// amount differ. The document's figure wins, since that is what the customer was told, and the
// difference is put to the user first.
TEST_F(EsportazioneFatturaPA, RitenutaInCifraTonda) {
    Documento d = ArchivioFatturaPA::esempio(clienteVerdi());
    d.griglie[0].righe = {{"Collaudo statico", "1.234,56"}};
    d.arrotondamento = 1; // (1234,56 + 49,38) x 20% = 256,788: 257
    // The amount of the document is written, and the user is told.
    interazioneProva.risponde(Risposta::Si);
    const NodoXml f = esportaValido("Verdi_013_0603", d);
    // The amount to pay has to follow the rounded withholding as well, not only the withholding
    // element.
    comeIlPannello(f, d);
    EXPECT_EQ(f.valore("FatturaElettronicaBody/DatiGenerali/DatiGeneraliDocumento/DatiRitenuta/"
                       "ImportoRitenuta"),
              "257.00");
    // 4% of 1.234,56 is 49,38, so the base is 1.283,94; 20% of it is 256,788, shown as 256,79
    // beside the 257,00 of the document.
    EXPECT_EQ(interazioneProva.ultimoMessaggio(),
              "Prima di scrivere la fattura elettronica:\r\n\r\n- la ritenuta d'acconto è "
              "arrotondata in cifra tonda: si scrive quella del documento, 257,00, invece di "
              "256,79 (il 20% di 1.283,94)\r\n\r\nScriverla comunque?");
}

// What is written but looks wrong is listed before writing; the user may
// stop there, and nothing is written nor numbered then.
TEST_F(EsportazioneFatturaPA, AvvisiPrimaDiScrivere) {
    // The customer has only a sixteen-character fiscal code, that of a person. Together with the
    // default withholding of the sample document this is what raises the first warning.
    const RigaAnagrafica privato =
        ArchivioFatturaPA::rigaCliente("Neri Luca", "", "", "NRELCU80A01H501S");
    archivio.salvaClienti({privato});
    const QString privatoConRitenuta =
        "c'è la ritenuta d'acconto, ma il cliente ha solo il Codice Fiscale di una persona: un "
        "privato non opera ritenute (un condominio o un'associazione hanno un codice di 11 cifre)";
    const QString forfettarioConRitenuta =
        "c'è la ritenuta d'acconto in un documento del regime forfettario, i cui compensi non "
        "sono soggetti a ritenuta";
    archivio.scriveDocumento(2024, "Neri_012_0503", ArchivioFatturaPA::esempio(privato));
    interazioneProva.risponde(Risposta::No);
    EsitoEsportazione esito = esportazione().esportaFile(archivio.anno(2024) + "Neri_012_0503");
    EXPECT_EQ(esito.stato, StatoEsportazione::Annullata);
    // The warnings are returned even when the user stops, so the caller can still tell what they
    // were.
    EXPECT_EQ(esito.avvisi, QStringList{privatoConRitenuta});
    EXPECT_EQ(interazioneProva.ultimoMessaggio(),
              "Prima di scrivere la fattura elettronica:\r\n\r\n- " + privatoConRitenuta +
                  "\r\n\r\nScriverla comunque?");
    EXPECT_FALSE(QDir(archivio.uscita(2024)).exists());
    EXPECT_EQ(leggeDatiFatturaElettronica(archivio.utente).valore(C::ProssimoInvio), "00001");

    // Without questions the file is written and the warnings come back.
    archivio.scriveDocumento(2024, "Neri_013_0503",
                             conRegime(ArchivioFatturaPA::esempio(privato), 2));
    EsportazioneFatturaElettronica e = esportazione();
    // In this mode a warning no longer blocks: the file is written and the caller has to read
    // esito.avvisi to learn what looked wrong.
    e.senzaDomande = true;
    esito = e.esportaFile(archivio.anno(2024) + "Neri_013_0503");
    ASSERT_TRUE(esito) << esito.messaggio.toStdString();
    // Both warnings apply here and their order is part of what is compared: the customer first,
    // then the regime.
    EXPECT_EQ(esito.avvisi, (QStringList{privatoConRitenuta, forfettarioConRitenuta}));
    EXPECT_EQ(validaConSchema(esito.file), QString());
    // No withholding, nothing to say.
    archivio.scriveDocumento(2024, "Neri_014_0503",
                             conRegime(ArchivioFatturaPA::esempio(privato), 0, ""));
    esito = e.esportaFile(archivio.anno(2024) + "Neri_014_0503");
    ASSERT_TRUE(esito);
    EXPECT_TRUE(esito.avvisi.isEmpty());
    // The script held a single No, used by the first export. Nothing left over and nothing asked
    // beyond it shows that the two later exports put no question.
    EXPECT_TRUE(interazioneProva.copioneFinito());
}

// The stamp duty is due above 77,47 and not at it, so the two amounts stand on either side of the
// limit, one cent apart.
TEST_F(EsportazioneFatturaPA, BolloOltre77Euro47FuoriIva) {
    for (const char* spese : {"77,47", "77,48"}) {
        Documento d = ArchivioFatturaPA::esempio(clienteVerdi());
        d.griglie[0].righe = {{"", ""}}; // only expenses
        d.griglie[1].righe = {{"Diritti di segreteria", spese}};
        // The stored total is kept in step with the new row, since comeIlPannello works from this
        // document in memory.
        d.griglie[1].totale = valoreImporto(spese);
        // One side has to be a QString so that the text is compared; between two char pointers the
        // operator would compare addresses.
        const QString nome = spese == QString("77,47") ? "Verdi_020_0503" : "Verdi_021_0503";
        const NodoXml f = esportaValido(nome, d);
        comeIlPannello(f, d);
        EXPECT_EQ(f.tutti("DatiBollo").size(), spese == QString("77,47") ? 0 : 1) << spese;
        // The withholding rate is still set in the document, but with no fees there is nothing to
        // withhold from and the element is left out.
        EXPECT_TRUE(f.tutti("DatiRitenuta").isEmpty());
    }
}

// Two refusals that depend on where and under what name the document is filed, not on its content:
// the same document is used for both. The single exporter also shows that one refusal does not
// affect the next export.
TEST_F(EsportazioneFatturaPA, ProformaEAnniInLireRifiutati) {
    EsportazioneFatturaElettronica e = esportazione();
    const Documento d = ArchivioFatturaPA::esempio(clienteVerdi());
    // The _PF suffix alone marks a proforma; the rest of the name has the form of an ordinary
    // invoice.
    archivio.scriveDocumento(2024, "Verdi_001_0503_PF", d);
    EXPECT_EQ(e.esportaFile(archivio.anno(2024) + "Verdi_001_0503_PF").stato,
              StatoEsportazione::Proforma);
    EXPECT_EQ(interazioneProva.ultimoMessaggio(),
              "Una fattura proforma non si trasmette al Sistema di Interscambio.");
    // The year is that of the folder. Here it selects the currency, and 2001 still belongs to the
    // Lire.
    archivio.scriveDocumento(2001, "Verdi_001_0503", d);
    EXPECT_EQ(e.esportaFile(archivio.anno(2001) + "Verdi_001_0503").stato,
              StatoEsportazione::Lire);
    EXPECT_EQ(interazioneProva.ultimoMessaggio(),
              "Il documento è dell'anno 2001, in Lire: la fattura elettronica si fa solo in Euro.");
    EXPECT_FALSE(QDir(archivio.uscita(2024)).exists());
    EXPECT_FALSE(QDir(archivio.uscita(2001)).exists());
}

// Three faults in three places, the professional, the document and the customer, must come out in
// one message, so that the user can correct them in one go and not export again after each.
TEST_F(EsportazioneFatturaPA, DatiMancantiInUnSoloMessaggioENessunFile) {
    DatiFatturaElettronica professionista = ArchivioFatturaPA::professionista();
    professionista.imposta(C::PartitaIva, "");
    archivio.salvaProfessionista(professionista);
    const RigaAnagrafica senzaCodici = ArchivioFatturaPA::rigaCliente("Bianchi Anna", "", "", "");
    archivio.salvaClienti({senzaCodici});
    Documento d = ArchivioFatturaPA::esempio(senzaCodici);
    // The sample document has two fee rows, so this one with an amount and no description is row
    // 3, as the message says.
    d.griglie[0].righe.push_back({"", "250,00"});
    archivio.scriveDocumento(2024, "Bianchi_012_0503", d);

    EsportazioneFatturaElettronica e = esportazione();
    const EsitoEsportazione esito = e.esportaFile(archivio.anno(2024) + "Bianchi_012_0503");
    EXPECT_EQ(esito.stato, StatoEsportazione::DatiMancanti);
    // The whole list of messages is compared, which also proves that nothing else was shown before
    // or after.
    EXPECT_EQ(interazioneProva.messaggi(), QStringList{esito.messaggio});
    // The order is fixed: the professional's data, then the document's rows, then the customer.
    // Each entry says where the correction has to be made.
    EXPECT_EQ(esito.messaggio,
              "La fattura elettronica non è stata creata: mancano o non sono validi questi "
              "dati.\r\n\r\n"
              "- Dati per la Fattura Elettronica: manca la Partita IVA\r\n"
              "- Prestazioni, rigo 3: c'è un importo ma manca la descrizione (da scrivere nel "
              "documento)\r\n"
              "- Cliente \"Bianchi Anna\": mancano sia la Partita IVA sia il Codice Fiscale (da "
              "correggere nell'Archivio Clienti, poi caricare di nuovo il cliente nel "
              "documento)");
    EXPECT_FALSE(QDir(archivio.uscita(2024)).exists());
    // No number was used up.
    EXPECT_EQ(leggeDatiFatturaElettronica(archivio.utente).valore(C::ProssimoInvio), "00001");

    // A VAT number with a wrong check digit is named too.
    archivio.salvaClienti({ArchivioFatturaPA::rigaCliente("Bianchi Anna", "", "12345678901", "")});
    // Puts back the complete professional, so that the customer's VAT number is the only thing
    // left to refuse.
    archivio.salvaProfessionista(ArchivioFatturaPA::professionista());
    Documento conPartitaIva =
        ArchivioFatturaPA::esempio(ArchivioFatturaPA::rigaCliente("Bianchi Anna", "", "12345678901", ""));
    archivio.scriveDocumento(2024, "Bianchi_013_0503", conPartitaIva);
    // The first ten digits, 1234567890, call for 3 as check digit: the odd places add up to 25 and
    // the doubled even ones to 22, in all 47, and 3 are missing to 50. The number ending in 1 is
    // therefore wrong, while the one ending in 3 used elsewhere is right.
    EXPECT_FALSE(esportazione().esportaFile(archivio.anno(2024) + "Bianchi_013_0503"));
    EXPECT_TRUE(interazioneProva.ultimoMessaggio().contains(
        "Cliente \"Bianchi Anna\": la Partita IVA non è valida"));
}

// The progressive number belongs to the pair of document and file: exporting the same document
// twice must not use a second one, while another document with the same content must.
TEST_F(EsportazioneFatturaPA, UnDocumentoUnFileUnNumero) {
    const Documento d = ArchivioFatturaPA::esempio(clienteVerdi());
    archivio.scriveDocumento(2024, "Verdi_012_0503", d);
    archivio.scriveDocumento(2024, "Verdi_013_0603", d);
    EsportazioneFatturaElettronica e = esportazione();
    const QString primo = e.esportaFile(archivio.anno(2024) + "Verdi_012_0503").file;
    // A new exporter has no memory of the first call, so the file can only be found again through
    // what is stored in the archive.
    EXPECT_EQ(esportazione().esportaFile(archivio.anno(2024) + "Verdi_012_0503").file, primo);
    EXPECT_TRUE(primo.endsWith("/IT01234567897_00001.xml"));
    EXPECT_TRUE(esportazione()
                    .esportaFile(archivio.anno(2024) + "Verdi_013_0603")
                    .file.endsWith("/IT01234567897_00002.xml"));
    EXPECT_EQ(QDir(archivio.uscita(2024)).entryList(QDir::Files).size(), 2);
    // Three exports, two numbers used: the next one is 00003.
    EXPECT_EQ(leggeDatiFatturaElettronica(archivio.utente).valore(C::ProssimoInvio), "00003");
}

// A written file is never replaced: the same content gives the same file,
// a changed one a new number and a new file beside the old.
TEST_F(EsportazioneFatturaPA, UnFileScrittoNonSiSostituisce) {
    Documento d = ArchivioFatturaPA::esempio(clienteVerdi());
    const QString primo = esportaValido("Verdi_012_0503", d).valore(
        "FatturaElettronicaHeader/DatiTrasmissione/ProgressivoInvio");
    EXPECT_EQ(primo, "00001");
    // Keeps the bytes of the first file, to show later that writing the second left it exactly as
    // it was.
    const QByteArray scritto = bytesDi(archivio.uscita(2024) + "IT01234567897_00001.xml");
    esportaValido("Verdi_012_0503", d);
    EXPECT_EQ(QDir(archivio.uscita(2024)).entryList(QDir::Files),
              QStringList{"IT01234567897_00001.xml"});

    // Changes the amount of the second fee row from 500,00, which is enough to make the content
    // differ from the file already written.
    d.griglie[0].righe[1][1] = "600,00";
    NodoXml f = esportaValido("Verdi_012_0503", d);
    EXPECT_EQ(f.valore("FatturaElettronicaHeader/DatiTrasmissione/ProgressivoInvio"), "00002");
    EXPECT_EQ(bytesDi(archivio.uscita(2024) + "IT01234567897_00001.xml"), scritto);
    // With two files for the same document, an unchanged export must match the latest one.
    // Compared only with the first file, it would look changed again and use up 00003.
    f = esportaValido("Verdi_012_0503", d);
    EXPECT_EQ(f.valore("FatturaElettronicaHeader/DatiTrasmissione/ProgressivoInvio"), "00002");
    EXPECT_EQ(QDir(archivio.uscita(2024)).entryList(QDir::Files),
              (QStringList{"IT01234567897_00001.xml", "IT01234567897_00002.xml"}));
    EXPECT_EQ(leggeDatiFatturaElettronica(archivio.utente).valore(C::ProssimoInvio), "00003");
}

// The year form hands out the numbers in the order of the documents' dates.
TEST_F(EsportazioneFatturaPA, AnnoNumeratoInOrdineDiData) {
    // The same content is used twice, so only the file names give the two documents different
    // numbers and dates.
    const Documento d = ArchivioFatturaPA::esempio(clienteVerdi());
    archivio.scriveDocumento(2024, "Bianchi_002_1002", d); // listed first, dated later
    archivio.scriveDocumento(2024, "Verdi_001_1001", d);
    // The numbers follow the dates read from the names, 10 January before 10 February; in
    // alphabetical order the February document would have taken 00001.
    const EsitoEsportazioneAnno esito = esportazione().esportaAnno(2024);
    ASSERT_EQ(esito.scritti.size(), 2);
    const NodoXml gennaio = leggeXml(bytesDi(esito.scritti[0]));
    EXPECT_EQ(gennaio.valore("FatturaElettronicaBody/DatiGenerali/DatiGeneraliDocumento/Data"),
              "2024-01-10");
    EXPECT_TRUE(esito.scritti[0].endsWith("_00001.xml"));
    EXPECT_TRUE(esito.scritti[1].endsWith("_00002.xml"));
}

// Covers the two ways of reaching a customer. A real recipient code is enough and the PEC is left
// out even if it is known; with seven zeros in its place the PEC has to be written, or the file
// would name no address.
TEST_F(EsportazioneFatturaPA, CodiceDestinatarioEPecDallArchivio) {
    RigaAnagrafica conCodice = clienteVerdi();
    impostaRecapito(conCodice, {"M5UXCR1", "verdi@pec.it"});
    RigaAnagrafica conPec =
        ArchivioFatturaPA::rigaCliente("Neri Luca", "", "", "NRELCU80A01H501S");
    impostaRecapito(conPec, {"0000000", "neri@pec.it"});
    archivio.salvaClienti({conCodice, conPec});

    NodoXml f = esportaValido("Verdi_012_0503", ArchivioFatturaPA::esempio(conCodice));
    EXPECT_EQ(f.valore("FatturaElettronicaHeader/DatiTrasmissione/CodiceDestinatario"), "M5UXCR1");
    EXPECT_EQ(f.trova("FatturaElettronicaHeader/DatiTrasmissione/PECDestinatario"), nullptr);
    // The withholding is taken off because this customer is a private person: with it the export
    // would stop to ask, and the script holds no answer.
    f = esportaValido("Neri_013_0503", conRegime(ArchivioFatturaPA::esempio(conPec), 0, ""));
    EXPECT_EQ(f.valore("FatturaElettronicaHeader/DatiTrasmissione/CodiceDestinatario"), "0000000");
    EXPECT_EQ(f.valore("FatturaElettronicaHeader/DatiTrasmissione/PECDestinatario"), "neri@pec.it");
    // A customer with only a fiscal code must have no VAT element at all; an empty one would not
    // pass the schema.
    EXPECT_EQ(f.trova("FatturaElettronicaHeader/CessionarioCommittente/DatiAnagrafici/"
                      "IdFiscaleIVA"),
              nullptr);
}

// The name goes into the file either whole or split into surname and first name, never by
// guesswork: a company keeps it whole, a person's fiscal code is used for the split, and if that
// does not help the user is asked.
TEST_F(EsportazioneFatturaPA, DenominazioneOCognomeENome) {
    const QString anagrafica = "FatturaElettronicaHeader/CessionarioCommittente/DatiAnagrafici/"
                               "Anagrafica/";
    // A company name; a legal form alone follows the heading.
    const struct {
        const char* nome;
        const char* ragioneSociale;
        const char* partitaIva;
        const char* codiceFiscale;
        const char* denominazione;
    } aziende[] = {
        {"Edil Verdi", "S.r.l.", "12345678903", "", "Edil Verdi S.r.l."},
        {"Verdi", "Costruzioni Verdi S.p.A.", "12345678903", "12345678903",
         "Costruzioni Verdi S.p.A."},
        {"Verdi Mario", "", "12345678903", "", "Verdi Mario"}, // only a VAT number
    };
    int numero = 30;
    for (const auto& a : aziende) {
        const RigaAnagrafica riga = ArchivioFatturaPA::rigaCliente(
            a.nome, a.ragioneSociale, a.partitaIva, a.codiceFiscale);
        archivio.salvaClienti({riga});
        const NodoXml f = esportaValido(QString("Verdi_%1_0503").arg(++numero),
                                        ArchivioFatturaPA::esempio(riga));
        EXPECT_EQ(f.valore(anagrafica + "Denominazione"), QString::fromUtf8(a.denominazione));
    }

    // A person whose fiscal code does not tell the surname: asked once, then
    // remembered.
    const RigaAnagrafica persona =
        ArchivioFatturaPA::rigaCliente("De Rossi Maria Grazia", "", "", "BNCNNA80A41H501R");
    archivio.salvaClienti({persona});
    // Queues a cancelled input, so the first export ends at the question about the name.
    interazioneProva.annullaInput();
    archivio.scriveDocumento(2024, "DeRossi_040_0503", ArchivioFatturaPA::esempio(persona));
    EXPECT_EQ(esportazione().esportaFile(archivio.anno(2024) + "DeRossi_040_0503").stato,
              StatoEsportazione::Annullata);
    // The user gave up on purpose, so no message follows; the question itself is an event but not
    // a message.
    EXPECT_TRUE(interazioneProva.messaggi().isEmpty());
    ASSERT_EQ(interazioneProva.eventi().back().tipo, InterazioneScriptata::Tipo::Input);
    // The proposed answer already has the form expected back, the surname, a comma and the first
    // name.
    EXPECT_EQ(interazioneProva.eventi().back().input.testoIniziale, "De Rossi, Maria Grazia");

    // The split typed disagrees with the fiscal code: said before writing.
    interazioneProva.scrive("De Rossi Maria Grazia")
        .scrive("De Rossi,  Maria Grazia ")
        .risponde(Risposta::Si)
        .risponde(Risposta::Si);
    // Without a withholding the only warning left is the one about the fiscal code, so a single
    // yes is enough for each export.
    const Documento senzaRitenuta = conRegime(ArchivioFatturaPA::esempio(persona), 0, "");
    // Uses both typed texts and one yes. The first text has no comma and does not say where the
    // surname ends, so the question is put again; the second is accepted, and its extra blanks are
    // dropped.
    NodoXml f = esportaValido("DeRossi_040_0503", senzaRitenuta);
    EXPECT_EQ(f.valore(anagrafica + "Cognome"), "De Rossi");
    EXPECT_EQ(f.valore(anagrafica + "Nome"), "Maria Grazia");
    EXPECT_EQ(interazioneProva.ultimoMessaggio(),
              "Prima di scrivere la fattura elettronica:\r\n\r\n- il cognome \"De Rossi\" e il "
              "nome \"Maria Grazia\" non corrispondono al Codice Fiscale BNCNNA80A41H501R del "
              "cliente\r\n\r\nScriverla comunque?");
    // Another document for the same person: the split is remembered and not asked again, but the
    // mismatch with the fiscal code is still put to the user and takes the last yes.
    f = esportaValido("DeRossi_041_0503", senzaRitenuta);
    EXPECT_EQ(f.valore(anagrafica + "Cognome"), "De Rossi");
    EXPECT_TRUE(interazioneProva.copioneFinito());
}

// The fiscal code's first six letters tell surname from first name,
// whichever comes first in the heading; nothing is asked.
TEST_F(EsportazioneFatturaPA, CognomeENomeDalCodiceFiscale) {
    // BNC and GLI come from the consonants of the surname Bianchi and, for Giulia, from G, L and
    // the first vowel. DRS takes in both words of De Rossi. Maria Grazia has more than three
    // consonants, so the first, third and fourth are used: MGR. Only one way of splitting each
    // heading fits the code.
    const struct {
        const char* intestazione;
        const char* codiceFiscale;
        const char* cognome;
        const char* nome;
    } casi[] = {
        {"Giulia Bianchi", "BNCGLI80A41H501C", "Bianchi", "Giulia"},
        {"Bianchi Giulia", "BNCGLI80A41H501C", "Bianchi", "Giulia"},
        {"Maria Grazia De Rossi", "DRSMGR80A41H501U", "De Rossi", "Maria Grazia"},
        {"De Rossi Maria Grazia", "DRSMGR80A41H501U", "De Rossi", "Maria Grazia"},
    };
    const QString anagrafica = "FatturaElettronicaHeader/CessionarioCommittente/DatiAnagrafici/"
                               "Anagrafica/";
    int numero = 60;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.intestazione);
        const RigaAnagrafica riga =
            ArchivioFatturaPA::rigaCliente(c.intestazione, "", "", c.codiceFiscale);
        archivio.salvaClienti({riga});
        const NodoXml f = esportaValido(QString("Bianchi_%1_0503").arg(++numero),
                                        conRegime(ArchivioFatturaPA::esempio(riga), 0, ""));
        EXPECT_EQ(f.valore(anagrafica + "Cognome"), c.cognome);
        EXPECT_EQ(f.valore(anagrafica + "Nome"), c.nome);
    }
    // Looks at all events, not just messages, because a question about the name would be recorded
    // as an input.
    EXPECT_TRUE(interazioneProva.eventi().empty());
    // The code ends in NNA where Giulia gives GLI, so no split fits and the result is empty; it
    // does not fall back on the half that matches.
    EXPECT_EQ(divisioniDalCodiceFiscale("Giulia Bianchi", "BNCNNA80A41H501R").size(), 0);

    // Without anybody to ask, the reason instead of the question.
    const RigaAnagrafica persona =
        ArchivioFatturaPA::rigaCliente("De Rossi Maria Grazia", "", "", "BNCNNA80A41H501R");
    archivio.salvaClienti({persona});
    archivio.scriveDocumento(2024, "DeRossi_070_0503", ArchivioFatturaPA::esempio(persona));
    EsportazioneFatturaElettronica e = esportazione();
    // With questions turned off nobody can give the split, so the export must fail with a reason
    // and not end as cancelled or pick a split by itself.
    e.senzaDomande = true;
    const EsitoEsportazione esito = e.esportaFile(archivio.anno(2024) + "DeRossi_070_0503");
    EXPECT_EQ(esito.stato, StatoEsportazione::DatiMancanti);
    EXPECT_TRUE(esito.messaggio.endsWith(
        "- Cliente \"De Rossi Maria Grazia\": il Codice Fiscale non corrisponde ad alcuna "
        "divisione del nome in cognome e nome: indicare il cognome e il nome"));
}

// "c/o ..." in the company column is who receives the mail: the customer
// (a condominium) is named by its heading.
TEST_F(EsportazioneFatturaPA, PressoNonEIlCliente) {
    const RigaAnagrafica condominio = ArchivioFatturaPA::rigaCliente(
        "Condominio Via Roma 5", "c/o Studio Bianchi amministratore", "", "80012345676");
    archivio.salvaClienti({condominio});
    // The sample document has a withholding and the script holds no answer. Passing without a
    // question shows that a fiscal code of eleven digits does not count as that of a private
    // person.
    const NodoXml f = esportaValido("Condominio_012_0503", ArchivioFatturaPA::esempio(condominio));
    EXPECT_EQ(f.valore("FatturaElettronicaHeader/CessionarioCommittente/DatiAnagrafici/"
                       "Anagrafica/Denominazione"),
              "Condominio Via Roma 5");
}

// A malformed PEC stops the export with its reason: left out, the invoice
// would reach nobody.
TEST_F(EsportazioneFatturaPA, PecNonValidaNonSiPerde) {
    RigaAnagrafica cliente = clienteVerdi();
    // The domain has no final part such as ".it". The rest of the customer's data is complete, so
    // the address is the only reason to refuse.
    impostaRecapito(cliente, {"0000000", "verdi@pec"});
    archivio.salvaClienti({cliente});
    archivio.scriveDocumento(2024, "Verdi_012_0503", ArchivioFatturaPA::esempio(cliente));
    const EsitoEsportazione esito =
        esportazione().esportaFile(archivio.anno(2024) + "Verdi_012_0503");
    EXPECT_EQ(esito.stato, StatoEsportazione::DatiMancanti);
    EXPECT_TRUE(esito.messaggio.endsWith(
        "- Cliente \"Verdi Mario\": l'indirizzo PEC non è valido (es. nome@pec.it) (da "
        "correggere in \"Codice Destinatario e PEC...\" dell'Archivio Clienti)"));
    EXPECT_FALSE(QDir(archivio.uscita(2024)).exists());
}

// The XML format accepts a limited set of characters and a limited length for each description;
// the text is adapted to both instead of making the export fail.
TEST_F(EsportazioneFatturaPA, TestiNeiCaratteriAmmessi) {
    Documento d = ArchivioFatturaPA::esempio(clienteVerdi());
    // The curly apostrophe becomes a plain one, the euro sign becomes EUR, and the line break and
    // the control character become single blanks. The literal is split after \x01 because a
    // hexadecimal escape takes every hex digit that follows, and the "a" of the next word is one.
    d.griglie[0].righe[0][0] =
        QString::fromUtf8("Progetto dell\u2019opera\r\ncompenso \u20ac 1.000\x01" "a corpo");
    // A single word of 1,200 characters offers no blank to cut at, so it has to be broken at the
    // limit.
    d.griglie[0].righe[1][0] = QString(1200, 'x');
    const NodoXml f = esportaValido("Verdi_012_0503", d);
    const auto linee = f.tutti("DettaglioLinee");
    // A control character is a blank between words, not nothing.
    EXPECT_EQ(linee[0]->valore("Descrizione"), "Progetto dell'opera compenso EUR 1.000 a corpo");
    // One word longer than a line is the only one cut.
    EXPECT_EQ(linee[1]->valore("Descrizione"), QString(1000, 'x'));
    // The remaining 200 characters go on the next line: 1000 + 200, nothing lost.
    EXPECT_EQ(linee[2]->valore("Descrizione"), QString(200, 'x'));
}

// A description longer than the 1,000 characters of a line goes on in
// further lines of no amount, cut between words, in the same summary.
TEST_F(EsportazioneFatturaPA, DescrizioneLungaInPiuLinee) {
    QString lunga;
    // Builds distinct numbered words up to at least 2,300 characters, which takes three lines of
    // at most 1,000. Since no two words are equal, a piece lost, repeated or out of order would
    // show in the comparison below.
    for (int i = 0; lunga.size() < 2300; ++i) lunga += QString("parola%1 ").arg(i);
    lunga = lunga.trimmed();
    // Runs with and without VAT, because the added lines have to repeat the rate in one case and
    // also the Natura in the other.
    for (int regime : {0, 2}) {
        SCOPED_TRACE(regime);
        Documento d = conRegime(ArchivioFatturaPA::esempio(clienteVerdi()), regime, "");
        // One long text goes in the second fee row and one in the expenses, so that the split is
        // tried under two VAT treatments in the same file.
        d.griglie[0].righe[1][0] = lunga;
        d.griglie[1].righe[0][0] = lunga;
        const NodoXml f = esportaValido(regime ? "Verdi_013_0503" : "Verdi_012_0503", d);
        comeIlPannello(f, d);
        const auto linee = f.tutti("DettaglioLinee");
        ASSERT_EQ(linee.size(), 7); // 1, 2 + 2 more, 3 + 2 more
        // The added lines take numbers of their own in a single sequence, not the number of the
        // row they continue.
        for (int i = 0; i < linee.size(); ++i)
            EXPECT_EQ(linee[i]->valore("NumeroLinea"), QString::number(i + 1));
        // Positions, counted from zero, of the first line of each long description: the second fee
        // row and the expense.
        for (int primo : {1, 4}) {
            QStringList parti;
            for (int i = primo; i < primo + 3; ++i) {
                const NodoXml* linea = linee[i];
                parti << linea->valore("Descrizione");
                EXPECT_LE(parti.back().size(), 1000);
                EXPECT_FALSE(parti.back().startsWith(' ') || parti.back().endsWith(' '));
                // A continuation with another rate or Natura would need a summary of its own, even
                // with no amount.
                EXPECT_EQ(linea->valore("AliquotaIVA"), linee[primo]->valore("AliquotaIVA"));
                EXPECT_EQ(linea->valore("Natura"), linee[primo]->valore("Natura"));
                // The first piece carries the whole amount of the row; only the pieces after it
                // must be zero, or the row would be counted more than once.
                if (i == primo) continue;
                EXPECT_EQ(linea->valore("PrezzoUnitario"), "0.00");
                EXPECT_EQ(linea->valore("PrezzoTotale"), "0.00");
            }
            // Each cut takes away exactly one blank, so joining the pieces with one gives back the
            // full text.
            EXPECT_EQ(parti.join(' '), lunga);
        }
        EXPECT_EQ(linee[1]->valore("PrezzoTotale"), "500.00");
        EXPECT_EQ(linee[4]->valore("PrezzoTotale"), "100.00");
        EXPECT_EQ(linee[4]->valore("Natura"), "N1");
    }
}

// Amounts with three decimals: lines and totals from one rounding; a
// document whose rounded lines would not give its totals is refused.
TEST_F(EsportazioneFatturaPA, ImportiConTreDecimali) {
    Documento d = ArchivioFatturaPA::esempio(clienteVerdi());
    // The sum is 1.500,003 and rounds to 1500.00, the same as the rounded lines added together.
    // The extra decimals change nothing, so the document is accepted.
    d.griglie[0].righe = {{"Progetto esecutivo delle opere", "1.000,001"},
                          {"Direzione dei lavori", "500,002"}};
    NodoXml f = esportaValido("Verdi_012_0503", d);
    comeIlPannello(f, d);
    auto linee = f.tutti("DettaglioLinee");
    EXPECT_EQ(linee[0]->valore("PrezzoTotale"), "1000.00");
    EXPECT_EQ(linee[1]->valore("PrezzoTotale"), "500.00");

    // 300 rows of 0,005: each line would say 0.01, the totals 1,50.
    d.griglie[0].righe.assign(300, {"Sopralluogo", "0,005"});
    // Rounded one by one the 300 lines would add up to 3.00 against a total of 1,50, so the file
    // would contradict itself.
    archivio.scriveDocumento(2024, "Verdi_013_0503", d);
    const EsitoEsportazione esito = esportazione().esportaFile(archivio.anno(2024) + "Verdi_013_0503");
    EXPECT_EQ(esito.stato, StatoEsportazione::DatiMancanti);
    EXPECT_TRUE(esito.messaggio.contains(
        "- Prestazioni, rigo 1: l'importo 0,005 ha più di due decimali e arrotondato cambia i "
        "totali del documento (da correggere nel documento)\r\n"));
    // The last row is named as well as the first: the list of rows to correct is not cut short.
    EXPECT_TRUE(esito.messaggio.contains("- Prestazioni, rigo 300: l'importo 0,005"));
}

// Puts one of everything in a year folder: two good invoices, a credit note with no invoice named,
// a proforma, a document with a missing description and a file that is no document. One bad
// document must not stop the others.
TEST_F(EsportazioneFatturaPA, AnnoIntero) {
    const Documento d = ArchivioFatturaPA::esempio(clienteVerdi());
    archivio.scriveDocumento(2024, "Verdi_001_1001", d);
    archivio.scriveDocumento(2024, "Verdi_002_1501", d);
    archivio.scriveDocumento(2024, "Verdi_001_2001_NC", d);
    archivio.scriveDocumento(2024, "Verdi_001_2001_PF", d);
    Documento senzaDescrizione = d;
    // An expense with an amount and no description, the kind of fault that would refuse the
    // document if it were exported alone.
    senzaDescrizione.griglie[1].righe = {{"", "5,00"}};
    archivio.scriveDocumento(2024, "Verdi_003_0102", senzaDescrizione);
    // A stray file in the folder is passed over: it appears neither among the rejected nor in any
    // count.
    scriveBytes(archivio.anno(2024) + "Appunti.txt", "non un documento");

    EsportazioneFatturaElettronica e = esportazione();
    const EsitoEsportazioneAnno esito = e.esportaAnno(2024);
    EXPECT_EQ(esito.scritti.size(), 2);
    // Proformas are only counted; they are not listed as rejected, since there is nothing in them
    // to correct.
    EXPECT_EQ(esito.proforma, 1);
    ASSERT_EQ(esito.scartati.size(), 2);
    // A credit note whose invoice nobody named is passed over, not written
    // without the invoice it corrects.
    EXPECT_EQ(esito.scartati[0].first, "Verdi_001_2001_NC");
    EXPECT_EQ(esito.scartati[0].second.messaggio,
              "Non si sa quale fattura corregge questa nota di credito: esportarla da sola, "
              "indicando la fattura.");
    EXPECT_EQ(esito.scartati[1].first, "Verdi_003_0102");
    EXPECT_TRUE(esito.scartati[1].second.messaggio.contains("Spese, rigo 1"));
    // Unlike the export of a single document, the year form shows no message for a refusal: the
    // reasons are only in the result, and the caller has to present them.
    EXPECT_TRUE(interazioneProva.messaggi().isEmpty());
    for (const QString& file : esito.scritti) {
        EXPECT_EQ(validaConSchema(file), QString()) << file.toStdString();
        EXPECT_EQ(controlliSdI(leggeXml(bytesDi(file))), QStringList()) << file.toStdString();
    }
    // Again: the same files, no new numbers.
    const EsitoEsportazioneAnno ancora = esportazione().esportaAnno(2024);
    // Compares the paths and their order, so a repeated run must find the files of the first and
    // not write new ones.
    EXPECT_EQ(ancora.scritti, esito.scritti);
    EXPECT_EQ(QDir(archivio.uscita(2024)).entryList(QDir::Files).size(), 2);

    // Once its invoice was named, the year form writes the credit note too.
    ASSERT_TRUE(esportazione().esportaFile(archivio.anno(2024) + "Verdi_001_2001_NC", {},
                                           fatturaCollegataDa(archivio.anno(2024) +
                                                                  "Verdi_001_1001",
                                                              true)));
    // The two invoices plus the credit note, whose link was stored by the single export just
    // above.
    EXPECT_EQ(esportazione().esportaAnno(2024).scritti.size(), 3);
}

// Missing data must be looked for before any question is put, so that the user does not answer for
// a document that is going to be refused anyway.
TEST_F(EsportazioneFatturaPA, NienteDomandePerUnDocumentoCheSaraRifiutato) {
    DatiFatturaElettronica professionista = ArchivioFatturaPA::professionista();
    professionista.imposta(C::Indirizzo, "");
    archivio.salvaProfessionista(professionista);
    // The fiscal code settles the split of the name, but it is a private person and the sample
    // document has a withholding: with a complete address the export would stop to ask about that.
    const RigaAnagrafica persona =
        ArchivioFatturaPA::rigaCliente("De Rossi Maria Grazia", "", "", "DRSMGR80A41H501U");
    archivio.salvaClienti({persona});
    archivio.scriveDocumento(2024, "DeRossi_040_0503", ArchivioFatturaPA::esempio(persona));
    // The script holds no answer: a question would fail the test.
    EXPECT_EQ(esportazione().esportaFile(archivio.anno(2024) + "DeRossi_040_0503").stato,
              StatoEsportazione::DatiMancanti);
    EXPECT_TRUE(interazioneProva.ultimoMessaggio().contains(
        "Dati per la Fattura Elettronica: manca l'Indirizzo"));
}

// The expenses are summed from their rows, as the editor does once that grid
// is used: a total stored apart from its rows cannot split the file's lines
// from its summary.
TEST_F(EsportazioneFatturaPA, SpeseSommateDalleRighe) {
    Documento d = ArchivioFatturaPA::esempio(clienteVerdi());
    d.griglie[1].totale = 250; // stored, but the rows hold 100,00
    // Fees, contributions and VAT come to 1979.33; with 100.00 of expenses and 312.00 withheld
    // that leaves 1767.33. Taken from the stored total of 250 the result would be 1917.33, and it
    // would not match the lines. The figure is fixed because the panel is not the reference here.
    const NodoXml f = esportaValido("Verdi_012_0503", d);
    EXPECT_EQ(f.valore("FatturaElettronicaBody/DatiPagamento/DettaglioPagamento/ImportoPagamento"),
              "1767.33");
}
