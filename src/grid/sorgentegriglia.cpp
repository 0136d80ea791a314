/*
 * Lets a grid's rows be exchanged and read as text, and supplies a source that keeps its cells in
 * memory. ScambiaRighe only decides which neighbour is allowed and leaves the exchange to the
 * source's virtual scambiaRighe. TabellaTesti holds texts, hidden flags and column alignments in
 * separate vectors, and its accessors ignore indexes outside them.
 */
#include "grid/sorgentegriglia.h"

#include <QStringList>

void SorgenteGriglia::scambiaRighe(int prima, int seconda) {
    for (int c = 0; c < colonne(); ++c) {
        const QString a = cella(prima, c);
        // Both writes go through modificaCella, so a source that reformats or refuses a text does
        // so here too.
        modificaCella(prima, c, cella(seconda, c));
        modificaCella(seconda, c, a);
    }
}

int ScambiaRighe(SorgenteGriglia& griglia, int riga, int direzione, int coda) {
    const int prima = griglia.righeFisse();
    const int limite = griglia.righe() - coda;
    int partner = -1;
    // With one fixed row, 5 rows and coda 1, limite is 4: row 1 cannot go up, row 3 can go up but
    // not down, and row 4 does not move.
    if (direzione == SCAMBIA_SU && riga > prima && riga < limite)
        partner = riga - 1;
    else if (direzione == SCAMBIA_GIU && riga >= prima && riga < limite - 1)
        partner = riga + 1;
    if (partner < 0) return -1;
    griglia.scambiaRighe(riga, partner);
    return partner;
}

QString LeggeRiga(const SorgenteGriglia& griglia, int riga, int primaColonna, int ultimaColonna) {
    if (riga < 0 || riga >= griglia.righe()) return {};
    const int ultima = ultimaColonna <= 0 ? griglia.colonne() - 1 : ultimaColonna;
    QStringList celle;
    for (int c = qMax(0, primaColonna); c <= ultima && c < griglia.colonne(); ++c)
        celle << griglia.cella(riga, c);
    return celle.join(QLatin1Char('\t'));
}

TabellaTesti::TabellaTesti(int righe, int colonne, int righeFisse)
    : numeroColonne(colonne), fisse(righeFisse) {
    // The column count is fixed at construction, so the alignments are sized once.
    allineamenti.assign(size_t(qMax(0, colonne)), AllineamentoCella::Sinistra);
    impostaRighe(righe);
}

QString TabellaTesti::cella(int riga, int colonna) const {
    if (riga < 0 || riga >= righe() || colonna < 0 || colonna >= numeroColonne) return {};
    return celle[size_t(riga)][size_t(colonna)];
}

void TabellaTesti::modificaCella(int riga, int colonna, const QString& testo) {
    if (riga < 0 || riga >= righe() || colonna < 0 || colonna >= numeroColonne) return;
    celle[size_t(riga)][size_t(colonna)] = testo;
}

bool TabellaTesti::rigaNascosta(int riga) const {
    return riga >= 0 && size_t(riga) < nascoste.size() && nascoste[size_t(riga)];
}

AllineamentoCella TabellaTesti::allineamento(int riga, int colonna) const {
    return colonna >= 0 && size_t(colonna) < allineamenti.size() ? allineamenti[size_t(colonna)]
                                                                 : AllineamentoCella::Sinistra;
}

void TabellaTesti::impostaRighe(int righe) {
    // Rows that remain keep their texts; only added rows start empty. nascoste has to follow the
    // same size, because the hidden-row methods check against it.
    celle.resize(size_t(qMax(0, righe)), std::vector<QString>(size_t(qMax(0, numeroColonne))));
    nascoste.resize(celle.size(), false);
}

void TabellaTesti::nascondeRiga(int riga, bool nascosta) {
    if (riga >= 0 && size_t(riga) < nascoste.size()) nascoste[size_t(riga)] = nascosta;
}

void TabellaTesti::impostaAllineamento(int colonna, AllineamentoCella allineamento) {
    if (colonna >= 0 && size_t(colonna) < allineamenti.size())
        allineamenti[size_t(colonna)] = allineamento;
}
