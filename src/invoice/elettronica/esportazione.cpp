/*
 * Turns a document of the archive into a FatturaPA XML file, one at a time or a whole year at
 * once. The work goes in stages: the document is read, prepara checks it and collects the amounts,
 * the parties and the payment, assegnaProgressivo gives it a transmission number, the user's data
 * file is saved, and scrive writes the XML. The stages share datiUtente, which holds the
 * professional's values, the numbers given and the split names, and changes in memory until it is
 * saved. Numbers must be saved before files are written. Refusals travel as an EsitoEsportazione
 * with a state and a message.
 */
#include "invoice/elettronica/esportazione.h"

#include "invoice/elettronica/controlli.h"
#include "invoice/elettronica/pagamentofatturapa.h"
#include "invoice/totali.h"
#include "platform/interazione.h"
#include "registry/archivioanagrafiche.h"
#include "registry/codicefiscale.h"
#include "registry/comuni.h"
#include "shell/nomi.h"
#include "shell/predefiniti.h"
#include "util/filedati.h"
#include "util/importi.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {
const QString NEL_DIALOGO = QStringLiteral("Dati per la Fattura Elettronica: ");
const QString NOTA_SENZA_FATTURA = QStringLiteral(
    "Non si sa quale fattura corregge questa nota di credito: esportarla da sola, indicando la "
    "fattura.");
// The document carries its own copy of the customer's data and that copy is read first, so
// correcting the archive alone does not change a value the document already has. This is why the
// message asks to load the customer again.
const QString NELL_ARCHIVIO = QStringLiteral(
    " (da correggere nell'Archivio Clienti, poi caricare di nuovo il cliente nel documento)");

// The totals are computed in Euro whatever year the main window shows: the
// documents of the Lire years are refused before.
class InEuro {
public:
    // The members keep the two global currency settings as they were, and the destructor puts them
    // back on every way out of the scope, early returns included. Guards may be nested, since an
    // inner one saves and restores the Euro set by the outer one.
    InEuro() : valuta(ValutaCorrente), simbolo(SimboloValuta) {
        ValutaCorrente = QStringLiteral("Euro");
        SimboloValuta = QStringLiteral("€");
    }
    ~InEuro() {
        ValutaCorrente = valuta;
        SimboloValuta = simbolo;
    }
    // A copy would restore the globals a second time, possibly after other code had set them
    // again, so copying is ruled out.
    InEuro(const InEuro&) = delete;
    InEuro& operator=(const InEuro&) = delete;

private:
    QString valuta;
    QString simbolo;
};

// File names are appended to these folders directly, so the separator has to be there, and only
// one.
QString conBarra(const QString& cartella) {
    return cartella.endsWith(QLatin1Char('/')) ? cartella : cartella + QLatin1Char('/');
}

// The identifiers of a customer in a text such as "P.IVA: 123\r\nC.F.: ABC"
// (the archive's) or "P.IVA 123 - C.F. ABC".
void identificativiDa(const QString& testo, QString& partitaIva, QString& codiceFiscale) {
    // Blanks are accepted inside the number but not at its end, and a line end or a dash stops the
    // match: "P.IVA: 123 456\r\nC.F.: ABC" captures "123 456". Normalising comes afterwards.
    static const QRegularExpression iva(
        QStringLiteral(R"(P\.?\s*IVA\s*[:.]?\s*([A-Za-z0-9][A-Za-z0-9 ]*[A-Za-z0-9]|[A-Za-z0-9]))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cf(QStringLiteral(R"(C\.?\s*F\.?\s*[:.]?\s*([A-Za-z0-9]+))"),
                                       QRegularExpression::CaseInsensitiveOption);
    // Each identifier is filled only when still empty, so the function can be called on a second
    // text without overwriting what the first one gave. A text without a match leaves both as they
    // were.
    if (partitaIva.isEmpty())
        if (const auto m = iva.match(testo); m.hasMatch())
            partitaIva = normalizzaPartitaIva(m.captured(1));
    if (codiceFiscale.isEmpty())
        if (const auto m = cf.match(testo); m.hasMatch())
            codiceFiscale = normalizzaCodice(m.captured(1));
}

// Company names that are only a legal form ("S.r.l."): the company is
// then named by the heading followed by it.
bool soloFormaGiuridica(const QString& ragioneSociale) {
    static const QStringList forme = {
        QStringLiteral("srl"),  QStringLiteral("srls"),    QStringLiteral("spa"),
        QStringLiteral("snc"),  QStringLiteral("sas"),     QStringLiteral("sapa"),
        QStringLiteral("ss"),   QStringLiteral("scarl"),   QStringLiteral("scrl"),
        QStringLiteral("scpa"), QStringLiteral("soccoop"), QStringLiteral("coop"),
        QStringLiteral("sc"),   QStringLiteral("srlunipersonale")};
    // Everything except the letters a to z is dropped before the comparison, so "S.r.l.", "SRL"
    // and "s r l" all become "srl". The whole text must be a legal form: "Alfa S.r.l." becomes
    // "alfasrl", which is not in the list, and counts as a full company name.
    QString forma = ragioneSociale.toLower();
    forma.remove(QRegularExpression(QStringLiteral("[^a-z]")));
    return forme.contains(forma);
}

// A first guess of surname and first name: the first word is the surname,
// joined to the following one when it is a particle (De, Di, Lo, Van ...).
NominativoDiviso primaIpotesi(const QString& intestazione) {
    static const QStringList particelle = {
        QStringLiteral("de"),    QStringLiteral("di"),    QStringLiteral("del"),
        QStringLiteral("della"), QStringLiteral("dei"),   QStringLiteral("degli"),
        QStringLiteral("delle"), QStringLiteral("da"),    QStringLiteral("dal"),
        QStringLiteral("dalla"), QStringLiteral("lo"),    QStringLiteral("la"),
        QStringLiteral("li"),    QStringLiteral("le"),    QStringLiteral("van"),
        QStringLiteral("von"),   QStringLiteral("mac"),   QStringLiteral("mc")};
    const QStringList parole = intestazione.simplified().split(QLatin1Char(' '));
    // The loop looks at the last word taken so far and takes one more while that word is a
    // particle. "De Rossi Maria" takes "De", then "Rossi", and stops there, leaving "Maria" as the
    // first name. The bound of size - 1 keeps at least one word for the first name when there are
    // two or more; a single word gives an empty first name.
    int quante = 1;
    while (quante < parole.size() - 1 && particelle.contains(parole[quante - 1].toLower()))
        ++quante;
    return {parole.mid(0, quante).join(QLatin1Char(' ')),
            parole.mid(quante).join(QLatin1Char(' '))};
}

// The rows of a grid as invoice lines; a row with an amount and no
// description is a problem, a row with neither is passed over.
void lineeDellaGriglia(const GrigliaDocumento& griglia, bool spese, QList<LineaFatturaPA>& linee,
                       QStringList& problemi) {
    // Rows are counted from 1 and blank ones count too, so that the number in the message is the
    // row's position in the grid.
    int numero = 0;
    for (const QStringList& riga : griglia.righe) {
        ++numero;
        const QString descrizione = riga.value(0).trimmed();
        const double importo = valoreImporto(riga.value(1));
        if (descrizione.isEmpty()) {
            if (importo != 0)
                problemi << (spese ? QStringLiteral("Spese") : QStringLiteral("Prestazioni")) +
                                QStringLiteral(", rigo ") + QString::number(numero) +
                                QStringLiteral(": c'è un importo ma manca la descrizione "
                                               "(da scrivere nel documento)");
            continue;
        }
        // A described row with a zero amount is kept as a line; only the missing description keeps
        // a row out.
        linee << LineaFatturaPA{descrizione, importo, spese};
    }
}

// What the withholding of a document looks like against its customer and
// its regime, and against the exact rate when it was rounded up.
QStringList avvisiRitenuta(const FatturaPA& f, bool inCifraTonda) {
    // These are warnings and not refusals: esporta asks the user whether to go on, esportaAnno
    // lists them beside the files written. A document without withholding has none.
    QStringList avvisi;
    if (f.ritenuta <= 0) return avvisi;
    const InEuro euro;
    if (f.cessionario.partitaIva.isEmpty() && codiceFiscaleDiPersona(f.cessionario.codiceFiscale))
        avvisi << QStringLiteral("c'è la ritenuta d'acconto, ma il cliente ha solo il Codice "
                                 "Fiscale di una persona: un privato non opera ritenute (un "
                                 "condominio o un'associazione hanno un codice di 11 cifre)");
    if (f.regime == RegimeForfettario)
        avvisi << QStringLiteral("c'è la ritenuta d'acconto in un documento del regime "
                                 "forfettario, i cui compensi non sono soggetti a ritenuta");
    // The exact amount goes through Formatta and back so that it is compared at two decimals. With
    // 1,000 of fees, 40 of contribution and a rate of 20%, it is 208.00; a document that rounded
    // it to 210 gets the warning. The tolerance of half a cent ignores floating-point noise.
    const double esatta = valoreImporto(Formatta((f.onorario + f.inps) * f.aliquotaRitenuta / 100));
    if (inCifraTonda && std::fabs(esatta - f.ritenuta) > 0.005)
        avvisi << QStringLiteral("la ritenuta d'acconto è arrotondata in cifra tonda: si scrive "
                                 "quella del documento, ") +
                      Formatta(f.ritenuta) + QStringLiteral(", invece di ") + Formatta(esatta) +
                      QStringLiteral(" (il ") + QString::number(f.aliquotaRitenuta) +
                      QStringLiteral("% di ") + Formatta(f.onorario + f.inps) +
                      QStringLiteral(")");
    return avvisi;
}

// Every amount cell in its two-decimal form; the cells that had more
// decimals, one reason each.
QStringList arrotondaCelle(Documento& documento) {
    // Changes the document it is given, so prepara passes a copy. Grid 0 holds the services and
    // grid 1 the expenses; a third grid or a row without an amount cell is left alone.
    QStringList arrotondate;
    for (size_t g = 0; g < documento.griglie.size() && g < 2; ++g) {
        int numero = 0;
        for (QStringList& riga : documento.griglie[g].righe) {
            ++numero;
            if (riga.size() < 2) continue;
            const double valore = valoreImporto(riga[1]);
            const QString dueDecimali = Formatta(valore);
            // The difference between the cell and its two-decimal form decides, not the way it is
            // typed: 12.5 equals 12.50 and is skipped with its text unchanged, while 33.333
            // differs from 33.33 by 0.003 and is reported and rewritten.
            if (std::fabs(valoreImporto(dueDecimali) - valore) < 1e-9) continue;
            arrotondate << (g == 1 ? QStringLiteral("Spese") : QStringLiteral("Prestazioni")) +
                               QStringLiteral(", rigo ") + QString::number(numero) +
                               QStringLiteral(": l'importo ") + riga[1].trimmed() +
                               QStringLiteral(" ha più di due decimali e arrotondato cambia i "
                                              "totali del documento (da correggere nel "
                                              "documento)");
            riga[1] = dueDecimali;
        }
    }
    return arrotondate;
}

// Compares the same eight panel rows that prepara copies into the invoice, without a tolerance,
// since they are already in the form the panel shows. A row added to the invoice must be added
// here too, or a change in it would go unnoticed.
bool stessiTotali(const Totali& a, const Totali& b) {
    for (RigaPannello r : {RigaOnorario, RigaInps, RigaContributoL681, RigaIva,
                           RigaTotaleFattura, RigaRitenuta, RigaSpese, RigaDaPagare})
        if (a.riga(r).importo != b.riga(r).importo) return false;
    return true;
}

// Without a municipality name or a municipalities file there is nothing to look up; callers treat
// this like a municipality that was not found.
std::optional<Comune> comuneDa(const QString& codFile, const QString& nome) {
    if (nome.isEmpty() || codFile.isEmpty()) return std::nullopt;
    return trovaComuneIgnorandoMaiuscole(codFile, nome);
}

// Checks the form only, two capital letters, and not whether the province exists. Text from the
// document or the archive must be put in upper case first: "mi" fails, "MI" passes.
bool provinciaBuona(const QString& provincia) {
    static const QRegularExpression forma(QStringLiteral("^[A-Z]{2}$"));
    return forma.match(provincia).hasMatch();
}

// A refusal has no file and no warnings; esporta adds the warnings afterwards when the document
// had got as far as having them.
EsitoEsportazione rifiuto(StatoEsportazione stato, const QString& messaggio) {
    return {stato, {}, messaggio, {}};
}

// The customer as the messages name it: name and company of the customer
// string, on one line.
QString nomeCliente(const QString& stringaCliente) {
    return nomeERagioneSociale(stringaCliente, true).join(QLatin1Char(' ')).simplified();
}

QString dataStampata(const QDate& data) {
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

// Why a credit note cannot correct that invoice; empty when it can. A
// later invoice is refused by the Sistema di Interscambio (00418); one of
// another customer would reach the wrong customer's tax drawer.
QString collegataNonValida(const FatturaPA& nota, const QString& clienteNota) {
    // The note must have its linked invoice set: it is dereferenced without a test, and prepara
    // calls this only when it is there.
    const FatturaCollegata& fattura = *nota.collegata;
    const QString intestazione = QStringLiteral("La nota di credito n. ") + nota.numero +
                                 QStringLiteral(" del ") + dataStampata(nota.data);
    // An invoice of the same day is accepted, since only a later date is refused. The test is
    // skipped when the invoice's date is not valid.
    if (fattura.data.isValid() && fattura.data > nota.data)
        return intestazione + QStringLiteral(" non può correggere la fattura n. ") +
               fattura.numero + QStringLiteral(" del ") + dataStampata(fattura.data) +
               QStringLiteral(", che ha una data successiva: il Sistema di Interscambio la "
                              "scarterebbe (errore 00418).");
    // The customers are compared only when both are known. A link read back from the user's data
    // file has no customer, because that file does not keep it, so such a link passes on its date
    // alone.
    if (!fattura.cliente.isEmpty() && !clienteNota.isEmpty() &&
        fattura.cliente.compare(clienteNota, Qt::CaseInsensitive) != 0)
        return intestazione + QStringLiteral(" è intestata a \"") + clienteNota +
               QStringLiteral("\", la fattura n. ") + fattura.numero +
               QStringLiteral(" a \"") + fattura.cliente +
               QStringLiteral("\": una nota di credito corregge una fattura dello stesso "
                              "cliente.");
    return {};
}
} // namespace

// With the year in the number, 12 of 2024 gives "12 /2024", otherwise "12". The invoice's own
// number and the number of the invoice a credit note corrects both come from here, so the two are
// written in the same form.
QString numeroStampato(int numero, int anno, bool annoNelNumero) {
    return QString::number(numero) +
           (annoNelNumero ? QStringLiteral(" /") + QString::number(anno) : QString());
}

int annoDellaCartella(const QString& percorsoDocumento) {
    static const QRegularExpression quattroCifre(QStringLiteral("^[0-9]{4}$"));
    const QString cartella = QFileInfo(QFileInfo(percorsoDocumento).absolutePath()).fileName();
    return quattroCifre.match(cartella).hasMatch() ? cartella.toInt() : 0;
}

// The number and the date come from the path alone, so an invoice file that cannot be read still
// gives a usable link, with an empty customer that switches off the same-customer check. A path
// that is not an invoice in a year folder gives nothing.
std::optional<FatturaCollegata> fatturaCollegataDa(const QString& percorsoFattura,
                                                   bool annoNelNumero) {
    const auto nome = riconosceNomeDocumento(QFileInfo(percorsoFattura).fileName());
    const int anno = annoDellaCartella(percorsoFattura);
    if (!nome || nome->tipo != TipoDocumento::Fattura || anno == 0) return std::nullopt;
    FatturaCollegata collegata{numeroStampato(nome->numero, anno, annoNelNumero),
                               QDate(anno, nome->mese, nome->giorno), {}};
    // Only the customer string is wanted: the defaults do not matter.
    if (const FileLetto letto = leggeFile(trovaPercorso(percorsoFattura), TipoFile::Documento);
        letto.letto()) {
        Documento fattura;
        if (leggeDocumento(letto.bytes, fattura, true, false, PredefinitiDocumento{}).stato !=
            StatoLettura::NonValido)
            collegata.cliente = nomeCliente(fattura.stringaCliente);
    }
    return collegata;
}

// Failing to read the user's data does not stop the construction: the reason is kept in
// erroreDati, and prepara and esportaAnno refuse to work while it is set. The problems of the
// professional's values are worked out once here and repeated for each document prepared.
EsportazioneFatturaElettronica::EsportazioneFatturaElettronica(const QString& utente,
                                                               const QString& archivio,
                                                               const QString& comuni)
    : cartellaUtente(conBarra(utente)), cartellaArchivio(archivio), codFile(comuni) {
    datiUtente = leggeDatiFatturaElettronica(cartellaUtente, &erroreDati);
    for (const QString& problema : datiUtente.problemi(codFile))
        problemiUtente << NEL_DIALOGO + problema;
    LeggeDefault(cartellaUtente + QStringLiteral("Default"), predefiniti.utente,
                 dichiarazioniPredefinite);
    predefiniti.editor = predefiniti.utente;
}

// Lets esportaAnno refuse a credit note before reading it: a year's export has nobody to name the
// corrected invoice, so it relies on the link recorded by an earlier export.
bool EsportazioneFatturaElettronica::notaConFatturaNota(const NomeDocumento& nota, int anno) const {
    const InvioRegistrato* registrato =
        datiUtente.invio({anno, TipoDocumento::NotaDiCredito, nota.numero});
    return registrato && !registrato->collegata.numero.isEmpty();
}

// The archive is read at the first customer and kept for the life of this object, so a year's
// export reads it once. Changes made to the archive file after that are not seen by the same
// object.
const QList<RigaAnagrafica>& EsportazioneFatturaElettronica::archivioClienti() {
    if (!clienti)
        clienti = leggeArchivioConRecapiti(conBarra(cartellaArchivio) +
                                           nomeFileArchivio(TipoArchivio::Clienti));
    return *clienti;
}

// Tries every cut of the name into two parts, in both orders, and keeps the ones whose letter
// groups equal the first six characters of the fiscal code. "Maria Rossi" with a code starting
// RSSMRA gives surname "Rossi" and first name "Maria", though written the other way round. The
// result may be empty, when nothing fits, or hold several readings, when the code cannot decide; a
// code that is not 16 characters long gives none.
QList<NominativoDiviso> divisioniDalCodiceFiscale(const QString& intestazione,
                                                  const QString& codiceFiscale) {
    QList<NominativoDiviso> divisioni;
    const QStringList parole = intestazione.simplified().split(QLatin1Char(' '));
    if (codiceFiscale.size() != 16 || parole.size() < 2) return divisioni;
    const QString cognomeNelCodice = codiceFiscale.left(3).toUpper();
    const QString nomeNelCodice = codiceFiscale.mid(3, 3).toUpper();
    for (qsizetype k = 1; k < parole.size(); ++k) {
        const QString prima = parole.mid(0, k).join(QLatin1Char(' '));
        const QString dopo = parole.mid(k).join(QLatin1Char(' '));
        // Two identical words, or a name that reads the same after the swap, would give one
        // division twice and look ambiguous; the contains test prevents that.
        for (const NominativoDiviso& d : {NominativoDiviso{prima, dopo}, NominativoDiviso{dopo, prima}})
            if (gruppoCognome(d.cognome) == cognomeNelCodice &&
                gruppoNome(d.nome) == nomeNelCodice && !divisioni.contains(d))
                divisioni << d;
    }
    return divisioni;
}

// Goes from the surest source to the least sure: the fiscal code when it leaves one reading, the
// split the user gave before, the order of a two-word name, then a question. An empty result has
// two meanings that cliente tells apart by motivo: filled, no question may be asked and the name
// stays undecided; empty, the user cancelled the question.
std::optional<NominativoDiviso>
EsportazioneFatturaElettronica::divideNominativo(const QString& intestazione,
                                                 const QString& codiceFiscale, QString& motivo) {
    // The fiscal code's first six letters say which words are the surname,
    // unless two ways of reading the name give the same letters.
    const QList<NominativoDiviso> dalCodice = divisioniDalCodiceFiscale(intestazione, codiceFiscale);
    if (dalCodice.size() == 1) return dalCodice.front();
    if (const NominativoDiviso* noto = datiUtente.nominativo(intestazione)) return *noto;
    // Two words the code does not match (a typing slip in either): the
    // archive's order, surname first.
    const QStringList parole = intestazione.simplified().split(QLatin1Char(' '));
    // Applies only when the code matched nothing. When it matched two readings the order proves
    // nothing, and the user is asked even for two words.
    if (dalCodice.isEmpty() && parole.size() == 2) return NominativoDiviso{parole[0], parole[1]};
    if (senzaDomande) {
        motivo = dalCodice.isEmpty()
                     ? QStringLiteral("il Codice Fiscale non corrisponde ad alcuna divisione del "
                                      "nome in cognome e nome: indicare il cognome e il nome")
                     : QStringLiteral("dal Codice Fiscale non si capisce quale parte del nome è "
                                      "il cognome: indicare il cognome e il nome");
        return std::nullopt;
    }
    const NominativoDiviso ipotesi = primaIpotesi(intestazione);
    // The proposal contains the comma even when no first name was guessed, so that the user sees
    // where it goes.
    QString iniziale = ipotesi.nome.isEmpty() ? ipotesi.cognome + QStringLiteral(", ")
                                              : ipotesi.cognome + QStringLiteral(", ") + ipotesi.nome;
    iniziale.remove(QLatin1Char('/')); // the input dialog reads "/" as a bound
    for (;;) {
        QString prompt = QStringLiteral("Per la fattura elettronica occorre distinguere il "
                                        "cognome dal nome del cliente \"") +
                         intestazione +
                         QStringLiteral("\".\r\nScrivere COGNOME e NOME separati da una virgola "
                                        "(es. De Rossi, Maria Grazia).");
        QString titolo = TITOLO_FATTURA_ELETTRONICA;
        QString risposta;
        if (!AvviaInput(3, iniziale, prompt, titolo, risposta)) return std::nullopt;
        // Without a comma the position is -1, and both parts would be the whole answer; the test
        // for a position above zero turns that down. The question then comes back with the user's
        // own answer as the proposal, until it is good or cancelled.
        const qsizetype virgola = risposta.indexOf(QLatin1Char(','));
        const QString cognome = testoSuUnaRiga(risposta.left(virgola));
        const QString nome = testoSuUnaRiga(risposta.mid(virgola + 1));
        if (virgola > 0 && !cognome.isEmpty() && !nome.isEmpty()) {
            const NominativoDiviso diviso{cognome, nome};
            // This changes the data in memory; it reaches the disk with the save that esporta and
            // esportaAnno make once the numbers are assigned.
            datiUtente.registraNominativo(intestazione, diviso);
            return diviso;
        }
        iniziale = risposta;
        iniziale.remove(QLatin1Char('/'));
    }
}

// Fills the customer from the document's copy first, then from the archive, then from the
// municipalities file, and checks the result. True means the customer is complete. False comes
// with at least one entry in problemi, or with annullata set when the user cancelled the surname
// question. The list may already hold problems found by prepara, and those too keep the question
// from being asked.
bool EsportazioneFatturaElettronica::cliente(const Documento& documento,
                                             SoggettoFatturaPA& soggetto,
                                             RecapitoFatturaElettronica& recapito,
                                             QStringList& problemi, bool& annullata) {
    if (documento.stringaCliente.isEmpty()) {
        problemi << QStringLiteral("Cliente: il documento non ha i dati del cliente (aprire il "
                                   "documento e caricarli dall'Archivio Clienti con un clic sul "
                                   "cliente)");
        return false;
    }
    // The string has one leading character before its fields, which CODICE1 separates in this
    // order: heading, company, municipality, province, postal code, address, identifiers. Reading
    // by value gives an empty text for a field that a shorter string lacks.
    const QStringList campi = documento.stringaCliente.mid(1).split(CODICE1);
    const auto campo = [&](int i) { return campi.value(i).trimmed(); };
    const QString intestazione = campo(0);
    const QString ragioneSociale = campo(1);
    soggetto.comune = campo(2);
    soggetto.provincia = campo(3).toUpper();
    soggetto.cap = campo(4);
    soggetto.indirizzo = campo(5);
    identificativiDa(campi.value(6), soggetto.partitaIva, soggetto.codiceFiscale);
    // The next source is tried only when both identifiers are missing. One of them is enough to go
    // on, and a number found in one source is not paired with a code found in another.
    if (soggetto.partitaIva.isEmpty() && soggetto.codiceFiscale.isEmpty())
        identificativiDa(documento.testoIdentificativi, soggetto.partitaIva,
                         soggetto.codiceFiscale);

    // What the document's copy lacks comes from the archive's row.
    const QStringList chiave = nomeERagioneSociale(documento.stringaCliente, true);
    // The delivery details, recipient code and PEC, are taken only from the archive, so the row is
    // looked up even when the document's copy is complete. A customer who is not found keeps the
    // empty details and the defaults further on.
    const auto inArchivioRiga = trovaClienteInArchivio(archivioClienti(), chiave.value(0),
                                                       chiave.value(1));
    if (inArchivioRiga) {
        const RigaAnagrafica& riga = inArchivioRiga->riga;
        recapito = inArchivioRiga->recapito;
        // Each empty field is filled on its own, so what the document says wins over the archive,
        // even if the archive was changed later.
        if (soggetto.comune.isEmpty()) soggetto.comune = riga.value(2).trimmed();
        if (soggetto.provincia.isEmpty()) soggetto.provincia = riga.value(3).trimmed().toUpper();
        if (soggetto.cap.isEmpty()) soggetto.cap = riga.value(4).trimmed();
        if (soggetto.indirizzo.isEmpty()) soggetto.indirizzo = riga.value(5).trimmed();
        if (soggetto.partitaIva.isEmpty() && soggetto.codiceFiscale.isEmpty()) {
            const Identificativi id = separaIdentificativi(riga.value(COLONNA_IDENTIFICATIVI));
            soggetto.partitaIva = normalizzaPartitaIva(id.partitaIva);
            soggetto.codiceFiscale = normalizzaCodice(id.codiceFiscale);
        }
    }

    const QString chi = QStringLiteral("Cliente \"") +
                        (intestazione.isEmpty() ? ragioneSociale : intestazione) +
                        QStringLiteral("\": ");
    if (soggetto.partitaIva.isEmpty() && soggetto.codiceFiscale.isEmpty())
        problemi << chi + QStringLiteral("mancano sia la Partita IVA sia il Codice Fiscale") +
                        NELL_ARCHIVIO;
    if (!soggetto.partitaIva.isEmpty())
        if (const QString motivo = controllaPartitaIva(soggetto.partitaIva); !motivo.isEmpty())
            problemi << chi + motivo + NELL_ARCHIVIO;
    if (!soggetto.codiceFiscale.isEmpty())
        if (const QString motivo = controllaCodiceFiscale(soggetto.codiceFiscale);
            !motivo.isEmpty())
            problemi << chi + motivo + NELL_ARCHIVIO;

    // Postal code and province from the municipalities file when the
    // customer's are missing or not in their form.
    if (controllaCap(soggetto.cap).size() || !provinciaBuona(soggetto.provincia)) {
        if (const auto comune = comuneDa(codFile, soggetto.comune)) {
            // A municipality's postal code is taken only if it passes the same check, so a bad one
            // does not replace another bad one and the message below still speaks of the
            // customer's own. A province that is still not in its form is emptied and not
            // reported, so it does not stop the export.
            if (controllaCap(soggetto.cap).size() && !controllaCap(comune->cap).size())
                soggetto.cap = comune->cap;
            if (!provinciaBuona(soggetto.provincia)) soggetto.provincia = comune->provincia;
        }
        if (!provinciaBuona(soggetto.provincia)) soggetto.provincia.clear();
    }
    if (soggetto.indirizzo.isEmpty())
        problemi << chi + QStringLiteral("manca l'Indirizzo") + NELL_ARCHIVIO;
    if (soggetto.comune.isEmpty())
        problemi << chi + QStringLiteral("manca il Comune") + NELL_ARCHIVIO;
    if (const QString motivo = controllaCap(soggetto.cap); !motivo.isEmpty())
        problemi << chi + (soggetto.cap.isEmpty() ? QStringLiteral("manca il C.A.P.") : motivo) +
                        NELL_ARCHIVIO;
    // An empty or malformed recipient code is replaced by the default without a message, unlike a
    // wrong PEC address just below.
    if (!controllaCodiceDestinatario(recapito.codiceDestinatario).isEmpty())
        recapito.codiceDestinatario = CODICE_DESTINATARIO_PREDEFINITO;
    // A PEC address that cannot be delivered to is said, not left out: the
    // customer would never receive the invoice.
    if (!recapito.pec.isEmpty())
        if (const QString motivo = controllaPec(recapito.pec); !motivo.isEmpty())
            problemi << chi + motivo + QStringLiteral(" (da correggere in \"Codice Destinatario "
                                                      "e PEC...\" dell'Archivio Clienti)");
    // Nothing is asked of a document that is refused anyway.
    if (!problemi.isEmpty()) return false;

    // A company, or a customer with only a VAT number: Denominazione;
    // otherwise a person, by surname and first name.
    // "c/o ..." in the company column names who receives the mail (the
    // administrator of a condominium): the customer is the heading.
    const bool presso = ragioneSociale.startsWith(QLatin1String("c/o"), Qt::CaseInsensitive);
    // Three cases in this order. A real company name is used as it is, or after the heading when
    // it is only a legal form: heading "Alfa" and company "S.r.l." give "Alfa S.r.l.". Without a
    // company, a fiscal code that is not a person's makes the heading the name. What remains is a
    // person, whose name has to be split.
    if (!ragioneSociale.isEmpty() && !presso) {
        soggetto.denominazione = soloFormaGiuridica(ragioneSociale) && !intestazione.isEmpty()
                                     ? intestazione + QLatin1Char(' ') + ragioneSociale
                                     : ragioneSociale;
    } else if (!codiceFiscaleDiPersona(soggetto.codiceFiscale)) {
        soggetto.denominazione = intestazione;
    } else {
        if (intestazione.isEmpty()) {
            problemi << chi + QStringLiteral("manca il nome") + NELL_ARCHIVIO;
            return false;
        }
        QString motivo;
        // A split set beforehand in nominativoCliente wins over the fiscal code and the recorded
        // names, and is recorded in its turn, so later exports of the same heading can find it.
        const auto diviso = nominativoCliente ? nominativoCliente
                                              : divideNominativo(intestazione,
                                                                 soggetto.codiceFiscale, motivo);
        if (!diviso && !motivo.isEmpty()) {
            problemi << chi + motivo;
            return false;
        }
        // No split and no reason: the user closed the question. This is a cancelled export and not
        // a missing value, so nothing goes into problemi.
        if (!diviso) {
            annullata = true;
            return false;
        }
        if (nominativoCliente) datiUtente.registraNominativo(intestazione, *nominativoCliente);
        soggetto.cognome = diviso->cognome;
        soggetto.nome = diviso->nome;
        // A recorded or typed split may disagree with the code, as may the assumed order of two
        // words. It is a warning only, because the slip may be in the code as well as in the name.
        if (soggetto.codiceFiscale.size() == 16 &&
            (gruppoCognome(soggetto.cognome) != soggetto.codiceFiscale.left(3) ||
             gruppoNome(soggetto.nome) != soggetto.codiceFiscale.mid(3, 3)))
            avvisiCliente << QStringLiteral("il cognome \"") + soggetto.cognome +
                                 QStringLiteral("\" e il nome \"") + soggetto.nome +
                                 QStringLiteral("\" non corrispondono al Codice Fiscale ") +
                                 soggetto.codiceFiscale + QStringLiteral(" del cliente");
    }
    // Reached with both empty when a customer identified by a VAT number, or by a code that is not
    // a person's, has no heading and no usable company name.
    if (soggetto.cognome.isEmpty() && soggetto.denominazione.isEmpty()) {
        problemi << chi + QStringLiteral("manca il nome") + NELL_ARCHIVIO;
        return false;
    }
    return true;
}

// Builds everything the XML needs except the transmission number, and writes no file. What makes
// the document unfit for export (its kind, year, date or linked invoice) returns at once; missing
// or wrong values are gathered, so that one message lists them together. When the result is empty,
// esito holds the refusal. A split name recorded on the way stays in datiUtente.
std::optional<EsportazioneFatturaElettronica::Preparata>
EsportazioneFatturaElettronica::prepara(const Documento& documento, const QString& percorso,
                                        const QString& cartellaUscita,
                                        const std::optional<FatturaCollegata>& collegata,
                                        EsitoEsportazione& esito) {
    // Without the numbers given so far a number could be given twice.
    if (!erroreDati.isEmpty()) {
        esito = rifiuto(StatoEsportazione::Errore, erroreDati);
        return std::nullopt;
    }
    const auto nome = riconosceNomeDocumento(QFileInfo(percorso).fileName());
    const int anno = annoDellaCartella(percorso);
    if (!nome || anno == 0) {
        esito = rifiuto(StatoEsportazione::Errore,
                        QStringLiteral("Il file ") + percorso +
                            QStringLiteral(" non è un documento di un anno dell'archivio."));
        return std::nullopt;
    }
    if (nome->tipo == TipoDocumento::Proforma) {
        esito = rifiuto(StatoEsportazione::Proforma, MESSAGGIO_PROFORMA);
        return std::nullopt;
    }
    // Documents of 2001 and earlier are in Lire, and the amounts below are computed as Euro, so
    // they must be stopped before that.
    if (anno < 2002) {
        esito = rifiuto(StatoEsportazione::Lire,
                        QStringLiteral("Il documento è dell'anno ") + QString::number(anno) +
                            QStringLiteral(", in Lire: la fattura elettronica si fa solo in "
                                           "Euro."));
        return std::nullopt;
    }
    // Day and month come from the file name and the year from the folder, so a document moved to
    // another year can have an impossible date: 29 February in folder 2023 is refused here.
    const QDate data(anno, nome->mese, nome->giorno);
    if (!data.isValid()) {
        esito = rifiuto(StatoEsportazione::Errore,
                        QStringLiteral("La data del documento ") + percorso +
                            QStringLiteral(" non è valida."));
        return std::nullopt;
    }

    Preparata p;
    FatturaPA& f = p.fattura;
    p.chiave = {anno, nome->tipo, nome->numero};
    // Without a chosen folder the invoices go into a subfolder of the document's own year folder,
    // so the documents of one year share one destination. esportaAnno counts on this when it
    // flushes a single folder.
    p.cartella = conBarra(cartellaUscita.isEmpty()
                              ? QFileInfo(percorso).absolutePath() + QLatin1Char('/') +
                                    CARTELLA_FATTURE_ELETTRONICHE
                              : cartellaUscita);
    f.tipo = nome->tipo;
    f.data = data;
    f.numero = numeroStampato(nome->numero, anno, annoNelNumero);
    // The invoice named by the caller wins over the one recorded at an earlier export. With
    // neither, the note goes on without a link.
    if (f.tipo == TipoDocumento::NotaDiCredito) {
        if (collegata)
            f.collegata = collegata;
        else if (const InvioRegistrato* registrato = datiUtente.invio(p.chiave);
                 registrato && !registrato->collegata.numero.isEmpty())
            f.collegata = registrato->collegata;
        if (f.collegata)
            if (const QString motivo = collegataNonValida(f, nomeCliente(documento.stringaCliente));
                !motivo.isEmpty()) {
                esito = rifiuto(StatoEsportazione::DatiMancanti, motivo);
                return std::nullopt;
            }
    }

    QStringList problemi = problemiUtente;
    const auto valore = [&](CampoFatturaElettronica c) { return datiUtente.valore(c); };
    using C = CampoFatturaElettronica;
    f.cedente.partitaIva = valore(C::PartitaIva);
    f.cedente.codiceFiscale = valore(C::CodiceFiscale);
    f.cedente.denominazione = valore(C::Denominazione);
    f.cedente.nome = valore(C::Nome);
    f.cedente.cognome = valore(C::Cognome);
    f.cedente.indirizzo = valore(C::Indirizzo);
    f.cedente.cap = valore(C::Cap);
    f.cedente.comune = valore(C::Comune);
    f.cedente.provincia = valore(C::Provincia);
    f.albo = valore(C::Albo);
    f.provinciaAlbo = valore(C::ProvinciaAlbo);
    f.numeroAlbo = valore(C::NumeroAlbo);
    // The document's payment text first: it may name another account, or
    // another way, than the professional's usual ones.
    const PagamentoDelTesto pagamento = pagamentoDelTesto(documento.dichiarazioni.banca, f.data);
    f.iban = pagamento.iban.isEmpty() ? valore(C::Iban) : pagamento.iban;
    // First the way named in the document's text, then the one chosen in the dialog, and a bank
    // transfer when both are empty. It must be settled before the check below, which asks for an
    // IBAN only when the way is a transfer.
    f.modalitaPagamento = !pagamento.modalita.isEmpty()         ? pagamento.modalita
                          : !valore(C::ModalitaPagamento).isEmpty() ? valore(C::ModalitaPagamento)
                                                                    : MODALITA_BONIFICO;
    f.scadenza = pagamento.scadenza;
    // A transfer to no account cannot be paid; a credit note asks no payment.
    if (f.tipo != TipoDocumento::NotaDiCredito && f.modalitaPagamento == MODALITA_BONIFICO &&
        f.iban.isEmpty())
        problemi << NEL_DIALOGO +
                        QStringLiteral("il pagamento è con bonifico ma manca l'IBAN: indicarlo "
                                       "(o scriverlo nel Tipo di Pagamento del documento), "
                                       "oppure indicare un altro Modo di pagamento (MP01 "
                                       "contanti, MP02 assegno, MP08 carta di pagamento)");
    if (f.cedente.denominazione.isEmpty() && f.cedente.nome.isEmpty() &&
        f.cedente.cognome.isEmpty())
        problemi << NEL_DIALOGO +
                        QStringLiteral("mancano Nome e Cognome (o la Denominazione dello studio)");

    // The totals panel as the editor shows it with both grids summed. The
    // lines and the totals come from one rounding: each amount as the panel
    // shows it, two decimals. A cell with more decimals (typed into the file
    // by hand, or by another program) is refused when its rounding changes
    // the totals the customer has seen.
    Documento copia = documento;
    const Aliquote aliquote = aliquoteDi(copia.dichiarazioni);
    Totali t;
    {
        const InEuro euro;
        const QStringList oltreDueDecimali = arrotondaCelle(copia);
        CalcolaFattura(copia, aliquote, GrigliaSpese);
        t = CalcolaFattura(copia, aliquote, GrigliaPrestazioni);
        // Two cells of 10.004 become 10.00 each, 20.00 in all, while their plain sum is 20.008.
        // The same two calls, in the same order, run on the cells as written; if a panel amount
        // differs, the cells are reported, otherwise the rounded ones are used silently.
        if (!oltreDueDecimali.isEmpty()) {
            Documento comeScritto = documento;
            CalcolaFattura(comeScritto, aliquote, GrigliaSpese);
            if (!stessiTotali(t, CalcolaFattura(comeScritto, aliquote, GrigliaPrestazioni)))
                problemi << oltreDueDecimali;
        }
    }
    // The amounts are read back from the panel and not computed again from the rates, so the
    // invoice repeats the figures of the document, including a withholding rounded to a whole
    // amount.
    const auto importo = [&](RigaPannello r) { return valoreImporto(t.riga(r).importo); };
    f.regime = copia.dichiarazioni.codiceRegime();
    f.aliquotaIva = double(aliquote.AliquotaIVA);
    f.aliquotaInps = valoreAliquota(aliquote.testi[1]);
    f.aliquotaL681 = valoreAliquota(aliquote.testi[2]);
    f.aliquotaRitenuta = valoreAliquota(aliquote.testi[3]);
    f.onorario = importo(RigaOnorario);
    f.inps = importo(RigaInps);
    f.l681 = importo(RigaContributoL681);
    f.iva = importo(RigaIva);
    f.totaleFattura = importo(RigaTotaleFattura);
    f.ritenuta = importo(RigaRitenuta);
    f.spese = importo(RigaSpese);
    f.daPagare = importo(RigaDaPagare);

    // The lines come from the rounded copy, the same one the totals were computed from, so that
    // lines and totals agree.
    lineeDellaGriglia(copia.griglie[0], false, f.linee, problemi);
    lineeDellaGriglia(copia.griglie[1], true, f.linee, problemi);
    bool onorari = false;
    for (const LineaFatturaPA& linea : f.linee)
        if (!linea.spesa) onorari = true;
    if (f.linee.isEmpty())
        problemi << QStringLiteral("Il documento non ha righe di prestazioni o di spese con la "
                                   "loro descrizione");
    const QString finestraAliquote =
        QStringLiteral(" (finestra \"IVA - CONTRIBUTI - RITENUTA D'ACCONTO\")");
    // A zero VAT rate is a problem only for service lines in the ordinary regime; a document made
    // of expenses alone may have it.
    if (onorari && f.regime == RegimeOrdinario && f.aliquotaIva <= 0)
        problemi << QStringLiteral("L'aliquota IVA è zero: indicarla, oppure spuntare "
                                   "l'esenzione IVA o il regime forfettario") +
                        finestraAliquote;
    // One message is enough however many rates are too high, as it names the window where the four
    // are set.
    for (double aliquota : {f.aliquotaIva, f.aliquotaInps, f.aliquotaL681, f.aliquotaRitenuta})
        if (aliquota > 100) {
            problemi << QStringLiteral("Un'aliquota supera il 100%") + finestraAliquote;
            break;
        }

    RecapitoFatturaElettronica recapito;
    avvisiCliente.clear();
    bool annullata = false;
    // The customer comes last because this step may ask the user a question, and it does so only
    // when the checks above found nothing wrong.
    const bool clienteBuono = cliente(documento, f.cessionario, recapito, problemi, annullata);
    if (annullata) {
        esito = rifiuto(StatoEsportazione::Annullata,
                        QStringLiteral("Esportazione annullata: non è stato indicato il cognome "
                                       "del cliente."));
        return std::nullopt;
    }
    f.codiceDestinatario = recapito.codiceDestinatario;
    f.pec = recapito.pec;
    if (!problemi.isEmpty() || !clienteBuono) {
        esito = rifiuto(StatoEsportazione::DatiMancanti,
                        QStringLiteral("La fattura elettronica non è stata creata: mancano o non "
                                       "sono validi questi dati.\r\n\r\n- ") +
                            problemi.join(QStringLiteral("\r\n- ")));
        return std::nullopt;
    }
    // Both kinds of warning are handed on together; the rounding warning applies only when the
    // document's arrotondamento is 1.
    p.avvisi = avvisiRitenuta(f, documento.arrotondamento == 1) + avvisiCliente;
    return p;
}

std::function<bool(const QString&)>
EsportazioneFatturaElettronica::occupato(const Preparata& p) const {
    // A file of that number is there already: another document's, since
    // this one has no number yet.
    return [cartella = p.cartella, partitaIva = p.fattura.cedente.partitaIva](const QString& n) {
        const QString file = cartella + nomeFileFatturaPA(partitaIva, n);
        return QFileInfo::exists(file) || QFileInfo(file).isSymLink();
    };
}

// Returns true when the file is already there with exactly the bytes this invoice would have, and
// false when it has to be written. A repeated export of an unchanged document therefore keeps its
// number and its file. If the document with number 00003 has changed, it gets a free number, such
// as 00004, and the file of 00003 is not touched. The numbers are in memory only until the caller
// saves datiUtente.
bool EsportazioneFatturaElettronica::assegnaProgressivo(Preparata& p) {
    p.fattura.progressivo = datiUtente.progressivoDi(p.chiave, occupato(p));
    for (int giri = 0; giri < 100000; ++giri) {
        const QString percorso =
            p.cartella + nomeFileFatturaPA(p.fattura.cedente.partitaIva, p.fattura.progressivo);
        if (!esiste(percorso) && !QFileInfo(percorso).isSymLink()) return false;
        // The XML contains the transmission number, so the comparison is made again with the
        // number of each turn. A file that cannot be read counts as different, and its number is
        // left behind.
        const FileLetto letto = leggeFile(percorso, TipoFile::Testo);
        if (letto.letto() && letto.bytes == xmlFatturaPA(p.fattura)) return true;
        // The document changed since its file was written (or the name is
        // taken): the file that may have been sent stays as it is.
        p.fattura.progressivo = datiUtente.nuovoProgressivo(p.chiave, occupato(p));
    }
    return false;
}

// Expects the number to be assigned and already saved. An invoice whose file was found identical
// reports success without touching the disk. With sincronizza false the caller has to flush the
// folder itself, as esportaAnno does.
EsitoEsportazione EsportazioneFatturaElettronica::scrive(Preparata& p, bool sincronizza) {
    const QString nomeFile = nomeFileFatturaPA(p.fattura.cedente.partitaIva, p.fattura.progressivo);
    if (p.giaScritta) return {StatoEsportazione::Scritta, p.cartella + nomeFile, {}, {}};
    // The folder is created only now, so a refused document does not leave an empty one behind.
    if (!esisteCartella(p.cartella))
        if (const Esito creata = creaCartella(p.cartella); !creata)
            return rifiuto(StatoEsportazione::Errore,
                           QStringLiteral("La fattura elettronica non si può scrivere.\r\n") +
                               creata.errore);
    const QString percorso = p.cartella + nomeFile;
    if (const Esito scritto = scriveFileAtomico(percorso, xmlFatturaPA(p.fattura), sincronizza);
        !scritto)
        return rifiuto(StatoEsportazione::Errore,
                       QStringLiteral("La fattura elettronica non si può scrivere.\r\n") +
                           scritto.errore);
    return {StatoEsportazione::Scritta, percorso, {}, {}};
}

EsitoEsportazione EsportazioneFatturaElettronica::esporta(
    const Documento& documento, const QString& percorsoDocumento, const QString& cartellaUscita,
    const std::optional<FatturaCollegata>& collegata) {
    EsitoEsportazione esito;
    auto preparata = prepara(documento, percorsoDocumento, cartellaUscita, collegata, esito);
    // Asked before a number is assigned, so answering No uses up no transmission number and leaves
    // the data file as it was. With senzaDomande the export goes on, and the warnings are returned
    // in the result.
    if (preparata && !preparata->avvisi.isEmpty() && !senzaDomande &&
        MsgBox(QStringLiteral("Prima di scrivere la fattura elettronica:\r\n\r\n- ") +
                   preparata->avvisi.join(QStringLiteral("\r\n- ")) +
                   QStringLiteral("\r\n\r\nScriverla comunque?"),
               Pulsanti::SiNo, TITOLO_FATTURA_ELETTRONICA) != Risposta::Si)
        return {StatoEsportazione::Annullata, {}, {}, preparata->avvisi};
    if (preparata) {
        // The number is recorded before the file is written: a file that
        // fails is written again under the same number.
        preparata->giaScritta = assegnaProgressivo(*preparata);
        // Recorded before the save, so that a later export of the note, a year's export in
        // particular, finds the invoice without being told.
        if (preparata->fattura.collegata)
            datiUtente.registraCollegata(preparata->chiave, *preparata->fattura.collegata);
        // If the numbers cannot be saved no file is written: an invoice would otherwise exist
        // under a number that the next session could give to another document.
        if (const Esito salvati = salvaDatiFatturaElettronica(cartellaUtente, datiUtente);
            !salvati)
            esito = rifiuto(StatoEsportazione::Errore,
                            QStringLiteral("Il numero di invio non si può registrare.\r\n") +
                                salvati.errore);
        else
            esito = scrive(*preparata, true);
        esito.avvisi = preparata->avvisi;
    }
    // Refusals are shown here, so callers need not show them again. A cancelled export gets no
    // message, since the user has just chosen it.
    if (esito.stato != StatoEsportazione::Scritta && esito.stato != StatoEsportazione::Annullata)
        MsgBox(esito.messaggio, Pulsanti::Ok, TITOLO_FATTURA_ELETTRONICA);
    return esito;
}

std::optional<Documento> EsportazioneFatturaElettronica::leggeDocumento(const QString& percorso,
                                                                        EsitoEsportazione& esito) {
    Documento documento;
    // The user's default declarations are put in first, as the starting values of the reading.
    documento.dichiarazioni = dichiarazioniPredefinite;
    const FileLetto letto = leggeFile(trovaPercorso(percorso), TipoFile::Documento);
    if (!letto.letto()) {
        esito = rifiuto(StatoEsportazione::Errore, letto.messaggio(percorso));
        return std::nullopt;
    }
    const EsitoLetturaDocumento lettura =
        ::leggeDocumento(letto.bytes, documento, true, true, predefiniti);
    if (lettura.stato == StatoLettura::NonValido) {
        esito = rifiuto(StatoEsportazione::Errore,
                        messaggioFileNonValido(percorso));
        return std::nullopt;
    }
    // Only a whole document goes to the Sistema di Interscambio.
    if (lettura.danneggiato()) {
        esito = rifiuto(StatoEsportazione::Errore,
                        QStringLiteral("Il documento ") + percorso +
                            QStringLiteral(" è danneggiato: ") + lettura.motivo +
                            QStringLiteral(".\r\nAprirlo, controllarlo e salvarlo prima di "
                                           "scrivere la fattura elettronica."));
        return std::nullopt;
    }
    return documento;
}

// Shows the message of a reading failure itself; from there on esporta shows its own, so a refusal
// is shown once.
EsitoEsportazione EsportazioneFatturaElettronica::esportaFile(
    const QString& percorsoDocumento, const QString& cartellaUscita,
    const std::optional<FatturaCollegata>& collegata) {
    EsitoEsportazione esito;
    const auto documento = leggeDocumento(percorsoDocumento, esito);
    if (!documento) {
        MsgBox(esito.messaggio, Pulsanti::Ok, TITOLO_FATTURA_ELETTRONICA);
        return esito;
    }
    return esporta(*documento, percorsoDocumento, cartellaUscita, collegata);
}

// Works in separate passes: prepare the documents, sort them, number them, save the numbers, write
// the files, flush. One refused document does not stop the others: it goes into scartati with its
// reason. Only a year folder or a user's data file that cannot be read ends the run with a general
// error.
EsitoEsportazioneAnno EsportazioneFatturaElettronica::esportaAnno(int anno,
                                                                  const QString& cartellaUscita) {
    EsitoEsportazioneAnno risultato;
    const QString cartellaAnno = trovaPercorso(cartellaUtente + QString::number(anno));
    if (const Esito leggibile = controllaCartella(cartellaAnno); !leggibile) {
        risultato.errore = leggibile.errore;
        return risultato;
    }
    // prepara makes the same check, but there the one cause would be repeated for each document of
    // the year.
    if (!erroreDati.isEmpty()) {
        risultato.errore = erroreDati;
        return risultato;
    }
    QList<Preparata> pronte;
    for (const QString& nomeFile : elencaFile(cartellaAnno)) {
        const auto nome = riconosceNomeDocumento(nomeFile);
        // Files whose name is not a document's are passed over without a trace; proformas are
        // counted, as they are no failure.
        if (!nome) continue;
        if (nome->tipo == TipoDocumento::Proforma) {
            ++risultato.proforma;
            continue;
        }
        const QString percorso = cartellaAnno + QLatin1Char('/') + nomeFile;
        EsitoEsportazione esito;
        if (nome->tipo == TipoDocumento::NotaDiCredito && !notaConFatturaNota(*nome, anno)) {
            risultato.scartati.append({nomeFile, rifiuto(StatoEsportazione::DatiMancanti,
                                                         NOTA_SENZA_FATTURA)});
            continue;
        }
        if (const auto documento = leggeDocumento(percorso, esito)) {
            // No linked invoice is passed, so a credit note uses the recorded one, which was
            // checked for above. The result stays in memory with its document's name for the later
            // messages.
            if (auto p = prepara(*documento, percorso, cartellaUscita, std::nullopt, esito)) {
                p->nomeDocumento = nomeFile;
                pronte << *p;
                continue;
            }
        }
        // Reached when either the reading or the preparation failed, each having filled esito. A
        // cancelled surname question lands here too, and the run goes on with the next file.
        risultato.scartati.append({nomeFile, esito});
    }
    // Every number is recorded once, before any file is written, in the
    // order of the documents' dates.
    std::stable_sort(pronte.begin(), pronte.end(), [](const Preparata& a, const Preparata& b) {
        // On equal dates the key decides: year, then kind, then number compared as a number, so
        // invoice 9 comes before invoice 10 whatever order the folder listing had. Only new
        // numbers follow this order; a document that already has one keeps it as long as its file
        // is unchanged.
        return std::tie(a.fattura.data, a.chiave) < std::tie(b.fattura.data, b.chiave);
    });
    for (Preparata& p : pronte) p.giaScritta = assegnaProgressivo(p);
    if (const Esito salvati = salvaDatiFatturaElettronica(cartellaUtente, datiUtente); !salvati) {
        // No file has been written yet, so each prepared document is reported as refused,
        // including those whose file was already there.
        for (const Preparata& p : pronte)
            risultato.scartati.append(
                {p.nomeDocumento,
                 rifiuto(StatoEsportazione::Errore,
                         QStringLiteral("Il numero di invio non si può registrare.\r\n") +
                             salvati.errore)});
        return risultato;
    }
    // The files reach the disk together at the end: one flush, not one a file.
    for (Preparata& p : pronte) {
        // A failed write affects one document, and the others still go out. The warnings are
        // listed only for documents that did get their file, while a failure is listed with its
        // own reason.
        const EsitoEsportazione esito = scrive(p, false);
        if (esito && !p.avvisi.isEmpty()) risultato.avvisi.append({p.nomeDocumento, p.avvisi});
        if (esito)
            risultato.scritti << esito.file;
        else
            risultato.scartati.append({p.nomeDocumento, esito});
    }
    // The documents come from one year folder and share the output folder, so the first one's
    // folder stands for them all.
    if (!pronte.isEmpty())
        if (const Esito sincronizzato = sincronizzaDisco(pronte.front().cartella); !sincronizzato) {
            // Without the flush it is not known which files reached the disk, so none is reported
            // as written. The numbers remain saved, and a new export finds the same files or
            // writes them again under the same numbers.
            for (const QString& file : risultato.scritti)
                risultato.scartati.append(
                    {QFileInfo(file).fileName(),
                     rifiuto(StatoEsportazione::Errore,
                             QStringLiteral("La fattura elettronica non si può scrivere.\r\n") +
                                 sincronizzato.errore)});
            risultato.scritti.clear();
        }
    return risultato;
}
