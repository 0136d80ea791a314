/*
 * Tests the dialog that edits the invoice declarations in its two situations: with no document
 * open, closing after a change writes the defaults file; with one open, the change stays in the
 * shared state and the defaults are written on request. The fixture reads the file back from disk,
 * so the checks do not rely on the dialog's memory. mostra comes before the edits because annulla
 * returns to the values held at that moment, and segnaModifica reports edits that were written
 * straight to the values.
 */
#include "invoice/comandidichiarazioni.h"
#include "shell/predefiniti.h"
#include "supporto/documento_aperto_di_prova.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {
class Dichiarazioni_ : public ::testing::Test, public DocumentoApertoDiProva {
protected:
    QString predefiniti() const { return stato.CartellaUtente + "Default"; }
    DatiDichiarazioni letti() const {
        Intestazione intestazione;
        DatiDichiarazioni dati;
        LeggeDefault(predefiniti(), intestazione, dati);
        return dati;
    }
};
} // namespace

TEST_F(Dichiarazioni_, SenzaDocumentoSalvaEChiudeScriveIPredefiniti) {
    avvia(2024);
    comandi->wlFile_Click(4); // back to no child window
    ComandiDichiarazioni dialogo(stato);
    EXPECT_FALSE(dialogo.documentoAperto());
    dialogo.mostra();
    // Closing without changes writes nothing.
    ASSERT_TRUE(dialogo.chiude());
    EXPECT_FALSE(QFile::exists(predefiniti()));

    dialogo.mostra();
    dialogo.valori().aliquote[0] = "22";
    dialogo.valori().spuntaRegimeForfettario(true);
    dialogo.dichiarazioni().segnaModifica();
    EXPECT_EQ(dialogo.dichiarazioni().didascaliaChiude(), QString("Salva e Chiude"));
    ASSERT_TRUE(dialogo.chiude());
    EXPECT_FALSE(dialogo.dichiarazioni().modificato());
    // A fresh DatiDichiarazioni has rate "21" and regime 0, so "22" and 2 can only have come from
    // the file.
    EXPECT_EQ(letti().aliquote[0], QString("22"));
    EXPECT_EQ(letti().codiceRegime(), 2);
}

TEST_F(Dichiarazioni_, ConDocumentoApertoNonScriveNulla) {
    scrive(2024, "Verdi_001_1003", documentoVuotoDiProva());
    avvia(2024);
    apre();
    ComandiDichiarazioni dialogo(stato);
    EXPECT_TRUE(dialogo.documentoAperto());
    dialogo.mostra();
    dialogo.valori().aliquote[0] = "10";
    dialogo.dichiarazioni().segnaModifica();
    ASSERT_TRUE(dialogo.chiude());
    EXPECT_FALSE(QFile::exists(predefiniti()));
    EXPECT_EQ(stato.dichiarazioni.valori.aliquote[0], QString("10"));

    // "Salva come Default" does write them, and "Carica Dati di Default" reads them back.
    ASSERT_TRUE(dialogo.salvaComeDefault());
    EXPECT_EQ(letti().aliquote[0], QString("10"));
    // The defaults file holds a header beside the declarations; this copy serves to show that
    // loading from this dialog leaves the letterhead editor's header alone.
    const Intestazione editorPrima = stato.intestazioneEditor;
    dialogo.valori().aliquote[0] = "4";
    dialogo.valori().banca = "altro";
    // Reset before the load, so that the modified flag checked below is raised by caricaDefault
    // itself.
    dialogo.dichiarazioni().azzeraComandi();
    dialogo.caricaDefault();
    EXPECT_EQ(dialogo.valori().aliquote[0], QString("10"));
    EXPECT_EQ(dialogo.valori().banca, BANCA_DI_PROGETTO.trimmed()); // stored without the line break
    EXPECT_TRUE(dialogo.dichiarazioni().modificato());
    EXPECT_EQ(stato.intestazioneEditor, editorPrima);

    // "Annulla": No keeps the changes, Yes restores the snapshot.
    dialogo.mostra();
    dialogo.valori().aliquote[3] = "0";
    dialogo.dichiarazioni().segnaModifica();
    interazione.risponde(Risposta::No);
    EXPECT_FALSE(dialogo.annulla());
    EXPECT_EQ(dialogo.valori().aliquote[3], QString("0"));
    EXPECT_EQ(dialogo.dichiarazioni().didascaliaChiude(), QString("Salva e Chiude"));
    interazione.risponde(Risposta::Si);
    EXPECT_TRUE(dialogo.annulla());
    EXPECT_EQ(dialogo.valori().aliquote[3], QString("20"));
    EXPECT_FALSE(dialogo.dichiarazioni().modificato());
}
