#include "percorso_programma.h"
#include "platform/blocco.h"
#include "shell/finestre/mdifatture.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/sistema_di_prova.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

// Two programs on one archive: the real program runs first on a fresh
// program folder; this test is the second program on the same folder.
TEST(DueProgrammi, IlSecondoEAvvisatoENonSovrascriveISalvataggiDelPrimo) {
    SistemaDiProva sistemaProva;
    InterazioneScriptata interazione;
    const QString utente = sistemaProva.cartellaProgramma() + "/Id_Utente";
    const QString fileBlocco = utente + "/.~lock.fatture#";

    QProcess primo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QT_QPA_PLATFORM", "offscreen");
    ambiente.insert("FATTURE_CARTELLA_PROGRAMMA", sistemaProva.cartellaProgramma());
    ambiente.insert("XDG_CONFIG_HOME", sistemaProva.radice() + "/primo/config");
    ambiente.insert("XDG_CACHE_HOME", sistemaProva.radice() + "/primo/cache");
    primo.setProcessEnvironment(ambiente);
    primo.start(FATTURE_PROGRAMMA, {});
    ASSERT_TRUE(primo.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(fileBlocco); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Blocco::leggeTitolare(fileBlocco).has_value(); }));
    EXPECT_EQ(Blocco::leggeTitolare(fileBlocco)->processo, primo.processId());

    // The second program is told who holds the user and opens it read-only.
    interazione.risponde(Risposta::Si);
    {
        MdiFatture secondo;
        ASSERT_FALSE(interazione.messaggi().isEmpty());
        EXPECT_TRUE(interazione.messaggi()[0].startsWith(
            QString("L'Utente \"Utente\" è già in uso: lo ha aperto ")))
            << interazione.messaggi()[0].toStdString();
        EXPECT_TRUE(interazione.messaggi()[0].contains(
            QString("(processo %1)").arg(primo.processId())));
        EXPECT_TRUE(secondo.stato().utenteSoloLettura());
        EXPECT_TRUE(secondo.windowTitle().endsWith("in sola lettura"));

        // Its saves are refused: the first program's files stay its own.
        interazione.azzera();
        EXPECT_FALSE(secondo.stato().SalvaDefault());
        EXPECT_TRUE(interazione.ultimoMessaggio().endsWith(
            "l'Utente \"Utente\" è aperto in sola lettura perché è in uso da un altro programma"));
        EXPECT_FALSE(QFileInfo::exists(utente + "/Default"));
        Documento documento = secondo.stato().documentoVuoto();
        EXPECT_FALSE(secondo.stato().SalvaDocumento(documento, utente + "/2026/Verdi_001_1612"));
        EXPECT_FALSE(QFileInfo::exists(utente + "/2026/Verdi_001_1612"));
    }
    // Closing the second program leaves the first one's lock.
    EXPECT_EQ(Blocco::leggeTitolare(fileBlocco)->processo, primo.processId());

    // The first program dies without removing its lock: the next program
    // takes it over without a question.
    primo.kill();
    primo.waitForFinished();
    interazione.azzera();
    MdiFatture terzo;
    EXPECT_TRUE(interazione.messaggi().isEmpty());
    EXPECT_FALSE(terzo.stato().utenteSoloLettura());
    EXPECT_EQ(Blocco::leggeTitolare(fileBlocco)->processo, QCoreApplication::applicationPid());
}
