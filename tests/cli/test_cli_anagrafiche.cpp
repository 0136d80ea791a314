/*
 * Runs the cf and comune commands and compares their exit code, output and messages with exact
 * expected text. The first computes an Italian tax code from personal data, the second looks up
 * municipalities by name, postal code or cadastral code. Both read the project's own table through
 * --codfile, except where a test writes a small table of its own. Exit codes tell the outcomes
 * apart: 0 for a result, 1 for nothing found or unusable names, 2 for wrong arguments, 3 for a
 * municipality that needs a province.
 */
#include "percorsi_test.h"
#include "supporto/qt_gtest.h"
#include "supporto/sistema_di_prova.h"
#include "util/cp1252.h"

#include <QTemporaryDir>

#include "supporto/cli_di_prova.h"

#include <gtest/gtest.h>

namespace {
const QString CODFILE = QStringLiteral(FATTURE_CARTELLA_PROGETTO "/data/CodFile");

UscitaCli esegue(const QStringList& argomenti, const QString& cartellaProgramma = {}) {
    return eseguiCli(argomenti, cartellaProgramma);
}

// Returns a plain list, so a test can append further options with <<.
QStringList cf(const QString& cognome, const QString& nome, const QString& sesso,
               const QString& data, const QString& comune) {
    return {"cf",     "--cognome", cognome,    "--nome", nome,        "--sesso", sesso,
            "--data", data,        "--comune", comune,   "--codfile", CODFILE};
}
} // namespace

TEST(CliCf, CodiceCalcolato) {
    UscitaCli u = esegue(cf("Rossi", "Mario", "M", "01/01/80", "Roma"));
    EXPECT_EQ(u.codice, 0);
    EXPECT_EQ(u.out, "RSSMRA80A01H501U\n");
    // The apostrophe is skipped (DNG), lower case is accepted, and a woman's day is raised by 40:
    // 31 becomes 71.
    u = esegue(cf("D'Angelo", "Anna", "f", "31/01/1960", "napoli"));
    EXPECT_EQ(u.codice, 0);
    EXPECT_EQ(u.out, "DNGNNA60A71F839J\n");
    // Accented letters must not be taken for consonants: Müller gives MLL and Céline CLN. A
    // foreign country stands in for the municipality.
    u = esegue(cf("Müller", "Céline", "F", "09/11/75", "Germania"));
    EXPECT_EQ(u.out, "MLLCLN75S49Z112M\n");
}

TEST(CliCf, DataCorrettaConAvviso) {
    const UscitaCli u = esegue(cf("Rossi", "Mario", "M", "31/02/97", "Roma"));
    EXPECT_EQ(u.codice, 0);
    // 1997 is not a leap year, so 31 February becomes 28. The check letter is copied from the
    // output itself, so this line does not test it.
    EXPECT_EQ(u.out, "RSSMRA97B28H501" + QString(u.out.at(15)) + "\n");
    EXPECT_TRUE(u.err.contains("Attenzione ! La data è stata corretta con valori compatibili."));
}

TEST(CliCf, ComuneInPiuProvinceEInesistente) {
    UscitaCli u = esegue(cf("Rossi", "Mario", "M", "01/01/80", "San Teodoro"));
    // With two candidates no code is computed: the output lists the provinces to choose from, one
    // per line.
    EXPECT_EQ(u.codice, 3);
    EXPECT_EQ(u.out, "ME\nSS\n");
    u = esegue(cf("Rossi", "Mario", "M", "01/01/80", "San Teodoro") << "--provincia"
                                                                    << "ss");
    EXPECT_EQ(u.codice, 0);
    EXPECT_EQ(u.out, "RSSMRA80A01I329M\n");
    // Roma exists, but not in MI: a wrong province is treated like an unknown municipality, with
    // no fallback to the right one.
    u = esegue(cf("Rossi", "Mario", "M", "01/01/80", "Roma") << "--provincia"
                                                             << "MI");
    EXPECT_EQ(u.codice, 1);
    EXPECT_EQ(u.out, "");
    EXPECT_EQ(u.err, "Il Comune digitato non esiste.\n");
    u = esegue(cf("Rossi", "Mario", "M", "01/01/80", "Atlantide"));
    EXPECT_EQ(u.codice, 1);
    EXPECT_EQ(u.err, "Il Comune digitato non esiste.\n");
}

TEST(CliCf, ArgomentiSbagliati) {
    // In order: missing options, an invalid sex, a day and month without two digits, an unknown
    // option.
    for (const QStringList& argomenti :
         {QStringList{"cf", "--cognome", "Rossi"}, cf("Rossi", "Mario", "X", "01/01/80", "Roma"),
          cf("Rossi", "Mario", "M", "1/1/80", "Roma"),
          cf("Rossi", "Mario", "M", "01/01/80", "Roma") << "--boh"
                                                        << "1"}) {
        const UscitaCli u = esegue(argomenti);
        EXPECT_EQ(u.codice, 2) << argomenti.join(' ').toStdString();
        EXPECT_TRUE(u.out.isEmpty());
    }
    // Names without letters: the dialog's message.
    const UscitaCli u = esegue(cf("'", "-", "M", "01/01/80", "Roma"));
    // The options are well formed here, so the code is 1 and not 2.
    EXPECT_EQ(u.codice, 1);
    EXPECT_EQ(u.err, "Controllare Cognome e Nome\n");
}

TEST(CliComune, PerNomeCapECodice) {
    UscitaCli u = esegue({"comune", "roma", "--codfile", CODFILE});
    EXPECT_EQ(u.codice, 0);
    EXPECT_EQ(u.out, "ROMA\tRM\tH501\t00100\n");
    // Separate words are joined into one name, so quotes are not needed.
    u = esegue({"comune", "san", "teodoro", "--codfile", CODFILE});
    EXPECT_EQ(u.out, "SAN TEODORO\tME\tI328\t98030\nSAN TEODORO\tSS\tI329\t07052\n");
    u = esegue({"comune", "SAN TEODORO", "--provincia", "ME", "--codfile", CODFILE});
    EXPECT_EQ(u.out, "SAN TEODORO\tME\tI328\t98030\n");
    u = esegue({"comune", "--codice", "z112", "--codfile", CODFILE});
    // Countries have no postal code; the last tab stays, so the line still has four columns.
    EXPECT_EQ(u.out, "GERMANIA\tEE\tZ112\t\n");
    u = esegue({"comune", "--cap", "00100", "--codfile", CODFILE});
    EXPECT_EQ(u.out, "ROMA\tRM\tH501\t00100\n");
    u = esegue({"comune", "--cap", "38060", "--codfile", CODFILE});
    EXPECT_GT(u.out.count('\n'), 1); // every municipality with that postal code
    EXPECT_TRUE(u.out.startsWith("ALDENO\tTN\t"));

    u = esegue({"comune", "Roma Nord", "--codfile", CODFILE});
    EXPECT_EQ(u.codice, 1);
    EXPECT_EQ(u.err, "Il Comune digitato non esiste.\n");
    u = esegue({"comune", "--cap", "99999", "--codfile", CODFILE});
    EXPECT_EQ(u.codice, 1);
    EXPECT_EQ(u.err, "Codice anagrafico inesistente.\n");
    // No criterion, two criteria together, a province without a name, and a blank postal code are
    // all usage errors.
    for (const QStringList& sbagliati :
         {QStringList{"comune"}, QStringList{"comune", "Roma", "--cap", "00100"},
          QStringList{"comune", "--cap", "00100", "--provincia", "RM"},
          QStringList{"comune", "--cap", " "}})
        EXPECT_EQ(esegue(sbagliati).codice, 2) << sbagliati.join(' ').toStdString();
}

TEST(CliComune, FileDellaCartellaDelProgrammaOIndicato) {
    QTemporaryDir programma;
    // One fixed-width record: 20 characters of name, 2 of province, 4 of code, 6 of postal code.
    // The padding must not reach the output.
    scriveBytes(programma.path() + "/CodFile",
                inCp1252(QStringLiteral("PROVA").leftJustified(20) + "XX" + "A000" + "12345 "));
    // Without --codfile the table comes from the program folder.
    UscitaCli u = esegue({"comune", "prova"}, programma.path());
    EXPECT_EQ(u.out, "PROVA\tXX\tA000\t12345\n");
    // A missing file finds nothing, and says so.
    u = esegue({"comune", "roma", "--codfile", programma.path() + "/manca"});
    EXPECT_EQ(u.codice, 1);
    EXPECT_TRUE(u.err.contains("file dei Comuni non trovato"));
}
