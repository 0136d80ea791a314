/*
 * Checks how a user's folder is locked while a program works on it, and what a second program may
 * do meanwhile. The other program's lock and the scripted answer are prepared first, because
 * StatoShell::avvio() opens the last selected user and asks at once. Yes opens the user read-only,
 * so saving, deleting and renaming are refused; No keeps the user selected before, or none at
 * start-up. The lock belongs to the StatoShell object: it moves with the selection and goes when
 * the object is destroyed.
 */
#include "shell/comandiprincipali.h"
#include "shell/statoshell.h"
#include "supporto/altro_programma.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/sistema_di_prova.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

// Two programs on one archive: the main archive with Rossi and Bianchi
// (today 16/12/2026), Rossi selected last.
class UtentiInUso : public ::testing::Test {
protected:
    SistemaDiProva sistemaProva;
    InterazioneScriptata interazione;
    AltroProgramma altro;

    QString utente(const QString& nome) const {
        return sistemaProva.cartellaProgramma() + "/Id_" + nome;
    }
    QString bloccoDi(const QString& nome) const { return utente(nome) + "/.~lock.fatture#"; }
    void SetUp() override {
        // Rossi has no folder for the current year, 2026, so a test can tell whether an opening
        // created it.
        QDir().mkpath(utente("Rossi") + "/2025");
        QDir().mkpath(utente("Bianchi") + "/2026");
        // The first line is the selected user, the second the list, where Rossi has index 0 and
        // Bianchi 1. The literal is split after \x01 because B is a hexadecimal digit: written
        // together, \x01B would be read as one character.
        scriveBytes(sistemaProva.cartellaProgramma() + "/0_Lst",
                    "\"Rossi\"\r\n\"Rossi\x01"
                    "Bianchi\x01\"\r\n");
    }
    QString domandaRossi() const {
        return "L'Utente \"Rossi\" è già in uso: lo ha aperto «mario» sul computer «" +
               nomeComputer() + "» (processo " + QString::number(altro.id()) +
               "), il 16/12/2026 alle 10:15.\r\n\r\n"
               "Se due programmi lavorano sullo stesso Utente, i salvataggi dell'uno cancellano "
               "quelli dell'altro.\r\n\r\n"
               "Si vuole aprirlo in sola lettura, senza poter salvare nulla ?\r\n"
               "(Rispondendo No si può scegliere un altro Utente.)";
    }
};

TEST_F(UtentiInUso, LUtenteSelezionatoEBloccatoFinCheEDiQuestoProgramma) {
    {
        // The inner block destroys the StatoShell before the last check, which needs the lock to
        // be gone by then.
        StatoShell stato;
        stato.avvio();
        ASSERT_EQ(stato.nomeUtenteSelezionato(), QString("Rossi"));
        ASSERT_TRUE(Blocco::leggeTitolare(bloccoDi("Rossi")));
        EXPECT_EQ(Blocco::leggeTitolare(bloccoDi("Rossi"))->processo, processoCorrente());
        EXPECT_FALSE(stato.utenteSoloLettura());

        // Another user: the lock moves with the selection.
        ASSERT_TRUE(stato.selezionaUtente(1));
        EXPECT_FALSE(QFileInfo::exists(bloccoDi("Rossi")));
        EXPECT_TRUE(QFileInfo::exists(bloccoDi("Bianchi")));

        // It follows a rename.
        interazione.scrive("Neri");
        stato.rinominaUtente();
        ASSERT_TRUE(Blocco::leggeTitolare(bloccoDi("Neri")));
        // The path stored inside the lock must be the new folder's too; a lock file merely moved
        // along with the folder would still name the old one.
        EXPECT_EQ(Blocco::leggeTitolare(bloccoDi("Neri"))->percorso, utente("Neri"));
    }
    // The program ends: its lock goes.
    EXPECT_FALSE(QFileInfo::exists(bloccoDi("Neri")));
}

TEST_F(UtentiInUso, InSolaLetturaNonSiSalvaNienteNeSiEliminaORinomina) {
    altro.blocca(bloccoDi("Rossi"), utente("Rossi"));
    scriveBytes(utente("Rossi") + "/Default", "");
    interazione.risponde(Risposta::Si);
    StatoShell stato;
    stato.avvio();
    EXPECT_EQ(interazione.messaggi(), QStringList{domandaRossi()});
    EXPECT_TRUE(stato.utenteSoloLettura());
    EXPECT_EQ(stato.nomeUtenteSelezionato(), QString("Rossi"));
    // Its years are listed as they are: the current one is not created.
    EXPECT_EQ(stato.anni, (QStringList{"2025", "2026"}));
    EXPECT_FALSE(QFileInfo::exists(utente("Rossi") + "/2026"));

    // Every save is refused with a message; the files stay as they were.
    interazione.azzera();
    EXPECT_FALSE(stato.SalvaDefault());
    EXPECT_EQ(interazione.messaggi(),
              QStringList{"Impossibile scrivere il file «" + utente("Rossi") +
                          "/Default»: l'Utente \"Rossi\" è aperto in sola lettura perché è in "
                          "uso da un altro programma"});
    EXPECT_EQ(bytesDi(utente("Rossi") + "/Default"), QByteArray());
    EXPECT_FALSE(stato.SalvaDocumento(stato.documentoVuoto(), utente("Rossi") + "/2025/Verdi_001_0101"));

    interazione.azzera();
    // No answer is scripted: both commands must stop at the refusal, before asking for a
    // confirmation or a new name, hence the same message twice.
    stato.eliminaUtente();
    stato.rinominaUtente();
    EXPECT_EQ(interazione.messaggi(),
              QStringList(2, "L'Utente \"Rossi\" è in uso da un altro programma ed è aperto qui "
                             "in sola lettura: non si può modificare."));
    EXPECT_TRUE(QFileInfo::exists(utente("Rossi") + "/2025"));
    EXPECT_TRUE(stato.messaggioCartellaUtente().endsWith(
        "L'Utente è aperto in sola lettura: è in uso da «mario» sul computer «" + nomeComputer() +
        "» (processo " + QString::number(altro.id()) + "), il 16/12/2026 alle 10:15."));

    // Another user is this program's own: writable again, the other's lock untouched.
    ASSERT_TRUE(stato.selezionaUtente(1));
    EXPECT_FALSE(stato.utenteSoloLettura());
    // Writing into Rossi's folder succeeds again: the refusal lasts only while that user is open
    // read-only here.
    EXPECT_TRUE(scriveFileAtomico(utente("Rossi") + "/Default", "x"));
    // Leaving a user opened read-only must not delete its lock, which belongs to the other
    // program.
    EXPECT_EQ(Blocco::leggeTitolare(bloccoDi("Rossi"))->processo, altro.id());
}

TEST_F(UtentiInUso, RifiutandoSiSceglieUnAltroUtente) {
    altro.blocca(bloccoDi("Rossi"), utente("Rossi"));
    std::vector<int> anniCaricati;
    StatoShell stato;
    // Records each index asked for: -1 stands for no year, and the later 0 is Bianchi's only year.
    stato.caricaAnno = [&](int indice) { anniCaricati.push_back(indice); };

    // At start-up nothing is loaded: no user, no year.
    interazione.risponde(Risposta::No);
    stato.avvio();
    EXPECT_FALSE(stato.utenteCaricato());
    EXPECT_EQ(stato.utenteSelezionato, -1);
    EXPECT_TRUE(stato.CartellaUtente.isEmpty());
    EXPECT_TRUE(stato.anni.isEmpty());
    EXPECT_EQ(anniCaricati, std::vector<int>{-1});
    EXPECT_TRUE(stato.testoUtente().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(utente("Rossi") + "/2026"));

    // Bianchi is free.
    ASSERT_TRUE(stato.selezionaUtente(1));
    EXPECT_EQ(stato.CartellaUtente, utente("Bianchi") + "/");
    EXPECT_EQ(anniCaricati, (std::vector<int>{-1, 0}));

    // Rossi refused again: Bianchi stays, nothing reloaded.
    interazione.risponde(Risposta::No);
    EXPECT_FALSE(stato.selezionaUtente(0));
    EXPECT_EQ(stato.utenteSelezionato, 1);
    EXPECT_EQ(stato.CartellaUtente, utente("Bianchi") + "/");
    EXPECT_EQ(anniCaricati.size(), 2u);
    // A refused change must not release the lock of the user that stays open.
    EXPECT_TRUE(QFileInfo::exists(bloccoDi("Bianchi")));

    // The other program has crashed: its lock is taken over without a question.
    altro.termina();
    // Cleared so that the empty event list below proves that no question was asked this time.
    interazione.azzera();
    ASSERT_TRUE(stato.selezionaUtente(0));
    EXPECT_TRUE(interazione.eventi().empty());
    EXPECT_EQ(Blocco::leggeTitolare(bloccoDi("Rossi"))->processo, processoCorrente());
}

TEST_F(UtentiInUso, UnBloccoDiUnAltroComputerDiceComeToglierlo) {
    // The third argument makes the lock come from another computer. Only the end of the message is
    // compared, as the advice on removing the file follows the usual question.
    altro.blocca(bloccoDi("Rossi"), utente("Rossi"), "ufficio");
    interazione.risponde(Risposta::No);
    StatoShell stato;
    stato.avvio();
    EXPECT_TRUE(interazione.ultimoMessaggio().endsWith(
        "\r\n\r\nSe su quel computer il programma non è più aperto (ad esempio dopo uno "
        "spegnimento improvviso), per liberare l'Utente eliminare il file:\r\n" +
        bloccoDi("Rossi")));
}

TEST_F(UtentiInUso, SenzaUtenteIComandiSuiSuoiDatiSonoDisabilitati) {
    altro.blocca(bloccoDi("Rossi"), utente("Rossi"));
    interazione.risponde(Risposta::No);
    StatoShell stato;
    ComandiPrincipali comandi(stato);
    stato.avvio();
    QString abilitati;
    // The character at position k + 1, counting from 0, is command k: the ones at positions 2, 5,
    // 6 and 8 are commands 1, 4, 5 and 7.
    for (int k = -1; k <= 8; ++k) abilitati += comandi.comandoAbilitato(k) ? '1' : '0';
    // The year list, then 0 to 8: only the archives, "C.F." and "CHIUDE".
    EXPECT_EQ(abilitati, QString("0010011010"));
    EXPECT_EQ(comandi.lista.anno, 0);
    EXPECT_TRUE(comandi.lista.vuota());
}
