#pragma once

#include "platform/interazione.h"
#include "platform/sistema.h"

#include <QString>

class QWidget;

// A text of the logic as a widget shows it: CR LF and lone CR become line feeds.
QString testoVisibile(QString testo);

// The interaction shown with real Qt dialogs.
class InterazioneQt : public Interazione {
public:
    explicit InterazioneQt(QWidget* genitore = nullptr) : finestra(genitore) {}
    void impostaGenitore(QWidget* genitore) { finestra = genitore; }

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
    QStringList scegliFileMultipli(const QString& titolo, const QString& percorso,
                                   const QString& filtro) override;
    int scegliVoce(const QString& titolo, const QString& testo, const QStringList& voci,
                   int predefinita) override;

private:
    QWidget* finestra;
};

// The machine as seen from a desktop session: files open through the
// desktop's default programs.
class SistemaQt : public Sistema {
public:
    bool apreConProgrammaPredefinito(const QString& percorso) override;
};
