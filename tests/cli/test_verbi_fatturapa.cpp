/*
 * Runs the electronic invoice verbs of the command line tool on a throwaway archive and checks
 * exit code, standard output, standard error and the files left on disk. The fixture owns the test
 * system and the archive, and the tests reach the tool through one helper that passes it the
 * test's program folder. Several tests run the tool more than once on the same archive, so their
 * order matters: transmission numbers, the invoice linked to a credit note and the customer's
 * split name are carried from one run to the next.
 */
#include "supporto/cli_di_prova.h"
#include "supporto/fatturapa_di_prova.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {
class VerbiFatturaElettronica : public ::testing::Test {
protected:
    SistemaDiProva sistemaProva;
    // Built from sistemaProva, so it has to stay declared after it: members are initialised in
    // declaration order and destroyed in reverse.
    ArchivioFatturaPA archivio{sistemaProva};

    UscitaCli esegue(const QStringList& argomenti) const {
        return eseguiCli(argomenti, sistemaProva.cartellaProgramma());
    }
    // Skipping empty parts drops the piece after the final newline, so the size of the result is
    // the number of non-empty lines printed.
    QStringList righe(const QString& testo) const { return testo.split('\n', Qt::SkipEmptyParts); }
};
} // namespace

TEST_F(VerbiFatturaElettronica, DatiFiscaliStampatiEImpostati) {
    UscitaCli u = esegue({"dati-fiscali", archivio.utente});
    ASSERT_EQ(u.codice, 0) << u.err.toStdString();
    EXPECT_EQ(righe(u.out).first(), "Partita IVA\t01234567897");
    EXPECT_TRUE(u.out.contains("Prossimo numero di invio\t00001\n"));

    // The municipality brings postal code and province; a company's name
    // replaces first name and surname.
    u = esegue({"dati-fiscali", archivio.utente, "--comune", "Abano Terme", "--denominazione",
                "Studio Rossi Associati", "--iban", "it60 x054 2811 1010 0000 0123 456"});
    ASSERT_EQ(u.codice, 0) << u.err.toStdString();
    // One string spans three lines, so the check also fixes their order and that nothing comes
    // between them.
    EXPECT_TRUE(u.out.contains("C.A.P.\t35031\nComune\tAbano Terme\nProvincia\tPD\n"));
    // Setting the company name has to empty the two personal name fields, not just add a third
    // value beside them.
    EXPECT_TRUE(u.out.contains("Denominazione\tStudio Rossi Associati\nNome\t\nCognome\t\n"));
    // The IBAN was typed in lower case and in groups; it is kept in upper case without the spaces.
    EXPECT_TRUE(u.out.contains("IBAN\tIT60X0542811101000000123456\n"));
    EXPECT_TRUE(u.err.isEmpty()) << u.err.toStdString();

    // A bad value: exit 2 with the reason, nothing written.
    const QByteArray prima = bytesDi(archivio.utente + "DatiFatturaElettronica.txt");
    // The last digit of a Partita IVA is a check digit: for 0123456789 it is 7, as in the
    // archive's own number, so the one ending in 0 fails. The postal code travels in the same
    // command to show that one refused value stops the whole update.
    u = esegue({"dati-fiscali", archivio.utente, "--cap", "8013", "--partita-iva", "01234567890"});
    EXPECT_EQ(u.codice, 2);
    EXPECT_TRUE(u.err.startsWith("Errore: --partita-iva: la Partita IVA non è valida"))
        << u.err.toStdString();
    // Comparing the whole file proves that neither of the two values was stored.
    EXPECT_EQ(bytesDi(archivio.utente + "DatiFatturaElettronica.txt"), prima);
    u = esegue({"dati-fiscali", archivio.utente, "--codice-fiscale", "RSSMRA70A01F839A"});
    EXPECT_EQ(u.codice, 2);
    EXPECT_TRUE(u.err.contains("l'ultima lettera (di controllo)")) << u.err.toStdString();

    // A user folder that is not there gives exit 1; exit 2 is what the bad values above gave.
    u = esegue({"dati-fiscali", sistemaProva.radice() + "/Id_Nessuno"});
    EXPECT_EQ(u.codice, 1);
}

TEST_F(VerbiFatturaElettronica, UnDocumentoEUnAnno) {
    // The file name carries the document's data: Verdi_012_0503 is number 12 of 5 March, and the
    // suffixes _NC and _PF mark a credit note and a pro-forma.
    archivio.scriveDocumento(2024, "Verdi_012_0503", ArchivioFatturaPA::esempio(clienteVerdi()));
    archivio.scriveDocumento(2024, "Verdi_002_2011_NC", ArchivioFatturaPA::esempio(clienteVerdi()));
    archivio.scriveDocumento(2024, "Verdi_001_0101_PF", ArchivioFatturaPA::esempio(clienteVerdi()));

    // The credit note is exported first and alone, so it takes transmission number 00001 before
    // the invoice it refers to has one.
    UscitaCli u = esegue({"fattura-elettronica", archivio.anno(2024) + "Verdi_002_2011_NC",
                          "--anno-nel-numero", "--fattura-collegata",
                          archivio.anno(2024) + "Verdi_012_0503"});
    ASSERT_EQ(u.codice, 0) << u.err.toStdString();
    const QString nota = archivio.uscita(2024) + "IT01234567897_00001.xml";
    EXPECT_EQ(righe(u.out), QStringList{nota});
    EXPECT_EQ(validaConSchema(nota), QString());
    const NodoXml f = leggeXml(bytesDi(nota));
    // The linked invoice is cited by its number without leading zeros, followed by the year
    // because of --anno-nel-numero: 012 in 2024 becomes "12 /2024".
    EXPECT_EQ(f.valore("FatturaElettronicaBody/DatiGenerali/DatiFattureCollegate/IdDocumento"),
              "12 /2024");

    u = esegue({"fattura-elettronica", archivio.anno(2024) + "Verdi_001_0101_PF"});
    EXPECT_EQ(u.codice, 1);
    EXPECT_TRUE(u.err.contains("Una fattura proforma non si trasmette al Sistema di Interscambio."));

    const QString altrove = sistemaProva.radice() + "/uscita";
    // The year form handles the three stored documents in one run: two are written and the
    // pro-forma is only counted, so here it does not turn the exit code into 1 as it did when
    // asked for by itself.
    u = esegue({"fattura-elettronica", archivio.utente, "2024", "-o", altrove});
    ASSERT_EQ(u.codice, 0) << u.err.toStdString();
    EXPECT_EQ(righe(u.out).size(), 2);
    // QDir lists by name, so the order is stable. The credit note reuses 00001 from the first run
    // although the output folder is new, and the invoice gets the next number, 00002.
    EXPECT_EQ(QDir(altrove).entryList(QDir::Files),
              QStringList({"IT01234567897_00001.xml", "IT01234567897_00002.xml"}));
    EXPECT_TRUE(u.err.contains("2 fatture elettroniche scritte, 0 documenti non esportati, 1 "
                               "fatture proforma non trasmesse"));
    // The credit note kept its number and its invoice; the numbering is the
    // plain one here.
    const NodoXml rifatta = leggeXml(bytesDi(altrove + "/IT01234567897_00001.xml"));
    // This run had no --anno-nel-numero, hence a bare 2 for the note itself. The link below still
    // reads "12 /2024", the form given in the first run, although this command did not name the
    // invoice.
    EXPECT_EQ(rifatta.valore("FatturaElettronicaBody/DatiGenerali/DatiGeneraliDocumento/Numero"),
              "2");
    EXPECT_EQ(rifatta.valore("FatturaElettronicaBody/DatiGenerali/DatiFattureCollegate/IdDocumento"),
              "12 /2024");

    // A year of two digits is a usage error. A well-formed year with no documents exits 1 here,
    // unlike the lista verb, which prints an empty list for a missing year.
    EXPECT_EQ(esegue({"fattura-elettronica", archivio.utente, "24"}).codice, 2);
    EXPECT_EQ(esegue({"fattura-elettronica", archivio.utente, "2023"}).codice, 1);
}

TEST_F(VerbiFatturaElettronica, DatiCheNonSiLeggonoNonSiMostranoNeSiRiscrivono) {
    archivio.scriveDocumento(2024, "Verdi_012_0503", ArchivioFatturaPA::esempio(clienteVerdi()));
    const QString file = archivio.utente + "DatiFatturaElettronica.txt";
    // The original bytes stay at the front and only spaces are added after them, so the size is
    // what the tool has to object to.
    const QByteArray dati = bytesDi(file);
    // Too large for its kind, then a folder in its place.
    scriveBytes(file, dati + QByteArray(2 * 1024 * 1024, ' '));
    // The four commands show the data, change it, export one document and export a year: each one
    // has to stop at the unreadable file with the same message.
    for (const QStringList& argomenti :
         {QStringList{"dati-fiscali", archivio.utente},
          QStringList{"dati-fiscali", archivio.utente, "--prossimo-invio", "00007"},
          QStringList{"fattura-elettronica", archivio.anno(2024) + "Verdi_012_0503"},
          QStringList{"fattura-elettronica", archivio.utente, "2024"}}) {
        const UscitaCli u = esegue(argomenti);
        EXPECT_EQ(u.codice, 1) << argomenti.join(' ').toStdString();
        EXPECT_EQ(u.out, QString()) << argomenti.join(' ').toStdString();
        EXPECT_TRUE(u.err.contains("Il file «" + file + "» non si può leggere: è troppo grande"))
            << u.err.toStdString();
    }
    // The size is still the original plus 2,097,152 bytes, so the run with --prossimo-invio did
    // not replace the file with one holding just the new value.
    EXPECT_EQ(bytesDi(file).size(), dati.size() + 2 * 1024 * 1024);
    // The export has to fail before it creates its output folder.
    EXPECT_FALSE(QDir(archivio.uscita(2024)).exists());
}

TEST_F(VerbiFatturaElettronica, UnXmlDiUnAltroDocumentoNonSiSovrascrive) {
    archivio.scriveDocumento(2024, "Verdi_012_0503", ArchivioFatturaPA::esempio(clienteVerdi()));
    // The file of number 00001 is there, of a document the register no
    // longer knows.
    const QString altro = archivio.uscita(2024) + "IT01234567897_00001.xml";
    // The content is not a real invoice; what counts is that the name for number 00001 is already
    // taken on disk.
    scriveBytes(altro, "<fattura di un altro documento/>");
    const UscitaCli u = esegue({"fattura-elettronica", archivio.anno(2024) + "Verdi_012_0503"});
    ASSERT_EQ(u.codice, 0) << u.err.toStdString();
    // The occupied number is passed over instead of the file being replaced or the export failing.
    EXPECT_EQ(u.out.trimmed(), archivio.uscita(2024) + "IT01234567897_00002.xml");
    EXPECT_EQ(bytesDi(altro), QByteArray("<fattura di un altro documento/>"));
    // Its own file is written again under its own number.
    EXPECT_EQ(esegue({"fattura-elettronica", archivio.anno(2024) + "Verdi_012_0503"}).out.trimmed(),
              archivio.uscita(2024) + "IT01234567897_00002.xml");
}

TEST_F(VerbiFatturaElettronica, UnAnnoCheNonSiPuoElencareNonEUnAnnoVuoto) {
    archivio.scriveDocumento(2024, "Verdi_012_0503", ArchivioFatturaPA::esempio(clienteVerdi()));
    // A year folder that is a link in a loop is not an empty year.
    const QString ciclo = archivio.utente + "2023";
    // The link points to itself, so resolving it fails and a plain existence test would report the
    // folder as missing. That matters because a missing year is a valid empty list for lista.
    // Without the link the checks below would mean nothing, hence the ASSERT.
    ASSERT_TRUE(QFile::link(ciclo, ciclo));
    for (const QString verbo : {"lista", "fattura-elettronica"}) {
        const UscitaCli u = esegue({verbo, archivio.utente, "2023"});
        EXPECT_EQ(u.codice, 1) << verbo.toStdString();
        EXPECT_TRUE(u.err.contains("Impossibile leggere la cartella «" + ciclo + "»"))
            << u.err.toStdString();
        // "scritte" belongs to the closing summary of the year export; a count after a failed
        // listing would read as a finished run.
        EXPECT_FALSE(u.err.contains("scritte"));
        EXPECT_EQ(u.out, QString());
    }

    // A year folder without the permission to list it.
    if (geteuid() == 0) GTEST_SKIP() << "root elenca anche le cartelle senza permessi";
    // The path ends with a slash, as the joins with file names above show, while the message names
    // the folder without it.
    const QString anno = archivio.anno(2024).chopped(1);
    // With write permission alone the folder can be neither listed nor entered.
    QFile::setPermissions(anno, QFile::WriteOwner);
    const UscitaCli u = esegue({"fattura-elettronica", archivio.utente, "2024"});
    const UscitaCli lista = esegue({"lista", archivio.utente, "2024"});
    // Both runs come before this line and the checks after it, so a failed expectation cannot
    // leave the folder locked and hinder the removal of the test tree.
    QFile::setPermissions(anno, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(u.codice, 1);
    EXPECT_TRUE(u.err.startsWith("Errore: Impossibile leggere la cartella «" + anno + "»"))
        << u.err.toStdString();
    EXPECT_FALSE(u.err.contains("scritte"));
    EXPECT_EQ(lista.codice, 1);
}

// A name the fiscal code cannot split is an error with its reason, and the
// split is given by options (then remembered).
TEST_F(VerbiFatturaElettronica, CognomeENomeDelClienteDalleOpzioni) {
    // The code starts with BNC for the surname, while "De Rossi" would give DRS and "De" would
    // give DEX. No split of the four words fits, so the tool cannot tell where the surname ends.
    const RigaAnagrafica persona =
        ArchivioFatturaPA::rigaCliente("De Rossi Maria Grazia", "", "", "BNCNNA80A41H501R");
    archivio.salvaClienti({persona});
    archivio.scriveDocumento(2024, "DeRossi_012_0503", ArchivioFatturaPA::esempio(persona));
    const QString documento = archivio.anno(2024) + "DeRossi_012_0503";

    UscitaCli u = esegue({"fattura-elettronica", documento});
    EXPECT_EQ(u.codice, 1);
    EXPECT_TRUE(u.err.contains("Cliente \"De Rossi Maria Grazia\": il Codice Fiscale non "
                               "corrisponde ad alcuna divisione del nome in cognome e nome: "
                               "indicare il cognome e il nome"))
        << u.err.toStdString();
    EXPECT_TRUE(u.err.contains(
        "Il cognome e il nome del cliente si indicano con --cognome-cliente e --nome-cliente."));
    // The two options go together: a surname without the first name is a usage error, not a
    // partial answer.
    EXPECT_EQ(esegue({"fattura-elettronica", documento, "--cognome-cliente", "De Rossi"}).codice,
              2);

    u = esegue({"fattura-elettronica", documento, "--cognome-cliente", "De Rossi",
                "--nome-cliente", "Maria Grazia"});
    ASSERT_EQ(u.codice, 0) << u.err.toStdString();
    // Ends with a slash so that the element name can be appended to it.
    const QString anagrafica =
        "FatturaElettronicaHeader/CessionarioCommittente/DatiAnagrafici/Anagrafica/";
    // For a single document standard output holds just the path of the written file, so once
    // trimmed it can be opened directly.
    EXPECT_EQ(validaConSchema(u.out.trimmed()), QString());
    NodoXml f = leggeXml(bytesDi(u.out.trimmed()));
    EXPECT_EQ(f.valore(anagrafica + "Cognome"), "De Rossi");
    EXPECT_EQ(f.valore(anagrafica + "Nome"), "Maria Grazia");
    // What looks wrong is a warning on stderr, the file written all the same.
    const QString ritenuta =
        "c'è la ritenuta d'acconto, ma il cliente ha solo il Codice Fiscale di una persona: un "
        "privato non opera ritenute (un condominio o un'associazione hanno un codice di 11 cifre)";
    EXPECT_TRUE(u.err.contains("Avviso: " + ritenuta)) << u.err.toStdString();
    // Remembered: the year form needs no option.
    u = esegue({"fattura-elettronica", archivio.utente, "2024"});
    // Success without the two options shows that the split was stored by the previous run. In the
    // year form the warning is prefixed with the document's name, since one run can cover many.
    EXPECT_EQ(u.codice, 0) << u.err.toStdString();
    EXPECT_TRUE(u.err.contains("DeRossi_012_0503: avviso: " + ritenuta)) << u.err.toStdString();
}
