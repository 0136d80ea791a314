/*
 * Prepares the archive that a FatturaPA test starts from and examines the XML of an invoice.
 * ArchivioFatturaPA writes the professional, the clients and the municipality records to disk when
 * constructed; a test can then save other data and store a document such as the one from esempio.
 * For the checks, leggeXml turns the XML into a NodoXml tree, on which controlliSdI compares
 * amounts and related fields, while validaConSchema hands the file itself to xmllint. Both report
 * problems as text.
 */
#include "supporto/fatturapa_di_prova.h"

#include "percorsi_test.h"
#include "registry/anagrafiche.h"
#include "registry/codfile_di_prova.h"
#include "shell/filedocumento.h"

#include <QDir>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>

// Goes down one level for each part of the path, which starts from the children and leaves out
// this node's own name. The first child with the name is taken and there is no turning back: if
// only the second of two A children holds B, "A/B" gives null. The pointer is into the tree, so it
// lasts only as long as the tree does.
const NodoXml* NodoXml::trova(const QString& percorso) const {
    const NodoXml* nodo = this;
    for (const QString& parte : percorso.split('/')) {
        const NodoXml* trovato = nullptr;
        for (const NodoXml& figlio : nodo->figli)
            if (figlio.nome == parte) {
                trovato = &figlio;
                break;
            }
        if (!trovato) return nullptr;
        nodo = trovato;
    }
    return nodo;
}

// A missing element and an empty one both give an empty string.
QString NodoXml::valore(const QString& percorso) const {
    const NodoXml* nodo = trova(percorso);
    return nodo ? nodo->testo : QString();
}

QList<const NodoXml*> NodoXml::tutti(const QString& cercato) const {
    QList<const NodoXml*> elenco;
    for (const NodoXml& figlio : figli) {
        // Document order: a match comes before the matches inside it. The starting node itself is
        // not tested.
        if (figlio.nome == cercato) elenco << &figlio;
        elenco << figlio.tutti(cercato);
    }
    return elenco;
}

NodoXml leggeXml(const QByteArray& xml) {
    QXmlStreamReader lettore(xml);
    NodoXml radice;
    // The open elements, innermost last, above an artificial root that receives the document
    // element.
    QList<NodoXml*> pila{&radice};
    while (!lettore.atEnd()) {
        lettore.readNext();
        if (lettore.isStartElement()) {
            // Appending may move the earlier siblings, but those are closed and no longer on the
            // stack, so its pointers hold. name() is without the namespace prefix, so paths are
            // written without it too.
            pila.back()->figli.append({lettore.name().toString(), {}, {}});
            pila << &pila.back()->figli.back();
        } else if (lettore.isEndElement()) {
            pila.removeLast();
        } else if (lettore.isCharacters() && !lettore.isWhitespace()) {
            // Added, not assigned, because the reader may deliver one text in pieces.
            pila.back()->testo += lettore.text();
        }
    }
    // Malformed XML fails the test, yet the part read so far is still returned.
    EXPECT_FALSE(lettore.hasError()) << lettore.errorString().toStdString();
    return radice.figli.isEmpty() ? NodoXml{} : radice.figli.front();
}

QString validaConSchema(const QString& file) {
    const QString schema =
        QStringLiteral(FATTURE_CARTELLA_TEST_SORGENTE) + "/invoice/elettronica/schema/";
    QProcess xmllint;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // With --nonet nothing is downloaded, so what the schema refers to by web address has to be
    // found through this local catalog.
    ambiente.insert("XML_CATALOG_FILES", schema + "catalog.xml");
    xmllint.setProcessEnvironment(ambiente);
    xmllint.start("xmllint", {"--noout", "--nonet", "--schema",
                              schema + "Schema_del_file_xml_FatturaPA_v1.2.2.xsd", file});
    if (!xmllint.waitForStarted(10000))
        return "xmllint non si avvia: manca libxml2-utils (make test lo installa)";
    xmllint.waitForFinished(60000);
    if (xmllint.exitStatus() == QProcess::NormalExit && xmllint.exitCode() == 0) return {};
    return QString::fromUtf8(xmllint.readAllStandardError());
}

namespace {
// Expects a decimal point: "1000.00" gives 1000, while "1.000,00", like a missing value, gives 0.
double numero(const QString& testo) {
    return testo.toDouble();
}

// Rate and nature of a line, a contribution or a summary.
QString chiaveAliquota(const NodoXml& n) {
    // The rate is compared as text, so "22.00" and "22.0" would be two different keys.
    return n.valore("AliquotaIVA") + "|" + n.valore("Natura");
}
} // namespace

QStringList controlliSdI(const NodoXml& fattura) {
    QStringList errori;
    const QList<const NodoXml*> linee = fattura.tutti("DettaglioLinee");
    const QList<const NodoXml*> casse = fattura.tutti("DatiCassaPrevidenziale");
    const QList<const NodoXml*> riepiloghi = fattura.tutti("DatiRiepilogo");

    QMap<QString, double> perAliquota; // lines and contributions by rate and nature
    bool ritenutaSi = false;
    const auto natura = [&](const NodoXml& n, const QString& dove) {
        const bool zero = numero(n.valore("AliquotaIVA")) == 0;
        // Wrong when both are true or both false: rate 0 needs a Natura, and a higher rate must
        // not have one.
        if (zero == n.valore("Natura").isEmpty())
            errori << dove + ": Natura " + (zero ? "mancante con aliquota 0" : "con aliquota > 0");
    };
    for (const NodoXml* l : linee) {
        natura(*l, "linea " + l->valore("NumeroLinea"));
        perAliquota[chiaveAliquota(*l)] += numero(l->valore("PrezzoTotale"));
        ritenutaSi = ritenutaSi || l->valore("Ritenuta") == "SI";
    }
    for (const NodoXml* c : casse) {
        natura(*c, "cassa " + c->valore("TipoCassa"));
        perAliquota[chiaveAliquota(*c)] += numero(c->valore("ImportoContributoCassa"));
        ritenutaSi = ritenutaSi || c->valore("Ritenuta") == "SI";
    }
    QMap<QString, int> riepilogate;
    for (const NodoXml* r : riepiloghi) {
        const QString chiave = chiaveAliquota(*r);
        natura(*r, "riepilogo " + chiave);
        ++riepilogate[chiave];
        const double imponibile = numero(r->valore("ImponibileImporto"));
        const double imposta = numero(r->valore("Imposta"));
        // The rate is a percentage, so the product is already in cents: 1622.40 at 22 gives
        // 35692.8, rounded to 35693, that is 356.93. One cent of difference is accepted, and 1e-9
        // absorbs the binary error of doubles.
        const double attesa =
            std::round(imponibile * numero(r->valore("AliquotaIVA"))) / 100.0;
        if (std::fabs(imposta - attesa) > 0.01 + 1e-9)
            errori << QString("riepilogo %1: Imposta %2 invece di %3")
                          .arg(chiave)
                          .arg(imposta, 0, 'f', 2)
                          .arg(attesa, 0, 'f', 2);
        // Up to one euro of difference is accepted. value() gives 0 for a key that no line or
        // contribution has, without adding it to the map, which the loop below would then count.
        if (std::fabs(imponibile - perAliquota.value(chiave)) > 1.0 + 1e-9)
            errori << QString("riepilogo %1: ImponibileImporto %2, righe e casse %3")
                          .arg(chiave)
                          .arg(imponibile, 0, 'f', 2)
                          .arg(perAliquota.value(chiave), 0, 'f', 2);
    }
    // Each key used by lines or contributions needs exactly one summary, so both none and two are
    // reported.
    for (auto it = perAliquota.cbegin(); it != perAliquota.cend(); ++it)
        if (riepilogate.value(it.key()) != 1)
            errori << "aliquota " + it.key() + ": " + QString::number(riepilogate.value(it.key())) +
                          " riepiloghi";
    const bool datiRitenuta = !fattura.tutti("DatiRitenuta").isEmpty();
    if (ritenutaSi != datiRitenuta)
        errori << (ritenutaSi ? "Ritenuta SI senza DatiRitenuta" : "DatiRitenuta senza Ritenuta SI");
    return errori;
}

// codFile is filled again in the body, because the professional's Comune must be among its
// records.
ArchivioFatturaPA::ArchivioFatturaPA(const SistemaDiProva& sistema)
    : archivio(sistema.radice() + "/Archivio"), utente(archivio + "/Id_Rossi/"),
      codFile(scriveCodFileDiProva(sistema)) {
    QDir().mkpath(anno(2024));
    // Napoli for the professional.
    scriveBytes(codFile, codFileDiProva() + recordComune("NAPOLI", "NA", "F839", "80100"));
    salvaProfessionista(professionista());
    salvaClienti({clienteVerdi()});
}

DatiFatturaElettronica ArchivioFatturaPA::professionista() {
    using C = CampoFatturaElettronica;
    DatiFatturaElettronica dati;
    // The last digit is a check digit: the other ten give 20 + 23 = 43, and 7 brings that to 50.
    // Changing a digit means working it out again.
    dati.imposta(C::PartitaIva, "01234567897");
    dati.imposta(C::CodiceFiscale, "RSSMRA70A01F839U");
    dati.imposta(C::Nome, "Mario");
    dati.imposta(C::Cognome, "Rossi");
    dati.imposta(C::Indirizzo, "Via Toledo 100");
    dati.imposta(C::Cap, "80134");
    dati.imposta(C::Comune, "Napoli");
    dati.imposta(C::Provincia, "NA");
    dati.imposta(C::Albo, "Ordine degli Ingegneri della Provincia di Napoli");
    dati.imposta(C::ProvinciaAlbo, "NA");
    dati.imposta(C::NumeroAlbo, "12345");
    dati.imposta(C::Iban, "IT60X0542811101000000123456");
    return dati;
}

void ArchivioFatturaPA::salvaProfessionista(const DatiFatturaElettronica& dati) const {
    // On failure ASSERT_TRUE leaves only this function; the test that called it goes on.
    ASSERT_TRUE(salvaDatiFatturaElettronica(utente, dati));
}

RigaAnagrafica ArchivioFatturaPA::rigaCliente(const QString& nome, const QString& ragioneSociale,
                                              const QString& partitaIva,
                                              const QString& codiceFiscale) {
    RigaAnagrafica riga = rigaVuota();
    riga[0] = nome;
    riga[1] = ragioneSociale;
    riga[2] = "Roma";
    riga[3] = "RM";
    riga[4] = "00186";
    riga[5] = "Via del Corso 1";
    // Both codes share one column, which esempio splits again with separaIdentificativi.
    riga[COLONNA_IDENTIFICATIVI] = colonnaIdentificativi(partitaIva, codiceFiscale);
    return riga;
}

void ArchivioFatturaPA::salvaClienti(const QList<RigaAnagrafica>& righe) const {
    scriveBytes(archivio + "/DatiClienti.txt", bytesArchivio(righe));
    // The contact details have a file of their own, made from the same rows, so the two are
    // written together.
    scriveBytes(archivio + "/" + FILE_RECAPITI_CLIENTI, bytesRecapiti(righe));
}

Documento ArchivioFatturaPA::esempio(const RigaAnagrafica& cliente) {
    Documento d;
    const Identificativi id = separaIdentificativi(cliente[COLONNA_IDENTIFICATIVI]);
    const QString identificativi = testoIdentificativi(id.partitaIva, id.codiceFiscale);
    d.stringaCliente = stringaCliente(cliente, identificativi);
    d.testoCliente = intestazioneCliente(cliente);
    d.testoIdentificativi = identificativi;
    d.dichiarazioni.aliquote = {"22", "4", "4", "20"};
    d.griglie[0].righe = {{"Progetto esecutivo delle opere", "1.000,00"},
                          {"Direzione dei lavori", "500,00"}};
    // Set by hand, so it must follow the rows above: 1000 + 500.
    d.griglie[0].totale = 1500;
    d.griglie[1].righe = {{"Diritti di segreteria", "100,00"}};
    d.griglie[1].totale = 100;
    // Also by hand: 1500 plus 4% is 1560, plus 4% is 1622.40, and 22% of that is 356.928. The 100
    // of the second grid stays outside the VAT. Changing a rate or an amount of the first grid
    // changes this text.
    d.testoIva = "356,93";
    return d;
}

void ArchivioFatturaPA::scriveDocumento(int a, const QString& nome,
                                        const Documento& documento) const {
    scriveBytes(anno(a) + nome, bytesDocumento(documento));
}

// The client saved by the constructor: no ragioneSociale, and both a VAT number and a tax code.
RigaAnagrafica clienteVerdi() {
    return ArchivioFatturaPA::rigaCliente("Verdi Mario", "", "12345678903", "VRDMRA25D09F205L");
}
