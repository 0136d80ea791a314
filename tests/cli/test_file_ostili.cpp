/*
 * Builds a user folder under a temporary root, fills it with broken, oversized or misplaced files,
 * runs the tool as a child process and checks its exit code, messages and files. A small valid
 * invoice is the raw material: tests cut it, enlarge it or compare with its bytes afterwards. Runs
 * that must stay small go through misura, and the peak it reports is then held against the bytes
 * read. Exit code 1 means that the data was refused or a file could not be read or written, 2 that
 * the arguments were.
 */
#include "platform/filesistema.h"
#include "shell/filedocumento.h"
#include "supporto/qt_gtest.h"
#include "supporto/sistema_di_prova.h"
#include "util/filedati.h"

#include "supporto/cli_di_prova.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Damaged and hostile files handed to the command-line tool: special files,
// files far larger than their kind, odd paths. Each is refused with its
// reason, quickly and in little memory, and nothing is overwritten.
namespace {
// The measured peak is in KB, so limits written in MB are multiplied by this.
constexpr long MEGABYTE_KB = 1024;

// GoogleTest builds a new fixture for each test, so no test sees the files of another.
class FileOstili : public ::testing::Test {
protected:
    SistemaDiProva sistemaProva;
    QString radice() const { return sistemaProva.radice(); }
    QString utente() const { return radice() + "/Id_Rossi"; }
    QString anno(int a) const { return utente() + "/" + QString::number(a); }

    UscitaCli esegue(const QStringList& argomenti) const {
        return eseguiCli(argomenti, sistemaProva.cartellaProgramma());
    }
    // The options are taken by value and the program folder is set here, replacing whatever the
    // caller put there; callers fill in just the limits or the working folder they need.
    UscitaCli misura(const QStringList& argomenti, OpzioniCli opzioni = {}) const {
        opzioni.cartellaProgramma = sistemaProva.cartellaProgramma();
        return eseguiCliMisurato(argomenti, opzioni);
    }
    // Peak memory within 20 times the files read plus 50 MB.
    static void memoriaContenuta(const UscitaCli& u, qint64 byteLetti) {
        if (conSanitizer()) return; // the sanitizer's own memory counts there
        // The fixed part covers the program itself: with 0 bytes read the limit is 51200 KB, with
        // 10 MB it is 20 * 10240 + 51200 = 256000 KB.
        EXPECT_LT(u.piccoMemoriaKb, 20 * byteLetti / 1024 + 50 * MEGABYTE_KB)
            << "byte letti: " << byteLetti;
    }

    // Fees 1.000,00 and 500,00, expenses 100,00.
    static Documento fattura() {
        Documento d;
        // Fields are separated by the character 1. The literal is split before 00100 because a hex
        // escape takes in all the hex digits that follow: "\x0100100" would be read as one
        // character.
        d.stringaCliente = "\x01Verdi Mario\x01Studio Tecnico Verdi\x01Roma\x01RM\x01"
                           "00100\x01Via Roma 1\x01P.IVA: 01234567890\x01";
        d.dichiarazioni.aliquote = {"22", "4", "4", "20"};
        d.griglie[0].righe = {{"Progetto", "1.000,00"}, {"Direzione lavori", "500,00"}};
        // The total is stored apart from the rows and must be kept equal to their sum by hand. The
        // test on large documents also searches the bytes for this 1500 followed by the row count
        // 2.
        d.griglie[0].totale = 1500;
        d.griglie[1].righe = {{"Bolli", "100,00"}};
        d.griglie[1].totale = 100;
        d.testoCliente = "Spett/le Verdi";
        return d;
    }
    // Writes into year 2024 and returns the full path; without bytes it writes the whole valid
    // invoice, with {} an empty file.
    QString scriveFattura(const QString& nome, const QByteArray& bytes = bytesDocumento(fattura())) {
        const QString file = anno(2024) + "/" + nome;
        scriveBytes(file, bytes);
        return file;
    }
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a tool
    // that simply opened it would hang. mkfifo does not create missing folders, hence mkpath
    // first.
    static void fifo(const QString& percorso) {
        QDir().mkpath(QFileInfo(percorso).absolutePath());
        ASSERT_EQ(mkfifo(QFile::encodeName(percorso).constData(), 0600), 0);
    }
    // Reading /dev/zero never reaches an end, so reading it whole would fill the memory. A link is
    // enough and, unlike a new device node, needs no special rights.
    static void zero(const QString& percorso) {
        QDir().mkpath(QFileInfo(percorso).absolutePath());
        ASSERT_TRUE(QFile::link("/dev/zero", percorso));
    }
};

// Skipping empty parts drops the piece after the final newline, so the size is the number of lines
// with text.
QStringList righe(const QString& testo) {
    return testo.split('\n', Qt::SkipEmptyParts);
}
} // namespace

// --- 1. a damaged document is never used as if whole ---------------------------------

TEST_F(FileOstili, UnDocumentoTroncatoNonDaTotaliNeStampeSenzaChiederlo) {
    // The last fee row and the expenses lost.
    const QByteArray intero = bytesDocumento(fattura());
    // The search text starts at the opening quote, so adding 5 keeps "Dire: the first row is whole
    // and the cut falls inside the second. Hence the "riga 2 di 2" in the warning.
    const QString file =
        scriveFattura("Verdi_001_0503", intero.left(intero.indexOf("\"Direzione lavori\"") + 5));
    const QString avviso = "Attenzione: il documento " + file +
                           " è danneggiato: il file finisce nella griglia delle prestazioni, "
                           "alla riga 2 di 2";
    const QString rtf = radice() + "/stampa.rtf";
    for (const QStringList& verbo :
         {QStringList{"totali", file}, QStringList{"mostra", file},
          QStringList{"stampa", file, "-o", rtf}}) {
        // The plain run must come before the accepting one. The print is also last in the list, so
        // the missing rtf is checked before any run has been allowed to create it.
        UscitaCli u = esegue(verbo);
        EXPECT_EQ(u.codice, 1) << verbo.join(' ').toStdString();
        EXPECT_TRUE(u.err.startsWith(avviso)) << u.err.toStdString();
        EXPECT_TRUE(u.err.contains("--accetta-danneggiato"));
        EXPECT_EQ(u.out, QString());
        EXPECT_FALSE(QFile::exists(rtf));
        // Asked for: what could be read, still with the warning.
        u = esegue(verbo + QStringList{"--accetta-danneggiato"});
        EXPECT_EQ(u.codice, 0) << verbo.join(' ').toStdString();
        EXPECT_TRUE(u.err.startsWith(avviso));
    }
    EXPECT_TRUE(QFile::exists(rtf));
    // The file still holds the stored total of 1500, which comes before the rows. The result of
    // 1.000,00 shows that the sum is taken from the rows that were read.
    EXPECT_TRUE(esegue({"totali", file, "--accetta-danneggiato"})
                    .out.startsWith("TOTALE ONORARIO\t1.000,00\n"));
    // The whole document: no warning.
    const UscitaCli u = esegue({"totali", scriveFattura("Verdi_002_0503")});
    EXPECT_EQ(u.codice, 0);
    EXPECT_EQ(u.err, QString());
    EXPECT_TRUE(u.out.startsWith("TOTALE ONORARIO\t1.500,00\n"));
}

TEST_F(FileOstili, VerificaNonDaPerBuonoUnFileTagliatoNelPrimoRecord) {
    scriveFattura("Verdi_001_0503", bytesDocumento(fattura()).left(40));
    // Zero bytes is a valid state, unlike 40 bytes that stop in the middle of a record: one opens
    // with the defaults, the other is damage.
    scriveFattura("Vuoto_002_0503", {}); // "SALVA come file vuoto"
    const QString copie = radice() + "/copie";
    const UscitaCli u = esegue({"verifica", anno(2024), "--salva-in", copie});
    // One bad document sets the exit code for the whole run, but the others are still checked and
    // copied.
    EXPECT_EQ(u.codice, 1);
    EXPECT_EQ(righe(u.out),
              (QStringList{"Verdi_001_0503: NON VALIDO (il file finisce nel primo record (il "
                           "cliente) (byte 40 di 40))",
                           "Vuoto_002_0503: OK (file vuoto: si apre con i valori predefiniti "
                           "dell'utente)"}));
    // Nothing written for the damaged one.
    EXPECT_EQ(QDir(copie).entryList(QDir::Files), QStringList{"Vuoto_002_0503"});
}

// --- 2. special files never hang nor eat memory ---------------------------------------

TEST_F(FileOstili, FileSpecialiComeDocumento) {
    fifo(anno(2024) + "/Pipe_001_0101");
    zero(anno(2024) + "/Zero_002_0101");
    const struct {
        const char* nome;
        const char* motivo;
    } casi[] = {{"Pipe_001_0101", "è una pipe (FIFO), non un file"},
                {"Zero_002_0101", "è un dispositivo, non un file"}};
    for (const auto& c : casi) {
        const QString file = anno(2024) + "/" + c.nome;
        for (const char* verbo : {"mostra", "totali"}) {
            const UscitaCli u = esegue({verbo, file});
            EXPECT_EQ(u.codice, 1) << verbo << " " << c.nome;
            EXPECT_EQ(u.err.trimmed(),
                      "Il file «" + file + "» non si può leggere: " + c.motivo + ".");
        }
        const UscitaCli u = esegue({"verifica", file});
        EXPECT_EQ(u.codice, 1);
        // For verifica an unreadable file is a result, so the reason goes to the output; mostra
        // and totali report it as an error.
        EXPECT_EQ(u.out.trimmed(), QString(c.nome) + ": NON VALIDO (il file " + c.motivo + ")");
    }
    // In a year folder: the list says which, and goes on.
    scriveFattura("Verdi_003_0101");
    UscitaCli u = esegue({"lista", utente(), "2024"});
    EXPECT_EQ(u.codice, 1);
    EXPECT_TRUE(u.err.contains("Attenzione: il documento Pipe_001_0101 è danneggiato o non si "
                               "può leggere: è una pipe (FIFO), non un file."))
        << u.err.toStdString();
    u = esegue({"lista", utente(), "2024", "--accetta-danneggiato"});
    EXPECT_EQ(u.codice, 0);
    // The one readable invoice is still listed: number and date come from its name and year
    // folder, 1.500,00 from its rows.
    EXPECT_TRUE(u.out.contains("FATTURE\t3\t01/01/24\tVerdi\t1.500,00"));
}

TEST_F(FileOstili, UnLogoCheNonEUnFileNonBloccaLaStampa) {
    zero(radice() + "/logo.bmp");
    Documento d = fattura();
    d.intestazione.opzioni = "11";
    d.intestazione.didascaliaLogo = radice() + "/logo.bmp";
    const QString file = scriveFattura("Verdi_001_0503", bytesDocumento(d));
    const UscitaCli u = misura({"stampa", file, "-o", radice() + "/stampa.rtf"});
    EXPECT_EQ(u.codice, 0) << u.err.toStdString();
    memoriaContenuta(u, QFileInfo(file).size());
    // \pict opens a picture in RTF, so its absence shows that the logo was left out while the rest
    // was printed.
    EXPECT_FALSE(bytesDi(radice() + "/stampa.rtf").contains("\\pict"));
}

TEST_F(FileOstili, FileDatiSpecialiSonoRifiutatiConIlMotivo) {
    QDir().mkpath(anno(2024));
    const QString registro = anno(2024) + "/RegistroAcquisti.txt";
    fifo(registro);
    UscitaCli u = esegue({"registro", utente(), "2024"});
    EXPECT_EQ(u.codice, 1);
    EXPECT_EQ(u.err.trimmed(),
              "Il file «" + registro + "» non si può leggere: è una pipe (FIFO), non un file.");
    EXPECT_EQ(u.out, QString());
    QFile::remove(registro);

    zero(utente() + "/BeniAmmortizzabili.txt");
    u = esegue({"ammortamenti", utente(), "2024"});
    EXPECT_EQ(u.codice, 1);
    EXPECT_TRUE(u.err.contains("è un dispositivo, non un file")) << u.err.toStdString();

    fifo(radice() + "/0_Lst");
    u = esegue({"utenti", radice()});
    EXPECT_EQ(u.codice, 1);
    EXPECT_TRUE(u.err.contains("0_Lst» non si può leggere: è una pipe")) << u.err.toStdString();

    fifo(utente() + "/Default");
    // The document itself is sound: totali also reads the user's Default, and must not go on with
    // other values when that cannot be read.
    u = esegue({"totali", scriveFattura("Verdi_001_0503")});
    EXPECT_EQ(u.codice, 1);
    EXPECT_TRUE(u.err.contains("Default» non si può leggere: è una pipe")) << u.err.toStdString();

    zero(radice() + "/CodFile");
    for (const QStringList& argomenti :
         {QStringList{"comune", "ROMA", "--codfile", radice() + "/CodFile"},
          QStringList{"cf", "--cognome", "Rossi", "--nome", "Mario", "--sesso", "M", "--data",
                      "01/01/70", "--comune", "Roma", "--codfile", radice() + "/CodFile"}}) {
        u = esegue(argomenti);
        EXPECT_EQ(u.codice, 1) << argomenti.first().toStdString();
        // Both commands depend on the same table, so they must give the same reason instead of
        // reporting that Roma does not exist.
        EXPECT_EQ(u.err.trimmed(), "Errore: Il file «" + radice() +
                                       "/CodFile» non si può leggere: è un dispositivo, non un "
                                       "file.");
    }
}

// --- 3. small files, huge memory or time ----------------------------------------------

TEST_F(FileOstili, RegistriDiRigheMinimeSonoRifiutatiInPocaMemoria) {
    const QString registro = anno(2024) + "/RegistroAcquisti.txt";
    // At 3 bytes a line these are 3,495,253 and 273,066 lines, both far above the 50,000 accepted
    // below. For the smaller file the memory limit is 20 * 800 + 51200 = 67200 KB.
    for (const qint64 byte : {qint64(10) * 1024 * 1024, qint64(800) * 1024}) {
        scriveBytes(registro, QByteArray("1\r\n").repeated(byte / 3));
        const UscitaCli u = misura({"registro", utente(), "2024"});
        EXPECT_EQ(u.codice, 1) << byte;
        EXPECT_TRUE(u.err.contains("ha troppe righe per un registro acquisti")) << u.err.toStdString();
        memoriaContenuta(u, byte);
    }
    // At the limit of its lines the register is read, within the same bounds.
    const QByteArray alLimite = QByteArray("1\r\n").repeated(50000);
    // 50,000 lines are still accepted, so the limit is inclusive. They take 150,000 bytes, which
    // allows a peak of 54129 KB.
    scriveBytes(registro, alLimite);
    const UscitaCli u = misura({"registro", utente(), "2024"});
    EXPECT_EQ(u.codice, 0) << u.err.toStdString();
    EXPECT_EQ(righe(u.out).size(), 1 + 49999 + 1 + 17 + 3);
    memoriaContenuta(u, alLimite.size());
}

TEST_F(FileOstili, DocumentiGrandiRifiutatiOLettiInPocaMemoria) {
    // (Each file is written and its bytes let go before the tool runs: a
    // child is measured from the memory its parent holds when it starts.)
    // 50 MB: far beyond any document, refused before it is read.
    QString grande;
    {
        QByteArray bytes = bytesDocumento(fattura());
        // One row takes 52 bytes, so 999,998 of them make 51,999,896, enough for the size check
        // below.
        const QByteArray riga = "\"" + QByteArray(40, 'x') + "\"\r\n\"1,00\"\r\n";
        const qsizetype griglia = bytes.indexOf("1500\r\n2\r\n");
        // The 9 bytes replaced are the total, the count 2 and their line ends. The new rows go in
        // front of the two already there, so the count of 1,000,000 is true and size is the one
        // thing wrong with the file.
        bytes.replace(griglia, 9, "1500\r\n1000000\r\n" + riga.repeated(1000000 - 2));
        ASSERT_GT(bytes.size(), 50 * 1000 * 1000);
        grande = scriveFattura("Grande_001_0101", bytes);
    }
    UscitaCli u = misura({"totali", grande});
    EXPECT_EQ(u.codice, 1);
    EXPECT_TRUE(u.err.contains("è troppo grande per un documento")) << u.err.toStdString();
    // Zero bytes read: a tool that loaded the file before refusing it would go past the bare 50
    // MB.
    memoriaContenuta(u, 0);

    // Within the size limit, the smallest rows by the tens of thousands: a
    // count no document has, taken for damage.
    const auto conRighe = [&](const QString& nome, int righe) {
        // Makes a document with the given number of rows in its grids. Each row is worth 1,00, so
        // the total equals the count and the number of rows is the one unusual thing about it.
        Documento d = fattura();
        for (GrigliaDocumento& griglia : d.griglie) {
            griglia.righe.assign(size_t(righe), QStringList{"", "1,00"});
            griglia.totale = righe;
        }
        const QByteArray bytes = bytesDocumento(d);
        // If the file went over the size limit it would be refused for that, and the check on the
        // row count would never be reached.
        EXPECT_LT(bytes.size(), limiteFile(TipoFile::Documento).byteMassimi);
        scriveFattura(nome, bytes);
        // The size goes back with the path because the memory limit is worked out from it.
        return QPair<QString, qint64>(anno(2024) + "/" + nome, bytes.size());
    };
    const QString troppe = conRighe("Righe_002_0101", 40000).first;
    u = misura({"totali", troppe});
    EXPECT_EQ(u.codice, 1);
    EXPECT_TRUE(u.err.contains("numero di righe non valido nella griglia delle prestazioni"))
        << u.err.toStdString();
    // As many as a document may have: read and printed in bounded memory.
    const auto [pieno, dimensione] = conRighe("Pieno_003_0101", 5000);
    u = misura({"totali", pieno});
    EXPECT_EQ(u.codice, 0) << u.err.toStdString();
    memoriaContenuta(u, dimensione);
    u = misura({"stampa", pieno, "-o", radice() + "/pieno.rtf"}, {{}, {}, -1, 120});
    EXPECT_EQ(u.codice, 0) << u.err.toStdString();
    memoriaContenuta(u, dimensione);
}

TEST_F(FileOstili, MoltiUtentiSiLeggonoInTempoLineare) {
    // The older merge of the names was quadratic: 100,000 names took minutes.
    QStringList nomi;
    for (int i = 0; i < 100000; ++i) nomi << QString("Utente%1").arg(i);
    ScrittoreDati lista;
    // The first record names the current user, marked with * in the output; the second holds the
    // names, each closed by the character 1.
    lista.testo("Utente5").fineRecord();
    lista.testo(nomi.join(QChar(1)) + QChar(1)).fineRecord();
    scriveBytes(radice() + "/0_Lst", lista.bytes());
    QDir().mkpath(radice() + "/Id_Utente5/2026");
    // This user has a folder but is not in the list, and must be shown all the same.
    QDir().mkpath(radice() + "/Id_Nuovo");
    const UscitaCli u = esegue({"utenti", radice()});
    EXPECT_EQ(u.codice, 0) << u.err.toStdString();
    EXPECT_EQ(righe(u.out).mid(1, 3), (QStringList{"utenti:", "* Utente5", "  Nuovo"}));
}

// --- 4. paths -------------------------------------------------------------------------------

TEST_F(FileOstili, VerificaUnaCartellaRelativa) {
    scriveFattura("Verdi_001_0503");
    OpzioniCli opzioni;
    // Both 2024 and copie are relative, so they must be resolved from this folder and not from the
    // one the tests run in.
    opzioni.cartellaLavoro = utente();
    const UscitaCli u = misura({"verifica", "2024", "--salva-in", "copie"}, opzioni);
    EXPECT_EQ(u.codice, 0) << u.err.toStdString();
    EXPECT_EQ(u.out, QString("Verdi_001_0503: OK\n"));
    EXPECT_EQ(bytesDi(utente() + "/copie/Verdi_001_0503"), bytesDocumento(fattura()));
}

TEST_F(FileOstili, SalvaInNonRiscriveMaiGliOriginali) {
    // An older layout, which a save would rewrite.
    QByteArray antico = bytesDocumento(fattura());
    // Cuts from the record that holds just a separator to the end. A copy saved by the tool would
    // then differ from the original, so an overwrite would show up in the bytes.
    antico.truncate(antico.indexOf("\"\x01\"\r\n"));
    const QString file = scriveFattura("Verdi_001_0503", antico);
    ASSERT_TRUE(QFile::link(anno(2024), radice() + "/alias"));
    // The target is the year folder itself, reached through a link: comparing the two paths as
    // text would not notice. Further down the same folder is written with a trailing /./ instead.
    UscitaCli u = esegue({"verifica", anno(2024), "--salva-in", radice() + "/alias"});
    EXPECT_EQ(u.codice, 2);
    EXPECT_EQ(bytesDi(file), antico);
    u = esegue({"verifica", utente(), "--salva-in", radice() + "/Id_Rossi/./"});
    EXPECT_EQ(u.codice, 2);
    EXPECT_EQ(bytesDi(file), antico);
}

TEST_F(FileOstili, UnaStampaNonSostituisceMaiUnDocumento) {
    const QString file = scriveFattura("Verdi_001_0503");
    const QString altro = scriveFattura("Verdi_002_0503");
    const QString nascosto = scriveFattura("appunti.txt"); // a document under another name
    // The targets are the source itself, another document, a document recognisable by its content
    // alone, and a free name that has the form of a document.
    for (const QString& uscita : {file, altro, nascosto, anno(2024) + "/Nuovo_003_0503"}) {
        const UscitaCli u = esegue({"stampa", file, "-o", uscita});
        EXPECT_EQ(u.codice, 2) << uscita.toStdString();
    }
    UscitaCli u = esegue({"stampa-lista", utente(), "2024", "-o", altro});
    EXPECT_EQ(u.codice, 2);
    EXPECT_EQ(bytesDi(file), bytesDocumento(fattura()));
    EXPECT_EQ(bytesDi(altro), bytesDocumento(fattura()));
    EXPECT_EQ(bytesDi(nascosto), bytesDocumento(fattura()));
    EXPECT_FALSE(QFile::exists(anno(2024) + "/Nuovo_003_0503"));
    // An ordinary target works, so the refusals above are due to the target and not to the
    // document.
    u = esegue({"stampa", file, "-o", radice() + "/stampa.rtf"});
    EXPECT_EQ(u.codice, 0) << u.err.toStdString();
}

TEST_F(FileOstili, VerificaSegnalaIPercorsiTroppoLunghi) {
    scriveFattura("Verdi_001_0503");
    // 500 levels of ten characters: beyond what the system can open by path.
    const char* const nome = "cartella10";
    const int radiceFd = ::open(QFile::encodeName(utente()).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(radiceFd, 0);
    // Keeps the descriptors of all the levels open, 501 in the end, because the removal needs the
    // parent of each folder.
    std::vector<int> livelli{radiceFd};
    for (int i = 0; i < 500; ++i) {
        ASSERT_EQ(mkdirat(livelli.back(), nome, 0700), 0);
        livelli.push_back(openat(livelli.back(), nome, O_RDONLY | O_DIRECTORY));
        ASSERT_GE(livelli.back(), 0);
    }
    // The result is checked only after the cleanup: a failed ASSERT leaves the test at once and
    // would leave the deep tree behind.
    const UscitaCli u = esegue({"verifica", utente()});
    // Removed from the deepest: QTemporaryDir cannot reach so far.
    for (size_t i = livelli.size() - 1; i > 0; --i) {
        ::close(livelli[i]);
        // rmdir works on empty folders, so the order is from the bottom up. The loop stops before
        // index 0, the user folder, which must stay.
        unlinkat(livelli[i - 1], nome, AT_REMOVEDIR);
    }
    ::close(radiceFd);

    EXPECT_EQ(u.codice, 1);
    const QStringList r = righe(u.out);
    ASSERT_EQ(r.size(), 2);
    EXPECT_TRUE(r[0].contains(": NON VERIFICATO (percorso troppo lungo per il sistema"))
        << r[0].toStdString();
    // The branch that is too deep does not stop the visit: the document in the other branch is
    // still verified, with its path relative to the folder given.
    EXPECT_EQ(r[1], QString("2024/Verdi_001_0503: OK"));
}

// --- 5. failures are not results ------------------------------------------------------------

TEST_F(FileOstili, CioCheNonSiPuoLeggereNonEUnRisultatoVuoto) {
    QDir().mkpath(anno(2024) + "/RegistroAcquisti.txt"); // a folder in place of the file
    UscitaCli u = esegue({"registro", utente(), "2024"});
    EXPECT_EQ(u.codice, 1);
    EXPECT_TRUE(u.err.contains("è una cartella, non un file")) << u.err.toStdString();
    u = esegue({"ammortamenti", utente(), "2024"});
    EXPECT_EQ(u.codice, 1);

    // Listing a plain file as if it were a folder could pass for a year without documents; the
    // error must say that it is not a folder.
    scriveBytes(anno(2023), "un file al posto della cartella dell'anno");
    const QString errore =
        "Impossibile leggere la cartella «" + anno(2023) + "»: non è una cartella";
    u = esegue({"lista", utente(), "2023"});
    EXPECT_EQ(u.codice, 1);
    EXPECT_EQ(u.err.trimmed(), errore);
    EXPECT_EQ(u.out, QString());
    u = esegue({"stampa-lista", utente(), "2023", "-o", radice() + "/lista.rtf"});
    EXPECT_EQ(u.codice, 1);
    EXPECT_EQ(u.err.trimmed(), errore);

    QDir().mkpath(radice() + "/Comuni");
    u = esegue({"comune", "ROMA", "--codfile", radice() + "/Comuni"});
    EXPECT_EQ(u.codice, 1);
    EXPECT_EQ(u.err.trimmed(), "Errore: Il file «" + radice() +
                                   "/Comuni» non si può leggere: è una cartella, non un file.");
}

TEST_F(FileOstili, OltreIlLimiteDiDimensioneLaStampaDiceCheNonHaScritto) {
    const QString file = scriveFattura("Verdi_001_0503");
    const QString rtf = radice() + "/stampa.rtf";
    scriveBytes(rtf, "stampa di prima");
    OpzioniCli opzioni;
    opzioni.limiteDimensioneFile = 1024;
    const UscitaCli u = misura({"stampa", file, "-o", rtf}, opzioni);
    // Writing past a process's file size limit raises SIGXFSZ, which ends the process by default.
    // No signal and code 1 mean that the tool noticed the failed write and reported it.
    EXPECT_EQ(u.segnale, 0);
    EXPECT_EQ(u.codice, 1);
    EXPECT_TRUE(u.err.startsWith("Il file " + rtf + " non si può scrivere: ")) << u.err.toStdString();
    // The earlier print must survive whole, so a failed write may not have emptied or shortened
    // it.
    EXPECT_EQ(bytesDi(rtf), QByteArray("stampa di prima"));
}

// --- 6. amounts out of range ---------------------------------------------------------------

TEST_F(FileOstili, ImportiOltreLaFormaDiVisualizzazioneSonoRifiutati) {
    UscitaCli u = esegue({"irpef", "2024", "1e308"});
    EXPECT_EQ(u.codice, 2);
    EXPECT_TRUE(u.err.startsWith("Errore: reddito fuori scala: 1e308 (al massimo "
                                 "9.999.999.999.999,99)"))
        << u.err.toStdString();
    EXPECT_EQ(u.out, QString());
    u = esegue({"irpef", "2024", "9999999999999.99"});
    // The largest amount accepted. The rest above 50,000 is 9,999,999,949,999.99; 43 % of it plus
    // 14,140 gives 4,299,999,992,639.9957, rounded to the figure below.
    EXPECT_EQ(u.codice, 0);
    // 6.440 + 7.700 + 43 % of the rest.
    EXPECT_TRUE(u.out.endsWith("\t9.999.999.999.999,99\t4.299.999.992.640,00\n"))
        << u.out.toStdString();
    // Lire have no decimals, so their limit is a different one; 1e15 is just one above it.
    u = esegue({"formatta", "1e15", "--valuta", "Lire"});
    EXPECT_EQ(u.codice, 2);
    EXPECT_TRUE(u.err.contains("(al massimo 999.999.999.999.999)"));
}

// --- 7. text into prints and onto the terminal ----------------------------------------------

TEST_F(FileOstili, CaratteriDiControlloNonArrivanoAStampeETerminale) {
    Documento d = fattura();
    // The NUL and the bell must vanish and the tab become the RTF command \tab. The characters are
    // added one by one because a NUL inside a literal would end the string there.
    d.griglie[0].righe[0][0] = QString("Pro") + QChar(0) + "get" + QChar(7) + "to\tA";
    // Of the two odd characters in the font name the escape must go, while the quotes are ordinary
    // text and stay.
    d.intestazione.righe[0].font = QString("Arial") + QChar(27) + "\"Nero\"";
    d.intestazione.righe[0].testo = "Studio";
    const QString file = scriveFattura("Verdi_001_0503", bytesDocumento(d));
    const QString rtf = radice() + "/stampa.rtf";
    ASSERT_EQ(esegue({"stampa", file, "-o", rtf}).codice, 0);
    const QByteArray stampa = bytesDi(rtf);
    for (char c : stampa) {
        if (c != '\r' && c != '\n') {
            // char may be signed, and then bytes from 128 up would be negative and fail the check;
            // uchar compares their real value. Line ends are the one exception below 32.
            ASSERT_GE(uchar(c), 32) << int(c);
        }
    }
    EXPECT_TRUE(stampa.contains("Progetto\\tab A"));
    EXPECT_TRUE(stampa.contains("{\\f2\\fprq2Arial\"Nero\";}"));

    // A file name that would drive the terminal is shown, not obeyed.
    scriveFattura(QString("Ve") + QChar(27) + "[31mrdi_002_0503");
    const UscitaCli u = esegue({"lista", utente(), "2024"});
    EXPECT_EQ(u.codice, 0) << u.err.toStdString();
    // The escape character is written as its decimal code in angle brackets. What follows it, a
    // colour command for a terminal, is then plain text.
    EXPECT_TRUE(u.out.contains("\tVe<27>[31mrdi\t")) << u.out.toStdString();
    EXPECT_FALSE(u.out.contains(QChar(27)));
}
