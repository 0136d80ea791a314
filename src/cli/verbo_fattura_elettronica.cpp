#include "cli/comandi.h"

#include "invoice/elettronica/esportazione.h"
#include "platform/blocco.h"
#include "platform/filesistema.h"
#include "registry/comuni.h"

#include <QFileInfo>

// fattura-elettronica FILE_DOCUMENTO [-o CARTELLA] [--anno-nel-numero]
//                     [--fattura-collegata FILE_FATTURA]
// fattura-elettronica CARTELLA_UTENTE ANNO [-o CARTELLA] [--anno-nel-numero]
// Writes the electronic invoice (FatturaPA) of an invoice or credit note, or
// of every invoice and credit note of a year, into CARTELLA (default: the
// folder "FattureElettroniche" of the document's year) and prints the
// files written. The user folder is the one that holds the year folder; the
// customer archive the archive folder that holds the user folder. A credit
// note names the invoice it corrects with --fattura-collegata (otherwise
// the one given at its last export, if any). The number is written as the
// print writes it, with " /" + year under --anno-nel-numero. A refused
// document prints the reason on stderr and exits 1. Nothing is asked: a
// customer's name that the fiscal code cannot split is a reason, and
// --cognome-cliente/--nome-cliente give the split (remembered afterwards).
// What is written but looks wrong (a withholding a private customer does
// not make, ...) is printed on stderr as a warning.
namespace {
const QString USO = QStringLiteral(
    "fattura-elettronica FILE_DOCUMENTO [-o CARTELLA] [--anno-nel-numero] [--fattura-collegata "
    "FILE_FATTURA] [--cognome-cliente COGNOME --nome-cliente NOME] | CARTELLA_UTENTE ANNO [-o "
    "CARTELLA] [--anno-nel-numero]");
const QString SUGGERIMENTO_NOMINATIVO = QStringLiteral(
    "Il cognome e il nome del cliente si indicano con --cognome-cliente e --nome-cliente.");

// The archive folder: the one holding the user folder.
QString cartellaArchivioDi(const QString& cartellaUtente) {
    return QFileInfo(QFileInfo(cartellaUtente).absoluteFilePath()).absolutePath();
}

int esportaAnno(const Argomenti& a) {
    QString cartella;
    int anno = 0;
    if (const auto esito =
            utenteEAnnoDaArgomenti(a, QStringLiteral("fattura-elettronica"), cartella, anno))
        return *esito;
    // A year folder that is there but cannot be listed is said by the export.
    if (const QFileInfo annoInfo(cartella + QLatin1Char('/') + QString::number(anno));
        !annoInfo.exists() && !annoInfo.isSymLink()) {
        scriveErrore(QStringLiteral("Errore: l'utente non ha l'anno ") + QString::number(anno));
        return Fallito;
    }
    // The numbers are given and recorded under the user folder's lock.
    Blocco blocco;
    if (const auto uscita = bloccaCartellaUtente(blocco, cartella)) return *uscita;
    EsportazioneFatturaElettronica esportazione(cartella, cartellaArchivioDi(cartella),
                                                codFileDisponibile());
    esportazione.annoNelNumero = a.ha(QStringLiteral("anno-nel-numero"));
    esportazione.senzaDomande = true;
    const EsitoEsportazioneAnno esito =
        esportazione.esportaAnno(anno, a.valore(QStringLiteral("o")));
    if (!esito.errore.isEmpty()) {
        scriveMessaggio(QStringLiteral("Errore: ") + esito.errore);
        return Fallito;
    }
    for (const QString& file : esito.scritti) scriveRiga(testoVisibile(file));
    for (const auto& [documento, avvisi] : esito.avvisi)
        for (const QString& avviso : avvisi)
            scriveMessaggio(documento + QStringLiteral(": avviso: ") + avviso);
    for (const auto& [documento, scarto] : esito.scartati)
        scriveMessaggio(documento + QStringLiteral(": ") + scarto.messaggio);
    scriveErrore(QStringLiteral("%1 fatture elettroniche scritte, %2 documenti non esportati, "
                                "%3 fatture proforma non trasmesse")
                     .arg(esito.scritti.size())
                     .arg(esito.scartati.size())
                     .arg(esito.proforma));
    return esito.scartati.isEmpty() ? Riuscito : Fallito;
}

int esportaDocumento(const Argomenti& a) {
    const QString percorso = trovaPercorso(a.posizionali[0]);
    if (!esisteFile(percorso)) {
        scriveErrore(QStringLiteral("Il file ") + testoVisibile(a.posizionali[0]) +
                     QStringLiteral(" non esiste o non si può leggere."));
        return Fallito;
    }
    const bool annoNelNumero = a.ha(QStringLiteral("anno-nel-numero"));
    std::optional<FatturaCollegata> collegata;
    if (a.ha(QStringLiteral("fattura-collegata"))) {
        collegata = fatturaCollegataDa(a.valore(QStringLiteral("fattura-collegata")), annoNelNumero);
        if (!collegata)
            return usoErrato(QStringLiteral("--fattura-collegata vuole il file di una fattura "
                                            "nella cartella del suo anno"));
    }
    const QString cognome = a.valore(QStringLiteral("cognome-cliente")).simplified();
    const QString nome = a.valore(QStringLiteral("nome-cliente")).simplified();
    if (cognome.isEmpty() != nome.isEmpty())
        return usoErrato(QStringLiteral("--cognome-cliente e --nome-cliente vanno indicati "
                                        "insieme"));
    const QString cartellaAnno = QFileInfo(percorso).absolutePath();
    const QString cartellaUtente = QFileInfo(cartellaAnno).absolutePath();
    Blocco blocco;
    if (const auto uscita = bloccaCartellaUtente(blocco, cartellaUtente)) return *uscita;
    EsportazioneFatturaElettronica esportazione(cartellaUtente, cartellaArchivioDi(cartellaUtente),
                                                codFileDisponibile());
    esportazione.annoNelNumero = annoNelNumero;
    esportazione.senzaDomande = true;
    if (!cognome.isEmpty()) esportazione.nominativoCliente = NominativoDiviso{cognome, nome};
    const EsitoEsportazione esito =
        esportazione.esportaFile(percorso, a.valore(QStringLiteral("o")), collegata);
    for (const QString& avviso : esito.avvisi) scriveMessaggio(QStringLiteral("Avviso: ") + avviso);
    if (!esito) {
        // The reason is already on stderr; the way to answer what the
        // window would have asked is not.
        if (esito.messaggio.contains(QStringLiteral("indicare il cognome e il nome")))
            scriveErrore(SUGGERIMENTO_NOMINATIVO);
        return Fallito;
    }
    scriveRiga(testoVisibile(esito.file));
    return Riuscito;
}

int fatturaElettronica(const QStringList& argomenti) {
    Argomenti a;
    if (!a.analizza(conOpzioneBreve(argomenti),
                    {QStringLiteral("o"), QStringLiteral("fattura-collegata"),
                     QStringLiteral("cognome-cliente"), QStringLiteral("nome-cliente")},
                    {QStringLiteral("anno-nel-numero")}))
        return usoErrato(a.errore);
    if (a.posizionali.size() == 2) {
        for (const char* solo : {"fattura-collegata", "cognome-cliente", "nome-cliente"})
            if (a.ha(QString::fromUtf8(solo)))
                return usoErrato(QStringLiteral("--") + QString::fromUtf8(solo) +
                                 QStringLiteral(" vale per un solo documento"));
        return esportaAnno(a);
    }
    if (a.posizionali.size() == 1) return esportaDocumento(a);
    return usoErrato(QStringLiteral(
        "fattura-elettronica vuole un file documento, oppure la cartella dell'utente e l'anno"));
}

RegistraVerbo verbo(QStringLiteral("fattura-elettronica"), USO, fatturaElettronica);
} // namespace
