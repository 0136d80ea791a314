#include "cli/comandi.h"

#include "invoice/elettronica/letturafatturapa.h"
#include "invoice/elettronica/vistafatturapa.h"
#include "platform/blocco.h"
#include "platform/filesistema.h"
#include "registry/fatturericevute.h"
#include "util/importi.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

// importa-ricevute CARTELLA_UTENTE FILE... [--prova]
// Reads the suppliers' electronic invoices (.xml, .xml.p7m, or .zip files
// holding them) and prints one line per document: the file, its state
// ("nuova", "già registrata", "non nostra", "non importata", "illeggibile"),
// supplier, number, date, taxable amount, VAT, total and the reason. Then
// registers the new ones in the purchases registers of their years, unless
// --prova. Exit 1 when a file was refused or the registering failed.
//
// mostra-fattura-elettronica FILE [-o FILE.html]
// The readable view of any electronic invoice as an HTML page, on stdout or
// into the file given.
namespace {

// The user folder without a trailing "/", as the locks name it.
QString cartellaPulita(const QString& cartellaUtente) {
    return QDir::cleanPath(QFileInfo(cartellaUtente).absoluteFilePath());
}

QString cartellaArchivioDi(const QString& cartellaUtente) {
    return QFileInfo(cartellaPulita(cartellaUtente)).absolutePath();
}

QString importo(double valore) {
    return Formatta(valore, QStringLiteral("Euro"));
}

int importaRicevute(const QStringList& argomenti) {
    Argomenti a;
    if (!a.analizza(argomenti, {}, {QStringLiteral("prova")})) return usoErrato(a.errore);
    if (a.posizionali.size() < 2)
        return usoErrato(QStringLiteral("importa-ricevute vuole la cartella dell'utente e almeno un file"));
    const QString cartellaUtente = trovaPercorso(a.posizionali[0]);
    if (!esisteCartella(cartellaUtente)) {
        scriveErrore(QStringLiteral("Errore: la cartella dell'utente ") + a.posizionali[0] +
                     QStringLiteral(" non esiste"));
        return Fallito;
    }
    const bool prova = a.ha(QStringLiteral("prova"));
    // Registering changes the user's folder: not while the program has it open.
    Blocco blocco;
    if (!prova)
        if (const auto esito = bloccaCartellaUtente(blocco, cartellaUtente)) return *esito;

    QList<FatturaRicevuta> fatture =
        esaminaFileRicevuti(leggeFileRicevuti(a.posizionali.mid(1)), cartellaUtente);
    bool rifiutati = false;
    for (const FatturaRicevuta& f : fatture) {
        rifiutati = rifiutati || f.stato == StatoRicevuta::Illeggibile;
        const bool mappata = f.stato != StatoRicevuta::Illeggibile || !f.tipoDocumento.isEmpty();
        scriveCampi({f.origine, testoStato(f.stato), mappata ? f.nominativo : QString(),
                     mappata ? f.numero : QString(), mappata ? f.dataEmissione : QString(),
                     mappata ? importo(f.imponibile) : QString(), mappata ? importo(f.iva) : QString(),
                     mappata ? importo(f.totale) : QString(),
                     f.firmato ? QStringLiteral("firmata, ") + FIRMATARIO_NON_VERIFICATO : QString(),
                     f.motivo});
    }
    if (prova) return rifiutati ? Fallito : Riuscito;
    const EsitoRegistrazioneRicevute esito =
        registraFattureRicevute(fatture, cartellaUtente, cartellaArchivioDi(cartellaUtente));
    if (!esito.ok) {
        scriveErrore(QStringLiteral("Errore: ") + QString(esito.errore).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        return Fallito;
    }
    scriveErrore(QString::number(esito.registrate) + QStringLiteral(" fatture registrate"));
    return rifiutati ? Fallito : Riuscito;
}

int mostraFatturaElettronica(const QStringList& argomenti) {
    Argomenti a;
    if (!a.analizza(conOpzioneBreve(argomenti), {QStringLiteral("o")})) return usoErrato(a.errore);
    if (a.posizionali.size() != 1)
        return usoErrato(QStringLiteral("mostra-fattura-elettronica vuole un file"));
    QString errore;
    const QByteArray html =
        vistaFileFatturaElettronica(trovaPercorso(a.posizionali[0]), errore).toUtf8();
    if (!errore.isEmpty()) {
        scriveErrore(QStringLiteral("Il file «") + a.posizionali[0] +
                     QStringLiteral("» non si può leggere: ") + errore + QLatin1Char('.'));
        return Fallito;
    }
    if (!a.ha(QStringLiteral("o"))) {
        std::fwrite(html.constData(), 1, size_t(html.size()), stdout);
        std::fflush(stdout);
        return Riuscito;
    }
    const Esito scritto = scriveFileAtomico(a.valore(QStringLiteral("o")), html);
    if (!scritto) {
        scriveErrore(scritto.errore);
        return Fallito;
    }
    scriveRiga(a.valore(QStringLiteral("o")));
    return Riuscito;
}

RegistraVerbo importa(QStringLiteral("importa-ricevute"),
                      QStringLiteral("importa-ricevute CARTELLA_UTENTE FILE... [--prova]"),
                      importaRicevute);
RegistraVerbo mostra(QStringLiteral("mostra-fattura-elettronica"),
                     QStringLiteral("mostra-fattura-elettronica FILE [-o FILE.html]"),
                     mostraFatturaElettronica);
} // namespace
