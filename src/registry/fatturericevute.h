#pragma once

#include "invoice/elettronica/letturafatturapa.h"
#include "platform/filesistema.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// Received invoices: the FatturaPA files of the professional's suppliers
// (downloaded from the tax portal one by one or as a zip, or received by
// PEC) read into the purchases register. Each body of a file is one purchase
// of the register of its year, written as the purchase window writes a
// typed one; the register file gains nothing new. What no register field
// holds (withholding, stamp duty, due date) and the link to the file go to a
// side file in the year's folder "FattureRicevute", where the files are
// copied; the older program does not look there.

inline const QString CARTELLA_FATTURE_RICEVUTE = QStringLiteral("FattureRicevute");
inline const QString FILE_INDICE_RICEVUTE = QStringLiteral("FattureRicevute.txt");
inline const QString FIRMATARIO_NON_VERIFICATO = QStringLiteral("firmatario non verificato");
// No portal zip holds that many files: more is not a zip of invoices.
inline constexpr int VOCI_MASSIME_ZIP = 20000;

// A file handed to the import, or an entry of a zip: its bytes as received
// and, once unwrapped, the XML.
struct FileRicevuto {
    QString origine;  // what the user chose: the path, "zip » entry" for an entry
    QString nome;     // its own name (the entry's name without folders)
    QByteArray contenuto; // as received (the .p7m itself for a signed file)
    QByteArray xml;
    bool firmato = false; // it came in a .p7m whose signature was checked
    QString errore;       // why it cannot be read; empty when it can
};

// Reads the chosen files: .xml and .p7m as they are, each entry of a .zip
// (metadata files and exchange-system receipts are left out). A file that
// cannot be read comes back with its reason, never stops the others.
QList<FileRicevuto> leggeFileRicevuti(const QStringList& percorsi);
// The file's bytes unwrapped: a .p7m's content when its signature holds
// together, the XML itself otherwise.
void estraeXml(FileRicevuto& file);
// A name a receipt or a metadata file of the exchange system has
// ("IT01234567890_00001_MT_001.xml").
bool fileDiServizio(const QString& nome);

enum class StatoRicevuta {
    Nuova,         // to be registered
    GiaRegistrata, // in a register already (or twice in the files chosen)
    NonNostra,     // addressed to someone else
    NonImportata,  // a kind that is not a purchase of the register
    Illeggibile,   // the file could not be read
};
// "nuova", "già registrata", "non nostra", "non importata", "illeggibile".
QString testoStato(StatoRicevuta stato);

// One body of a file, as the preview grid shows it and the register gets it.
struct FatturaRicevuta {
    QString origine;
    QString nomeFile;     // its name in FattureRicevute
    QByteArray contenuto; // the file as received
    bool firmato = false;
    int corpo = 0; // which body of its file
    StatoRicevuta stato = StatoRicevuta::Illeggibile;
    QString motivo; // the state's reason (the kind's code, the reading error)
    bool inclusa = true; // the preview grid's choice

    QString tipoDocumento;
    QString partitaIva; // the supplier's, without a country code
    QString codiceFiscale;
    QString nominativo;
    QStringList anagrafica; // the supplier's nine archive cells, cleaned
    QString numero;
    QString dataEmissione; // "dd/mm/yyyy"
    int anno = 0;
    QVector<QStringList> righi; // one per VAT summary line, ten cells each
    double imponibile = 0, iva = 0, totale = 0, ritenuta = 0, bollo = 0;
    QString scadenza; // the first due date, "dd/mm/yyyy"; empty when none
};

// What each body of the files is: mapped, checked as addressed to the user
// (VAT number or fiscal code of "Dati per la Fattura Elettronica") and
// against every register of the user folder.
QList<FatturaRicevuta> esaminaFileRicevuti(const QList<FileRicevuto>& file,
                                           const QString& cartellaUtente);

// One body mapped (the state left to the checks): the supplier, the kind (a
// credit note's amounts negative), number, date, the register rows and the
// amounts of the preview.
FatturaRicevuta mappaCorpo(const FatturaLetta& fattura, int corpo);

// A text as the register and the archive may hold it: cleaned as typed text
// is, characters outside code page 1252 replaced, no TAB, line break or
// separator code (1-4, 160), on one line.
QString testoPerRegistro(const QString& testo);

// The amounts of the files are in euro whatever year the window has
// selected: the row computations read the process-wide currency, which is
// set to "Euro" while the object lives.
class InEuro {
public:
    InEuro();
    ~InEuro();
    InEuro(const InEuro&) = delete;
    InEuro& operator=(const InEuro&) = delete;

private:
    QString valuta, simbolo;
};

// A VAT number as compared: upper case, no blanks, no "IT" before its digits.
QString partitaIvaNormalizzata(const QString& partitaIva);

// The VAT number a supplier string carries, compared as above; its fiscal
// code when it has none (a company's fiscal code is its VAT number, and an
// archive entry may hold "IT..." where only a fiscal code is expected).
QString partitaIvaDelFornitore(const QString& stringaFornitore);

struct EsitoRegistrazioneRicevute {
    bool ok = false;
    QString errore;
    int registrate = 0;
    // The new records: year and position in its register after the writing.
    QList<QPair<int, int>> nuoveRighe;
};

// "Registra": every included new body goes into its year's register, its
// supplier into the supplier archive of cartellaArchivio (when no entry has
// its VAT number), its file into FattureRicevute with its line in the side
// file. All or none: when anything fails, what was written is put back.
EsitoRegistrazioneRicevute registraFattureRicevute(QList<FatturaRicevuta>& fatture,
                                                   const QString& cartellaUtente,
                                                   const QString& cartellaArchivio);

// The side file of a year folder, one line per registered body.
struct VoceIndiceRicevute {
    QString partitaIva, numero, dataEmissione; // the key
    QString file;                              // its name in FattureRicevute
    QString ritenuta, bollo, scadenza, totale; // display forms
    QString firma;                             // FIRMATARIO_NON_VERIFICATO for a .p7m
};
QList<VoceIndiceRicevute> leggeIndiceRicevute(const QByteArray& bytes);
QByteArray bytesIndiceRicevute(const QList<VoceIndiceRicevute>& voci);

// The readable view (HTML) of an electronic invoice's file, .xml or .p7m;
// empty, with the reason in errore, when it cannot be read.
QString vistaFileFatturaElettronica(const QString& percorso, QString& errore);
// The copy in FattureRicevute of a registered purchase, found in the side
// file of the year by supplier VAT number, number and issue date
// ("dd/mm/yyyy"); empty when the purchase was not imported.
QString fileRicevutoDi(const QString& cartellaUtente, int anno, const QString& partitaIva,
                       const QString& numero, const QString& dataEmissione);
