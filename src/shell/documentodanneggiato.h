#pragma once

#include "platform/filesistema.h"
#include "shell/filedocumento.h"

#include <QString>

// A document opened in the editor from a damaged file. The editor shows what
// could be read, after a warning; the first time the file is written over
// (a save, or the save asked when the document is closed) the damaged file
// is first kept beside it as "<name>.danneggiato", so that nothing of it is
// lost. The copy is made once for each opening.
class DocumentoDanneggiato {
public:
    // A document has been opened: remembers it when its file is damaged and
    // shows the warning. True when it is damaged.
    bool apertura(const QString& percorso, const EsitoLetturaDocumento& esito);
    // The document is closed (or another one is opened).
    void chiusura();

    bool attivo() const { return !motivo_.isEmpty(); }
    const QString& motivo() const { return motivo_; }
    // The copy kept so far (empty before the first save).
    const QString& copia() const { return copia_; }

    // Before the file at percorso is replaced by the open document: the first
    // time, the damaged file there is copied beside it. A failed copy stops
    // the save (the reason in the Esito). Nothing to do for a whole document.
    Esito primaDelSalvataggio(const QString& percorso);

private:
    QString motivo_;
    QString copia_;
    bool copiaFatta = false;
};

// The name the damaged file is kept under: "<name>.danneggiato", or with
// ".2", ".3", ... after it when an earlier copy is already there (never
// replaced). Such names are never taken for documents.
QString percorsoCopiaDanneggiata(const QString& percorso);

// The warning shown when a damaged document is opened.
QString avvisoDocumentoDanneggiato(const QString& percorso, const QString& motivo);
