#pragma once

#include "shell/intestazione.h"
#include "system/gestionecartelle.h"

#include <QString>
#include <QStringList>

#include <functional>

class ComandiPrincipali;
class StatoShell;

// The letterhead editor (frmGeneralità, "Generalità Utente") without its
// window. It edits the letterhead of the editor (StatoShell::
// intestazioneEditor), which mirrors the one it was opened on: the main
// window's (the user's defaults) while no document is open, the open
// document's otherwise. The editor lives for the whole run: closing it only
// hides it, and what it holds stays for the next opening.
class EditorIntestazione {
public:
    explicit EditorIntestazione(ComandiPrincipali& comandi);
    EditorIntestazione(const EditorIntestazione&) = delete;
    EditorIntestazione& operator=(const EditorIntestazione&) = delete;

    StatoShell& stato() const;
    // The letterhead being edited.
    Intestazione& intestazione();
    const Intestazione& intestazione() const;
    // A document is open: the editor works on its letterhead.
    bool documentoAperto() const;

    // --- opening ---
    // AvviaGeneralità and the window shown. On another source than the last
    // time (another user, a document opened or closed) the editor starts
    // afresh: heading line 0 current, nothing modified, the folder tree on
    // the user folder. Every opening takes the logo shown as the starting
    // logo ("Ripristina immagine d'origine"), unless changes are pending,
    // and puts the folder tree on the logo's folder.
    void apre();

    // --- the heading mode (Option1: "Testuali", "Logo", "Carta Intestata",
    // "Nessuna intestazione") ---
    int modo() const { return intestazione().modo(); }
    void Option1_Click(int modo);
    // AttivaLogo: the style panel in mode 0, the folder panel in mode 1,
    // neither in modes 2 and 3.
    bool pannelloStile() const { return modo() == ModoTestuale; }
    bool pannelloCartelle() const { return modo() == ModoLogo; }
    // The big command button: "APPLICA stile selezionato" / "al rigo
    // corrente" / "delle INTESTAZIONI" (three lines) in mode 0, "Explorer di
    // Windows" in mode 1; empty (hidden) in the other modes.
    QString testoComando() const;
    // The mode label: "STAMPA SU CARTA INTESTATA" or "NESSUNA INTESTAZIONE".
    QString etichettaModo() const { return intestazione().etichettaModo(); }

    // --- the seven heading lines ---
    int rigaCorrente() const { return corrente; }
    // txtUtente_GotFocus: the line becomes current; its font is selected in
    // the font list (added to it when missing).
    void txtUtente_GotFocus(int riga);
    // Typing in a line: TAB and other control characters go (a line is one
    // line of the defaults file); any other change marks the editor. Returns
    // the text the line box must show.
    QString txtUtente_Change(int riga, const QString& testo);
    // Up and Down in a line: the line above or below, from the first to the
    // last and from the last to the first.
    static int rigaConFreccia(int riga, bool su);

    // --- the style of the current line ---
    // The size option selected for the current line: size - 7 rounded,
    // clamped to the ten options "7" to "16" (0 to 9).
    int opzioneDimensione() const;
    static int opzioneDimensione(double dimensione);
    // A size option (0 to 9 for "7" to "16"): the current line's size is its
    // number; when the font then takes a smaller whole size, one point more.
    void opzioneDimensione_Click(int opzione);
    // The size a font really takes at a requested size (the windows ask the
    // platform's fonts; by default the size itself).
    void impostaDimensioneEffettiva(std::function<double(const QString&, double)> funzione);
    void grassetto_Click(bool grassetto);
    void corsivo_Click(bool corsivo);
    // The alignment option: all seven lines take it (the editor is marked).
    int allineamento() const { return intestazione().allineamento; }
    void allineamento_Click(int allineamento);
    // The frame box (CambiaOpzioni): written into the editor's options and
    // into the letterhead it was opened on, at once; with no document open
    // the user's defaults are saved.
    bool riquadrata() const { return intestazione().riquadrata(); }
    void chRiquadro_Click(bool riquadro);

    // --- the font list ---
    // The installed families (the windows give the platform's).
    void impostaFontsInstallati(const QStringList& famiglie);
    const QStringList& fonts() const { return elencoFonts; }
    bool tuttiIFonts() const { return tutti; }
    // "Visualizza tutti i Fonts disponibili": every font or the useful ones
    // (FontsUtili); the selected font stays selected.
    void tuttiIFonts_Click(bool tuttiIFonts);
    int fontSelezionato() const { return selezionato; }
    QString nomeFontSelezionato() const;
    // Moving in the list: the sample shows the selected font (EsempioFont).
    void selezionaFont(int indice);
    // The big command button in mode 0: the selected font becomes the
    // current line's; a real change marks the editor. In mode 1 it opens the
    // file manager on the folder shown.
    void comando_Click();

    // --- the logo (mode 1) ---
    GestioneCartelle& cartelle() { return albero; }
    const GestioneCartelle& cartelle() const { return albero; }
    // The picture files offered.
    inline static const QString MODELLO_IMMAGINI = QStringLiteral("*.bmp;*.jpg;*.jpeg;*.png");
    // The logo caption as the editor shows it (AttivaLogo): CR CR CR "NESSUNA
    // IMMAGINE CARICATA" when it names no file and there is no picture.
    QString didascaliaLogo() const;
    // A file of the picture list selected: loaded as the logo (CaricaLogo).
    // A file that is not a picture leaves the logo as it was.
    void File1_Click(int indice);
    // "Ripristina immagine d'origine" is shown.
    bool ripristinoVisibile() const { return ripristino; }
    // "Ripristina immagine d'origine": the starting logo's file selected again.
    void ripristinaImmagine();
    // Timer1: the picture list anew when the folder's files changed.
    bool aggiornaImmagini() { return albero.aggiornaFile(); }

    // --- the save bar and the default commands ---
    bool modificato() const { return cambiato; }
    // cmdOK(0), "Chiude" / "Salva e Chiude": after a change, with no
    // document open, the letterhead goes to the main window and the user's
    // defaults are saved (when they cannot be, the editor stays open with its
    // changes and this gives false); with a document open the N.B. message.
    // Then the preview file goes and the editor is clean.
    bool chiude();
    // cmdOK(1), "Annulla": after the question, the letterhead back from the
    // main window or the document. True when it was taken back.
    bool annulla();
    // "Carica Dati di Default" and "Salva come Default" (shown only while a
    // document is open): the user's defaults into the editor (marked), and
    // the editor's letterhead saved as the user's defaults.
    void caricaDefault();
    bool salvaComeDefault();

    inline static const QString TITOLO = QStringLiteral("Generalità Utente");
    inline static const QString DOMANDA_ANNULLA = QStringLiteral(
        "Sicuro di volere annullare le modifiche apportate alle intestazioni non ancora salvate ??");
    inline static const QString NOTA_DOCUMENTO =
        QStringLiteral("N.B.: Le modifiche qui apportate diventeranno effettive solo dopo il "
                       "salvataggio dell'intero documento.");
    inline static const QString INVITO_IMMAGINI =
        QStringLiteral("Selezionare Cartelle e Files per caricare l'immagine desiderata");
    // The message when the starting logo's file is gone.
    static QString messaggioOrigineEliminata(const QString& percorso);

private:
    RigaIntestazione& riga() { return intestazione().righe[size_t(corrente)]; }
    const RigaIntestazione& riga() const { return intestazione().righe[size_t(corrente)]; }
    // The letterhead the editor was opened on.
    const Intestazione& sorgente() const;
    QString chiaveSorgente() const;
    void componeFonts();
    void selezionaFontDellaRiga();
    void segna() { cambiato = true; }
    // The starting logo, and the folder tree on the logo's folder.
    void prendeLogoIniziale();

    ComandiPrincipali& comandi;
    GestioneCartelle albero;
    QString ultimaSorgente;
    bool apertoAlmenoUnaVolta = false;
    int corrente = 0;
    bool cambiato = false;
    bool tutti = false;
    QStringList installati;
    QStringList elencoFonts;
    int selezionato = -1;
    QString logoIniziale; // the starting logo's file, clean form
    bool ripristino = false;
    std::function<double(const QString&, double)> dimensioneEffettiva;
};
