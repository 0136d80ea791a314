/*
 * Writes the temporary print file, saves it as a final document in RTF or also in PDF, and opens
 * the results. SalvaComeDOC must come first: it works out the final folder and path on which the
 * saving, the list and the folder command depend, and with no folder they do nothing. Both saves
 * go through copiaDefinitivo, which checks for an open word processor, reads the print, asks
 * before overwriting and replaces the old copy in one step. The PDF is then converted from the RTF
 * just saved, so a failed conversion still leaves the final document in place.
 */
#include "printing/opzionistampe.h"

#include "platform/interazione.h"
#include "platform/sistema.h"
#include "system/servizi.h"

#include <QUrl>

#include <algorithm>

namespace {
// The part of a path after its last folder separator.
QString nomeDi(const QString& percorso) {
    // Both kinds of separator may be mixed; the later one counts. With none, lastIndexOf gives -1
    // and the whole text is returned.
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

// Why a final save stopped, and what became of the copy already saved.
QString nonSalvato(const QString& motivo, bool giaSalvato) {
    return motivo + QStringLiteral("\r\nIl documento non è stato salvato come definitivo") +
           (giaSalvato ? QStringLiteral(": la copia già presente in \"AttiDefinitivi\" resta "
                                        "com'era.")
                       : QStringLiteral("."));
}
} // namespace

QString fileStampaTemporaneo(const QString& FileRtfTemporaneo) {
    // Added to the name, not put in place of its extension: FileTemp.Rtf becomes FileTemp.Rtf.rtf,
    // a form that ControllaWord also recognises.
    return FileRtfTemporaneo + QStringLiteral(".rtf");
}

QString fileBloccoWord(const QString& percorso) {
    // The lock file LibreOffice keeps beside a document while it is open: for Fattura.rtf it is
    // .~lock.Fattura.rtf#.
    return cartellaDi(percorso) + QStringLiteral(".~lock.") + nomeDi(percorso) + QLatin1Char('#');
}

// The answer comes back through the argument: the path is emptied when the lock file exists and
// left alone otherwise. An empty path stays empty without a message. Callers that still need the
// path must pass a copy.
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
    // An empty folder means a bare file name, with nothing to create. When the creation fails,
    // riuscita has already shown the reason.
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

// Replaces everything left by the previous document. The folder beside the current document comes
// first, cartella serves only when there is no document, and with neither both final paths are
// empty, which makes copiaDefinitivo refuse to save.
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
    // Only the last part of the name is used, so a name carrying a path of its own still ends up
    // in the final folder.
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
    // A missing folder is normal before the first save and gives an empty list without a message,
    // since the dialog asks again every second.
    if (cartellaFinale.isEmpty() || !esisteCartella(cartellaFinale)) return {};
    QStringList file = elencaFile(cartellaFinale, QStringLiteral("*.rtf")) +
                       elencaFile(cartellaFinale, QStringLiteral("*.doc"));
    // Merges the two searches into one alphabetical list, ignoring case. The dialog compares this
    // list with the one on display position by position, so the order matters there too.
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

// True only when the final RTF has been written. With ancheIlPdf the question about overwriting
// also covers an existing PDF, which salvaPdf is going to replace later without asking again.
bool OpzioniStampe::copiaDefinitivo(bool ancheIlPdf) {
    // A copy, because ControllaWord empties its argument while percorsoFinale is needed again for
    // opening and converting.
    QString finale = percorsoFinale;
    ControllaWord(finale);
    if (finale.isEmpty()) return false;
    const QString pdf = ancheIlPdf ? percorsoPdf() : QString();
    const bool giaSalvato = esisteFile(finale) || (!pdf.isEmpty() && esisteFile(pdf));
    // The print is read before anything is asked or touched: a copy already
    // in "AttiDefinitivi" may be the only one left of an earlier print.
    const FileLetto stampa = leggeFile(temporaneo, TipoFile::Stampa);
    if (!stampa.letto()) {
        MsgBox(nonSalvato(stampa.messaggio(temporaneo), giaSalvato));
        return false;
    }
    // Asked only when there is something to overwrite; any answer but yes ends here with the files
    // untouched.
    if (giaSalvato && MsgBox(DOMANDA_SOVRASCRIVE, Pulsanti::SiNo) != Risposta::Si) return false;
    if (!esisteCartella(cartellaFinale)) {
        if (const Esito esito = creaCartella(cartellaFinale); !esito) {
            // The folder did not exist, so there can be no earlier copy to mention.
            MsgBox(nonSalvato(esito.errore, false));
            return false;
        }
    }
    // Written beside the old copy under a temporary name, which then takes
    // its place in one step: a failure leaves the old copy as it was.
    if (const Esito esito = scriveFileAtomico(finale, stampa.bytes); !esito) {
        MsgBox(nonSalvato(esito.errore, giaSalvato));
        return false;
    }
    return true;
}

bool OpzioniStampe::salvaDefinitivo() {
    // Nothing is opened when the copy failed or was refused. What opens is the final copy, so
    // later edits go there and not into the temporary file.
    return copiaDefinitivo(false) && apre(percorsoFinale);
}

QString OpzioniStampe::percorsoPdf() const {
    if (percorsoFinale.isEmpty()) return {};
    const QString nome = nomeDi(percorsoFinale);
    // Only the last extension is replaced: Fattura.12.rtf gives Fattura.12.pdf. A dot in first
    // place is not taken as the start of an extension.
    const qsizetype punto = nome.lastIndexOf(QLatin1Char('.'));
    return cartellaFinale + (punto > 0 ? nome.left(punto) : nome) + QStringLiteral(".pdf");
}

bool OpzioniStampe::salvaPdf() {
    // Looked for before anything is copied, so that without LibreOffice no file changes. The
    // program goes by either name, depending on the installation.
    QString libreOffice = sistema().trovaProgramma(QStringLiteral("soffice"));
    if (libreOffice.isEmpty()) libreOffice = sistema().trovaProgramma(QStringLiteral("libreoffice"));
    if (libreOffice.isEmpty()) {
        MsgBox(MESSAGGIO_SENZA_LIBREOFFICE);
        return false;
    }
    if (!copiaDefinitivo(true)) return false;
    // LibreOffice writes its PDF into a folder of the program's own, not over
    // the PDF already saved: that one is replaced only by a complete new one.
    const QString conversione = sistema().cartellaLavoro() + QStringLiteral("ConversionePdf/");
    // LibreOffice names its output after the input with the extension changed, which is the same
    // name percorsoPdf builds.
    const QString convertito = conversione + nomeDi(percorsoPdf());
    // A file left by an earlier run must go first, or after a failed conversion it would be read
    // as the new PDF.
    if (esisteFile(convertito)) eliminaFile(convertito);
    if (!esisteCartella(conversione)) creaCartella(conversione);
    // A profile of the program's own: no first-start dialogs, and an
    // instance of LibreOffice already open does not take the job over.
    const QString profilo = QUrl::fromLocalFile(sistema().cartellaLavoro() +
                                                QStringLiteral("ProfiloLibreOffice"))
                                .toString();
    const int codice = sistema().eseguiProgramma(
        libreOffice,
        {QStringLiteral("-env:UserInstallation=") + profilo, QStringLiteral("--headless"),
         QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
         conversione, percorsoFinale},
        ATTESA_CONVERSIONE_PDF);
    const QString pdf = percorsoPdf();
    // Read into memory before the working file is deleted, so nothing stays behind whether or not
    // the conversion succeeded.
    const FileLetto fatto = leggeFile(convertito, TipoFile::Stampa);
    if (esisteFile(convertito)) eliminaFile(convertito);
    // An exit code of 0 does not prove that a PDF was written, so the file must also be readable
    // and not empty. From here on false means only that the PDF is missing or was not replaced:
    // the RTF is already saved, as the messages say.
    if (codice != 0 || !fatto.letto() || fatto.bytes.isEmpty()) {
        MsgBox(QStringLiteral("LibreOffice non è riuscito a creare il PDF ") + pdf +
               QStringLiteral(".\r\nIl documento è stato salvato come definitivo in RTF."));
        return false;
    }
    if (const Esito esito = scriveFileAtomico(pdf, fatto.bytes); !esito) {
        MsgBox(esito.errore +
               QStringLiteral("\r\nIl documento è stato salvato come definitivo in RTF."));
        return false;
    }
    return apre(pdf);
}

// Opens the print file itself. copiaDefinitivo reads that file anew at each save, so changes
// stored in it from the word processor go into a later final copy.
bool OpzioniStampe::apreTemporaneo() {
    return apre(temporaneo);
}

bool OpzioniStampe::apreElencato(const QString& nomeFile) {
    const QString percorso = cartellaFinale + nomeFile;
    // Checked at the moment of opening because the name comes from a list that may be up to a
    // second old.
    if (nomeFile.isEmpty() || !esisteFile(percorso)) {
        MsgBox(MESSAGGIO_FILE_ELIMINATO);
        return false;
    }
    return apre(percorso);
}

bool OpzioniStampe::apreCartella() {
    if (cartellaFinale.isEmpty()) return false;
    // Created on demand, so the file manager has a folder to open even before the first final
    // save.
    if (!esisteCartella(cartellaFinale) && !riuscita(creaCartella(cartellaFinale))) return false;
    return sistema().apreConProgrammaPredefinito(cartellaFinale);
}
