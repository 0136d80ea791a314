#pragma once

#include "platform/filesistema.h"
#include "shell/documento.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

class LettoreDati;

// The document file: one small text file in write form (code page 1252,
// CR LF) per document, byte-compatible with the older program. Records:
//  1 code 1 + customer string
//  2 code 1 + options string
//  3 logo caption
//  4-10 the seven heading lines: text, bold, italic, font, size, alignment
//  11-14 the four rates as texts
//  15 columns, grids, VAT amount text
//  per grid: its total, its number of rows R, then R x columns cells, one a record
//  tail: customer text, tax identifiers text, rounding flag, code 1, regime
//  code, personal data, payment flag, payment text, privacy flag, privacy text.

// What reading takes from the rest of the program.
struct PredefinitiDocumento {
    // The main window's letterhead: the user's defaults.
    Intestazione utente = Intestazione::predefinita();
    // The letterhead editor (its logo caption and its selected mode).
    Intestazione editor = Intestazione::predefinita();
};

// The layouts of records 2 to 14.
enum class FormatoGeneralita {
    Attuale,    // code 1 + options; the logo record; seven lines with alignment
    ConVirgola, // older: code 1, highest line index, options and logo in one record
    Antico,     // oldest: no code 1, five lines without alignment
    Predefinito // no file: the user's defaults
};

// The layouts of what follows the rounding flag.
enum class FormatoCoda {
    Estesa,     // code 1, regime code, three texts and two flags
    TestoUnico, // older: one text of parts separated by code 3
    Assente     // oldest: nothing
};

struct RisultatoGeneralita {
    FormatoGeneralita formato = FormatoGeneralita::Predefinito;
    // Aliquote(1..4) as read; the withholding cut before a "/".
    std::array<QString, 4> aliquote;
    // AliquotaIVA: the number of the VAT rate, 0 when it holds a "/".
    double aliquotaIva = 0;
    // False when the file ended (or was unreadable) before record 14.
    bool completo = true;
};

// Reads records 2 to 14 (LeggeGeneralità) from a reader standing after
// record 1, or with no reader takes the same data from the user's defaults.
// With applica the values go into the document as they are read (a value the
// file lacks leaves the document's); the document's rates are those of the
// rates dialog on entry. With caricaLogo the logo picture of the caption
// read is loaded into the letterhead (otherwise it has none); with no reader
// the picture is the editor's.
RisultatoGeneralita LeggeGeneralità(LettoreDati* file, bool applica, Documento& documento,
                                    const PredefinitiDocumento& predefiniti,
                                    bool caricaLogo = false);

enum class StatoLettura {
    Letto,
    Vuoto,       // an empty file: the user's defaults were applied
    NonValido,   // record 1 does not begin with code 1
    NonLeggibile // the file cannot be opened
};

struct EsitoLetturaDocumento {
    StatoLettura stato = StatoLettura::Letto;
    RisultatoGeneralita generalita;
    FormatoCoda coda = FormatoCoda::Assente;
    // The damage report. The file ends (or holds a count out of range)
    // before the data it announces...
    bool troncato = false;
    // ...or holds an amount that the display form cannot show.
    bool importiFuoriScala = false;
    // Why the file is not valid, or what is damaged and where reading
    // stopped: "il file finisce nella griglia delle spese, alla riga 1 di 1
    // (byte 556 di 556)".
    QString motivo;

    // What was read is kept, but such a document is not whole: it is never
    // to be used as if it were.
    bool danneggiato() const { return troncato || importiFuoriScala; }

    // An older layout that the next save rewrites in the current one.
    bool antico() const;
};

// Reads a document's bytes into the document (LeggeFattura without the file
// and the messages). Only a file of zero bytes (or of blanks alone) is an
// empty document; one cut inside its first record is a damaged one. On
// entry the document holds what the editor and the rates dialog hold;
// values missing from the file keep them. applicaCliente: the customer
// text, identifiers and rounding flag are taken; applicaRighe: the grids and
// the VAT text are taken (otherwise the grid totals become 0 and the VAT
// text empty).
EsitoLetturaDocumento leggeDocumento(const QByteArray& bytes, Documento& documento,
                                     bool applicaCliente, bool applicaRighe,
                                     const PredefinitiDocumento& predefiniti,
                                     bool caricaLogo = false);

// Whether the bytes begin as a document's: a first record opening with
// code 1 (seen without reading the record, which may be cut short).
bool iniziaComeDocumento(const QByteArray& bytes);

// The amounts a document stores, for those that only sum them (the year's
// list): the VAT text as stored, each grid's total, the rounding flag.
struct ImportiMemorizzati {
    QString testoIva;
    qint64 griglie = 0;                // as record 15 announces them
    std::vector<double> totaliGriglie; // those read (fewer when the file is cut short)
    bool arrotonda = false;
};

// Checks a document's bytes without taking its texts: the same outcome and
// damage report as leggeDocumento, and the stored amounts.
EsitoLetturaDocumento verificaDocumento(const QByteArray& bytes,
                                        ImportiMemorizzati* importi = nullptr);

// LeggeFattura on a file: "Il file chiamato non è valido" for a file whose
// first record does not begin with code 1, and a message for a file that
// cannot be read.
EsitoLetturaDocumento LeggeFattura(const QString& percorso, Documento& documento,
                                   bool applicaCliente, bool applicaRighe,
                                   const PredefinitiDocumento& predefiniti,
                                   bool caricaLogo = false);

inline const QString FILE_NON_VALIDO = QStringLiteral("Il file chiamato non è valido");
// The message naming the file: "Il file chiamato non è valido: percorso".
QString messaggioFileNonValido(const QString& percorso);

// The bytes of a document file as the older program wrote them. Characters
// that code page 1252 cannot hold become "?" and are counted.
QByteArray bytesDocumento(const Documento& documento, int* nonRappresentabili = nullptr);

// Writes the document file (SalvaDocumento) atomically: a failure leaves the
// old file as it was.
Esito SalvaDocumento(const QString& percorso, const Documento& documento,
                     int* nonRappresentabili = nullptr);
