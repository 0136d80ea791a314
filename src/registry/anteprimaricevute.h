#pragma once

#include "grid/sorgentegriglia.h"
#include "registry/fatturericevute.h"

#include <QList>
#include <QString>
#include <QStringList>

// "Importa Fatture Ricevute" of the purchases register, without its window:
// the files chosen, the preview grid of their documents (one row each, with
// its state), the rows left out, "Registra" and the readable view of a row.

inline const QString TITOLO_IMPORTA_RICEVUTE = QStringLiteral("Importa Fatture Ricevute");
inline const QString FILTRO_FATTURE_RICEVUTE =
    QStringLiteral("Fatture elettroniche (*.xml *.p7m *.zip *.XML *.P7M *.ZIP)");

class AnteprimaRicevute : public SorgenteGriglia {
public:
    enum Colonna {
        ColRegistra = 0, // "Sì" / "No" for a new document, empty otherwise
        ColFornitore,
        ColNumero,
        ColData,
        ColImponibile,
        ColIva,
        ColTotale,
        ColRitenuta,
        ColBollo,
        ColScadenza,
        ColStato,
        ColFile,
        COLONNE
    };

    AnteprimaRicevute(QString cartellaUtente, QString cartellaArchivio);

    // The file chooser (several files, zips); false when the user chose none.
    bool scegliFile(const QString& cartellaIniziale);
    // The files read and checked against the registers.
    void caricaFile(const QStringList& percorsi);
    const QList<FatturaRicevuta>& fatture() const { return elenco; }

    // The grid: a heading row, then one row per document.
    int righe() const override { return 1 + int(elenco.size()); }
    int colonne() const override { return COLONNE; }
    QString cella(int riga, int colonna) const override;
    bool modificabile(int, int) const override { return false; }
    void modificaCella(int, int, const QString&) override {}
    ColoreCella sfondo(int riga, int colonna) const override;
    AllineamentoCella allineamento(int riga, int colonna) const override;
    QString suggerimento(int riga, int colonna) const override;

    // A new document included or left out (index in fatture()); false for
    // any other row.
    bool cambiaInclusione(int indice);
    // "Registra" is enabled while a new document is included.
    bool registraAbilitato() const;
    int daRegistrare() const;
    // "Registra": all the included new documents or none; the outcome is
    // told ("Registrate N fatture ricevute." or why nothing was). The grid
    // then shows the registered ones as already registered.
    EsitoRegistrazioneRicevute registra();
    const EsitoRegistrazioneRicevute& esito() const { return ultimoEsito; }

    // "Visualizza": the readable view (HTML) of a row's file; empty, after a
    // message, when the file cannot be read.
    QString vista(int indice) const;

private:
    QString cartellaUtente;
    QString cartellaArchivio;
    QList<FatturaRicevuta> elenco;
    EsitoRegistrazioneRicevute ultimoEsito;
};
