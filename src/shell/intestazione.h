#pragma once

#include "shell/logo.h"

#include <QString>

#include <array>

// The letterhead ("INTESTAZIONE DOCUMENTO") as a value. The same letterhead
// exists in three places, each with its own copy: the main window's panel
// (the user's defaults), the document editor (the open document) and the
// letterhead editor, which mirrors whichever of the two is being edited.

// Alignment of a heading line.
enum Allineamento { AllineaSinistra = 0, AllineaDestra = 1, AllineaCentro = 2 };

// One of the seven heading lines.
struct RigaIntestazione {
    QString testo;
    QString font = QStringLiteral("Arial");
    float dimensione = 10; // points; decimals allowed (14.25)
    bool grassetto = false;
    bool corsivo = false;
    int allineamento = AllineaCentro;

    bool operator==(const RigaIntestazione&) const = default;
};

inline constexpr int RIGHE_INTESTAZIONE = 7;

// The labels the letterhead editor shows beside the seven lines.
inline const std::array<QString, RIGHE_INTESTAZIONE> ETICHETTE_RIGHE_INTESTAZIONE{
    QStringLiteral("Ragione Sociale"),
    QStringLiteral("Nome e Cognome"),
    QStringLiteral("Indirizzo"),
    QStringLiteral("Telefoni"),
    QStringLiteral("P.IVA-Cod.Fiscale"),
    QStringLiteral("e-mail"),
    QStringLiteral("p.e.c.")};

// Heading modes (position 1 of the options string).
enum ModoIntestazione {
    ModoTestuale = 0,       // "Testuali": the seven text lines
    ModoLogo = 1,           // "Logo": a picture
    ModoCartaIntestata = 2, // "Carta Intestata": blank space for pre-printed paper
    ModoNessuna = 3         // "Nessuna intestazione"
};

struct Intestazione {
    // The built-in fonts with empty texts: what a document holds before any
    // letterhead has been read into it.
    Intestazione();
    // The main window's letterhead at start-up, before any defaults file is
    // read: the built-in lines with neutral placeholder texts, options "01".
    static Intestazione predefinita();

    std::array<RigaIntestazione, RIGHE_INTESTAZIONE> righe;
    // One digit a position: 1 heading mode, 2 frame flag, 3 title list,
    // 4 province list, 5 board box. Kept as stored ("01" stays "01").
    QString opzioni = QStringLiteral("01");
    // The logo picture's path in display form, possibly followed by CR and a note.
    QString didascaliaLogo;
    // The logo picture loaded from that path (none while it is not loaded).
    FiguraLogo figuraLogo;
    // The alignment option ("a Sinistra", "a Destra", "Centrato").
    int allineamento = AllineaCentro;

    bool operator==(const Intestazione&) const = default;

    // The digit at a position (1 to 5); a missing character reads as 0.
    int cifraOpzione(int posizione) const;
    // Writes one digit, padding the string with "0" when it is shorter.
    void impostaCifraOpzione(int posizione, int valore);
    int modo() const { return cifraOpzione(1); }
    bool riquadrata() const { return cifraOpzione(2) == 1; }
    // The frame box ("Riquadra intestazioni").
    void impostaRiquadro(bool riquadro) { impostaCifraOpzione(2, riquadro ? 1 : 0); }
    // The alignment option: all seven lines take it.
    void allineaTutte(int allineamento);
    // The caption of the mode label: "STAMPA SU CARTA INTESTATA" for mode 2,
    // "NESSUNA INTESTAZIONE" for mode 3, empty otherwise.
    QString etichettaModo() const;
};

// The options string as the letterhead editor writes it back: the five
// positions as digits ("01" becomes "01000").
QString opzioniCinqueCifre(const QString& opzioni);

// The two directions of GeneralitàDocumento.
enum class VersoCopia {
    NellEditor, // from the main window or the document editor into the editor
    DallEditor  // from the editor back into the main window or the document editor
};

// Copies a whole letterhead: the options as the editor holds them (five
// digits), the seven lines with their fonts and alignments, the logo
// caption and picture; out of the editor the alignment option too.
void GeneralitàDocumento(const Intestazione& sorgente, Intestazione& destinazione,
                         VersoCopia verso);

// Loads the logo picture from the letterhead's caption and puts the caption
// in display form (IntestazioneDiDefault): with a picture file the caption is
// the path in display form; with a missing file the path, CR CR and
// "l'immagine memorizzata non esiste."; with no path CR CR CR and "NESSUNA
// IMMAGINE CARICATA". The caller then copies the letterhead into the editor.
void IntestazioneDiDefault(Intestazione& intestazione);

inline const QString NOTA_IMMAGINE_MANCANTE = QStringLiteral("l'immagine memorizzata non esiste.");
inline const QString NOTA_NESSUNA_IMMAGINE = QStringLiteral("NESSUNA IMMAGINE CARICATA");
