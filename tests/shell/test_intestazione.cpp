/*
 * Checks the letterhead, its copy between the user's version and the editor's, and the logo
 * caption with its picture. The option string holds one digit per position, the first for the mode
 * and the second for the frame, and absent positions read as zero. GeneralitàDocumento takes
 * source, destination and direction, and the direction decides whether the general alignment
 * travels. The caption has a display form, with a blank after each separator, and a clean form
 * that is the real path. Loading works on the clean path and rewrites the caption, so several
 * tests feed a caption back in.
 */
#include "shell/intestazione.h"
#include "shell/logo.h"
#include "supporto/figure_di_prova.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/sistema_di_prova.h"

#include <gtest/gtest.h>

// Copying into the editor pads the options with zeros to five digits: "01" becomes "01000", and
// "00000" once the frame is cleared.
TEST(Intestazione, LeOpzioniMancantiValgonoZeroETornanoConCinqueCifre) {
    Intestazione utente;
    utente.opzioni = "01";
    EXPECT_EQ(utente.modo(), 0);
    EXPECT_TRUE(utente.riquadrata());
    // Positions count from 1, so 3 to 5 lie past the end of "01" and must read as 0 instead of
    // indexing outside the string.
    for (int p = 3; p <= 5; ++p) EXPECT_EQ(utente.cifraOpzione(p), 0);

    Intestazione editor;
    GeneralitàDocumento(utente, editor, VersoCopia::NellEditor);
    EXPECT_EQ(editor.opzioni, QString("01000"));
    editor.impostaRiquadro(false);
    GeneralitàDocumento(editor, utente, VersoCopia::DallEditor);
    EXPECT_EQ(utente.opzioni, QString("00000"));

    Intestazione corta;
    corta.opzioni = "2";
    // The string grows just enough to hold the second digit: "2" becomes "21", not five digits.
    corta.impostaRiquadro(true);
    EXPECT_EQ(corta.opzioni, QString("21"));
    corta.opzioni = "3a"; // a character that is not a digit reads as 0
    EXPECT_EQ(corta.cifraOpzione(2), 0);
    EXPECT_EQ(corta.etichettaModo(), QString("NESSUNA INTESTAZIONE"));
    corta.opzioni = "2";
    EXPECT_EQ(corta.etichettaModo(), QString("STAMPA SU CARTA INTESTATA"));
    corta.opzioni = "1";
    EXPECT_TRUE(corta.etichettaModo().isEmpty());
}

TEST(Intestazione, CopiaNeiDueVersiEAllineamento) {
    Intestazione documento = Intestazione::predefinita();
    documento.righe[2] = {"Via Nuova", "Verdana", 11.25f, false, true, AllineaDestra};
    documento.didascaliaLogo = "/ home/ studio/ logo.png";
    documento.allineamento = AllineaDestra;
    Intestazione editor;
    editor.allineamento = AllineaSinistra;
    GeneralitàDocumento(documento, editor, VersoCopia::NellEditor);
    EXPECT_EQ(editor.righe, documento.righe);
    EXPECT_EQ(editor.didascaliaLogo, documento.didascaliaLogo);
    EXPECT_EQ(editor.allineamento, AllineaSinistra); // into the editor the option is not copied

    // Centring must reach the general option and the rows alike; the loop below would catch a
    // change made to the option alone.
    editor.allineaTutte(AllineaCentro);
    GeneralitàDocumento(editor, documento, VersoCopia::DallEditor);
    EXPECT_EQ(documento.allineamento, AllineaCentro);
    for (const RigaIntestazione& r : documento.righe) EXPECT_EQ(r.allineamento, AllineaCentro);
}

TEST(Intestazione, RigheIncorporateDelProgramma) {
    const Intestazione i = Intestazione::predefinita();
    EXPECT_EQ(i.opzioni, QString("01"));
    EXPECT_EQ(i.righe[0], (RigaIntestazione{"STUDIO TECNICO", "Arial", 12, true, true, 2}));
    // The sizes are multiples of a quarter, which a float holds exactly, so plain equality needs
    // no tolerance.
    EXPECT_EQ(i.righe[1].dimensione, 14.25f);
    EXPECT_EQ(i.righe[2].font, QString("MS Sans Serif"));
    // The row's own text is used as the expected text, so this compares just font, size, flags and
    // alignment.
    EXPECT_EQ(i.righe[4], (RigaIntestazione{i.righe[4].testo, "Arial", 8.25f, false, false, 2}));
    EXPECT_EQ(i.righe[6], (RigaIntestazione{"P. E. C", "MS Sans Serif", 9.75f, false, true, 2}));
    EXPECT_EQ(ETICHETTE_RIGHE_INTESTAZIONE[4], QString("P.IVA-Cod.Fiscale"));
}

TEST(DidascaliaLogo, FormaVisualizzataEPulitaConEntrambiISeparatori) {
    EXPECT_EQ(formaVisualizzataLogo("/home/studio/logo.png"), QString("/ home/ studio/ logo.png"));
    EXPECT_EQ(formaVisualizzataLogo("/ home/ studio/ logo.png"),
              QString("/ home/ studio/ logo.png")); // no doubled blanks
    EXPECT_EQ(formaPulitaLogo("/ home/ studio/ logo.png\r\rl'immagine memorizzata non esiste."),
              QString("/home/studio/logo.png"));
    // The older program's paths keep their backslashes.
    EXPECT_EQ(formaPulitaLogo("C:\\ Immagini\\ logo.jpg"), QString("C:\\Immagini\\logo.jpg"));
    EXPECT_EQ(formaVisualizzataLogo("C:\\Immagini\\logo.jpg"), QString("C:\\ Immagini\\ logo.jpg"));
    // The note starts with carriage returns, so no path stands before the first one and the clean
    // form is empty.
    EXPECT_TRUE(formaPulitaLogo("\r\r\rNESSUNA IMMAGINE CARICATA").isEmpty());
    // A bare file name without a separator does not count as a path.
    EXPECT_TRUE(formaPulitaLogo("logo.jpg").isEmpty());
}

TEST(DidascaliaLogo, IntestazioneDiDefaultNeiTreCasi) {
    SistemaDiProva sistemaProva;
    InterazioneScriptata interazioneProva;
    const QString figura = sistemaProva.radice() + "/Loghi/studio.png";
    scriveBytes(figura, pngDiProva(3, 2));

    Intestazione i;
    i.didascaliaLogo = figura;
    IntestazioneDiDefault(i);
    EXPECT_EQ(i.didascaliaLogo, formaVisualizzataLogo(figura));
    EXPECT_EQ(i.figuraLogo.bytes(), pngDiProva(3, 2));

    i.didascaliaLogo = sistemaProva.radice() + "/Loghi/sparito.jpg";
    IntestazioneDiDefault(i);
    EXPECT_EQ(i.didascaliaLogo,
              formaVisualizzataLogo(sistemaProva.radice() + "/Loghi/sparito.jpg") +
                  "\r\rl'immagine memorizzata non esiste.");
    // The picture from the first case was still held, so this proves that a missing file empties
    // it and no old image stays beside the new caption.
    EXPECT_TRUE(i.figuraLogo.vuota());
    // Loading again does not pile the notes up.
    const QString conNota = i.didascaliaLogo;
    IntestazioneDiDefault(i);
    EXPECT_EQ(i.didascaliaLogo, conNota);

    i.didascaliaLogo.clear();
    IntestazioneDiDefault(i);
    EXPECT_EQ(i.didascaliaLogo, QString("\r\r\rNESSUNA IMMAGINE CARICATA"));
    // Found, vanished or never chosen, the outcome is told in the caption and no message is
    // raised.
    EXPECT_TRUE(interazioneProva.messaggi().isEmpty());
}

// CaricaLogo rewrites the path it receives and returns whether a picture was loaded. Each failure
// must leave the logo empty, so a good picture is loaded before each failing case; otherwise the
// emptiness would prove nothing.
TEST(DidascaliaLogo, CaricaLogo) {
    SistemaDiProva sistemaProva;
    InterazioneScriptata interazioneProva;
    const QString figura = sistemaProva.radice() + "/Loghi/studio.bmp";
    const QString finta = sistemaProva.radice() + "/Loghi/finta.jpg";
    scriveBytes(figura, pngDiProva(4, 4)); // the content counts, not the name
    // The content starts with the letters of a bitmap signature but no image follows, so looking
    // at the signature alone would not be enough to refuse it.
    scriveBytes(finta, "BM non sono una figura");
    FiguraLogo logo;

    QString percorso = formaVisualizzataLogo(figura) + "\r\rnota";
    EXPECT_TRUE(CaricaLogo(percorso, logo));
    EXPECT_EQ(logo.bytes(), pngDiProva(4, 4));
    EXPECT_EQ(percorso, formaVisualizzataLogo(figura));

    // The blank before "manca" disappears from the result: the note is appended to the clean path,
    // not to the text received.
    percorso = sistemaProva.radice() + "/Loghi/ manca.bmp";
    EXPECT_FALSE(CaricaLogo(percorso, logo));
    EXPECT_EQ(percorso, sistemaProva.radice() +
                            "/Loghi/manca.bmp\r\n\r\nQuesta Immagine non è stata trovata");
    EXPECT_TRUE(logo.vuota());

    ASSERT_TRUE(CaricaLogo(percorso = figura, logo));
    percorso = finta;
    EXPECT_FALSE(CaricaLogo(percorso, logo));
    // One entry only: the file that was not found earlier raised no message, because that failure
    // is written in the caption.
    EXPECT_EQ(interazioneProva.messaggi(),
              QStringList{finta + "\r\n\r\nIl file selezionato non è un'Immagine riconosciuta "
                                  "dal Programma."});
    EXPECT_TRUE(logo.vuota());

    ASSERT_TRUE(CaricaLogo(percorso = figura, logo));
    percorso = "senza separatore";
    EXPECT_FALSE(CaricaLogo(percorso, logo));
    EXPECT_TRUE(logo.vuota());
    // With no separator there is no path to try, so the text stays as it was and gets no note.
    EXPECT_EQ(percorso, QString("senza separatore"));
}

TEST(DidascaliaLogo, LaFiguraViaggiaConLIntestazione) {
    Intestazione utente = Intestazione::predefinita();
    FiguraLogo figura;
    SistemaDiProva sistemaProva;
    scriveBytes(sistemaProva.radice() + "/logo.png", pngDiProva(2, 2));
    ASSERT_TRUE(figura.carica(sistemaProva.radice() + "/logo.png"));
    utente.figuraLogo = figura;
    Intestazione editor;
    GeneralitàDocumento(utente, editor, VersoCopia::NellEditor);
    EXPECT_EQ(editor.figuraLogo, figura);
    // An empty picture has to overwrite a full one; a copy that skipped it would leave a removed
    // logo in the user's letterhead.
    editor.figuraLogo.svuota();
    GeneralitàDocumento(editor, utente, VersoCopia::DallEditor);
    EXPECT_TRUE(utente.figuraLogo.vuota());
}
