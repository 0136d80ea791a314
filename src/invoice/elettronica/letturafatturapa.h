#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A FatturaPA file (version 1.2.x, FPR12 or FPA12) read back: every value as
// the file writes it (amounts "1234.50", dates "2026-03-31"), whoever issued
// it. The reader streams the file once and refuses it at the first sign of
// something it must not expand or fetch: a DTD, and with it any entity.

// The namespace of every 1.2.x version.
inline const QString NAMESPACE_FATTURAPA =
    QStringLiteral("http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2");

struct SoggettoLetto {
    QString paese; // IdPaese of the VAT number
    QString partitaIva;
    QString codiceFiscale;
    QString denominazione;
    QString nome;
    QString cognome;
    QString indirizzo;
    QString numeroCivico;
    QString cap;
    QString comune;
    QString provincia;
    QString nazione;
    // The company, or surname and first name.
    QString nominativo() const;
    // Address and street number.
    QString indirizzoCompleto() const;
};

struct LineaLetta {
    QString numero;
    QString descrizione;
    QString quantita;
    QString unitaMisura;
    QString prezzoUnitario;
    QString prezzoTotale;
    QString aliquotaIva;
    QString natura;
};

struct RiepilogoLetto {
    QString aliquotaIva;
    QString natura;
    QString imponibile;
    QString imposta;
    QString esigibilita;
    QString riferimentoNormativo;
};

struct RitenutaLetta {
    QString tipo;
    QString importo;
    QString aliquota;
    QString causale;
};

struct CassaLetta {
    QString tipo;
    QString aliquota;
    QString importo;
    QString imponibile;
    QString aliquotaIva;
    QString ritenuta;
    QString natura;
};

struct PagamentoLetto {
    QString condizioni; // TP01, TP02, TP03
    QString modalita;   // MP01 ...
    QString scadenza;
    QString importo;
    QString iban;
    QString beneficiario;
};

struct AllegatoLetto {
    QString nome;
    QString formato;
    QString descrizione;
    QByteArray base64; // as the file holds it; decoded when saved
};

// One FatturaElettronicaBody: one document.
struct CorpoLetto {
    QString tipoDocumento; // TD01 ...
    QString divisa;
    QString data;
    QString numero;
    QList<RitenutaLetta> ritenute;
    QString bollo; // ImportoBollo; empty without stamp duty
    bool conBollo = false;
    QList<CassaLetta> casse;
    QString totale; // ImportoTotaleDocumento; empty when the file leaves it out
    QString arrotondamento;
    QList<QString> causali;
    QList<QString> fattureCollegate; // the invoices a credit note corrects
    QList<LineaLetta> linee;
    QList<RiepilogoLetto> riepiloghi;
    QList<PagamentoLetto> pagamenti;
    QList<AllegatoLetto> allegati;
};

struct FatturaLetta {
    QString formato; // FPR12 or FPA12
    QString progressivo;
    QString codiceDestinatario;
    QString pecDestinatario;
    SoggettoLetto cedente;
    SoggettoLetto cessionario;
    QList<CorpoLetto> corpi;
    QString errore; // why the file was refused, in Italian; empty when read
    bool letta() const { return errore.isEmpty(); }
};

// Reads the XML of a FatturaPA file. A file with a DTD, malformed, of
// another namespace or format, or without bodies is refused with its reason.
FatturaLetta leggeFatturaPA(const QByteArray& xml);

// An amount of the file ("1234.50", "-3.00") as a number; nothing when the
// text is not one.
std::optional<double> numeroXml(const QString& testo);
// "2026-03-31" → "31/03/2026"; the text itself when it is not such a date.
QString dataXmlInItaliano(const QString& data);

// A name from a file (an attachment's, a zip entry's) as it may stand in a
// folder: its last part only, no separators, control or reserved
// characters, never "." or "..", never hidden; "allegato" when nothing is left.
QString nomeFileSicuro(const QString& nome);
// Saves an attachment (its base64 decoded) into the folder under its cleaned
// name, "_2", "_3" ... added before the extension when the name is taken;
// the path written, or the reason in errore.
QString salvaAllegato(const AllegatoLetto& allegato, const QString& cartella, QString& errore);
