/*
 * Checks how a finished print moves from the temporary file to the final copy in "AttiDefinitivi",
 * as RTF or PDF, and what the user is asked or told on the way. SalvaComeDOC prepares name and
 * notes; salvaDefinitivo and salvaPdf then do the saving, and the opening goes through the test
 * system, which records paths and programs instead of launching them. The tests look at three
 * things together: the bytes on disk, the messages shown and the paths opened. A question with no
 * queued answer fails the test, so the absence of risponde before a call also states that nothing
 * is asked there.
 */
#include "printing/opzionistampe.h"
#include "printing/rtf_di_prova.h"
#include "printing/stampa_di_prova.h"
#include "supporto/disco_pieno.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/sistema_di_prova.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {
// A user folder with one document of 2024 and a print already written into
// the temporary file.
class OpzioniStampe_ : public ::testing::Test {
protected:
    // The order of these members matters, since they are initialised as declared: the paths need
    // the root of sistemaProva, and opzioni needs temporaneo and documento.
    SistemaDiProva sistemaProva;
    InterazioneScriptata interazioneProva;
    QString anno = sistemaProva.radice() + "/Id_Rossi/2024";
    QString documento = anno + "/Verdi_012_0503";
    QString temporaneo = fileStampaTemporaneo(sistemaProva.cartellaLavoro() + "FileTemp.Rtf");
    QString definitivo = anno + "/AttiDefinitivi/Verdi_012_0503.Rtf";
    OpzioniStampe opzioni{temporaneo, documento};

    void SetUp() override {
        scriveBytes(documento, "\"\x01\"\r\n");
        scriveBytes(temporaneo, "{\\rtf1 prima}\r\n");
        // Despite the name this writes no final copy: it only sets the name, the notes and so the
        // destination used by the later saves.
        opzioni.SalvaComeDOC("Verdi_012_0503.Rtf", 2, NOTA_SALTO_PAGINA);
    }
    // Leaves the lock file beside the given path, as a word processor does while it has that
    // document open.
    static void blocca(const QString& percorso) { scriveBytes(fileBloccoWord(percorso), "x"); }
};
} // namespace

TEST_F(OpzioniStampe_, TestiECartellaAccantoAlDocumento) {
    EXPECT_EQ(fileStampaTemporaneo("/tmp/FileTemp.Rtf"), QString("/tmp/FileTemp.Rtf.rtf"));
    // The caption breaks its line with a lone CR, while the notes below use CR LF.
    EXPECT_EQ(opzioni.didascaliaSalva(),
              QString("Crea Documento di Stampa e Salva in \"AttiDefintivi\" come:\r"
                      "Verdi_012_0503.Rtf"));
    EXPECT_EQ(opzioni.note(),
              QString("PER LA STAMPA DEL DOCUMENTO RICHIESTO SELEZIONARE TRA LE OPZIONI "
                      "DISPONIBILI.\r\n\r\nSe si sceglie di SALVARE COME DEFINITIVO il documento "
                      "prodotto verrà salvato nella sottoCartella \"Atti Definitivi\" "
                      "automaticamente creata dal programma nella cartella del Lavoro corrente. "
                      "In tal caso il file sarà salvato con il nome: "
                      "\"...\\AttiDefinitivi\\Verdi_012_0503.Rtf\".N.B.: Se il documento da "
                      "salvare come definitivo presenta un salto pagina non desiderato, basta "
                      "cancellare uno o più righi per normalizzare il formato."));
    EXPECT_EQ(opzioni.cartellaDefinitiva(), anno + "/AttiDefinitivi/");
    EXPECT_EQ(opzioni.percorsoDefinitivo(), definitivo);
    // With no document open the year folder given by the caller is used.
    OpzioniStampe lista(temporaneo);
    // The fourth argument replaces the folder that is otherwise taken from the document's path.
    lista.SalvaComeDOC("Registro.Rtf", 2, "", anno);
    EXPECT_EQ(lista.percorsoDefinitivo(), anno + "/AttiDefinitivi/Registro.Rtf");
    EXPECT_TRUE(OpzioniStampe::testoElenco().endsWith("Doppio-CLICK su uno di essi per aprirlo."));
    EXPECT_TRUE(OpzioniStampe::testoCartella().contains("superiore,  e di operare"));
}

TEST_F(OpzioniStampe_, SalvaComeDefinitivoEApre) {
    // Asking for the list before "AttiDefinitivi" exists gives an empty list, not an error.
    EXPECT_TRUE(opzioni.elencoFile().isEmpty());
    ASSERT_TRUE(opzioni.salvaDefinitivo());
    EXPECT_EQ(bytesDi(definitivo), QByteArray("{\\rtf1 prima}\r\n"));
    EXPECT_EQ(sistemaProva.aperti, std::vector<QString>{definitivo});
    EXPECT_EQ(opzioni.elencoFile(), QStringList{"Verdi_012_0503.Rtf"});
    EXPECT_TRUE(interazioneProva.messaggi().isEmpty());
}

TEST_F(OpzioniStampe_, SovrascritturaChiesta) {
    ASSERT_TRUE(opzioni.salvaDefinitivo());
    scriveBytes(temporaneo, "{\\rtf1 dopo}\r\n");
    interazioneProva.risponde(Risposta::No);
    // A No counts as not saved: the old bytes stay and the file is not opened either, so the count
    // below is still the 1 of the first save.
    EXPECT_FALSE(opzioni.salvaDefinitivo());
    EXPECT_EQ(interazioneProva.ultimoMessaggio(),
              QString("Un file con lo stesso nome già esiste. Lo si vuole sovrascrivere ?"));
    EXPECT_EQ(interazioneProva.eventi().back().pulsanti, Pulsanti::SiNo);
    EXPECT_EQ(bytesDi(definitivo), QByteArray("{\\rtf1 prima}\r\n"));
    EXPECT_EQ(sistemaProva.aperti.size(), 1u);

    interazioneProva.risponde(Risposta::Si);
    EXPECT_TRUE(opzioni.salvaDefinitivo());
    EXPECT_EQ(bytesDi(definitivo), QByteArray("{\\rtf1 dopo}\r\n"));
    EXPECT_EQ(sistemaProva.aperti.size(), 2u);
    EXPECT_TRUE(interazioneProva.copioneFinito());
}

TEST_F(OpzioniStampe_, DefinitivoApertoNelProgrammaDiVideoscrittura) {
    ASSERT_TRUE(opzioni.salvaDefinitivo());
    blocca(definitivo);
    scriveBytes(temporaneo, "{\\rtf1 dopo}\r\n");
    // A final copy exists, yet no answer is queued: the lock is checked before the overwrite
    // question, and the busy message is the only one shown.
    EXPECT_FALSE(opzioni.salvaDefinitivo());
    EXPECT_EQ(interazioneProva.messaggi(),
              QStringList{"Il Programma di VideoScrittura è ancora occupato con la lettura del "
                          "File Verdi_012_0503.Rtf\rPer continuare occorre chiuderlo."});
    EXPECT_EQ(bytesDi(definitivo), QByteArray("{\\rtf1 prima}\r\n"));
    EXPECT_EQ(sistemaProva.aperti.size(), 1u);
}

TEST_F(OpzioniStampe_, TemporaneoMancante) {
    QFile::remove(temporaneo);
    EXPECT_FALSE(opzioni.salvaDefinitivo());
    // With no earlier copy the message stops here; when there is one, a further clause says that
    // it was left as it was.
    EXPECT_EQ(interazioneProva.messaggi(),
              QStringList{"Il file «" + temporaneo +
                          "» non esiste.\r\nIl documento non è stato salvato come definitivo."});
    // The temporary file is checked before the folder is created, so a failed save leaves no empty
    // "AttiDefinitivi" behind.
    EXPECT_FALSE(QDir(anno + "/AttiDefinitivi").exists());
    EXPECT_TRUE(sistemaProva.aperti.empty());
}

// A copy already saved as final may be the only one left of an earlier
// print: a new save that cannot be completed leaves it as it was, says why,
// and does not ask before it knows it can replace it.
TEST_F(OpzioniStampe_, UnSalvataggioNonRiuscitoLasciaLaCopiaPrecedente) {
    const QString restaComEra = "\r\nIl documento non è stato salvato come definitivo: la copia "
                                "già presente in \"AttiDefinitivi\" resta com'era.";
    ASSERT_TRUE(opzioni.salvaDefinitivo());
    const QByteArray prima = bytesDi(definitivo);

    // The temporary print is gone: nothing is asked.
    QFile::remove(temporaneo);
    EXPECT_FALSE(opzioni.salvaDefinitivo());
    EXPECT_EQ(interazioneProva.messaggi(),
              QStringList{"Il file «" + temporaneo + "» non esiste." + restaComEra});
    EXPECT_EQ(bytesDi(definitivo), prima);

    // The new copy cannot be written in full (the disk is full).
    interazioneProva.azzera();
    // Written before the disk fills up, because the failure wanted is that of the final copy and
    // not of the temporary print.
    scriveBytes(temporaneo, QByteArray(4096, 'x'));
    interazioneProva.risponde(Risposta::Si);
    {
        // With 4096 bytes to save, a limit of 1024 stops the write part way. The block ends the
        // limit before the checks that follow.
        DiscoPieno pieno(1024);
        ASSERT_TRUE(pieno.attivo);
        EXPECT_FALSE(opzioni.salvaDefinitivo());
    }
    ASSERT_EQ(interazioneProva.messaggi().size(), 2);
    // Here the question does come first: the source can be read, and the failure shows up only
    // while writing, after the Yes.
    EXPECT_EQ(interazioneProva.messaggi()[0], DOMANDA_SOVRASCRIVE);
    EXPECT_TRUE(interazioneProva.messaggi()[1].startsWith("Impossibile scrivere il file"));
    EXPECT_TRUE(interazioneProva.messaggi()[1].endsWith(restaComEra));
    EXPECT_EQ(bytesDi(definitivo), prima);
    // Hidden files are listed too, so a leftover whose name starts with a dot would be noticed.
    EXPECT_EQ(QDir(anno + "/AttiDefinitivi").entryList(QDir::Files | QDir::Hidden),
              QStringList{"Verdi_012_0503.Rtf"}); // no half-written copy beside it
    EXPECT_EQ(sistemaProva.aperti.size(), 1u);
    EXPECT_TRUE(interazioneProva.copioneFinito());
}

TEST_F(OpzioniStampe_, FileTemporaneoECartella) {
    EXPECT_TRUE(opzioni.apreTemporaneo());
    EXPECT_EQ(sistemaProva.aperti, std::vector<QString>{temporaneo});
    // Opening the temporary print does not create the folder of the final copies; opening that
    // folder, just below, does.
    EXPECT_FALSE(QDir(anno + "/AttiDefinitivi").exists());

    EXPECT_TRUE(opzioni.apreCartella());
    EXPECT_TRUE(QDir(anno + "/AttiDefinitivi").exists());
    EXPECT_EQ(sistemaProva.aperti.back(), anno + "/AttiDefinitivi/");

    scriveBytes(anno + "/AttiDefinitivi/Vecchio.DOC", "x");
    scriveBytes(anno + "/AttiDefinitivi/nota.txt", "x");
    // The list keeps word processor documents whatever the case of the extension: .DOC is in, .txt
    // is out.
    EXPECT_EQ(opzioni.elencoFile(), QStringList{"Vecchio.DOC"});
    EXPECT_TRUE(opzioni.apreElencato("Vecchio.DOC"));
    EXPECT_EQ(sistemaProva.aperti.back(), anno + "/AttiDefinitivi/Vecchio.DOC");
    // The file may vanish between the listing and the double click, so a missing one gives a
    // message and false.
    EXPECT_FALSE(opzioni.apreElencato("Sparito.rtf"));
    EXPECT_EQ(interazioneProva.messaggi(), QStringList{"il file è stato eliminato."});
}

TEST_F(OpzioniStampe_, ControllaWordSulFileTemporaneo) {
    EXPECT_EQ(fileBloccoWord(temporaneo),
              sistemaProva.cartellaLavoro() + ".~lock.FileTemp.Rtf.rtf#");
    // ControllaWord reports through its argument, emptying the path when the file is locked. It
    // works on a copy here so that temporaneo stays usable for the checks below.
    QString percorso = temporaneo;
    ControllaWord(percorso);
    EXPECT_EQ(percorso, temporaneo);
    EXPECT_TRUE(AprePerWord(temporaneo));

    blocca(temporaneo);
    ControllaWord(percorso);
    EXPECT_TRUE(percorso.isEmpty());
    EXPECT_EQ(interazioneProva.ultimoMessaggio(),
              QString("Il Programma di VideoScrittura è ancora occupato con la lettura del File "
                      "Temporaneo\rPer continuare occorre chiuderlo."));

    // A print started now writes nothing.
    impostaValutaAnno(2024);
    ValutaDiProva valuta;
    impostaValutaAnno(2024);
    // The lock is still in place from the check above, so the print gives up before touching the
    // temporary file and its old bytes survive.
    EXPECT_EQ(StampaFattura(fatturaDiEsempio(), opzioni, documento), EsitoStampa::Occupata);
    EXPECT_EQ(bytesDi(temporaneo), QByteArray("{\\rtf1 prima}\r\n"));
}

TEST_F(OpzioniStampe_, StampaDellaFatturaPreparaIlDefinitivo) {
    ValutaDiProva valuta;
    impostaValutaAnno(2024);
    // Built without a document: the destination checked below comes from the path handed to
    // StampaFattura, which also sets the name and the notes.
    OpzioniStampe altre(temporaneo);
    const DatiStampaFattura dati = fatturaDiEsempio();
    ASSERT_EQ(StampaFattura(dati, altre, documento), EsitoStampa::Scritta);
    EXPECT_EQ(bytesDi(temporaneo), rtfFattura(dati));
    EXPECT_EQ(altre.nome(), QString("Verdi_012_0503.Rtf"));
    EXPECT_EQ(altre.percorsoDefinitivo(), definitivo);
    EXPECT_TRUE(altre.note().endsWith(NOTA_SALTO_PAGINA));
    EXPECT_TRUE(sistemaProva.aperti.empty()); // the dialog opens, not the print
}

namespace {
// LibreOffice played by the test system: the PDF written into --outdir.
int convertePdf(const QString&, const QStringList& argomenti) {
    // The output folder is the argument after --outdir and the source is the last one.
    // completeBaseName drops only the last extension, so Verdi_012_0503.Rtf becomes
    // Verdi_012_0503.pdf.
    const QString cartella = argomenti[argomenti.indexOf("--outdir") + 1];
    const QString rtf = argomenti.back();
    scriveBytes(cartella + "/" + QFileInfo(rtf).completeBaseName() + ".pdf", "%PDF-1.7");
    return 0;
}
} // namespace

TEST_F(OpzioniStampe_, SalvaComePdfAccantoAllRtf) {
    const QString pdf = anno + "/AttiDefinitivi/Verdi_012_0503.pdf";
    EXPECT_EQ(opzioni.percorsoPdf(), pdf);
    sistemaProva.programmiInstallati << "soffice";
    sistemaProva.esecuzione = convertePdf;
    // One call leaves two files: the RTF is saved as final first, then that copy is converted.
    // Only the PDF is opened.
    ASSERT_TRUE(opzioni.salvaPdf());
    EXPECT_EQ(bytesDi(definitivo), QByteArray("{\\rtf1 prima}\r\n"));
    EXPECT_EQ(bytesDi(pdf), QByteArray("%PDF-1.7"));
    EXPECT_EQ(sistemaProva.aperti, std::vector<QString>{pdf});
    ASSERT_EQ(sistemaProva.eseguiti.size(), 1u);
    const QStringList argomenti = sistemaProva.eseguiti[0].second;
    EXPECT_EQ(sistemaProva.eseguiti[0].first, "/usr/bin/soffice");
    // A profile of its own keeps the conversion apart from a LibreOffice the user may already have
    // open.
    EXPECT_TRUE(argomenti[0].startsWith("-env:UserInstallation=file://"));
    // Converted in the program's own folder, then put in place.
    EXPECT_EQ(argomenti.mid(1),
              QStringList({"--headless", "--convert-to", "pdf", "--outdir",
                           sistemaProva.cartellaLavoro() + "ConversionePdf/", definitivo}));
    EXPECT_FALSE(QFileInfo::exists(sistemaProva.cartellaLavoro() +
                                   "ConversionePdf/Verdi_012_0503.pdf"));
    EXPECT_TRUE(interazioneProva.messaggi().isEmpty());

    // Again: one question for both files; No leaves them.
    interazioneProva.risponde(Risposta::No);
    EXPECT_FALSE(opzioni.salvaPdf());
    EXPECT_EQ(interazioneProva.ultimoMessaggio(), DOMANDA_SOVRASCRIVE);
    // The No is taken before the converter starts, so the program has still run only once.
    EXPECT_EQ(sistemaProva.eseguiti.size(), 1u);
    // A PDF left alone also asks before it is replaced.
    QFile::remove(definitivo);
    interazioneProva.risponde(Risposta::Si);
    EXPECT_TRUE(opzioni.salvaPdf());
    EXPECT_TRUE(interazioneProva.copioneFinito());
}

TEST_F(OpzioniStampe_, SenzaLibreOfficeUnMessaggioENessunFile) {
    // No program is installed in the test system at this point. That is found out before anything
    // is saved, so not even the RTF is written.
    EXPECT_FALSE(opzioni.salvaPdf());
    EXPECT_EQ(interazioneProva.messaggi(), QStringList{MESSAGGIO_SENZA_LIBREOFFICE});
    EXPECT_FALSE(QFileInfo::exists(definitivo));
    EXPECT_TRUE(sistemaProva.aperti.empty());

    // LibreOffice found under its other name, but the conversion fails.
    sistemaProva.programmiInstallati << "libreoffice";
    // A non-zero exit code stands for a failed conversion.
    sistemaProva.esecuzione = [](const QString&, const QStringList&) { return 1; };
    EXPECT_FALSE(opzioni.salvaPdf());
    EXPECT_EQ(interazioneProva.ultimoMessaggio(),
              "LibreOffice non è riuscito a creare il PDF " + opzioni.percorsoPdf() +
                  ".\r\nIl documento è stato salvato come definitivo in RTF.");
    // Unlike the case with no LibreOffice, the RTF was already saved when the conversion failed,
    // and it stays; the message says so. Nothing is opened, although the final copy is there.
    EXPECT_TRUE(QFileInfo::exists(definitivo));
    EXPECT_TRUE(sistemaProva.aperti.empty());
}
