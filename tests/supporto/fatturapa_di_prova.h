#pragma once

#include "invoice/elettronica/datifatturaelettronica.h"
#include "registry/recapiticlienti.h"
#include "shell/documento.h"
#include "supporto/interazione_scriptata.h"
#include "supporto/sistema_di_prova.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What the electronic-invoice tests share: an archive on disk (user
// folder with its "Dati per la Fattura Elettronica", customer archive,
// municipalities file), documents written into it, the offline schema
// validation and the checks with which the Sistema di Interscambio rejects
// files, recomputed on the written XML.

// A small XML tree read with QXmlStreamReader.
struct NodoXml {
    QString nome;
    QString testo;
    QList<NodoXml> figli;

    // The first child with that name along the path ("A/B/C"); null when none.
    const NodoXml* trova(const QString& percorso) const;
    // The text along the path, empty when the path is missing.
    QString valore(const QString& percorso) const;
    // Every descendant with that name, in document order.
    QList<const NodoXml*> tutti(const QString& nome) const;
};
NodoXml leggeXml(const QByteArray& xml);

// xmllint against the copy of the official schema in the test data: empty
// when the file is valid, otherwise xmllint's report.
QString validaConSchema(const QString& file);

// The rejections of the Sistema di Interscambio that a file can carry even
// when the schema accepts it: each VAT summary's tax against its taxable
// amount and rate (within 0.01), each summary's taxable amount against its
// lines and contributions (within 1.00), Natura exactly where the rate is
// 0, Ritenuta SI only with DatiRitenuta (and the other way round), a summary
// for every rate and Natura used. Empty when none; else one line each.
QStringList controlliSdI(const NodoXml& fattura);

// A professional, a customer and a document of 2024 (the worked example of
// the totals: fees 1.000,00 and 500,00, expenses 100,00, VAT 22, INPS 4,
// L. 6/81 4, withholding 20).
class ArchivioFatturaPA {
public:
    explicit ArchivioFatturaPA(const SistemaDiProva& sistema);

    const QString archivio; // without trailing "/"
    const QString utente;   // ends with "/"
    const QString codFile;

    QString anno(int a) const { return utente + QString::number(a) + "/"; }
    QString uscita(int a) const { return anno(a) + "FattureElettroniche/"; }

    // The professional's values (a person in Napoli, IBAN given).
    static DatiFatturaElettronica professionista();
    void salvaProfessionista(const DatiFatturaElettronica& dati) const;

    // Customer rows (the archive file and its side file).
    static RigaAnagrafica rigaCliente(const QString& nome, const QString& ragioneSociale,
                                      const QString& partitaIva, const QString& codiceFiscale);
    void salvaClienti(const QList<RigaAnagrafica>& righe) const;

    // The worked example with the customer of the row.
    static Documento esempio(const RigaAnagrafica& cliente);
    void scriveDocumento(int a, const QString& nome, const Documento& documento) const;
};

// The customer of most tests: Verdi Mario, VAT number and fiscal code.
RigaAnagrafica clienteVerdi();
