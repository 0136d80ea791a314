#pragma once

#include <QString>

// Removes repeated separators (CR LF when empty) at the start ("p"), at the
// end (empty "dove") or at both ends ("pd" or any other value). At the end,
// the blanks before each removed separator go too.
void toglieAcapo(QString& testo, const QString& dove = {}, const QString& separatore = {});

// Makes an existing file writable again (clears read-only and the like).
void ToglieSoloLettura(const QString& percorso);
