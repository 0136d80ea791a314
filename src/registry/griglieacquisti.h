#pragma once

#include "grid/sorgentegriglia.h"
#include "registry/acquisti_righi.h"

class DocumentoAcquisto;
class RegistroAcquisti;

// The purchases' grids as the grid framework shows them: the rows of a
// purchase document, the register's records and the depreciable assets.
// Each reads its logic object as it stands; the windows refresh the view
// after every change.

// The rows of a purchase document (frmAcquisti, FGrid1): ten columns, row 0
// the headings, row 1 the totals ("TOTALI ---> "), data rows from 2. The
// computed columns 5, 7, 8 and 9 take no typing; every change of the editor
// goes through the document's typing rules, whose last outcome is kept (the
// window shows the editor's corrected text when the rules changed it).
class GrigliaDocumentoAcquisto : public SorgenteGriglia {
public:
    static constexpr int RIGHE_FISSE = 2;
    static constexpr int RIGA_TOTALI = 1;

    explicit GrigliaDocumentoAcquisto(DocumentoAcquisto& documento) : doc(documento) {}

    int righe() const override;
    int colonne() const override { return COLONNE_ACQUISTO; }
    int righeFisse() const override { return RIGHE_FISSE; }
    QString cella(int riga, int colonna) const override;
    bool modificabile(int riga, int colonna) const override;
    void modificaCella(int riga, int colonna, const QString& testo) override;
    ColoreCella sfondo(int riga, int colonna) const override;
    AllineamentoCella allineamento(int riga, int colonna) const override;

    // What the last change of the editor stored (CellaDigitata).
    const CellaDigitata& ultimaDigitazione() const { return ultima; }

    // Grid row of a data row of the document, and back.
    static int rigaGriglia(int rigo) { return rigo + RIGHE_FISSE; }
    static int rigoDocumento(int riga) { return riga - RIGHE_FISSE; }

    // The headings, their lines separated by CR LF.
    static QString intestazione(int colonna);

private:
    DocumentoAcquisto& doc;
    CellaDigitata ultima;
};

// The register's records (frmRegistro, FGrid1): two heading rows whose equal
// neighbours are merged ("Registrazione" over "Prot." and "Data", "Data di
// pagamento" over both rows, ...), one record a row, the supplier's caption
// in column 5 and the sort key in the hidden column 10. Read-only.
class GrigliaRegistro : public SorgenteGriglia {
public:
    static constexpr int RIGHE_FISSE = 2;

    explicit GrigliaRegistro(const RegistroAcquisti& registro) : reg(registro) {}

    int righe() const override;
    int colonne() const override;
    int righeFisse() const override { return RIGHE_FISSE; }
    QString cella(int riga, int colonna) const override;
    bool modificabile(int, int) const override { return false; }
    void modificaCella(int, int, const QString&) override {}
    AllineamentoCella allineamento(int riga, int colonna) const override;
    bool unisceIntestazioni() const override { return true; }

private:
    const RegistroAcquisti& reg;
};

// The depreciable assets (frmRegistro, FGrid3): one heading row, one asset a
// row, the sort key in the hidden column 11. Read-only.
class GrigliaBeni : public SorgenteGriglia {
public:
    explicit GrigliaBeni(const RegistroAcquisti& registro) : reg(registro) {}

    int righe() const override;
    int colonne() const override;
    QString cella(int riga, int colonna) const override;
    bool modificabile(int, int) const override { return false; }
    void modificaCella(int, int, const QString&) override {}
    AllineamentoCella allineamento(int riga, int colonna) const override;

private:
    const RegistroAcquisti& reg;
};
