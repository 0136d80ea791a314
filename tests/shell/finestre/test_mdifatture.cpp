#include "invoice/elettronica/datifatturaelettronica.h"
#include "invoice/finestre/dialogofatturaelettronica.h"
#include "shell/copiasicurezza.h"
#include "shell/filedocumento.h"
#include "shell/finestre/mdifatture.h"
#include "shell/messaggiprincipali.h"
#include "supporto/altro_programma.h"
#include "supporto/finestre/comandi_finestre.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/sistema_di_prova.h"
#include "util/calcolatrice.h"
#include "util/importi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The main window on a fresh machine (today 16/12/2026), driven through its
// controls as the user drives it.
class FinestraPrincipale : public ::testing::Test {
protected:
    // The member order matters: members are destroyed in reverse, so the window goes first, while
    // the scripted answers and the simulated system it was opened on still exist.
    SistemaDiProva sistemaProva;
    InterazioneScriptata interazione;
    // Empty until apre() or the test itself makes a window. The lookup helpers below dereference
    // it without a check, so they can be used only after that.
    std::unique_ptr<MdiFatture> finestra;

    QString programma() const { return sistemaProva.cartellaProgramma(); }

    // Made and shown; its first activation has run (the offscreen screen is
    // 800 pixels wide: the screen check's note).
    MdiFatture& apre() {
        // The new window is built before the assignment destroys a previous one. A test that opens
        // a second window in turn must reset the pointer first, or both exist at the same moment.
        finestra = std::make_unique<MdiFatture>();
        finestra->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(finestra.get()));
        // The checks in this method are EXPECT and not ASSERT, because ASSERT needs a function
        // returning void and this one returns the window. That is why the if below guards the
        // access to the last event.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !interazione.eventi().empty(); }, 2000));
        if (!interazione.eventi().empty()) {
            // Looks at the last event, not the first: when the selected user is in use, the
            // question about it is asked during construction and is recorded ahead of this note.
            const auto& nota = interazione.eventi().back();
            EXPECT_EQ(nota.tipo, InterazioneScriptata::Tipo::Help);
            EXPECT_EQ(nota.modoHelp, 1);
            EXPECT_EQ(nota.testo, testoControlloSchermo(1.0, 800));
        }
        // Forgets what the opening recorded, so that tests can read the events of their own first
        // action from index 0.
        interazione.azzera();
        return *finestra;
    }
    template <typename T = QWidget>
    T* c(const QString& nome) const {
        // Looks a widget up by its object name, so the names in these tests must match those given
        // in the window. Without a template argument it serves for checks any widget supports,
        // such as enabled or visible.
        return trova<T>(*finestra, nome);
    }
    QStringList utenti() const {
        QStringList nomi;
        auto* lista = c<QListWidget>("List3");
        for (int i = 0; i < lista->count(); ++i) nomi << lista->item(i)->text();
        return nomi;
    }
    // In a Qt list the current item need not be selected, so both are tested. An empty string
    // means that no user is selected, which happens when the user in use is refused.
    QString selezionato() const {
        auto* lista = c<QListWidget>("List3");
        return lista->currentItem() && lista->currentItem()->isSelected()
                   ? lista->currentItem()->text()
                   : QString();
    }
    // Does a real mouse click on the row, so the window's own selection handling runs. The name
    // must match exactly one row. A failed ASSERT leaves this helper but not the calling test,
    // which goes on with the old selection.
    void cliccaUtente(const QString& nome) {
        auto* lista = c<QListWidget>("List3");
        const auto trovati = lista->findItems(nome, Qt::MatchExactly);
        ASSERT_EQ(trovati.size(), 1) << nome.toStdString();
        // The click goes to the viewport because visualItemRect gives its rectangle in viewport
        // coordinates.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualItemRect(trovati[0]).center());
        QCoreApplication::processEvents(); // the selection is handled after the click
    }
    QStringList anni() const {
        QStringList testi;
        auto* combo = c<QComboBox>("Combo1");
        for (int i = 0; i < combo->count(); ++i) testi << combo->itemText(i);
        return testi;
    }
    // Works for widgets that are buttons, and that includes some whose names start with lb or txt,
    // such as lbCliente_0 and txtData. Real labels, such as lbCartella, have to be read through
    // c<QLabel>.
    QString testo(const QString& nome) const { return c<QAbstractButton>(nome)->text(); }
    bool abilitato(const QString& nome) const { return c(nome)->isEnabled(); }
    bool cartella(const QString& percorso) const { return QFileInfo(percorso).isDir(); }
};

TEST_F(FinestraPrincipale, IlPrimoAvvioMostraUtenteAnnoECommandi) {
    MdiFatture& f = apre();
    EXPECT_EQ(f.windowTitle(), QString("Fatture"));
    EXPECT_EQ(utenti(), QStringList{"Utente"});
    EXPECT_EQ(selezionato(), QString("Utente"));
    EXPECT_EQ(anni(), QStringList{"2026"});
    EXPECT_EQ(c<QComboBox>("Combo1")->currentText(), QString("2026"));
    EXPECT_EQ(f.comandi().lista.anno, 2026);
    EXPECT_EQ(ValutaCorrente, QString("Euro"));
    EXPECT_EQ(c<QLabel>("lbCartella")->text(), " " + programma());
    EXPECT_EQ(testo("lbCliente_0"), QString("Id_Utente"));
    // The main archive is the one already open, so the button that returns to it is off.
    EXPECT_FALSE(abilitato("cmdAltro_0"));
    EXPECT_EQ(testo("cmdAltro_0"), QString("Archivio\nPrincipale"));
    EXPECT_EQ(testo("cmdAltro_1"), QString("Altro\nArchivio"));
    EXPECT_EQ(testo("Command1_1"), QString("Elimina Utente"));
    // With a single user in the list there is no place to move it to, so both arrows are off.
    EXPECT_FALSE(abilitato("cmdSuGiu_0"));
    EXPECT_FALSE(abilitato("cmdSuGiu_1"));
    EXPECT_TRUE(cartella(programma() + "/Id_Utente/2026"));
    EXPECT_FALSE(c("etichetteDocumento")->isVisible());
    EXPECT_TRUE(c("pannelloSinistro")->isVisible());

    // The indexes are those of the wlFile buttons. Number 2 is left out on purpose: no such button
    // exists, and a check after the loop expects a null pointer for it.
    const std::pair<int, const char*> barra[] = {
        {0, "Gestione Fatture Clienti"},  {1, "Archivio Clienti"}, {3, "IVA, Contributi ed  Altro"},
        {4, "CHIUDE"},   {5, "C.F."},     {6, "Registro Acquisti"}, {7, "Archivio Fornitori"},
        {8, "Calcolo IRPEF"},
    };
    for (const auto& [indice, didascalia] : barra) {
        // ASSERT ends the test here on a missing button, since the lines below dereference the
        // pointer.
        ASSERT_NE(f.wlFile(indice), nullptr) << indice;
        EXPECT_EQ(f.wlFile(indice)->objectName(), QString("wlFile_%1").arg(indice));
        EXPECT_EQ(f.wlFile(indice)->text(), QString::fromUtf8(didascalia));
        EXPECT_TRUE(f.wlFile(indice)->isEnabled());
    }
    EXPECT_EQ(f.wlFile(2), nullptr);
    EXPECT_TRUE(f.wlFile(6)->font().bold());
    EXPECT_EQ(c<QLabel>("lbVersione")->text(), QString("Versione 8.6"));
    EXPECT_EQ(c<QLabel>("lbDataVersione")->text(), QString("10.05.2017"));
}

TEST_F(FinestraPrincipale, AggiungeSpostaRinominaCopiaEdEliminaUtenti) {
    apre();
    // The name is queued before the click, because the button asks for it while the click is being
    // handled. The new user is added at the end and becomes the selected one.
    interazione.scrive("Rossi");
    clicca(*finestra, "Command1_0");
    EXPECT_EQ(utenti(), (QStringList{"Utente", "Rossi"}));
    EXPECT_EQ(selezionato(), QString("Rossi"));
    EXPECT_EQ(testo("lbCliente_0"), QString("Id_Rossi"));
    EXPECT_TRUE(cartella(programma() + "/Id_Rossi/2026"));
    EXPECT_TRUE(abilitato("cmdSuGiu_0"));
    EXPECT_FALSE(abilitato("cmdSuGiu_1"));

    // Button 0 moves the selected user up: Utente, Rossi becomes Rossi, Utente, and the selection
    // travels with the user instead of staying on the row.
    clicca(*finestra, "cmdSuGiu_0");
    EXPECT_EQ(utenti(), (QStringList{"Rossi", "Utente"}));
    EXPECT_EQ(selezionato(), QString("Rossi"));

    interazione.scrive("Neri");
    clicca(*finestra, "Command1_2");
    EXPECT_EQ(utenti(), (QStringList{"Neri", "Utente"}));
    EXPECT_EQ(testo("lbCliente_0"), QString("Id_Neri"));
    // Renaming moves the user's folder too: Id_Rossi is gone, and the document list must already
    // point to Id_Neri, or later reads and saves would use a path that no longer exists.
    EXPECT_FALSE(cartella(programma() + "/Id_Rossi"));
    EXPECT_EQ(finestra->comandi().lista.cartellaUtente, programma() + "/Id_Neri/");

    interazione.scrive("Copia");
    clicca(*finestra, "Command1_3");
    // The copy goes right after the user it was made from, not at the end: Neri, Utente becomes
    // Neri, Copia, Utente.
    EXPECT_EQ(utenti(), (QStringList{"Neri", "Copia", "Utente"}));
    EXPECT_EQ(selezionato(), QString("Copia"));
    EXPECT_TRUE(cartella(programma() + "/Id_Copia/2026"));

    // Deleting acts on the selected user, so Utente has to be selected and loaded first.
    cliccaUtente("Utente");
    EXPECT_EQ(testo("lbCliente_0"), QString("Id_Utente"));
    EXPECT_EQ(finestra->stato().CartellaUtente, programma() + "/Id_Utente/");

    interazione.risponde(Risposta::Si);
    clicca(*finestra, "Command1_1");
    EXPECT_EQ(interazione.messaggi(),
              QStringList{"Si vuole davvero eliminare l'Utente selezionato ?"});
    EXPECT_EQ(utenti(), (QStringList{"Neri", "Copia"}));
    // After the deletion the selection goes to the first user, Neri, not to Copia, which was the
    // neighbour of the deleted row.
    EXPECT_EQ(selezionato(), QString("Neri"));
    EXPECT_FALSE(cartella(programma() + "/Id_Utente"));
    // The list file starts with the selected user in quotes, then a quoted line with the users in
    // order, each followed by the byte 1. The literal is split before "Copia" because C is a
    // hexadecimal digit: written in one piece, \x01C would be read as a single escape.
    EXPECT_TRUE(bytesDi(programma() + "/0_Lst").startsWith("\"Neri\"\r\n\"Neri\x01"
                                                           "Copia\x01\"\r\n"));
}

TEST_F(FinestraPrincipale, AltroArchivioESiTornaAlPrincipale) {
    const QString chiavetta = sistemaProva.radice() + "/Chiavetta";
    // Only 2025 is created here. The list of years checked below also holds 2026, so opening a
    // user offers the current year even when the archive had no folder for it.
    QDir().mkpath(chiavetta + "/Id_Gialli/2025");
    apre();
    interazione.sceglieCartella(chiavetta);
    clicca(*finestra, "cmdAltro_1");
    // The folder browser starts from the folder of the user open at that moment.
    EXPECT_EQ(interazione.eventi()[0].testo, programma() + "/Id_Utente/");
    EXPECT_EQ(c<QLabel>("lbCartella")->text(), " " + chiavetta);
    EXPECT_EQ(utenti(), QStringList{"Gialli"});
    EXPECT_EQ(anni(), (QStringList{"2025", "2026"}));
    EXPECT_EQ(c<QComboBox>("Combo1")->currentText(), QString("2026"));
    EXPECT_TRUE(abilitato("cmdAltro_0"));
    EXPECT_FALSE(abilitato("cmdEsempio")); // only in the main archive
    clicca(*finestra, "lbCliente_0");
    EXPECT_EQ(interazione.ultimoMessaggio(),
              "L'Utente \"Id_Gialli\" é registrato nella Cartella\r" + chiavetta +
                  "\r\rN.B.: Questa NON è la Cartella Principale");

    interazione.sceglieCartella(""); // "Annulla": nothing changes
    clicca(*finestra, "cmdAltro_1");
    EXPECT_EQ(utenti(), QStringList{"Gialli"});

    clicca(*finestra, "cmdAltro_0");
    EXPECT_EQ(c<QLabel>("lbCartella")->text(), " " + programma());
    EXPECT_EQ(utenti(), QStringList{"Utente"});
    EXPECT_FALSE(abilitato("cmdAltro_0"));
    clicca(*finestra, "lbCliente_0");
    EXPECT_EQ(interazione.ultimoMessaggio(),
              "L'Utente \"Id_Utente\" é registrato nella Cartella\r" + programma() +
                  "\r\rN.B.: Questa è la Cartella Principale");
}

TEST_F(FinestraPrincipale, LAnnoSceltoSiCaricaConLaSuaValuta) {
    // The folders must exist before the window is made, because it lists the years while opening.
    // From 2001 to 2026 there are 26 entries, the count checked below.
    for (int a = 2001; a <= 2026; ++a) QDir().mkpath(programma() + "/Id_Utente/" + QString::number(a));
    apre();
    auto* combo = c<QComboBox>("Combo1");
    ASSERT_EQ(combo->count(), 26);
    combo->setFocus();
    // Home goes to the first entry, 2001 at index 0, and the year is loaded with the key press
    // itself. The currency follows the year: 2001 is in Lire, and one step down, 2002, is in Euro.
    QTest::keyClick(combo, Qt::Key_Home);
    EXPECT_EQ(combo->currentText(), QString("2001"));
    EXPECT_EQ(finestra->comandi().lista.anno, 2001);
    EXPECT_EQ(finestra->stato().IndiceAnno, 0);
    EXPECT_EQ(ValutaCorrente, QString("Lire"));
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(finestra->comandi().lista.anno, 2002);
    EXPECT_EQ(ValutaCorrente, QString("Euro"));

    // "Windows" opens the selected year's folder.
    clicca(*finestra, "cmdCartellaWin");
    EXPECT_EQ(sistemaProva.aperti, std::vector<QString>{programma() + "/Id_Utente/2002"});
}

TEST_F(FinestraPrincipale, LaBarraApreCodiceFiscaleEArchivioClienti) {
    MdiFatture& f = apre();
    QString mostrato;
    // Starts as true so that the check for false further down also fails when the dialog never
    // appeared and the callback never ran.
    bool annulla = true;
    // Registered before the click: the dialog is handled inside the click, which does not return
    // until the callback has closed it.
    quandoAppareDialogo([&](QWidget& d) {
        mostrato = d.windowTitle();
        annulla = trova<QPushButton>(d, "cmdAnnulla")->isVisible();
        clicca(d, "cmdOK");
    });
    clicca(f, "wlFile_5");
    // The main window active again, as the window manager makes it (the
    // offscreen platform does not).
    f.activateWindow();
    // Waits for the activation to arrive before going on, so that the next dialog is opened from
    // an active window.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(mostrato, QString("Genera Codice Fiscale"));
    EXPECT_FALSE(annulla); // "Annulla" only when opened from the archive
    EXPECT_TRUE(interazione.messaggi().isEmpty());

    // "Archivio Clienti" with no document: the hand-over (Esc) refused.
    quandoAppareDialogo([&](QWidget& d) {
        // Escape asks for the hand-over, which is refused with a message because no document is
        // being worked on. The explicit close then ends the dialog, so that the click can return.
        mostrato = d.windowTitle();
        QTest::keyClick(&d, Qt::Key_Escape);
        d.close();
    });
    clicca(f, "wlFile_1");
    EXPECT_EQ(mostrato, QString("GESTIONE ARCHIVIO CLIENTI"));
    EXPECT_EQ(interazione.messaggi(),
              QStringList{"Operazione consentita solo se è in corso l'elaborazione di un "
                          "Documento"});
}

TEST_F(FinestraPrincipale, NonSiChiudeMentreUnaFinestraEMostrata) {
    MdiFatture& f = apre();
    f.comandi().FinestraCorrente = Finestra::Lista; // as after "Gestione Fatture Clienti"
    // The current window was set directly, without going through a button, so the display has to
    // be refreshed by hand before the panel can be checked.
    f.aggiorna();
    EXPECT_FALSE(c("pannelloSinistro")->isVisible());
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
    // The same button does two things: with a child window shown it goes back to none and the main
    // window stays, and with none shown it closes the program.
    clicca(f, "wlFile_4"); // back to no child window
    EXPECT_EQ(f.comandi().FinestraCorrente, Finestra::Nessuna);
    EXPECT_TRUE(c("pannelloSinistro")->isVisible());
    EXPECT_TRUE(f.isVisible());
    clicca(f, "wlFile_4"); // the program ends
    EXPECT_FALSE(f.isVisible());
}

TEST_F(FinestraPrincipale, AiutoCalcolatriceEdEsempioMancante) {
    // The simulated system now has a calculator to find. The path checked below,
    // /usr/bin/galculator, comes from this name.
    sistemaProva.programmiInstallati = {"galculator"};
    apre();
    clicca(*finestra, "cmdHelp");
    EXPECT_EQ(interazione.messaggi(), QStringList{AIUTO_ARCHIVI});
    EXPECT_TRUE(c("List3")->hasFocus());

    clicca(*finestra, "Image1");
    EXPECT_EQ(sistemaProva.avviati.size(), 1u);
    EXPECT_EQ(sistemaProva.avviati[0].first, QString("/usr/bin/galculator"));
    // The calculator is still among the running processes, so the second click starts nothing, the
    // count stays at 1, and a message is given instead.
    clicca(*finestra, "Image1");
    EXPECT_EQ(sistemaProva.avviati.size(), 1u);
    EXPECT_EQ(interazione.eventi().back().testo, Calcolatrice::GIA_APERTA);
    // Empties the list of running processes, as if the calculator had been closed.
    sistemaProva.processiInCorso.clear();

    clicca(*finestra, "cmdEsempio");
    EXPECT_EQ(interazione.ultimoMessaggio(),
              QString("La cartella contenente i documenti d'esempio è stata eliminata.\r"
                      "Se la si vuole ricaricare occorre reinstallare il programma."));
}

TEST_F(FinestraPrincipale, LEsempioCaricatoEUltimoEFisso) {
    // The folders are made newest first, so the ascending order of the years shown cannot come
    // from the order of creation.
    QDir().mkpath(programma() + "/Esempio/2003");
    QDir().mkpath(programma() + "/Esempio/2002");
    apre();
    clicca(*finestra, "cmdEsempio");
    EXPECT_EQ(utenti(), (QStringList{"Utente", "Esempio"}));
    EXPECT_EQ(selezionato(), QString("Esempio"));
    // The example's years are moved to the present: 2003 appears as 2026, the current year, and
    // 2002 as 2025, so the distance between them stays the same.
    EXPECT_EQ(anni(), (QStringList{"2025", "2026"}));
    EXPECT_EQ(testo("Command1_1"), QString("Elimina Esempio"));
    // The example cannot be renamed, copied, moved or loaded a second time while it is in the
    // list. Deleting it gives these commands back to the ordinary user.
    EXPECT_FALSE(abilitato("Command1_2"));
    EXPECT_FALSE(abilitato("Command1_3"));
    EXPECT_FALSE(abilitato("cmdEsempio"));
    EXPECT_FALSE(abilitato("cmdSuGiu_0"));
    clicca(*finestra, "Command1_1");
    EXPECT_EQ(utenti(), QStringList{"Utente"});
    EXPECT_TRUE(abilitato("cmdEsempio"));
    EXPECT_TRUE(abilitato("Command1_2"));
    EXPECT_EQ(testo("Command1_1"), QString("Elimina Utente"));
}

TEST_F(FinestraPrincipale, UnUtenteInUsoSiApreInSolaLetturaOSeNeSceglieUnAltro) {
    AltroProgramma altro;
    QDir().mkpath(programma() + "/Id_Utente/2026");
    QDir().mkpath(programma() + "/Id_Bianchi/2026");
    // Lists two users with Utente as the selected one, so that the window tries the locked user
    // first. The literal is split before "Bianchi" because B would otherwise be taken as part of
    // the hexadecimal escape.
    scriveBytes(programma() + "/0_Lst", "\"Utente\"\r\n\"Utente\x01"
                                        "Bianchi\x01\"\r\n");
    // The lock must be in place before the window is made, since the selected user is opened
    // during construction and the question comes up then.
    altro.blocca(programma() + "/Id_Utente/.~lock.fatture#", programma() + "/Id_Utente");

    interazione.risponde(Risposta::Si);
    apre();
    EXPECT_EQ(finestra->windowTitle(), QString("Fatture - Utente Utente in sola lettura"));
    EXPECT_EQ(selezionato(), QString("Utente"));
    EXPECT_TRUE(c("lbSolaLettura")->isVisible());
    EXPECT_TRUE(c<QLabel>("lbSolaLettura")->text().startsWith(
        "Utente aperto in sola lettura: è in uso da «mario» sul computer"));
    // Destroys the first window before the next one is built; assigning over it would build the
    // new one while the old one still had the user open.
    finestra.reset();

    // "No": no user is loaded until another one is chosen.
    interazione.risponde(Risposta::No);
    apre();
    EXPECT_EQ(finestra->windowTitle(), QString("Fatture"));
    EXPECT_FALSE(c("lbSolaLettura")->isVisible());
    EXPECT_TRUE(selezionato().isEmpty());
    EXPECT_TRUE(anni().isEmpty());
    // Without a user there are no years or documents, so the commands that need them are off. The
    // clients' archive, wlFile_1, does not depend on a user and stays available.
    EXPECT_FALSE(abilitato("Combo1"));
    EXPECT_FALSE(abilitato("wlFile_0"));
    EXPECT_FALSE(abilitato("cmdCartellaWin"));
    EXPECT_TRUE(abilitato("wlFile_1"));
    // Bianchi has no lock, so it opens without a question and the commands that need a user come
    // back.
    cliccaUtente("Bianchi");
    EXPECT_EQ(selezionato(), QString("Bianchi"));
    EXPECT_EQ(anni(), QStringList{"2026"});
    EXPECT_TRUE(abilitato("wlFile_0"));
    // Utente again, refused: Bianchi stays.
    interazione.risponde(Risposta::No);
    cliccaUtente("Utente");
    EXPECT_EQ(selezionato(), QString("Bianchi"));
    // A refused change must leave the state alone as well as the selection: the folder in use is
    // still that of Bianchi.
    EXPECT_EQ(finestra->stato().CartellaUtente, programma() + "/Id_Bianchi/");
}

TEST_F(FinestraPrincipale, EtichetteDelDocumentoSelezionatoECambioDiData) {
    Documento documento;
    documento.stringaCliente = "\x01Verdi\x01";
    // The file name carries the data: client, number, then day and month, so Verdi_001_1003 is
    // number 1 of 10 March, with the year taken from the folder. The three files have the same
    // content, so the suffix alone, none, _NC or _PF, decides which grid shows them.
    scriveBytes(programma() + "/Id_Utente/2026/Verdi_001_1003", bytesDocumento(documento));
    scriveBytes(programma() + "/Id_Utente/2026/Rossi_001_1203_NC", bytesDocumento(documento));
    scriveBytes(programma() + "/Id_Utente/2026/Bianchi_001_1303_PF", bytesDocumento(documento));
    MdiFatture& f = apre();
    // The document list shown (as its window does).
    f.comandi().wlFile_Click(0);
    f.aggiorna();
    EXPECT_FALSE(c("pannelloSinistro")->isVisible());
    EXPECT_EQ(testo("wlFile_0"), QString("APRE il Documento Selezionato"));
    ASSERT_TRUE(c("etichetteDocumento")->isVisible());
    EXPECT_EQ(c<QLabel>("lbFattura")->text(), QString("Fattura N°"));
    // The label follows the kind of the current grid.
    const std::pair<int, const char*> tipi[] = {
        {1, "Nota di Credito N°"},
        {2, "Fattura Proforma N°"},
        {0, "Fattura N°"},
    };
    // The order 1, 2, 0 ends on the invoices on purpose: the checks after the loop read the
    // number, date and client of the Verdi invoice in grid 0.
    for (const auto& [griglia, etichetta] : tipi) {
        f.comandi().lista.sceltaGriglia(griglia);
        f.aggiorna();
        EXPECT_EQ(c<QLabel>("lbFattura")->text(), QString::fromUtf8(etichetta)) << griglia;
    }
    EXPECT_EQ(testo("txtNumero"), QString("1"));
    EXPECT_EQ(testo("txtData"), QString("10/03/26"));
    EXPECT_EQ(testo("lbCliente_1"), QString("Verdi"));
    EXPECT_EQ(c("txtData")->cursor().shape(), Qt::PointingHandCursor);

    interazione.sceglieData("20/03/2026");
    clicca(f, "txtData");
    // The calendar opens on the document's own date with the year in four digits, while the label
    // shows two.
    EXPECT_EQ(interazione.eventi()[0].testo, QString("10/03/2026"));
    EXPECT_EQ(testo("txtData"), QString("20/03/26"));
    // The date is part of the file name, so changing it from 10/03 to 20/03 gives the file the
    // name ending in 2003, which here means day 20 and month 03, not a year.
    EXPECT_TRUE(QFileInfo::exists(programma() + "/Id_Utente/2026/Verdi_001_2003"));

    // The register shown: button 6 switches its view, in normal weight.
    f.comandi().wlFile_Click(6);
    f.aggiorna();
    EXPECT_EQ(testo("wlFile_6"), QString("Registro Beni Ammortizzabili"));
    EXPECT_FALSE(f.wlFile(6)->font().bold());
    EXPECT_FALSE(c("etichetteDocumento")->isVisible());
    EXPECT_EQ(testo("wlFile_0"), QString("Gestione Fatture Clienti"));
}

// The program reads the newest year once its window has appeared; a key
// pressed or a command given before that reads it first.
TEST_F(FinestraPrincipale, LAnnoSiLeggeDopoIlPrimoDisegnoOPrimaDiUnComando) {
    Documento documento;
    documento.stringaCliente = "\x01Verdi\x01";
    scriveBytes(programma() + "/Id_Utente/2026/Verdi_001_1003", bytesDocumento(documento));
    // Counts the documents in the invoices' grid, which tells whether the year has been read: 0
    // while the reading is pending, 1 afterwards.
    const auto documenti = [](MdiFatture& f) { return f.comandi().lista.griglie[0].documenti(); };
    {
        MdiFatture f(nullptr, MdiFatture::LetturaAnno::DopoIlPrimoDisegno);
        ASSERT_TRUE(f.comandi().letturaAnnoInAttesa());
        EXPECT_EQ(documenti(f), 0);
        f.show();
        // Nothing but showing the window and running the event loop triggers the reading here. The
        // two cases below never show the window, so there the key or the command must cause it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.comandi().letturaAnnoInAttesa(); }, 2000));
        EXPECT_EQ(documenti(f), 1);
    }
    {
        MdiFatture f(nullptr, MdiFatture::LetturaAnno::DopoIlPrimoDisegno);
        ASSERT_TRUE(f.comandi().letturaAnnoInAttesa());
        // The key is handled before keyClick returns, so the year must be read already at the next
        // line, with no waiting.
        QTest::keyClick(trova<QListWidget>(f, "List3"), Qt::Key_Down);
        EXPECT_FALSE(f.comandi().letturaAnnoInAttesa());
        EXPECT_EQ(documenti(f), 1);
    }
    {
        MdiFatture f(nullptr, MdiFatture::LetturaAnno::DopoIlPrimoDisegno);
        ASSERT_TRUE(f.comandi().letturaAnnoInAttesa());
        // The command needs the documents, so the pending reading is completed before it is
        // carried out.
        f.wlFile_Click(0);
        EXPECT_FALSE(f.comandi().letturaAnnoInAttesa());
        EXPECT_EQ(documenti(f), 1);
    }
    // The test's own window reads at once.
    EXPECT_EQ(documenti(apre()), 1);
}

TEST_F(FinestraPrincipale, CopiaDiSicurezzaRipristinataEApertaComeAltroArchivio) {
    Documento documento;
    documento.stringaCliente = "\x01Verdi\x01";
    scriveBytes(programma() + "/Id_Utente/2026/Verdi_001_1003", bytesDocumento(documento));
    const QString copie = sistemaProva.radice() + "/Chiavetta";
    QDir().mkpath(copie);
    apre();
    EXPECT_EQ(testo("cmdCopiaSicurezza"), QString("Copia di sicurezza"));
    EXPECT_EQ(testo("cmdRipristinaCopia"), QString("Ripristina copia di sicurezza"));

    // The save dialog proposes the dated name in the documents folder; a
    // name typed without ".zip" gets it.
    interazione.sceglieFile(copie + "/Fatture");
    clicca(*finestra, "cmdCopiaSicurezza");
    // Two events: the save dialog and the closing message. ASSERT protects the indexed reads
    // below.
    ASSERT_EQ(interazione.eventi().size(), 2u);
    EXPECT_EQ(interazione.eventi()[0].tipo, InterazioneScriptata::Tipo::File);
    EXPECT_EQ(interazione.eventi()[0].modoFile, SceltaFile::Salva);
    EXPECT_EQ(interazione.eventi()[0].testo,
              sistemaProva.radice() + "/Documenti/CopiaFatture_2026-12-16.zip");
    EXPECT_EQ(interazione.eventi()[0].filtro, QString("Copie di sicurezza (*.zip)"));
    EXPECT_TRUE(interazione.ultimoMessaggio().startsWith(
        "Copia di sicurezza completata e verificata:\r\n«" + copie + "/Fatture.zip»"));
    // A completed copy records the simulated day as the date of the last one, the date the monthly
    // reminder starts from.
    EXPECT_EQ(ultimaCopiaSicurezza(), QDate(2026, 12, 16));

    // The restore: the zip, a word on the folder to choose, the folder
    // browser on the zip's folder.
    const QString nuova = copie + "/Ripristinato";
    interazione.azzera();
    interazione.sceglieFile(copie + "/Fatture.zip").sceglieCartella(nuova);
    clicca(*finestra, "cmdRipristinaCopia");
    // Four events in order: the choice of the zip, the note about the folder, the folder browser
    // and the final message. The browser is therefore at index 2.
    ASSERT_EQ(interazione.eventi().size(), 4u);
    EXPECT_EQ(interazione.eventi()[0].modoFile, SceltaFile::Apri);
    EXPECT_EQ(interazione.eventi()[2].tipo, InterazioneScriptata::Tipo::Cartella);
    EXPECT_EQ(interazione.eventi()[2].testo, copie);
    EXPECT_TRUE(interazione.ultimoMessaggio().startsWith("Copia di sicurezza ripristinata in"));
    // The same archive, but for the lock of the user selected here.
    auto attese = alberoDi(programma());
    // The lock belongs to the running window and must not end up in the copy. Erasing it from the
    // expected tree must remove exactly one entry, which also proves that the lock was there while
    // the copy was made.
    ASSERT_EQ(attese.erase("Id_Utente/.~lock.fatture#"), 1u);
    EXPECT_EQ(alberoDi(nuova), attese);

    // "Altro Archivio" opens it; the archive in use stays as it was.
    interazione.sceglieCartella(nuova);
    clicca(*finestra, "cmdAltro_1");
    EXPECT_EQ(c<QLabel>("lbCartella")->text(), " " + nuova);
    EXPECT_EQ(utenti(), QStringList{"Utente"});
    EXPECT_TRUE(QFileInfo::exists(nuova + "/Id_Utente/2026/Verdi_001_1003"));
}

TEST_F(FinestraPrincipale, IlPromemoriaMensileDellaCopia) {
    // The last copy is of 1 October and today is 16 December, more than two months later, so the
    // monthly reminder is due.
    registraCopiaSicurezza({2026, 10, 1});
    // Refusing the reminder keeps the backup from starting, so no file dialog has to be scripted.
    interazione.risponde(Risposta::No);
    // Does not use apre(), which expects the screen note to be the last event and then clears the
    // record; here the reminder that follows it is what has to be read.
    finestra = std::make_unique<MdiFatture>();
    finestra->show();
    // After the screen check's note, the reminder: it is due.
    ASSERT_TRUE(QTest::qWaitFor([&] { return interazione.eventi().size() >= 2; }, 2000));
    const auto& promemoria = interazione.eventi()[1];
    EXPECT_EQ(promemoria.titolo, QString("Copia di sicurezza"));
    EXPECT_EQ(promemoria.pulsanti, Pulsanti::SiNo);
    EXPECT_TRUE(promemoria.testo.startsWith(
        "L'ultima copia di sicurezza dell'archivio risale al 01/10/2026."));
    EXPECT_TRUE(promemoria.testo.endsWith("\r\n\r\nFare ora la copia di sicurezza?"));

    // The check box turns it off.
    auto* spunta = c<QCheckBox>("chPromemoriaCopia");
    EXPECT_TRUE(spunta->isChecked());
    clicca(*finestra, "chPromemoriaCopia");
    // The stored setting is checked along with the box, since a change to the box alone would not
    // last.
    EXPECT_FALSE(promemoriaAttivo());
    EXPECT_FALSE(spunta->isChecked());
}

TEST_F(FinestraPrincipale, DatiPerLaFatturaElettronicaDellUtente) {
    apre();
    bool visto = false;
    quandoAppareDialogo([&](QWidget& d) {
        auto* dialogo = qobject_cast<DialogoFatturaElettronica*>(&d);
        // A failed ASSERT leaves only this callback, not the test. The flag is set after it, so a
        // dialog of the wrong type or one that never appears is caught by the check on visto.
        ASSERT_NE(dialogo, nullptr);
        visto = true;
        EXPECT_EQ(dialogo->windowTitle(), QString("Dati per la Fattura Elettronica"));
        QLineEdit* partitaIva = dialogo->casella(CampoFatturaElettronica::PartitaIva);
        partitaIva->setFocus();
        QTest::keyClicks(partitaIva, "01234567897");
        clicca(d, "cmdOK_0");
    });
    clicca(*finestra, "cmdDatiFatturaElettronica");
    EXPECT_TRUE(visto);
    // Reads the data back from the user's folder instead of from the dialog, which proves that OK
    // saved them.
    EXPECT_EQ(leggeDatiFatturaElettronica(programma() + "/Id_Utente/")
                  .valore(CampoFatturaElettronica::PartitaIva),
              QString("01234567897"));
}

// At the size the window starts with (1024 × 716, which 1280 × 1024 and
// 1024 × 768 screens both hold) and at the smallest it allows, every text is
// shown whole: the letterhead panel's lines one below the other, the users
// list with room for several users.
TEST_F(FinestraPrincipale, ITestiSiVedonoInteriAllAvvioEAllaMinimaGrandezza) {
    MdiFatture& f = apre();
    // The smallest size fits a 1024 × 768 screen with its task bar.
    EXPECT_LE(f.minimumSize().width(), 1024);
    EXPECT_LE(f.minimumSize().height(), 716);
    for (const QSize grandezza : {QSize(1024, 716), f.minimumSize()}) {
        // The smallest size is tried too because that is where texts are most likely to be cut.
        f.resize(grandezza);
        // Lets the layout settle after the resize; the measures below would otherwise be those of
        // the previous size.
        QCoreApplication::processEvents();
        SCOPED_TRACE(QString("%1×%2").arg(f.width()).arg(f.height()).toStdString());
        // A window whose contents forced it larger would fail here, before the text check could
        // pass at a size that was not asked for.
        EXPECT_EQ(f.size(), grandezza);
        EXPECT_EQ(testiTagliati(f), QStringList());
        auto* utenti = c<QListWidget>("List3");
        // The visible part must hold at least four rows, measured on the first one. This relies on
        // the list having a user: for a missing row Qt returns -1, and the comparison would then
        // hold at any height.
        EXPECT_GE(utenti->viewport()->height(), 4 * utenti->sizeHintForRow(0));
    }
}
