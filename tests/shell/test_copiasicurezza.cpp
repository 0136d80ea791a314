/*
 * Checks the backup of an archive into a zip and its restoration into a new folder, comparing both
 * sides on disk. A copy is written under a temporary name beside the target, and a restoration in
 * a temporary folder, so a failure must leave neither the result nor the leftovers. Each refusal
 * is tested with its exact message, since that text is all the user sees. Unusual zips are built
 * by hand, or by changing the bytes of a finished one. The last tests cover the monthly reminder,
 * which depends on the date recorded by a successful copy, and the loading of libzip.
 */
#include "shell/copiasicurezza.h"
#include "platform/processi.h"
#include "shell/comandicopiasicurezza.h"
#include "shell/libreriazip.h"
#include "supporto/disco_pieno.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/sistema_di_prova.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <map>

namespace {
// A zip made by hand, with the entries given (name -> content).
void scriveZip(const QString& percorso, const std::map<QByteArray, QByteArray>& voci) {
    // ZIP_TRUNCATE discards an existing file, which lets a test write the same path several times
    // without keeping old entries. A failed ASSERT leaves only this helper, and the test goes on.
    int errore = 0;
    zip_t* z = zip_open(QFile::encodeName(percorso).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errore);
    ASSERT_NE(z, nullptr);
    for (const auto& [nome, contenuto] : voci) {
        // The last argument 0 means that libzip neither frees nor copies the buffer. It reads it
        // in zip_close, so the contents in voci must stay alive until then.
        zip_source_t* s = zip_source_buffer(z, contenuto.constData(), zip_uint64_t(contenuto.size()), 0);
        ASSERT_GE(zip_file_add(z, nome.constData(), s, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}
} // namespace

// The archive sits in its own folder under the test root, so zips, links and restored folders can
// be placed outside it. The counts in the tests come from this tree: 7 files and the 4 folders
// Id_Rossi, 2025, AttiDefinitivi and 2026.
class CopiaSicurezza : public ::testing::Test {
protected:
    SistemaDiProva sistemaProva; // today: 16/12/2026

    QString radice() const { return sistemaProva.radice(); }
    QString archivio() const { return radice() + "/Chiavetta/Fatture"; }

    void SetUp() override {
        // Users, years, a final print, the customers' archive, an empty
        // year folder, code page 1252 bytes and a hidden file.
        scriveBytes(archivio() + "/0_Lst", "\"Rossi\"\r\n\"Rossi\x01\"\r\n");
        scriveBytes(archivio() + "/DatiClienti.txt", "Verdi\tS.p.A.\tPavia\r\n");
        // The byte 0x80 alone is not valid UTF-8. It comes back only if contents are copied as
        // bytes, with no conversion of text.
        scriveBytes(archivio() + "/Id_Rossi/Default", "01000\r\n\r\nSTUDIO \x80\r\n");
        scriveBytes(archivio() + "/Id_Rossi/2025/Verdi_001_1503", QByteArray(5000, '\x01'));
        scriveBytes(archivio() + "/Id_Rossi/2025/AttiDefinitivi/Verdi_001_1503.Rtf", "{\\rtf1}");
        scriveBytes(archivio() + "/Id_Rossi/2025/RegistroAcquisti.txt", "\r\n1\t31/01/25\r\n");
        scriveBytes(archivio() + "/Id_Rossi/.nascosto", "x");
        ASSERT_TRUE(QDir().mkpath(archivio() + "/Id_Rossi/2026"));
    }
};

// The round trip: copy, restore elsewhere, compare the trees. It also shows which entries are
// deliberately left out and that success records today's date.
TEST_F(CopiaSicurezza, RipristinataDaUnArchivioUguale) {
    // A link is neither followed nor stored, nor are the lock files of the
    // running program.
    ASSERT_TRUE(QFile::link(radice() + "/altrove", archivio() + "/collegamento"));
    scriveBytes(archivio() + "/Id_Rossi/.~lock.fatture#", "mario,ufficio,4321\r\n");
    const QString zip = radice() + "/" + nomeCopiaSicurezza(sistemaProva.oggi());
    EXPECT_EQ(zip, radice() + "/CopiaFatture_2026-12-16.zip");

    RiepilogoCopia copia;
    const Esito esito = scriveCopiaSicurezza(archivio(), zip, &copia);
    ASSERT_TRUE(esito) << esito.errore.toStdString();
    // The lock file and the link just added do not enter the count, which remains that of the
    // files written by SetUp().
    EXPECT_EQ(copia.file, 7);
    EXPECT_EQ(copia.cartelle, 4);
    EXPECT_FALSE(QFileInfo::exists(zip + ".parziale"));
    EXPECT_EQ(ultimaCopiaSicurezza(), QDate(2026, 12, 16));
    // The path is free text here, as the message is built only from it and the counts. The 5000
    // byte document accounts for nearly all of the 5 KB.
    EXPECT_EQ(messaggioCopiaRiuscita("/media/copia.zip", copia),
              QString("Copia di sicurezza completata e verificata:\r\n«/media/copia.zip»\r\n\r\n"
                      "7 file in 4 cartelle (5 KB) riletti dalla copia e confrontati con "
                      "l'archivio."));

    RiepilogoCopia ripristino;
    const QString nuova = radice() + "/Ripristino/Fatture";
    const Esito ripristinato = ripristinaCopiaSicurezza(zip, nuova, archivio(), &ripristino);
    ASSERT_TRUE(ripristinato) << ripristinato.errore.toStdString();
    auto attese = alberoDi(archivio());
    // The lock file is in the original but must not be in the restoration, so it is removed from
    // the expected tree. erase() returning 1 proves that it was there to be left out.
    ASSERT_EQ(attese.erase("Id_Rossi/.~lock.fatture#"), 1u);
    EXPECT_EQ(alberoDi(nuova), attese);
    EXPECT_EQ(attese.count("Id_Rossi/2026"), 1u); // the empty year folder came back
    EXPECT_EQ(ripristino.file, 7);
    // Nothing of the temporary folder is left beside it.
    EXPECT_EQ(QDir(radice() + "/Ripristino").entryList(QDir::AllEntries | QDir::Hidden |
                                                        QDir::NoDotAndDotDot),
              QStringList{"Fatture"});
}

// The checks work on the real location and on the file name, before anything is written.
TEST_F(CopiaSicurezza, UnaCopiaNonVaDentroLArchivioNeSuUnFileDiDati) {
    // Inside the archive the zip would be left out of itself, or replace a
    // file of it; the same place reached through a link is the same place.
    ASSERT_TRUE(QFile::link(archivio() + "/Id_Rossi", radice() + "/scorciatoia"));
    const QString dentro = "La copia non si può scrivere dentro l'archivio che si copia: «";
    struct Caso {
        QString zip, errore;
    };
    // The third target lies inside the archive as well, yet the error speaks of its name: that
    // check comes first. The fourth is outside the archive and is still refused for its name
    // alone. Through the link, the message keeps the path as typed.
    for (const Caso& caso : {
             Caso{archivio() + "/copia.zip", dentro + archivio() + "/copia.zip»"},
             Caso{radice() + "/scorciatoia/copia.zip", dentro + radice() + "/scorciatoia/copia.zip»"},
             Caso{archivio() + "/Id_Rossi/2025/Verdi_001_1503",
                  "La copia non si può scrivere su quel file: il file da scrivere ha il nome di "
                  "un documento: " + archivio() + "/Id_Rossi/2025/Verdi_001_1503"},
             Caso{radice() + "/0_Lst",
                  "La copia non si può scrivere su quel file: il file da scrivere ha il nome di "
                  "un file di dati del programma: " + radice() + "/0_Lst"},
             Caso{"", "Indicare il nome del file della copia."},
         }) {
        const Esito esito = scriveCopiaSicurezza(archivio(), caso.zip);
        EXPECT_FALSE(esito) << caso.zip.toStdString();
        EXPECT_EQ(esito.errore, caso.errore);
    }
    EXPECT_EQ(scriveCopiaSicurezza("", radice() + "/copia.zip").errore,
              QString("Indicare la cartella dell'archivio da copiare."));
    EXPECT_FALSE(QFileInfo::exists(archivio() + "/copia.zip"));
    EXPECT_FALSE(QFileInfo::exists(radice() + "/0_Lst"));
    // The document named as target still has all its bytes, so the refusal came before the file
    // was opened for writing.
    EXPECT_EQ(bytesDi(archivio() + "/Id_Rossi/2025/Verdi_001_1503"), QByteArray(5000, '\x01'));
}

// The window adds the missing .zip before the check, so the message names copia.zip although
// "copia" was chosen. The refusal from the copy is shown after a sentence of its own.
TEST_F(CopiaSicurezza, LaFinestraRifiutaLaCopiaDentroLArchivio) {
    InterazioneScriptata interazione;
    interazione.sceglieFile(archivio() + "/Id_Rossi/copia");
    EXPECT_FALSE(chiedeCopiaSicurezza(archivio()));
    EXPECT_EQ(interazione.ultimoMessaggio(),
              "La copia di sicurezza non è stata fatta.\r\n\r\nLa copia non si può scrivere "
              "dentro l'archivio che si copia: «" + archivio() + "/Id_Rossi/copia.zip»");
    EXPECT_FALSE(QFileInfo::exists(archivio() + "/Id_Rossi/copia.zip"));
}

TEST_F(CopiaSicurezza, CopiaImpossibileNonLasciaFile) {
    struct Caso {
        QString archivio, zip, errore;
    };
    const QString zip = radice() + "/copia.zip";
    // An archive holding folders but no file counts as empty, even if the folder has the name form
    // of a user.
    ASSERT_TRUE(QDir().mkpath(radice() + "/Vuoto/Id_Nessuno"));
    for (const Caso& caso : {
             Caso{radice() + "/Manca", zip, "La cartella dell'archivio «" + radice() + "/Manca» non esiste."},
             Caso{archivio(), radice(), "«" + radice() + "» è una cartella: indicare il nome del file .zip."},
             Caso{archivio(), radice() + "/Manca/copia.zip", "La cartella «" + radice() + "/Manca» non esiste."},
             Caso{radice() + "/Vuoto", zip, "L'archivio «" + radice() + "/Vuoto» non contiene alcun file."},
         }) {
        const Esito esito = scriveCopiaSicurezza(caso.archivio, caso.zip);
        EXPECT_FALSE(esito);
        EXPECT_EQ(esito.errore, caso.errore);
    }
    EXPECT_FALSE(QFileInfo::exists(zip));
    // A failed copy must not record a date, or the reminder would stay silent for a backup that
    // does not exist.
    EXPECT_FALSE(ultimaCopiaSicurezza().isValid());
}

// A restoration never mixes with existing data: the target must be new or empty, and outside the
// archive, the program folder and any user's folder.
TEST_F(CopiaSicurezza, SiRipristinaSoloInUnaCartellaNuova) {
    scriveBytes(radice() + "/Piena/file", "x");
    ASSERT_TRUE(QDir().mkpath(radice() + "/VuotaEsistente"));
    const QString programma = sistemaProva.cartellaProgramma();
    // The same folders reached through links: compared on disk, not as text.
    ASSERT_TRUE(QDir().mkpath(programma));
    ASSERT_TRUE(QFile::link(archivio(), radice() + "/alias"));
    ASSERT_TRUE(QFile::link(programma, radice() + "/via-programma"));
    struct Caso {
        QString cartella;
        // No value means that the folder is accepted. Otherwise it holds the reason shown to the
        // user.
        std::optional<QString> motivo;
    };
    // Neither Ripristino nor Anno exists behind the alias, so the check must resolve the part of
    // the path that does exist. Id_Bianchi does not exist either: there the form of the name is
    // enough.
    for (const Caso& caso : {
             Caso{radice() + "/Nuova", std::nullopt},
             Caso{radice() + "/VuotaEsistente", std::nullopt},
             Caso{"", "Indicare la cartella in cui ripristinare la copia."},
             Caso{radice() + "/Piena", "La cartella «" + radice() +
                                           "/Piena» non è vuota: la copia si ripristina solo in "
                                           "una cartella nuova."},
             Caso{radice() + "/Piena/file", "«" + radice() + "/Piena/file» è un file, non una cartella."},
             Caso{archivio() + "/Ripristino", "La copia non si può ripristinare dentro l'archivio in uso."},
             Caso{programma + "/Ripristino",
                  "La copia non si può ripristinare dentro la cartella del programma."},
             Caso{radice() + "/alias/Ripristino/Anno",
                  "La copia non si può ripristinare dentro l'archivio in uso."},
             Caso{radice() + "/via-programma/Ripristino",
                  "La copia non si può ripristinare dentro la cartella del programma."},
             Caso{radice() + "/Id_Bianchi/Nuova",
                  "La copia non si può ripristinare dentro la cartella di un utente."},
         })
        EXPECT_EQ(motivoRipristinoNegato(caso.cartella, archivio()), caso.motivo)
            << caso.cartella.toStdString();
}

// First, zips whose names are refused before anything is written, then a genuine copy with damaged
// content, which is discovered only while reading it.
TEST_F(CopiaSicurezza, UnoZipEstraneoODanneggiatoNonRipristinaNulla) {
    const QString nuova = radice() + "/Dest/Nuova";
    struct Caso {
        std::map<QByteArray, QByteArray> voci;
        QString errore;
    };
    // The three refused names climb out of the folder, start from the root, or hold the control
    // character U+0085, written in UTF-8 as c2 85. The literal is split before "b" because that
    // letter would be read as part of the hexadecimal escape. In each the valid user entry must
    // not save the rest.
    for (const Caso& caso : {
             Caso{{{"Id_Rossi/Default", "x"}, {"../fuori", "y"}},
                  "La copia contiene un nome non ammesso: ../fuori\r\nNulla è stato ripristinato."},
             Caso{{{"/etc/passwd", "y"}, {"Id_Rossi/Default", "x"}},
                  "La copia contiene un nome non ammesso: /etc/passwd\r\nNulla è stato ripristinato."},
             Caso{{{"Id_Rossi/Default", "x"}, {"Id_Rossi/a\xc2\x85" "b", "y"}},
                  QString("La copia contiene un nome non ammesso: Id_Rossi/a") + QChar(0x85) +
                      "b\r\nNulla è stato ripristinato."},
             Caso{{{"foto/vacanze.jpg", "y"}},
                  "Il file «" + radice() + "/estraneo.zip» non contiene un archivio di Fatture "
                  "(nessun utente)."},
         }) {
        scriveZip(radice() + "/estraneo.zip", caso.voci);
        const Esito esito = ripristinaCopiaSicurezza(radice() + "/estraneo.zip", nuova, archivio());
        EXPECT_EQ(esito.errore, caso.errore);
    }
    EXPECT_FALSE(QFileInfo::exists(radice() + "/fuori"));

    // A backup whose bytes were damaged: its checksum no longer matches.
    const QString zip = radice() + "/copia.zip";
    ASSERT_TRUE(scriveCopiaSicurezza(archivio(), zip));
    QByteArray bytes = bytesDi(zip);
    // The first byte of the document's compressed data: after its local
    // header (30 bytes, the extra field's length at 28), name and extra field.
    const QByteArray nome = "Id_Rossi/2025/Verdi_001_1503";
    // The first occurrence is the local header, since the central directory that repeats the names
    // comes at the end of a zip.
    const qsizetype inizioNome = bytes.indexOf(nome);
    ASSERT_GE(inizioNome, 30);
    // The two bytes just before the name are the extra field's length, low byte first. The shift
    // binds tighter than the or, so 0x1c 0x00 gives 28.
    const int extra = uchar(bytes[inizioNome - 2]) | uchar(bytes[inizioNome - 1]) << 8;
    const qsizetype contenuto = inizioNome + nome.size() + extra;
    // An xor with a value other than zero changes the byte whatever it was, while name, sizes and
    // checksum stay as recorded.
    bytes[contenuto] = char(bytes[contenuto] ^ 0x5a);
    scriveBytes(zip, bytes);
    const Esito esito = ripristinaCopiaSicurezza(zip, nuova, archivio());
    EXPECT_FALSE(esito);
    EXPECT_TRUE(esito.errore.contains("danneggiato")) << esito.errore.toStdString();
    // Neither the folder nor its temporary twin is left.
    EXPECT_EQ(QDir(radice() + "/Dest").entryList(QDir::AllEntries | QDir::Hidden |
                                                  QDir::NoDotAndDotDot),
              QStringList{});
}

// Two entries of one name would overwrite each other in silence, so the whole zip is refused and
// the name reported.
TEST_F(CopiaSicurezza, UnNomeDueVolteNellaCopiaSiNomina) {
    // libzip writes no name twice: the second name is made equal afterwards,
    // in the local header and in the central directory alike.
    const QString zip = radice() + "/doppio.zip";
    scriveZip(zip, {{"Id_Rossi/2025/Verdi_001_1503", "prima"},
                    {"Id_Rossi/2025/Verdi_001_1504", "seconda"}});
    QByteArray bytes = bytesDi(zip);
    // The two names have the same length, so every offset and size in the zip stays valid and only
    // the duplicate is at fault.
    bytes.replace("Verdi_001_1504", "Verdi_001_1503");
    scriveBytes(zip, bytes);
    const Esito esito = ripristinaCopiaSicurezza(zip, radice() + "/Nuova", archivio());
    EXPECT_EQ(esito.errore, "La copia contiene due volte il nome Id_Rossi/2025/Verdi_001_1503"
                            "\r\nNulla è stato ripristinato.");
    // A file and a folder of one name.
    scriveZip(zip, {{"Id_Rossi/2025", "un file"}, {"Id_Rossi/2025/", ""}});
    // The names differ by the final slash alone, but on disk they are one path. The folder sorts
    // after the file in the map, so it is the one reported.
    EXPECT_EQ(ripristinaCopiaSicurezza(zip, radice() + "/Nuova", archivio()).errore,
              "La copia contiene due volte il nome Id_Rossi/2025/\r\nNulla è stato ripristinato.");
    EXPECT_FALSE(QFileInfo::exists(radice() + "/Nuova"));
}

TEST_F(CopiaSicurezza, UnFileCheNonSiLeggeSiNomina) {
    // Permissions do not stop root, for whom the copy would succeed and the expectations would
    // fail.
    if (geteuid() == 0) GTEST_SKIP() << "root legge anche i file senza permessi";
    const QString file = archivio() + "/Id_Rossi/2025/Verdi_001_1503";
    QFile::setPermissions(file, QFile::WriteOwner);
    const Esito esito = scriveCopiaSicurezza(archivio(), radice() + "/copia.zip");
    // Reading is allowed again before any check, so the tree is back to normal however the test
    // ends.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(esito);
    EXPECT_TRUE(esito.errore.startsWith("Il file «" + file + "» non si può leggere: "))
        << esito.errore.toStdString();
    // One unreadable file stops the whole copy: an incomplete zip is not left behind as if it were
    // a backup.
    EXPECT_FALSE(QFileInfo::exists(radice() + "/copia.zip"));
}

// A write error must reach the user as a sentence, and the partly written zip must disappear.
TEST_F(CopiaSicurezza, UnDiscoPienoSiDiceInParole) {
    Esito esito;
    {
        // The limit lasts only to the closing brace, so the checks and their output run without
        // it. The ASSERT makes sure that it is in force, as otherwise the failure expected below
        // would prove nothing.
        DiscoPieno pieno(300);
        ASSERT_TRUE(pieno.attivo);
        esito = scriveCopiaSicurezza(archivio(), radice() + "/copia.zip");
    }
    EXPECT_FALSE(esito);
    EXPECT_TRUE(esito.errore.contains("file troppo grande per il sistema"))
        << esito.errore.toStdString();
    EXPECT_FALSE(QFileInfo::exists(radice() + "/copia.zip"));
}

// Leftover names end with computer and process number. They are removed only when both show that
// no one is using them: same computer, process ended.
TEST_F(CopiaSicurezza, GliAvanziDiUnaCopiaInterrottaSiTolgono) {
    // Left by runs of this computer: one whose process has ended, one still
    // running (process 1), one of another computer.
    QString computer = nomeComputer();
    // Rebuilds the form the computer's name takes inside file names: letters, digits and hyphens
    // stay, anything else becomes an underscore, so pc.casa gives pc_casa.
    for (QChar& c : computer)
        if (!c.isLetterOrNumber() && c != '-') c = '_';
    const QString morto = QString::number(4194303); // beyond any process id in use
    const QString zip = radice() + "/copia.zip";
    const QString finito = zip + ".parziale." + computer + "." + morto;
    const QString vivo = zip + ".parziale." + computer + ".1";
    // The process number is that of the ended one, but it says nothing about another computer, so
    // this leftover must stay.
    const QString altrove = zip + ".parziale.altro-computer." + morto;
    // A restoration's temporary folder lies beside its target and carries its name, here Nuova,
    // the folder restored below.
    const QString ripristino = radice() + "/.Nuova-ripristino." + computer + "." + morto;
    ASSERT_FALSE(processoAttivo(4194303));
    for (const QString& avanzo : {finito, vivo, altrove}) scriveBytes(avanzo, "mezza copia");
    scriveBytes(ripristino + "/Id_Rossi/Default", "mezzo ripristino");

    ASSERT_TRUE(scriveCopiaSicurezza(archivio(), zip));
    // The copy removes its own leftovers of the ended process only. The restoration removes the
    // folder of its kind in its turn.
    EXPECT_FALSE(QFileInfo::exists(finito));
    EXPECT_TRUE(QFileInfo::exists(vivo));
    EXPECT_TRUE(QFileInfo::exists(altrove));
    ASSERT_TRUE(ripristinaCopiaSicurezza(zip, radice() + "/Nuova", radice() + "/Altro"));
    EXPECT_FALSE(QFileInfo::exists(ripristino));
    // The restored archive folder has the user's normal mode.
    const mode_t maschera = umask(0);
    umask(maschera);
    struct stat stato;
    ASSERT_EQ(::stat(QFile::encodeName(radice() + "/Nuova").constData(), &stato), 0);
    EXPECT_EQ(stato.st_mode & 0777, 0777 & ~maschera);
}

// Lock entries are skipped without an error, unlike forbidden names. Restored, they would make the
// new archive look as if it were in use by someone.
TEST_F(CopiaSicurezza, IBlocchiDiUnoZipNonSiRipristinano) {
    // A zip made elsewhere while a program held the folders.
    const QString zip = radice() + "/con_blocchi.zip";
    scriveZip(zip, {{"Id_Rossi/.~lock.fatture#", "mario,ufficio,4321,,,x\r\n"},
                    {"Id_Rossi/.~lock.DatiClienti.txt#", "mario,ufficio,4321,,,x\r\n"},
                    {"Id_Rossi/Default", "01000\r\n"}});
    RiepilogoCopia riepilogo;
    const Esito esito = ripristinaCopiaSicurezza(zip, radice() + "/Nuova", archivio(), &riepilogo);
    ASSERT_TRUE(esito) << esito.errore.toStdString();
    EXPECT_EQ(QDir(radice() + "/Nuova/Id_Rossi").entryList(QDir::AllEntries | QDir::Hidden |
                                                            QDir::NoDotAndDotDot),
              QStringList{"Default"});
    // Only the files really restored are counted, not the three entries of the zip.
    EXPECT_EQ(riepilogo.file, 1);
}

// The size is refused as declared in the zip, before unpacking: 65 MiB are 68.157.440 bytes and
// the limit is 64 MiB, or 67.108.864.
TEST_F(CopiaSicurezza, UnaVoceTroppoGrandeNonSiRipristina) {
    // 65 MiB of zeros take a few dozen kilobytes in the zip.
    const QString zip = radice() + "/bomba.zip";
    scriveZip(zip, {{"Id_Rossi/Default", "01000\r\n"},
                    {"Id_Rossi/2025/Verdi_001_1503", QByteArray(65 * 1024 * 1024, '\0')}});
    // Makes sure that the zip itself is small, so the refusal cannot depend on the size of the
    // file on disk.
    ASSERT_LT(QFileInfo(zip).size(), 1024 * 1024);
    const Esito esito = ripristinaCopiaSicurezza(zip, radice() + "/Nuova", archivio());
    EXPECT_EQ(esito.errore, "Il file Id_Rossi/2025/Verdi_001_1503 della copia dichiara "
                            "68.157.440 byte, più di qualsiasi file di un archivio (al massimo "
                            "67.108.864).\r\nNulla è stato ripristinato.");
    EXPECT_FALSE(QFileInfo::exists(radice() + "/Nuova"));
}

// At most one reminder a month, counted from the first start, the last reminder or the last copy,
// whichever is latest. Months follow the calendar: after a copy on 20/02 the reminder is due on
// 20/03, 28 days later.
TEST_F(CopiaSicurezza, IlPromemoriaUnaVoltaAlMeseSenzaCopie) {
    const QString mai = "Non risulta alcuna copia di sicurezza dell'archivio.";
    const QString dal = "L'ultima copia di sicurezza dell'archivio risale al 20/02/2027.";
    // Moves today to the given day and returns the first line of the reminder, or "-" when there
    // is none. Asking has an effect, since a reminder given is recorded, so the order of the calls
    // below matters.
    const auto promemoria = [&](QDate giorno) -> QString {
        sistemaProva.impostaOggi(giorno);
        const auto testo = promemoriaCopiaSicurezza();
        return testo ? testo->section("\r\n", 0, 0) : QString("-");
    };
    // The first start only begins the count.
    EXPECT_EQ(promemoria({2026, 12, 16}), "-");
    EXPECT_EQ(promemoria({2027, 1, 15}), "-");
    EXPECT_EQ(promemoria({2027, 1, 16}), mai);
    EXPECT_EQ(promemoria({2027, 1, 16}), "-"); // once
    // One day short of a month from the reminder of 16/01.
    EXPECT_EQ(promemoria({2027, 2, 15}), "-");
    registraCopiaSicurezza({2027, 2, 20});
    EXPECT_EQ(promemoria({2027, 2, 25}), "-");
    EXPECT_EQ(promemoria({2027, 3, 19}), "-"); // a backup in the last month
    EXPECT_EQ(promemoria({2027, 3, 20}), dal);
    EXPECT_EQ(promemoria({2027, 4, 19}), "-");
    EXPECT_TRUE(promemoriaAttivo());
    impostaPromemoria(false);
    EXPECT_EQ(promemoria({2027, 6, 1}), "-");
    impostaPromemoria(true);
    // The call made on the same day with reminders off was not recorded as a reminder given, so
    // switching them on again brings it out at once.
    EXPECT_EQ(promemoria({2027, 6, 1}), dal);
}

// libzip is loaded the first time a backup needs it: a library that cannot
// be loaded, or lacks libzip's functions, is reported with its reason.
TEST(LibreriaZip, MancanteOIncompletaSiDiceConIlMotivo) {
    // The table is local to this test, so the failed loads do not touch the one that libreriaZip()
    // shares with the program.
    LibreriaZip z;
    QString errore;
    EXPECT_FALSE(caricaLibreriaZip("libzip-inesistente.so.99", z, errore));
    EXPECT_TRUE(errore.startsWith(
        "La libreria libzip (libzip-inesistente.so.99) non si può caricare: "))
        << errore.toStdString();
    // After a failure the function pointers must be null, never half filled, so that a caller
    // cannot use part of a library.
    EXPECT_EQ(z.zip_open, nullptr);
#ifdef Q_OS_LINUX
    // The C mathematical library can be loaded on Linux but has none of the zip functions. This
    // reaches the second kind of failure, where the missing names are listed.
    EXPECT_FALSE(caricaLibreriaZip("libm.so.6", z, errore));
    EXPECT_TRUE(errore.startsWith("La libreria libzip (libm.so.6) non ha le funzioni: zip_open, "
                                  "zip_close, "))
        << errore.toStdString();
    EXPECT_EQ(z.zip_open, nullptr);
#endif
    // The library in normal use still loads and has its functions filled in after the two failed
    // attempts.
    ASSERT_NE(libreriaZip(), nullptr);
    EXPECT_NE(libreriaZip()->zip_file_add, nullptr);
}
