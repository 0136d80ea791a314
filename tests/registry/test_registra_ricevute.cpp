/*
 * Runs the import of received e-invoices through its steps: read the chosen files or zip entries,
 * examine each invoice they hold, then register the new ones. The helper esamina does the first
 * two and registra the last on the same list, so a test can check or change the states in between.
 * Results are judged mainly by what is on disk afterwards: the register of each year, the one
 * supplier archive that serves them all, and the year's FattureRicevute folder with the copies and
 * their index.
 */
#include "registry/fatturericevute.h"

#include "platform/filesistema.h"
#include "registry/acquisti.h"
#include "registry/anagrafiche.h"
#include "registry/registro_acquisti.h"
#include "registry/registro_campi.h"
#include "supporto/fatturapa_di_prova.h"
#include "supporto/ricevute_di_prova.h"
#include "supporto/valuta_di_prova.h"
#include "util/filedati.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Today 16/12/2026; the professional of the e-invoice tests, his archive
// folder and user folder; the received files in a folder of their own.
class RegistraRicevute : public ::testing::Test {
protected:
    // Members are built in the order declared: archivio and arrivi both take sistema, so it must
    // stay above them.
    SistemaDiProva sistema;
    InterazioneScriptata interazione;
    ValutaDiProva lire{QStringLiteral("Lire")}; // a year of the Lire selected in the window
    ArchivioFatturaPA archivio{sistema};
    QString arrivi = sistema.radice() + "/Arrivi/";

    void SetUp() override { QDir().mkpath(arrivi); }

    // Returns the full path, so a test can write a file and pass it to esamina in one expression.
    QString scrive(const QString& nome, const QByteArray& bytes) {
        scriveBytes(arrivi + nome, bytes);
        return arrivi + nome;
    }
    // Repeated paths are passed on unfiltered; it is the examination that marks the second
    // occurrence as GiaRegistrata.
    QList<FatturaRicevuta> esamina(const QStringList& file) {
        return esaminaFileRicevuti(leggeFileRicevuti(file), archivio.utente);
    }
    EsitoRegistrazioneRicevute registra(QList<FatturaRicevuta>& fatture) {
        return registraFattureRicevute(fatture, archivio.utente, archivio.archivio);
    }
    QString fileRegistro(int anno) const {
        return archivio.anno(anno) + "RegistroAcquisti.txt";
    }
    QString fornitori() const { return archivio.archivio + "/DatiFornitori.txt"; }
    // Keeps the order of the list, so one comparison checks how many invoices were found, their
    // order and the state of each.
    static QList<StatoRicevuta> stati(const QList<FatturaRicevuta>& fatture) {
        QList<StatoRicevuta> s;
        for (const FatturaRicevuta& f : fatture) s << f.stato;
        return s;
    }
};

// The window is the reference here: the import must leave the same register bytes as the same
// purchase typed by hand. Both start from a 2026 register without documents, so both get protocol
// 1.
TEST_F(RegistraRicevute, IlRegistroComeLoScriveLaFinestraDegliAcquisti) {
    const QString file = scrive("IT09876543217_00042.xml", xmlFatturaPA(fatturaDelCollega()));
    QList<FatturaRicevuta> fatture = esamina({file});
    ASSERT_EQ(stati(fatture), QList<StatoRicevuta>({StatoRicevuta::Nuova}));
    const EsitoRegistrazioneRicevute esito = registra(fatture);
    ASSERT_TRUE(esito.ok) << esito.errore.toStdString();
    EXPECT_EQ(esito.registrate, 1);
    // The pair is the year and the document's index from 0. In the file the same document is at
    // line index 1, because the first line of a register is not a document.
    EXPECT_EQ(esito.nuoveRighe, (QList<QPair<int, int>>{{2026, 0}}));
    EXPECT_TRUE(interazione.messaggi().isEmpty()) << interazione.messaggi().join("|").toStdString();

    // The same purchase typed in the purchase window of an empty 2026
    // register (supplier from the archive the import has just filled).
    const QByteArray importato = bytesDi(fileRegistro(2026));
    // The imported bytes are already kept in importato. If the file stayed, the typed purchase
    // would become a second document and the comparison would fail.
    ASSERT_TRUE(QFile::remove(fileRegistro(2026)));
    // With an empty archive value(0) gives an empty row, so the next check fails cleanly instead
    // of reading out of range.
    const RigaAnagrafica fornitore = leggeArchivio(bytesDi(fornitori())).righe.value(0);
    EXPECT_EQ(fornitore, QStringList({"Bianchi Luca", "", "Roma", "RM", "00184", "Via Roma 1",
                                      "09876543217,BNHNUF91Q91B954R", "", ""}));
    {
        // The import ran with the Lire of the fixture, the typing runs in euro: equal bytes also
        // show that the import does not follow the currency selected in the window.
        ValutaDiProva euro;
        RegistroAcquisti registro;
        registro.CaricaLista(archivio.utente, 2026);
        DocumentoAcquisto d(registro);
        // false goes with a row just added, for a new document; an existing one is opened with
        // true and its index.
        d.ImpostaDocumento(false, registro.aggiungeRigaVuota());
        d.cambiaFornitore(stringaFornitore(fornitore, "09876543217", "BNHNUF91Q91B954R"));
        d.cambiaNumero("7");
        d.cambiaData(DocumentoAcquisto::QualeData::Emissione, "10/03/2026");
        d.cambiaCella(0, AcqDescrizione, "Collaudo strutturale del capannone di... IVA 22%");
        // Only the taxable amount and the rate are typed. The total comes from them: 1040 at 22%
        // gives 228,80 of VAT, so 1.268,80, the figure checked in the register and in the index.
        d.cambiaCella(0, AcqImponibile, "1040");
        d.cambiaCella(0, AcqAliquotaIva, "22");
        ASSERT_TRUE(d.chiudeSalvando());
    }
    // Compares the whole file, so a different separator, padding or rounding in either path shows
    // up here.
    EXPECT_EQ(importato, bytesDi(fileRegistro(2026)));
    const QStringList campi = campiTab(righeDi(importato).value(1));
    EXPECT_EQ(campi.value(RegProtocollo), "1");
    EXPECT_EQ(campi.value(RegDataRegistrazione), "16/12/26");
    // The import registers the purchase as not yet paid.
    EXPECT_EQ(campi.value(RegDataPagamento), DATA_NULLA);
    EXPECT_EQ(campi.value(RegTotaleDocumento), "1.268,80");
    // The register holds no trace of the imported file; the link between the two is kept in the
    // index, which repeats VAT number, number and date of the invoice.
    EXPECT_FALSE(importato.contains("FattureRicevute"));

    // The side file and the copy.
    const QString cartella = archivio.anno(2026) + "FattureRicevute/";
    EXPECT_EQ(bytesDi(cartella + "IT09876543217_00042.xml"), bytesDi(file));
    const QList<VoceIndiceRicevute> indice = leggeIndiceRicevute(bytesDi(cartella + "FattureRicevute.txt"));
    ASSERT_EQ(indice.size(), 1);
    EXPECT_EQ(indice[0].partitaIva, "09876543217");
    EXPECT_EQ(indice[0].numero, "7");
    EXPECT_EQ(indice[0].dataEmissione, "10/03/2026");
    EXPECT_EQ(indice[0].file, "IT09876543217_00042.xml");
    EXPECT_EQ(indice[0].ritenuta, "200,00");
    EXPECT_EQ(indice[0].totale, "1.268,80");
}

// An invoice goes in the register of its own year. Today's date, 16/12/2026, would fall outside
// 2024, so the registration date becomes the last day of that year, while the issue date stays 2
// May.
TEST_F(RegistraRicevute, UnAnnoPassatoSiRegistraAlTrentunoDicembre) {
    CorpoAMano c;
    c.data = "2024-05-02";
    QList<FatturaRicevuta> fatture = esamina({scrive("a.xml", xmlAMano({c}))});
    ASSERT_TRUE(registra(fatture).ok);
    const QStringList campi = campiTab(righeDi(bytesDi(fileRegistro(2024))).value(1));
    EXPECT_EQ(campi.value(RegDataRegistrazione), "31/12/24");
    EXPECT_EQ(campi.value(RegDataEmissione), "02/05/24");
    EXPECT_EQ(campi.value(RegNumero), "FT/12");
}

// Duplicates are looked for in two places: among the files chosen together, and in the registers
// already on disk, whatever the year. The two invoices of one file fall in 2026 and 2024 to cover
// both registers.
TEST_F(RegistraRicevute, MaiDueVolteInQualunqueAnno) {
    CorpoAMano a;
    CorpoAMano b;
    b.numero = "FT/13";
    b.data = "2024-06-01";
    const QString file = scrive("lotto.xml", xmlAMano({a, b}));
    // The file with two invoices is given twice, so four entries come out: the first pair is new,
    // the second pair repeats it.
    QList<FatturaRicevuta> prima = esamina({file, file});
    EXPECT_EQ(stati(prima), QList<StatoRicevuta>({StatoRicevuta::Nuova, StatoRicevuta::Nuova,
                                                  StatoRicevuta::GiaRegistrata,
                                                  StatoRicevuta::GiaRegistrata}));
    EXPECT_EQ(prima[2].motivo, "presente due volte nei file scelti");
    const EsitoRegistrazioneRicevute esito = registra(prima);
    ASSERT_TRUE(esito.ok);
    EXPECT_EQ(esito.registrate, 2);
    // Two lines are the first line of the register and one document.
    EXPECT_EQ(righeDi(bytesDi(fileRegistro(2026))).size(), 2);
    EXPECT_EQ(righeDi(bytesDi(fileRegistro(2024))).size(), 2);
    // One supplier entry for both, however many files.
    EXPECT_EQ(leggeArchivio(bytesDi(fornitori())).righe.size(), 1);

    // The list now has no repetition in itself: the match can only come from what the first import
    // wrote.
    QList<FatturaRicevuta> dopo = esamina({file});
    EXPECT_EQ(stati(dopo), QList<StatoRicevuta>({StatoRicevuta::GiaRegistrata,
                                                 StatoRicevuta::GiaRegistrata}));
    const QByteArray registro = bytesDi(fileRegistro(2026));
    // Having nothing to register counts as success, and the register must stay the same byte for
    // byte.
    ASSERT_TRUE(registra(dopo).ok);
    EXPECT_EQ(bytesDi(fileRegistro(2026)), registro);
}

// The customer's number in the file is not the user's. The reason quotes it, and registering the
// list succeeds without even creating the register.
TEST_F(RegistraRicevute, UnaFatturaPerAltriNonSiImporta) {
    QList<FatturaRicevuta> fatture = esamina({scrive("altri.xml", xmlAMano({CorpoAMano{}}, "07777777777"))});
    ASSERT_EQ(stati(fatture), QList<StatoRicevuta>({StatoRicevuta::NonNostra}));
    EXPECT_TRUE(fatture[0].motivo.contains("07777777777"));
    ASSERT_TRUE(registra(fatture).ok);
    EXPECT_FALSE(QFile::exists(fileRegistro(2026)));
}

TEST_F(RegistraRicevute, LaRigaEsclusaNonSiRegistra) {
    CorpoAMano a;
    CorpoAMano b;
    b.numero = "FT/13";
    QList<FatturaRicevuta> fatture = esamina({scrive("lotto.xml", xmlAMano({a, b}))});
    // The state remains Nuova: leaving an invoice out is a separate choice, and registration has
    // to respect both.
    fatture[0].inclusa = false;
    const EsitoRegistrazioneRicevute esito = registra(fatture);
    ASSERT_TRUE(esito.ok);
    EXPECT_EQ(esito.registrate, 1);
    EXPECT_EQ(campiTab(righeDi(bytesDi(fileRegistro(2026))).value(1)).value(RegNumero), "FT/13");
}

TEST_F(RegistraRicevute, IlFornitoreGiaInArchivioNonSiDuplica) {
    // The archive row has just a name and an identifier with its country prefix, so the supplier
    // must be recognised from these.
    RigaAnagrafica esposito = rigaVuota();
    esposito[0] = "Esposito cartoleria";
    esposito[COLONNA_IDENTIFICATIVI] = "IT05555555555";
    scriveBytes(fornitori(), bytesArchivio({esposito}));
    QList<FatturaRicevuta> fatture = esamina({scrive("a.xml", xmlAMano({CorpoAMano{}}))});
    ASSERT_TRUE(registra(fatture).ok);
    // The whole row is compared: no second entry, and no empty cell filled in from the invoice.
    EXPECT_EQ(leggeArchivio(bytesDi(fornitori())).righe, QList<RigaAnagrafica>({esposito}));
    const QString campo = campiTab(righeDi(bytesDi(fileRegistro(2026))).value(1)).value(RegFornitore);
    // The register names the supplier as the archive does.
    EXPECT_TRUE(didascaliaCampo(campo).startsWith("Esposito cartoleria")) << didascaliaCampo(campo).toStdString();
}

// One import touches two registers, the supplier archive and the copies. When the 2026 register
// cannot be written, everything else must be as it was before, including files that could be
// written.
TEST_F(RegistraRicevute, TuttoONienteQuandoUnaScritturaFallisce) {
    CorpoAMano a;
    CorpoAMano b;
    b.numero = "FT/13";
    b.data = "2024-06-01";
    // The year's folder exists beforehand, so the failure comes from the forbidden write and not
    // from a missing folder.
    QDir().mkpath(archivio.anno(2026));
    const QByteArray prima2024 = "\r\nriga\tdel\tregistro\r\n";
    scriveBytes(fileRegistro(2024), prima2024);
    vietaScrittura(fileRegistro(2026), "prova");
    QList<FatturaRicevuta> fatture = esamina({scrive("lotto.xml", xmlAMano({a, b}))});
    const EsitoRegistrazioneRicevute esito = registra(fatture);
    // The ban is lifted before the checks, so it does not outlast the one call it is meant for.
    consenteScrittura(fileRegistro(2026));
    EXPECT_FALSE(esito.ok);
    EXPECT_TRUE(esito.errore.endsWith("Nessuna fattura è stata registrata.")) << esito.errore.toStdString();
    EXPECT_EQ(bytesDi(fileRegistro(2024)), prima2024);
    EXPECT_FALSE(QFile::exists(fileRegistro(2026)));
    EXPECT_FALSE(QFile::exists(fornitori()));
    // Copies are part of the same all or nothing: not even their empty folder may remain.
    EXPECT_FALSE(QFile::exists(archivio.anno(2026) + "FattureRicevute"));
    EXPECT_FALSE(QFile::exists(archivio.anno(2024) + "FattureRicevute"));
}

// Four entries give three results, in the order of the zip: the metadata file is dropped silently,
// while the PDF is reported with an error.
TEST_F(RegistraRicevute, UnoZipComeLoDaIlPortale) {
    CorpoAMano a;
    const QString zip = arrivi + "fatture.zip";
    scriveZip(zip, {{"IT05555555555_A1.xml", xmlAMano({a})},
                    {"IT05555555555_A1_MT_001.xml", "<FileMetadati/>"},
                    {"cartella/IT09876543217_00042.xml", xmlFatturaPA(fatturaDelCollega())},
                    {"leggimi.pdf", "%PDF"}});
    const QList<FileRicevuto> file = leggeFileRicevuti({zip});
    ASSERT_EQ(file.size(), 3);
    // The origin tells the user both the zip and the entry; the name, checked next, loses the
    // folder inside the zip because the copy is saved under it.
    EXPECT_EQ(file[0].origine, zip + " » IT05555555555_A1.xml");
    EXPECT_EQ(file[1].nome, "IT09876543217_00042.xml");
    EXPECT_EQ(file[2].errore, "non è un file .xml né .p7m");
    // Examined directly rather than through esamina, since the list just read is checked too.
    QList<FatturaRicevuta> fatture = esaminaFileRicevuti(file, archivio.utente);
    EXPECT_EQ(stati(fatture), QList<StatoRicevuta>({StatoRicevuta::Nuova, StatoRicevuta::Nuova,
                                                    StatoRicevuta::Illeggibile}));
    ASSERT_TRUE(registra(fatture).ok);
    EXPECT_TRUE(QFile::exists(archivio.anno(2026) + "FattureRicevute/IT09876543217_00042.xml"));
}

// A refused path still gives one result, in its own place, with the reason to show. One bad file
// therefore does not hide the others.
TEST_F(RegistraRicevute, FileOstiliRifiutatiConIlLoroMotivo) {
    // 100 MB announced by the file system: refused before a byte is read.
    const QString grande = arrivi + "grande.xml";
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Only the length is set, without writing any content from here.
        ASSERT_TRUE(f.resize(100LL * 1024 * 1024));
    }
    // A zip entry larger than any invoice.
    const QString zip = arrivi + "bomba.zip";
    // The limit also applies to the entry inside the zip: 6 MB of blanks is already beyond it.
    scriveZip(zip, {{"IT1_1.xml", QByteArray(6 * 1024 * 1024, ' ')}});
    // A folder whose name ends in .xml: the extension alone must not be enough to take it for a
    // file.
    QDir().mkpath(arrivi + "cartella.xml");
    const QList<FileRicevuto> file = leggeFileRicevuti({grande, zip, arrivi + "cartella.xml",
                                                        arrivi + "mancante.xml"});
    ASSERT_EQ(file.size(), 4);
    EXPECT_TRUE(file[0].errore.startsWith("è troppo grande per una fattura elettronica")) << file[0].errore.toStdString();
    EXPECT_TRUE(file[1].errore.startsWith("è troppo grande per una fattura elettronica")) << file[1].errore.toStdString();
    EXPECT_EQ(file[2].errore, "è una cartella, non un file");
    EXPECT_EQ(file[3].errore, "non esiste");
    // The content starts with the letters of a zip but is not one. There are no entries to list,
    // so the single result stands for the archive itself.
    const QList<FileRicevuto> rotto = leggeFileRicevuti({scrive("rotto.zip", "PK non zip")});
    ASSERT_EQ(rotto.size(), 1);
    EXPECT_TRUE(rotto[0].errore.startsWith("non è un archivio zip leggibile")) << rotto[0].errore.toStdString();
}

TEST_F(RegistraRicevute, SenzaDatiDellUtenteNessunaFatturaENostra) {
    // The remove must succeed: it proves that the fixture had written the data and that this test
    // really works without them.
    ASSERT_TRUE(QFile::remove(fileDatiFatturaElettronica(archivio.utente)));
    const QList<FatturaRicevuta> fatture = esamina({scrive("a.xml", xmlAMano({CorpoAMano{}}))});
    ASSERT_EQ(stati(fatture), QList<StatoRicevuta>({StatoRicevuta::NonNostra}));
    // Without the user's numbers no customer can be matched, so the reason names the data to fill
    // in instead of the customer's number.
    EXPECT_EQ(fatture[0].motivo,
              "mancano Partita IVA e Codice Fiscale in \"Dati per la Fattura Elettronica\"");
}

} // namespace
