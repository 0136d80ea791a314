/*
 * Asks the user through modal dialogs over the same parent window and hands back plain values. The
 * input, calendar, help and folder dialogs work on a separate object that keeps the state: exec()
 * blocks, then the result is read from that object and not from the dialog. Messages, files and
 * lists use Qt's own dialogs, whose outcome is translated into the caller's terms.
 */
#include "platform/finestre/interazione_qt.h"

#include "shell/versione.h"
#include "system/finestre/dialogogestionecartelle.h"
#include "system/finestre/dialogohelp.h"
#include "util/finestre/dialogocalendario.h"
#include "util/finestre/dialogoinput.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

// The pairs go first: replacing single returns first would turn "a\r\nb" into "a\n\nb", with a
// blank line. The text is taken by value, so the caller's copy keeps its line ends.
QString testoVisibile(QString testo) {
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    testo.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return testo;
}

Risposta InterazioneQt::messaggio(const QString& testo, Pulsanti pulsanti, const QString& titolo) {
    QMessageBox box(finestra);
    box.setWindowTitle(titolo.isEmpty() ? QString::fromUtf8(NOME_PROGRAMMA) : titolo);
    box.setText(testoVisibile(testo));
    switch (pulsanti) {
    case Pulsanti::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Pulsanti::SiNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setIcon(QMessageBox::Question);
        break;
    case Pulsanti::SiNoAnnulla:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setIcon(QMessageBox::Question);
        break;
    }
    // button() gives null for a button the box does not have, so these lines must follow the
    // switch that sets them.
    if (auto* si = box.button(QMessageBox::Yes)) si->setText(QStringLiteral("Sì"));
    if (auto* annulla = box.button(QMessageBox::Cancel))
        annulla->setText(QStringLiteral("Annulla"));
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Risposta::Si;
    case QMessageBox::No:
        return Risposta::No;
    case QMessageBox::Cancel:
        return Risposta::Annulla;
    default:
        // Ok has no case of its own and arrives here, so a box with only that button answers Ok
        // however it is closed.
        return pulsanti == Pulsanti::Ok ? Risposta::Ok : Risposta::Annulla;
    }
}

// dati serves both ways: it sets up the request and then receives the outcome.
void InterazioneQt::avviaInput(DatiInput& dati) {
    RichiestaInput richiesta;
    richiesta.AvviaInput(dati);
    DialogoInput dialogo(richiesta, finestra);
    dialogo.exec();
    // A dialog closed without settling the request counts as cancelled; this must come before the
    // result is read.
    if (!richiesta.chiuso()) richiesta.annulla();
    richiesta.risultato(dati);
}

QString InterazioneQt::scegliData(const QString& data, bool annoBloccato, int anno,
                                 bool dataNulla) {
    Calendario calendario(data, sistema().oggi(), annoBloccato, anno);
    DialogoCalendario dialogo(calendario, dataNulla, finestra);
    dialogo.exec();
    // An empty string tells the caller that the dialog ended without the calendar being closed by
    // a choice.
    return calendario.chiuso() ? calendario.DataScelta() : QString();
}

QString InterazioneQt::impostaHelp(const QString& testo, int modo, double larghezza,
                                   double altezza, const QString& titolo, bool grassetto,
                                   int dimensione) {
    NoteHelp note(testo, modo, larghezza, altezza, titolo, grassetto, dimensione);
    DialogoHelp dialogo(note, finestra);
    dialogo.exec();
    // Unlike the calendar, the notes give a result even when the dialog was just dismissed, so
    // they are closed first.
    if (!note.chiuso()) note.chiudeDaTitolo();
    return note.risultato();
}

QString InterazioneQt::scegliCartella(const QString& cartellaIniziale,
                                     const std::function<bool(const QString&)>& okAbilitato,
                                     const QString& cartellaExplorer) {
    GestioneCartelle gestione(cartellaIniziale, okAbilitato, cartellaExplorer);
    DialogoGestioneCartelle dialogo(gestione, finestra);
    dialogo.exec();
    return gestione.chiuso() ? gestione.risultato() : QString();
}

QString InterazioneQt::scegliFile(SceltaFile modo, const QString& titolo, const QString& percorso,
                                 const QString& filtro) {
    QFileDialog dialogo(finestra, titolo);
    const bool salva = modo == SceltaFile::Salva;
    dialogo.setAcceptMode(salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialogo.setFileMode(salva ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!filtro.isEmpty()) dialogo.setNameFilter(filtro);
    const QFileInfo info(percorso);
    // An existing folder is only opened. Any other path is split: "/dati/prova.pdf" opens /dati
    // with prova.pdf proposed and, when saving, "copia" becomes "copia.pdf". An empty path leaves
    // the dialog's own starting folder.
    if (info.isDir()) {
        dialogo.setDirectory(percorso);
    } else if (!percorso.isEmpty()) {
        dialogo.setDirectory(info.absolutePath());
        dialogo.selectFile(info.fileName());
        // A name typed without its ending gets the proposed one.
        if (salva) dialogo.setDefaultSuffix(info.suffix());
    }
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
    return dialogo.selectedFiles().constFirst();
}

QStringList InterazioneQt::scegliFileMultipli(const QString& titolo, const QString& percorso,
                                             const QString& filtro) {
    QFileDialog dialogo(finestra, titolo);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setFileMode(QFileDialog::ExistingFiles);
    if (!filtro.isEmpty()) dialogo.setNameFilter(filtro);
    // Here the path is taken as a folder, with no file name split off; cancelling gives an empty
    // list.
    if (!percorso.isEmpty()) dialogo.setDirectory(percorso);
    if (dialogo.exec() != QDialog::Accepted) return {};
    return dialogo.selectedFiles();
}

// Returns the position of the chosen entry in voci, or -1 when cancelled; a predefinita out of
// range is ignored.
int InterazioneQt::scegliVoce(const QString& titolo, const QString& testo, const QStringList& voci,
                              int predefinita) {
    QInputDialog dialogo(finestra);
    dialogo.setWindowTitle(titolo.isEmpty() ? QString::fromUtf8(NOME_PROGRAMMA) : titolo);
    dialogo.setLabelText(testoVisibile(testo));
    dialogo.setOption(QInputDialog::UseListViewForComboBoxItems);
    dialogo.setComboBoxItems(voci);
    if (predefinita >= 0 && predefinita < voci.size()) dialogo.setTextValue(voci[predefinita]);
    dialogo.setOkButtonText(QStringLiteral("O.K."));
    dialogo.setCancelButtonText(QStringLiteral("Annulla"));
    if (auto* lista = dialogo.findChild<QListView*>()) lista->setAccessibleName(titolo);
    if (dialogo.exec() != QDialog::Accepted) return -1;
    // The dialog returns text, so the position is found by comparison and the entries must differ:
    // with "A", "B", "A" the third would give 0.
    return int(voci.indexOf(dialogo.textValue()));
}

bool SistemaQt::apreConProgrammaPredefinito(const QString& percorso) {
    // fromLocalFile keeps characters such as # and % as part of the file name, where parsing the
    // path as a URL would give them a meaning.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(percorso));
}
