/*
 * Reads a FatturaPA XML file in one pass into text fields, and offers helpers that turn such texts
 * into numbers, dates and saved attachments. leggeFatturaPA keeps the names of the open elements
 * as a path. When an element opens inside a body, apreVoce adds the list item it starts; when one
 * closes, its text goes by path to assegnaSoggetto or assegnaCorpo, which writes list fields into
 * the item opened last. Elements with an unknown path are ignored. A refusal drops what was read
 * and returns only the reason.
 */
#include "invoice/elettronica/letturafatturapa.h"

#include "platform/filesistema.h"

#include <QLocale>
#include <QStringList>
#include <QXmlStreamReader>

namespace {

// Deeper than any element of the schema: a file that nests further is not
// an invoice, and the path kept for each element stays small.
constexpr int PROFONDITA_MASSIMA = 32;

// percorso starts below the seller's or the customer's element, so both share this code:
// "Sede/CAP" sets cap for either. An element that occurs twice leaves its last value.
void assegnaSoggetto(SoggettoLetto& s, const QString& percorso, const QString& testo) {
    static const QString ANAGRAFICI = QStringLiteral("DatiAnagrafici/");
    static const QString SEDE = QStringLiteral("Sede/");
    if (percorso == ANAGRAFICI + QStringLiteral("IdFiscaleIVA/IdPaese")) s.paese = testo;
    else if (percorso == ANAGRAFICI + QStringLiteral("IdFiscaleIVA/IdCodice")) s.partitaIva = testo;
    else if (percorso == ANAGRAFICI + QStringLiteral("CodiceFiscale")) s.codiceFiscale = testo;
    else if (percorso == ANAGRAFICI + QStringLiteral("Anagrafica/Denominazione")) s.denominazione = testo;
    else if (percorso == ANAGRAFICI + QStringLiteral("Anagrafica/Nome")) s.nome = testo;
    else if (percorso == ANAGRAFICI + QStringLiteral("Anagrafica/Cognome")) s.cognome = testo;
    else if (percorso == SEDE + QStringLiteral("Indirizzo")) s.indirizzo = testo;
    else if (percorso == SEDE + QStringLiteral("NumeroCivico")) s.numeroCivico = testo;
    else if (percorso == SEDE + QStringLiteral("CAP")) s.cap = testo;
    else if (percorso == SEDE + QStringLiteral("Comune")) s.comune = testo;
    else if (percorso == SEDE + QStringLiteral("Provincia")) s.provincia = testo;
    else if (percorso == SEDE + QStringLiteral("Nazione")) s.nazione = testo;
}

// The element that opens a new item of a list in a body.
void apreVoce(CorpoLetto& c, const QString& percorso) {
    // Runs when an element opens, before its fields close, because assegnaCorpo writes into the
    // last item of the list. conBollo is set here, so a DatiBollo without an amount still counts
    // as stamp duty.
    if (percorso == u"DatiGenerali/DatiGeneraliDocumento/DatiRitenuta") c.ritenute.emplaceBack();
    else if (percorso == u"DatiGenerali/DatiGeneraliDocumento/DatiCassaPrevidenziale") c.casse.emplaceBack();
    else if (percorso == u"DatiGenerali/DatiGeneraliDocumento/DatiBollo") c.conBollo = true;
    else if (percorso == u"DatiBeniServizi/DettaglioLinee") c.linee.emplaceBack();
    else if (percorso == u"DatiBeniServizi/DatiRiepilogo") c.riepiloghi.emplaceBack();
    else if (percorso == u"DatiPagamento/DettaglioPagamento") {
        // Each DettaglioPagamento under the terms of its DatiPagamento.
        const QString condizioni = c.pagamenti.isEmpty() ? QString() : c.pagamenti.last().condizioni;
        // DatiPagamento has already opened an item, so its first DettaglioPagamento uses that one.
        // Once it has a method, due date or amount, the next detail gets its own item with the
        // terms copied: TP01 with two dated instalments gives two items, both TP01.
        if (!c.pagamenti.isEmpty() && c.pagamenti.last().modalita.isEmpty() &&
            c.pagamenti.last().scadenza.isEmpty() && c.pagamenti.last().importo.isEmpty())
            return; // the item opened by its DatiPagamento is still empty
        c.pagamenti.emplaceBack();
        c.pagamenti.last().condizioni = condizioni;
    } else if (percorso == u"DatiPagamento") c.pagamenti.emplaceBack();
    else if (percorso == u"Allegati") c.allegati.emplaceBack();
}

template <typename T>
T* ultimo(QList<T>& lista) {
    return lista.isEmpty() ? nullptr : &lista.last();
}

// Called as each element inside a body closes, containers included; those match no field and
// change nothing. Each group returns once its prefix has matched, as no later group can apply.
void assegnaCorpo(CorpoLetto& c, const QString& percorso, const QString& testo) {
    static const QString DOC = QStringLiteral("DatiGenerali/DatiGeneraliDocumento/");
    if (percorso.startsWith(DOC)) {
        const QString p = percorso.mid(DOC.size());
        if (p == u"TipoDocumento") c.tipoDocumento = testo;
        else if (p == u"Divisa") c.divisa = testo;
        else if (p == u"Data") c.data = testo;
        else if (p == u"Numero") c.numero = testo;
        else if (p == u"ImportoTotaleDocumento") c.totale = testo;
        else if (p == u"Arrotondamento") c.arrotondamento = testo;
        else if (p == u"Causale") c.causali << testo;
        else if (p == u"DatiBollo/ImportoBollo") c.bollo = testo;
        else if (p.startsWith(u"DatiRitenuta/")) {
            RitenutaLetta* r = ultimo(c.ritenute);
            if (!r) return;
            // 13 is the length of "DatiRitenuta/", so "DatiRitenuta/TipoRitenuta" leaves
            // "TipoRitenuta". The other mid calls with a fixed number below work the same way, and
            // the number must change with the prefix.
            const QString campo = p.mid(13);
            if (campo == u"TipoRitenuta") r->tipo = testo;
            else if (campo == u"ImportoRitenuta") r->importo = testo;
            else if (campo == u"AliquotaRitenuta") r->aliquota = testo;
            else if (campo == u"CausalePagamento") r->causale = testo;
        } else if (p.startsWith(u"DatiCassaPrevidenziale/")) {
            CassaLetta* k = ultimo(c.casse);
            if (!k) return;
            const QString campo = p.mid(23);
            if (campo == u"TipoCassa") k->tipo = testo;
            else if (campo == u"AlCassa") k->aliquota = testo;
            else if (campo == u"ImportoContributoCassa") k->importo = testo;
            else if (campo == u"ImponibileCassa") k->imponibile = testo;
            else if (campo == u"AliquotaIVA") k->aliquotaIva = testo;
            else if (campo == u"Ritenuta") k->ritenuta = testo;
            else if (campo == u"Natura") k->natura = testo;
        }
        return;
    }
    if (percorso == u"DatiGenerali/DatiFattureCollegate/IdDocumento") {
        c.fattureCollegate << testo;
        return;
    }
    if (percorso.startsWith(u"DatiBeniServizi/DettaglioLinee/")) {
        LineaLetta* l = ultimo(c.linee);
        if (!l) return;
        const QString campo = percorso.mid(31);
        if (campo == u"NumeroLinea") l->numero = testo;
        else if (campo == u"Descrizione") l->descrizione = testo;
        else if (campo == u"Quantita") l->quantita = testo;
        else if (campo == u"UnitaMisura") l->unitaMisura = testo;
        else if (campo == u"PrezzoUnitario") l->prezzoUnitario = testo;
        else if (campo == u"PrezzoTotale") l->prezzoTotale = testo;
        else if (campo == u"AliquotaIVA") l->aliquotaIva = testo;
        else if (campo == u"Natura") l->natura = testo;
        return;
    }
    if (percorso.startsWith(u"DatiBeniServizi/DatiRiepilogo/")) {
        RiepilogoLetto* r = ultimo(c.riepiloghi);
        if (!r) return;
        const QString campo = percorso.mid(30);
        if (campo == u"AliquotaIVA") r->aliquotaIva = testo;
        else if (campo == u"Natura") r->natura = testo;
        else if (campo == u"ImponibileImporto") r->imponibile = testo;
        else if (campo == u"Imposta") r->imposta = testo;
        else if (campo == u"EsigibilitaIVA") r->esigibilita = testo;
        else if (campo == u"RiferimentoNormativo") r->riferimentoNormativo = testo;
        return;
    }
    if (percorso.startsWith(u"DatiPagamento/")) {
        PagamentoLetto* g = ultimo(c.pagamenti);
        if (!g) return;
        const QString campo = percorso.mid(14);
        // The terms sit directly under DatiPagamento and the other fields one level deeper, so
        // their names keep the DettaglioPagamento part.
        if (campo == u"CondizioniPagamento") g->condizioni = testo;
        else if (campo == u"DettaglioPagamento/ModalitaPagamento") g->modalita = testo;
        else if (campo == u"DettaglioPagamento/DataScadenzaPagamento") g->scadenza = testo;
        else if (campo == u"DettaglioPagamento/ImportoPagamento") g->importo = testo;
        else if (campo == u"DettaglioPagamento/IBAN") g->iban = testo;
        else if (campo == u"DettaglioPagamento/Beneficiario") g->beneficiario = testo;
        return;
    }
    if (percorso.startsWith(u"Allegati/")) {
        AllegatoLetto* a = ultimo(c.allegati);
        if (!a) return;
        const QString campo = percorso.mid(9);
        if (campo == u"NomeAttachment") a->nome = testo;
        else if (campo == u"FormatoAttachment") a->formato = testo;
        else if (campo == u"DescrizioneAttachment") a->descrizione = testo;
        else if (campo == u"Attachment") a->base64 = testo.toLatin1();
    }
}

FatturaLetta rifiutata(const QString& motivo) {
    FatturaLetta f;
    f.errore = motivo;
    return f;
}

} // namespace

QString SoggettoLetto::nominativo() const {
    // denominazione wins when both forms are filled. Otherwise trimming removes the space left
    // over when surname or first name is missing.
    if (!denominazione.isEmpty()) return denominazione;
    return (cognome + QLatin1Char(' ') + nome).trimmed();
}

QString SoggettoLetto::indirizzoCompleto() const {
    return (indirizzo + QLatin1Char(' ') + numeroCivico).trimmed();
}

// A result without errore has at least one body, since a file with only a header is refused at the
// end.
FatturaLetta leggeFatturaPA(const QByteArray& xml) {
    if (xml.trimmed().isEmpty()) return rifiutata(QStringLiteral("il file è vuoto"));
    FatturaLetta fattura;
    QXmlStreamReader lettore(xml);
    // Qt expands the entities an internal DTD declares; none may be declared.
    lettore.setNamespaceProcessing(true);
    // Names of the open elements below the root. The root is never pushed, so index 0 is the
    // section, such as the header or a body.
    QStringList pila;
    QString testo;
    bool radice = false;
    // Points into fattura.corpi, whose items may move when another body is added, so it is set
    // again after each emplaceBack.
    CorpoLetto* corpo = nullptr;

    while (!lettore.atEnd()) {
        const QXmlStreamReader::TokenType token = lettore.readNext();
        switch (token) {
        case QXmlStreamReader::DTD:
            return rifiutata(QStringLiteral("il file contiene una dichiarazione DTD, che una "
                                            "fattura elettronica non può contenere"));
        // The entities that XML itself predefines, such as the ampersand's, arrive as Characters
        // and are not refused.
        case QXmlStreamReader::EntityReference:
            return rifiutata(QStringLiteral("il file contiene un'entità XML non ammessa"));
        case QXmlStreamReader::StartElement: {
            if (!radice) {
                // name() leaves out the prefix, so the root may be written with or without one;
                // the namespace is checked next. Elements below the root are matched by local name
                // alone.
                if (lettore.name() != u"FatturaElettronica")
                    return rifiutata(QStringLiteral("non è una fattura elettronica (l'elemento "
                                                    "principale è «") +
                                     lettore.name().toString() + QStringLiteral("»)"));
                if (lettore.namespaceUri() != NAMESPACE_FATTURAPA)
                    return rifiutata(QStringLiteral("lo spazio dei nomi «") +
                                     lettore.namespaceUri().toString() +
                                     QStringLiteral("» non è quello della fattura elettronica"));
                fattura.formato = lettore.attributes().value(QLatin1String("versione")).toString();
                if (fattura.formato != u"FPR12" && fattura.formato != u"FPA12")
                    return rifiutata(QStringLiteral("il formato «") + fattura.formato +
                                     QStringLiteral("» non è FPR12 né FPA12"));
                radice = true;
                continue;
            }
            // 32 open elements below the root are accepted; opening a 33rd is refused.
            if (pila.size() >= PROFONDITA_MASSIMA)
                return rifiutata(QStringLiteral("gli elementi sono annidati troppo in profondità"));
            pila << lettore.name().toString();
            // Drops the parent's text so far, such as line breaks and indentation, so that it does
            // not run into this element's value.
            testo.clear();
            if (pila.size() == 1 && pila[0] == u"FatturaElettronicaBody") {
                fattura.corpi.emplaceBack();
                corpo = &fattura.corpi.last();
            } else if (corpo && pila.size() > 1 && pila[0] == u"FatturaElettronicaBody") {
                apreVoce(*corpo, pila.mid(1).join(QLatin1Char('/')));
            }
            break;
        }
        case QXmlStreamReader::Characters:
            testo += lettore.text();
            break;
        case QXmlStreamReader::EndElement: {
            if (pila.isEmpty()) break; // the root's end
            const QString valore = testo.trimmed();
            if (pila.size() > 1) {
                const QString sezione = pila[0];
                if (sezione == u"FatturaElettronicaHeader") {
                    const QString parte = pila[1];
                    // For header, CedentePrestatore, Sede, CAP this leaves "Sede/CAP". When the
                    // party's own element closes, resto is empty and matches nothing.
                    const QString resto = pila.mid(2).join(QLatin1Char('/'));
                    if (parte == u"CedentePrestatore") assegnaSoggetto(fattura.cedente, resto, valore);
                    else if (parte == u"CessionarioCommittente")
                        assegnaSoggetto(fattura.cessionario, resto, valore);
                    else if (parte == u"DatiTrasmissione") {
                        if (resto == u"ProgressivoInvio") fattura.progressivo = valore;
                        else if (resto == u"CodiceDestinatario") fattura.codiceDestinatario = valore;
                        else if (resto == u"PECDestinatario") fattura.pecDestinatario = valore;
                    }
                } else if (sezione == u"FatturaElettronicaBody" && corpo) {
                    assegnaCorpo(*corpo, pila.mid(1).join(QLatin1Char('/')), valore);
                }
            }
            // Comes last because the path used above must still include the closing element.
            // Clearing testo then keeps this value out of the parent's.
            pila.removeLast();
            testo.clear();
            break;
        }
        default:
            break;
        }
    }
    // atEnd is also true after a parse error, so the loop ends the same way for a broken or
    // cut-off file and only this check tells them apart.
    if (lettore.hasError())
        return rifiutata(QStringLiteral("il file non è un XML valido (riga ") +
                         QString::number(lettore.lineNumber()) + QStringLiteral(": ") +
                         lettore.errorString() + QLatin1Char(')'));
    if (!radice) return rifiutata(QStringLiteral("il file è vuoto"));
    if (fattura.corpi.isEmpty())
        return rifiutata(QStringLiteral("il file non contiene alcun documento"));
    return fattura;
}

std::optional<double> numeroXml(const QString& testo) {
    bool ok = false;
    // The C locale reads the point as the decimal sign whatever the system's language. Empty text
    // is no number, so a missing amount stays distinct from "0.00".
    const double valore = QLocale::c().toDouble(testo.trimmed(), &ok);
    if (!ok) return std::nullopt;
    return valore;
}

QString dataXmlInItaliano(const QString& data) {
    const QString d = data.trimmed();
    // Only the length and the dashes are looked at. A date with a time zone, such as
    // "2026-03-31+01:00", has 16 characters and comes back unchanged.
    if (d.size() != 10 || d[4] != u'-' || d[7] != u'-') return data;
    return d.mid(8, 2) + QLatin1Char('/') + d.mid(5, 2) + QLatin1Char('/') + d.left(4);
}

QString nomeFileSicuro(const QString& nome) {
    QString n = nome;
    // Backslashes become slashes first so that one cut handles both kinds of path:
    // "docs\fattura.pdf" gives "fattura.pdf". A name ending in a separator leaves nothing and
    // becomes "allegato".
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    n = n.section(QLatin1Char('/'), -1);
    for (QChar& c : n)
        if (c.unicode() < 32 || QStringLiteral(":*?\"<>|").contains(c)) c = QLatin1Char('_');
    n = n.trimmed();
    while (n.startsWith(QLatin1Char('.'))) n.remove(0, 1);
    if (n.isEmpty()) n = QStringLiteral("allegato");
    // The cut is at the end, so a name longer than 200 characters loses its extension first.
    return n.left(200);
}

// On success errore is left as it was, so callers should test the returned path, which is empty on
// failure.
QString salvaAllegato(const AllegatoLetto& allegato, const QString& cartella, QString& errore) {
    QByteArray testo = allegato.base64;
    // The strict decoding below refuses line breaks and spaces, which base64 text in XML often
    // contains.
    testo.replace('\n', QByteArray()).replace('\r', QByteArray()).replace(' ', QByteArray());
    const auto contenuto =
        QByteArray::fromBase64Encoding(testo, QByteArray::AbortOnBase64DecodingErrors);
    if (!contenuto) {
        errore = QStringLiteral("l'allegato non è codificato in base64 valido");
        return {};
    }
    const QString nome = nomeFileSicuro(allegato.nome);
    // The extension starts at the last dot: "elenco.tar.gz" splits into "elenco.tar" and ".gz".
    // Without a dot there is no extension, and a number goes at the very end.
    const qsizetype punto = nome.lastIndexOf(QLatin1Char('.'));
    const QString radice = punto <= 0 ? nome : nome.left(punto);
    const QString estensione = punto <= 0 ? QString() : nome.mid(punto);
    QString percorso = cartella + QLatin1Char('/') + nome;
    // The first file keeps its plain name; when "nota.pdf" exists, "nota_2.pdf" is tried, then
    // "nota_3.pdf".
    for (int n = 2; esiste(percorso); ++n)
        percorso = cartella + QLatin1Char('/') + radice + QLatin1Char('_') + QString::number(n) +
                   estensione;
    const Esito esito = scriveFileAtomico(percorso, *contenuto);
    if (!esito) {
        errore = esito.errore;
        return {};
    }
    return percorso;
}
