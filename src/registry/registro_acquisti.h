#pragma once

#include "grid/riepilogo.h"
#include "registry/ammortamenti.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

// The purchases register of a year ("RegistroAcquisti.txt" in the year
// folder): line 1 the income tax window's values for that year (empty when
// none), then one purchase document per line, eleven fields separated by TAB,
// in register order. Code page 1252, CR LF, no quoting.

inline const QString FILE_REGISTRO = QStringLiteral("RegistroAcquisti.txt");
inline constexpr int CAMPI_REGISTRO = 11;

enum CampoRegistro {
    RegProtocollo = 0,    // "Prot."; empty without a registration date
    RegDataRegistrazione, // "dd/mm/yy" or "--/--/----"
    RegDataPagamento,     // "dd/mm/yy" or "--/--/----"
    RegNumero,            // document number, or "spese docum."
    RegDataEmissione,     // "dd/mm/yy" or "--/--/----"
    RegFornitore,         // caption, supplier string and rows
    RegImponibile,        // deductible taxable amount
    RegIva,               // deductible VAT
    RegTotaleDeducibile,  // total deductible
    RegTotaleDocumento,   // document total
    RegChiave,            // registration date "yyyymmdd" (sort key); 30001231 when not set
};

// The register file of a year folder (found whatever the letter case on disk).
QString percorsoRegistro(const QString& cartellaUtente, const QString& anno);

// The headings of the register grid (fields 0 to 9), one text each.
QStringList intestazioniRegistro();

class RegistroAcquisti {
public:
    enum class Vista { Registro, Beni };

    // CaricaLista: loads the register of a year of the user folder (and, the
    // first time or for another user, the user's assets), then computes the
    // depreciation and the summary. A missing file gives an empty register.
    // A file that cannot be read (a folder or a device in its place, too
    // large) is shown as empty too, after a message telling why; it returns
    // false, and the file is not written over until a load reads it.
    bool CaricaLista(const QString& cartellaUtente, int anno);
    // Why the register or the assets file of the last load could not be
    // read; empty when both were read (or are missing).
    QString erroreLettura() const;
    // The register's records from a file's bytes; the first line is the tax
    // situation line.
    void caricaBytes(const QByteArray& bytes);
    // The file's bytes: the tax situation line, then every record.
    QByteArray bytes() const;

    // SalvaRegistro: writes the register file of the year (the loaded one
    // when empty) from the records, or deletes it when there is no record and
    // no tax situation line; then writes the assets file. A failure is shown
    // and returns false.
    bool SalvaRegistro(const QString& anno = {});
    bool SalvaBeniAmmortizzabili();

    // The depreciation of the loaded year and the summary by payment month.
    void CalcolaAmmortamenti();
    void aggiornaRiepilogo();
    void ricalcola() {
        CalcolaAmmortamenti();
        aggiornaRiepilogo();
    }

    // "Aggiunge": an empty record at the end, made the current row.
    int aggiungeRigaVuota();
    // "Elimina": asks; removes the record and its assets, moves the later
    // protocols down by one (their assets with them), saves and recomputes.
    bool elimina(int indice);
    // Sorts the records by their sort key (documents with the same key keep
    // their order) and numbers them 1, 2, ... (an empty protocol without a
    // registration date); the assets follow their documents. Returns the new
    // position of the record that stood at `indice`.
    int ordinaERinumera(int indice);

    // The document of a record: protocol, number and registration date
    // ("dd/mm/yyyy").
    ChiaveDocumento chiaveDi(int indice) const;
    // The registration date of a record as "dd/mm/yyyy" (DATA_NULLA when not set).
    QString dataRegistrazione(int indice) const;
    // The year that two-digit years of a record are read against: its
    // registration year, else the register's year.
    int annoRiferimento(int indice) const;
    int numeroDocumenti() const { return int(documenti.size()); }

    // Views: register or assets ("lbAmmortamento_Click"). Going to an empty
    // assets list shows "La lista dei Beni Ammortizzabili è vuota" and fails;
    // leaving the assets view saves the assets file.
    bool cambiaVista();
    // The main window's close command: in the assets view it goes back to the
    // register view and returns false; otherwise true (the window may close).
    bool chiude();
    QString titolo() const;
    // The commands of the view shown: "Apre ed Edita il Documento
    // Selezionato" (in the assets view "Seleziona il Documento ...") needs a
    // record (an asset); "Elimina" deletes records and is enabled only in
    // the register view with a record; "Aggiunge" is always enabled (in the
    // assets view, "Fine Uso Anticipato ...", with an asset).
    bool apreAbilitato() const;
    bool eliminaAbilitato() const;
    bool aggiungeAbilitato() const;
    QString didascaliaAggiunge() const;
    QString didascaliaApre() const;
    // The main window's command, naming the other view.
    QString comandoVista() const;

    // "Seleziona il Documento che contiene i dati del Rigo Selezionato": the
    // record of an asset's document. When the asset was registered in another
    // year, selezionaAnno is asked to select that year (it returns false when
    // the year is not in the year list; selecting it loads this register
    // again). Not found: the previous year is selected again and "Il documento
    // che contiene i dati relativi al rigo selezionato non è stato
    // registrato." is shown. Found: the record becomes the current row and
    // the register view is shown.
    std::optional<int> trovaDocumentoDelBene(int indiceBene,
                                             const std::function<bool(int)>& selezionaAnno);

    QString cartellaUtente;
    int anno = 0;
    QVector<QStringList> documenti; // eleven fields each
    QString situazioneContabile;    // line 1 of the file
    BeniAmmortizzabili beni;
    TotaliAmmortamenti totali;
    GrigliaRiepilogo riepilogo;
    int rigaCorrente = -1;
    int beneCorrente = -1; // the asset selected in the assets view
    Vista vista = Vista::Registro;

private:
    QString cartellaBeniCaricati;
    bool beniCaricati = false;
    QString erroreRegistro;
};
