#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class RegistroAcquisti;

// Shared by the verbs that read a user's purchases register: CARTELLA_UTENTE
// ANNO checked and the register of that year loaded (with the year's
// currency). Returns the exit code when the arguments are wrong, the user
// folder does not exist or the register or assets file cannot be read (the
// reason on stderr), nothing when the register is loaded.
std::optional<int> caricaRegistroDaArgomenti(const QStringList& argomenti, const QString& verbo,
                                             RegistroAcquisti& registro);

// The three depreciation totals, one "label TAB value" line each.
void stampaTotaliAmmortamenti(const RegistroAcquisti& registro);
