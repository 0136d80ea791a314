#pragma once

#include "invoice/elettronica/schedafatturaelettronica.h"

#include <QDialog>
#include <QMap>

class ArchivioAnagrafiche;
class GestioneComandi;
class QLabel;
class QLineEdit;
class QPushButton;

// "Dati per la Fattura Elettronica": the professional's values (VAT number,
// fiscal code, name, address, professional register, IBAN, next
// transmission number) and, when opened from the customer archive, the
// selected customer's recipient code and PEC. Each box shows beside it what
// is wrong with its value while it is typed.
//
// From the main window:   DialogoFatturaElettronica::apri(cartellaUtente, codFile, this);
// From the archive panel: DialogoFatturaElettronica::apriPerCliente(archivio, cartellaUtente,
//                                                                   codFile, this);
class DialogoFatturaElettronica : public QDialog {
    Q_OBJECT
public:
    explicit DialogoFatturaElettronica(SchedaFatturaElettronica& scheda,
                                       QWidget* genitore = nullptr);

    // Opens the dialog modally on the user's values.
    static void apri(const QString& cartellaUtente, const QString& codFile,
                     QWidget* genitore = nullptr);
    // Opens it on the archive's selected customer too: the recipient code
    // and PEC chosen go into the archive's row (saved with the archive).
    // True when they changed.
    static bool apriPerCliente(ArchivioAnagrafiche& archivio, const QString& cartellaUtente,
                               const QString& codFile, QWidget* genitore = nullptr);

    QLineEdit* casella(CampoFatturaElettronica campo) const { return caselle.value(campo); }

    // The controls from the values.
    void aggiorna();

protected:
    void reject() override;

private:
    QWidget* creaProfessionista();
    QWidget* creaCliente();
    void comando(int indice);

    SchedaFatturaElettronica& scheda;
    GestioneComandi* barra = nullptr;
    QMap<CampoFatturaElettronica, QLineEdit*> caselle;
    QMap<CampoFatturaElettronica, QLabel*> motivi;
    QLineEdit* txtCodiceDestinatario = nullptr;
    QLineEdit* txtPec = nullptr;
    QLabel* lbMotivoCodice = nullptr;
    QLabel* lbMotivoPec = nullptr;
    QLabel* lbDaCompletare = nullptr;
};
