#pragma once

#include "system/notehelp.h"

#include <QDialog>

#include <functional>

class QPlainTextEdit;
class QPushButton;

// The help notes (frmSoloHelp): Text1 with the notes, cmdOK(0) "O.K." and
// cmdStampaNote "Stampa queste Note", or cmdOK(1) / cmdOK(2) "SI" / "NO"
// ("O.K." / "Annulla"). Always on top; on showing it shrinks to its text.
class DialogoHelp : public QDialog {
    Q_OBJECT
public:
    explicit DialogoHelp(NoteHelp& note, QWidget* genitore = nullptr);

    // How "Stampa queste Note" prints its lines (the default printer unless
    // replaced).
    void impostaStampa(std::function<bool(const QStringList&)> stampa) {
        stampaRighe = std::move(stampa);
    }

    void reject() override;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void adattaAlTesto();

    NoteHelp& note;
    QPlainTextEdit* text1 = nullptr;
    QPushButton* cmdOK[3] = {};
    QPushButton* cmdStampaNote = nullptr;
    std::function<bool(const QStringList&)> stampaRighe;
};
