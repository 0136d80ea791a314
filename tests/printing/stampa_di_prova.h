#pragma once

#include "invoice/totali.h"
#include "printing/misura.h"
#include "printing/stampafattura.h"
#include "supporto/valuta_di_prova.h"

// A measure with round numbers: every character 100 twips at 10 points
// (scaled by size, bold ignored) and a fixed number of display lines for
// any text. It installs itself while alive.
class MisuraDiProva : public MisuraTesto {
public:
    explicit MisuraDiProva(int righeTesto = 3) : righe(righeTesto) { impostaMisuraTesto(this); }
    ~MisuraDiProva() override { impostaMisuraTesto(nullptr); }
    double larghezza(const QString& testo, const QString&, double punti, bool,
                     bool) const override {
        return double(testo.size()) * 10 * punti;
    }
    int righeVisualizzate(const QString&) const override { return righe; }
    int righe;
};

// The invoice of the worked example: services 1.000,00 and 500,00,
// expenses 100,00, VAT 22, INPS 4, L. 6/81 4, withholding 20, privacy and
// payment printed, no exemption; a text letterhead, framed and centred.
inline DatiStampaFattura fatturaDiEsempio() {
    DatiStampaFattura dati;
    Documento& d = dati.documento;
    d.intestazione.opzioni = QStringLiteral("01000");
    const char* testi[] = {"STUDIO TECNICO",  "Ing. Mario Rossi",  "Via Roma 1 - Napoli",
                           "Tel. 081 123456", "P.IVA 01234567890", "rossi@esempio.it",
                           "rossi@pec.it"};
    for (size_t k = 0; k < d.intestazione.righe.size(); ++k)
        d.intestazione.righe[k].testo = QString::fromUtf8(testi[k]);
    d.dichiarazioni.aliquote = {QStringLiteral("22"), QStringLiteral("4"), QStringLiteral("4"),
                                QStringLiteral("20")};
    d.dichiarazioni.generalita = QStringLiteral("Nato a Napoli il 01/01/1970");
    d.dichiarazioni.banca = QStringLiteral("Bonifico su IBAN IT00X0000000000000000000000");
    d.dichiarazioni.informativa = QStringLiteral("Informativa privacy.");
    d.griglie[0].righe = {{QStringLiteral("Progetto"), QStringLiteral("1.000,00")},
                          {QStringLiteral("Direzione lavori"), QStringLiteral("500,00")}};
    d.griglie[1].righe = {{QStringLiteral("Bolli"), QStringLiteral("100,00")}};
    d.testoCliente = QStringLiteral("Spett/le\r\nVerdi Mario\r\nVia Po 2, , Roma");
    d.testoIdentificativi = QStringLiteral("\r\nP.IVA 09876543210\r\nC.F. VRDMRA70A01F839X");
    CalcolaFattura(d, GrigliaSpese);
    dati.totali = CalcolaFattura(d, GrigliaPrestazioni);
    dati.numero = QStringLiteral("12");
    dati.data = QStringLiteral("05/03/24");
    dati.anno = 2024;
    dati.annoNelNumero = true;
    dati.simbolo = QStringLiteral("€");
    return dati;
}

// Recomputes the totals after the test changed the document.
inline void ricalcola(DatiStampaFattura& dati) {
    CalcolaFattura(dati.documento, GrigliaSpese);
    dati.totali = CalcolaFattura(dati.documento, GrigliaPrestazioni);
}
