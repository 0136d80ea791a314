#pragma once

#include "platform/interazione.h"
#include "supporto/qt_gtest.h"

#include <QStringList>

#include <deque>
#include <vector>

// The test double of the interaction: it records every text shown and
// answers each question from a script written by the test. A question the
// script did not foresee fails the test. It installs itself while alive.
class InterazioneScriptata : public Interazione {
public:
    enum class Tipo { Messaggio, Input, Data, Help, Cartella };

    struct Evento {
        Tipo tipo = Tipo::Messaggio;
        QString testo; // message text, input prompt, starting date, help text
        QString titolo;
        Pulsanti pulsanti = Pulsanti::Ok;
        DatiInput input; // the input call as the logic prepared it
        int modoHelp = 0;
        // The date picker's options: the locked year (0 = none) and "Data Nulla".
        int annoBloccato = 0;
        bool dataNulla = true;
        QString cartellaExplorer; // the folder browser's file-manager folder
    };

    InterazioneScriptata();
    ~InterazioneScriptata() override;

    // The script, consumed in order.
    InterazioneScriptata& risponde(Risposta risposta);      // a Yes/No(/Cancel) question
    InterazioneScriptata& scrive(const QString& valore);    // an input confirmed with the value
    InterazioneScriptata& annullaInput();                   // an input cancelled
    // A date pick. A date outside the year the caller locked, or "/" when
    // the caller offered no "Data Nulla", fails the test.
    InterazioneScriptata& sceglieData(const QString& data);
    InterazioneScriptata& rispondeHelp(const QString& testoFinale); // a help note
    // The folder browser: the folder chosen (empty = "Annulla"). A folder the
    // caller's O.K. rule refuses fails the test.
    InterazioneScriptata& sceglieCartella(const QString& cartella);

    // What was shown.
    const std::vector<Evento>& eventi() const { return registro; }
    QStringList messaggi() const; // texts of every message box, in order
    QString ultimoMessaggio() const;
    void azzera() { registro.clear(); }
    bool copioneFinito() const { return copione.empty(); }

    Risposta messaggio(const QString& testo, Pulsanti pulsanti, const QString& titolo) override;
    void avviaInput(DatiInput& dati) override;
    QString scegliData(const QString& data, bool annoBloccato, int anno, bool dataNulla) override;
    QString impostaHelp(const QString& testo, int modo, double larghezza, double altezza,
                        const QString& titolo, bool grassetto, int dimensione) override;
    QString scegliCartella(const QString& cartellaIniziale,
                           const std::function<bool(const QString&)>& okAbilitato,
                           const QString& cartellaExplorer) override;

private:
    struct Risposta_ {
        Tipo tipo;
        Risposta risposta = Risposta::Ok;
        QString valore;
        bool annulla = false;
    };
    bool prossima(Tipo tipo, const QString& testo, Risposta_& risposta);
    Evento& registra(Tipo tipo, const QString& testo, const QString& titolo = {});

    std::deque<Risposta_> copione;
    std::vector<Evento> registro;
};
