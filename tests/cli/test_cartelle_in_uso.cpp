/*
 * Runs the command-line tool against a user folder whose lock is held by someone else, then
 * against one that two runs share. The fixture supplies a throwaway system and an invoice archive.
 * The first test fakes a lock holder and checks that the writing commands are refused, that
 * reading still works, and that a dead holder is replaced. The second starts two real processes at
 * once and checks that the exported file names never collide.
 */
#include "supporto/altro_programma.h"
#include "supporto/cli_di_prova.h"
#include "supporto/fatturapa_di_prova.h"

#include "percorsi_test.h"
#include "platform/blocco.h"

#include <QDir>
#include <QProcess>
#include <QSet>

#include <gtest/gtest.h>

// The tool writes inside a user folder only as a second window program
// would: not while another running program holds the folder's lock, and
// two runs of its own one after the other.
namespace {
class CartelleInUso : public ::testing::Test {
protected:
    SistemaDiProva sistemaProva;
    // Built from sistemaProva, so it must stay declared after it: members are constructed in
    // declaration order.
    ArchivioFatturaPA archivio{sistemaProva};

    UscitaCli esegue(const QStringList& argomenti) const {
        return eseguiCli(argomenti, sistemaProva.cartellaProgramma());
    }
    // archivio.utente ends with a separator, since file names are appended to it directly; the
    // lock calls take the folder without it.
    QString cartellaUtente() const { return archivio.utente.chopped(1); }
};
} // namespace

TEST_F(CartelleInUso, UnaCartellaTenutaDaUnAltroProgrammaNonSiTocca) {
    archivio.scriveDocumento(2024, "Verdi_012_0503", ArchivioFatturaPA::esempio(clienteVerdi()));
    const QString dati = archivio.utente + "DatiFatturaElettronica.txt";
    const QByteArray prima = bytesDi(dati);
    const QString copie = archivio.utente + "Copie";
    QDir().mkpath(copie);
    AltroProgramma altro;
    // A live program of this computer, then any program of another one.
    for (const QString& computer : {QString(), QString("ufficio-2")}) {
        altro.blocca(Blocco::fileDelBlocco(cartellaUtente()), cartellaUtente(), computer);
        // The arguments name the user folder, a year, a single document and a target subfolder:
        // the one lock has to cover them all.
        for (const QStringList& argomenti :
             {QStringList{"dati-fiscali", archivio.utente, "--iban", ""},
              QStringList{"fattura-elettronica", archivio.anno(2024) + "Verdi_012_0503"},
              QStringList{"fattura-elettronica", archivio.utente, "2024"},
              QStringList{"verifica", archivio.anno(2024), "--salva-in", copie}}) {
            const UscitaCli u = esegue(argomenti);
            EXPECT_EQ(u.codice, 1) << argomenti.join(' ').toStdString();
            EXPECT_TRUE(u.err.contains("è in uso da «mario» sul computer")) << u.err.toStdString();
        }
    }
    // The refused runs must leave no trace: same data bytes, no export folder, no copies.
    EXPECT_EQ(bytesDi(dati), prima);
    EXPECT_FALSE(QDir(archivio.uscita(2024)).exists());
    EXPECT_EQ(QDir(copie).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    // Only looking is allowed.
    EXPECT_EQ(esegue({"dati-fiscali", archivio.utente}).codice, 0);

    // A lock left by a program that has ended is taken over.
    altro.termina();
    // The holder ends before this lock is written, so its owner is already gone. The export that
    // failed in the loop now succeeds.
    altro.blocca(Blocco::fileDelBlocco(cartellaUtente()), cartellaUtente());
    EXPECT_EQ(esegue({"fattura-elettronica", archivio.utente, "2024"}).codice, 0);
}

TEST_F(CartelleInUso, DueEsportazioniInsiemeNonDannoUnNumeroADueFatture) {
    for (int anno : {2024, 2025})
        for (const char* nome : {"Verdi_001_0503", "Verdi_002_0604", "Verdi_003_0705"})
            archivio.scriveDocumento(anno, nome, ArchivioFatturaPA::esempio(clienteVerdi()));
    // Overlap depends on timing, hence several rounds, each starting without exports.
    for (int giro = 0; giro < 3; ++giro) {
        QDir(archivio.uscita(2024)).removeRecursively();
        QDir(archivio.uscita(2025)).removeRecursively();
        archivio.salvaProfessionista(ArchivioFatturaPA::professionista());
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("FATTURE_CARTELLA_PROGRAMMA", sistemaProva.cartellaProgramma());
        QProcess primo, secondo;
        primo.setProcessEnvironment(ambiente);
        secondo.setProcessEnvironment(ambiente);
        // start() returns at once, so both runs are under way before the first wait.
        primo.start(FATTURE_CLI, {"fattura-elettronica", archivio.utente, "2024"});
        secondo.start(FATTURE_CLI, {"fattura-elettronica", archivio.utente, "2025"});
        ASSERT_TRUE(primo.waitForFinished(30000));
        ASSERT_TRUE(secondo.waitForFinished(30000));
        // One may have found the folder in use; run again, it finds it free.
        for (const auto& [processo, anno] : {std::pair{&primo, 2024}, std::pair{&secondo, 2025}})
            if (processo->exitCode() != 0) {
                // A busy folder is the one failure accepted; by now both processes have ended, so
                // the retry must succeed.
                EXPECT_TRUE(QString::fromUtf8(processo->readAllStandardError()).contains("è in uso da"));
                ASSERT_EQ(esegue({"fattura-elettronica", archivio.utente, QString::number(anno)}).codice,
                          0);
            }
        // A set keeps equal names once: one name shared by the two years would give 5 instead of
        // 6.
        QSet<QString> numeri;
        for (int anno : {2024, 2025})
            for (const QString& file : QDir(archivio.uscita(anno)).entryList(QDir::Files))
                numeri.insert(file);
        EXPECT_EQ(numeri.size(), 6) << "giro " << giro;
    }
}
