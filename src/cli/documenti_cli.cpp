/*
 * Reads one document for the command line and describes it as lines of text. leggeDocumentoCli
 * reads the file's bytes, loads the user's defaults, then parses the bytes with those defaults at
 * hand; a step that fails writes its reason on stderr and ends the reading with no value.
 * descriveDocumento turns the result into lines in a fixed order, and descriveFormato names the
 * layout found. Texts of the document pass through testoVisibile before they join a line, so a
 * line break inside one cannot split it.
 */
#include "cli/documenti_cli.h"

#include "cli/comandi.h"
#include "platform/filesistema.h"
#include "shell/predefiniti.h"
#include "system/servizi.h"
#include "util/filedati.h"

#include <QDir>
#include <QFileInfo>

// The user folder is found by climbing twice from the document: "/dati/utente/2024/1.Rtf" gives
// the year folder "/dati/utente/2024", then "/dati/utente", whose "Default" is read.
PredefinitiDocumento predefinitiDelDocumento(const QString& percorsoDocumento,
                                             DatiDichiarazioni& dichiarazioni, QString* errore) {
    PredefinitiDocumento predefiniti;
    const QDir cartellaAnno = QFileInfo(percorsoDocumento).absoluteDir();
    const QString cartellaUtente = QFileInfo(cartellaAnno.absolutePath()).absolutePath();
    LeggeDefault(cartellaUtente + QStringLiteral("/Default"), predefiniti.utente, dichiarazioni,
                 errore);
    // Copied after LeggeDefault has filled utente; any earlier, the copy would hold only the
    // initial values.
    predefiniti.editor = predefiniti.utente;
    return predefiniti;
}

std::optional<LetturaCli> leggeDocumentoCli(const QString& percorso, bool accettaDanneggiato,
                                            bool caricaLogo) {
    const FileLetto file = leggeFile(percorso, TipoFile::Documento);
    if (!file.letto()) {
        scriveErrore(testoVisibile(file.messaggio(percorso)));
        return std::nullopt;
    }
    LetturaCli letto;
    QString errore;
    // The rates from the defaults go straight into the document's own declarations, so this must
    // come before leggeDocumento, which receives the same object: loaded afterwards, they could
    // overwrite what the file says.
    const PredefinitiDocumento predefiniti =
        predefinitiDelDocumento(percorso, letto.documento.dichiarazioni, &errore);
    if (!errore.isEmpty()) {
        scriveErrore(testoVisibile(errore));
        return std::nullopt;
    }
    letto.esito =
        leggeDocumento(file.bytes, letto.documento, true, true, predefiniti, caricaLogo);
    // Checked before the damage: a file that is not a document is refused whatever
    // accettaDanneggiato says.
    if (letto.esito.stato == StatoLettura::NonValido) {
        scriveErrore(testoVisibile(messaggioFileNonValido(percorso)));
        return std::nullopt;
    }
    if (letto.esito.danneggiato()) {
        // Never used as if it were whole: said, and used only when asked.
        scriveErrore(QStringLiteral("Attenzione: il documento ") + testoVisibile(percorso) +
                     QStringLiteral(" è danneggiato: ") + letto.esito.motivo + QLatin1Char('.'));
        // The warning above is written in either case; the flag decides only whether the partly
        // read document is returned.
        if (!accettaDanneggiato) {
            scriveErrore(QStringLiteral("Per usare ugualmente ciò che si è potuto leggere: "
                                        "--accetta-danneggiato"));
            return std::nullopt;
        }
    }
    return letto;
}

namespace {
QString nomeAllineamento(int allineamento) {
    switch (allineamento) {
    case AllineaSinistra:
        return QStringLiteral("a sinistra");
    case AllineaDestra:
        return QStringLiteral("a destra");
    case AllineaCentro:
        return QStringLiteral("centrato");
    default:
        // A value other than the three known ones is shown as its number, so the description does
        // not hide it.
        return QStringLiteral("allineamento ") + QString::number(allineamento);
    }
}

QString siNo(bool valore) {
    return valore ? QStringLiteral("sì") : QStringLiteral("no");
}
} // namespace

// Collects the signs of an older layout from two separate findings, the form of the heading and
// the form of the closing part, so both can appear, joined by "; ". When neither adds anything the
// layout is the current one.
QString descriveFormato(const EsitoLetturaDocumento& esito) {
    QStringList antico;
    switch (esito.generalita.formato) {
    case FormatoGeneralita::ConVirgola:
        antico << QStringLiteral("intestazione con opzioni e logo in un solo record");
        break;
    case FormatoGeneralita::Antico:
        antico << QStringLiteral("intestazione di cinque righe senza allineamento");
        break;
    default:
        break;
    }
    switch (esito.coda) {
    case FormatoCoda::TestoUnico:
        antico << QStringLiteral("testi di chiusura in un solo testo");
        break;
    case FormatoCoda::Assente:
        antico << QStringLiteral("senza regime e testi di chiusura");
        break;
    default:
        break;
    }
    return antico.isEmpty() ? QStringLiteral("attuale") : antico.join(QStringLiteral("; "));
}

QStringList descriveDocumento(const Documento& d, const EsitoLetturaDocumento& esito) {
    QStringList righe;
    // Each call appends its line at once, so the order of the calls below is the order of the
    // output.
    const auto campo = [&](const QString& nome, const QString& valore) {
        righe << nome + QStringLiteral(": ") + testoVisibile(valore);
    };
    if (esito.stato == StatoLettura::Vuoto)
        righe << QStringLiteral("formato: file vuoto (valori predefiniti dell'utente)");
    else
        righe << QStringLiteral("formato: ") + descriveFormato(esito);
    if (esito.danneggiato()) righe << QStringLiteral("attenzione: ") + esito.motivo;
    campo(QStringLiteral("cliente"), d.stringaCliente);
    const Intestazione& intestazione = d.intestazione;
    campo(QStringLiteral("opzioni"), intestazione.opzioni);
    campo(QStringLiteral("logo"), intestazione.didascaliaLogo);
    for (int i = 0; i < RIGHE_INTESTAZIONE; ++i) {
        const RigaIntestazione& r = intestazione.righe[i];
        QString stile = r.font + QLatin1Char(' ') + testoNumeroSingolo(r.dimensione);
        if (r.grassetto) stile += QStringLiteral(" grassetto");
        if (r.corsivo) stile += QStringLiteral(" corsivo");
        stile += QLatin1Char(' ') + nomeAllineamento(r.allineamento);
        // The document's own text is added after the arg calls: inside the pattern, a "%2" in it
        // would be taken as a place to fill.
        righe << QStringLiteral("riga %1 (%2): ").arg(i).arg(ETICHETTE_RIGHE_INTESTAZIONE[i]) +
                     testoVisibile(r.testo) + QStringLiteral(" [") + testoVisibile(stile) +
                     QLatin1Char(']');
    }
    const DatiDichiarazioni& dd = d.dichiarazioni;
    campo(QStringLiteral("aliquota IVA"), dd.aliquote[0]);
    campo(QStringLiteral("aliquota INPS"), dd.aliquote[1]);
    campo(QStringLiteral("aliquota L. 6/81"), dd.aliquote[2]);
    campo(QStringLiteral("aliquota ritenuta"), dd.aliquote[3]);
    campo(QStringLiteral("IVA"), d.testoIva);
    righe << QStringLiteral("colonne: ") + QString::number(d.colonne);
    for (size_t g = 0; g < d.griglie.size(); ++g) {
        const GrigliaDocumento& griglia = d.griglie[g];
        const QString nome = g == 0   ? QStringLiteral(" (prestazioni)")
                             : g == 1 ? QStringLiteral(" (spese)")
                                      : QString();
        // The arg with two texts fills %2 and %3 in one pass, then the row count takes %4. Grid 0
        // with three rows gives "griglia 0 (prestazioni): totale T, righe 3", where T is the total
        // as testoNumero writes it.
        righe << QStringLiteral("griglia %1%2: totale %3, righe %4")
                     .arg(g)
                     .arg(nome, testoNumero(griglia.totale))
                     .arg(griglia.righe.size());
        for (size_t r = 0; r < griglia.righe.size(); ++r) {
            QStringList celle;
            for (const QString& cella : griglia.righe[r]) celle << testoVisibile(cella);
            // Rows are numbered from 1 here, unlike the grids and the heading's rows, which count
            // from 0.
            righe << QStringLiteral("  riga %1: ").arg(r + 1) + celle.join(QStringLiteral(" | "));
        }
    }
    campo(QStringLiteral("testo cliente"), d.testoCliente);
    campo(QStringLiteral("identificativi"), d.testoIdentificativi);
    righe << QStringLiteral("arrotondamento ritenuta: ") + siNo(d.arrotondamento != 0);
    righe << QStringLiteral("regime: ") + QString::number(dd.codiceRegime());
    campo(QStringLiteral("dati anagrafici"), dd.generalita);
    righe << QStringLiteral("stampa pagamento: ") + siNo(dd.stampaBanca);
    campo(QStringLiteral("pagamento"), dd.banca);
    righe << QStringLiteral("stampa informativa: ") + siNo(dd.stampaInformativa);
    campo(QStringLiteral("informativa"), dd.informativa);
    return righe;
}
