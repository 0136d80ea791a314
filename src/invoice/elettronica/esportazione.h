#pragma once

#include "invoice/elettronica/datifatturaelettronica.h"
#include "invoice/elettronica/fatturapa.h"
#include "registry/anagrafiche.h"
#include "registry/recapiticlienti.h"
#include "shell/documento.h"
#include "shell/filedocumento.h"
#include "shell/nomi.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// "Fattura Elettronica": an invoice or a credit note written as a FatturaPA
// file "IT<VAT number>_<progressive>.xml" into the folder
// "FattureElettroniche" of its year (or another folder). A document keeps its
// progressive (recorded in the user's "Dati per la Fattura Elettronica"), so
// exporting it again unchanged gives the same file; a file once written is
// never replaced: a document whose content changed gets a new number and a
// new file, and the old file stays. The figures are those of the totals
// panel; the customer comes from the document's customer string and the
// customer archive (recipient code, PEC). Pro-forma invoices and documents
// of the Lire years are refused; missing data give one message that names
// what to fill in and where, and no file.

inline const QString CARTELLA_FATTURE_ELETTRONICHE = QStringLiteral("FattureElettroniche");
inline const QString TITOLO_FATTURA_ELETTRONICA = QStringLiteral("Fattura Elettronica");
inline const QString MESSAGGIO_PROFORMA =
    QStringLiteral("Una fattura proforma non si trasmette al Sistema di Interscambio.");

enum class StatoEsportazione {
    Scritta,
    Proforma,     // refused: a pro-forma invoice
    Lire,         // refused: a document of a year before 2002
    DatiMancanti, // data to fill in first
    Annullata,    // the user cancelled a question
    Errore        // not a document, or a file that could not be read or written
};

struct EsitoEsportazione {
    StatoEsportazione stato = StatoEsportazione::Errore;
    QString file;      // the file written
    QString messaggio; // why nothing was written
    QStringList avvisi; // what the user was warned of (the file is written all the same)
    explicit operator bool() const { return stato == StatoEsportazione::Scritta; }
};

struct EsitoEsportazioneAnno {
    QStringList scritti;                       // the files written
    QList<QPair<QString, EsitoEsportazione>> scartati; // document file name, why
    int proforma = 0;                          // pro-forma invoices passed over
    QString errore; // why nothing was tried (the year folder, the user's data)
    QList<QPair<QString, QStringList>> avvisi; // document file name, warnings of a file written
};

// The number of a document as the print shows it: the number, and " /" +
// year with the numbering "Progressiva nell' Anno / Anno".
QString numeroStampato(int numero, int anno, bool annoNelNumero);

// The invoice a credit note corrects, from its document file (number and
// date from its name, year from its folder); nothing when the file is not an
// invoice.
std::optional<FatturaCollegata> fatturaCollegataDa(const QString& percorsoFattura,
                                                   bool annoNelNumero);

// The ways of splitting a heading of two or more words into surname and
// first name (either order) whose letters give the first six characters of
// the person's fiscal code.
QList<NominativoDiviso> divisioniDalCodiceFiscale(const QString& intestazione,
                                                  const QString& codiceFiscale);

// The year a document belongs to: its folder's name; 0 when not a year.
int annoDellaCartella(const QString& percorsoDocumento);

// Built for one export (a document, or a year): it reads the user's data,
// defaults and customer archive when built and records the numbers given.
class EsportazioneFatturaElettronica {
public:
    // cartellaUtente: the user folder (with or without its trailing "/");
    // cartellaArchivio: the folder of the customer archive; codFile: the
    // municipalities file (postal code and province of a customer that
    // lacks them, the professional's province).
    EsportazioneFatturaElettronica(const QString& cartellaUtente, const QString& cartellaArchivio,
                                   const QString& codFile);

    // The numbering option of the main window.
    bool annoNelNumero = true;
    // The command-line tool: what would be asked is a reason instead.
    bool senzaDomande = false;
    // The customer's surname and first name as the user gave them (they
    // win over the fiscal code and are remembered).
    std::optional<NominativoDiviso> nominativoCliente;

    // One document as the editor holds it (saved or not), or as its file
    // holds it; percorsoDocumento names it (kind, number, date, year).
    // Refusals and missing data are shown (MsgBox); the success is not.
    // What is written but looks wrong is listed first, and the user may
    // stop there (without senzaDomande; with it the warnings come back).
    // cartellaUscita empty: "FattureElettroniche" beside the document. A
    // credit note names the invoice it corrects (collegata), else the one
    // recorded at its last export, if any; an invoice dated after it, or of
    // another customer, is refused.
    EsitoEsportazione esporta(const Documento& documento, const QString& percorsoDocumento,
                              const QString& cartellaUscita = {},
                              const std::optional<FatturaCollegata>& collegata = {});
    EsitoEsportazione esportaFile(const QString& percorsoDocumento,
                                  const QString& cartellaUscita = {},
                                  const std::optional<FatturaCollegata>& collegata = {});

    // Every invoice and credit note of a year of the user, nothing shown:
    // the reasons come back per document. A credit note whose invoice was
    // never named is passed over: nobody is there to say which it is.
    EsitoEsportazioneAnno esportaAnno(int anno, const QString& cartellaUscita = {});

    const DatiFatturaElettronica& dati() const { return datiUtente; }

private:
    struct Preparata {
        FatturaPA fattura;
        ChiaveInvio chiave;
        QString cartella;
        QString nomeDocumento; // the document file's name, for the reasons
        QStringList avvisi;    // what is written but looks wrong
        bool giaScritta = false; // the file is there with this content
    };
    // Everything but the progressive; the reason when refused.
    std::optional<Preparata> prepara(const Documento& documento, const QString& percorso,
                                     const QString& cartellaUscita,
                                     const std::optional<FatturaCollegata>& collegata,
                                     EsitoEsportazione& esito);
    bool cliente(const Documento& documento, SoggettoFatturaPA& soggetto,
                 RecapitoFatturaElettronica& recapito, QStringList& problemi,
                 bool& annullata);
    // The fiscal code's split, else the one remembered, else the user's
    // answer; nothing with the reason when it cannot be asked, nothing
    // alone when the user cancelled.
    std::optional<NominativoDiviso> divideNominativo(const QString& intestazione,
                                                     const QString& codiceFiscale,
                                                     QString& motivo);
    // A credit note's invoice was named at an earlier export.
    bool notaConFatturaNota(const NomeDocumento& nota, int anno) const;
    // The document's number, a new one when a file of other content has
    // its name; true when its file is already there as it would be written.
    bool assegnaProgressivo(Preparata& preparata);
    EsitoEsportazione scrive(Preparata& preparata, bool sincronizza);
    std::function<bool(const QString&)> occupato(const Preparata& preparata) const;
    const QList<RigaAnagrafica>& archivioClienti();
    std::optional<Documento> leggeDocumento(const QString& percorso, EsitoEsportazione& esito);

    // The warnings of the document being prepared.
    QStringList avvisiCliente;
    QString cartellaUtente;
    QString cartellaArchivio;
    QString codFile;
    DatiFatturaElettronica datiUtente;
    QStringList problemiUtente;
    QString erroreDati; // the user's data file is there but cannot be read
    PredefinitiDocumento predefiniti;
    DatiDichiarazioni dichiarazioniPredefinite;
    std::optional<QList<RigaAnagrafica>> clienti;
};
