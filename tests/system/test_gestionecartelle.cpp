/*
 * Tests the folder chooser's logic without any window, on real folders under a temporary root.
 * GestioneCartelle keeps the current folder, the flat list that stands for the tree, the file list
 * and the result; apre(), the special folders and the disk chooser all change the current folder,
 * and ok() or annulla() ends the choice. SistemaDiProva supplies volumes and system folders and
 * records what would be opened, while InterazioneScriptata answers the questions. Rules for
 * archives, volume types and starting programs are also tested as free functions.
 */
#include "supporto/interazione_scriptata.h"
#include "supporto/sistema_di_prova.h"
#include "system/gestionecartelle.h"
#include "system/servizi.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Each test starts from two user folders in Archivio, a neutral folder Altro with one sub-folder,
// and three files in Id_Rossi, one of them hidden.
class CartelleProva : public ::testing::Test {
protected:
    void SetUp() override {
        radice = sistemaProva.radice();
        utente = radice + "/Archivio/Id_Rossi";
        QDir().mkpath(utente + "/2024");
        QDir().mkpath(radice + "/Archivio/Id_Bianchi");
        QDir().mkpath(radice + "/Altro/Sotto");
        scriveBytes(utente + "/Default", "x");
        scriveBytes(utente + "/.nascosto", "x");
        scriveBytes(utente + "/0_Lst", "x");
    }

    SistemaDiProva sistemaProva;
    InterazioneScriptata interazione;
    QString radice, utente;
};

} // namespace

TEST_F(CartelleProva, AlberoFileEPartenzaDallaCartellaUtente) {
    // The slash at the end must not survive: the paths compared below have none.
    GestioneCartelle g(utente + "/");
    EXPECT_EQ(g.cartella(), utente);
    EXPECT_EQ(g.albero().front().percorso, QString("/"));
    // The open folders down to the current one, then its sub-folders.
    const auto& corrente = g.albero()[g.voceCorrente()];
    EXPECT_EQ(corrente.percorso, utente);
    EXPECT_TRUE(corrente.aperta);
    // Only one entry follows the current folder, its sub-folder 2024: with the current one at
    // index 5 the list has 7 entries. Id_Bianchi, a sibling, is not listed.
    ASSERT_EQ(g.albero().size(), g.voceCorrente() + 2);
    EXPECT_EQ(g.albero().back().nome, QString("2024"));
    EXPECT_FALSE(g.albero().back().aperta);
    EXPECT_EQ(g.albero().back().livello, corrente.livello + 1);
    EXPECT_EQ(g.file(), (QStringList{"0_Lst", "Default"})); // hidden files stay hidden
    // The button for the user's folder is off while that folder is already the current one, and
    // comes back on elsewhere.
    EXPECT_FALSE(g.specialeAbilitata(CartellaSpeciale::Utente));

    g.apre(radice + "/Archivio");
    EXPECT_EQ(g.cartella(), radice + "/Archivio");
    EXPECT_TRUE(g.file().isEmpty());
    EXPECT_TRUE(g.specialeAbilitata(CartellaSpeciale::Utente));
    g.cartellaSpeciale(CartellaSpeciale::Utente);
    EXPECT_EQ(g.cartella(), utente);

    // A missing start folder opens on the nearest one above.
    GestioneCartelle mancante(radice + "/Altro/Sparita/Ancora");
    EXPECT_EQ(mancante.cartella(), radice + "/Altro");
}

// Tries the archive rule alone first, then as the condition on OK inside the chooser.
TEST_F(CartelleProva, RegolaDellArchivioPerOK) {
    const QString programma = sistemaProva.cartellaProgramma();
    const QString archivio = radice + "/Archivio";
    const auto regola = [&](const QString& c) {
        return cartellaArchivioAmmessa(c, archivio, programma);
    };
    EXPECT_FALSE(regola(utente));             // a user folder
    EXPECT_FALSE(regola(utente + "/2024"));   // inside one
    EXPECT_FALSE(regola(radice + "/ID_X"));   // compared in lower case
    EXPECT_FALSE(regola(archivio));           // the current archive
    EXPECT_FALSE(regola(archivio + "/"));
    EXPECT_FALSE(regola(programma));          // the program folder
    EXPECT_FALSE(regola(programma + "/Sotto"));
    EXPECT_TRUE(regola(programma + "2"));     // only a name beginning alike
    EXPECT_TRUE(regola(radice + "/Altro"));

    GestioneCartelle g(utente, regola);
    EXPECT_FALSE(g.okAbilitato());
    // ok() checks the rule itself, so calling it on a refused folder neither closes the chooser
    // nor sets a result.
    g.ok(); // refused
    EXPECT_FALSE(g.chiuso());
    g.apre(radice + "/Altro");
    EXPECT_TRUE(g.okAbilitato());
    g.ok();
    EXPECT_TRUE(g.chiuso());
    EXPECT_EQ(g.risultato(), radice + "/Altro");

    // Without a rule argument the chooser can still be cancelled, and an empty result is what
    // tells the caller so.
    GestioneCartelle annullata(utente);
    annullata.annulla();
    EXPECT_TRUE(annullata.chiuso());
    EXPECT_TRUE(annullata.risultato().isEmpty());
}

TEST_F(CartelleProva, CartelleSpecialiDischiERete) {
    // The test machine only returns the names of these folders. Documenti and Pubblici are created
    // here and Scrivania is not, so that both states of the buttons are seen.
    QDir().mkpath(radice + "/Documenti");
    QDir().mkpath(radice + "/Pubblici");
    QDir().mkpath(radice + "/Chiavetta");
    // /proc is left out of the disk list, so the rows are 0 for "/", 1 for the stick, 2 for the
    // DVD and 3 for the shared documents added at the end.
    sistemaProva.volumi = {
        {"", "/", "ext4", true},
        {"CHIAVETTA", radice + "/Chiavetta", "vfat", true},
        {"", "/proc", "proc", true},
        {"DVD", radice + "/Vuoto", "iso9660", false},
    };
    GestioneCartelle g(utente);
    EXPECT_TRUE(g.specialeAbilitata(CartellaSpeciale::Programma));
    EXPECT_FALSE(g.specialeAbilitata(CartellaSpeciale::Desktop)); // no such folder
    EXPECT_TRUE(g.specialeAbilitata(CartellaSpeciale::Documenti));
    g.cartellaSpeciale(CartellaSpeciale::Programma);
    EXPECT_EQ(g.cartella(), sistemaProva.cartellaProgramma());
    g.cartellaSpeciale(CartellaSpeciale::Documenti);
    EXPECT_EQ(g.cartella(), radice + "/Documenti");

    g.cartellaSpeciale(CartellaSpeciale::Computer);
    ASSERT_TRUE(g.sceltaDischi());
    QStringList testi;
    for (const auto& d : g.dischi()) testi << d.testo;
    // A volume with a label shows label and path; one without shows the path alone.
    EXPECT_EQ(testi, (QStringList{"Disco Fisso (/)",
                                  "Disco Fisso (CHIAVETTA - " + radice + "/Chiavetta)",
                                  "CD-ROM Drive (DVD - " + radice + "/Vuoto)",
                                  "Documenti condivisi"}));
    g.sceglieDisco(2); // not ready
    EXPECT_EQ(interazione.ultimoMessaggio(), QString("Il Disco selezionato non è disponibile"));
    EXPECT_TRUE(g.sceltaDischi());
    EXPECT_EQ(g.cartella(), radice + "/Documenti"); // the tree stays
    // A volume that is ready closes the chooser and becomes the current folder.
    g.sceglieDisco(1);
    EXPECT_FALSE(g.sceltaDischi());
    EXPECT_EQ(g.cartella(), radice + "/Chiavetta");
    g.cartellaSpeciale(CartellaSpeciale::Computer);
    // The last row is no volume: it leads to the system's shared folder, Pubblici here.
    g.sceglieDisco(3);
    EXPECT_EQ(g.cartella(), radice + "/Pubblici");

    // The network entry only gives a message and leaves the current folder alone.
    g.cartellaSpeciale(CartellaSpeciale::Rete);
    EXPECT_TRUE(interazione.ultimoMessaggio().startsWith("Le Risorse di Rete non sono disponibili"));
    EXPECT_EQ(g.cartella(), radice + "/Pubblici");
}

TEST(TipoVolume, TipiDaFileSystemEPosizione) {
    struct Caso {
        VolumeMontato volume;
        const char* tipo;
    };
    // Each row pairs a volume with the words shown for it. Network file systems count as remote
    // under /mnt, and an empty file system type gives "Sconosciuto".
    const Caso casi[] = {
        {{"", "/", "ext4", true}, "Disco Fisso"},
        {{"", "/home", "btrfs", true}, "Disco Fisso"},
        {{"USB", "/media/mario/USB", "vfat", true}, "Disco Removibile"},
        {{"USB", "/run/media/mario/USB", "exfat", true}, "Disco Removibile"},
        {{"", "/mnt/studio", "cifs", true}, "Disco Remoto"},
        {{"", "/mnt/nas", "nfs4", true}, "Disco Remoto"},
        {{"", "/run/user/1000/gvfs", "fuse.gvfsd-fuse", true}, "Disco Remoto"},
        {{"CD", "/media/mario/CD", "iso9660", true}, "CD-ROM Drive"},
        {{"", "/tmp", "tmpfs", true}, "RAM Disk"},
        {{"", "/x", "", true}, "Sconosciuto"},
    };
    // The path is added to the failure message so that the failing row can be told from the
    // others.
    for (const Caso& c : casi)
        EXPECT_EQ(tipoVolume(c.volume), QString(c.tipo)) << c.volume.percorso.toStdString();
    // The file system alone does not decide: vfat is left out at /boot/efi but listed under
    // /run/media, and /run/user/1000 is left out although /run/media is not.
    EXPECT_FALSE(volumeDaElencare({"", "/proc", "proc", true}));
    EXPECT_FALSE(volumeDaElencare({"", "/run/user/1000", "tmpfs", true}));
    EXPECT_FALSE(volumeDaElencare({"", "/boot/efi", "vfat", true}));
    EXPECT_TRUE(volumeDaElencare({"USB", "/run/media/mario/USB", "vfat", true}));
    EXPECT_TRUE(volumeDaElencare({"", "/home", "ext4", true}));
}

TEST_F(CartelleProva, ElencoFileSeguitoESelezioneMantenuta) {
    GestioneCartelle g(utente);
    g.selezionaFile(1);
    // False means that the folder has not changed, so a caller need not redraw the list.
    EXPECT_FALSE(g.aggiornaFile());
    scriveBytes(utente + "/Zeta.txt", "x");
    ASSERT_TRUE(g.aggiornaFile());
    EXPECT_EQ(g.file(), (QStringList{"0_Lst", "Default", "Zeta.txt"}));
    // Zeta.txt sorts after Default, so index 1 still means the same file.
    EXPECT_EQ(g.fileSelezionato(), 1);
    g.selezionaFile(2);
    // Index 2 is selected when two of the three files go; only 0_Lst is left, at index 0.
    QFile::remove(utente + "/Zeta.txt");
    QFile::remove(utente + "/Default");
    ASSERT_TRUE(g.aggiornaFile());
    EXPECT_EQ(g.fileSelezionato(), 0); // clamped to the last entry

    // A double click opens the file with its default program.
    EXPECT_TRUE(g.apreFile(0));
    EXPECT_EQ(sistemaProva.aperti, std::vector<QString>{utente + "/0_Lst"});
    // The machine now refuses to open files: apreFile must return false and name the full path in
    // its message.
    sistemaProva.esitoApertura = false;
    EXPECT_FALSE(g.apreFile(0));
    EXPECT_EQ(interazione.ultimoMessaggio(),
              "Impossibile aprire \"" + utente + "/0_Lst\" con il programma predefinito.");
}

TEST_F(CartelleProva, CreaCartellaConNomeControllato) {
    GestioneCartelle g(radice + "/Altro");
    // Cancelling the name prompt creates nothing; the recorded event still shows what was asked.
    interazione.annullaInput();
    EXPECT_FALSE(g.creaCartella());
    const auto& richiesta = interazione.eventi().back();
    EXPECT_EQ(richiesta.titolo, QString("Nuova Cartella"));
    EXPECT_EQ(richiesta.input.modo, 3);
    EXPECT_EQ(richiesta.testo, QString("Caratteri non consentiti\r\\/:.,*?<>|@\""));

    interazione.scrive("Sotto");
    EXPECT_FALSE(g.creaCartella());
    EXPECT_EQ(interazione.ultimoMessaggio(), QString("La cartella digitata già esiste."));

    // The dot is among the refused characters, so ".." cannot be used to name the folder above.
    interazione.scrive("..");
    EXPECT_FALSE(g.creaCartella());
    EXPECT_TRUE(interazione.ultimoMessaggio().contains("caratteri non ammessi"));

    // A valid name still needs a Si; after No the disk must be unchanged.
    interazione.scrive("Nuova").risponde(Risposta::No);
    EXPECT_FALSE(g.creaCartella());
    EXPECT_EQ(interazione.ultimoMessaggio(),
              "Sicuro di voler creare la cartella: " + radice + "/Altro/Nuova ?");
    EXPECT_FALSE(QDir(radice + "/Altro/Nuova").exists());

    interazione.scrive("Nuova").risponde(Risposta::Si);
    EXPECT_TRUE(g.creaCartella());
    EXPECT_TRUE(QDir(radice + "/Altro/Nuova").exists());
    // The new folder takes its place in name order, so Nuova comes just before Sotto.
    EXPECT_EQ(g.albero().back().nome, QString("Sotto"));
    EXPECT_EQ(g.albero()[g.albero().size() - 2].nome, QString("Nuova"));
    // Creating a folder does not enter it.
    EXPECT_EQ(g.cartella(), radice + "/Altro");
}

TEST_F(CartelleProva, ExplorerSullaCartellaDellAnno) {
    GestioneCartelle g(utente, {}, utente + "/2024");
    // The current folder is now the root, yet the file manager must still open the year folder
    // given to the constructor.
    g.apre(radice);
    EXPECT_TRUE(g.apreExplorer());
    GestioneCartelle senzaAnno(utente, {}, utente + "/2031");
    EXPECT_TRUE(senzaAnno.apreExplorer()); // a missing folder: the one shown
    // Both choosers use the same test machine, so the list holds their two openings in call order.
    EXPECT_EQ(sistemaProva.aperti, (std::vector<QString>{utente + "/2024", utente}));
}

TEST(AvviaProgramma, DalPathOppureApplicazioneNonTrovata) {
    SistemaDiProva sistemaProva;
    // Makes "sh" findable, as /usr/bin/sh, whatever is installed on the real machine.
    sistemaProva.programmiInstallati << "sh";
    InterazioneScriptata interazione;
    EXPECT_TRUE(avviaProgrammaDiSistema("sh", {"-c", "true"}));
    ASSERT_EQ(sistemaProva.avviati.size(), 1u);
    EXPECT_TRUE(sistemaProva.avviati[0].first.endsWith("/sh"));
    EXPECT_EQ(sistemaProva.avviati[0].second, (QStringList{"-c", "true"}));
    EXPECT_TRUE(interazione.messaggi().isEmpty());

    EXPECT_FALSE(avviaProgrammaDiSistema("programma-che-non-esiste-affatto"));
    EXPECT_EQ(interazione.ultimoMessaggio(), QString("Applicazione non trovata"));
    // Still one entry: a program that is not found stops at the message and is never passed on to
    // be started.
    EXPECT_EQ(sistemaProva.avviati.size(), 1u);
}
