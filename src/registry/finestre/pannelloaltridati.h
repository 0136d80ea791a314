#pragma once

#include <QGroupBox>
#include <QVector>

#include <array>

class ArchivioAnagrafiche;
class QLineEdit;
class QListWidget;
class QPushButton;

// The panel of further data under the archive's grid: the identifier boxes
// with "<-- Calcola" (the fiscal code dialog) and, for customers, the
// electronic invoice's recipient code and PEC; the four phone boxes; the
// e-mail boxes with the list of the row's addresses and its four buttons.
// The boxes show the archive's current row (ArchivioAnagrafiche::altriDati)
// and write it through the archive's commands.
//
// Three groups of boxes: the identifiers, the phones, the e-mail boxes. F2
// moves to the next group (from the last one the window takes the focus
// back to its grid: versoGriglia); Enter, Down and Tab move to the next box
// of a group, Up and Shift+Tab to the previous one, wrapping around. The box
// with the focus is yellow.
class PannelloAltriDati : public QGroupBox {
    Q_OBJECT
public:
    explicit PannelloAltriDati(QWidget* genitore = nullptr);
    ~PannelloAltriDati() override;

    // The archive shown (null: none, the window is closed); the user's
    // folder and the municipalities file, for the electronic invoice's dialog.
    void imposta(ArchivioAnagrafiche* archivio, const QString& cartellaUtente,
                 const QString& codFile);
    // The boxes and the list from the archive's current row.
    void aggiorna();
    // F2 from the grid: the focus to "Partita IVA".
    void primoGruppo();
    // A box, the list or a button of the panel has the focus.
    bool haIlFuoco() const;
    // The phones typed in the box that has the focus reach the row, as when
    // the box is left (before a save or a hand-over made from the keyboard).
    void completaTelefoni();

Q_SIGNALS:
    // The row or the long-content field changed: the window refreshes.
    void cambiato();
    // F2 from the e-mail group.
    void versoGriglia();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    QWidget* creaIdentificativi();
    QWidget* creaTelefoni();
    QWidget* creaEmail();
    QLineEdit* creaCasella(const QString& nome, const QString& accessibile, int gruppo);
    void fuocoCambiato(QWidget* nuovo);
    void calcolaCodiceFiscale();
    void datiFatturaElettronica();
    // Runs a command of the archive, then refreshes the panel and the window.
    template <typename Comando>
    void esegue(Comando comando);

    ArchivioAnagrafiche* archivio = nullptr;
    QString cartellaUtente;
    QString codFile;
    QLineEdit* txtPartitaIva = nullptr;
    QLineEdit* txtCodiceFiscale = nullptr;
    QPushButton* cmdCalcola = nullptr;
    QPushButton* cmdFatturaElettronica = nullptr;
    std::array<QLineEdit*, 4> txtTelefono{};
    QLineEdit* txtEmailLocale = nullptr;
    QLineEdit* txtEmailDominio = nullptr;
    QListWidget* lstEmail = nullptr;
    std::array<QPushButton*, 4> cmdEmail{}; // up, down, "Aggiunge", "Rimuove"
    QVector<QVector<QLineEdit*>> gruppi;
    bool inAggiornamento = false;
};
