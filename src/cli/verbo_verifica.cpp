#include "cli/comandi.h"
#include "cli/documenti_cli.h"

#include "platform/blocco.h"
#include "platform/filesistema.h"
#include "shell/nomi.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <map>

// verifica PERCORSO [--salva-in CARTELLA]
// Checks a document file, or every document under a folder (sub-folders
// too, so that a whole archive can be checked): OK, ANTICO (an older layout
// that a save rewrites) or NON VALIDO with the reason; a path too long for
// the system, or a folder that cannot be listed, is reported too. With
// --salva-in, what saving each valid document would write goes under that
// folder, at the same relative path, only where no file is yet; the
// originals are never written.
namespace {
struct Esplorazione {
    QStringList documenti; // relative paths
    QStringList problemi;  // lines to print: a relative path and why it was not checked
};

QString relativo(const QString& radice, const QString& percorso) {
    return percorso.mid(radice.size() + 1);
}

// Walks the folder without following links to folders (no loops), each
// folder listed once; nothing under it is skipped silently.
Esplorazione documentiSotto(const QString& radice) {
    Esplorazione trovati;
    QStringList daVisitare{radice};
    while (!daVisitare.isEmpty()) {
        const QString cartella = daVisitare.takeLast();
        if (const Esito esito = controllaCartella(cartella); !esito) {
            const QString nome =
                cartella == radice ? QStringLiteral(".") : relativo(radice, cartella);
            trovati.problemi << testoVisibile(nome) + QStringLiteral(": NON VERIFICATO (") +
                                    testoVisibile(esito.errore) + QLatin1Char(')');
            continue;
        }
        const QDir dir(cartella);
        for (const QString& voce : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                 QDir::NoDotAndDotDot)) {
            const QString completo = cartella + QLatin1Char('/') + voce;
            // What the system cannot open by its path is said, never skipped.
            if (percorsoTroppoLungo(completo + QLatin1Char('/'))) {
                trovati.problemi << testoVisibile(relativo(radice, completo)) +
                                        QStringLiteral(": NON VERIFICATO (percorso troppo lungo "
                                                       "per il sistema: %1 caratteri)")
                                            .arg(completo.size());
                continue;
            }
            const QFileInfo info(completo);
            if (info.isDir() && !info.isSymLink())
                daVisitare << completo;
            else if (riconosceNomeDocumento(voce))
                trovati.documenti << relativo(radice, completo);
        }
    }
    trovati.documenti.sort();
    trovati.problemi.sort();
    return trovati;
}

// The user folder a path lies in: the nearest existing folder above it
// named "Id_…"; empty when none.
QString cartellaUtenteSopra(const QString& percorso) {
    for (QString cartella = QFileInfo(percorso).absolutePath();;) {
        if (QFileInfo(cartella).fileName().startsWith(QLatin1String("Id_"), Qt::CaseInsensitive) &&
            esisteCartella(cartella))
            return cartella;
        const QString sopra = QFileInfo(cartella).absolutePath();
        if (sopra == cartella) return {};
        cartella = sopra;
    }
}

int verifica(const QStringList& argomenti) {
    Argomenti a;
    if (!a.analizza(argomenti, {QStringLiteral("salva-in")})) return usoErrato(a.errore);
    if (a.posizionali.size() != 1)
        return usoErrato(QStringLiteral("verifica vuole un file documento o una cartella"));
    // Absolute from here on: a relative path is joined once only.
    const QString percorso = QDir::cleanPath(QFileInfo(a.posizionali.front()).absoluteFilePath());
    const QString destinazione =
        a.ha(QStringLiteral("salva-in"))
            ? QDir::cleanPath(QFileInfo(a.valore(QStringLiteral("salva-in"))).absoluteFilePath())
            : QString();
    if (a.ha(QStringLiteral("salva-in")) && a.valore(QStringLiteral("salva-in")).isEmpty())
        return usoErrato(QStringLiteral("manca la cartella di --salva-in"));

    QString radice;
    Esplorazione trovati;
    if (esisteCartella(percorso)) {
        radice = percorso;
        trovati = documentiSotto(percorso);
    } else if (esiste(percorso)) {
        radice = QFileInfo(percorso).absolutePath();
        trovati.documenti << QFileInfo(percorso).fileName();
    } else {
        scriveErrore(QStringLiteral("Il percorso ") + testoVisibile(percorso) +
                     QStringLiteral(" non esiste."));
        return Fallito;
    }
    // The originals are never overwritten: the folders are compared as what
    // they are on disk (links and aliases resolved), and so is every file
    // before it is written.
    if (!destinazione.isEmpty() && stessoFile(destinazione, radice))
        return usoErrato(QStringLiteral(
            "la cartella di --salva-in deve essere diversa da quella dei documenti"));
    if (trovati.documenti.isEmpty() && trovati.problemi.isEmpty()) {
        scriveRiga(QStringLiteral("Nessun documento in ") + testoVisibile(percorso));
        return Riuscito;
    }
    QSet<QString> originali;
    for (const QString& documento : trovati.documenti)
        originali.insert(identitaFile(radice + QLatin1Char('/') + documento));

    // The user folders written into, each under its lock as the window
    // program would take it; those held by another program, with who.
    std::map<QString, Blocco> blocchi;
    std::map<QString, QString> occupate;
    bool tuttiValidi = trovati.problemi.isEmpty();
    for (const QString& riga : trovati.problemi) scriveRiga(riga);
    for (const QString& documento : trovati.documenti) {
        const QString completo = radice + QLatin1Char('/') + documento;
        const QString nome = testoVisibile(documento);
        const FileLetto file = leggeFile(completo, TipoFile::Documento);
        if (!file.letto()) {
            scriveRiga(nome + QStringLiteral(": NON VALIDO (il file ") + file.motivo +
                       QLatin1Char(')'));
            tuttiValidi = false;
            continue;
        }
        Documento letto;
        QString errore;
        const PredefinitiDocumento predefiniti =
            predefinitiDelDocumento(completo, letto.dichiarazioni, &errore);
        if (!errore.isEmpty()) {
            scriveRiga(nome + QStringLiteral(": NON VERIFICATO (") + testoVisibile(errore) +
                       QLatin1Char(')'));
            tuttiValidi = false;
            continue;
        }
        const EsitoLetturaDocumento esito =
            leggeDocumento(file.bytes, letto, true, true, predefiniti);
        if (esito.stato == StatoLettura::NonValido || esito.danneggiato()) {
            scriveRiga(nome + QStringLiteral(": NON VALIDO (") + esito.motivo + QLatin1Char(')'));
            tuttiValidi = false;
            continue;
        }
        if (esito.stato == StatoLettura::Vuoto)
            scriveRiga(nome + QStringLiteral(": OK (file vuoto: si apre con i valori "
                                             "predefiniti dell'utente)"));
        else if (esito.antico())
            scriveRiga(nome + QStringLiteral(": ANTICO (") + descriveFormato(esito) +
                       QLatin1Char(')'));
        else
            scriveRiga(nome + QStringLiteral(": OK"));
        if (destinazione.isEmpty()) continue;
        // What saving the document would write.
        const QString bersaglio = destinazione + QLatin1Char('/') + documento;
        Esito scritto = Esito::riuscito();
        if (const QString utente = cartellaUtenteSopra(bersaglio); !utente.isEmpty()) {
            if (!blocchi.count(utente) &&
                blocchi[utente].prende(utente) == StatoBlocco::Occupato)
                occupate[utente] = blocchi[utente].titolare().descrizione();
            if (occupate.count(utente))
                scritto = Esito::fallito(testoVisibile(bersaglio) + QStringLiteral(": la cartella ") +
                                         testoVisibile(utente) + QStringLiteral(" è in uso da ") +
                                         testoVisibile(occupate[utente]) +
                                         QStringLiteral(", non si scrive"));
        }
        if (scritto) scritto = creaCartella(QFileInfo(bersaglio).absolutePath());
        if (scritto && originali.contains(identitaFile(bersaglio)))
            scritto = Esito::fallito(testoVisibile(bersaglio) +
                                     QStringLiteral(": è uno dei documenti verificati, non si "
                                                    "sovrascrive"));
        // The folder may hold documents of its own (another year, another
        // archive): a copy goes only where nothing is.
        else if (scritto && (QFileInfo(bersaglio).exists() || QFileInfo(bersaglio).isSymLink()))
            scritto = Esito::fallito(testoVisibile(bersaglio) +
                                     QStringLiteral(": esiste già, non si sovrascrive"));
        int persi = 0;
        if (scritto) scritto = SalvaDocumento(bersaglio, letto, &persi);
        if (!scritto) {
            scriveErrore(testoVisibile(scritto.errore));
            tuttiValidi = false;
        } else if (persi > 0) {
            scriveErrore(nome + QStringLiteral(": %1 caratteri non rappresentabili").arg(persi));
        }
    }
    return tuttiValidi ? Riuscito : Fallito;
}

RegistraVerbo verbo(QStringLiteral("verifica"),
                    QStringLiteral("verifica PERCORSO [--salva-in CARTELLA]"), verifica);
} // namespace
