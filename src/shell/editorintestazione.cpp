/*
 * Edits a letterhead: its heading lines, their font and alignment, and its logo. The handlers
 * change the working copy in stato().intestazioneEditor and mark it as changed; chiude then stores
 * it as the user's letterhead when no document is open, while annulla reloads it from sorgente().
 * Handlers that change the working copy from a control do nothing while stato().InCaricamento is
 * set, so filling the window does not count as an edit. The font list and its selection follow the
 * current line and are composed again whenever the letterhead is replaced.
 */
#include "shell/editorintestazione.h"

#include "platform/filesistema.h"
#include "platform/interazione.h"
#include "shell/caratteriintestazione.h"
#include "shell/comandiprincipali.h"
#include "shell/statoshell.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int OPZIONI_DIMENSIONE = 10; // "7" to "16"
constexpr int DIMENSIONE_MINIMA = 7;

// The order used to insert a missing font; lower_bound needs elencoFonts to be sorted the same
// way.
bool confrontaNomi(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
}
} // namespace

// The main commands' state must already be built, because the user folder and the editor's
// letterhead are read here. Until impostaDimensioneEffettiva is called, a requested size counts as
// the effective one.
EditorIntestazione::EditorIntestazione(ComandiPrincipali& principale)
    : comandi(principale), albero(principale.stato.CartellaUtente),
      dimensioneEffettiva([](const QString&, double punti) { return punti; }) {
    albero.impostaModello(MODELLO_IMMAGINI);
    componeFonts();
}

StatoShell& EditorIntestazione::stato() const {
    return comandi.stato;
}

Intestazione& EditorIntestazione::intestazione() {
    return comandi.stato.intestazioneEditor;
}

const Intestazione& EditorIntestazione::intestazione() const {
    return comandi.stato.intestazioneEditor;
}

bool EditorIntestazione::documentoAperto() const {
    return !stato().DocumentoCorrente.isEmpty();
}

const Intestazione& EditorIntestazione::sorgente() const {
    return documentoAperto() ? comandi.documentoAperto.intestazione : stato().intestazioneUtente;
}

// The line break keeps the two parts apart: folder "A" with document "BC" and folder "AB" with
// document "C" give different keys.
QString EditorIntestazione::chiaveSorgente() const {
    return stato().CartellaUtente + QLatin1Char('\n') + stato().DocumentoCorrente;
}

QString EditorIntestazione::messaggioOrigineEliminata(const QString& percorso) {
    return QStringLiteral("L'immagine d'origine ") + percorso + QStringLiteral(" è stata eliminata");
}

// --- opening -------------------------------------------------------------------------

void EditorIntestazione::apre() {
    const QString chiave = chiaveSorgente();
    // Only a first opening or another user or document resets the window. Otherwise the current
    // line, the folder tree and the mark of unsaved changes survive a reopening.
    if (!apertoAlmenoUnaVolta || chiave != ultimaSorgente) {
        apertoAlmenoUnaVolta = true;
        ultimaSorgente = chiave;
        corrente = 0;
        cambiato = false;
        albero = GestioneCartelle(stato().CartellaUtente);
        albero.impostaModello(MODELLO_IMMAGINI);
    }
    // With unsaved changes the starting logo is kept, since the caption may already name its
    // replacement and the way back would be lost.
    if (!cambiato) prendeLogoIniziale();
    componeFonts();
    selezionaFontDellaRiga();
}

void EditorIntestazione::prendeLogoIniziale() {
    const QString percorso = formaPulitaLogo(intestazione().didascaliaLogo);
    // An empty logoIniziale means there is no picture to go back to, also when the caption names a
    // file that no longer exists.
    logoIniziale = !percorso.isEmpty() && esisteFile(percorso) ? percorso : QString();
    ripristino = false;
    if (!logoIniziale.isEmpty()) albero.selezionaPercorso(logoIniziale);
}

// --- the heading mode ----------------------------------------------------------------

void EditorIntestazione::Option1_Click(int nuovo) {
    if (stato().InCaricamento || nuovo < ModoTestuale || nuovo > ModoNessuna) return;
    if (nuovo == modo()) return;
    intestazione().impostaCifraOpzione(1, nuovo);
    segna();
}

QString EditorIntestazione::testoComando() const {
    switch (modo()) {
    case ModoTestuale:
        return QStringLiteral("APPLICA stile selezionato\nal rigo corrente\ndelle INTESTAZIONI");
    case ModoLogo:
        return QStringLiteral("Explorer di Windows");
    default:
        return {};
    }
}

// --- the heading lines -----------------------------------------------------------------

void EditorIntestazione::txtUtente_GotFocus(int r) {
    if (r < 0 || r >= RIGHE_INTESTAZIONE) return;
    corrente = r;
    selezionaFontDellaRiga();
}

QString EditorIntestazione::txtUtente_Change(int r, const QString& testo) {
    // Characters below 32 are dropped, so a pasted "A", tab, "B" becomes "AB". The cleaned text is
    // returned even when the row is out of range or the window is loading; only the storing is
    // skipped.
    QString pulito;
    pulito.reserve(testo.size());
    for (QChar c : testo)
        if (c.unicode() >= 32) pulito += c;
    if (r < 0 || r >= RIGHE_INTESTAZIONE || stato().InCaricamento) return pulito;
    RigaIntestazione& modificata = intestazione().righe[size_t(r)];
    if (modificata.testo != pulito) {
        modificata.testo = pulito;
        segna();
    }
    return pulito;
}

int EditorIntestazione::rigaConFreccia(int r, bool su) {
    // The arrows wrap around: up from row 0 goes to the last row, down from the last goes to row
    // 0.
    return su ? (r <= 0 ? RIGHE_INTESTAZIONE - 1 : r - 1) : (r >= RIGHE_INTESTAZIONE - 1 ? 0 : r + 1);
}

// --- the style of the current line -----------------------------------------------------

int EditorIntestazione::opzioneDimensione(double dimensione) {
    // Finds the option nearest to a stored size: 9.75 gives 2.75, rounded to option 3, which
    // stands for 10. Sizes outside the list take its ends, so 40 gives option 9. Infinite and NaN
    // values are turned away first, and the clamp comes before the conversion to int, which is
    // undefined for values out of range.
    if (!std::isfinite(dimensione)) return 0;
    const double opzione = std::nearbyint(dimensione - DIMENSIONE_MINIMA);
    return int(std::clamp(opzione, 0.0, double(OPZIONI_DIMENSIONE - 1)));
}

int EditorIntestazione::opzioneDimensione() const {
    return opzioneDimensione(riga().dimensione);
}

void EditorIntestazione::impostaDimensioneEffettiva(
    std::function<double(const QString&, double)> funzione) {
    // An empty function is ignored, because calling one would throw; the previous one stays in
    // use.
    if (funzione) dimensioneEffettiva = std::move(funzione);
}

void EditorIntestazione::opzioneDimensione_Click(int opzione) {
    if (stato().InCaricamento || opzione < 0 || opzione >= OPZIONI_DIMENSIONE) return;
    const int numero = DIMENSIONE_MINIMA + opzione;
    double punti = dimensioneEffettiva(riga().font, numero);
    // When the font's effective size falls short of the number chosen, the next size up is
    // requested. Option 3 asks for 10; an answer of 9.75 has floor 9, so the answer for 11 is
    // taken, while 10.5 would be kept.
    if (std::floor(punti) < numero) punti = dimensioneEffettiva(riga().font, numero + 1);
    const float nuova = float(punti);
    if (riga().dimensione == nuova) return;
    riga().dimensione = nuova;
    segna();
}

void EditorIntestazione::grassetto_Click(bool grassetto) {
    if (stato().InCaricamento || riga().grassetto == grassetto) return;
    riga().grassetto = grassetto;
    segna();
}

void EditorIntestazione::corsivo_Click(bool corsivo) {
    if (stato().InCaricamento || riga().corsivo == corsivo) return;
    riga().corsivo = corsivo;
    segna();
}

void EditorIntestazione::allineamento_Click(int nuovo) {
    if (stato().InCaricamento || nuovo < AllineaSinistra || nuovo > AllineaCentro) return;
    // The alignment is applied to the lines together, so the whole letterhead is compared before
    // and after: choosing what is already set marks no change.
    const Intestazione prima = intestazione();
    intestazione().allineaTutte(nuovo);
    if (!(intestazione() == prima)) segna();
}

// Unlike the other settings, the box takes effect at once: it goes into the working copy and also
// into its source, the open document or the user's letterhead, which is saved here. No change is
// marked, and annulla does not undo it, because the source already holds the new value.
void EditorIntestazione::chRiquadro_Click(bool riquadro) {
    if (stato().InCaricamento) return;
    intestazione().impostaRiquadro(riquadro);
    if (documentoAperto()) {
        comandi.documentoAperto.intestazione.impostaRiquadro(riquadro);
        return;
    }
    stato().intestazioneUtente.impostaRiquadro(riquadro);
    stato().SalvaDefault();
}

// --- the font list -----------------------------------------------------------------------

void EditorIntestazione::impostaFontsInstallati(const QStringList& famiglie) {
    installati = famiglie;
    componeFonts();
}

QString EditorIntestazione::nomeFontSelezionato() const {
    return selezionato >= 0 && selezionato < elencoFonts.size() ? elencoFonts[selezionato]
                                                                : QString();
}

void EditorIntestazione::componeFonts() {
    // The selection is carried over by name, as its index may differ in the new list. When the
    // name is gone or nothing was selected, the current line's font is selected instead.
    const QString scelto = nomeFontSelezionato();
    elencoFonts = FontsUtili(tutti, installati, intestazione());
    selezionato = -1;
    for (int i = 0; i < elencoFonts.size() && !scelto.isEmpty(); ++i)
        if (elencoFonts[i].compare(scelto, Qt::CaseInsensitive) == 0) selezionato = i;
    if (selezionato < 0) selezionaFontDellaRiga();
}

void EditorIntestazione::selezionaFontDellaRiga() {
    const QString& font = riga().font;
    for (int i = 0; i < elencoFonts.size(); ++i) {
        if (elencoFonts[i].compare(font, Qt::CaseInsensitive) == 0) {
            selezionato = i;
            return;
        }
    }
    if (font.isEmpty()) {
        selezionato = -1;
        return;
    }
    // A font the list lacks is added to it.
    const auto dove = std::lower_bound(elencoFonts.begin(), elencoFonts.end(), font, confrontaNomi);
    // The index is taken before the insertion, which invalidates the iterator. "Courier New"
    // missing between "Arial" and "Verdana" gets index 1.
    selezionato = int(dove - elencoFonts.begin());
    elencoFonts.insert(selezionato, font);
}

void EditorIntestazione::tuttiIFonts_Click(bool tuttiIFonts) {
    tutti = tuttiIFonts;
    componeFonts();
}

void EditorIntestazione::selezionaFont(int indice) {
    // An index out of range becomes -1, for which nomeFontSelezionato gives an empty name and
    // comando_Click applies nothing.
    selezionato = indice >= 0 && indice < elencoFonts.size() ? indice : -1;
}

void EditorIntestazione::comando_Click() {
    if (stato().InCaricamento) return;
    // One button serves two modes: with a logo it opens Explorer, with text it gives the selected
    // font to the current line. In the remaining mode it does nothing.
    if (modo() == ModoLogo) {
        albero.apreExplorer();
        return;
    }
    if (modo() != ModoTestuale) return;
    const QString font = nomeFontSelezionato();
    if (font.isEmpty() || font == riga().font) return;
    riga().font = font;
    segna();
}

// --- the logo ----------------------------------------------------------------------------

QString EditorIntestazione::didascaliaLogo() const {
    const Intestazione& i = intestazione();
    // The note appears only when both signs of a logo are missing, a path in the caption and a
    // loaded picture.
    if (!contieneSeparatore(i.didascaliaLogo) && i.figuraLogo.vuota())
        return QStringLiteral("\r\r\r") + NOTA_NESSUNA_IMMAGINE;
    return i.didascaliaLogo;
}

void EditorIntestazione::File1_Click(int indice) {
    if (stato().InCaricamento) return;
    albero.selezionaFile(indice);
    const QString file = albero.percorsoFile(indice);
    if (file.isEmpty()) return;
    if (!esisteFile(file)) {
        albero.aggiornaFile(); // gone meanwhile: the list follows
        return;
    }
    // A file that is not a picture: the message, and the logo stays.
    FiguraLogo figura;
    // The picture is loaded into local variables, so a failed load leaves the letterhead as it
    // was; file keeps the listed path for the comparison with logoIniziale.
    QString percorso = file;
    if (!CaricaLogo(percorso, figura)) return;
    intestazione().figuraLogo = figura;
    intestazione().didascaliaLogo = percorso;
    // Back on the starting logo there is nothing left to restore. No new change is marked, but a
    // mark set earlier stays.
    if (file == logoIniziale) {
        ripristino = false;
        return;
    }
    segna();
    if (logoIniziale.isEmpty()) return;
    if (esisteFile(logoIniziale)) {
        ripristino = true;
        return;
    }
    // The starting picture vanished while another was being chosen: it is forgotten, so the
    // message is not repeated at the next choice.
    MsgBox(messaggioOrigineEliminata(logoIniziale));
    logoIniziale.clear();
    ripristino = false;
}

void EditorIntestazione::ripristinaImmagine() {
    if (stato().InCaricamento || logoIniziale.isEmpty()) return;
    if (!esisteFile(logoIniziale)) {
        MsgBox(messaggioOrigineEliminata(logoIniziale));
        logoIniziale.clear();
        ripristino = false;
        return;
    }
    // Restoring goes through the same path as a click on the file, which reloads the picture and
    // turns ripristino off. If the tree cannot select the file, the logo stays as it is.
    if (albero.selezionaPercorso(logoIniziale)) File1_Click(albero.fileSelezionato());
}

// --- the save bar ------------------------------------------------------------------------

bool EditorIntestazione::chiude() {
    // With a document open, changes only bring up a note here. Otherwise they are copied to the
    // user's letterhead and saved; if the save fails, the earlier letterhead is put back and false
    // is returned with the changes still marked, so closing can be tried again.
    if (cambiato) {
        if (documentoAperto()) {
            MsgBox(NOTA_DOCUMENTO);
        } else {
            const Intestazione prima = stato().intestazioneUtente;
            GeneralitàDocumento(intestazione(), stato().intestazioneUtente, VersoCopia::DallEditor);
            if (!stato().SalvaDefault()) {
                stato().intestazioneUtente = prima;
                return false;
            }
        }
    }
    const QString anteprima = stato().FileRtfTemporaneo + QStringLiteral("PRV");
    // The test for an empty base name keeps a file called just "PRV" in the working folder from
    // being deleted.
    if (!stato().FileRtfTemporaneo.isEmpty() && esisteFile(anteprima)) eliminaFile(anteprima);
    cambiato = false;
    ripristino = false;
    return true;
}

bool EditorIntestazione::annulla() {
    if (MsgBox(DOMANDA_ANNULLA, Pulsanti::SiNo) != Risposta::Si) return false;
    GeneralitàDocumento(sorgente(), intestazione(), VersoCopia::NellEditor);
    // The window shows one alignment for the letterhead, so it is taken from the first line after
    // the copy.
    intestazione().allineamento = intestazione().righe[0].allineamento;
    cambiato = false;
    // Must follow the copy, because the starting logo is read from the caption just reloaded.
    prendeLogoIniziale();
    componeFonts();
    selezionaFontDellaRiga();
    return true;
}

void EditorIntestazione::caricaDefault() {
    GeneralitàDocumento(stato().intestazioneUtente, intestazione(), VersoCopia::NellEditor);
    intestazione().allineamento = intestazione().righe[0].allineamento;
    // Unlike annulla, this counts as a change: the user's letterhead may differ from the open
    // document's. The starting logo is not taken again, so it can still be restored.
    segna();
    componeFonts();
    selezionaFontDellaRiga();
}

bool EditorIntestazione::salvaComeDefault() {
    const Intestazione prima = stato().intestazioneUtente;
    GeneralitàDocumento(intestazione(), stato().intestazioneUtente, VersoCopia::DallEditor);
    if (stato().SalvaDefault()) return true;
    // Puts the earlier letterhead back, so that memory does not hold a default that was not saved.
    // The change mark is left alone either way.
    stato().intestazioneUtente = prima;
    return false;
}
