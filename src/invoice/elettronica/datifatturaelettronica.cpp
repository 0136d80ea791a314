/*
 * Holds the issuer's values for electronic invoices, the register of transmission numbers given to
 * documents, and the customer names split into surname and name, and keeps them all in one
 * tab-separated text file. Values enter through imposta, which normalises, stores and checks them,
 * while problemi checks the whole set again. progressivoDi gives a document its number and moves
 * the next one forward in memory, so the data must be saved afterwards for the number to stay
 * taken. Lines that reading doesn't understand are kept and written back.
 */
#include "invoice/elettronica/datifatturaelettronica.h"

#include "invoice/elettronica/controlli.h"
#include "invoice/elettronica/pagamentofatturapa.h"
#include "registry/comuni.h"
#include "util/filedati.h"

namespace {
using C = CampoFatturaElettronica;

const QString PRIMO_PROGRESSIVO = QStringLiteral("00001");
// The order of these characters is the counting order: '9' is followed by 'A', and 'Z' carries to
// the next place on the left.
const QString CIFRE_PROGRESSIVO = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString RIGA_INVIO = QStringLiteral("Invio");
const QString RIGA_NOMINATIVO = QStringLiteral("Nominativo");

struct DescrizioneCampo {
    // The word that opens the field's line in the data file. If it changes, lines already saved
    // under the old word are no longer recognised and the field reads as unset.
    const char* chiave;
    const char* nome;
    // Carries its own trailing blank or apostrophe, because the name is appended directly: "manca
    // la Partita IVA", "manca l'Indirizzo".
    const char* articolo; // "manca " + articolo + nome
};
// In the order of the enumeration.
constexpr DescrizioneCampo CAMPI[CAMPI_FATTURA_ELETTRONICA] = {
    {"PartitaIVA", "Partita IVA", "la "},
    {"CodiceFiscale", "Codice Fiscale", "il "},
    {"Denominazione", "Denominazione", "la "},
    {"Nome", "Nome", "il "},
    {"Cognome", "Cognome", "il "},
    {"Indirizzo", "Indirizzo", "l'"},
    {"CAP", "C.A.P.", "il "},
    {"Comune", "Comune", "il "},
    {"Provincia", "Provincia", "la "},
    {"AlboProfessionale", "Albo professionale", "l'"},
    {"ProvinciaAlbo", "Provincia dell'Albo", "la "},
    {"NumeroIscrizioneAlbo", "Numero di iscrizione all'Albo", "il "},
    {"IBAN", "IBAN", "l'"},
    {"ProssimoInvio", "Prossimo numero di invio", "il "},
    {"ModalitaPagamento", "Modo di pagamento", "il "},
};

// These codes are written to the data file and read back by tipoDaTesto, so the two functions must
// change together.
QString testoTipo(TipoDocumento tipo) {
    switch (tipo) {
    case TipoDocumento::NotaDiCredito:
        return QStringLiteral("NC");
    case TipoDocumento::Proforma:
        return QStringLiteral("PF");
    case TipoDocumento::Fattura:
        break;
    }
    return QStringLiteral("FT");
}

std::optional<TipoDocumento> tipoDaTesto(const QString& testo) {
    if (testo == QLatin1String("FT")) return TipoDocumento::Fattura;
    if (testo == QLatin1String("NC")) return TipoDocumento::NotaDiCredito;
    if (testo == QLatin1String("PF")) return TipoDocumento::Proforma;
    // An unknown code makes daBytes keep the whole line as it is instead of guessing a type.
    return std::nullopt;
}

std::optional<C> campoDaChiave(const QString& chiave) {
    for (int i = 0; i < CAMPI_FATTURA_ELETTRONICA; ++i)
        if (chiave == QLatin1String(CAMPI[i].chiave)) return C(i);
    return std::nullopt;
}

// The progressive in its five-character form ("1" → "00001").
QString cinqueCaratteri(const QString& progressivo) {
    // Text already longer than five characters comes back whole, not cut.
    return progressivo.rightJustified(5, QLatin1Char('0'));
}

// Decides which empty fields count as missing. Nome and Cognome are required only for a person;
// the optional fields are still checked when filled.
bool obbligatorio(C campo, bool persona) {
    switch (campo) {
    case C::PartitaIva:
    case C::Indirizzo:
    case C::Cap:
    case C::Comune:
    case C::ProssimoInvio:
        return true;
    case C::Nome:
    case C::Cognome:
        return persona;
    default:
        return false;
    }
}
} // namespace

QString nomeCampo(CampoFatturaElettronica campo) {
    return QString::fromUtf8(CAMPI[int(campo)].nome);
}

QString chiaveCampo(CampoFatturaElettronica campo) {
    return QString::fromUtf8(CAMPI[int(campo)].chiave);
}

// Tabs and line ends would break the tab-separated lines of the data file, so control characters
// become blanks and runs of blanks shrink to one: "Via Roma", a tab and "1" give "Via Roma 1".
QString testoSuUnaRiga(const QString& testo) {
    QString t = testo;
    for (QChar& c : t)
        if (c.unicode() < 32 || c.unicode() == 127) c = QLatin1Char(' ');
    return t.simplified();
}

// Adds one from the right with carry: in "0009Z" the 'Z' becomes '0' and the '9' becomes 'A',
// giving "000A0".
QString progressivoSeguente(const QString& progressivo) {
    QString p = cinqueCaratteri(progressivo).right(5);
    for (int i = 4; i >= 0; --i) {
        const qsizetype cifra = CIFRE_PROGRESSIVO.indexOf(p[i]);
        if (cifra >= 0 && cifra + 1 < CIFRE_PROGRESSIVO.size()) {
            p[i] = CIFRE_PROGRESSIVO[cifra + 1];
            return p;
        }
        // Reached for 'Z', and also for a character outside the counting set: the place restarts
        // at '0' and the carry moves left.
        p[i] = QLatin1Char('0');
    }
    return PRIMO_PROGRESSIVO; // past "ZZZZZ": counting starts again
}

DatiFatturaElettronica::DatiFatturaElettronica() {
    valori[int(C::ProssimoInvio)] = PRIMO_PROGRESSIVO;
}

QString DatiFatturaElettronica::valore(CampoFatturaElettronica campo) const {
    return valori[int(campo)];
}

// The value is stored even when the check fails, so what was typed isn't lost; the returned reason
// only tells the caller what is wrong with it.
QString DatiFatturaElettronica::imposta(CampoFatturaElettronica campo, const QString& testo,
                                        const QString& codFile) {
    QString t = testoSuUnaRiga(testo);
    switch (campo) {
    case C::PartitaIva:
        t = normalizzaPartitaIva(t);
        break;
    case C::CodiceFiscale:
    case C::Cap:
    case C::Provincia:
    case C::ProvinciaAlbo:
    case C::Iban:
    case C::ProssimoInvio:
    case C::ModalitaPagamento:
        t = normalizzaCodice(t);
        break;
    default:
        break;
    }
    valori[int(campo)] = t;
    return controlla(campo, codFile);
}

QString DatiFatturaElettronica::controlla(CampoFatturaElettronica campo,
                                          const QString& codFile) const {
    const QString& v = valori[int(campo)];
    // An empty field is a problem only when required. The checks below would refuse empty text, so
    // optional fields must leave here.
    if (v.isEmpty()) {
        if (obbligatorio(campo, persona()))
            return QStringLiteral("manca ") + QString::fromUtf8(CAMPI[int(campo)].articolo) +
                   nomeCampo(campo);
        return {};
    }
    switch (campo) {
    case C::PartitaIva:
        return controllaPartitaIva(v);
    case C::CodiceFiscale:
        return controllaCodiceFiscale(v);
    case C::Cap:
        return controllaCap(v);
    case C::Provincia:
    case C::ProvinciaAlbo:
        return controllaProvincia(v, codFile);
    case C::Iban:
        return controllaIban(v);
    case C::ProssimoInvio:
        return controllaProgressivo(v);
    case C::ModalitaPagamento:
        return controllaModalitaPagamento(v);
    case C::Nome:
    case C::Cognome:
        // A filled Nome or Cognome is reported when the data don't describe a person, whatever its
        // text.
        if (!persona())
            return QStringLiteral("indicare la Denominazione oppure Nome e Cognome, non "
                                  "entrambi");
        return {};
    default:
        return {};
    }
}

QStringList DatiFatturaElettronica::problemi(const QString& codFile) const {
    QStringList elenco;
    for (int i = 0; i < CAMPI_FATTURA_ELETTRONICA; ++i) {
        const QString motivo = controlla(C(i), codFile);
        // Nome and Cognome can give the same reason, which is listed once.
        if (!motivo.isEmpty() && !elenco.contains(motivo)) elenco << motivo;
    }
    return elenco;
}

// Returns the number already given to the document, or gives it a new one. With "00007" next and
// both "00007" and "00008" taken, the document gets "00009" and the next number becomes "0000A".
QString DatiFatturaElettronica::progressivoDi(const ChiaveInvio& chiave,
                                             const std::function<bool(const QString&)>& occupato) {
    // A document already in the register keeps its number when exported again, and occupato isn't
    // consulted.
    if (const auto trovato = registro.constFind(chiave); trovato != registro.cend())
        return trovato->progressivo;
    QString p = valori[int(C::ProssimoInvio)];
    // imposta stores bad values too, so the next number may be empty or malformed here; counting
    // then restarts from the first one.
    if (!controllaProgressivo(p).isEmpty()) p = PRIMO_PROGRESSIVO;
    p = cinqueCaratteri(p);
    // A number already given (the next number typed back by the user) is
    // never given twice.
    for (int giri = 0; (progressiviUsati.contains(p) || (occupato && occupato(p))) && giri < 100000;
         ++giri)
        p = progressivoSeguente(p);
    // The register, the set of used numbers and the next number change together. The set is needed
    // because nuovoProgressivo drops register entries whose numbers must stay taken.
    registro[chiave].progressivo = p;
    progressiviUsati.insert(p);
    valori[int(C::ProssimoInvio)] = progressivoSeguente(p);
    return p;
}

QString DatiFatturaElettronica::nuovoProgressivo(
    const ChiaveInvio& chiave, const std::function<bool(const QString&)>& occupato) {
    // The invoice corrected stays; the old number stays given.
    const FatturaCollegata collegata = registro.value(chiave).collegata;
    // Without this removal progressivoDi would find the entry and return the old number. The
    // corrected invoice is copied beforehand because it goes away with the entry.
    registro.remove(chiave);
    const QString p = progressivoDi(chiave, occupato);
    registro[chiave].collegata = collegata;
    return p;
}

// The pointer leads into the register itself, so it must not be used after nuovoProgressivo has
// removed that entry. Null means the document has no number yet.
const InvioRegistrato* DatiFatturaElettronica::invio(const ChiaveInvio& chiave) const {
    const auto trovato = registro.constFind(chiave);
    return trovato == registro.cend() ? nullptr : &*trovato;
}

void DatiFatturaElettronica::registraCollegata(const ChiaveInvio& chiave,
                                               const FatturaCollegata& collegata) {
    // find is used instead of the index operator, which would create an entry without a number for
    // an unknown document. Such a call changes nothing.
    if (auto trovato = registro.find(chiave); trovato != registro.end())
        trovato->collegata = collegata;
}

const NominativoDiviso* DatiFatturaElettronica::nominativo(const QString& intestazione) const {
    const auto trovato = nominativi.constFind(intestazione);
    return trovato == nominativi.cend() ? nullptr : &*trovato;
}

// A second division recorded for the same heading replaces the first.
void DatiFatturaElettronica::registraNominativo(const QString& intestazione,
                                                const NominativoDiviso& diviso) {
    nominativi[intestazione] = diviso;
}

// Writes the fields in enumeration order, empty ones included, then the register, the divided
// names and the lines not understood. daBytes must accept whatever is written here.
QByteArray DatiFatturaElettronica::bytes() const {
    QStringList righe;
    for (int i = 0; i < CAMPI_FATTURA_ELETTRONICA; ++i)
        righe << rigaTab({chiaveCampo(C(i)), valori[i]});
    for (auto it = registro.cbegin(); it != registro.cend(); ++it) {
        QStringList campi = {RIGA_INVIO, QString::number(it.key().anno), testoTipo(it.key().tipo),
                             QString::number(it.key().numero), it->progressivo};
        // The corrected invoice adds two columns, its number and ISO date, so an Invio line has
        // five columns or seven. A recorded export without a reference stays at five.
        if (!it->collegata.numero.isEmpty())
            campi << it->collegata.numero << it->collegata.data.toString(Qt::ISODate);
        righe << rigaTab(campi);
    }
    for (auto it = nominativi.cbegin(); it != nominativi.cend(); ++it)
        righe << rigaTab({RIGA_NOMINATIVO, it.key(), it->cognome, it->nome});
    righe << altreRighe;
    return bytesDiRighe(righe);
}

// Each line is tried as a field, then as a transmission, then as a divided name. One that fits
// none, or has too few columns, ends in altreRighe and survives the next save.
DatiFatturaElettronica DatiFatturaElettronica::daBytes(const QByteArray& bytes) {
    DatiFatturaElettronica dati;
    for (const QString& riga : righeDi(bytes)) {
        const QStringList campi = campiTab(riga);
        const QString& tipo = campi[0];
        if (const auto campo = campoDaChiave(tipo); campo && campi.size() >= 2) {
            // Only control characters and extra blanks are cleaned up here; a bad value is loaded
            // as it stands and shows up later through controlla or problemi.
            dati.valori[int(*campo)] = testoSuUnaRiga(campi[1]);
            continue;
        }
        if (tipo == RIGA_INVIO && campi.size() >= 5) {
            const auto tipoDocumento = tipoDaTesto(campi[2]);
            bool annoOk = false, numeroOk = false;
            const int anno = campi[1].toInt(&annoOk);
            const int numero = campi[3].toInt(&numeroOk);
            const QString progressivo = cinqueCaratteri(campi[4]);
            // If one of these tests fails, the line falls through to altreRighe instead of being
            // dropped. The number is checked as written but stored padded, so "1" and "00001"
            // count as the same used number.
            if (tipoDocumento && annoOk && numeroOk &&
                controllaProgressivo(campi[4]).isEmpty()) {
                // Two lines for the same document leave the later number in the register, while
                // both numbers stay in the used set.
                InvioRegistrato& invio = dati.registro[{anno, *tipoDocumento, numero}];
                invio.progressivo = progressivo;
                if (campi.size() >= 7)
                    invio.collegata = {campi[5], QDate::fromString(campi[6], Qt::ISODate), {}};
                dati.progressiviUsati.insert(progressivo);
                continue;
            }
        }
        if (tipo == RIGA_NOMINATIVO && campi.size() >= 4) {
            dati.nominativi[campi[1]] = {campi[2], campi[3]};
            continue;
        }
        if (!riga.isEmpty()) dati.altreRighe << riga;
    }
    // The constructor has already set the first number; this covers a file whose ProssimoInvio
    // line has an empty value.
    if (dati.valori[int(C::ProssimoInvio)].isEmpty())
        dati.valori[int(C::ProssimoInvio)] = PRIMO_PROGRESSIVO;
    return dati;
}

QString fileDatiFatturaElettronica(const QString& cartellaUtente) {
    QString cartella = cartellaUtente;
    if (!cartella.endsWith(QLatin1Char('/'))) cartella += QLatin1Char('/');
    return trovaPercorso(cartella + FILE_DATI_FATTURA_ELETTRONICA);
}

DatiFatturaElettronica leggeDatiFatturaElettronica(const QString& cartellaUtente,
                                                   QString* errore) {
    const QString file = fileDatiFatturaElettronica(cartellaUtente);
    const FileLetto letto = leggeFile(file, TipoFile::DatiFatturaElettronica);
    // A file that doesn't exist yet is not an error: the caller gets default data and an empty
    // message. Other read failures also give default data, but with the reason.
    if (errore) *errore = letto.letto() || letto.mancante() ? QString() : letto.messaggio(file);
    return letto.letto() ? DatiFatturaElettronica::daBytes(letto.bytes) : DatiFatturaElettronica();
}

Esito salvaDatiFatturaElettronica(const QString& cartellaUtente,
                                  const DatiFatturaElettronica& dati) {
    const QString file = fileDatiFatturaElettronica(cartellaUtente);
    // The existing file is read before writing. If it is there but can't be read, saving is
    // refused, since overwriting it would destroy the register of numbers already given.
    const FileLetto esistente = leggeFile(file, TipoFile::DatiFatturaElettronica);
    if (!esistente.letto() && !esistente.mancante())
        return Esito::fallito(esistente.messaggio(file) + NON_SOVRASCRITTO);
    return scriveFileDati(file, dati.bytes(), TipoFile::DatiFatturaElettronica);
}

// Fills in postal code and province from the municipality's record, replacing what was there. When
// the name is empty or not found it returns false and leaves the data untouched.
bool completaComune(DatiFatturaElettronica& dati, const QString& codFile) {
    const QString nome = dati.valore(C::Comune);
    if (nome.isEmpty() || codFile.isEmpty()) return false;
    const auto trovato = trovaComuneIgnorandoMaiuscole(codFile, nome);
    if (!trovato) return false;
    dati.imposta(C::Cap, trovato->cap);
    dati.imposta(C::Provincia, trovato->provincia);
    return true;
}
