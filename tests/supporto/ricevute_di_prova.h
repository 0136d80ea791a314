#pragma once

#include "invoice/elettronica/fatturapa.h"
#include "supporto/firma_di_prova.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Received invoices for the tests: written by the program's own writer (an
// engineer colleague who uses this program invoices our professional) and
// by hand, in other suppliers' layouts.

// Our professional's identifiers (ArchivioFatturaPA::professionista).
inline const QString NOSTRA_PARTITA_IVA = QStringLiteral("01234567897");
inline const QString NOSTRO_CODICE_FISCALE = QStringLiteral("RSSMRA70A01F839U");

// An invoice of the colleague Bianchi Luca (VAT number 09876543217) to our
// professional: fee 1.000,00, INPS 4 %, VAT 22 %, withholding 20 %.
FatturaPA fatturaDelCollega(const QString& numero = QStringLiteral("7"),
                            QDate data = QDate(2026, 3, 10));

// A hand-made VAT summary line: rate (e.g. "22.00") or nature with rate
// "0.00", taxable amount, tax.
struct RiepilogoAMano {
    QString aliquota;
    QString natura;
    QString imponibile;
    QString imposta;
};

// A hand-made body: kind, number, date ("2026-02-01"), summaries; the
// first line's description; extra elements of DatiGeneraliDocumento
// (withholding, stamp) and of the body (payment) as raw XML.
struct CorpoAMano {
    QString tipo = QStringLiteral("TD01");
    QString numero = QStringLiteral("FT/12");
    QString data = QStringLiteral("2026-02-01");
    QList<RiepilogoAMano> riepiloghi = {{QStringLiteral("22.00"), {}, QStringLiteral("100.00"),
                                         QStringLiteral("22.00")}};
    QString descrizione = QStringLiteral("Carta per stampante A4");
    QString totale = QStringLiteral("122.00");
    QString datiGenerali; // raw XML after Numero
    QString pagamento;    // raw XML: a whole DatiPagamento
};

// A hand-made file of the supplier "Cartoleria Esposito S.r.l." (VAT
// number 05555555555) to the customer of that VAT number; prefix: the
// namespace prefix ("" for the default namespace).
QByteArray xmlAMano(const QList<CorpoAMano>& corpi,
                    const QString& partitaIvaCliente = NOSTRA_PARTITA_IVA,
                    const QString& prefisso = QStringLiteral("ns2"),
                    const QString& formato = QStringLiteral("FPR12"));

// A zip holding the entries (name, bytes), written with libzip.
void scriveZip(const QString& percorso, const QList<QPair<QString, QByteArray>>& voci);
