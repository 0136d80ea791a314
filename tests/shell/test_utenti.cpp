/*
 * Drives StatoShell through changes to the list of users, their years and the archive in use, then
 * compares its state with the folders on disk and the bytes of 0_Lst. A user is a folder named Id_
 * plus the name; the list file adds the order and the last selection, while the disk decides who
 * exists. A typical test creates folders, starts the state, queues answers in InterazioneScriptata
 * and runs one operation. That order is needed, because the start reads the disk and the dialogs
 * use the answers already queued.
 */
#include "platform/impostazioni.h"
#include "shell/fixture_byte.h"
#include "shell/statoshell.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/sistema_di_prova.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {
const QString ELIMINAZIONE_NEGATA = QStringLiteral(
    "Il Sistema non consente, in questo contesto, la eliminazione dell'utente selezionato.\r\n"
    "Cambiare Utente, Riselezionare l'utente che si vuole eliminare e Riprovare.\r\n"
    "Se l'errore persiste rilanciare il programma.");
}

// The program folder is the main archive and altro() a second one. altro() only gives the path: a
// test that needs the folder must create it.
class Utenti : public ::testing::Test {
protected:
    SistemaDiProva sistemaProva; // today: 16/12/2026
    InterazioneScriptata interazione;

    QString programma() const { return sistemaProva.cartellaProgramma(); }
    QString altro() const { return sistemaProva.radice() + "/Chiavetta"; }
    // ASSERT_TRUE returns from the function that contains it, so this one must be void, and a
    // failure ends only this helper, not the test that called it.
    void cartella(const QString& percorso) { ASSERT_TRUE(QDir().mkpath(percorso)); }
    // False for a plain file at that path as well as for nothing at all.
    bool c(const QString& percorso) const { return QFileInfo(percorso).isDir(); }
    // Folders, list file and settings have to be in place before this call, since the start reads
    // them. Calling it a second time stands for a restart of the program.
    StatoShell avviato() {
        StatoShell stato;
        stato.avvio();
        return stato;
    }
};

// Starting on an archive without users creates the default one with a folder for the current year,
// and asks nothing.
TEST_F(Utenti, PrimoAvvioCreaLUtentePredefinitoELAnnoCorrente) {
    StatoShell stato = avviato();
    EXPECT_EQ(stato.CartellaArchivio, programma());
    EXPECT_EQ(stato.FileUtenti, programma() + "/0_Lst");
    EXPECT_EQ(stato.utenti, QStringList{"Utente"});
    EXPECT_EQ(stato.utenteSelezionato, 0);
    EXPECT_EQ(stato.CartellaUtente, programma() + "/Id_Utente/");
    EXPECT_TRUE(c(programma() + "/Id_Utente/2026"));
    EXPECT_EQ(stato.anni, QStringList{"2026"});
    EXPECT_EQ(stato.annoSelezionato, 0);
    EXPECT_EQ(stato.IndiceAnno, -1);
    // The year offered is the one before the oldest listed: 2026 is listed, so 2025.
    EXPECT_EQ(stato.testoCreaAnno, QString("Crea anno 2025"));
    EXPECT_EQ(stato.FileRtfTemporaneo, sistemaProva.cartellaLavoro() + "FileTemp.Rtf");
    EXPECT_FALSE(stato.InCaricamento);
    EXPECT_EQ(stato.testoCartella(), " " + programma());
    EXPECT_EQ(stato.testoUtente(), QString("Id_Utente"));
    EXPECT_FALSE(stato.archivioPrincipaleAbilitato());
    EXPECT_TRUE(stato.esempioCaricabile());
    EXPECT_TRUE(interazione.eventi().empty());
}

TEST_F(Utenti, ElencoUtentiCompatibileConIlVecchioProgramma) {
    for (const char* nome : {"Rossi", "Bianchi", "Abete", "Perù"})
        cartella(programma() + "/Id_" + nome);
    // The first line holds the selected user, the second the names in order, each closed by byte
    // 1, the last one too. Accented letters take one byte, here 249 for the final letter of
    // "Perù".
    scriveBytes(programma() + "/0_Lst",
                byteDi("\"Bianchi\"\r\n\"Rossi<1>Bianchi<1>Per<249><1>\"\r\n"));
    StatoShell stato = avviato();
    // Abete is on disk but not in the list: it goes at the end.
    EXPECT_EQ(stato.utenti, (QStringList{"Rossi", "Bianchi", "Perù", "Abete"}));
    EXPECT_EQ(stato.nomeUtenteSelezionato(), QString("Bianchi"));
    EXPECT_EQ(stato.CartellaUtente, programma() + "/Id_Bianchi/");
    // Saving adds the folder found on disk to the list, so the next start finds it in its place.
    ASSERT_TRUE(stato.SalvaUtenti());
    EXPECT_EQ(bytesDi(programma() + "/0_Lst"),
              byteDi("\"Bianchi\"\r\n\"Rossi<1>Bianchi<1>Per<249><1>Abete<1>\"\r\n"));
}

// An old-style folder has a number between Id_ and the name. In the main archive it is renamed, so
// Id_001_Verdi becomes Id_Verdi with its years inside; in another archive it is neither renamed
// nor listed.
TEST_F(Utenti, CartellaVecchioStileSpostataSoloNellArchivioPrincipale) {
    cartella(programma() + "/Id_001_Verdi/2005");
    cartella(altro() + "/Id_002_Neri");
    cartella(altro() + "/Id_Gialli");
    StatoShell stato = avviato();
    EXPECT_EQ(stato.utenti, QStringList{"Verdi"});
    EXPECT_TRUE(c(programma() + "/Id_Verdi/2005"));
    EXPECT_FALSE(c(programma() + "/Id_001_Verdi"));

    ASSERT_TRUE(stato.sceltaAltroArchivio(altro()));
    EXPECT_EQ(stato.utenti, QStringList{"Gialli"});
    EXPECT_TRUE(c(altro() + "/Id_002_Neri"));
    EXPECT_FALSE(c(altro() + "/Id_Neri"));
}

TEST_F(Utenti, UtenteScomparsoLasciaIlPostoAlPrimo) {
    cartella(programma() + "/Id_Rossi");
    cartella(programma() + "/Id_Bianchi");
    // The selected user is listed but has no folder. The name is dropped, the first remaining user
    // is selected, and the next save removes the stale entry.
    scriveBytes(programma() + "/0_Lst", byteDi("\"Neri\"\r\n\"Neri<1>Rossi<1>Bianchi<1>\"\r\n"));
    StatoShell stato = avviato();
    EXPECT_EQ(stato.utenti, (QStringList{"Rossi", "Bianchi"}));
    EXPECT_EQ(stato.utenteSelezionato, 0);
    EXPECT_EQ(stato.CartellaUtente, programma() + "/Id_Rossi/");
    stato.SalvaUtenti();
    EXPECT_EQ(bytesDi(programma() + "/0_Lst"), byteDi("\"Rossi\"\r\n\"Rossi<1>Bianchi<1>\"\r\n"));
}

TEST_F(Utenti, UnNomeDellElencoNonPortaFuoriDallArchivio) {
    // This folder must exist for the test to mean something: the system can follow
    // "Id_x/../../Id_Fuori" only if Id_x is there, and the path would then lead to a real folder
    // outside the archive.
    cartella(programma() + "/Id_x");
    cartella(sistemaProva.radice() + "/Id_Fuori/2026");
    cartella(programma() + "/Id_Rossi");
    scriveBytes(programma() + "/0_Lst",
                byteDi("\"x/../../Id_Fuori\"\r\n\"x/../../Id_Fuori<1>..<1>Rossi<1>\"\r\n"));
    StatoShell stato = avviato();
    // Both names with ".." are discarded, and "x" is here only because its folder was found on
    // disk, hence after the listed user.
    EXPECT_EQ(stato.utenti, (QStringList{"Rossi", "x"}));
    EXPECT_EQ(stato.CartellaUtente, programma() + "/Id_Rossi/");
}

TEST_F(Utenti, LUtenteNellaLetteraDiversaSiTrova) {
    cartella(programma() + "/Id_Rossi");
    // The list says "rossi" and the folder "Id_Rossi". The list's spelling is displayed, but paths
    // use the one on disk; on a file system that tells case apart, a path built from the list
    // would point to a second folder.
    scriveBytes(programma() + "/0_Lst", byteDi("\"rossi\"\r\n\"rossi<1>\"\r\n"));
    StatoShell stato = avviato();
    EXPECT_EQ(stato.utenti, QStringList{"rossi"});
    EXPECT_EQ(stato.CartellaUtente, programma() + "/Id_Rossi/");
    EXPECT_TRUE(c(programma() + "/Id_Rossi/2026"));
}

TEST_F(Utenti, LEsempioEUltimoNonScrittoEFissoSoloNellArchivioPrincipale) {
    cartella(programma() + "/Id_Rossi");
    cartella(programma() + "/Id_Bianchi");
    cartella(programma() + "/Id_Esempio/2003");
    cartella(programma() + "/Id_Esempio/2002");
    // The example is named as the selected user but is absent from the list itself; it is found
    // through its folder and placed last.
    scriveBytes(programma() + "/0_Lst", byteDi("\"Esempio\"\r\n\"Rossi<1>Bianchi<1>\"\r\n"));
    StatoShell stato = avviato();
    EXPECT_EQ(stato.utenti, (QStringList{"Rossi", "Bianchi", "Esempio"}));
    EXPECT_EQ(stato.nomeUtenteSelezionato(), QString("Esempio"));
    EXPECT_FALSE(stato.esempioCaricabile());
    EXPECT_EQ(stato.didascaliaElimina(), QString("Elimina Esempio"));
    EXPECT_FALSE(stato.rinominaCopiaAbilitati());
    // The example's shipped years became the current and the previous year.
    EXPECT_EQ(stato.anni, (QStringList{"2025", "2026"}));
    // The years are renamed, not copied: 2003 becomes 2026 and 2002 becomes 2025.
    EXPECT_FALSE(c(programma() + "/Id_Esempio/2003"));

    // Neither renamed, copied nor moved.
    stato.rinominaUtente();
    stato.copiaUtente();
    EXPECT_FALSE(stato.spostaSuAbilitato());
    stato.spostaUtente(true);
    EXPECT_EQ(stato.utenti.back(), QString("Esempio"));
    stato.selezionaUtente(1);
    // This user stands just above the example, so moving down would take the example from its last
    // place.
    EXPECT_FALSE(stato.spostaGiuAbilitato());
    EXPECT_TRUE(stato.spostaSuAbilitato());
    // No event at all: renaming and copying the example stop before asking for a name.
    EXPECT_TRUE(interazione.eventi().empty());
    stato.SalvaUtenti();
    // The example is left out of the saved list even while it is on view.
    EXPECT_EQ(bytesDi(programma() + "/0_Lst"), byteDi("\"Bianchi\"\r\n\"Rossi<1>Bianchi<1>\"\r\n"));

    // Another archive never lists it.
    cartella(altro() + "/Id_Gialli");
    cartella(altro() + "/Id_Esempio");
    ASSERT_TRUE(stato.sceltaAltroArchivio(altro()));
    EXPECT_EQ(stato.utenti, QStringList{"Gialli"});
    EXPECT_FALSE(stato.esempioCaricabile());
}

TEST_F(Utenti, CaricaEdEliminaLEsempio) {
    cartella(programma() + "/Esempio/2002");
    cartella(programma() + "/Esempio/2003");
    cartella(programma() + "/Id_Rossi");
    StatoShell stato = avviato();
    ASSERT_TRUE(stato.esempioCaricabile());
    // Loading renames the folder Esempio to Id_Esempio, brings its years up to date and selects it
    // as the last user.
    stato.caricaEsempio();
    EXPECT_TRUE(c(programma() + "/Id_Esempio"));
    EXPECT_FALSE(c(programma() + "/Esempio"));
    EXPECT_EQ(stato.utenti, (QStringList{"Rossi", "Esempio"}));
    EXPECT_EQ(stato.CartellaUtente, programma() + "/Id_Esempio/");
    EXPECT_EQ(stato.anni, (QStringList{"2025", "2026"}));
    EXPECT_FALSE(stato.esempioCaricabile());

    // No question for the example: it goes back to "Esempio".
    stato.eliminaUtente();
    EXPECT_TRUE(interazione.eventi().empty());
    // The folder goes back with its years already updated, so it holds 2026 and not 2003.
    EXPECT_TRUE(c(programma() + "/Esempio/2026"));
    EXPECT_FALSE(c(programma() + "/Id_Esempio"));
    EXPECT_EQ(stato.utenti, QStringList{"Rossi"});
    EXPECT_EQ(stato.CartellaUtente, programma() + "/Id_Rossi/");
    EXPECT_TRUE(stato.esempioCaricabile());

    // Without the example folder: the message, nothing changes.
    QDir(programma() + "/Esempio").removeRecursively();
    stato.caricaEsempio();
    EXPECT_EQ(interazione.messaggi(),
              QStringList{"La cartella contenente i documenti d'esempio è stata eliminata.\r"
                          "Se la si vuole ricaricare occorre reinstallare il programma."});
    EXPECT_EQ(stato.utenti, QStringList{"Rossi"});
}

TEST_F(Utenti, AggiungeUnUtenteSottoIlSelezionato) {
    cartella(programma() + "/Id_Rossi");
    cartella(programma() + "/Id_Verdi");
    StatoShell stato = avviato();
    ASSERT_EQ(stato.utenti, (QStringList{"Rossi", "Verdi"}));
    // The answer is queued before the call, since the name is asked for inside it.
    interazione.scrive("Bianchi");
    stato.aggiungiUtente();
    ASSERT_EQ(interazione.eventi().size(), 1u);
    const DatiInput& input = interazione.eventi()[0].input;
    EXPECT_EQ(input.modo, 2);
    EXPECT_EQ(input.prompt, QString("\r\nDIGITARE IL NOME DA ASSEGNARE AL NUOVO UTENTE"));
    EXPECT_EQ(input.formato, QString("  \\40"));
    EXPECT_TRUE(input.testoIniziale.isEmpty());
    // The new user goes directly below the selected one, at index 1, and becomes the selection.
    EXPECT_EQ(stato.utenti, (QStringList{"Rossi", "Bianchi", "Verdi"}));
    EXPECT_EQ(stato.utenteSelezionato, 1);
    EXPECT_EQ(stato.CartellaUtente, programma() + "/Id_Bianchi/");
    EXPECT_TRUE(c(programma() + "/Id_Bianchi/2026"));
    // The list is already on disk although the test never calls SalvaUtenti.
    EXPECT_EQ(bytesDi(programma() + "/0_Lst"),
              byteDi("\"Bianchi\"\r\n\"Rossi<1>Bianchi<1>Verdi<1>\"\r\n"));
}

TEST_F(Utenti, NomiRifiutatiDaChiedeNomeUtente) {
    cartella(programma() + "/Id_Rossi");
    StatoShell stato = avviato();
    // The reserved name and the duplicate are recognised whatever the case of the letters, and a
    // name with either kind of slash is refused because it becomes part of a folder name.
    const struct {
        const char* nome;
        const char* messaggio;
    } casi[] = {
        {"esempio", "Il nome \"Esempio\" è riservato al programma."},
        {"ROSSI", "Un Utente con questo nome già esiste."},
        {"../Fuori", "Il nome \"../Fuori\" contiene caratteri non ammessi in un nome di cartella."},
        {"a\\b", "Il nome \"a\\b\" contiene caratteri non ammessi in un nome di cartella."},
    };
    for (const auto& caso : casi) {
        // Cleared for each case, so that the list of messages holds only the one just raised.
        interazione.azzera();
        interazione.scrive(caso.nome);
        stato.aggiungiUtente();
        EXPECT_EQ(interazione.messaggi(), QStringList{caso.messaggio}) << caso.nome;
    }
    // A cancelled input and an empty name both leave the list as it was.
    interazione.annullaInput();
    stato.aggiungiUtente();
    interazione.scrive("");
    stato.aggiungiUtente();
    EXPECT_EQ(stato.utenti, QStringList{"Rossi"});
    // Listing the whole program folder shows that none of the refused names left a folder behind.
    EXPECT_EQ(QDir(programma()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{"Id_Rossi"});
    EXPECT_FALSE(c(sistemaProva.radice() + "/Fuori"));
}

TEST_F(Utenti, EliminaSoloDopoLaConferma) {
    cartella(programma() + "/Id_Rossi/2020");
    cartella(programma() + "/Id_Verdi");
    StatoShell stato = avviato();
    stato.selezionaUtente(1);
    // The answer No must leave both the folder and the list untouched.
    interazione.risponde(Risposta::No);
    stato.eliminaUtente();
    EXPECT_TRUE(c(programma() + "/Id_Verdi"));
    EXPECT_EQ(stato.utenti.size(), 2);

    stato.selezionaUtente(0);
    interazione.risponde(Risposta::Si);
    stato.eliminaUtente();
    // Two equal entries, one for the refused and one for the confirmed deletion, since the events
    // are not cleared in between.
    EXPECT_EQ(interazione.messaggi(),
              QStringList(2, "Si vuole davvero eliminare l'Utente selezionato ?"));
    EXPECT_FALSE(c(programma() + "/Id_Rossi"));
    EXPECT_EQ(stato.utenti, QStringList{"Verdi"});
    EXPECT_EQ(stato.CartellaUtente, programma() + "/Id_Verdi/");
    EXPECT_EQ(bytesDi(programma() + "/0_Lst"), byteDi("\"Verdi\"\r\n\"Verdi<1>\"\r\n"));

    // The last user goes: the default user takes its place.
    interazione.risponde(Risposta::Si);
    stato.eliminaUtente();
    EXPECT_EQ(stato.utenti, QStringList{"Utente"});
    EXPECT_TRUE(c(programma() + "/Id_Utente/2026"));
}

TEST_F(Utenti, EliminazioneImpossibileLasciaTuttoComEra) {
    // Root can delete a file whatever its permissions, so the test relies on the immutable
    // attribute, which stops root as well but needs privileges to be set.
    if (geteuid() != 0) GTEST_SKIP() << "serve root per rendere un file immodificabile";
    cartella(programma() + "/Id_Rossi");
    cartella(programma() + "/Id_Verdi/2020");
    const QString bloccato = programma() + "/Id_Verdi/2020/in_uso";
    scriveBytes(bloccato, "x");
    const int fd = ::open(QFile::encodeName(bloccato).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    int attributi = 0;
    // The current flags are read first, so that adding the immutable bit and later removing it
    // keeps the others.
    ioctl(fd, FS_IOC_GETFLAGS, &attributi);
    attributi |= FS_IMMUTABLE_FL;
    // Some file systems do not support this attribute; there the test is skipped, not failed.
    if (ioctl(fd, FS_IOC_SETFLAGS, &attributi) != 0) {
        ::close(fd);
        GTEST_SKIP() << "il file system non ha file immodificabili";
    }
    StatoShell stato = avviato();
    stato.selezionaUtente(1);
    interazione.risponde(Risposta::Si);
    stato.eliminaUtente();
    // Cleared before the checks, because a file left immutable could not be deleted afterwards.
    attributi &= ~FS_IMMUTABLE_FL;
    ioctl(fd, FS_IOC_SETFLAGS, &attributi);
    ::close(fd);
    EXPECT_EQ(interazione.ultimoMessaggio(), ELIMINAZIONE_NEGATA);
    EXPECT_EQ(stato.utenti, (QStringList{"Rossi", "Verdi"}));
    EXPECT_EQ(stato.nomeUtenteSelezionato(), QString("Verdi"));
    // The file is still at its old path, so the failed deletion did not leave the user's folder
    // moved elsewhere.
    EXPECT_TRUE(QFileInfo::exists(bloccato));
}

TEST_F(Utenti, RinominaECopia) {
    cartella(programma() + "/Id_Rossi/2026");
    scriveBytes(programma() + "/Id_Rossi/2026/Verdi_001_0101", "\"\x01\"\r\n");
    cartella(programma() + "/Id_Verdi");
    StatoShell stato = avviato();

    interazione.scrive("Neri");
    stato.rinominaUtente();
    // Renaming proposes the current name as the starting text, whereas adding a user starts with
    // an empty field.
    EXPECT_EQ(interazione.eventi().back().input.testoIniziale, QString("Rossi"));
    EXPECT_EQ(interazione.eventi().back().input.prompt,
              QString("\r\nDIGITARE IL NUOVO NOME DA ASSEGNARE ALL'UTENTE SELEZIONATO."));
    EXPECT_EQ(stato.utenti, (QStringList{"Neri", "Verdi"}));
    EXPECT_EQ(stato.CartellaUtente, programma() + "/Id_Neri/");
    EXPECT_EQ(stato.testoUtente(), QString("Id_Neri"));
    EXPECT_FALSE(c(programma() + "/Id_Rossi"));
    EXPECT_EQ(bytesDi(programma() + "/0_Lst"), byteDi("\"Neri\"\r\n\"Neri<1>Verdi<1>\"\r\n"));

    interazione.scrive("Copia");
    stato.copiaUtente();
    EXPECT_EQ(interazione.eventi().back().input.prompt,
              QString("\r\nDIGITARE IL NOME DA ASSEGNARE AL NUOVO UTENTE"));
    // The copy is placed below its source and becomes the selected user.
    EXPECT_EQ(stato.utenti, (QStringList{"Neri", "Copia", "Verdi"}));
    EXPECT_EQ(stato.CartellaUtente, programma() + "/Id_Copia/");
    // The document is copied byte for byte, control byte included, and the source keeps its own
    // folder.
    EXPECT_EQ(bytesDi(programma() + "/Id_Copia/2026/Verdi_001_0101"), QByteArray("\"\x01\"\r\n"));
    EXPECT_TRUE(c(programma() + "/Id_Neri/2026"));
}

TEST_F(Utenti, SenzaSelezioneChiedeDiSelezionare) {
    cartella(programma() + "/Id_Rossi");
    StatoShell stato = avviato();
    // The start always leaves a user selected in these tests, so the missing selection is set by
    // hand. Each of the three operations then stops with the same message.
    stato.utenteSelezionato = -1;
    stato.eliminaUtente();
    stato.rinominaUtente();
    stato.copiaUtente();
    EXPECT_EQ(interazione.messaggi(), QStringList(3, "Selezionare Utente"));
}

TEST_F(Utenti, SpostaSuEGiuCambiaSoloLOrdine) {
    for (const char* nome : {"A", "B", "C"}) cartella(programma() + "/Id_" + nome);
    StatoShell stato = avviato();
    EXPECT_FALSE(stato.spostaSuAbilitato());
    // false moves the selected user down and true moves it up; the selection follows the user,
    // from index 0 to 1 here.
    stato.spostaUtente(false);
    EXPECT_EQ(stato.utenti, (QStringList{"B", "A", "C"}));
    EXPECT_EQ(stato.utenteSelezionato, 1);
    EXPECT_EQ(stato.CartellaUtente, programma() + "/Id_A/"); // no user selection
    stato.spostaUtente(false);
    EXPECT_EQ(stato.utenti, (QStringList{"B", "C", "A"}));
    EXPECT_FALSE(stato.spostaGiuAbilitato());
    stato.spostaUtente(true);
    EXPECT_EQ(stato.utenti, (QStringList{"B", "A", "C"}));
    EXPECT_FALSE(stato.InCaricamento);
    stato.SalvaUtenti();
    // The selected user on the first line is still A; only the order on the second line has
    // changed.
    EXPECT_EQ(bytesDi(programma() + "/0_Lst"), byteDi("\"A\"\r\n\"B<1>A<1>C<1>\"\r\n"));
}

TEST_F(Utenti, AnniFinoAlPrimoMancante) {
    // 2024 is missing. The list runs back from the current year and stops at that gap, so 2023 and
    // 2022 stay on disk without being listed, and the gap is the year offered for creation.
    for (const char* anno : {"2026", "2025", "2023", "2022"})
        cartella(programma() + "/Id_R/" + anno);
    StatoShell stato = avviato();
    EXPECT_EQ(stato.anni, (QStringList{"2025", "2026"}));
    EXPECT_EQ(stato.testoCreaAnno, QString("Crea anno 2024"));
    // A new calendar year: its folder is created at the next start.
    sistemaProva.impostaOggi(QDate(2027, 1, 2));
    StatoShell dopo = avviato();
    EXPECT_TRUE(c(programma() + "/Id_R/2027"));
    EXPECT_EQ(dopo.anni, (QStringList{"2025", "2026", "2027"}));
    // The years are in ascending order and the start selects the last, so index 2 is 2027.
    EXPECT_EQ(dopo.annoSelezionato, 2);
}

TEST_F(Utenti, ArchivioDalleImpostazioniEScelteDellAltroArchivio) {
    cartella(programma() + "/Id_Rossi");
    cartella(altro() + "/Id_Gialli");
    // Stored with a final slash, which CartellaArchivio must not keep: the paths of the users are
    // built by adding "/Id_" and the name.
    salvaImpostazione("IngTorvi", "Comuni", "DirFatture", altro() + "/");
    StatoShell stato = avviato();
    EXPECT_EQ(stato.CartellaArchivio, altro());
    EXPECT_EQ(stato.utenti, QStringList{"Gialli"});
    EXPECT_TRUE(stato.archivioPrincipaleAbilitato());

    // Not allowed: a user folder, the current archive, the program folder or below it.
    cartella(altro() + "/Id_Gialli/Sotto");
    cartella(programma() + "/Dentro");
    // A refused folder returns false and leaves the archive in use unchanged; the last entry is a
    // folder that does not exist.
    for (const QString& vietata : {altro() + "/Id_Gialli/Sotto", altro(), programma(),
                                   programma() + "/Dentro", sistemaProva.radice() + "/Manca"})
        EXPECT_FALSE(stato.sceltaAltroArchivio(vietata)) << vietata.toStdString();
    EXPECT_EQ(stato.CartellaArchivio, altro());

    stato.sceltaArchivioPrincipale();
    EXPECT_EQ(stato.utenti, QStringList{"Rossi"});
    EXPECT_EQ(stato.CartellaUtente, programma() + "/Id_Rossi/");
    // Going back to the main archive stores the choice at once, so the next start would open it.
    EXPECT_EQ(leggeImpostazione("IngTorvi", "Comuni", "DirFatture"), programma());
    EXPECT_TRUE(bytesDi(programma() + "/0_Lst").startsWith("\"Rossi\""));

    const QString nuovo = sistemaProva.radice() + "/Nuovo";
    cartella(nuovo);
    ASSERT_TRUE(stato.sceltaAltroArchivio(nuovo + "/"));
    EXPECT_EQ(stato.CartellaArchivio, nuovo);
    // An empty archive gets the default user and the current year, as on a first start.
    EXPECT_EQ(stato.utenti, QStringList{"Utente"});
    EXPECT_TRUE(c(nuovo + "/Id_Utente/2026"));
    EXPECT_EQ(leggeImpostazione("IngTorvi", "Comuni", "DirFatture"), nuovo);

    // A stored archive that has vanished: the program folder, silently.
    QDir(nuovo).removeRecursively();
    StatoShell riavviato = avviato();
    EXPECT_EQ(riavviato.CartellaArchivio, programma());
    // This also covers the refused folders above, which were turned down without any dialog.
    EXPECT_TRUE(interazione.eventi().empty());
}

TEST_F(Utenti, AllAvvioSiEliminaIlResiduoDellaCalcolatrice) {
    scriveBytes(programma() + "/temp/calcolatrice", "123");
    // The returned state is dropped: only the effect of the start on the disk matters here.
    avviato();
    EXPECT_FALSE(QFileInfo::exists(programma() + "/temp/calcolatrice"));
}

TEST_F(Utenti, InSolaLetturaNonCreaNeSpostaNulla) {
    cartella(programma() + "/Id_001_Verdi");
    // avvio is not used: the flag and the paths are set by hand so that reading begins with
    // soloLettura already on.
    StatoShell stato;
    stato.soloLettura = true;
    stato.CartellaArchivio = programma();
    stato.FileUtenti = programma() + "/0_Lst";
    stato.LeggeUtenti();
    // The old-style folder is listed under its plain name, but here it is not renamed.
    EXPECT_EQ(stato.utenti, QStringList{"Verdi"});
    stato.ElencaAnni();
    // The current year is listed although its folder does not exist and, as the last check shows,
    // is not created.
    EXPECT_EQ(stato.anni, QStringList{"2026"});
    // Success is reported although nothing is written: no 0_Lst appears in the listing below.
    EXPECT_TRUE(stato.SalvaUtenti());
    EXPECT_EQ(QDir(programma()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"Id_001_Verdi"});
    EXPECT_TRUE(QDir(programma() + "/Id_001_Verdi").isEmpty());
}

TEST_F(Utenti, AltroArchivioSceltoConIlSelettoreDiCartelle) {
    cartella(programma() + "/Id_Rossi");
    cartella(altro() + "/Id_Gialli");
    StatoShell stato = avviato();
    interazione.sceglieCartella(""); // "Annulla"
    stato.chiedeAltroArchivio();
    EXPECT_EQ(stato.CartellaArchivio, programma());
    // The dialog opens on the folder of the selected user, not on the archive itself.
    EXPECT_EQ(interazione.eventi()[0].testo, programma() + "/Id_Rossi/");
    // Its "Explorer di Windows" opens the user's folder of the selected year.
    EXPECT_EQ(interazione.eventi()[0].cartellaExplorer, programma() + "/Id_Rossi/2026");
    interazione.sceglieCartella(altro());
    stato.chiedeAltroArchivio();
    // A real choice has the same effect as passing the folder to sceltaAltroArchivio: archive,
    // list and selected user all change together.
    EXPECT_EQ(stato.CartellaArchivio, altro());
    EXPECT_EQ(stato.utenti, QStringList{"Gialli"});
    EXPECT_EQ(stato.CartellaUtente, altro() + "/Id_Gialli/");
}
