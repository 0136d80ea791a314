/*
 * Checks the lock files that keep two programs from working in the same folder, and the start and
 * follow-up of outside processes. Blocco::prende writes a file naming the holder's computer,
 * process and folder, and those three facts decide whether a lock found there still counts.
 * AltroProgramma plays the other holder, and a Blocco that was refused can make its folder
 * read-only for the file functions until rilascia is called.
 */
#include "platform/blocco.h"
#include "platform/filesistema.h"
#include "platform/processi.h"
#include "supporto/altro_programma.h"
#include "supporto/sistema_di_prova.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>


class Blocchi : public ::testing::Test {
protected:
    // Declared first because the two paths below are built from its root, and members are
    // initialised in order of declaration.
    SistemaDiProva sistemaProva;
    QString cartella = sistemaProva.radice() + "/archivio/Id_Rossi";
    QString fileBlocco = cartella + "/.~lock.fatture#";
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(cartella + "/2026")); }
};

TEST_F(Blocchi, IlBloccoDiceChiLoTieneEVaViaConLui) {
    {
        Blocco blocco;
        ASSERT_EQ(blocco.prende(cartella), StatoBlocco::Preso);
        EXPECT_TRUE(blocco.preso());
        const auto titolare = Blocco::leggeTitolare(fileBlocco);
        ASSERT_TRUE(titolare);
        EXPECT_EQ(titolare->computer, nomeComputer());
        EXPECT_EQ(titolare->processo, processoCorrente());
        EXPECT_EQ(titolare->percorso, cartella);
        // The recorded time is when the lock was taken, here at most five seconds ago.
        EXPECT_LE(titolare->dal.secsTo(QDateTime::currentDateTime()), 5);
        // The lock is never copied with its folder.
        scriveBytes(cartella + "/2026/.~lock.Verdi_001_0101.Rtf#", "x");
        scriveBytes(cartella + "/Default", "d");
        // The copy must leave out locks at every depth: the one in the folder itself and the one
        // in the year folder below it. Ordinary files such as Default still go across.
        ASSERT_TRUE(copiaCartella(cartella, sistemaProva.radice() + "/copia"));
        EXPECT_TRUE(QFileInfo::exists(sistemaProva.radice() + "/copia/Default"));
        EXPECT_FALSE(QFileInfo::exists(sistemaProva.radice() + "/copia/.~lock.fatture#"));
        EXPECT_FALSE(QFileInfo::exists(sistemaProva.radice() + "/copia/2026/.~lock.Verdi_001_0101.Rtf#"));
    }
    // The inner scope has ended, and the destructor has removed the file without a call to
    // rilascia.
    EXPECT_FALSE(QFileInfo::exists(fileBlocco));

    // A file's lock sits beside it.
    EXPECT_EQ(Blocco::fileDelBlocco(sistemaProva.radice() + "/archivio/DatiClienti.txt"),
              sistemaProva.radice() + "/archivio/.~lock.DatiClienti.txt#");
}

TEST_F(Blocchi, UnProcessoVivoTieneIlBloccoQuelloMortoLoLascia) {
    AltroProgramma altro;
    altro.blocca(fileBlocco, cartella);

    Blocco blocco;
    ASSERT_EQ(blocco.prende(cartella), StatoBlocco::Occupato);
    EXPECT_FALSE(blocco.preso());
    EXPECT_EQ(blocco.titolare().processo, altro.id());
    EXPECT_EQ(blocco.titolare().descrizione(),
              QString("«mario» sul computer «%1» (processo %2), il 16/12/2026 alle 10:15")
                  .arg(nomeComputer())
                  .arg(altro.id()));

    // Read-only: nothing in the folder, nor the folder itself, can change.
    blocco.apreInSolaLettura("in uso altrove");
    const QString archivio = sistemaProva.radice() + "/archivio";
    const Esito scritto = scriveFileAtomico(cartella + "/Default", "x");
    EXPECT_FALSE(scritto);
    // The reason handed to apreInSolaLettura becomes the end of the error message.
    EXPECT_EQ(scritto.errore,
              "Impossibile scrivere il file «" + cartella + "/Default»: in uso altrove");
    EXPECT_FALSE(creaCartella(cartella + "/2027"));
    EXPECT_FALSE(eliminaCartella(cartella + "/2026"));
    // Deleting the parent is refused too, because it would take the read-only folder with it.
    EXPECT_FALSE(eliminaCartella(archivio));
    EXPECT_FALSE(sposta(cartella, archivio + "/Id_Neri"));
    EXPECT_FALSE(copiaCartella(sistemaProva.radice() + "/programma", cartella + "/2026"));
    EXPECT_FALSE(QFileInfo::exists(cartella + "/Default"));
    EXPECT_TRUE(QFileInfo::exists(cartella + "/2026"));
    // The rest of the archive stays writable, and so does the folder once released.
    EXPECT_TRUE(scriveFileAtomico(archivio + "/0_Lst", "x"));
    // This Blocco never held the lock, so releasing it only lifts the read-only state and leaves
    // the other program's file in place.
    blocco.rilascia();
    EXPECT_TRUE(scriveFileAtomico(cartella + "/Default", "x"));
    EXPECT_EQ(Blocco::leggeTitolare(fileBlocco)->processo, altro.id()); // not ours to remove

    // The other program ends without removing its lock: the lock is taken over.
    altro.termina();
    // The same object can try again after a refusal. The recorded process is no longer running on
    // this computer, so the file is rewritten with our own.
    ASSERT_EQ(blocco.prende(cartella), StatoBlocco::Preso);
    EXPECT_EQ(Blocco::leggeTitolare(fileBlocco)->processo, processoCorrente());
}

TEST_F(Blocchi, AltroComputerSiRispettaUnaCopiaNo) {
    // Another computer's lock: whether that program still runs is not known here.
    AltroProgramma altro;
    altro.blocca(fileBlocco, cartella, "ufficio");
    Blocco blocco;
    EXPECT_EQ(blocco.prende(cartella), StatoBlocco::Occupato);
    EXPECT_EQ(blocco.titolare().computer, QString("ufficio"));

    // A lock copied with its folder from another folder of this computer
    // does not lock the copy, even while its program runs.
    altro.blocca(fileBlocco, sistemaProva.radice() + "/altrove");
    EXPECT_EQ(blocco.prende(cartella), StatoBlocco::Preso);
}

TEST_F(Blocchi, UnBloccoAppenaCreatoEAncoraVuotoEGiaDiQualcuno) {
    scriveBytes(fileBlocco, "");
    Blocco blocco;
    // A file with no holder in it may belong to a program that has created it and not yet written
    // its details, so while it is recent it counts as taken.
    EXPECT_EQ(blocco.prende(cartella), StatoBlocco::Occupato);
    // Left empty long ago: nobody's.
    QFile vecchio(fileBlocco);
    ASSERT_TRUE(vecchio.open(QIODevice::ReadWrite));
    // The file is dated a minute back instead of making the test wait. setFileTime works only on
    // an open file, and ReadWrite opens it without adding content.
    ASSERT_TRUE(vecchio.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                    QFileDevice::FileModificationTime));
    vecchio.close();
    EXPECT_EQ(blocco.prende(cartella), StatoBlocco::Preso);
}

TEST_F(Blocchi, IlBloccoSegueLaCartellaRinominata) {
    Blocco blocco;
    ASSERT_EQ(blocco.prende(cartella), StatoBlocco::Preso);
    const QString nuova = sistemaProva.radice() + "/archivio/Id_Neri";
    ASSERT_TRUE(sposta(cartella, nuova));
    // The lock file moved along with its folder but still names the old path. Unless segue
    // rewrites it, other programs would take it for a copied lock and ignore it.
    blocco.segue(nuova);
    EXPECT_EQ(blocco.percorso(), nuova);
    ASSERT_TRUE(Blocco::leggeTitolare(nuova + "/.~lock.fatture#"));
    EXPECT_EQ(Blocco::leggeTitolare(nuova + "/.~lock.fatture#")->percorso, nuova);
    blocco.rilascia();
    EXPECT_FALSE(QFileInfo::exists(nuova + "/.~lock.fatture#"));
}

TEST(Processi, UnProgrammaAvviatoSiSegueFinoAllaFine) {
    Sistema reale;
    const QString sleep = reale.trovaProgramma("sleep");
    ASSERT_FALSE(sleep.isEmpty());
    EXPECT_EQ(reale.trovaProgramma(sleep), sleep);
    EXPECT_TRUE(reale.trovaProgramma("programma-che-non-esiste").isEmpty());

    // A real process that lasts 0.3 seconds, long enough to be seen running first. The wait below
    // polls for up to five seconds, so a slow machine does not fail the test.
    const qint64 processo = reale.avviaProcesso(sleep, {"0.3"});
    ASSERT_GT(processo, 0);
    EXPECT_TRUE(reale.processoInCorso(processo));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !reale.processoInCorso(processo); }, 5000));
    // A program that cannot be started gives 0 in place of a process number.
    EXPECT_EQ(reale.avviaProcesso("/programma/che/non/esiste", {}), 0);
}
