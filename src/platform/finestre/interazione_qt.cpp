#include "platform/finestre/interazione_qt.h"

#include "shell/versione.h"
#include "util/finestre/dialogocalendario.h"
#include "util/finestre/dialogoinput.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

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
        return pulsanti == Pulsanti::Ok ? Risposta::Ok : Risposta::Annulla;
    }
}

void InterazioneQt::avviaInput(DatiInput& dati) {
    RichiestaInput richiesta;
    richiesta.AvviaInput(dati);
    DialogoInput dialogo(richiesta, finestra);
    dialogo.exec();
    if (!richiesta.chiuso()) richiesta.annulla();
    richiesta.risultato(dati);
}

QString InterazioneQt::scegliData(const QString& data, bool annoBloccato, int anno,
                                 bool dataNulla) {
    Calendario calendario(data, sistema().oggi(), annoBloccato, anno);
    DialogoCalendario dialogo(calendario, dataNulla, finestra);
    dialogo.exec();
    return calendario.chiuso() ? calendario.DataScelta() : QString();
}

QString InterazioneQt::impostaHelp(const QString& testo, int modo, double, double,
                                   const QString& titolo, bool grassetto, int) {
    QDialog dialogo(finestra);
    dialogo.setWindowTitle(titolo.isEmpty() ? QStringLiteral("H E L P") : titolo);
    auto* layout = new QVBoxLayout(&dialogo);
    auto* area = new QPlainTextEdit(testoVisibile(testo), &dialogo);
    area->setReadOnly(true);
    QFont carattere = area->font();
    carattere.setBold(grassetto);
    area->setFont(carattere);
    layout->addWidget(area);
    auto* pulsanti = new QDialogButtonBox(&dialogo);
    if (modo >= 2) {
        pulsanti->addButton(modo == 3 ? QStringLiteral("O.K.") : QStringLiteral("SI"),
                            QDialogButtonBox::AcceptRole);
        pulsanti->addButton(modo == 3 ? QStringLiteral("Annulla") : QStringLiteral("NO"),
                            QDialogButtonBox::RejectRole);
    } else {
        pulsanti->addButton(QStringLiteral("O.K."), QDialogButtonBox::AcceptRole);
    }
    QObject::connect(pulsanti, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    QObject::connect(pulsanti, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    layout->addWidget(pulsanti);
    const bool accettato = dialogo.exec() == QDialog::Accepted;
    if (!accettato && modo >= 2) return QStringLiteral("annulla");
    return testo;
}

QString InterazioneQt::scegliCartella(const QString& cartellaIniziale,
                                     const std::function<bool(const QString&)>& okAbilitato) {
    const QString scelta = QFileDialog::getExistingDirectory(
        finestra, QStringLiteral("Sfoglia Cartelle"), cartellaIniziale);
    if (scelta.isEmpty() || (okAbilitato && !okAbilitato(scelta))) return {};
    return scelta;
}

bool SistemaQt::apreConProgrammaPredefinito(const QString& percorso) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(percorso));
}
