#pragma once

#include <QString>

#include <array>
#include <optional>

// The layout of the document list that survives a restart: where its three
// grids stand and whether the credit-note and pro-forma grids are shown,
// kept as eleven values in the settings store (application "Orv_Fatture",
// section "Posizioni", keys "Posizione1" to "Posizione11"): the top of
// heading label 0, top and height of grid 0, the same three for grids 1 and
// 2, then the two "show" boxes (1 shown, 0 hidden). Sizes are twips.
struct DisposizioneLista {
    // The top of each grid's heading label, the top and the height of each grid.
    std::array<int, 3> altoEtichetta{};
    std::array<int, 3> altoGriglia{};
    std::array<int, 3> altezzaGriglia{};
    bool mostraNote = true;
    bool mostraProforma = true;

    bool operator==(const DisposizioneLista&) const = default;

    // The heading label of grid 0 stands this far from the window's top: a
    // stored layout whose first value differs is not the list's.
    static constexpr int ALTO_PRIMA_ETICHETTA = 25;
    // The gap between a grid and the heading label below it.
    static constexpr int DISTANZA = 50;
    // No grid becomes lower than this: the invoices 2640, the others 1485.
    static constexpr std::array<int, 3> ALTEZZA_MINIMA{2640, 1485, 1485};

    // The layout of grids of these heights under heading labels of the given
    // height, stacked from the top with their gaps.
    static DisposizioneLista daAltezze(int altezzaEtichetta, const std::array<int, 3>& altezze,
                                       bool note, bool proforma);
};

inline const QString APPLICAZIONE_POSIZIONI = QStringLiteral("Orv_Fatture");
inline const QString SEZIONE_POSIZIONI = QStringLiteral("Posizioni");

// The stored layout, only when the section exists and its first value is
// 25; heights read below a grid's minimum become the minimum, and an empty
// "show" value counts as 1.
std::optional<DisposizioneLista> leggeDisposizioneLista();
// Replaces the stored layout (any existing section is deleted first).
void salvaDisposizioneLista(const DisposizioneLista& disposizione);
