#include "shell/caratteriintestazione.h"


#include <algorithm>

namespace {
// The order of sostituti is the order of preference. Both members are read through QLatin1String,
// so the names must stay within Latin-1.
struct Sostituzione {
    const char* nome;
    std::initializer_list<const char*> sostituti;
};

// The families of fonts-liberation, fonts-dejavu and their metric-compatible
// kin: each stands in for the older program's font of the same shape.
const Sostituzione SOSTITUZIONI[] = {
    {"Arial", {"Liberation Sans", "Arimo", "DejaVu Sans"}},
    {"Arial Black", {"DejaVu Sans", "Liberation Sans"}},
    {"MS Sans Serif", {"DejaVu Sans", "Liberation Sans"}},
    {"Microsoft Sans Serif", {"DejaVu Sans", "Liberation Sans"}},
    {"SansSerif", {"DejaVu Sans", "Liberation Sans"}},
    {"Verdana", {"DejaVu Sans"}},
    {"Calibri", {"Carlito"}},
    {"Swis721 BT", {"Liberation Sans", "Arimo"}},
    {"Swis721 Cn BT", {"Liberation Sans Narrow"}},
    {"Times New Roman", {"Liberation Serif", "Tinos", "DejaVu Serif"}},
    {"Courier", {"Liberation Mono", "Cousine", "DejaVu Sans Mono"}},
    {"Courier New", {"Liberation Mono", "Cousine", "DejaVu Sans Mono"}},
    {"Monospac821 BT", {"DejaVu Sans Mono", "Liberation Mono"}},
};

bool contiene(const QStringList& elenco, const QString& nome) {
    return elenco.contains(nome, Qt::CaseInsensitive);
}

void aggiunge(QStringList& elenco, const QString& nome) {
    // The spelling that arrives first stays: after "Arial", a later "arial" is ignored.
    if (!nome.isEmpty() && !contiene(elenco, nome)) elenco << nome;
}
} // namespace

const QStringList& fontsUtili() {
    static const QStringList elenco = {
        QStringLiteral("Monospac821 BT"),    QStringLiteral("Algerian"),
        QStringLiteral("Arial"),             QStringLiteral("Arial Black"),
        QStringLiteral("Bodoni MT"),         QStringLiteral("Bodoni MT Black"),
        QStringLiteral("Bodoni MT Condensed"), QStringLiteral("Calibri"),
        QStringLiteral("Comic Sans MS"),     QStringLiteral("Courier"),
        QStringLiteral("Felix Titling"),     QStringLiteral("GothicE"),
        QStringLiteral("ItalicT"),           QStringLiteral("MS Sans Serif"),
        QStringLiteral("Rockwell"),          QStringLiteral("Rockwell Condensed"),
        QStringLiteral("SansSerif"),         QStringLiteral("Swis721 BdCnOul BT"),
        QStringLiteral("Swis721 BlkOul BT"), QStringLiteral("Swis721 BT"),
        QStringLiteral("Swis721 Cn BT"),     QStringLiteral("Times New Roman"),
        QStringLiteral("Verdana"),           QStringLiteral("Vineta BT")};
    return elenco;
}

QStringList sostitutiFont(const QString& nome) {
    for (const Sostituzione& s : SOSTITUZIONI) {
        if (nome.compare(QLatin1String(s.nome), Qt::CaseInsensitive) != 0) continue;
        QStringList sostituti;
        for (const char* sostituto : s.sostituti) sostituti << QLatin1String(sostituto);
        return sostituti;
    }
    return {};
}

QString famigliaDaMostrare(const QString& nome, const QStringList& installati) {
    if (contiene(installati, nome)) return nome;
    for (const QString& sostituto : sostitutiFont(nome))
        if (contiene(installati, sostituto)) return sostituto;
    return nome;
}

QStringList fontsConSostituti() {
    QStringList nomi;
    for (const Sostituzione& s : SOSTITUZIONI) nomi << QLatin1String(s.nome);
    return nomi;
}

QStringList FontsUtili(bool tutti, const QStringList& installati,
                       const Intestazione& intestazione) {
    QStringList elenco;
    if (tutti)
        for (const QString& nome : installati) aggiunge(elenco, nome);
    for (const QString& utile : fontsUtili()) {
        QStringList presenti;
        for (const QString& sostituto : sostitutiFont(utile))
            if (contiene(installati, sostituto)) presenti << sostituto;
        // With DejaVu Sans as the one installed family, "Verdana" is offered under its own name,
        // while "Calibri" is left out because Carlito is missing.
        if (contiene(installati, utile) || !presenti.isEmpty()) aggiunge(elenco, utile);
        if (!tutti)
            for (const QString& sostituto : presenti) aggiunge(elenco, sostituto);
    }
    // These go in even when neither installed nor replaceable, so the list can show the font a
    // line already has.
    for (const RigaIntestazione& riga : intestazione.righe) aggiunge(elenco, riga.font);
    // The order ignores case just as the duplicate check does, so no two entries compare equal.
    std::sort(elenco.begin(), elenco.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return elenco;
}
