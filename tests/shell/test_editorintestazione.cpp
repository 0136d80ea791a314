#include "shell/caratteriintestazione.h"
#include "shell/editorintestazione.h"
#include "shell/predefiniti.h"
#include "supporto/documento_aperto_di_prova.h"
#include "supporto/figure_di_prova.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The families of a machine with fonts-liberation and fonts-dejavu.
const QStringList INSTALLATI = {"DejaVu Sans",     "DejaVu Sans Mono", "DejaVu Serif",
                                "Liberation Mono", "Liberation Sans",  "Liberation Sans Narrow",
                                "Liberation Serif", "Noto Color Emoji"};

// The user Rossi with his defaults file, the program started on 2024 with
// the list shown; the letterhead editor made as the main window makes it.
class EditorDiProva : public ::testing::Test, public DocumentoApertoDiProva {
protected:
    std::unique_ptr<EditorIntestazione> editor;

    QString fileDefault() const { return sistemaProva.cartellaProgramma() + "/Id_Rossi/Default"; }
    static Intestazione intestazioneDiRossi() {
        Intestazione i = Intestazione::predefinita();
        i.righe[0].testo = "STUDIO ROSSI";
        i.righe[1].testo = "Ing. Mario Rossi";
        i.opzioni = "01";
        return i;
    }
    // What the defaults file holds now.
    Intestazione predefinitiSuDisco() const {
        Intestazione i;
        DatiDichiarazioni d;
        LeggeDefault(fileDefault(), i, d);
        return i;
    }
    // The program started anew (after documents were written), the editor
    // made again on it.
    void riavvia() {
        editor.reset();
        avvia(2024);
        editor = std::make_unique<EditorIntestazione>(*comandi);
        editor->impostaFontsInstallati(INSTALLATI);
    }
    void SetUp() override {
        SalvaDefault(fileDefault(), intestazioneDiRossi(), DatiDichiarazioni());
        riavvia();
    }
};

} // namespace

TEST(CaratteriIntestazione, FontUtiliConISostitutiInstallati) {
    Intestazione i = Intestazione::predefinita();
    i.righe[3].font = "Vecchio Font";
    const QStringList utili = FontsUtili(false, INSTALLATI, i);
    // The older names that have an installed stand-in, the stand-ins, the
    // lines' fonts; not the installed fonts of no use, nor useful fonts
    // that nothing stands in for.
    for (const char* atteso : {"Arial", "MS Sans Serif", "Times New Roman", "Courier", "Verdana",
                               "Liberation Sans", "Liberation Serif", "DejaVu Sans",
                               "Vecchio Font"})
        EXPECT_TRUE(utili.contains(atteso)) << atteso;
    for (const char* escluso : {"Noto Color Emoji", "Algerian", "Calibri", "Rockwell"})
        EXPECT_FALSE(utili.contains(escluso)) << escluso;
    QStringList ordinati = utili;
    std::sort(ordinati.begin(), ordinati.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(utili, ordinati);
    EXPECT_EQ(utili.count("Arial"), 1);

    const QStringList tutti = FontsUtili(true, INSTALLATI, i);
    EXPECT_TRUE(tutti.contains("Noto Color Emoji"));
    EXPECT_TRUE(tutti.contains("Arial")); // through its stand-in
    EXPECT_TRUE(tutti.contains("Vecchio Font"));

    EXPECT_EQ(sostitutiFont("arial").value(0), QString("Liberation Sans"));
    EXPECT_TRUE(sostitutiFont("Algerian").isEmpty());
}

TEST(CaratteriIntestazione, FamigliaDaMostrare) {
    struct Caso {
        const char* nome;
        QStringList installati;
        const char* atteso;
    } casi[] = {
        {"Arial", INSTALLATI, "Liberation Sans"},        // the first stand-in installed
        {"arial", {"Arimo", "DejaVu Sans"}, "Arimo"},    // without regard to case, in order
        {"MS Sans Serif", INSTALLATI, "DejaVu Sans"},
        {"Liberation Serif", INSTALLATI, "Liberation Serif"}, // installed: itself
        {"Arial", {"Arial", "Liberation Sans"}, "Arial"},
        {"Algerian", INSTALLATI, "Algerian"},            // no stand-in: the name as it is
        {"Calibri", INSTALLATI, "Calibri"},              // no stand-in installed
    };
    for (const Caso& c : casi)
        EXPECT_EQ(famigliaDaMostrare(c.nome, c.installati), QString(c.atteso)) << c.nome;
}

TEST(CaratteriIntestazione, OpzioneDellaDimensione) {
    struct Caso {
        double dimensione;
        int opzione;
    };
    // Size - 7, rounded, within the options "7" (0) to "16" (9).
    for (const Caso& c : {Caso{5, 0}, Caso{7, 0}, Caso{8.25, 1}, Caso{9.75, 3}, Caso{12, 5},
                          Caso{12.5, 6}, Caso{14.25, 7}, Caso{16, 9}, Caso{20, 9}, Caso{NAN, 0}})
        EXPECT_EQ(EditorIntestazione::opzioneDimensione(c.dimensione), c.opzione) << c.dimensione;
    for (int r = 0; r < RIGHE_INTESTAZIONE; ++r) {
        EXPECT_EQ(EditorIntestazione::rigaConFreccia(r, true), r == 0 ? 6 : r - 1);
        EXPECT_EQ(EditorIntestazione::rigaConFreccia(r, false), r == 6 ? 0 : r + 1);
    }
}

TEST_F(EditorDiProva, SiApreSulleIntestazioniDellUtente) {
    editor->apre();
    EXPECT_FALSE(editor->documentoAperto());
    EXPECT_EQ(editor->intestazione().righe[1].testo, QString("Ing. Mario Rossi"));
    EXPECT_EQ(editor->intestazione().opzioni, QString("01000")); // five digits in the editor
    EXPECT_EQ(editor->rigaCorrente(), 0);
    EXPECT_EQ(editor->nomeFontSelezionato(), QString("Arial"));
    EXPECT_EQ(editor->opzioneDimensione(), 5); // 12 points
    EXPECT_FALSE(editor->modificato());
    EXPECT_TRUE(editor->pannelloStile());
    EXPECT_FALSE(editor->pannelloCartelle());
    EXPECT_EQ(editor->testoComando(),
              QString("APPLICA stile selezionato\nal rigo corrente\ndelle INTESTAZIONI"));
    EXPECT_EQ(editor->didascaliaLogo(), QString("\r\r\rNESSUNA IMMAGINE CARICATA"));
    EXPECT_EQ(editor->cartelle().cartella() + "/", stato.CartellaUtente);

    // The modes: the panels, the big button, the mode's label.
    const struct {
        int modo;
        bool stile, cartelle;
        const char* comando;
        const char* etichetta;
    } modi[] = {{1, false, true, "Explorer di Windows", ""},
                {2, false, false, "", "STAMPA SU CARTA INTESTATA"},
                {3, false, false, "", "NESSUNA INTESTAZIONE"},
                {0, true, false, nullptr, ""}};
    for (const auto& m : modi) {
        editor->Option1_Click(m.modo);
        EXPECT_EQ(editor->modo(), m.modo);
        EXPECT_EQ(editor->pannelloStile(), m.stile);
        EXPECT_EQ(editor->pannelloCartelle(), m.cartelle);
        if (m.comando) {
            EXPECT_EQ(editor->testoComando(), QString(m.comando));
        }
        EXPECT_EQ(editor->etichettaModo(), QString(m.etichetta));
    }
    EXPECT_TRUE(editor->modificato());
}

TEST_F(EditorDiProva, RigheStileEFontDelRigoCorrente) {
    editor->apre();
    // Typing: TAB and the other control characters go; the same text is no change.
    EXPECT_EQ(editor->txtUtente_Change(1, "Ing. Mario Rossi"), QString("Ing. Mario Rossi"));
    EXPECT_FALSE(editor->modificato());
    EXPECT_EQ(editor->txtUtente_Change(2, "Via\tRoma 1\r\n"), QString("ViaRoma 1"));
    EXPECT_EQ(editor->intestazione().righe[2].testo, QString("ViaRoma 1"));
    EXPECT_TRUE(editor->modificato());

    // The current line's font, size, bold and italic.
    editor->txtUtente_GotFocus(2); // MS Sans Serif 9.75 bold
    EXPECT_EQ(editor->rigaCorrente(), 2);
    EXPECT_EQ(editor->nomeFontSelezionato(), QString("MS Sans Serif"));
    EXPECT_EQ(editor->opzioneDimensione(), 3); // "10"
    editor->opzioneDimensione_Click(9);
    EXPECT_EQ(editor->intestazione().righe[2].dimensione, 16.0f);
    editor->grassetto_Click(false);
    editor->corsivo_Click(true);
    EXPECT_FALSE(editor->intestazione().righe[2].grassetto);
    EXPECT_TRUE(editor->intestazione().righe[2].corsivo);

    // The font chosen in the list goes to the current line with APPLICA.
    editor->selezionaFont(int(editor->fonts().indexOf("Times New Roman")));
    EXPECT_EQ(editor->intestazione().righe[2].font, QString("MS Sans Serif")); // not yet
    editor->comando_Click();
    EXPECT_EQ(editor->intestazione().righe[2].font, QString("Times New Roman"));

    // A line in a font the list lacks: added, and selected.
    editor->intestazione().righe[5].font = "Font Raro";
    editor->txtUtente_GotFocus(5);
    EXPECT_EQ(editor->nomeFontSelezionato(), QString("Font Raro"));
    EXPECT_TRUE(editor->fonts().contains("Font Raro"));
    // Every font, and back: the selection stays.
    editor->tuttiIFonts_Click(true);
    EXPECT_TRUE(editor->fonts().contains("Noto Color Emoji"));
    EXPECT_EQ(editor->nomeFontSelezionato(), QString("Font Raro"));
    editor->tuttiIFonts_Click(false);
    EXPECT_FALSE(editor->fonts().contains("Noto Color Emoji"));

    // The alignment marks the editor only: nothing is saved.
    editor->allineamento_Click(AllineaDestra);
    for (const RigaIntestazione& r : editor->intestazione().righe)
        EXPECT_EQ(r.allineamento, AllineaDestra);
    EXPECT_EQ(predefinitiSuDisco().righe[0].allineamento, AllineaCentro);
    EXPECT_EQ(stato.intestazioneUtente.righe[0].allineamento, AllineaCentro);
}

TEST_F(EditorDiProva, UnPuntoInPiuQuandoIlFontPrendeUnaDimensioneMinore) {
    editor->apre();
    // A platform that gives whole pixels at 96 dpi (sizes in steps of 0.75).
    editor->impostaDimensioneEffettiva(
        [](const QString&, double punti) { return std::round(punti * 96 / 72) * 72 / 96; });
    editor->opzioneDimensione_Click(3); // "10" takes 9.75: one point more
    EXPECT_EQ(editor->intestazione().righe[0].dimensione, 11.25f);
    editor->opzioneDimensione_Click(2); // "9" takes 9
    EXPECT_EQ(editor->intestazione().righe[0].dimensione, 9.0f);
    editor->opzioneDimensione_Click(7); // "14" takes 14.25
    EXPECT_EQ(editor->intestazione().righe[0].dimensione, 14.25f);
    EXPECT_EQ(editor->opzioneDimensione(), 7);
}

TEST_F(EditorDiProva, SalvaEChiudeScriveIPredefiniti) {
    editor->apre();
    // Nothing changed: "Chiude" writes nothing.
    const QByteArray prima = bytesDi(fileDefault());
    scriveBytes(stato.FileRtfTemporaneo + "PRV", "anteprima");
    EXPECT_TRUE(editor->chiude());
    EXPECT_EQ(bytesDi(fileDefault()), prima);
    EXPECT_FALSE(QFile::exists(stato.FileRtfTemporaneo + "PRV"));

    editor->apre();
    editor->txtUtente_Change(1, "Ing. Carlo Bianchi");
    editor->Option1_Click(ModoNessuna);
    EXPECT_TRUE(editor->chiude());
    EXPECT_FALSE(editor->modificato());
    EXPECT_TRUE(interazione.messaggi().isEmpty());
    EXPECT_EQ(stato.intestazioneUtente.righe[1].testo, QString("Ing. Carlo Bianchi"));
    const Intestazione salvata = predefinitiSuDisco();
    EXPECT_EQ(salvata.righe[1].testo, QString("Ing. Carlo Bianchi"));
    EXPECT_EQ(salvata.opzioni, QString("31000"));

    // Defaults that cannot be written: the message, the editor stays open
    // with its change and the main window keeps what it had.
    editor->apre();
    editor->txtUtente_Change(1, "Ing. Anna Verdi");
    vietaScrittura(sistemaProva.cartellaProgramma() + "/Id_Rossi", "prova");
    EXPECT_FALSE(editor->chiude());
    consenteScrittura(sistemaProva.cartellaProgramma() + "/Id_Rossi");
    EXPECT_EQ(interazione.messaggi().size(), 1);
    EXPECT_TRUE(editor->modificato());
    EXPECT_EQ(stato.intestazioneUtente.righe[1].testo, QString("Ing. Carlo Bianchi"));
    EXPECT_EQ(editor->intestazione().righe[1].testo, QString("Ing. Anna Verdi"));
}

TEST_F(EditorDiProva, AnnullaRiprendeDallaFinestraPrincipale) {
    editor->apre();
    editor->txtUtente_Change(0, "ALTRO STUDIO");
    editor->allineamento_Click(AllineaSinistra);
    interazione.risponde(Risposta::No);
    EXPECT_FALSE(editor->annulla());
    EXPECT_EQ(editor->intestazione().righe[0].testo, QString("ALTRO STUDIO"));
    interazione.risponde(Risposta::Si);
    EXPECT_TRUE(editor->annulla());
    EXPECT_EQ(interazione.eventi().back().testo,
              QString("Sicuro di volere annullare le modifiche apportate alle intestazioni non "
                      "ancora salvate ??"));
    EXPECT_EQ(interazione.eventi().back().pulsanti, Pulsanti::SiNo);
    EXPECT_EQ(editor->intestazione().righe[0].testo, QString("STUDIO ROSSI"));
    EXPECT_EQ(editor->allineamento(), AllineaCentro);
    EXPECT_FALSE(editor->modificato());

    // Closed without saving (the window hidden), the change waits for the
    // next opening on the same user.
    editor->txtUtente_Change(0, "IN SOSPESO");
    editor->apre();
    EXPECT_TRUE(editor->modificato());
    EXPECT_EQ(editor->intestazione().righe[0].testo, QString("IN SOSPESO"));
}

TEST_F(EditorDiProva, ConUnDocumentoApertoLavoraSulleSueIntestazioni) {
    Documento d = documentoVuotoDiProva();
    d.intestazione = intestazioneDiRossi();
    d.intestazione.righe[0].testo = "STUDIO DEL DOCUMENTO";
    scrive(2024, "Verdi_001_1003", d);
    riavvia();
    apre();
    editor->apre();
    EXPECT_TRUE(editor->documentoAperto());
    EXPECT_EQ(editor->intestazione().righe[0].testo, QString("STUDIO DEL DOCUMENTO"));

    editor->txtUtente_Change(0, "STUDIO CAMBIATO");
    interazione.risponde(Risposta::Si);
    editor->annulla(); // back from the document
    EXPECT_EQ(editor->intestazione().righe[0].testo, QString("STUDIO DEL DOCUMENTO"));

    // "Salva e Chiude": the note; the user's defaults stay as they were.
    const QByteArray predefiniti = bytesDi(fileDefault());
    editor->txtUtente_Change(0, "STUDIO CAMBIATO");
    EXPECT_TRUE(editor->chiude());
    EXPECT_EQ(interazione.ultimoMessaggio(),
              QString("N.B.: Le modifiche qui apportate diventeranno effettive solo dopo il "
                      "salvataggio dell'intero documento."));
    EXPECT_EQ(bytesDi(fileDefault()), predefiniti);

    // The frame box acts at once on the document, not on the defaults.
    editor->chRiquadro_Click(false);
    EXPECT_FALSE(comandi->documentoAperto.intestazione.riquadrata());
    EXPECT_TRUE(stato.intestazioneUtente.riquadrata());
    EXPECT_EQ(bytesDi(fileDefault()), predefiniti);

    // "Carica Dati di Default" and "Salva come Default".
    editor->caricaDefault();
    EXPECT_EQ(editor->intestazione().righe[0].testo, QString("STUDIO ROSSI"));
    EXPECT_TRUE(editor->modificato());
    editor->txtUtente_Change(6, "pec@example.it");
    EXPECT_TRUE(editor->salvaComeDefault());
    EXPECT_EQ(predefinitiSuDisco().righe[6].testo, QString("pec@example.it"));

    // Closing the document: the next opening starts afresh on the defaults.
    interazione.risponde(Risposta::No); // do not save the document
    comandi->wlFile_Click(4);
    editor->apre();
    EXPECT_FALSE(editor->documentoAperto());
    EXPECT_FALSE(editor->modificato());
    EXPECT_EQ(editor->intestazione().righe[6].testo, QString("pec@example.it"));
}

TEST_F(EditorDiProva, IlRiquadroDellEditorSalvaSubitoIPredefiniti) {
    editor->apre();
    editor->chRiquadro_Click(false);
    EXPECT_FALSE(editor->riquadrata());
    EXPECT_FALSE(stato.intestazioneUtente.riquadrata());
    EXPECT_EQ(predefinitiSuDisco().opzioni, QString("00"));
    EXPECT_FALSE(editor->modificato());

    // The main window's alignment too saves at once, and reaches the editor.
    stato.allineamentoUtente(AllineaDestra);
    EXPECT_EQ(predefinitiSuDisco().righe[4].allineamento, AllineaDestra);
    EXPECT_EQ(editor->intestazione().righe[4].allineamento, AllineaDestra);
}

TEST_F(EditorDiProva, IlLogoScelto) {
    const QString loghi = sistemaProva.radice() + "/Loghi";
    scriveBytes(loghi + "/a.png", pngDiProva(4, 2));
    scriveBytes(loghi + "/b.jpg", "non sono una figura");
    scriveBytes(loghi + "/c.PNG", pngDiProva(2, 4));
    scriveBytes(loghi + "/nota.txt", "x");
    // The user's logo is a.png.
    Intestazione conLogo = intestazioneDiRossi();
    conLogo.opzioni = "11000";
    conLogo.didascaliaLogo = loghi + "/a.png";
    SalvaDefault(fileDefault(), conLogo, DatiDichiarazioni());
    stato.InCaricamento = true;
    stato.LeggeDefault();

    editor->apre();
    EXPECT_TRUE(editor->pannelloCartelle());
    EXPECT_EQ(editor->didascaliaLogo(), formaVisualizzataLogo(loghi + "/a.png"));
    EXPECT_FALSE(editor->intestazione().figuraLogo.vuota());
    // The tree on the logo's folder, the pictures only, the logo selected.
    EXPECT_EQ(editor->cartelle().cartella(), loghi);
    EXPECT_EQ(editor->cartelle().file(), (QStringList{"a.png", "b.jpg", "c.PNG"}));
    EXPECT_EQ(editor->cartelle().fileSelezionato(), 0);
    EXPECT_FALSE(editor->ripristinoVisibile());

    // Another picture: the logo, the caption, "Ripristina immagine d'origine".
    editor->File1_Click(2);
    EXPECT_EQ(editor->intestazione().figuraLogo.bytes(), pngDiProva(2, 4));
    EXPECT_EQ(editor->intestazione().didascaliaLogo, formaVisualizzataLogo(loghi + "/c.PNG"));
    EXPECT_TRUE(editor->modificato());
    EXPECT_TRUE(editor->ripristinoVisibile());

    // A file that is not a picture: the message; the logo stays.
    editor->File1_Click(1);
    EXPECT_EQ(interazione.ultimoMessaggio(),
              loghi + "/b.jpg\r\n\r\nIl file selezionato non è un'Immagine riconosciuta dal "
                      "Programma.");
    EXPECT_EQ(editor->intestazione().figuraLogo.bytes(), pngDiProva(2, 4));

    editor->ripristinaImmagine();
    EXPECT_EQ(editor->intestazione().figuraLogo.bytes(), pngDiProva(4, 2));
    EXPECT_EQ(editor->cartelle().fileSelezionato(), 0);
    EXPECT_FALSE(editor->ripristinoVisibile());

    // The starting logo deleted meanwhile: the message, and it is forgotten.
    editor->File1_Click(2);
    QFile::remove(loghi + "/a.png");
    editor->aggiornaImmagini();
    editor->File1_Click(1); // now c.PNG
    EXPECT_EQ(interazione.ultimoMessaggio(),
              "L'immagine d'origine " + loghi + "/a.png è stata eliminata");
    EXPECT_FALSE(editor->ripristinoVisibile());

    // Saved: the defaults name the new picture; the main window carries it.
    EXPECT_TRUE(editor->chiude());
    EXPECT_EQ(formaPulitaLogo(predefinitiSuDisco().didascaliaLogo), loghi + "/c.PNG");
    EXPECT_EQ(stato.intestazioneUtente.figuraLogo.bytes(), pngDiProva(2, 4));
    // A new document of the user takes the picture with the letterhead.
    EXPECT_EQ(stato.documentoVuoto().intestazione.figuraLogo.bytes(), pngDiProva(2, 4));
}
