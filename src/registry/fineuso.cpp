/*
 * Works on a copy of one asset's end-of-use date and reason: the constructor takes it, scegliData
 * and annullaFineUso change only its date, and ok hands it to the asset and recomputes the
 * register.
 */
#include "registry/fineuso.h"

#include "platform/interazione.h"
#include "registry/registro_acquisti.h"
#include "registry/registro_campi.h"

FineUso::FineUso(RegistroAcquisti& registro, int bene) : reg(registro), indice(bene) {
    // An index outside the assets leaves both fields empty; ok repeats the test and then changes
    // nothing.
    if (indice < 0 || indice >= reg.beni.righe.size()) return;
    const QStringList& riga = reg.beni.righe[indice];
    data = toglieSpazi(riga.value(BeneDataFineUso));
    motivazione = riga.value(BeneMotivazione);
}

QString FineUso::titolo() {
    return QStringLiteral("Cessazione Ammortamento per FINE USO FORZATO");
}

bool FineUso::scegliData() {
    const QString scelta = ScegliData(data, false, 0, false);
    if (scelta.isEmpty() || scelta == QLatin1String("/")) return false;
    data = scelta;
    return true;
}

void FineUso::annullaFineUso() {
    data.clear();
}

void FineUso::ok() {
    if (indice < 0 || indice >= reg.beni.righe.size()) return;
    reg.beni.impostaFineUso(indice, data, motivazione);
    reg.ricalcola();
}
