#include "invoice/editorfattura.h"
#include "invoice/elettronica/esportazione.h"
#include "registry/anagrafiche.h"
#include "supporto/documento_aperto_di_prova.h"
#include "supporto/fatturapa_di_prova.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The user Rossi with the professional's data, the customer Verdi in the
// archive, and invoices of Verdi in 2024 and 2025 (the worked example of
// the totals), one of Bianchi, a credit note and a pro-forma of Verdi, and a
// credit note of Neri, who has no invoice.
class EditorFatturaElettronica : public ::testing::Test, public DocumentoApertoDiProva {
protected:
    std::unique_ptr<EditorFattura> editor;
    const QString principale = sistemaProva.cartellaProgramma();

    void SetUp() override {
        ASSERT_TRUE(salvaDatiFatturaElettronica(principale + "/Id_Rossi/",
                                                ArchivioFatturaPA::professionista()));
        scriveBytes(principale + "/DatiClienti.txt", bytesArchivio({clienteVerdi()}));
        scriveBytes(principale + "/" + FILE_RECAPITI_CLIENTI, bytesRecapiti({clienteVerdi()}));
        const Documento esempio = ArchivioFatturaPA::esempio(clienteVerdi());
        scrive(2024, "Verdi_003_0503", esempio);
        scrive(2024, "Bianchi_004_0603", esempio);
        scrive(2025, "Verdi_001_1001", esempio);
        scrive(2025, "Verdi_002_2001_NC", esempio);
        scrive(2025, "Verdi_003_0102_PF", esempio);
        scrive(2025, "Neri_004_0503_NC", esempio);
    }
    // The document of the year's grid (0 invoices, 1 credit notes, 2
    // pro-forma) opened in the editor.
    void apreDocumento(int a, int griglia, int riga = 2) {
        avvia(a);
        apre(griglia, riga);
        editor = std::make_unique<EditorFattura>(*comandi);
        editor->carica();
    }
};

} // namespace

TEST_F(EditorFatturaElettronica, IlDocumentoSiEsportaComeLoMostraLEditor) {
    apreDocumento(2024, 0);
    const QByteArray suDisco = bytesDi(anno(2024) + "Verdi_003_0503");
    // A change not saved yet is in the file written.
    editor->modificaCella(GrigliaPrestazioni, 2, 1, "600");
    const EsitoEsportazione esito = editor->fatturaElettronica();
    ASSERT_TRUE(esito) << esito.messaggio.toStdString();
    const QString file = anno(2024) + "FattureElettroniche/IT01234567897_00001.xml";
    EXPECT_EQ(esito.file, file);
    EXPECT_EQ(interazione.ultimoMessaggio(), "La fattura elettronica è stata scritta:\r\n" + file);
    EXPECT_EQ(validaConSchema(file), QString());
    const NodoXml f = leggeXml(bytesDi(file));
    EXPECT_EQ(controlliSdI(f), QStringList());
    EXPECT_EQ(f.valore("FatturaElettronicaBody/DatiPagamento/DettaglioPagamento/ImportoPagamento"),
              QString::number(valoreImporto(editor->totali().riga(RigaDaPagare).importo), 'f', 2));
    EXPECT_EQ(f.valore("FatturaElettronicaBody/DatiGenerali/DatiGeneraliDocumento/Numero"),
              "3 /2024");
    EXPECT_EQ(bytesDi(anno(2024) + "Verdi_003_0503"), suDisco); // the document is not saved
}

TEST_F(EditorFatturaElettronica, LaNotaDiCreditoNominaLaFatturaCheCorregge) {
    apreDocumento(2025, 1);
    // The customer's invoices of every year, the newest first; the newest
    // not after the credit note is proposed.
    interazione.sceglieVoce(1);
    const EsitoEsportazione esito = editor->fatturaElettronica();
    ASSERT_TRUE(esito) << esito.messaggio.toStdString();
    ASSERT_EQ(interazione.eventi().size(), 2u);
    const auto& scelta = interazione.eventi()[0];
    EXPECT_EQ(scelta.tipo, InterazioneScriptata::Tipo::Voce);
    EXPECT_EQ(scelta.titolo, "Fattura Elettronica");
    EXPECT_EQ(scelta.testo, "La nota di credito n. 2 corregge la fattura di Verdi:");
    EXPECT_EQ(scelta.voci, (QStringList{"Fattura n. 1 del 10/01/25  -  Totale 2.079,33",
                                        "Fattura n. 3 del 05/03/24  -  Totale 2.079,33"}));
    EXPECT_EQ(scelta.vocePredefinita, 0);
    const NodoXml f = leggeXml(bytesDi(esito.file));
    const QString generali = "FatturaElettronicaBody/DatiGenerali/";
    EXPECT_EQ(f.valore(generali + "DatiGeneraliDocumento/TipoDocumento"), "TD04");
    EXPECT_EQ(f.valore(generali + "DatiFattureCollegate/IdDocumento"), "3 /2024");
    EXPECT_EQ(f.valore(generali + "DatiFattureCollegate/Data"), "2024-03-05");
    EXPECT_EQ(validaConSchema(esito.file), QString());

    // Exported again: the invoice named last time is proposed; "Annulla"
    // writes nothing and says nothing.
    interazione.azzera();
    interazione.sceglieVoce(-1);
    EXPECT_EQ(editor->fatturaElettronica().stato, StatoEsportazione::Annullata);
    ASSERT_EQ(interazione.eventi().size(), 1u);
    EXPECT_EQ(interazione.eventi()[0].vocePredefinita, 1);
}

TEST_F(EditorFatturaElettronica, LaProformaNonSiTrasmette) {
    apreDocumento(2025, 2);
    EXPECT_EQ(editor->fatturaElettronica().stato, StatoEsportazione::Proforma);
    EXPECT_EQ(interazione.ultimoMessaggio(), MESSAGGIO_PROFORMA);
    EXPECT_FALSE(QFileInfo::exists(anno(2025) + "FattureElettroniche"));
}

TEST_F(EditorFatturaElettronica, UnaNotaDiUnClienteSenzaFattureSenzaRiferimento) {
    apreDocumento(2025, 1, 3);
    ASSERT_TRUE(stato.DocumentoCorrente.endsWith("Neri_004_0503_NC"));
    // It may go without the reference, or not at all.
    interazione.risponde(Risposta::No);
    EXPECT_EQ(editor->fatturaElettronica().stato, StatoEsportazione::Annullata);
    EXPECT_EQ(interazione.ultimoMessaggio(),
              "Negli anni dell'archivio non c'è alcuna fattura di Neri.\r\nScrivere la nota di "
              "credito senza il riferimento alla fattura che corregge?");
    interazione.risponde(Risposta::Si);
    const EsitoEsportazione esito = editor->fatturaElettronica();
    ASSERT_TRUE(esito) << esito.messaggio.toStdString();
    const NodoXml f = leggeXml(bytesDi(esito.file));
    EXPECT_EQ(f.valore("FatturaElettronicaBody/DatiGenerali/DatiGeneraliDocumento/TipoDocumento"),
              "TD04");
    EXPECT_EQ(f.trova("FatturaElettronicaBody/DatiGenerali/DatiFattureCollegate"), nullptr);
}
