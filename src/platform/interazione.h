#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Everything the logic asks or tells the user goes through this interface:
// the windows install the real dialogs, the tests a scripted double.

enum class Pulsanti { Ok, SiNo, SiNoAnnulla };
enum class Risposta { Ok, Si, No, Annulla };
// The file dialog: a file to read or a file to write.
enum class SceltaFile { Apri, Salva };

// Parameters and result of the general input dialog.
struct DatiInput {
    int modo = 0;          // 0 "Numero", 1 "Importo", 2 "Nome File", 3 "Generico"
    QString testoIniziale; // may carry bounds: testo/max/min
    QString prompt;        // in and out: empty on return when the user cancelled
    QString titolo;        // in and out: the dialog's caption
    QString formato;       // in: template or refused characters ("\n" = max length);
                           // out: the typed value
};

class Interazione {
public:
    virtual ~Interazione() = default;

    // A modal message box. An empty caption means the program's name.
    virtual Risposta messaggio(const QString& testo, Pulsanti pulsanti = Pulsanti::Ok,
                               const QString& titolo = {}) = 0;

    // The general input dialog (AvviaInput). On return dati.prompt is empty
    // when the user cancelled, otherwise dati.formato holds the typed value.
    virtual void avviaInput(DatiInput& dati) = 0;

    // The date picker (ScegliData): returns "dd/mm/yyyy", "" when cancelled,
    // "/" for "Data Nulla". With annoBloccato the year cannot be changed: it
    // is anno (the archive's year), or the given date's year when anno is 0.
    // Without dataNulla the picker offers no "Data Nulla".
    virtual QString scegliData(const QString& data, bool annoBloccato, int anno,
                               bool dataNulla) = 0;

    // The help notes window (ImpostaHelp): returns the text box's final
    // text, "annulla" when the user answered "NO" or closed the window.
    virtual QString impostaHelp(const QString& testo, int modo, double larghezza, double altezza,
                                const QString& titolo, bool grassetto, int dimensione) = 0;

    // The folder browser (AvviaApertura): opens on cartellaIniziale, its
    // O.K. is enabled only on a folder that okAbilitato accepts; its file
    // manager button opens cartellaExplorer (the user's year folder; empty:
    // the folder shown). Returns the chosen folder, empty on "Annulla".
    virtual QString scegliCartella(const QString& cartellaIniziale,
                                   const std::function<bool(const QString&)>& okAbilitato,
                                   const QString& cartellaExplorer) = 0;

    // The file dialog: a file to read (Apri) or to write (Salva; replacing
    // a file is asked first), opened on percorso (a folder, or the file
    // proposed) and showing the files of filtro, such as "Copie di
    // sicurezza (*.zip)". Returns the chosen file, empty on "Annulla".
    virtual QString scegliFile(SceltaFile modo, const QString& titolo, const QString& percorso,
                               const QString& filtro) = 0;

    // Several files to read chosen at once (the dialog otherwise as for
    // Apri). Empty on "Annulla". By default the one file of scegliFile.
    virtual QStringList scegliFileMultipli(const QString& titolo, const QString& percorso,
                                           const QString& filtro) {
        const QString file = scegliFile(SceltaFile::Apri, titolo, percorso, filtro);
        return file.isEmpty() ? QStringList() : QStringList{file};
    }

    // One entry chosen in a list, the entry predefinita (-1: none) selected
    // at first. Returns its index, -1 on "Annulla".
    virtual int scegliVoce(const QString& titolo, const QString& testo, const QStringList& voci,
                           int predefinita) = 0;
};

// The interaction in use; never null (a console one until a window or a test
// installs its own).
Interazione& interazione();
void impostaInterazione(Interazione* nuova);

// Convenience forms of the calls above.
inline Risposta MsgBox(const QString& testo, Pulsanti pulsanti = Pulsanti::Ok,
                       const QString& titolo = {}) {
    return interazione().messaggio(testo, pulsanti, titolo);
}

// AvviaInput with the in/out arguments of the dialog; returns true when the
// user confirmed (then formato holds the value).
bool AvviaInput(int modo, const QString& testoIniziale, QString& prompt, QString& titolo,
                QString& formato);

QString ScegliData(const QString& data, bool annoBloccato = true, int anno = 0,
                   bool dataNulla = true);

QString ImpostaHelp(const QString& testo, int modo = 0, double larghezza = 0, double altezza = 0,
                    const QString& titolo = {}, bool grassetto = true, int dimensione = 0);

QString ScegliCartella(const QString& cartellaIniziale,
                       const std::function<bool(const QString&)>& okAbilitato = {},
                       const QString& cartellaExplorer = {});

QString ScegliFile(SceltaFile modo, const QString& titolo, const QString& percorso,
                   const QString& filtro = {});

int ScegliVoce(const QString& titolo, const QString& testo, const QStringList& voci,
               int predefinita = -1);

// Answers nothing and writes every text on the standard error: used by the
// command-line tool. Questions get "No"/"Annulla", inputs are cancelled.
class InterazioneTesto : public Interazione {
public:
    Risposta messaggio(const QString& testo, Pulsanti pulsanti, const QString& titolo) override;
    void avviaInput(DatiInput& dati) override;
    QString scegliData(const QString& data, bool annoBloccato, int anno, bool dataNulla) override;
    QString impostaHelp(const QString& testo, int modo, double larghezza, double altezza,
                        const QString& titolo, bool grassetto, int dimensione) override;
    QString scegliCartella(const QString& cartellaIniziale,
                           const std::function<bool(const QString&)>& okAbilitato,
                           const QString& cartellaExplorer) override;
    QString scegliFile(SceltaFile modo, const QString& titolo, const QString& percorso,
                       const QString& filtro) override;
    int scegliVoce(const QString& titolo, const QString& testo, const QStringList& voci,
                   int predefinita) override;
};
