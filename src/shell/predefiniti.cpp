/*
 * Turns the bytes of a user's defaults into a letterhead and a set of declaration values, and back
 * again. leggePredefiniti judges the layout by the first line, then either reads the current one
 * itself or hands the reader to LeggeDefaultOld. Both take records purely by position, so the
 * order of the calls is the file format. bytesPredefiniti writes the current layout alone: a
 * record added or moved there needs the same change in leggePredefiniti or leggeDichiarazioni. No
 * state is kept here between calls.
 */
#include "shell/predefiniti.h"

#include "shell/logo.h"
#include "util/filedati.h"

namespace {
// The heading mode of the older layout: 1 becomes 2, any other mode above 0
// becomes 1.
int modoAntico(int modo) {
    // The caller limits the mode to 0 to 9, so 0 gives 0, 1 gives 2 and 2 to 9 give 1: one digit
    // in each case, as the options string needs.
    if (modo <= 0) return 0;
    return modo == 1 ? 2 : 1;
}

// A print-form line cannot hold a line break: it would split the record.
QString unaRiga(QString testo) {
    // The pair goes first: replaced singly, its CR and LF would leave two spaces instead of one.
    testo.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    testo.replace(QLatin1Char('\r'), QLatin1Char(' '));
    testo.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return testo;
}

// Both texts have three parts divided by code 3. The first part is empty here, while the
// replacement fills it with a personal-data line to be completed.
const QString VECCHIO_PAGAMENTO_DI_DEFAULT =
    QString(CODICE3) + QStringLiteral("Pagamento a mezzo Bonifico Bancario presso .....") +
    QString(CODICE3) + QStringLiteral("1");
const QString NUOVO_TESTO_DI_DEFAULT =
    QStringLiteral("Nato a ___ il ____, residente  in ____ alla via ____ - C.F.____") +
    QString(CODICE3) + QStringLiteral("Pagamento a mezzo Bonifico Bancario presso...") +
    QString(CODICE3) + QStringLiteral("1");
} // namespace

// Reads the records in their stored order, with the reader standing just after primaRiga. Every
// value is fetched before it is decided whether to use it, because a skipped read would shift all
// those that follow.
void LeggeDefaultOld(LettoreDati& file, const QString& primaRiga, Intestazione& intestazione,
                     DatiDichiarazioni& dichiarazioni) {
    // Line 1: heading mode, "," and the logo caption (code 2 standing for CR LF).
    int modo = 0;
    const qsizetype virgola = primaRiga.indexOf(QLatin1Char(','));
    if (virgola >= 0) {
        modo = modoAntico(interoLimitato(numeroIniziale(primaRiga.left(virgola)), 0, 9));
        QString didascalia = primaRiga.mid(virgola + 1);
        const qsizetype altra = didascalia.indexOf(QLatin1Char(','));
        if (altra >= 0) didascalia.truncate(altra);
        // The quotes go only as a pair; the size test keeps a lone quote from counting as both the
        // opening and the closing one.
        if (didascalia.size() >= 2 && didascalia.startsWith(QLatin1Char('"')) &&
            didascalia.endsWith(QLatin1Char('"')))
            didascalia = didascalia.mid(1, didascalia.size() - 2);
        didascalia.replace(CODICE2, QStringLiteral("\r\n"));
        intestazione.didascaliaLogo = didascalia;
    }

    // The heading lines: either code 1 and the highest line index, or
    // directly the first text (five lines).
    intestazione.righe[RIGHE_INTESTAZIONE - 1].testo.clear();
    int ultimaRiga = 4;
    std::optional<QString> testoRiga0 = file.testo();
    if (testoRiga0 && testoRiga0->startsWith(CODICE1)) {
        // The limit keeps the loop below inside righe whatever number the file holds.
        ultimaRiga = interoLimitato(numeroIniziale(testoRiga0->mid(1)), 0, RIGHE_INTESTAZIONE - 1);
        // The record just read was the index, so the first text is still to be fetched.
        testoRiga0 = file.testo();
    }
    for (int i = 0; i <= ultimaRiga; ++i) {
        RigaIntestazione& riga = intestazione.righe[i];
        const std::optional<QString> testo = i == 0 ? testoRiga0 : file.testo();
        const auto grassetto = file.booleano();
        const auto corsivo = file.booleano();
        const auto font = file.testo();
        const auto dimensione = file.numero();
        if (testo) {
            riga.testo = codice2InVirgolette(*testo);
            // With five lines the last is the VAT number, and what precedes its first colon is
            // replaced: "Partita IVA: 123" becomes "P.IVA: 123". Without a colon indexOf gives -1,
            // so mid(0) keeps the whole text after the new label.
            if (ultimaRiga == 4 && i == 4) {
                const qsizetype duepunti = riga.testo.indexOf(QLatin1Char(':'));
                riga.testo = QStringLiteral("P.IVA: ") + riga.testo.mid(duepunti + 1).trimmed();
            }
        }
        if (grassetto) riga.grassetto = *grassetto;
        if (corsivo) riga.corsivo = *corsivo;
        if (font) riga.font = codice2InVirgolette(*font);
        if (dimensione) riga.dimensione = singoloLimitato(*dimensione);
    }

    for (QString& aliquota : dichiarazioni.aliquote)
        if (const auto letta = file.testo()) aliquota = *letta;

    // One combined text for the personal data, the payment and the privacy notice.
    if (auto combinato = file.testo()) {
        QString testo = codice2InVirgolette(*combinato);
        // The match must be exact and comes after decoding, so a text the user has changed in any
        // way is kept.
        if (testo == VECCHIO_PAGAMENTO_DI_DEFAULT) testo = NUOVO_TESTO_DI_DEFAULT;
        // The text has to be set first: ScomponeDatiAnagrafici is given only the marker, not the
        // text itself.
        impostaTestoCombinatoLetto(testo);
        ScomponeDatiAnagrafici(dichiarazioni, MARCATORE_TESTO_COMBINATO);
    }

    // The frame flag completes the options string.
    const auto riquadro = file.numero();
    // Any non-zero number counts as 1. When the record is missing the present frame digit is kept,
    // so it must be read before the next line replaces the options: mode 2 with frame 1 gives
    // "21".
    const int cifraRiquadro = riquadro ? (*riquadro != 0 ? 1 : 0) : intestazione.cifraOpzione(2);
    intestazione.opzioni = QString::number(modo) + QString::number(cifraRiquadro);

    // The alignment as the number of its option (4 left, 5 right, 6 centre):
    // the lines were stored without one, so all of them take it.
    if (const auto n = file.intero(); n && *n >= 4 && *n <= 6)
        intestazione.allineaTutte(int(*n - 4));
}

// The second character tells the layouts apart: the current options string, such as "01", has 0 or
// 1 there, while an older line such as 1,"Logo" has the comma. An empty first line also goes to
// the older reader.
FormatoPredefiniti leggePredefiniti(const QByteArray& bytes, Intestazione& intestazione,
                                    DatiDichiarazioni& dichiarazioni) {
    LettoreDati file(bytes);
    FormatoPredefiniti formato = FormatoPredefiniti::Attuale;
    const std::optional<QString> primaRiga = file.riga();
    if (!primaRiga) {
        intestazione.opzioni = QStringLiteral("01");
        formato = FormatoPredefiniti::Mancante;
    } else if (primaRiga->mid(1, 1) != QLatin1String("0") &&
               primaRiga->mid(1, 1) != QLatin1String("1")) {
        LeggeDefaultOld(file, *primaRiga, intestazione, dichiarazioni);
        formato = FormatoPredefiniti::Antico;
    } else {
        intestazione.opzioni = *primaRiga;
        if (auto didascalia = file.riga()) {
            didascalia->replace(CODICE4, QLatin1Char('\r'));
            intestazione.didascaliaLogo = *didascalia;
        }
        // Here font and size come before bold and italic, the reverse of the older layout; the
        // order must stay that of SalvaGeneralità.
        for (RigaIntestazione& riga : intestazione.righe) {
            if (const auto testo = file.riga()) riga.testo = *testo;
            if (const auto font = file.testo()) riga.font = codice2InVirgolette(*font);
            if (const auto dimensione = file.numero())
                riga.dimensione = singoloLimitato(*dimensione);
            if (const auto grassetto = file.booleano()) riga.grassetto = *grassetto;
            if (const auto corsivo = file.booleano()) riga.corsivo = *corsivo;
            if (const auto allineamento = file.intero()) riga.allineamento = int(*allineamento);
        }
        for (QString& aliquota : dichiarazioni.aliquote)
            if (const auto letta = file.testo()) aliquota = *letta;
        leggeDichiarazioni(file, dichiarazioni);
    }
    // The alignment option follows line 0.
    intestazione.allineamento = intestazione.righe[0].allineamento;
    return formato;
}

FormatoPredefiniti LeggeDefault(const QString& percorso, Intestazione& intestazione,
                                DatiDichiarazioni& dichiarazioni, QString* errore) {
    const QString trovato = trovaPercorso(percorso);
    const FileLetto letto = leggeFile(trovato, TipoFile::Predefiniti);
    // A missing file gives no message, being an ordinary case for a new user; only one that is
    // there and cannot be read does.
    if (errore) *errore = letto.letto() || letto.mancante() ? QString() : letto.messaggio(trovato);
    if (!letto.letto()) {
        intestazione.opzioni = QStringLiteral("01");
        intestazione.allineamento = intestazione.righe[0].allineamento;
        return FormatoPredefiniti::Mancante;
    }
    return leggePredefiniti(letto.bytes, intestazione, dichiarazioni);
}

// Text written with riga must already be a single line, hence unaRiga for the options and the
// heading texts.
void SalvaGeneralità(const Intestazione& intestazione, ScrittoreDati& file) {
    file.riga(unaRiga(intestazione.opzioni));
    file.riga(formaPulitaLogo(intestazione.didascaliaLogo));
    for (const RigaIntestazione& riga : intestazione.righe) {
        file.riga(unaRiga(riga.testo));
        file.testo(riga.font).fineRecord();
        file.numeroSingolo(riga.dimensione).fineRecord();
        file.booleano(riga.grassetto).fineRecord();
        file.booleano(riga.corsivo).fineRecord();
        file.intero(riga.allineamento).fineRecord();
    }
}

void leggeDichiarazioni(LettoreDati& file, DatiDichiarazioni& dichiarazioni) {
    // An absent record skips the assignment but not the reads after it. For the two print flags
    // any non-zero number means yes, though bytesPredefiniti writes only 1 or 0.
    if (const auto regime = file.intero()) dichiarazioni.impostaCodiceRegime(int(*regime));
    if (const auto t = file.testo()) dichiarazioni.generalita = codice2InVirgolette(*t);
    if (const auto f = file.intero()) dichiarazioni.stampaBanca = *f != 0;
    if (const auto t = file.testo()) dichiarazioni.banca = codice2InVirgolette(*t);
    if (const auto f = file.intero()) dichiarazioni.stampaInformativa = *f != 0;
    if (const auto t = file.testo()) dichiarazioni.informativa = codice2InVirgolette(*t);
}

QByteArray bytesPredefiniti(const Intestazione& intestazione,
                            const DatiDichiarazioni& dichiarazioni) {
    ScrittoreDati file;
    SalvaGeneralità(intestazione, file);
    for (const QString& aliquota : dichiarazioni.aliquote) file.testo(aliquota).fineRecord();
    file.intero(dichiarazioni.codiceRegime()).fineRecord();
    file.testo(dichiarazioni.generalita).fineRecord();
    file.intero(dichiarazioni.stampaBanca ? 1 : 0).fineRecord();
    file.testo(dichiarazioni.banca).fineRecord();
    file.intero(dichiarazioni.stampaInformativa ? 1 : 0).fineRecord();
    file.testo(dichiarazioni.informativa).fineRecord();
    return file.bytes();
}

Esito SalvaDefault(const QString& percorso, const Intestazione& intestazione,
                   const DatiDichiarazioni& dichiarazioni) {
    // The path is resolved with trovaPercorso as in LeggeDefault, so that reading and saving
    // settle on the same file.
    return scriveFileDati(trovaPercorso(percorso), bytesPredefiniti(intestazione, dichiarazioni),
                          TipoFile::Predefiniti);
}
