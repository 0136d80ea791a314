/*
 * Drives the folder chooser through real clicks and keys, with the folders and volumes supplied by
 * the test machine. Each test builds a GestioneCartelle, which keeps the state and the result, and
 * a dialog over it; the last one goes through InterazioneQt, which opens its own window. Widgets
 * are looked up by object name, so renaming one in the dialog breaks these tests. The checks
 * compare what the window shows with what the model returns once the window is closed.
 */
#include "platform/finestre/interazione_qt.h"
#include "supporto/finestre/comandi_finestre.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/sistema_di_prova.h"
#include "system/finestre/dialogogestionecartelle.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Gives each test a fresh tree under the temporary root: Archivio/Id_Rossi/2024 as the user's
// archive, and Altro with one file as a folder the rule accepts.
class FinestraCartelle : public ::testing::Test {
protected:
    void SetUp() override {
        radice = sistemaProva.radice();
        archivio = radice + "/Archivio";
        utente = archivio + "/Id_Rossi";
        QDir().mkpath(utente + "/2024");
        QDir().mkpath(radice + "/Altro");
        scriveBytes(radice + "/Altro/lettera.rtf", "x");
        // The lambda reads archivio and the program folder at each call through this, so it must
        // not be used after the fixture is gone.
        regola = [this](const QString& c) {
            return cartellaArchivioAmmessa(c, archivio, sistemaProva.cartellaProgramma());
        };
    }

    // A click on the tree's entry of that folder.
    static void cliccaCartella(QTreeWidget* albero, const QString& percorso) {
        QTreeWidgetItem* voce = nullptr;
        // Compares the full path kept in UserRole, since the visible text is only the folder's
        // name and could occur twice.
        for (QTreeWidgetItemIterator it(albero); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == percorso) voce = *it;
        ASSERT_NE(voce, nullptr) << percorso.toStdString();
        // visualItemRect is in viewport coordinates, so the click has to go to the viewport and
        // not to the tree widget itself.
        QTest::mouseClick(albero->viewport(), Qt::LeftButton, {},
                          albero->visualItemRect(voce).center());
    }

    // Built before SetUp runs, which needs its root, and destroyed last, being the first member
    // declared.
    SistemaDiProva sistemaProva;
    InterazioneScriptata interazione;
    QString radice, archivio, utente;
    std::function<bool(const QString&)> regola;
};

QStringList voci(const QListWidget* elenco) {
    QStringList testi;
    for (int i = 0; i < elenco->count(); ++i) testi << elenco->item(i)->text();
    return testi;
}

} // namespace

// Follows one choice from start to end: OK is off on the user folder, comes on once Altro is open,
// and then closes the window with that path as the result.
TEST_F(FinestraCartelle, AlberoFileEOKSecondoLaRegolaDelChiamante) {
    GestioneCartelle gestione(utente, regola, utente + "/2024");
    DialogoGestioneCartelle dialogo(gestione);
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
    EXPECT_TRUE(dialogo.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(trova<QLabel>(dialogo, "lbTitolo")->text(), QString("Sfoglia Cartelle"));
    EXPECT_EQ(trova<QLabel>(dialogo, "lbCartella")->text(), utente);
    auto* albero = trova<QTreeWidget>(dialogo, "Dir1");
    EXPECT_EQ(albero->currentItem()->text(0), QString("Id_Rossi"));
    EXPECT_EQ(albero->currentItem()->child(0)->text(0), QString("2024"));
    auto* ok = trova<QPushButton>(dialogo, "cmdOK_0");
    EXPECT_EQ(ok->text(), QString("O.K."));
    EXPECT_FALSE(ok->isEnabled()); // a user folder
    EXPECT_EQ(trova<QPushButton>(dialogo, "cmdOK_1")->text(), QString("Annulla"));
    EXPECT_TRUE(trova<QPushButton>(dialogo, "cmdOK_1")->isEnabled());
    EXPECT_FALSE(trova<QPushButton>(dialogo, "cmdOK_2")->isVisible());
    EXPECT_FALSE(trova<QPushButton>(dialogo, "cmdSpeciale_0")->isEnabled());
    EXPECT_EQ(trova<QPushButton>(dialogo, "cmdSpeciale_10")->text(), QString("Risorse di Rete"));

    // The tree lists the open folders and the sub-folders of the current one, so Altro has no
    // entry until the root is opened.
    cliccaCartella(albero, radice);
    cliccaCartella(albero, radice + "/Altro");
    EXPECT_EQ(trova<QLabel>(dialogo, "lbCartella")->text(), radice + "/Altro");
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(trova<QPushButton>(dialogo, "cmdSpeciale_0")->isEnabled());
    auto* file = trova<QListWidget>(dialogo, "File1");
    EXPECT_EQ(voci(file), QStringList{"lettera.rtf"});

    // A file written behind the window's back shows up within a second.
    scriveBytes(radice + "/Altro/nuovo.txt", "x");
    // The wait ends as soon as the second file is listed; 3000 ms is only the upper limit for a
    // slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return file->count() == 2; }, 3000));

    // The file manager opens the caller's year folder.
    clicca(dialogo, "cmdCartellaWin");
    EXPECT_EQ(sistemaProva.aperti, std::vector<QString>{utente + "/2024"});

    // The result is read from the model, which outlives the window's closing.
    clicca(dialogo, "cmdOK_0");
    EXPECT_FALSE(dialogo.isVisible());
    EXPECT_EQ(gestione.risultato(), radice + "/Altro");
}

TEST_F(FinestraCartelle, RisorseDelComputerReteECreaCartella) {
    // The last field tells whether the volume is ready. The first one points at the temporary
    // root, so choosing it leads to a real folder; the DVD is there to be refused.
    sistemaProva.volumi = {{"", radice, "ext4", true}, {"DVD", radice + "/Vuoto", "iso9660", false}};
    GestioneCartelle gestione(radice + "/Altro", regola);
    DialogoGestioneCartelle dialogo(gestione);
    dialogo.show();

    clicca(dialogo, "cmdSpeciale_4");
    auto* pila = dialogo.findChild<QStackedWidget*>();
    ASSERT_NE(pila, nullptr);
    // Page 1 of the stack is the disk chooser, page 0 the folder tree.
    EXPECT_EQ(pila->currentIndex(), 1);
    auto* dischi = trova<QListWidget>(dialogo, "lstDischi");
    EXPECT_EQ(voci(dischi), (QStringList{"Disco Fisso (" + radice + ")",
                                         "CD-ROM Drive (DVD - " + radice + "/Vuoto)",
                                         "Documenti condivisi"}));
    // Row 1 is the DVD that is not ready: a message appears and the chooser stays open for another
    // choice.
    dischi->setCurrentRow(1);
    clicca(dialogo, "cmdDiscoOK");
    EXPECT_EQ(interazione.ultimoMessaggio(), QString("Il Disco selezionato non è disponibile"));
    EXPECT_EQ(pila->currentIndex(), 1);
    QTest::keyClick(&dialogo, Qt::Key_Escape); // closes the chooser only
    EXPECT_TRUE(dialogo.isVisible());
    EXPECT_EQ(pila->currentIndex(), 0);
    clicca(dialogo, "cmdSpeciale_4");
    dischi->setCurrentRow(0);
    clicca(dialogo, "cmdDiscoOK");
    EXPECT_EQ(trova<QLabel>(dialogo, "lbCartella")->text(), radice);

    clicca(dialogo, "cmdSpeciale_10");
    EXPECT_TRUE(interazione.ultimoMessaggio().startsWith("Le Risorse di Rete"));

    // Both replies must be queued before the click, because creating the folder asks for the name
    // and then for a confirmation inside that one call.
    interazione.scrive("Studio").risponde(Risposta::Si);
    clicca(dialogo, "cmdCreaCartella");
    EXPECT_TRUE(QDir(radice + "/Studio").exists());
    bool mostrata = false;
    auto* albero = trova<QTreeWidget>(dialogo, "Dir1");
    for (QTreeWidgetItemIterator it(albero); *it; ++it)
        mostrata = mostrata || (*it)->text(0) == "Studio";
    EXPECT_TRUE(mostrata);

    clicca(dialogo, "cmdOK_1"); // Annulla
    EXPECT_FALSE(dialogo.isVisible());
    // Cancelling gives an empty result even though a folder was created on the way.
    EXPECT_TRUE(gestione.risultato().isEmpty());
}

TEST_F(FinestraCartelle, TrascinataPerLEtichettaRestaSulloSchermo) {
    GestioneCartelle gestione(utente);
    DialogoGestioneCartelle dialogo(gestione);
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
    auto* titolo = trova<QLabel>(dialogo, "lbTitolo");
    const QRect schermo = dialogo.screen()->geometry();
    QTest::mousePress(titolo, Qt::LeftButton, {}, QPoint(5, 5));
    // Three screen widths to the left is far beyond what the window may do, so the limit has to
    // come from the dialog.
    QTest::mouseMove(titolo, QPoint(5 - schermo.width() * 3, 5));
    QTest::mouseRelease(titolo, Qt::LeftButton, {}, QPoint(5 - schermo.width() * 3, 5));
    // At least a quarter of its width stays visible.
    EXPECT_GE(dialogo.x(), schermo.left() - int(0.75 * dialogo.width()) - 1);
    // Shows that the window did move, which the check above alone would not. For a dialog 400
    // pixels wide on a screen starting at 0, x must lie between -301 and -1.
    EXPECT_LT(dialogo.x(), schermo.left());
}

TEST_F(FinestraCartelle, LInterazioneRestituisceLaCartellaOVuoto) {
    InterazioneQt qt;
    // scegliCartella blocks in its modal loop, so the click is queued first and runs once that
    // loop is turning.
    QTimer::singleShot(0, [] { clicca(*QApplication::activeModalWidget(), "cmdOK_1"); });
    EXPECT_EQ(qt.scegliCartella(radice + "/Altro", regola, {}), QString());
    // Altro satisfies the rule, so OK is enabled at once and returns the starting folder.
    QTimer::singleShot(0, [] { clicca(*QApplication::activeModalWidget(), "cmdOK_0"); });
    EXPECT_EQ(qt.scegliCartella(radice + "/Altro", regola, {}), radice + "/Altro");
}
