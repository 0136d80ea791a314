#include "shell/finestre/fabbricafinestre.h"

#include "archive/finestre/finestralistadocumenti.h"
#include "invoice/finestre/dialogodichiarazioni.h"
#include "invoice/finestre/finestrafattura.h"
#include "registry/finestre/dialogocodicefiscale.h"
#include "registry/finestre/finestraanagrafiche.h"
#include "registry/finestre/finestraregistro.h"
#include "shell/finestre/dialogointestazione.h"
#include "shell/finestre/finestrafiglia.h"
#include "shell/finestre/mdifatture.h"
#include "tax/finestre/finestraquadro.h"

#include <QDialog>

FinestraFiglia* creaFinestraFiglia(Finestra tipo, MdiFatture& principale) {
    const auto comando = [&principale](int k) { principale.wlFile_Click(k); };
    switch (tipo) {
    case Finestra::Lista: { // the year's document list
        auto* lista = new FinestraListaDocumenti(principale.comandi());
        lista->impostaComandoPrincipale(comando);
        return lista;
    }
    case Finestra::Documento: { // the invoice editor
        auto* editor = new FinestraFattura(principale.comandi());
        editor->impostaComandoPrincipale(comando);
        editor->impostaDialogoDichiarazioni(qobject_cast<DialogoDichiarazioni*>(
            principale.dialogo(ComandoFile::Dichiarazioni)));
        return editor;
    }
    case Finestra::Registro: { // the purchases register
        auto* registro = new FinestraRegistro(principale.comandi());
        // A purchase document's supplier comes from the supplier archive.
        registro->impostaArchivioFornitori([&principale, registro](const QString& fornitore) {
            return FinestraAnagrafiche::scegliFornitore(principale.stato(), fornitore,
                                                        registro->window());
        });
        return registro;
    }
    case Finestra::Quadro: // the income tax window
        return new FinestraQuadro(principale.comandi());
    case Finestra::Nessuna:
        break;
    }
    return nullptr;
}

QDialog* creaDialogo(ComandoFile comando, MdiFatture& principale) {
    switch (comando) {
    case ComandoFile::Dichiarazioni: // the rates and standard texts
        return new DialogoDichiarazioni(principale.stato(), &principale);
    case ComandoFile::Clienti: // the customer archive
        return new FinestraAnagrafiche(TipoArchivio::Clienti, principale.stato(),
                                       &principale.comandi(), &principale);
    case ComandoFile::Fornitori: // the supplier archive
        return new FinestraAnagrafiche(TipoArchivio::Fornitori, principale.stato(),
                                       &principale.comandi(), &principale);
    case ComandoFile::CodiceFiscale: // the fiscal code dialog
        return new DialogoCodiceFiscale(&principale);
    case ComandoFile::Intestazione: // the letterhead editor
        return new DialogoIntestazione(principale.comandi(), &principale);
    default:
        break;
    }
    return nullptr;
}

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
