#pragma once

#include "platform/sistema.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The folder browser (frmGestioneCartelle, "Sfoglia Cartelle"): a folder
// tree, the files of its folder ("Lista esistenti:"), the special folders,
// "Crea Cartella", the file manager and "O.K." / "Annulla". The caller gives
// the start folder and the rule that enables "O.K."; the result is the
// chosen folder, or empty.

// The special-folder buttons, by their index.
enum class CartellaSpeciale {
    Utente = 0,     // the start folder
    Programma = 1,  // the program folder
    Desktop = 2,
    Documenti = 3,
    Computer = 4,   // the mounted volumes
    Rete = 10       // network places: not available here
};

inline const QString TITOLO_GESTIONE_CARTELLE = QStringLiteral("Sfoglia Cartelle");
inline const QString MESSAGGIO_DISCO_NON_DISPONIBILE =
    QStringLiteral("Il Disco selezionato non è disponibile");
inline const QString MESSAGGIO_CARTELLA_ESISTENTE = QStringLiteral("La cartella digitata già esiste.");
inline const QString MESSAGGIO_RISORSE_DI_RETE = QStringLiteral(
    "Le Risorse di Rete non sono disponibili in questo sistema: le cartelle di rete collegate "
    "al computer compaiono fra le \"Risorse del Computer\".");

// The caption of a special-folder button.
QString didascaliaSpeciale(CartellaSpeciale quale);

// How a volume is listed: "Disco Fisso", "Disco Removibile", "Disco
// Remoto", "CD-ROM Drive", "RAM Disk" or "Sconosciuto".
QString tipoVolume(const VolumeMontato& volume);
// False for the system's own mounts (/proc, /sys, /dev, /run, /boot, /snap).
bool volumeDaElencare(const VolumeMontato& volume);

// The O.K. rule of the archive choice: a folder whose path (in lower case)
// holds no "/id_", is not the current archive and is not the program folder
// or a folder inside it.
bool cartellaArchivioAmmessa(const QString& cartella, const QString& cartellaArchivio,
                             const QString& cartellaProgramma);

class GestioneCartelle {
public:
    struct VoceAlbero {
        QString nome;
        QString percorso;
        int livello = 0;     // indentation
        bool aperta = false; // the folder shown and those above it
    };
    struct Disco {
        QString testo;
        QString percorso;
        bool pronto = true;
    };

    // AvviaApertura: the start folder ("Cartella Utente"), the caller's
    // rule for "O.K." (none: always enabled) and the folder the file
    // manager button opens (empty: the folder shown).
    explicit GestioneCartelle(const QString& cartellaIniziale,
                              std::function<bool(const QString&)> regolaOk = {},
                              const QString& cartellaExplorer = {});

    const QString& cartella() const { return corrente; }
    const QList<VoceAlbero>& albero() const { return voci; }
    int voceCorrente() const; // the open folder's entry
    const QStringList& file() const { return elenco; }
    int fileSelezionato() const { return selezionato; }

    bool okAbilitato() const;
    bool specialeAbilitata(CartellaSpeciale quale) const;

    // A click on an entry of the tree: the tree moves there.
    void apre(const QString& percorso);
    void cartellaSpeciale(CartellaSpeciale quale);

    // "Risorse del Computer": the drive chooser over the tree.
    bool sceltaDischi() const { return dischiAperti; }
    const QList<Disco>& dischi() const { return elencoDischi; }
    void sceglieDisco(int indice);
    void chiudeDischi() { dischiAperti = false; }

    // Every second: the file list anew when the folder's files changed,
    // keeping the selected position. True when it changed.
    bool aggiornaFile();
    void selezionaFile(int indice);
    // A double click on a file: opens it with its default program.
    bool apreFile(int indice);

    bool creaCartella();
    bool apreExplorer();

    void ok();
    void annulla();
    bool chiuso() const { return finito; }
    const QString& risultato() const { return scelta; }

private:
    void componeAlbero();
    QStringList fileDellaCartella() const;

    QString iniziale;
    std::function<bool(const QString&)> regola;
    QString explorer;
    QString corrente;
    QList<VoceAlbero> voci;
    QStringList elenco;
    int selezionato = -1;
    bool dischiAperti = false;
    QList<Disco> elencoDischi;
    bool finito = false;
    QString scelta;
};
