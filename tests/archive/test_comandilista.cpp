/*
 * Runs the print and electronic-invoice commands of the document list against an archive written
 * on disk, and checks how the layout of the list's three grids is stored. The fixture writes an
 * invoice, a credit note and a pro-forma, fills in the shell state, composes the list and scripts
 * the answer of the invoice chooser. The command tests then compare the returned outcome with the
 * files left on disk, the messages shown and the chooser requests recorded. The layout test needs
 * no list: it works through the settings store alone.
 */
#include "archive/comandilista.h"
#include "archive/disposizionelista.h"
#include "platform/impostazioni.h"
#include "shell/comandiprincipali.h"
#include "shell/statoshell.h"
#include "supporto/fatturapa_di_prova.h"
#include "supporto/valuta_di_prova.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

// "Stampa Lista" and "Fattura Elettronica" on the list of a user with the
// year 2024 (the archive of the electronic-invoice tests: professional data
// and the customer Verdi filled in).
class ComandiDellaLista : public ::testing::Test {
protected:
    // Declared first because archivio is built from it; members are built in this order and
    // destroyed in the reverse one.
    SistemaDiProva sistemaProva;
    InterazioneScriptata interazione;
    ValutaDiProva valuta;
    ArchivioFatturaPA archivio{sistemaProva};
    StatoShell stato;
    std::unique_ptr<ComandiPrincipali> comandi;
    std::vector<RichiestaScelta> richieste;
    // Full path of the invoice to pick; empty makes the chooser cancel. It is read at each
    // opening, so a test can change it between two commands.
    QString fatturaDaScegliere;

    void SetUp() override {
        const RigaAnagrafica verdi = clienteVerdi();
        archivio.scriveDocumento(2024, "Verdi_001_1003", ArchivioFatturaPA::esempio(verdi));
        // The files hold the same sample data: the list tells the three kinds apart by the _NC and
        // _PF endings of the names.
        Documento nota = ArchivioFatturaPA::esempio(verdi);
        archivio.scriveDocumento(2024, "Verdi_001_2003_NC", nota);
        archivio.scriveDocumento(2024, "Verdi_001_2503_PF", nota);
        stato.CartellaArchivio = archivio.archivio;
        stato.CartellaUtente = archivio.utente;
        stato.FileRtfTemporaneo = sistemaProva.cartellaLavoro() + "/FileTemp.Rtf";
        stato.anni = {"2024"};
        stato.annoSelezionato = 0;
        comandi = std::make_unique<ComandiPrincipali>(stato);
        comandi->lista.anno = 2024;
        comandi->lista.ComponeLista();
        // Answers in place of a user: the request is recorded, opened in the chooser, and closed
        // at once by a cancel or a choice.
        comandi->ciclo.apreScelta = [this](const RichiestaScelta& r) {
            richieste.push_back(r);
            comandi->scelta.apre(r);
            // Rows 0 and 1 are the headings and the totals. A row's file is a bare name, so folder
            // and year go in front of it before the comparison.
            for (int riga = 2; riga <= comandi->scelta.griglia.ultimaRiga(); ++riga)
                if (comandi->lista.cartellaUtente + "2024/" +
                        comandi->scelta.griglia.righe[riga].file ==
                    fatturaDaScegliere)
                    comandi->scelta.selezionaRiga(riga);
            if (fatturaDaScegliere.isEmpty())
                comandi->scelta.annulla();
            else
                comandi->scelta.scegliFattura();
        };
    }
};

TEST_F(ComandiDellaLista, FatturaENotaDiCreditoConLaFatturaCorretta) {
    ComandiLista lista(*comandi);
    // The invoice: its file written, the message tells where.
    const EsitoEsportazione fattura = lista.fatturaElettronica();
    ASSERT_TRUE(fattura) << fattura.messaggio.toStdString();
    EXPECT_TRUE(fattura.file.startsWith(archivio.uscita(2024) + "IT01234567897_"));
    EXPECT_EQ(interazione.ultimoMessaggio(), ComandiLista::messaggioScritta(fattura.file));
    EXPECT_TRUE(richieste.empty());
    EXPECT_EQ(validaConSchema(fattura.file), QString());

    // The credit note: the chooser asks for the invoice; cancelled, nothing.
    comandi->lista.selezionaRiga(GRIGLIA_NOTE, 2);
    // Without this the invoice's own message would still be there when the cancelled export is
    // checked for silence.
    interazione.azzera();
    EXPECT_EQ(lista.fatturaElettronica().stato, StatoEsportazione::Annullata);
    ASSERT_EQ(richieste.size(), 1u);
    EXPECT_EQ(richieste[0].modo, RichiestaScelta::Modo::FatturaCollegata);
    EXPECT_EQ(richieste[0].titolo, ComandiLista::titoloSceltaFattura("1"));
    EXPECT_TRUE(interazione.messaggi().isEmpty());
    EXPECT_EQ(QDir(archivio.uscita(2024)).entryList(QDir::Files).size(), 1);
    // Chosen: TD04 naming the invoice.
    fatturaDaScegliere = archivio.anno(2024) + "Verdi_001_1003";
    const EsitoEsportazione nota = lista.fatturaElettronica();
    ASSERT_TRUE(nota) << nota.messaggio.toStdString();
    const NodoXml xml = leggeXml(bytesDi(nota.file));
    const QString generali = "FatturaElettronicaBody/DatiGenerali/";
    EXPECT_EQ(xml.valore(generali + "DatiGeneraliDocumento/TipoDocumento"), QString("TD04"));
    EXPECT_EQ(xml.valore(generali + "DatiFattureCollegate/IdDocumento"), QString("1 /2024"));
    EXPECT_EQ(validaConSchema(nota.file), QString());

    // The pro-forma: refused by the export, no chooser.
    comandi->lista.selezionaRiga(GRIGLIA_PROFORMA, 2);
    EXPECT_EQ(lista.fatturaElettronica().stato, StatoEsportazione::Proforma);
    EXPECT_EQ(interazione.ultimoMessaggio(), MESSAGGIO_PROFORMA);
    // One request from the cancelled run and one from the completed run; the pro-forma adds none.
    EXPECT_EQ(richieste.size(), 2u);
}

TEST_F(ComandiDellaLista, StampaListaPreparaIlRegistro) {
    ComandiLista lista(*comandi);
    ASSERT_EQ(lista.stampaLista(), EsitoStampa::Scritta);
    // The extension is added to the whole temporary name, which gives FileTemp.Rtf.rtf.
    const QByteArray rtf = bytesDi(stato.FileRtfTemporaneo + ".rtf");
    EXPECT_TRUE(rtf.contains(" Sommano le FATTURE"));
    EXPECT_TRUE(rtf.contains("Totale complessivo"));
    EXPECT_EQ(lista.opzioniStampe().nome(), QString("Registro.Rtf"));
    EXPECT_EQ(lista.opzioniStampe().percorsoDefinitivo(),
              archivio.anno(2024) + "AttiDefinitivi/Registro.Rtf");
    // Not while a period is shown.
    comandi->lista.cmdParziale_Click(3);
    // All three documents are dated March, so the refusal comes from the period and not from a
    // lack of rows. The first print is removed, or it would pass for a second one.
    QFile::remove(stato.FileRtfTemporaneo + ".rtf");
    EXPECT_EQ(lista.stampaLista(), EsitoStampa::Vuota);
    EXPECT_FALSE(QFileInfo::exists(stato.FileRtfTemporaneo + ".rtf"));
}

TEST(DisposizioneDellaLista, SiConservaSoloSeEQuellaDellaLista) {
    SistemaDiProva sistemaProva;
    EXPECT_FALSE(leggeDisposizioneLista());
    // Each label takes 300 and a gap of 50 follows each grid: 25 + 300 = 325, then 325 + 4000 + 50
    // = 4375 for the second label, and 4675 + 1500 + 50 = 6225 for the third.
    const DisposizioneLista d = DisposizioneLista::daAltezze(300, {4000, 1500, 2000}, false, true);
    EXPECT_EQ(d.altoEtichetta, (std::array<int, 3>{25, 4375, 6225}));
    EXPECT_EQ(d.altoGriglia, (std::array<int, 3>{325, 4675, 6525}));
    salvaImpostazione("Orv_Fatture", "Posizioni", "Estranea", "1");
    salvaDisposizioneLista(d);
    const QMap<QString, QString> scritti = leggeSezione("Orv_Fatture", "Posizioni");
    EXPECT_EQ(scritti.size(), 11); // the section written anew
    EXPECT_EQ(scritti.value("Posizione1"), QString("25"));
    EXPECT_EQ(scritti.value("Posizione3"), QString("4000"));
    EXPECT_EQ(scritti.value("Posizione10"), QString("0"));
    EXPECT_EQ(leggeDisposizioneLista(), d);

    // Heights below the minimum, empty boxes (shown).
    salvaImpostazione("Orv_Fatture", "Posizioni", "Posizione3", "100");
    salvaImpostazione("Orv_Fatture", "Posizioni", "Posizione10", "");
    const auto letta = leggeDisposizioneLista();
    ASSERT_TRUE(letta);
    // The first grid is raised to its minimum of 2640. The 1500 and 2000 of the other two came
    // back unchanged above, so that minimum is not theirs.
    EXPECT_EQ(letta->altezzaGriglia[0], 2640);
    EXPECT_TRUE(letta->mostraNote);
    // Another first value: not the list's layout.
    salvaImpostazione("Orv_Fatture", "Posizioni", "Posizione1", "30");
    EXPECT_FALSE(leggeDisposizioneLista());
}
