/*
 * Turns the text description of the example archive into a SorgenteEsempio, or into one message
 * naming the first mistake found. leggeSorgente walks the lines and hands each unindented one to
 * Lettore::voce, which opens an item, and each indented one to Lettore::dettaglio, which fills the
 * item last opened. The link between the two is bloccoCorrente together with the last element of
 * the current year's vectors, so the order of lines matters: a year comes before its documents, a
 * customer or supplier before the documents that name it. Small parsers check the single values
 * and throw Errore, which leggeSorgente catches; controllaOrdine runs once everything is read.
 */
#include "sorgente.h"

#include "shell/nomi.h"

#include <QDate>
#include <QRegularExpression>

#include <map>

namespace {

// A mistake in the description: the line and the reason.
struct Errore {
    // Counted from 1, as an editor shows it.
    int riga;
    QString motivo;
};

// The text has already been cut at real line ends, so a break inside a value is typed as a
// backslash followed by "n"; these two characters become CR LF.
QString conACapo(QString testo) {
    return testo.replace(QStringLiteral("\\n"), QStringLiteral("\r\n"));
}

// Empty fields are kept, so "a||b" gives three pieces and positions stay fixed. Even an empty text
// gives one empty piece, which the callers' size checks rely on.
QStringList campi(const QString& testo) {
    QStringList pezzi = testo.split(QLatin1Char('|'));
    // Trimming comes first: a break typed at the end of a field would be stripped as white space
    // if it were converted before.
    for (QString& p : pezzi) p = conACapo(p.trimmed());
    return pezzi;
}

// "chiave: valore" -> the two trimmed parts; without ":" the whole is the key.
std::pair<QString, QString> chiaveValore(const QString& testo) {
    // Only the first colon separates, so a value may hold others: "pagamento: Banca: 12" gives
    // "pagamento" and "Banca: 12".
    const int due = int(testo.indexOf(QLatin1Char(':')));
    if (due < 0) return {testo.trimmed(), QString()};
    return {testo.left(due).trimmed(), testo.mid(due + 1).trimmed()};
}

bool siNo(const QString& valore, int riga) {
    // The accented word needs QStringLiteral, since QLatin1String would read its UTF-8 bytes as
    // two separate characters. The comparison is case-sensitive: "Sì" is refused.
    if (valore == QStringLiteral("sì") || valore == QLatin1String("si")) return true;
    if (valore == QLatin1String("no")) return false;
    throw Errore{riga, QStringLiteral("atteso \"sì\" o \"no\": ") + valore};
}

std::array<QString, 4> aliquote(const QString& valore, int riga) {
    const QStringList p = campi(valore);
    // The count is checked before the four fields are indexed. The fields themselves stay as typed
    // text, and an empty one passes.
    if (p.size() != 4)
        throw Errore{riga, QStringLiteral("servono quattro aliquote: IVA | INPS | L. 6/81 | ritenuta")};
    return {p[0], p[1], p[2], p[3]};
}

// "Testo | Font | dimensione | stile | allineamento".
RigaIntestazione rigaIntestazione(const QString& valore, int riga) {
    const QStringList p = campi(valore);
    if (p.size() != 5)
        throw Errore{riga, QStringLiteral("una riga d'intestazione vuole: testo | font | "
                                          "dimensione | stile | allineamento")};
    RigaIntestazione r;
    r.testo = p[0];
    r.font = p[1];
    bool ok = false;
    // toFloat reads in the C locale whatever the system's settings: "10.5" is accepted, "10,5" is
    // refused.
    r.dimensione = p[2].toFloat(&ok);
    if (!ok || r.dimensione <= 0) throw Errore{riga, QStringLiteral("dimensione non valida: ") + p[2]};
    // Words add up, so "grassetto corsivo" sets both flags. A "-" stands for the plain style and
    // sets nothing; an empty field does the same.
    for (const QString& parola : p[3].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (parola == QLatin1String("grassetto"))
            r.grassetto = true;
        else if (parola == QLatin1String("corsivo"))
            r.corsivo = true;
        else if (parola != QLatin1String("-"))
            throw Errore{riga, QStringLiteral("stile sconosciuto: ") + parola};
    }
    static const QMap<QString, int> allineamenti{{QStringLiteral("sinistra"), AllineaSinistra},
                                                 {QStringLiteral("destra"), AllineaDestra},
                                                 {QStringLiteral("centro"), AllineaCentro}};
    // Tested before the lookup because value() returns 0 for an unknown key, which could not be
    // told from a real alignment.
    if (!allineamenti.contains(p[4]))
        throw Errore{riga, QStringLiteral("allineamento sconosciuto: ") + p[4]};
    r.allineamento = allineamenti.value(p[4]);
    return r;
}

// "nome | ragione sociale | comune | provincia | CAP | indirizzo | P.IVA | C.F."
Anagrafica anagrafica(const QString& valore, int riga) {
    const QStringList p = campi(valore);
    if (p.size() != 8)
        throw Errore{riga, QStringLiteral("un'anagrafica vuole otto campi: nome | ragione sociale | "
                                          "comune | provincia | CAP | indirizzo | P.IVA | C.F.")};
    Anagrafica a;
    // The first six fields go to the columns of the same index, so their order in the description
    // must follow the archive's.
    for (int i = 0; i < 6; ++i) a.riga[i] = p[i];
    // The two identifiers share one column of the archive row; they are also kept apart below, for
    // whoever needs them singly.
    a.riga[COLONNA_IDENTIFICATIVI] = colonnaIdentificativi(p[6], p[7]);
    a.partitaIva = p[6];
    a.codiceFiscale = p[7];
    return a;
}

// An amount as typed: empty, or a number in display form ("1.250,00").
QString importo(const QString& testo, int riga) {
    // Thousands must be grouped with dots: "1.250,00" and "950" pass, "1250,00" fails because
    // after at most three digits only a dot group or the comma may follow. Decimals, when present,
    // are exactly two.
    static const QRegularExpression forma(QStringLiteral("^-?[0-9]{1,3}(\\.[0-9]{3})*(,[0-9]{2})?$"));
    if (!testo.isEmpty() && !forma.match(testo).hasMatch())
        throw Errore{riga, QStringLiteral("importo non valido (scrivere 1.250,00): ") + testo};
    return testo;
}

// Checks a date and returns it unchanged as text. An empty date is allowed; otherwise it must
// exist and fall in the given year, so "31/12/2023" under "anno 2024" is refused.
QString data(const QString& testo, int anno, int riga) {
    if (testo.isEmpty()) return {};
    const QDate d = QDate::fromString(testo, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) throw Errore{riga, QStringLiteral("data non valida (GG/MM/AAAA): ") + testo};
    if (d.year() != anno)
        throw Errore{riga, QStringLiteral("la data ") + testo +
                               QStringLiteral(" non è dell'anno ") + QString::number(anno)};
    return testo;
}

class Lettore {
public:
    // Keeps a reference and writes straight into it, so the SorgenteEsempio must outlive the
    // reader.
    explicit Lettore(SorgenteEsempio& s) : sorgente(s) {}

    void voce(const QString& testo, int riga) {
        const auto [chiave, valore] = chiaveValore(testo);
        // Reset first, so that after a customer, supplier or year line, which have no details, an
        // indented line is reported instead of landing in an earlier item.
        bloccoCorrente = Blocco::Nessuno;
        if (chiave == QLatin1String("utente")) {
            bloccoCorrente = Blocco::Utente;
        } else if (chiave.startsWith(QLatin1String("cliente ")) ||
                   chiave.startsWith(QLatin1String("fornitore "))) {
            const bool cliente = chiave.startsWith(QLatin1String("cliente "));
            // Everything after the first space is the name, which becomes the map key that
            // documents and purchases refer to.
            const QString nome = chiave.section(QLatin1Char(' '), 1).trimmed();
            auto& elenco = cliente ? sorgente.clienti : sorgente.fornitori;
            if (nome.isEmpty() || elenco.contains(nome))
                throw Errore{riga, QStringLiteral("nome mancante o ripetuto: ") + chiave};
            elenco.insert(nome, anagrafica(valore, riga));
        } else if (chiave.startsWith(QLatin1String("anno "))) {
            bool ok = false;
            const int anno = chiave.mid(5).toInt(&ok);
            if (!ok || anno < 1900 || anno > 2999)
                throw Errore{riga, QStringLiteral("anno non valido: ") + chiave};
            // From here on this is the year that annoCorrente returns, and documents and purchases
            // go to it until the next "anno" line.
            sorgente.anni.push_back(AnnoEsempio{anno, {}, {}});
        } else if (chiave == QLatin1String("acquisto") ||
                   chiave.startsWith(QLatin1String("acquisto "))) {
            // Documented expenses may come without a supplier.
            AcquistoEsempio a;
            // Skips the nine characters of "acquisto " with its space. On a bare "acquisto", eight
            // characters long, mid(9) is past the end and gives an empty supplier.
            a.fornitore = chiave.mid(9).trimmed();
            if (!a.fornitore.isEmpty() && !sorgente.fornitori.contains(a.fornitore))
                throw Errore{riga, QStringLiteral("fornitore sconosciuto: ") + a.fornitore};
            a.riga = riga;
            annoCorrente(riga).acquisti.push_back(a);
            bloccoCorrente = Blocco::Acquisto;
        } else {
            // Any key not recognised above is tried as a document heading, so this branch is also
            // where an unknown item is reported.
            annoCorrente(riga).documenti.push_back(intestazioneDocumento(chiave, riga));
            bloccoCorrente = Blocco::Documento;
        }
    }

    // Calling back() on the vectors is sound because voce sets Documento or Acquisto only after
    // pushing the element, and any new year resets the block.
    void dettaglio(const QString& testo, int riga) {
        const auto [chiave, valore] = chiaveValore(testo);
        switch (bloccoCorrente) {
        case Blocco::Utente: return dettaglioUtente(chiave, valore, riga);
        case Blocco::Documento:
            return dettaglioDocumento(annoCorrente(riga).documenti.back(), chiave, valore, riga);
        case Blocco::Acquisto:
            return dettaglioAcquisto(annoCorrente(riga).acquisti.back(), chiave, valore, riga);
        case Blocco::Nessuno: break;
        }
        throw Errore{riga, QStringLiteral("riga rientrata fuori da un blocco")};
    }

private:
    enum class Blocco { Nessuno, Utente, Documento, Acquisto };

    // The reference points into a vector that grows with each "anno" line, so it is fetched again
    // at each use and must not be stored.
    AnnoEsempio& annoCorrente(int riga) {
        if (sorgente.anni.empty()) throw Errore{riga, QStringLiteral("manca la riga \"anno AAAA\"")};
        return sorgente.anni.back();
    }

    // "fattura GG/MM Nome", "nota di credito GG/MM Nome", "proforma GG/MM Nome".
    DocumentoEsempio intestazioneDocumento(const QString& testo, int riga) {
        static const QRegularExpression forma(QStringLiteral(
            "^(fattura|nota di credito|proforma) ([0-9]{2})/([0-9]{2}) (\\S+)$"));
        const auto m = forma.match(testo);
        if (!m.hasMatch()) throw Errore{riga, QStringLiteral("riga non riconosciuta: ") + testo};
        DocumentoEsempio d;
        d.tipo = m.captured(1) == QLatin1String("fattura")   ? TipoDocumento::Fattura
                 : m.captured(1) == QLatin1String("proforma") ? TipoDocumento::Proforma
                                                              : TipoDocumento::NotaDiCredito;
        d.giorno = m.captured(2).toInt();
        d.mese = m.captured(3).toInt();
        // The heading gives only day and month; the year completes them, so 29/02 passes under
        // 2024 and fails under 2023.
        if (!QDate(annoCorrente(riga).anno, d.mese, d.giorno).isValid())
            throw Errore{riga, QStringLiteral("data non valida: ") + testo};
        d.cliente = m.captured(4);
        if (!sorgente.clienti.contains(d.cliente))
            throw Errore{riga, QStringLiteral("cliente sconosciuto: ") + d.cliente};
        // The customer's key serves as the short name until a "nome file" detail replaces it.
        d.nomeBreve = d.cliente;
        d.riga = riga;
        return d;
    }

    void dettaglioUtente(const QString& chiave, const QString& valore, int riga) {
        Intestazione& i = sorgente.intestazione;
        DatiDichiarazioni& d = sorgente.dichiarazioni;
        static const QRegularExpression rigaN(QStringLiteral("^riga ([0-6])$"));
        if (const auto m = rigaN.match(chiave); m.hasMatch()) {
            // The pattern admits a single digit from 0 to 6, so the conversion cannot fail and the
            // index stays in that range.
            i.righe[size_t(m.captured(1).toInt())] = rigaIntestazione(valore, riga);
            // The general alignment follows row 0. Copying it after every row makes the order in
            // which the rows are written irrelevant.
            i.allineamento = i.righe[0].allineamento;
        } else if (chiave == QLatin1String("opzioni")) {
            if (!QRegularExpression(QStringLiteral("^[0-9]{2,5}$")).match(valore).hasMatch())
                throw Errore{riga, QStringLiteral("opzioni: da due a cinque cifre")};
            i.opzioni = valore;
        } else if (chiave == QLatin1String("aliquote")) {
            d.aliquote = aliquote(valore, riga);
        } else if (chiave == QStringLiteral("generalità")) {
            d.generalita = conACapo(valore);
        } else if (chiave == QLatin1String("pagamento")) {
            d.banca = conACapo(valore);
        } else if (chiave == QLatin1String("stampa pagamento")) {
            d.stampaBanca = siNo(valore, riga);
        } else if (chiave == QLatin1String("informativa")) {
            d.informativa = conACapo(valore);
        } else if (chiave == QLatin1String("stampa informativa")) {
            d.stampaInformativa = siNo(valore, riga);
        } else {
            throw Errore{riga, QStringLiteral("voce dell'utente sconosciuta: ") + chiave};
        }
    }

    // Fees and expenses accumulate in the order written, while a repeated single value replaces
    // the earlier one. The flags are switched on by the key alone; text after a colon is not read
    // for them.
    static void dettaglioDocumento(DocumentoEsempio& d, const QString& chiave,
                                   const QString& valore, int riga) {
        if (chiave == QLatin1String("onorario") || chiave == QLatin1String("spesa")) {
            const QStringList p = campi(valore);
            // The description is required, but the amount may be left empty, since importo accepts
            // an empty text.
            if (p.size() != 2 || p[0].isEmpty())
                throw Errore{riga, QStringLiteral("un rigo vuole: descrizione | importo")};
            (chiave == QLatin1String("onorario") ? d.onorari : d.spese)
                .push_back({p[0], importo(p[1], riga)});
        } else if (chiave == QLatin1String("aliquote")) {
            d.aliquote = aliquote(valore, riga);
        } else if (chiave == QLatin1String("esente iva")) {
            d.esenteIva = true;
        } else if (chiave == QLatin1String("regime forfettario")) {
            d.regimeForfettario = true;
        } else if (chiave == QLatin1String("in cifra tonda")) {
            d.inCifraTonda = true;
        } else if (chiave == QLatin1String("a ritroso")) {
            d.totaleARitroso = importo(valore, riga);
        } else if (chiave == QLatin1String("stampa definitiva")) {
            d.stampaDefinitiva = true;
        } else if (chiave == QLatin1String("nome file")) {
            // Underscores and spaces are refused in addition to whatever nomeSicuro rejects.
            if (!nomeSicuro(valore) || valore.contains(QLatin1Char('_')) || valore.contains(QLatin1Char(' ')))
                throw Errore{riga, QStringLiteral("nome di file non ammesso: ") + valore};
            d.nomeBreve = valore;
        } else {
            throw Errore{riga, QStringLiteral("voce del documento sconosciuta: ") + chiave};
        }
    }

    void dettaglioAcquisto(AcquistoEsempio& a, const QString& chiave, const QString& valore,
                           int riga) {
        // The purchase's three dates are all checked against the year it is listed under.
        const int anno = annoCorrente(riga).anno;
        if (chiave == QLatin1String("numero")) {
            a.numero = valore;
        } else if (chiave == QLatin1String("spese documentate")) {
            a.speseDocumentate = true;
        } else if (chiave == QLatin1String("emissione")) {
            a.emissione = data(valore, anno, riga);
        } else if (chiave == QLatin1String("registrazione")) {
            a.registrazione = data(valore, anno, riga);
        } else if (chiave == QLatin1String("pagamento")) {
            a.pagamento = data(valore, anno, riga);
        } else if (chiave == QLatin1String("rigo")) {
            QStringList p = campi(valore);
            if (p.size() != 6)
                throw Errore{riga, QStringLiteral("un rigo d'acquisto vuole: codice | descrizione | "
                                                  "imponibile | amm.% | deducibile% | IVA%")};
            // Called only for its check, which throws on a malformed taxable amount; the text it
            // returns is the one already in p.
            importo(p[2], riga);
            a.righi.push_back(p);
        } else {
            throw Errore{riga, QStringLiteral("voce dell'acquisto sconosciuta: ") + chiave};
        }
    }

    SorgenteEsempio& sorgente;
    Blocco bloccoCorrente = Blocco::Nessuno;
};

// Numbers follow the date order within a kind: the description must list
// each kind's documents by date.
void controllaOrdine(const AnnoEsempio& anno) {
    std::map<int, std::pair<int, int>> ultimo; // kind -> month, day
    for (const DocumentoEsempio& d : anno.documenti) {
        // Month comes before day so that pairs compare in calendar order: 20/02 is (2, 20) and
        // precedes 05/03, which is (3, 5).
        const auto chiave = std::make_pair(d.mese, d.giorno);
        auto [it, nuovo] = ultimo.try_emplace(int(d.tipo), chiave);
        // The first document of a kind has nothing to be compared with. Equal dates are allowed;
        // only a step backwards within the same kind is an error, so an invoice may follow a
        // later-dated proforma.
        if (!nuovo && chiave < it->second)
            throw Errore{d.riga, QStringLiteral("documenti dello stesso tipo fuori ordine di data")};
        it->second = chiave;
        if (d.onorari.empty()) throw Errore{d.riga, QStringLiteral("documento senza onorari")};
    }
    for (const AcquistoEsempio& a : anno.acquisti)
        if (a.righi.empty()) throw Errore{a.riga, QStringLiteral("acquisto senza righi")};
}

} // namespace

// On failure errore is set and the partly filled data is dropped; on success errore is left
// untouched.
std::optional<SorgenteEsempio> leggeSorgente(const QString& testo, QString& errore) {
    SorgenteEsempio sorgente;
    Lettore lettore(sorgente);
    try {
        const QStringList linee = testo.split(QLatin1Char('\n'));
        for (int i = 0; i < linee.size(); ++i) {
            QString linea = linee[i];
            if (linea.endsWith(QLatin1Char('\r'))) linea.chop(1);
            const QString pulita = linea.trimmed();
            if (pulita.isEmpty() || pulita.startsWith(QLatin1Char('#'))) continue;
            // Indentation is looked for in the untrimmed line, as pulita has lost it. front() has
            // a character to read because blank lines were skipped above.
            if (linea.front().isSpace())
                lettore.dettaglio(pulita, i + 1);
            else
                lettore.voce(pulita, i + 1);
        }
        // Runs after the loop, so a mistake in the syntax of any line is reported before a
        // misplaced date, even one higher up.
        for (const AnnoEsempio& anno : sorgente.anni) controllaOrdine(anno);
    } catch (const Errore& e) {
        // The result reads, for example, "riga 12: anno non valido: anno 20x4".
        errore = QStringLiteral("riga ") + QString::number(e.riga) + QStringLiteral(": ") + e.motivo;
        return std::nullopt;
    }
    return sorgente;
}
