#pragma once

#include "grid/sorgentegriglia.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHash>

// The one table model over a SorgenteGriglia: the place where the grid's row
// numbers (fixed heading rows first) meet Qt's (data rows only; the heading
// rows are drawn by the grid's header). Cells are shown as the source holds
// them, line breaks included; colours, weight and alignment come from the
// source, or from ColoraRiga, which paints cells by position as the older
// grids did (the paint stays with the cell, not with its text).
class ModelloGriglia : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModelloGriglia(SorgenteGriglia& sorgente, QObject* genitore = nullptr);

    SorgenteGriglia& sorgente() const { return fonte; }
    int righeFisse() const { return fisse; }

    // Grid row <-> Qt row.
    int rigaQt(int riga) const { return riga - fisse; }
    int rigaGriglia(int rigaQt) const { return rigaQt + fisse; }
    QModelIndex indice(int riga, int colonna) const { return index(rigaQt(riga), colonna); }

    int rowCount(const QModelIndex& genitore = {}) const override;
    int columnCount(const QModelIndex& genitore = {}) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation orientamento,
                        int ruolo = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

    // The source changed: rows added or removed at the end, every cell and
    // heading shown anew.
    void aggiorna();
    void aggiornaCella(int riga, int colonna);
    void aggiornaRiga(int riga);

    // The font the cells are drawn with (bold cells take its bold form).
    void impostaFont(const QFont& font) { carattere = font; }

    // ColoraRiga's paint of one cell; a colour of 0 keeps the source's.
    void coloraCella(int riga, int colonna, ColoreCella sfondo, ColoreCella testo, bool grassetto);
    void togliColori();

    // The text, colours and weight of any cell, heading rows included.
    QString testo(int riga, int colonna) const;
    QColor coloreSfondo(int riga, int colonna) const;
    QColor coloreTesto(int riga, int colonna) const;
    bool grassetto(int riga, int colonna) const;
    Qt::Alignment allineamento(int riga, int colonna) const;

    static QColor colore(ColoreCella colore) { return QColor::fromRgba(colore); }

private:
    struct Tinta {
        ColoreCella sfondo = NESSUN_COLORE;
        ColoreCella testo = NESSUN_COLORE;
        bool grassetto = false;
    };
    const Tinta* tinta(int riga, int colonna) const;

    SorgenteGriglia& fonte;
    int fisse = 0;
    int righeQt = 0;
    int colonneQt = 0;
    QFont carattere;
    QHash<quint64, Tinta> tinte;
};
