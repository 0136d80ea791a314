/*
 * Reads and writes the document file, a flat run of values holding client, letterhead, VAT rates,
 * grids and closing texts, and recognises older layouts while reading. LetturaDocumento takes the
 * parts in file order from one shared LettoreDati, so every value must be read or skipped even
 * when it is not wanted. leggeDocumento fills a document this way, verificaDocumento runs the same
 * steps without one, and LeggeFattura adds the disk access and the messages. bytesDocumento writes
 * the current layout, and its order of values must stay matched with the reader's.
 */
#include "shell/filedocumento.h"

#include "platform/interazione.h"
#include "shell/logo.h"
#include "shell/predefiniti.h"
#include "util/filedati.h"
#include "util/importi.h"
#include "util/testi.h"

#include <algorithm>

namespace {
// Bounds beyond which a count read from a file is taken as damage, not data.
constexpr qint64 MASSIMO_COLONNE = 50;
constexpr qint64 MASSIMO_GRIGLIE = 50;
// A real document has tens of rows; its print grows with every row.
constexpr qint64 MASSIMO_RIGHE = 5000;

// The VAT-number line of the five-line layouts: lower case, without blanks,
// ",", "-" and ".", without a leading "piva:".
QString normalizzaRigaPartitaIva(const QString& testo) {
    QString t = testo.toLower();
    for (QChar c : {QLatin1Char(' '), QLatin1Char(','), QLatin1Char('-'), QLatin1Char('.')})
        t.remove(c);
    // The prefix is tested after the removals, so its spelling may vary: "P. IVA: 012-345" becomes
    // "piva:012345" and then "012345".
    if (t.startsWith(QLatin1String("piva:"))) t.remove(0, 5);
    return t;
}

// The heading mode of the older record 2: 1 becomes 2, any other mode above
// 0 becomes 1.
QString traduceModo(const QString& opzioni) {
    if (opzioni.isEmpty()) return opzioni;
    // The mode is the first character alone; the rest of the options is kept. "10" becomes "20",
    // "30" becomes "10", and "00" stays.
    const int modo = interoLimitato(numeroIniziale(opzioni.left(1)), 0, 9);
    if (modo <= 0) return opzioni;
    return (modo == 1 ? QStringLiteral("2") : QStringLiteral("1")) + opzioni.mid(1);
}

// The picture of the caption just read: loaded when asked for and its file
// exists, otherwise none (a picture left from before is not this caption's).
void caricaLogoDa(const QString& didascalia, FiguraLogo& figura, bool carica) {
    QString percorso = formaPulitaLogo(didascalia);
    // With carica false the picture is emptied, while the caption stored by the caller stays.
    if (carica && !percorso.isEmpty() && esisteFile(percorso))
        CaricaLogo(percorso, figura);
    else
        figura.svuota();
}

// A grid as the damage report names it.
QString nomeGrigliaDocumento(int griglia) {
    // Grid indexes start at 0 but the report counts from 1, so index 2 is named "griglia 3".
    if (griglia == 0) return QStringLiteral("griglia delle prestazioni");
    if (griglia == 1) return QStringLiteral("griglia delle spese");
    return QStringLiteral("griglia %1").arg(griglia + 1);
}

// Trailing line breaks (with the blanks before them) are not stored.
QString senzaAcapoFinali(QString testo) {
    toglieAcapo(testo);
    return testo;
}
} // namespace

// Reads the letterhead and the four rates, or takes the user's defaults when file is null. With
// applica false the document is not changed, yet the same number of values is consumed, so that
// the reader ends just before the column count and the rates can still be returned.
RisultatoGeneralita LeggeGeneralità(LettoreDati* file, bool applica, Documento& documento,
                                    const PredefinitiDocumento& predefiniti, bool caricaLogo) {
    RisultatoGeneralita risultato;
    Intestazione& intestazione = documento.intestazione;
    std::array<QString, 4> aliquote;

    if (!file) {
        // The user's defaults: the main window's lines, the editor's logo.
        risultato.formato = FormatoGeneralita::Predefinito;
        if (applica) {
            intestazione.righe = predefiniti.utente.righe;
            intestazione.didascaliaLogo = predefiniti.editor.didascaliaLogo;
            intestazione.figuraLogo = predefiniti.editor.figuraLogo;
            intestazione.allineamento = intestazione.righe[RIGHE_INTESTAZIONE - 1].allineamento;
        }
        // There is no file to take rates from, so the result reports those the document already
        // holds.
        aliquote = documento.dichiarazioni.aliquote;
    } else {
        // Index of the last heading line the file stores. It also decides whether the lines carry
        // an alignment value, so it must be settled before the loop below.
        int ultimaRiga = RIGHE_INTESTAZIONE - 1;
        std::optional<QString> testoRiga0;
        const std::optional<QString> record2 = file->testo();
        // Record 2 tells the layouts apart: code 1 without a comma is the current one, code 1 with
        // a comma packs last line, options and caption into one record, and no code 1 means the
        // oldest.
        if (record2 && record2->startsWith(CODICE1)) {
            QString didascalia;
            bool didascaliaLetta = true;
            const qsizetype virgola = record2->indexOf(QLatin1Char(','));
            if (virgola < 0) {
                risultato.formato = FormatoGeneralita::Attuale;
                if (applica) {
                    intestazione.opzioni = record2->mid(1);
                    const auto letta = file->testo();
                    // When the caption cannot be read, the document's caption and picture are left
                    // as they were.
                    didascaliaLetta = bool(letta);
                    if (letta) didascalia = *letta;
                } else {
                    file->salta(); // the logo caption is not wanted
                }
            } else {
                risultato.formato = FormatoGeneralita::ConVirgola;
                // With "6,1,0,C:/logo.bmp" after code 1, the comma is at index 2: the last line is
                // 6, the three characters "1,0" give the options "10", and the caption starts at
                // index 7. The clamp keeps a damaged number inside the array of lines.
                ultimaRiga = interoLimitato(numeroIniziale(record2->mid(1, virgola - 1)), 0,
                                            RIGHE_INTESTAZIONE - 1);
                QString opzioni = record2->mid(virgola + 1, 3);
                opzioni.remove(QLatin1Char(','));
                didascalia = record2->mid(virgola + 5);
                // The same test guards the caption in bytesDocumento, so text it refuses is
                // neither taken here nor written there.
                if (!contieneSeparatore(didascalia)) didascalia.clear();
                if (applica) intestazione.opzioni = traduceModo(opzioni);
            }
            if (applica && didascaliaLetta) {
                intestazione.didascaliaLogo = didascalia;
                caricaLogoDa(didascalia, intestazione.figuraLogo, caricaLogo);
            }
            if (applica)
                testoRiga0 = file->testo();
            else
                file->salta();
        } else if (record2) {
            // The oldest layout: record 2 is already heading line 0.
            risultato.formato = FormatoGeneralita::Antico;
            ultimaRiga = 4;
            testoRiga0 = record2;
            if (applica) {
                intestazione.righe[RIGHE_INTESTAZIONE - 1].testo.clear();
                // This layout stores no options, so the mode comes from the editor's letterhead:
                // logo and headed paper are kept, any other mode becomes 0.
                const int modoEditor = predefiniti.editor.modo();
                intestazione.impostaCifraOpzione(
                    1, modoEditor == ModoLogo || modoEditor == ModoCartaIntestata ? modoEditor : 0);
            }
        } else {
            risultato.formato = FormatoGeneralita::Attuale;
        }

        // Files with up to five lines have no alignment value; reading one would shift every value
        // after it.
        const bool conAllineamento = ultimaRiga >= 5;
        for (int i = 0; i <= ultimaRiga; ++i) {
            RigaIntestazione& riga = intestazione.righe[i];
            if (!applica) {
                // Only the rates that follow are wanted: the line's values are passed over.
                for (int v = (i == 0 ? 0 : 1) + 4 + (conAllineamento ? 1 : 0); v > 0; --v)
                    file->salta();
                continue;
            }
            // All the values of a line are read before any is stored, in the order of the file. A
            // value that could not be read leaves its field unchanged.
            const std::optional<QString> testo = i == 0 ? testoRiga0 : file->testo();
            const auto grassetto = file->booleano();
            const auto corsivo = file->booleano();
            const auto font = file->testo();
            const auto dimensione = file->numero();
            const auto allineamento = conAllineamento ? file->intero() : std::nullopt;
            if (testo) {
                riga.testo = codice2InVirgolette(*testo);
                if (ultimaRiga == 4 && i == 4) riga.testo = normalizzaRigaPartitaIva(riga.testo);
            }
            if (grassetto) riga.grassetto = *grassetto;
            if (corsivo) riga.corsivo = *corsivo;
            if (font) riga.font = codice2InVirgolette(*font);
            if (dimensione) riga.dimensione = singoloLimitato(*dimensione);
            if (allineamento) riga.allineamento = int(*allineamento);
        }
        // The alignment common to the letterhead is that of the last line read. After a failed
        // read that line may still hold its earlier value, so nothing is copied.
        if (applica && conAllineamento && !file->fallito())
            intestazione.allineamento = intestazione.righe[ultimaRiga].allineamento;

        for (int i = 0; i < 4; ++i) {
            const auto aliquota = file->testo();
            // A missing rate stays empty in the result, and the document keeps its own.
            if (!aliquota) continue;
            aliquote[i] = *aliquota;
            if (applica) documento.dichiarazioni.aliquote[i] = *aliquota;
        }
        risultato.completo = !file->fallito();
    }

    // The cut affects the returned rates alone; the document keeps the full text. A fourth rate
    // "22/10" is returned as "22".
    const qsizetype barra = aliquote[3].indexOf(QLatin1Char('/'));
    if (barra >= 0) aliquote[3].truncate(barra);
    // A first rate containing a slash gives 0 as the VAT rate, not the number before the slash.
    risultato.aliquotaIva =
        aliquote[0].contains(QLatin1Char('/')) ? 0 : numeroIniziale(aliquote[0]);
    risultato.aliquote = aliquote;
    return risultato;
}

bool EsitoLetturaDocumento::antico() const {
    // One older part is enough: a file with a current heading but a single closing text counts as
    // old. Outcomes other than Letto do not.
    return stato == StatoLettura::Letto &&
           ((generalita.formato != FormatoGeneralita::Attuale) || coda != FormatoCoda::Estesa);
}

bool iniziaComeDocumento(const QByteArray& bytes) {
    // Works on the raw bytes because it is asked when the first text could not be read. Leading
    // blanks and tabs and one opening quote are passed over, so a quoted text with no closing
    // quote is still recognised by its code 1.
    qsizetype i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t')) ++i;
    if (i < bytes.size() && bytes[i] == '"') ++i;
    return i < bytes.size() && bytes[i] == '\x01';
}

namespace {
// One reading of a document file, shared by the reader that fills a document
// and by the check that only looks at it (the year's list), so that both
// give the same damage report. With no document nothing is applied: texts
// are passed over, amounts are only checked and noted in importi.
class LetturaDocumento {
public:
    LetturaDocumento(const QByteArray& contenuto, EsitoLetturaDocumento& risultato)
        : bytes(contenuto), file(contenuto), esito(risultato) {}

    // Record 1. False when reading ends there: an empty file (Vuoto), not a
    // document (NonValido) or one cut inside it (damaged).
    bool primoRecord(QString* stringaCliente) {
        const std::optional<QString> record1 = file.testo();
        if (!record1) {
            if (bytes.trimmed().isEmpty()) {
                // An empty file (saved as such on purpose): the user's defaults.
                esito.stato = StatoLettura::Vuoto;
            } else if (!iniziaComeDocumento(bytes)) {
                nonValido();
            } else {
                // Cut inside its first record: nothing of it can be used, yet
                // it is a document, not an empty one.
                danneggiato(QStringLiteral("il file finisce nel primo record (il cliente)"));
            }
            return false;
        }
        if (!record1->startsWith(CODICE1)) {
            nonValido();
            return false;
        }
        if (stringaCliente) *stringaCliente = codice2InVirgolette(record1->mid(1));
        return true;
    }

    // Records 2 to 14.
    bool generalita(Documento& documento, bool applica, const PredefinitiDocumento& predefiniti,
                    bool caricaLogo) {
        // The outcome is stored even when incomplete, so the caller can still see which layout was
        // recognised.
        esito.generalita = LeggeGeneralità(&file, applica, documento, predefiniti, caricaLogo);
        if (esito.generalita.completo) return true;
        danneggiato(QStringLiteral("il file finisce nell'intestazione o nelle aliquote"));
        return false;
    }

    // Record 15 to the end.
    void corpo(Documento* documento, bool applicaCliente, bool applicaRighe,
               ImportiMemorizzati* importi) {
        // The tail is read only when the grids were read to their end. An amount out of scale is
        // reported only when both succeeded, because motivo holds a single message and the place
        // where reading stopped takes precedence.
        if (leggeGriglie(documento, applicaRighe, importi) &&
            leggeCoda(documento, applicaCliente, importi) && !fuoriScala.isEmpty()) {
            esito.importiFuoriScala = true;
            esito.motivo = fuoriScala;
        }
    }

    // Reading stopped: where, and at which byte.
    void danneggiato(const QString& dove) {
        // stato is left alone: a file cut short is marked by troncato. The position is capped at
        // the size, so the message cannot name a byte past the end.
        esito.troncato = true;
        esito.motivo = dove + QStringLiteral(" (byte %1 di %2)")
                                  .arg(std::min<qsizetype>(file.posizione(), bytes.size()))
                                  .arg(bytes.size());
    }

private:
    void nonValido() {
        esito.stato = StatoLettura::NonValido;
        esito.motivo = QStringLiteral("il primo record non comincia con il carattere di codice 1");
    }

    // An amount beyond what the display form can hold is damage too; the
    // reading goes on, the first such amount is reported.
    void controllaImporto(double valore, const QString& dove) {
        // An empty fuoriScala means that none has been found yet, which is how the first one is
        // kept.
        if (fuoriScala.isEmpty() && importoFuoriScala(valore))
            fuoriScala = QStringLiteral("importo fuori scala ") + dove;
    }

    bool leggeGriglie(Documento* documento, bool applicaRighe, ImportiMemorizzati* importi) {
        const bool righe = documento && applicaRighe;
        // Three values are read and the last alone is tested. This relies on a failed read making
        // the following ones fail too, so that colonne and griglie can be dereferenced once
        // testoIva is there.
        const auto colonne = file.intero();
        const auto griglie = file.intero();
        const auto testoIva = file.testo();
        if (!testoIva) {
            danneggiato(QStringLiteral("il file finisce prima delle griglie"));
            return false;
        }
        // Checked before the casts to int and the resize below: both counts must lie between 1 and
        // 50, whatever the file says.
        if (*colonne < 1 || *colonne > MASSIMO_COLONNE || *griglie < 1 ||
            *griglie > MASSIMO_GRIGLIE) {
            danneggiato(QStringLiteral("numero di colonne o di griglie non valido"));
            return false;
        }
        controllaImporto(valoreImporto(*testoIva), QStringLiteral("nell'importo dell'IVA"));
        if (importi) {
            importi->testoIva = *testoIva;
            importi->griglie = *griglie;
        }
        // The numbers of columns and grids are taken even when the rows are not wanted. In that
        // case the VAT text is emptied and the totals become 0, while rows already in the document
        // stay.
        if (documento) {
            documento->colonne = int(*colonne);
            documento->griglie.resize(size_t(*griglie));
            documento->testoIva = applicaRighe ? codice2InVirgolette(*testoIva) : QString();
        }
        for (qint64 g = 0; g < *griglie; ++g) {
            const QString nome = nomeGrigliaDocumento(int(g));
            const auto totale = file.numero();
            const auto nRighe = file.intero();
            // As above, a row count that was read vouches for the total read just before it.
            if (!nRighe) {
                danneggiato(QStringLiteral("il file finisce prima della ") + nome);
                return false;
            }
            // Zero rows are accepted; the limit keeps a damaged count from driving a huge loop.
            if (*nRighe < 0 || *nRighe > MASSIMO_RIGHE) {
                danneggiato(QStringLiteral("numero di righe non valido nella ") + nome);
                return false;
            }
            controllaImporto(*totale, QStringLiteral("nel totale della ") + nome);
            if (importi) importi->totaliGriglie.push_back(*totale);
            // The pointer into the vector stays valid because the grids were resized before the
            // loop and are not resized within it.
            GrigliaDocumento* griglia = documento ? &documento->griglie[size_t(g)] : nullptr;
            if (griglia) griglia->totale = applicaRighe ? *totale : 0;
            // Rows are added as their cells are read, so that a damaged count
            // cannot make the reader reserve more than the file holds.
            if (righe) griglia->righe.clear();
            for (qint64 r = 0; r < *nRighe; ++r) {
                if (righe) griglia->righe.emplace_back(int(*colonne), QString());
                for (qint64 c = 0; c < *colonne; ++c) {
                    // The amount cell is looked at; the others only when taken.
                    const bool serve = righe || c == 1;
                    // When only checking a grid of 3 columns, cell 0 is skipped, cell 1 is read
                    // for its amount and cell 2 is skipped. All three must be consumed to reach
                    // the next row.
                    std::optional<QString> cella;
                    if (serve) cella = file.testo();
                    // The two ways of passing a cell fail differently: a read gives no value, a
                    // skip gives false.
                    if (serve ? !cella : !file.salta()) {
                        danneggiato(QStringLiteral("il file finisce nella ") + nome +
                                    QStringLiteral(", alla riga %1 di %2").arg(r + 1).arg(*nRighe));
                        return false;
                    }
                    // Column 1 is read in both cases, so cella holds a value here.
                    if (c == 1)
                        controllaImporto(valoreImporto(*cella), QStringLiteral("nella ") + nome +
                                                                    QStringLiteral(", riga %1")
                                                                        .arg(r + 1));
                    if (righe) griglia->righe.back()[int(c)] = codice2InVirgolette(*cella);
                }
            }
            // A grid without rows shows one empty row.
            if (righe && griglia->righe.empty())
                griglia->righe.emplace_back(int(*colonne), QString());
        }
        return true;
    }

    bool leggeCoda(Documento* documento, bool applicaCliente, ImportiMemorizzati* importi) {
        const bool cliente = documento && applicaCliente;
        // Tail 1 to 3.
        if (cliente) {
            if (const auto t = file.testo()) documento->testoCliente = codice2InVirgolette(*t);
            if (const auto t = file.testo())
                documento->testoIdentificativi = codice2InVirgolette(*t);
        } else {
            // Passed over without a test: the check on the rounding flag below also covers a file
            // that ends in these two texts.
            file.salta();
            file.salta();
        }
        const auto arrotondamento = file.intero();
        if (!arrotondamento) {
            danneggiato(QStringLiteral("il file finisce nei dati del cliente"));
            return false;
        }
        if (cliente) documento->arrotondamento = int(*arrotondamento);
        // Exactly 1 counts as rounding for the amounts, while the document keeps the number as
        // stored.
        if (importi) importi->arrotonda = *arrotondamento == 1;

        // Nothing after the flag: the older layout without tail. Something
        // that cannot be read as a value (a text cut short): damage.
        const bool finito = file.finito();
        // finito has to be taken before this read, which may itself use up what is left. It
        // separates a file that properly ends here from one with an unreadable rest.
        const auto prossimo = file.testo();
        if (!prossimo) {
            if (!finito) {
                danneggiato(QStringLiteral("il file finisce nei testi di chiusura"));
                return false;
            }
            esito.coda = FormatoCoda::Assente;
            return true;
        }
        // The extended tail is announced by a text made of code 1 alone; any other text, even an
        // empty one, is the older single text.
        if (*prossimo != QString(CODICE1)) {
            // The older single text: its parts separated by code 3.
            esito.coda = FormatoCoda::TestoUnico;
            if (documento) {
                // The text must be set before the split, which receives only the declarations to
                // fill and the marker. An empty text is set but not split, so the declarations
                // keep what they had.
                impostaTestoCombinatoLetto(*prossimo);
                if (!prossimo->isEmpty())
                    ScomponeDatiAnagrafici(documento->dichiarazioni, MARCATORE_TESTO_COMBINATO);
            }
            return true;
        }
        esito.coda = FormatoCoda::Estesa;
        if (!documento) {
            // The six values bytesDocumento writes after the marker: regime code, general text,
            // bank flag and text, information flag and text.
            for (int v = 0; v < 6; ++v) file.salta();
        } else {
            DatiDichiarazioni& dichiarazioni = documento->dichiarazioni;
            // The regime is reset first, so that one left in the document from before does not
            // survive a read that gives none.
            dichiarazioni.impostaCodiceRegime(0);
            leggeDichiarazioni(file, dichiarazioni);
        }
        // One test after all the reads is enough, both for the skipped values and for the applied
        // ones.
        if (file.fallito()) {
            danneggiato(QStringLiteral("il file finisce nei testi di chiusura"));
            return false;
        }
        return true;
    }

    // Contents and outcome are held by reference, so both must outlive this object.
    const QByteArray& bytes;
    LettoreDati file;
    EsitoLetturaDocumento& esito;
    QString fuoriScala;
};
} // namespace

EsitoLetturaDocumento leggeDocumento(const QByteArray& bytes, Documento& documento,
                                     bool applicaCliente, bool applicaRighe,
                                     const PredefinitiDocumento& predefiniti, bool caricaLogo) {
    EsitoLetturaDocumento esito;
    // Two columns and two grids are the shape of a document whose file stops before giving its own
    // counts; leggeGriglie replaces them otherwise.
    documento.colonne = 2;
    documento.griglie.resize(2);
    // Set before reading because the oldest layout and the defaults bring no options of their own.
    // A record 2 with code 1 overwrites them.
    documento.intestazione.opzioni = predefiniti.utente.opzioni;

    LetturaDocumento lettura(bytes, esito);
    if (!lettura.primoRecord(&documento.stringaCliente)) {
        // Empty, or cut inside record 1: the user's defaults fill the document.
        if (esito.stato == StatoLettura::Vuoto || esito.troncato)
            esito.generalita = LeggeGeneralità(nullptr, true, documento, predefiniti, caricaLogo);
        // A file that is not a document gets no defaults: beyond the presets above, the document
        // stays as it was.
        return esito;
    }
    if (lettura.generalita(documento, true, predefiniti, caricaLogo))
        lettura.corpo(&documento, applicaCliente, applicaRighe, nullptr);
    return esito;
}

// Goes through the file without building a document. importi may be null; after damage it holds
// just the amounts met before the stop, so the outcome must be looked at before they are used.
EsitoLetturaDocumento verificaDocumento(const QByteArray& bytes, ImportiMemorizzati* importi) {
    EsitoLetturaDocumento esito;
    LetturaDocumento lettura(bytes, esito);
    if (!lettura.primoRecord(nullptr)) return esito;
    // LeggeGeneralità without apply reads into nothing: one value serves every file.
    static Documento nessuno;
    static const PredefinitiDocumento predefiniti;
    if (lettura.generalita(nessuno, false, predefiniti, false))
        lettura.corpo(nullptr, false, false, importi);
    return esito;
}

EsitoLetturaDocumento LeggeFattura(const QString& percorso, Documento& documento,
                                   bool applicaCliente, bool applicaRighe,
                                   const PredefinitiDocumento& predefiniti, bool caricaLogo) {
    const FileLetto letto = leggeFile(trovaPercorso(percorso), TipoFile::Documento);
    // On a file that cannot be read, the document is left untouched, without even the presets of
    // leggeDocumento.
    if (!letto.letto()) {
        EsitoLetturaDocumento esito;
        esito.stato = StatoLettura::NonLeggibile;
        esito.motivo = letto.motivo;
        MsgBox(letto.messaggio(percorso));
        return esito;
    }
    EsitoLetturaDocumento esito =
        leggeDocumento(letto.bytes, documento, applicaCliente, applicaRighe, predefiniti, caricaLogo);
    // Damage and amounts out of scale raise no message here; the caller finds them in the outcome.
    if (esito.stato == StatoLettura::NonValido) MsgBox(messaggioFileNonValido(percorso));
    return esito;
}

QString messaggioFileNonValido(const QString& percorso) {
    return FILE_NON_VALIDO + QStringLiteral(": ") + percorso;
}

// Writes the values in the order the reader takes them. Adding, dropping or moving one needs the
// same change there, including the counts of skipped values.
QByteArray bytesDocumento(const Documento& documento, int* nonRappresentabili) {
    ScrittoreDati s;
    const Intestazione& intestazione = documento.intestazione;
    s.testo(QString(CODICE1) + documento.stringaCliente).fineRecord();
    s.testo(QString(CODICE1) + intestazione.opzioni).fineRecord();
    // A caption refused by the test is written as an empty record, not left out, since the reader
    // expects a value in this place.
    s.testo(contieneSeparatore(intestazione.didascaliaLogo) ? intestazione.didascaliaLogo
                                                            : QString())
        .fineRecord();
    // Every heading line is written with its alignment, six values in all, which is what the
    // reader expects of the current layout.
    for (const RigaIntestazione& riga : intestazione.righe) {
        s.testo(riga.testo)
            .booleano(riga.grassetto)
            .booleano(riga.corsivo)
            .testo(riga.font)
            .numeroSingolo(riga.dimensione)
            .intero(riga.allineamento)
            .fineRecord();
    }
    const DatiDichiarazioni& dichiarazioni = documento.dichiarazioni;
    for (const QString& aliquota : dichiarazioni.aliquote) s.testo(aliquota).fineRecord();
    s.intero(documento.colonne)
        .intero(qint64(documento.griglie.size()))
        .testo(documento.testoIva)
        .fineRecord();
    for (const GrigliaDocumento& griglia : documento.griglie) {
        s.numero(griglia.totale).fineRecord();
        s.intero(qint64(griglia.righe.size())).fineRecord();
        // The cells written must match the number of columns declared above: value(c) fills a
        // short row with empty texts, and cells beyond the last column are not written. With 3
        // columns, a row of 2 cells gets an empty third.
        for (const QStringList& riga : griglia.righe)
            for (int c = 0; c < documento.colonne; ++c) s.testo(riga.value(c)).fineRecord();
    }
    s.testo(documento.testoCliente).fineRecord();
    s.testo(documento.testoIdentificativi).fineRecord();
    s.intero(documento.arrotondamento).fineRecord();
    // This lone code 1 makes leggeCoda take the six values that follow as the extended tail.
    s.testo(QString(CODICE1)).fineRecord();
    s.intero(dichiarazioni.codiceRegime()).fineRecord();
    s.testo(senzaAcapoFinali(dichiarazioni.generalita)).fineRecord();
    s.intero(dichiarazioni.stampaBanca ? 1 : 0).fineRecord();
    s.testo(senzaAcapoFinali(dichiarazioni.banca)).fineRecord();
    s.intero(dichiarazioni.stampaInformativa ? 1 : 0).fineRecord();
    s.testo(senzaAcapoFinali(dichiarazioni.informativa)).fineRecord();
    // Asked after the last write, so that the count covers the whole document.
    if (nonRappresentabili) *nonRappresentabili = s.nonRappresentabili();
    return s.bytes();
}

Esito SalvaDocumento(const QString& percorso, const Documento& documento, int* nonRappresentabili) {
    // The bytes are built before the write starts, so nonRappresentabili is filled in even when
    // the write fails.
    return scriveFileDati(percorso, bytesDocumento(documento, nonRappresentabili),
                          TipoFile::Documento);
}
