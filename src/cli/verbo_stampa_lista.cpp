#include "archive/datistampalista.h"
#include "cli/comandi.h"
#include "cli/lista_cli.h"
#include "cli/stampa_cli.h"
#include "platform/filesistema.h"
#include "shell/nomi.h"

// stampa-lista CARTELLA_UTENTE ANNO -o FILE.rtf
// Writes the print of the year's document list ("Stampa Lista"): invoices
// and credit notes with their sums and the grand total. A year without
// documents gives the program's message and writes nothing.
namespace {
const QString USO =
    QStringLiteral("stampa-lista CARTELLA_UTENTE ANNO -o FILE.rtf [--accetta-danneggiato]");

int stampaLista(const QStringList& argomenti) {
    QString cartella;
    ListaDocumenti lista{cartella};
    Argomenti a;
    if (const auto esito =
            componeListaDaArgomenti(conOpzioneBreve(argomenti), QStringLiteral("stampa-lista"),
                                    {QStringLiteral("o")}, cartella, lista, a))
        return *esito;
    const QString uscita = a.valore(QStringLiteral("o"));
    if (uscita.isEmpty())
        return usoErrato(QStringLiteral("manca il file da scrivere (-o FILE.rtf)"));
    if (const QString errore = motivoUscitaNonAmmessa(uscita); !errore.isEmpty())
        return usoErrato(errore);
    const DatiStampaLista dati = datiStampaLista(lista);
    if (dati.vuota()) {
        scriveErrore(MESSAGGIO_LISTA_VUOTA);
        return int(Fallito);
    }
    if (const Esito esito = scriveFileAtomico(uscita, rtfLista(dati)); !esito) {
        scriveErrore(QStringLiteral("Il file ") + uscita +
                     QStringLiteral(" non si può scrivere: ") + esito.errore);
        return int(Fallito);
    }
    return int(Riuscito);
}

RegistraVerbo verbo(QStringLiteral("stampa-lista"), USO, stampaLista);
} // namespace
