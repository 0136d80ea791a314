/*
 * Shows the archive as a grid whose row 0 is the headings, and passes each accepted edit on to the
 * archive's own command.
 */
#include "registry/grigliaanagrafiche.h"

#include "registry/archivioanagrafiche.h"

int GrigliaAnagrafiche::righe() const {
    return archivio ? archivio->righe() + 1 : 1;
}

int GrigliaAnagrafiche::colonne() const {
    return COLONNE_ANAGRAFICA;
}

QString GrigliaAnagrafiche::cella(int riga, int colonna) const {
    if (colonna < 0 || colonna >= COLONNE_ANAGRAFICA) return {};
    static const QStringList intestazioni = intestazioniArchivio();
    if (riga == 0) return intestazioni[colonna];
    // Row 0 is already answered, so riga - 1 runs from 0 to the archive's last row.
    if (!archivio || riga < 1 || riga > archivio->righe()) return {};
    return archivio->cella(riga - 1, colonna);
}

bool GrigliaAnagrafiche::modificabile(int riga, int colonna) const {
    return archivio && !archivio->soloLettura() && riga >= 1 && riga <= archivio->righe() &&
           colonna >= 0 && colonna <= ULTIMA_COLONNA_MODIFICABILE;
}

void GrigliaAnagrafiche::modificaCella(int riga, int colonna, const QString& testo) {
    if (!modificabile(riga, colonna)) return;
    // The archive's modificaCella takes no position and writes to the current cell, so the
    // selection must be moved first; typing in grid row 3 selects archive row 2.
    if (archivio->rigaCorrente() != riga - 1 || archivio->colonnaCorrente() != colonna)
        archivio->selezionaCella(riga - 1, colonna);
    archivio->modificaCella(testo);
}
