#pragma once

#include "grid/sorgentegriglia.h"

class ArchivioAnagrafiche;

// The customer or supplier archive as its window's grid shows it: the nine
// headings as the fixed first row, then the archive's rows (grid row r is
// the archive's row r - 1). Columns 0 to 5 take the in-place editor, none
// while the archive is open read-only; the window hides columns 6 to 8.
// Without an archive (the window closed) the grid is its heading row.
class GrigliaAnagrafiche : public SorgenteGriglia {
public:
    explicit GrigliaAnagrafiche(ArchivioAnagrafiche* mostrato = nullptr) : archivio(mostrato) {}

    void imposta(ArchivioAnagrafiche* nuovo) { archivio = nuovo; }

    int righe() const override;
    int colonne() const override;
    QString cella(int riga, int colonna) const override;
    bool modificabile(int riga, int colonna) const override;
    // The editor's text goes to the archive's current cell (the cell is
    // made current first when the grid stands elsewhere).
    void modificaCella(int riga, int colonna, const QString& testo) override;

    // The last column the editor reaches.
    static constexpr int ULTIMA_COLONNA_MODIFICABILE = 5;

private:
    ArchivioAnagrafiche* archivio;
};
