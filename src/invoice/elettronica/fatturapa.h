#pragma once

#include "invoice/elettronica/datifatturaelettronica.h"
#include "shell/documento.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// The content of one electronic invoice (FatturaPA, format FPR12 of the
// Sistema di Interscambio) as it goes into the file: every value already
// taken from the document, its totals panel, the professional's data and
// the customer. xmlFatturaPA writes it.

// Seller or customer: a company (denominazione) or a person (nome, cognome).
struct SoggettoFatturaPA {
    QString partitaIva; // without "IT"
    QString codiceFiscale;
    QString denominazione;
    QString nome;
    QString cognome;
    QString indirizzo;
    QString cap;
    QString comune;
    QString provincia; // empty when unknown
};

struct LineaFatturaPA {
    QString descrizione;
    double importo = 0;
    bool spesa = false; // an expense paid on the customer's behalf (art. 15)
};

// The regime codes of the documents.
enum RegimeDocumento { RegimeOrdinario = 0, RegimeEsenteIva = 1, RegimeForfettario = 2 };

struct FatturaPA {
    QString progressivo; // ProgressivoInvio and the file name's
    QString codiceDestinatario = QStringLiteral("0000000");
    QString pec; // PECDestinatario, written only with the code 0000000

    SoggettoFatturaPA cedente;
    QString albo, provinciaAlbo, numeroAlbo;
    SoggettoFatturaPA cessionario;

    TipoDocumento tipo = TipoDocumento::Fattura;
    QDate data;
    QString numero; // as printed
    std::optional<FatturaCollegata> collegata;

    int regime = RegimeOrdinario;
    // The rates in percent, read as the totals read them.
    double aliquotaIva = 0, aliquotaInps = 0, aliquotaL681 = 0, aliquotaRitenuta = 0;
    // The amounts of the totals panel, read back.
    double onorario = 0, inps = 0, l681 = 0, iva = 0, totaleFattura = 0, ritenuta = 0;
    double spese = 0, daPagare = 0;
    QList<LineaFatturaPA> linee; // fees first, then expenses
    QString modalitaPagamento = QStringLiteral("MP05");
    QString iban;   // written with the bank transfer only
    QDate scadenza; // DataScadenzaPagamento, when the document gives a term
};

// RF01, RF02, RF19.
QString regimeFiscale(int regime);
// TD01 (invoice) or TD04 (credit note).
QString tipoDocumentoFatturaPA(TipoDocumento tipo);
// The amounts outside VAT above which the stamp duty is due.
inline constexpr double SOGLIA_BOLLO = 77.47;
// The legal reference of the summary of a VAT-free regime or of the expenses.
QString riferimentoNormativo(int regime);
// The flat-rate regime's whole span of the law (the caption of the rates
// dialog and the print cite only part of it, in their own words).
inline const QString RIFERIMENTO_FORFETTARIO = QStringLiteral(
    "Operazione in franchigia da IVA, regime forfettario: L. 190/2014, art. 1, commi 54-89");
inline const QString RIFERIMENTO_SPESE = QStringLiteral("Escluse ex art. 15 DPR 633/72");

// The file's name: "IT" + the VAT number + "_" + the progressive + ".xml".
QString nomeFileFatturaPA(const QString& partitaIva, const QString& progressivo);

// The XML document, UTF-8.
QByteArray xmlFatturaPA(const FatturaPA& fattura);
