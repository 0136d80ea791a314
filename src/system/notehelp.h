#pragma once

#include <QString>
#include <QStringList>

// The help notes (frmSoloHelp, "H E L P"): a read-only text with "O.K." and
// "Stampa queste Note", or a small question box with "SI" / "NO" (or "O.K."
// / "Annulla"). On closing the text comes back as it was, or "annulla" after
// "NO" or a close from the title bar.
enum class ModoHelp { OkEStampa = 0, SoloOk = 1, SiNo = 2, OkAnnulla = 3 };

inline const QString TITOLO_HELP = QStringLiteral("H E L P");
inline const QString RISPOSTA_ANNULLA = QStringLiteral("annulla");

// Each line of the notes (split at CR LF) as printed: a line of 100
// characters or more is cut at character 100, a word the cut falls in stays
// whole on the first part, and the rest, trimmed, goes on the next line and
// is cut again as needed.
QStringList tagliaRigheNote(const QString& testo, int colonne = 100);

// The window's height shrunk to its text (never enlarged): the space around
// the text plus the text's displayed lines.
int altezzaAdattata(int altezzaAttuale, int spazioFuoriTesto, int righe, int altezzaRiga);

class NoteHelp {
public:
    // ImpostaHelp's arguments: a width fraction of 0 means 0.6 for both.
    NoteHelp(const QString& testo, int modo = 0, double larghezza = 0, double altezza = 0,
             const QString& titolo = {}, bool grassetto = true, int dimensione = 0);

    ModoHelp modo() const { return modoHelp; }
    const QString& titolo() const { return didascalia; }
    const QString& testo() const { return note; }
    bool grassetto() const { return neretto; }
    // The font size: the caller's, else 10 points on a screen of 15 twips a
    // pixel (96 dpi) and 8 on others.
    int dimensioneCarattere(int twipsPerPixel) const;
    // The window's size: 17000 × width and 13000 × height twips.
    int larghezzaTwips() const;
    int altezzaTwips() const;

    bool mostraOk() const { return modoHelp == ModoHelp::OkEStampa || modoHelp == ModoHelp::SoloOk; }
    bool mostraStampa() const { return modoHelp == ModoHelp::OkEStampa; }
    bool mostraSiNo() const { return !mostraOk(); }
    QString didascaliaSi() const;
    QString didascaliaNo() const;

    // "O.K." and "SI".
    void ok() { finito = true; }
    // "NO" ("Annulla" in mode 3).
    void no();
    // The close box of the title bar.
    void chiudeDaTitolo();
    // Esc: closes; in the question modes it answers no.
    void esc();
    bool chiuso() const { return finito; }
    // The text box's final text.
    const QString& risultato() const { return note; }

    // "Stampa queste Note": the caption, an empty line, the notes cut as above.
    QStringList righeStampa() const;

private:
    QString note;
    ModoHelp modoHelp;
    double frazioneLarghezza;
    double frazioneAltezza;
    QString didascalia;
    bool neretto;
    int dimensione;
    bool finito = false;
};
