/*
 * Turns the identifier, phone and e-mail columns of a row into editable boxes and back, and
 * filters the keys typed there. riempie loads the state, the e-mail operations change it, and the
 * colonna methods only return the new column text. The e-mail list ends with a marker item without
 * "@", so there is an insertion point even when it holds no address.
 */
#include "registry/altridati.h"

namespace {
const QChar CHIOCCIOLA = QLatin1Char('@');
constexpr int BACKSPACE = 8;
} // namespace

void AltriDati::riempie(const RigaAnagrafica& riga) {
    const Identificativi id = separaIdentificativi(riga.value(COLONNA_IDENTIFICATIVI));
    partitaIva = id.partitaIva;
    codiceFiscale = id.codiceFiscale;
    telefoni = telefoniDaColonna(riga.value(COLONNA_TELEFONI));
    email.clear();
    const QStringList pezzi = riga.value(COLONNA_EMAIL).split(QLatin1Char(';'));
    qsizetype ultimo = -1;
    // Pieces after the last one with "@" are dropped, but those before it stay: "a@x;;b@y;" gives
    // "a@x", "", "b@y" and the marker. colonnaEmail later skips the empty one.
    for (qsizetype i = 0; i < pezzi.size(); ++i)
        if (pezzi[i].contains(CHIOCCIOLA)) ultimo = i;
    for (qsizetype i = 0; i <= ultimo; ++i) email << pezzi[i];
    email << FINE_LISTA_EMAIL;
    emailSelezionata = -1;
}

QString AltriDati::colonnaIdentificativi() const {
    return ::colonnaIdentificativi(partitaIva, codiceFiscale);
}

QString AltriDati::validaTelefoni() {
    for (QString& numeri : telefoni) numeri = telefonoPulito(numeri);
    return colonnaTelefoni(telefoni);
}

QString AltriDati::colonnaEmail() const {
    QStringList indirizzi;
    for (const QString& voce : email)
        if (voce.contains(CHIOCCIOLA)) indirizzi << voce;
    return indirizzi.join(QLatin1Char(';'));
}

QString AltriDati::indirizzoComposto() const {
    return localeEmail + CHIOCCIOLA + dominioEmail;
}

void AltriDati::entraInEmail() {
    if (emailSelezionata < 0) emailSelezionata = int(email.size()) - 1;
}

void AltriDati::cliccaEmail(int indice) {
    if (indice < 0 || indice >= email.size()) return;
    emailSelezionata = indice;
    const QString& voce = email[indice];
    const qsizetype at = voce.indexOf(CHIOCCIOLA);
    // An item without "@", such as the marker, is selected but leaves both boxes as they were.
    if (at < 0) return;
    localeEmail = voce.left(at);
    dominioEmail = voce.mid(at + 1);
}

bool AltriDati::spostaEmailSu() {
    const int i = emailSelezionata;
    if (i <= 0 || i >= email.size() || !email[i].contains(CHIOCCIOLA)) return false;
    email.swapItemsAt(i, i - 1);
    emailSelezionata = i - 1;
    return true;
}

bool AltriDati::spostaEmailGiu() {
    const int i = emailSelezionata;
    // The last address sits at size - 2, just above the marker: with three addresses (size 4)
    // index 1 can move down, index 2 cannot.
    if (i < 0 || i + 1 >= email.size() - 1 || !email[i].contains(CHIOCCIOLA)) return false;
    email.swapItemsAt(i, i + 1);
    emailSelezionata = i + 1;
    return true;
}

bool AltriDati::aggiungeEmail() {
    if (localeEmail.isEmpty() || dominioEmail.isEmpty()) return false;
    const QString indirizzo = indirizzoComposto();
    for (const QString& voce : email)
        if (voce.compare(indirizzo, Qt::CaseInsensitive) == 0) return false;
    // The new address takes the selected index and pushes that item down; with the marker or
    // nothing selected it becomes the last address.
    const int dove = emailSelezionata >= 0 && emailSelezionata < email.size()
                         ? emailSelezionata
                         : int(email.size()) - 1;
    email.insert(dove, indirizzo);
    emailSelezionata = dove;
    return true;
}

bool AltriDati::rimuoveEmail() {
    const int i = emailSelezionata;
    if (i < 0 || i >= email.size() - 1) return false;
    email.removeAt(i);
    // The same index now holds the next address or the marker, so it stays valid.
    emailSelezionata = i;
    return true;
}

void tastoPartitaIva(const Campo&, int& carattere) {
    if (carattere == BACKSPACE) return;
    if (carattere < '0' || carattere > '9') carattere = 0;
}

void tastoCodiceFiscale(const Campo&, int& carattere) {
    if (carattere == BACKSPACE) return;
    if (carattere == ' ') {
        carattere = 0;
        return;
    }
    carattere = QChar(carattere).toUpper().unicode();
}

void tastoTelefono(const Campo& campo, int& carattere) {
    if (carattere == BACKSPACE) return;
    if (carattere == ',' || carattere == '-' || carattere == '.' || carattere == '/')
        carattere = ';';
    // Tested after the conversion, so a typed "," is dropped too when ";" follows the caret.
    if (carattere == ';') {
        const int dopo = campo.cursore();
        if (dopo < campo.testo.size() && campo.testo[dopo] == QLatin1Char(';')) carattere = 0;
        return;
    }
    if (carattere < '0' || carattere > '9') carattere = 0;
}

void tastoEmail(const Campo&, int& carattere) {
    if (carattere == ' ' || carattere == '@') carattere = 0;
}
