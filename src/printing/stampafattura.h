#pragma once

#include "invoice/totali.h"
#include "printing/immaginertf.h"
#include "printing/opzionistampe.h"
#include "shell/documento.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The print of an invoice, credit note or pro-forma invoice ("STAMPA
// Documento"): one A4 page designed for 48 lines of 10-point text, the
// table of lines stretched with empty lines so that the totals and notes end
// near the bottom of the page. Everything is taken from the editor at print
// time; nothing but the page padding is recomputed.

struct DatiStampaFattura {
    TipoDocumento tipo = TipoDocumento::Fattura;
    // Letterhead and its options, customer texts, grids, rates, exemption
    // boxes, standard texts and print flags.
    Documento documento;
    // The totals panel as CalcolaFattura left it.
    Totali totali;
    // The main window's document number and date ("dd/mm/yy" or
    // "dd/mm/yyyy": its first six characters are printed, then the year).
    QString numero;
    QString data;
    int anno = 0;
    // The numbering choice "Progressiva nell' Anno / Anno": the year is
    // printed after the number.
    bool annoNelNumero = false;
    QString simbolo; // SimboloValuta
    QString autore = AUTORE_STAMPE;
    // The logo of letterhead mode 1, embedded at the start of the document.
    std::optional<ImmagineRtf> logo;
};

// Titles of the three kinds.
QString titoloDocumento(TipoDocumento tipo);

// The measures of the page: W (right edge of the letterhead cell), C
// (display lines of the customer text), R, U, B, X and the padding P
// (empty lines above "Sommano"; none when P <= 0).
struct MisurePagina {
    int larghezzaIntestazione = 0; // W
    int righeCliente = 0;          // C
    int righeTabella = 0;          // R
    int righeTotali = 0;           // U
    int banca = 0;                 // B
    int esenzione = 0;             // X
    int riempimento = 0;           // P

    int righeVuote() const { return riempimento > 0 ? riempimento : 0; }
};
MisurePagina misurePagina(const DatiStampaFattura& dati);

// The RTF document, in code page 1252, one fragment a line.
QByteArray rtfFattura(const DatiStampaFattura& dati);

// The logo of a letterhead in mode 1: the picture it carries (as loaded
// when the letterhead was read or chosen); nothing in the other modes or
// when it has no picture.
std::optional<ImmagineRtf> logoDaStampare(const Intestazione& intestazione);

// "STAMPA Documento": the temporary print file is checked (AprePerWord) and
// written, then the final-save dialog prepared for the document file's name
// + ".Rtf" with the page-break note. The caller then shows the dialog.
EsitoStampa StampaFattura(const DatiStampaFattura& dati, OpzioniStampe& opzioni,
                          const QString& percorsoDocumento);
