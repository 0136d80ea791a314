#include "printing/opzionistampe.h"

#include "platform/interazione.h"
#include "platform/sistema.h"
#include "system/servizi.h"

#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace {
// The part of a path after its last folder separator.
QString nomeDi(const QString& percorso) {
    const qsizetype ultima =
        std::max(percorso.lastIndexOf(QLatin1Char('/')), percorso.lastIndexOf(QLatin1Char('\\')));
    return percorso.mid(ultima + 1);
}

// A failed file operation: the platform's reason is shown.
bool riuscita(const Esito& esito) {
    if (!esito) MsgBox(esito.errore);
    return bool(esito);
}

const QString NOME_TEMPORANEO = QStringLiteral("FileTemp.Rtf");
} // namespace

QString fileStampaTemporaneo(const QString& FileRtfTemporaneo) {
    return FileRtfTemporaneo + QStringLiteral(".rtf");
}

QString fileBloccoWord(const QString& percorso) {
    return cartellaDi(percorso) + QStringLiteral(".~lock.") + nomeDi(percorso) + QLatin1Char('#');
}

void ControllaWord(QString& percorso) {
    if (percorso.isEmpty() || !esisteFile(fileBloccoWord(percorso))) return;
    const QString nome = nomeDi(percorso);
    // The temporary print file is FileTemp.Rtf followed by ".rtf": both
    // names are the temporary file.
    const bool temporaneo =
        nome.compare(NOME_TEMPORANEO, Qt::CaseInsensitive) == 0 ||
        nome.compare(fileStampaTemporaneo(NOME_TEMPORANEO), Qt::CaseInsensitive) == 0;
    const QString file =
        temporaneo ? QStringLiteral("File Temporaneo") : QStringLiteral("File ") + nome;
    MsgBox(QStringLiteral("Il Programma di VideoScrittura è ancora occupato con la lettura del ") +
           file + QStringLiteral("\rPer continuare occorre chiuderlo."));
    percorso.clear();
}

bool AprePerWord(const QString& fileTemporaneo) {
    QString percorso = fileTemporaneo;
    ControllaWord(percorso);
    return !percorso.isEmpty();
}

bool scriveStampa(const QString& fileTemporaneo, const QByteArray& rtf) {
    const QString cartella = cartellaDi(fileTemporaneo);
    if (!cartella.isEmpty() && !esisteCartella(cartella) && !riuscita(creaCartella(cartella)))
        return false;
    const Esito esito = scriveFileAtomico(fileTemporaneo, rtf);
    if (!esito)
        MsgBox(QStringLiteral("Il file di stampa ") + fileTemporaneo +
               QStringLiteral(" non si può scrivere: ") + esito.errore);
    return bool(esito);
}

OpzioniStampe::OpzioniStampe(const QString& fileTemporaneo, const QString& documentoCorrente)
    : temporaneo(fileTemporaneo), documento(documentoCorrente) {}

void OpzioniStampe::SalvaComeDOC(const QString& nome, int tipo, const QString& nota,
                                 const QString& cartella) {
    tipoDocumento = tipo;
    nomeDocumento = nome;
    notaDocumento = nota;
    if (!documento.isEmpty())
        cartellaFinale = cartellaDi(documento) + CARTELLA_DEFINITIVI + QLatin1Char('/');
    else if (!cartella.isEmpty())
        cartellaFinale = cartella + QLatin1Char('/') + CARTELLA_DEFINITIVI + QLatin1Char('/');
    else
        cartellaFinale.clear();
    percorsoFinale = cartellaFinale.isEmpty() ? QString() : cartellaFinale + nomeDi(nome);
}

QString OpzioniStampe::didascaliaSalva() const {
    return QStringLiteral("Crea Documento di Stampa e Salva in \"AttiDefintivi\" come:\r") +
           nomeDocumento;
}

QString OpzioniStampe::note() const {
    const QString spiegazione =
        QStringLiteral("Se si sceglie di SALVARE COME DEFINITIVO il documento prodotto verrà "
                       "salvato nella sottoCartella \"Atti Definitivi\" automaticamente creata "
                       "dal programma nella cartella del Lavoro corrente. In tal caso il file "
                       "sarà salvato con il nome: \"...\\AttiDefinitivi\\") +
        nomeDocumento + QStringLiteral("\".") + notaDocumento;
    return QStringLiteral("PER LA STAMPA DEL DOCUMENTO RICHIESTO SELEZIONARE TRA LE OPZIONI "
                          "DISPONIBILI.\r\n\r\n") +
           spiegazione;
}

QString OpzioniStampe::testoElenco() {
    return QStringLiteral("Lista dei Files \".Doc\" e \".Rtf\" della cartella "
                          "\"AttiDefinitivi\".\r\n\r\nDoppio-CLICK su uno di essi per aprirlo.");
}

QString OpzioniStampe::testoCartella() {
    return QStringLiteral("Questo comando consente di raggiungere la Cartella "
                          "\"AttiDefinitivi\", senza passare attraverso le cartelle di livello "
                          "superiore,  e di operare direttamente da Sistema.");
}

QStringList OpzioniStampe::elencoFile() const {
    if (cartellaFinale.isEmpty() || !esisteCartella(cartellaFinale)) return {};
    QStringList file = elencaFile(cartellaFinale, QStringLiteral("*.rtf")) +
                       elencaFile(cartellaFinale, QStringLiteral("*.doc"));
    std::sort(file.begin(), file.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return file;
}

bool OpzioniStampe::apre(const QString& percorso) {
    // The logo of letterhead mode 1 is already in the document (the print
    // embeds it): nothing is pasted into the word processor.
    return sistema().apreConProgrammaPredefinito(percorso);
}

bool OpzioniStampe::copiaDefinitivo(bool ancheIlPdf) {
    QString finale = percorsoFinale;
    ControllaWord(finale);
    if (finale.isEmpty()) return false;
    const QString pdf = ancheIlPdf ? percorsoPdf() : QString();
    if (esisteFile(finale) || (!pdf.isEmpty() && esisteFile(pdf))) {
        if (MsgBox(DOMANDA_SOVRASCRIVE, Pulsanti::SiNo) != Risposta::Si) return false;
        if (esisteFile(finale) && !riuscita(eliminaFile(finale))) return false;
        if (!pdf.isEmpty() && esisteFile(pdf) && !riuscita(eliminaFile(pdf))) return false;
    }
    if (!esisteCartella(cartellaFinale) && !riuscita(creaCartella(cartellaFinale))) return false;
    if (temporaneo.isEmpty() || !esisteFile(temporaneo)) return false;
    return riuscita(copiaFile(temporaneo, finale));
}

bool OpzioniStampe::salvaDefinitivo() {
    return copiaDefinitivo(false) && apre(percorsoFinale);
}

QString OpzioniStampe::percorsoPdf() const {
    if (percorsoFinale.isEmpty()) return {};
    const QString nome = nomeDi(percorsoFinale);
    const qsizetype punto = nome.lastIndexOf(QLatin1Char('.'));
    return cartellaFinale + (punto > 0 ? nome.left(punto) : nome) + QStringLiteral(".pdf");
}

bool OpzioniStampe::salvaPdf() {
    QString libreOffice = sistema().trovaProgramma(QStringLiteral("soffice"));
    if (libreOffice.isEmpty()) libreOffice = sistema().trovaProgramma(QStringLiteral("libreoffice"));
    if (libreOffice.isEmpty()) {
        MsgBox(MESSAGGIO_SENZA_LIBREOFFICE);
        return false;
    }
    if (!copiaDefinitivo(true)) return false;
    // A profile of the program's own: no first-start dialogs, and an
    // instance of LibreOffice already open does not take the job over.
    const QString profilo = QUrl::fromLocalFile(sistema().cartellaLavoro() +
                                                QStringLiteral("ProfiloLibreOffice"))
                                .toString();
    const int codice = sistema().eseguiProgramma(
        libreOffice,
        {QStringLiteral("-env:UserInstallation=") + profilo, QStringLiteral("--headless"),
         QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
         cartellaFinale, percorsoFinale},
        ATTESA_CONVERSIONE_PDF);
    const QString pdf = percorsoPdf();
    if (codice != 0 || !esisteFile(pdf) || QFileInfo(pdf).size() == 0) {
        MsgBox(QStringLiteral("LibreOffice non è riuscito a creare il PDF ") + pdf +
               QStringLiteral(".\r\nIl documento è stato salvato come definitivo in RTF."));
        return false;
    }
    return apre(pdf);
}

bool OpzioniStampe::apreTemporaneo() {
    return apre(temporaneo);
}

bool OpzioniStampe::apreElencato(const QString& nomeFile) {
    const QString percorso = cartellaFinale + nomeFile;
    if (nomeFile.isEmpty() || !esisteFile(percorso)) {
        MsgBox(MESSAGGIO_FILE_ELIMINATO);
        return false;
    }
    return apre(percorso);
}

bool OpzioniStampe::apreCartella() {
    if (cartellaFinale.isEmpty()) return false;
    if (!esisteCartella(cartellaFinale) && !riuscita(creaCartella(cartellaFinale))) return false;
    return sistema().apreConProgrammaPredefinito(cartellaFinale);
}
