/*
 * Turns a window kind or a toolbar command into a window, or into the name shown for it in
 * messages. Both creator functions answer null for every input, so a caller must test the result
 * before using it and can take the text for its message from nomeFinestra.
 */
#include "shell/finestre/fabbricafinestre.h"

#include "shell/finestre/finestrafiglia.h"
#include "shell/finestre/mdifatture.h"

#include <QDialog>

FinestraFiglia* creaFinestraFiglia(Finestra tipo, MdiFatture& principale) {
    switch (tipo) {
    case Finestra::Lista:     // the year's document list
    case Finestra::Documento: // the invoice editor
    case Finestra::Registro:  // the purchases register
    case Finestra::Quadro:    // the income tax window
    case Finestra::Nessuna:
        break;
    }
    return nullptr;
}

QDialog* creaDialogo(ComandoFile comando, MdiFatture& principale) {
    switch (comando) {
    case ComandoFile::Clienti:       // the customer archive
    case ComandoFile::Fornitori:     // the supplier archive
    case ComandoFile::Intestazione:  // the letterhead editor
    case ComandoFile::Dichiarazioni: // the rates and standard texts
    case ComandoFile::CodiceFiscale: // the fiscal code dialog
    default:
        break;
    }
    return nullptr;
}

// The cases stand without a default, so a compiler that checks switches over enums can point out a
// kind added later. Nessuna gives an empty string.
QString nomeFinestra(Finestra tipo) {
    switch (tipo) {
    case Finestra::Lista:
        return QStringLiteral("Gestione Fatture Clienti");
    case Finestra::Documento:
        return QStringLiteral("Documento");
    case Finestra::Registro:
        return QStringLiteral("Registro Acquisti");
    case Finestra::Quadro:
        return QStringLiteral("Calcolo IRPEF");
    case Finestra::Nessuna:
        break;
    }
    return {};
}

// Commands other than these five give an empty string.
QString nomeFinestra(ComandoFile comando) {
    switch (comando) {
    case ComandoFile::Clienti:
        return QStringLiteral("Archivio Clienti");
    case ComandoFile::Fornitori:
        return QStringLiteral("Archivio Fornitori");
    case ComandoFile::Intestazione:
        return QStringLiteral("Intestazione");
    case ComandoFile::Dichiarazioni:
        return QStringLiteral("IVA, Contributi ed Altro");
    case ComandoFile::CodiceFiscale:
        return QStringLiteral("Codice Fiscale");
    default:
        return {};
    }
}
