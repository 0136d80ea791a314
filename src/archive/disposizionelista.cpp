/*
 * Computes, reads and writes the list's layout. Reading and writing share one numbering of the
 * keys, three values for each grid and then the two flags, so a change of order on one side must
 * be made on the other.
 */
#include "archive/disposizionelista.h"

#include "platform/impostazioni.h"

#include <QMap>

#include <algorithm>

namespace {
QString chiave(int n) {
    return QStringLiteral("Posizione") + QString::number(n);
}
} // namespace

DisposizioneLista DisposizioneLista::daAltezze(int altezzaEtichetta,
                                               const std::array<int, 3>& altezze, bool note,
                                               bool proforma) {
    DisposizioneLista d;
    d.mostraNote = note;
    d.mostraProforma = proforma;
    // `alto` runs down the window. With a label of 255 and heights 2640, 1485 and 1485, the labels
    // stand at 25, 2970 and 4760 and the grids at 280, 3225 and 5015.
    int alto = ALTO_PRIMA_ETICHETTA;
    for (size_t i = 0; i < 3; ++i) {
        d.altoEtichetta[i] = alto;
        d.altoGriglia[i] = alto + altezzaEtichetta;
        d.altezzaGriglia[i] = altezze[i];
        alto = d.altoGriglia[i] + altezze[i] + DISTANZA;
    }
    return d;
}

std::optional<DisposizioneLista> leggeDisposizioneLista() {
    const QMap<QString, QString> valori = leggeSezione(APPLICAZIONE_POSIZIONI, SEZIONE_POSIZIONI);
    if (valori.isEmpty() || valori.value(chiave(1)).trimmed() != QLatin1String("25"))
        return std::nullopt;
    // A missing or non-numeric value reads as 0.
    const auto intero = [&](int n) { return valori.value(chiave(n)).trimmed().toInt(); };
    DisposizioneLista d;
    for (size_t i = 0; i < 3; ++i) {
        // Grid 0 reads keys 1 to 3, grid 1 keys 4 to 6, grid 2 keys 7 to 9.
        const int base = 1 + int(i) * 3;
        d.altoEtichetta[i] = intero(base);
        d.altoGriglia[i] = intero(base + 1);
        d.altezzaGriglia[i] =
            std::max(intero(base + 2), DisposizioneLista::ALTEZZA_MINIMA[i]);
    }
    const auto mostra = [&](int n) {
        const QString valore = valori.value(chiave(n)).trimmed();
        // A missing key counts as shown too, while text that is not a number converts to 0 and
        // hides the grid.
        return valore.isEmpty() || valore.toInt() != 0;
    };
    d.mostraNote = mostra(10);
    d.mostraProforma = mostra(11);
    return d;
}

void salvaDisposizioneLista(const DisposizioneLista& d) {
    eliminaSezione(APPLICAZIONE_POSIZIONI, SEZIONE_POSIZIONI);
    // Each call of `scrive` takes the next key, so the order of the calls decides what each key
    // means.
    int n = 1;
    const auto scrive = [&](int valore) {
        salvaImpostazione(APPLICAZIONE_POSIZIONI, SEZIONE_POSIZIONI, chiave(n++),
                          QString::number(valore));
    };
    for (size_t i = 0; i < 3; ++i) {
        scrive(d.altoEtichetta[i]);
        scrive(d.altoGriglia[i]);
        scrive(d.altezzaGriglia[i]);
    }
    scrive(d.mostraNote ? 1 : 0);
    scrive(d.mostraProforma ? 1 : 0);
}
