// genera-esempio SORGENTE CARTELLA
//     writes the example user's folder (data/Esempio) from its description
//     (tools/esempio/esempio.txt), with the program's own writers: the
//     defaults file, the document files, their final prints and each year's
//     purchases register with the depreciable assets.
// genera-esempio --confronta SORGENTE CARTELLA
//     writes it into a temporary folder and compares every file with
//     CARTELLA: exit 0 when they are the same, 1 (listing the differences)
//     when the committed example no longer matches its description.

#include "sorgente.h"

#include "invoice/totali.h"
#include "platform/filesistema.h"
#include "printing/stampafattura.h"
#include "registry/acquisti.h"
#include "registry/registro_acquisti.h"
#include "shell/filedocumento.h"
#include "shell/nomi.h"
#include "shell/predefiniti.h"
#include "util/importi.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <map>

namespace {

void scriveErrore(const QString& testo) {
    std::fprintf(stderr, "%s\n", testo.toLocal8Bit().constData());
}

// The grid rows of a document: the amount in display form, one empty row
// for an empty grid (the editor always holds one).
std::vector<QStringList> righeGriglia(const std::vector<QStringList>& righe) {
    std::vector<QStringList> risultato;
    for (const QStringList& r : righe)
        risultato.push_back({r[0], r[1].isEmpty() ? QString() : Formatta(valoreImporto(r[1]))});
    if (risultato.empty()) risultato.push_back({QString(), QString()});
    return risultato;
}

// The document as the editor holds it when saved: the user's letterhead and
// rates (or the document's own), the customer handed over by the archive,
// the rows and the totals computed.
Documento documentoDi(const SorgenteEsempio& s, const DocumentoEsempio& e) {
    Documento d;
    d.intestazione = s.intestazione;
    d.dichiarazioni = s.dichiarazioni;
    if (e.aliquote) d.dichiarazioni.aliquote = *e.aliquote;
    d.dichiarazioni.esenteIva = e.esenteIva;
    d.dichiarazioni.regimeForfettario = e.regimeForfettario;
    const Anagrafica& cliente = s.clienti[e.cliente];
    d.testoIdentificativi = testoIdentificativi(cliente.partitaIva, cliente.codiceFiscale);
    d.stringaCliente = stringaCliente(cliente.riga, d.testoIdentificativi);
    d.testoCliente = intestazioneCliente(cliente.riga);
    d.arrotondamento = e.inCifraTonda ? 1 : 0;
    d.griglie[GrigliaPrestazioni].righe = righeGriglia(e.onorari);
    d.griglie[GrigliaSpese].righe = righeGriglia(e.spese);

    const Aliquote aliquote = AggiornaIva(d, d.dichiarazioni);
    CalcolaFattura(d, aliquote, GrigliaSpese);
    if (!e.totaleARitroso.isEmpty()) {
        // The reverse calculation: the first fee row gets the fee that
        // gives the total typed, expenses included.
        const double totale = valoreImporto(e.totaleARitroso) - d.griglie[GrigliaSpese].totale;
        d.griglie[GrigliaPrestazioni].righe[0][1] = Formatta(onorarioDaTotale(totale, aliquote));
    }
    CalcolaFattura(d, aliquote, GrigliaPrestazioni);
    return d;
}

// The final print of a document, as "STAMPA Documento" and "Crea Documento
// di Stampa e Salva" leave it in the year's "AttiDefinitivi".
Esito scriveStampaDefinitiva(const Documento& documento, const NomeDocumento& nome, int anno,
                             const QString& cartellaAnno, const QString& nomeFile) {
    DatiStampaFattura dati;
    dati.tipo = nome.tipo;
    dati.numero = QString::number(nome.numero);
    dati.data = QStringLiteral("%1/%2/%3")
                    .arg(nome.giorno, 2, 10, QLatin1Char('0'))
                    .arg(nome.mese, 2, 10, QLatin1Char('0'))
                    .arg(anno % 100, 2, 10, QLatin1Char('0'));
    dati.anno = anno;
    dati.documento = documento;
    dati.totali = totaliDelDocumento(dati.documento);
    AggiornaIva(dati.documento, dati.documento.dichiarazioni);
    dati.simbolo = SimboloValuta;
    const QString cartella = cartellaAnno + QLatin1Char('/') + CARTELLA_DEFINITIVI;
    if (Esito e = creaCartella(cartella); !e) return e;
    return scriveFileAtomico(cartella + QLatin1Char('/') + nomeFile + QStringLiteral(".Rtf"),
                             rtfFattura(dati));
}

bool scriveDocumenti(const SorgenteEsempio& s, const AnnoEsempio& anno,
                     const QString& cartellaAnno, QString& errore) {
    std::map<int, int> numeri; // kind -> last number
    for (const DocumentoEsempio& e : anno.documenti) {
        NomeDocumento nome;
        nome.nomeBreve = e.nomeBreve;
        nome.numero = ++numeri[int(e.tipo)];
        nome.giorno = e.giorno;
        nome.mese = e.mese;
        nome.tipo = e.tipo;
        const QString nomeFile = componeNomeDocumento(nome);
        if (nomeFile.isEmpty()) {
            errore = QStringLiteral("nome di documento non valido: ") + e.nomeBreve;
            return false;
        }
        const Documento documento = documentoDi(s, e);
        int nonRappresentabili = 0;
        Esito esito = SalvaDocumento(cartellaAnno + QLatin1Char('/') + nomeFile, documento,
                                     &nonRappresentabili);
        if (esito && nonRappresentabili > 0)
            esito = Esito::fallito(nomeFile + QStringLiteral(": caratteri fuori dal codice 1252"));
        if (esito && e.stampaDefinitiva)
            esito = scriveStampaDefinitiva(documento, nome, anno.anno, cartellaAnno, nomeFile);
        if (!esito) {
            errore = esito.errore;
            return false;
        }
    }
    return true;
}

// The purchases go through the purchase document as the user types them:
// the register numbers the protocols, computes the rows and keeps the
// depreciable assets.
bool scriveRegistro(const SorgenteEsempio& s, const AnnoEsempio& anno,
                    const QString& cartellaUtente, QString& errore) {
    if (anno.acquisti.empty()) return true;
    static const int colonne[] = {AcqCodice,       AcqDescrizione, AcqImponibile,
                                  AcqAmmortamento, AcqDeducibile,  AcqAliquotaIva};
    RegistroAcquisti registro;
    registro.CaricaLista(cartellaUtente, anno.anno);
    for (const AcquistoEsempio& a : anno.acquisti) {
        DocumentoAcquisto documento(registro);
        documento.ImpostaDocumento(false, registro.aggiungeRigaVuota());
        if (!a.fornitore.isEmpty()) {
            const Anagrafica& f = s.fornitori[a.fornitore];
            documento.cambiaFornitore(stringaFornitore(f.riga, f.partitaIva, f.codiceFiscale));
        }
        documento.impostaTipo(a.speseDocumentate);
        if (!a.speseDocumentate) documento.cambiaNumero(a.numero);
        using Q = DocumentoAcquisto::QualeData;
        const auto oNulla = [](const QString& d) { return d.isEmpty() ? DATA_NULLA : d; };
        documento.cambiaData(Q::Emissione, oNulla(a.emissione));
        documento.cambiaData(Q::Registrazione, oNulla(a.registrazione));
        documento.cambiaData(Q::Pagamento, oNulla(a.pagamento));
        for (size_t i = 0; i < a.righi.size(); ++i) {
            if (i > 0) documento.aggiungeRigo();
            for (size_t k = 0; k < std::size(colonne); ++k)
                documento.cambiaCella(int(i), colonne[k], a.righi[i][qsizetype(k)]);
        }
        if (!documento.Salva()) {
            errore = QStringLiteral("riga ") + QString::number(a.riga) +
                     QStringLiteral(": l'acquisto non è stato registrato");
            return false;
        }
    }
    return true;
}

bool scriveEsempio(const SorgenteEsempio& s, const QString& cartella, QString& errore) {
    if (Esito e = creaCartella(cartella); !e) {
        errore = e.errore;
        return false;
    }
    const QString cartellaUtente = cartella + QLatin1Char('/');
    if (Esito e = SalvaDefault(cartellaUtente + QStringLiteral("Default"), s.intestazione,
                               s.dichiarazioni);
        !e) {
        errore = e.errore;
        return false;
    }
    for (const AnnoEsempio& anno : s.anni) {
        impostaValutaAnno(anno.anno);
        const QString cartellaAnno = cartellaUtente + QString::number(anno.anno);
        if (Esito e = creaCartella(cartellaAnno); !e) {
            errore = e.errore;
            return false;
        }
        if (!scriveDocumenti(s, anno, cartellaAnno, errore)) return false;
        if (!scriveRegistro(s, anno, cartellaUtente, errore)) return false;
    }
    return true;
}

// Every file below a folder, as paths relative to it.
QStringList fileSotto(const QString& cartella) {
    QStringList elenco;
    QDirIterator it(cartella, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) elenco << QDir(cartella).relativeFilePath(it.next());
    elenco.sort();
    return elenco;
}

int confronta(const QString& generata, const QString& attesa) {
    const QStringList nuovi = fileSotto(generata);
    const QStringList vecchi = fileSotto(attesa);
    int differenze = 0;
    for (const QString& f : nuovi) {
        if (!vecchi.contains(f)) {
            scriveErrore(QStringLiteral("manca: ") + f);
            ++differenze;
        } else if (const FileLetto a = leggeFile(generata + QLatin1Char('/') + f, TipoFile::Copia),
                   b = leggeFile(attesa + QLatin1Char('/') + f, TipoFile::Copia);
                   !a.letto() || !b.letto() || a.bytes != b.bytes) {
            scriveErrore(QStringLiteral("diverso: ") + f);
            ++differenze;
        }
    }
    for (const QString& f : vecchi)
        if (!nuovi.contains(f)) {
            scriveErrore(QStringLiteral("in più: ") + f);
            ++differenze;
        }
    if (differenze > 0)
        scriveErrore(QStringLiteral("L'esempio in ") + attesa +
                     QStringLiteral(" non corrisponde alla sua descrizione: rigenerarlo con "
                                    "\"make esempio\"."));
    return differenze == 0 ? 0 : 1;
}

int uso() {
    scriveErrore(QStringLiteral("Uso: genera-esempio [--confronta] SORGENTE CARTELLA"));
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList argomenti = QCoreApplication::arguments().mid(1);
    const bool confronto = argomenti.removeAll(QStringLiteral("--confronta")) > 0;
    if (argomenti.size() != 2) return uso();
    const QString sorgente = argomenti[0];
    const QString destinazione = QDir::cleanPath(QDir::current().absoluteFilePath(argomenti[1]));

    const FileLetto testo = leggeFile(sorgente, TipoFile::Testo);
    if (!testo.letto()) {
        scriveErrore(testo.messaggio(sorgente));
        return 1;
    }
    QString errore;
    const auto descrizione = leggeSorgente(QString::fromUtf8(testo.bytes), errore);
    if (!descrizione) {
        scriveErrore(sorgente + QStringLiteral(", ") + errore);
        return 1;
    }

    // Written into a fresh folder first: a mistake leaves the old example as it was.
    QTemporaryDir temporanea;
    const QString nuova = temporanea.path() + QStringLiteral("/Esempio");
    if (!temporanea.isValid() || !scriveEsempio(*descrizione, nuova, errore)) {
        scriveErrore(QStringLiteral("Esempio non scritto: ") + errore);
        return 1;
    }
    if (confronto) return confronta(nuova, destinazione);

    // The folder is replaced whole: only an example folder may be.
    if (esiste(destinazione) && QFileInfo(destinazione).fileName() != QLatin1String("Esempio")) {
        scriveErrore(QStringLiteral("La cartella di destinazione deve chiamarsi \"Esempio\": ") +
                     destinazione);
        return 2;
    }

    if (Esito e = eliminaCartella(destinazione); !e) {
        scriveErrore(e.errore);
        return 1;
    }
    if (Esito e = copiaCartella(nuova, destinazione); !e) {
        scriveErrore(e.errore);
        return 1;
    }
    std::printf("%s\n", destinazione.toLocal8Bit().constData());
    return 0;
}
