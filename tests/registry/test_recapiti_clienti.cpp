/*
 * Tests that ArchivioAnagrafiche keeps each customer's electronic invoicing values in a side file
 * without altering what it writes to the archive itself. The fixture writes a three-customer
 * archive and loads it; a test then selects a row, changes its values, saves, and compares the
 * bytes of the files. Selection has to come first, since edits act on the selected row. Answers to
 * the archive's questions are queued in InterazioneScriptata before the call that asks.
 */
#include "codfile_di_prova.h"
#include "registry/archivioanagrafiche.h"
#include "registry/recapiticlienti.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/sistema_di_prova.h"

#include <QDir>

#include <gtest/gtest.h>

// The customers' recipient code and PEC live beside the archive file, which
// the older program keeps reading byte for byte as it wrote it.
namespace {
// Tab-separated, with the name in column 0, the company in 1, the town in 2 and the street in 5.
// The two Bianchi rows share name and company on purpose: those are the only keys the side file
// has.
const QByteArray ARCHIVIO = "Verdi Mario\t\tRoma\tRM\t00100\tVia 1\t12345678903,\t\t\r\n"
                            "Bianchi\tSrl\tMilano\tMI\t20100\tVia 2\t\t\t\r\n"
                            "Bianchi\tSrl\tTorino\tTO\t10100\tVia 3\t\t\t\r\n";

class RecapitiClienti : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared: the paths need sistema, and clienti
    // needs both, so it stays last.
    SistemaDiProva sistema;
    InterazioneScriptata interazione;
    QString corrente = sistema.radice() + "/altro";
    QString file = corrente + "/DatiClienti.txt";
    QString laterale = corrente + "/DatiClientiFatturaElettronica.txt";
    ArchivioAnagrafiche clienti{TipoArchivio::Clienti, corrente, sistema.cartellaProgramma(),
                                scriveCodFileDiProva(sistema)};

    // The archive object already exists at this point, so the file is written first and then
    // loaded explicitly.
    void SetUp() override {
        scriveBytes(file, ARCHIVIO);
        clienti.carica();
        clienti.selezionaDocumento({});
    }
    // The first row with that name, and that town if one is given, or -1. Tests call it again
    // after sorting, renaming or deleting, because row numbers change.
    int riga(const QString& nome, const QString& comune = {}) const {
        for (int r = 0; r < clienti.righe(); ++r)
            if (clienti.cella(r, 0) == nome && (comune.isEmpty() || clienti.cella(r, 2) == comune))
                return r;
        return -1;
    }
};
} // namespace

TEST_F(RecapitiClienti, SalvatiAccantoAllArchivioCheNonCambia) {
    EXPECT_EQ(clienti.recapito(), RecapitoFatturaElettronica{});
    clienti.selezionaCella(riga("Verdi Mario"), 0);
    // Typed loosely on purpose: the code is put in upper case and the spaces around the PEC are
    // dropped.
    clienti.cambiaRecapito({"m5uxcr1", " verdi@pec.it "});
    EXPECT_TRUE(clienti.modificato());
    EXPECT_EQ(clienti.recapito().codiceDestinatario, "M5UXCR1");
    EXPECT_EQ(clienti.recapito().pec, "verdi@pec.it");
    ASSERT_TRUE(clienti.salva());
    // The archive's bytes are those of a save without any such value.
    const QString altra = sistema.radice() + "/senza";
    // The comparison is with a plain save of the same data, not with ARCHIVIO, so anything a save
    // rewrites by itself does not count as a difference.
    scriveBytes(altra + "/DatiClienti.txt", ARCHIVIO);
    ArchivioAnagrafiche senza{TipoArchivio::Clienti, altra, sistema.cartellaProgramma(), {}};
    senza.carica();
    ASSERT_TRUE(senza.salva());
    EXPECT_EQ(bytesDi(file), bytesDi(altra + "/DatiClienti.txt"));
    // Name, company, code, PEC. The Bianchi rows have no values and get no line.
    EXPECT_EQ(bytesDi(laterale), "Verdi Mario\t\tM5UXCR1\tverdi@pec.it\r\n");

    ArchivioAnagrafiche riletto{TipoArchivio::Clienti, corrente, sistema.cartellaProgramma(), {}};
    riletto.carica();
    riletto.selezionaDocumento(stringaCliente(rigaDaTesto("Verdi Mario"), {}));
    EXPECT_EQ(riletto.recapito().codiceDestinatario, "M5UXCR1");
}

TEST_F(RecapitiClienti, UnArchivioSenzaValoriNonCreaIlFile) {
    clienti.selezionaCella(0, 5);
    clienti.modificaCella("Via Nuova 5");
    ASSERT_TRUE(clienti.salva());
    EXPECT_FALSE(QFileInfo::exists(laterale));
}

TEST_F(RecapitiClienti, RinominaOrdinaEliminaPortanoIValori) {
    clienti.selezionaCella(riga("Verdi Mario"), 0);
    clienti.cambiaRecapito({"M5UXCR1", ""});
    clienti.modificaCella("Verdi Mario Luigi"); // renamed: the value follows the row
    clienti.premeIntestazione(0);               // sorted descending
    // Looked up after the sort, which has moved the rows.
    clienti.selezionaCella(riga("Bianchi", "Torino"), 0);
    clienti.cambiaRecapito({"0000000", "torino@pec.it"});
    ASSERT_TRUE(clienti.salva());
    // Milano has no values, yet it gets a line with 0000000. Lines are matched to rows of the same
    // name and company by their order, so without it Torino's PEC would go to Milano on the next
    // load.
    EXPECT_EQ(bytesDi(laterale), "Verdi Mario Luigi\t\tM5UXCR1\t\r\n"
                                 "Bianchi\tSrl\t0000000\t\r\n"
                                 "Bianchi\tSrl\t0000000\ttorino@pec.it\r\n");

    // Two rows of the same name and company keep each its own value.
    clienti.carica();
    EXPECT_EQ(clienti.riga(riga("Bianchi", "Torino")).value(COLONNA_PEC), "torino@pec.it");
    EXPECT_EQ(clienti.riga(riga("Bianchi", "Milano")).value(COLONNA_PEC), "");

    interazione.risponde(Risposta::Si);
    clienti.selezionaCella(riga("Verdi Mario Luigi"), 0);
    clienti.eliminaRigo();
    ASSERT_TRUE(clienti.salva());
    // Only the deleted customer's line goes; Milano's placeholder stays, still holding Torino's in
    // second place.
    EXPECT_EQ(bytesDi(laterale), "Bianchi\tSrl\t0000000\t\r\n"
                                 "Bianchi\tSrl\t0000000\ttorino@pec.it\r\n");
}

TEST_F(RecapitiClienti, AnnullaModificheRigoRimetteIValori) {
    clienti.selezionaCella(riga("Verdi Mario"), 0);
    clienti.cambiaRecapito({"M5UXCR1", ""});
    ASSERT_TRUE(clienti.salva());
    // Leaving the row and coming back starts a new edit with M5UXCR1 already in place, and that is
    // the state the undo must return to.
    clienti.selezionaCella(riga("Bianchi"), 0);
    clienti.selezionaCella(riga("Verdi Mario"), 0);
    clienti.cambiaRecapito({"AAAAAAA", "x@pec.it"});
    clienti.modificaCella("Verdi M.");
    interazione.risponde(Risposta::Si);
    clienti.annullaModificheRigo();
    // Searched by the old name, so finding it proves that the rename was undone along with the
    // values. The check stops the test before -1 is used as a row.
    const int r = riga("Verdi Mario");
    ASSERT_GE(r, 0);
    EXPECT_EQ(recapitoDellaRiga(clienti.riga(r)).codiceDestinatario, "M5UXCR1");
    EXPECT_EQ(recapitoDellaRiga(clienti.riga(r)).pec, "");
}

// Copying the main archive over the current one replaces the side file as well, so no value of the
// old customers survives.
TEST_F(RecapitiClienti, CopiaDellArchivioPrincipaleLiPortaConSe) {
    const QString principale = sistema.cartellaProgramma();
    scriveBytes(principale + "/DatiClienti.txt", "Neri Luca\t\tRoma\tRM\t00100\tVia 9\t\t\t\r\n");
    scriveBytes(principale + "/DatiClientiFatturaElettronica.txt", "Neri Luca\t\tKRRH6B9\t\r\n");
    clienti.selezionaCella(riga("Verdi Mario"), 0);
    clienti.cambiaRecapito({"M5UXCR1", ""});
    ASSERT_TRUE(clienti.salva());

    interazione.risponde(Risposta::Si); // overwrite the current archive
    clienti.copiaArchivio(DirezioneCopia::PrincipaleInCorrente);
    EXPECT_EQ(bytesDi(laterale), "Neri Luca\t\tKRRH6B9\t\r\n");
    // Read without a new selection: the copy also refreshes what is held in memory.
    EXPECT_EQ(clienti.recapito().codiceDestinatario, "KRRH6B9");

    // A main archive without values leaves none behind in the current one.
    QFile::remove(principale + "/DatiClientiFatturaElettronica.txt");
    interazione.risponde(Risposta::Si);
    clienti.copiaArchivio(DirezioneCopia::PrincipaleInCorrente);
    EXPECT_FALSE(QFileInfo::exists(laterale));
    // Both queued answers were used, so each copy asked before overwriting.
    EXPECT_TRUE(interazione.copioneFinito());
}

TEST(RecapitiCliente, ClienteTrovatoComeLoTrovaLArchivio) {
    QList<RigaAnagrafica> righe = {rigaDaTesto("Bianchi\tSrl\tMilano"),
                                   rigaDaTesto("Bianchi\tSrl\tTorino")};
    // The first Bianchi line goes to the first Bianchi row, the second to the second. The line for
    // Altro matches no row.
    assegnaRecapiti(righe, "Bianchi\tSrl\tAAAAAAA\t\r\nBianchi\tSrl\tBBBBBBB\t\r\nAltro\t\tC\t\r\n");
    // With several matches the first row wins, here Milano with AAAAAAA. Name and company must
    // both match, so the name alone finds nothing.
    const auto trovato = trovaClienteInArchivio(righe, "Bianchi", "Srl");
    ASSERT_TRUE(trovato);
    EXPECT_EQ(trovato->riga.value(2), "Milano");
    EXPECT_EQ(trovato->recapito.codiceDestinatario, "AAAAAAA");
    EXPECT_FALSE(trovaClienteInArchivio(righe, "Bianchi", ""));
}
